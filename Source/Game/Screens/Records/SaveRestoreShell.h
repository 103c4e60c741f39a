#pragma once
// Saving and restoring: the dialogs that store the running game (".glf") or the last shot's replay
// (".rpl") under a name of the player's choice in the "Save" folder, and the parts the record book's
// saved-games and replays pages share with them (the file list, the name checks, the preview of a
// stored game).

#include "EngineTypes/GameSettings.h"
#include "Game/Framework/GameScreen.h"
#include "Platform/Mfc/Types.h"

#include <string>
#include <vector>

class AnimatedText;
class CEditTextShell;
class CListBoxShell;
class CPushButtonShell;
class ShowAnimate;

// The files of the "Save" folder and the names they are stored under.
namespace SaveFiles
{
enum : size_t
{
    // The longest name a player may give a stored game or replay (as the name field takes).
    MaxNameLength = 32,
};
// The names of the stored files of one extension (".glf" or ".rpl"), without it, in the order the
// folder search gives them.
std::vector<std::string> List(const char* extension);
// A typed name trimmed of blanks at both ends.
std::string Trim(const char* text);
// Whether a trimmed name may become a file name: not empty, at most MaxNameLength bytes, no path
// separator, no "..", no control character and none of \ / : * ? " < > | (the golfers' rule).
bool IsValidName(const std::string& name);
// "Save\<name><extension>", the extension added unless the name already ends in it (any case).
std::string PathOf(const std::string& name, const char* extension);
// The reserved replay names: the texts of the best shot and the best putt.
std::string BestShotName();
std::string BestPuttName();
// The four preview values of a stored game: course, holes, type of play, golfers.
struct Preview
{
    CString values[4];
};
// The preview of a record; with null: text 24103 as the course and empty values.
Preview PreviewOf(CGameSettings* settings);
// The text id that names a type of play (0 for a value without a name).
int TypeOfPlayText(int typeOfPlay);
} // namespace SaveFiles

class SaveRestoreShell : public CGameScreen
{
public:
    enum : int
    {
        // Commands.
        CMD_LIST = 29452,
        CMD_SAVE = 29455,
        CMD_CANCEL = 29468,
        // Texts.
        TitleGame = 29451,
        TitleShot = 29453,
        NameLabel = 29455,
        ListLabel = 29452,
        PreviewGameLabel = 29456,
        PreviewShotLabel = 29457,
        FirstPreviewLabel = 29458,
        CancelLabel = 29468,
        SaveLabel = 29469,
        OverwriteQuestion = 29462,
        SeasonQuestion = 29466,
        SeasonCaption = 29465,
        NoCourseText = 24103,
        MessageCaption = 24000,
        // A name that is empty, reserved or cannot be a file name.
        BadNameMessage = 40200,
        // Pictures.
        Picture = 2001,
        ScrollArt = 2004,
        ButtonArt = 2725,
        ButtonLitArt = 2724,
        HelpTopic = 39,
        DialogLayer = 49,
        // The top shell's id for what the dialogs end with.
        APP_REMOTE_START_FAILED = 104,
    };

    SaveRestoreShell(CShell* parent, bool inFrontEnd);
    ~SaveRestoreShell() override;

    bool Tick() override;
    // Escape cancels the dialog even while its name is being typed (the field would otherwise
    // take it as the end of the name and save).
    bool OnKey(ShellEvent* event) override;
    bool OnForward() override;
    bool OnDone() override;
    int GetHelpIdAtPoint(POINT* point, int defaultId) override;
    UINT GetLayer() override { return DialogLayer; }

    // Operations of its own, in slot order.
    virtual void CreateControls(int titleId);
    virtual void FillFileList();
    virtual void ShowPreview(CGameSettings* settings);
    virtual void LoadSelection();

    CGameSettings& OwnSettings() { return m_ownSettings; }
    CEditTextShell* GetNameField() const { return m_nameField; }
    CListBoxShell* GetFileList() const { return m_fileList; }
    CPushButtonShell* GetButton(int index) const
    {
        return index >= 0 && index < 2 ? m_buttons[index] : nullptr;
    }
    AnimatedText* GetPreviewValue(int row) const
    {
        return row >= 0 && row < 4 ? m_previewTexts[4 + row] : nullptr;
    }
    CString GetName() const;
    void SetName(const char* name);

protected:
    // Whether the dialog's files are replays (".rpl") rather than stored games (".glf").
    virtual bool OfReplays() const { return false; }
    const char* Extension() const { return OfReplays() ? ".rpl" : ".glf"; }
    void CreateButtons();
    // The name field's trimmed text, or "" after the refusal box when it cannot be a file name.
    std::string CheckedName(bool replay);
    RECT Scaled(int left, int top, int right, int bottom) const;

    CGameSettings m_ownSettings;
    CGameSettings* m_gameSettings;
    AnimatedText* m_headings[4] = {};
    AnimatedText* m_previewTexts[8] = {};
    CPushButtonShell* m_buttons[2] = {};
    ShowAnimate* m_picture = nullptr;
    CEditTextShell* m_nameField = nullptr;
    // Set once the dialog has been told to close.
    bool m_closing = false;
    CListBoxShell* m_fileList = nullptr;
    bool m_frontEnd;
    float m_scale;
    int m_originX;
    int m_originY;
};

// Stores the running game as "Save\<name>.glf".
class SaveGameShell : public SaveRestoreShell
{
public:
    explicit SaveGameShell(CShell* parent);

    void Activate() override;
    void LoadSelection() override;
    bool OnForward() override;
    // Writes the running game to the path. The running game keeps its own type: only the stored
    // copy is marked as a saved game. A season game asks first; declining writes nothing and
    // answers true (nothing went wrong). After a write the running game carries the path as its
    // file name, so a later plain save writes there.
    virtual bool WriteFile(const char* path);
    // Whether the last WriteFile was declined at the season question.
    bool WasDeclined() const { return m_declined; }

protected:
    bool m_declined = false;
};

// Stores the replay of the last shot as "Save\<name>.rpl"; the best-shot and best-putt names are
// reserved.
class SaveShotShell : public SaveGameShell
{
public:
    explicit SaveShotShell(CShell* parent);

    void FillFileList() override;
    // Shows the preview of the chosen replay as well as its name.
    void LoadSelection() override;
    // Writes the running game as a replay of its last shot; the running game's file name is left
    // as it was. Usable without the dialog being shown.
    bool WriteFile(const char* path) override;

protected:
    bool OfReplays() const override { return true; }
};
