#pragma once
// The settings page of a season game: the season files, six lines on the selected season, and
// buttons to start a new season, open the selected one in the season editor or delete it.

#include "Engine/SeasonCommand.h"
#include "Game/Framework/TabShell.h"
#include "Game/Screens/GameSetup/GameSetupShell.h"
#include "Game/Screens/Season/SeasonEditState.h"

#include <string>
#include <vector>

class AnimatedText;
class CListBoxShell;
class CPushButtonShell;
class ShowAnimate;

class CSeasonSettingsTab : public TabShell, public IGameSetupPage
{
public:
    enum : int
    {
        ListCaption = 30058,
        InfoCaption = 30059,
        ListPicture = 1490,
        InfoPicture = 1491,
        ListArt = 1492,
        ButtonLit = 1493,
        Button = 1494,
        ExcludedName = 24403,

        CMD_LIST = 1492,
        CMD_NEW = 29620,
        CMD_EDIT = 29621,
        CMD_DELETE = 29619,

        MsgNotLoaded = 24419,
        MsgDeleteQuestion = 24427,

        // The six lines.
        LineTournament = 0,
        LineRound,
        LineEventType,
        LineEligibility,
        LinePurse,
        LineCourse,
        LineCount,
    };

    CSeasonSettingsTab(GameSetupShell* screen, const RECT& rect);
    ~CSeasonSettingsTab() override;

    void Activate() override;
    bool Tick() override;
    bool Open() override;
    bool Close() override;
    void CommitToSettings() override {}

    void FillSeasonList();
    void ShowSeasonInfo();
    void DeleteSeason();

    // The season names of a folder's season files, in alphabetical order.
    static std::vector<std::string> SeasonNames(const std::string& folder, const std::string& excluded);

    CListBoxShell* GetSeasonList() const { return m_list; }
    // Why the chosen season's file did not read (it names the file), or empty.
    const std::string& ChosenSeasonDamage() const { return m_damage; }
    CPushButtonShell* GetButton(int index) const { return m_buttons[index]; }
    AnimatedText* GetLine(int line) const { return m_lines[line]; }

private:
    void ClearLines();
    std::string SelectedName() const;

    GameSetupShell* m_screen;
    std::string m_damage;
    AnimatedText* m_captions[2] = {};
    AnimatedText* m_lines[LineCount] = {};
    // New, edit, delete.
    CPushButtonShell* m_buttons[3] = {};
    CListBoxShell* m_list = nullptr;
    ShowAnimate* m_pictures[2] = {};
    SeasonCommand m_season;
    SeasonEditState m_state;
};
