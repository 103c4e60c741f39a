#pragma once
// The advanced page of the featured-golfer challenge, and the rule controls it shares with the
// skins and skills pages: the pickup, ready-play and handicap boxes, the shot-clock list and the
// four-choice list.

#include "Game/Screens/GameSetup/GameSetupShell.h"
#include "Game/Framework/TabShell.h"

#include <string>

class AnimatedText;
class CAnimatedDisplayShell;
class CGameSettings;
class CheckBoxShell;
class ComboBoxShell;

namespace RulePageParts
{
enum : int
{
    // Texts (and, for the controls, their command ids).
    TEXT_OPTION_BOX = 29649,
    TEXT_READY_PLAY = 29650,
    TEXT_HANDICAP = 29651,
    TEXT_SHOT_CLOCK = 29652,
    TEXT_PICKUP = 29653,
    TEXT_OPTION_LIST = 29654,
    TEXT_NO_SHOT_CLOCK = 30064,
    TEXT_SHOT_CLOCK_SECONDS = 30068, // one whole number: the seconds
    TEXT_FIRST_OPTION = 30076,
    OptionCount = 4,
    ShotClockRows = 7,

    HELP_READY_PLAY = 20017,
    HELP_HANDICAP = 20018,
    HELP_SHOT_CLOCK = 20019,
    HELP_PICKUP = 20052,
    HELP_OPTION_BOX = 20053,
    HELP_OPTION_LIST = 20054,

    // Pictures: the check box (unticked first), the closed list (normal and lit) and the open
    // list's backdrop.
    BoxPictureFirst = 1029,
    BoxPictureSecond = 1028,
    ListButtonFirst = 1499,
    ListButtonSecond = 1498,
    ListBackdrop = 1101,
};

// Fills a text of the table that takes one value: the first placeholder of the expected kind
// ("%d" for a number, "%s" for a word) gets the value and "%%" is a percent sign. A text with any
// other placeholder, or with a second one, is refused: out is then the value alone, so the player
// still reads the number, and the answer is false.
bool FillOne(const std::string& format, char conversion, const std::string& value, std::string& out);
// The same with the text of an id.
std::string TextWithValue(int textId, char conversion, const std::string& value);
// The number at the start of a typed amount: its leading digits, 0 when there are none, and at
// most the largest 32-bit amount however many digits were typed.
int ReadAmount(const char* text);

// The shot-clock list's row for a limit in seconds: a tenth of it, row 0 outside 0 to 60.
int ShotClockRow(int seconds);

// A label of the page: size 12, right-aligned and vertically centred, black.
AnimatedText* MakeLabel(int textId, const RECT& rect);
// A value line: size 12, centred, black.
AnimatedText* MakeLine(const RECT& rect);
// A rule check box (state BUTTON_ON ticked, BUTTON_OFF not) with its label and help text.
CheckBoxShell* MakeBox(CAnimatedDisplayShell* screen, int id, const RECT& rect, int state, int helpId);
// A drop-down list with the rows of the shot clock or of the four choices.
ComboBoxShell* MakeList(CAnimatedDisplayShell* screen, int command, const RECT& box, const RECT& drop,
                        int helpId);
ComboBoxShell* MakeShotClockList(CAnimatedDisplayShell* screen, const RECT& box, const RECT& drop);
ComboBoxShell* MakeOptionList(CAnimatedDisplayShell* screen, const RECT& box, const RECT& drop);

// Whether a box is ticked.
bool IsTicked(const CheckBoxShell* box);
// Ticks or unticks a box without it telling anybody.
void SetTicked(CheckBoxShell* box, bool ticked);
// The box states the rules flags stand for: pickup and handicap never show in a practice game.
bool PickupShown(const CGameSettings& settings);
bool HandicapShown(const CGameSettings& settings);
} // namespace RulePageParts

class CTolvoGameAdvTab : public TabShell
{
public:
    enum : int
    {
        CMD_READY_PLAY = RulePageParts::TEXT_READY_PLAY,
        CMD_HANDICAP = RulePageParts::TEXT_HANDICAP,
        CMD_SHOT_CLOCK = RulePageParts::TEXT_SHOT_CLOCK,
        CMD_PICKUP = RulePageParts::TEXT_PICKUP,
        CMD_OPTION_LIST = RulePageParts::TEXT_OPTION_LIST,
    };

    CTolvoGameAdvTab(GameSetupShell* screen, CGameSettings* settings, const RECT& rect);
    ~CTolvoGameAdvTab() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool Open() override;
    bool Close() override;

    CheckBoxShell* GetReadyPlayBox() const { return m_readyPlayBox; }
    CheckBoxShell* GetHandicapBox() const { return m_handicapBox; }
    CheckBoxShell* GetPickupBox() const { return m_pickupBox; }
    ComboBoxShell* GetShotClockList() const { return m_shotClockList; }
    ComboBoxShell* GetOptionList() const { return m_optionList; }
    AnimatedText* GetLabel(int index) const { return m_labels[index]; }

private:
    // Sets the three boxes from the record.
    void ShowRecordFlags();
    void DestroyWidgets();

    GameSetupShell* m_setup;
    CheckBoxShell* m_readyPlayBox = nullptr;
    CheckBoxShell* m_handicapBox = nullptr;
    CheckBoxShell* m_pickupBox = nullptr;
    AnimatedText* m_labels[2] = {};
    ComboBoxShell* m_shotClockList = nullptr;
    ComboBoxShell* m_optionList = nullptr;
    CGameSettings* m_settings;
};
