#pragma once
// The golfer selection screen: the stored golfers that are not in the game on the left (the
// roster), the golfers chosen for the game on the right, buttons and double clicks that move
// golfers between them, buttons that create, edit and delete golfers and open the record book,
// and a details panel that changes the shown golfer's kind, tee, ability level and control method
// and writes them back to its profile. The screen is abstract: a subclass hands it the two lists,
// the rule that refuses a golfer, the screen the golfer editor returns to, and what forward, back
// and done do.

#include "EngineTypes/GameSettings.h"
#include "Game/Framework/FwdBkScreen.h"
#include "Game/Framework/ListBoxShell.h"
#include "Platform/DXWrap/Texture.h"

#include <functional>

class AnimatedText;
class CPlayer;
class CPushButtonShell;
class CycleTextShell;
class PassedSurfaceFrame;
class PlayerReference;
class ShowAnimate;

// The words of a golfer kind code: human, computer, new computer, and the same kinds of a golfer
// of another machine with a word in front; "-" for any other code.
void GetPlayerKindText(int kind, CString& text);

// The roster's layout: it knows the roster, so that a refused golfer's row is drawn greyed.
class PlayerSelectTextInfo : public ListBoxInfo
{
public:
    PlayerSelectTextInfo(const RECT& rect, int size, COLORREF normal, COLORREF selected, COLORREF refused,
                         PlayerReferenceArray* roster);

    // Whether the golfer of a row carries the refused mark.
    bool IsRowRefused(int row) const;
    COLORREF GetRefusedColour() const { return m_refused; }

private:
    PlayerReferenceArray* m_roster;
    COLORREF m_refused;
};

// The roster list: rows of refused golfers are drawn in the layout's refused colour.
class PlayerSelectListShell : public CListBoxShell
{
public:
    PlayerSelectListShell(CAnimatedDisplayShell* screen, PlayerSelectTextInfo* info, int commandId,
                          int trackPicture);

    void Draw(Canvas& canvas) const override;
    bool OnMouse(ShellEvent* event) override;

    // Why the golfer of a row may not play (a text number, 0 when it may). While the mouse is
    // over a greyed row the help line says why; over any other row it shows the list's own help.
    void SetRefusalReason(std::function<unsigned(int row)> reason);

private:
    std::function<unsigned(int row)> m_reason;
    int m_listHelpTextId = NoHelpText;
};

class CPlayerSelectShell : public CFwdBkScreen
{
public:
    enum : int
    {
        // Commands.
        CMD_ADD = 101,
        CMD_REMOVE = 102,
        CMD_SHOW_SELECTION = 103,
        CMD_ROSTER_CLICK = 29237,
        CMD_PLAYING_CLICK = 29238,
        CMD_KIND = 29263,
        CMD_TEE = 29264,
        CMD_ABILITY = 29265,
        CMD_CONTROL = 29266,
        CMD_NEW_GOLFER = 29227,
        CMD_EDIT_GOLFER = 29230,
        CMD_DELETE_GOLFER = 29233,
        CMD_RECORD_BOOK = 29262,

        // Top-shell commands the screen leaves with.
        APP_PLAYER_SETTINGS = 108,
        APP_RECORD_BOOK_SEASON = 177,

        // Texts.
        TextTitle = 29261,
        TextAddLabel = 29235,
        TextRemoveLabel = 29236,
        TextPanelHeading = 29268,
        TextDetailsRefused = 29225,
        TextDeleteQuestion = 29255,
        TextRemoveRemoteQuestion = 27495,
        TextCaption = 24000,
        TextSideBetRefusal = 29258,
        TextRequiredAmount = 27900,
        TextKindHuman = 29243,
        TextKindComputer = 29242,
        TextKindNewComputer = 29244,
        TextKindRemote = 29241,

        // Pictures.
        Background = 1018,
        PanelPicture = 1553,
        ListTrack = 1575,
        FlagOnPicture = 1582,
        FlagOffPicture = 1581,
        AddPicture = 1572,
        AddLitPicture = 1571,
        RemovePicture = 1574,
        RemoveLitPicture = 1573,
        NewGolferPicture = 1559,
        NewGolferLitPicture = 1558,
        WidePicture = 1563,
        WideLitPicture = 1562,

        // The refused mark of a golfer's flag word.
        RefusedMark = 0x10000,
        MugShotSortOrder = 9,
        // A yes/no box with the question mark.
        QuestionBoxType = 36,
        DeleteKey = 46,
    };

    // The kinds of golfer the kind field offers.
    enum : int
    {
        KindHuman = 0,
        KindComputer = 1,
    };

    CPlayerSelectShell(CShell* owner, int titlePictureId, int titleTextId);
    ~CPlayerSelectShell() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool OnSetCursor(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    bool OnKey(ShellEvent* event) override;

    // Operations of its own, in slot order.
    // Why a golfer may not play (a text number); 0 when it may.
    virtual unsigned GetRefusalText(CPlayer* golfer) { return 0; }
    // Why the golfer of a roster row is greyed; 0 when it is not.
    unsigned GetRosterRowRefusal(int row);
    // The top-shell command the golfer editor goes back to.
    virtual int GetReturnScreen() = 0;
    virtual void AddToGame();
    virtual void RemoveFromGame();
    // Leaves with a command, the way back leaves.
    virtual void LeaveTo(int command);

    void RefreshLists();
    void FillPlayingList();
    void FillRosterList();
    void ShowGolferDetails(PlayerReference* golfer);
    // Writes the details panel's values to the shown golfer's profile. False only when the values
    // are refused (a box says why); with no golfer shown there is nothing to refuse.
    bool StoreGolferDetails();
    void ClearDetails();
    void DeleteGolfer();

    // The two switches that say which of add and remove can be used, one pair for the program.
    static bool IsAddSideActive() { return s_addSideActive; }
    static bool IsRemoveSideActive() { return s_removeSideActive; }

    // What the screen holds (tests and the subclasses).
    PlayerReference* GetShownGolfer() const { return m_shown; }
    int GetRosterSelection() const { return m_rosterSelection; }
    int GetPlayingSelection() const { return m_playingSelection; }
    void SetRosterSelection(int row) { m_rosterSelection = row; }
    void SetPlayingSelection(int row) { m_playingSelection = row; }
    PlayerSelectListShell* GetRosterList() const { return m_rosterList; }
    CGraphicListBoxShell* GetPlayingList() const { return m_playingList; }
    CycleTextShell* GetKindField() const { return m_kindField; }
    CycleTextShell* GetTeeField() const { return m_teeField; }
    CycleTextShell* GetAbilityField() const { return m_abilityField; }
    CycleTextShell* GetControlField() const { return m_controlField; }
    CPushButtonShell* GetAddButton() const { return m_addButton; }
    CPushButtonShell* GetRemoveButton() const { return m_removeButton; }
    CPushButtonShell* GetEditButton() const { return m_editButton; }
    CPushButtonShell* GetDeleteButton() const { return m_deleteButton; }
    AnimatedText* GetNameText() const { return m_nameText; }
    AnimatedText* GetHandicapText() const { return m_handicapText; }
    AnimatedText* GetPanelHeading() const { return m_panelHeading; }
    ShowAnimate* GetMugShot() const { return m_mugShot; }
    const CachableTextureC& GetMugShotTexture() const { return m_mugShotTexture; }
    bool IsSingleGolferMode() const { return m_singleGolferMode; }

    // The mug shot of a file name of the profile: the file in the mug-shot folder, or the default
    // picture when the name could leave that folder.
    static CString MugShotPath(const char* fileName);
    // The picture shown for a golfer whose own is not there.
    static CString DefaultMugShot();

protected:
    // Starts the golfer editor's edit of a golfer (null: a new golfer) in the first edit slot,
    // to go back to a screen when it ends; true once it has begun.
    virtual bool BeginGolferEdit(PlayerReference* golfer, int returnScreen);

    // Gives golfers the refused mark and moves refused golfers out of the game.
    void MarkRefusedGolfers();
    // Single-golfer mode: the first local golfer of the game stays, the rest go to the roster.
    void KeepOneLocalGolfer();
    // Both lists select their remembered rows, and the selected golfer is shown.
    void ShowSelection();
    void SelectRememberedRows();
    void ActivateAddSide(bool on);
    void ActivateRemoveSide(bool on);
    void ShowDetailsPanel();
    void HideDetailsPanel();
    void ShowMugShot(const char* path);
    // Turns the shown golfer into a computer golfer (true) or a human golfer, keeping its profile
    // and its record.
    void SetGolferKind(bool computer);
    // Removes a golfer's stored files and destroys its reference.
    void DeleteGolferFiles(PlayerReference* golfer);
    void SetInputBlocked(bool blocked);

    void OnRosterClick();
    void OnPlayingClick();
    void OnEditButton(PlayerReference* golfer);

    CachableTextureC m_mugShotTexture;
    CGameSettings* m_settings;
    float m_rosterScroll = 0.0f;
    PlayerSelectListShell* m_rosterList = nullptr;
    float m_playingScroll = 0.0f;
    CGraphicListBoxShell* m_playingList = nullptr;
    CPushButtonShell* m_addButton = nullptr;
    CPushButtonShell* m_removeButton = nullptr;
    CPushButtonShell* m_newButton = nullptr;
    CPushButtonShell* m_editButton = nullptr;
    CPushButtonShell* m_deleteButton = nullptr;
    CPushButtonShell* m_recordBookButton = nullptr;
    bool m_detailsAllowed = true;
    AnimatedText* m_nameText = nullptr;
    AnimatedText* m_panelHeading = nullptr;
    AnimatedText* m_addLabel = nullptr;
    AnimatedText* m_removeLabel = nullptr;
    AnimatedText* m_title = nullptr;
    bool m_inputBlocked = false;
    bool m_singleGolferMode = false;
    PlayerReferenceArray* m_roster = nullptr;
    PlayerReferenceArray* m_playing = nullptr;
    PlayerReferenceArray m_setAside[2];
    ShowAnimate* m_panelPicture = nullptr;
    AnimatedText* m_detailLabels[5] = {};
    AnimatedText* m_handicapText = nullptr;
    CycleTextShell* m_kindField = nullptr;
    CycleTextShell* m_teeField = nullptr;
    CycleTextShell* m_abilityField = nullptr;
    CycleTextShell* m_controlField = nullptr;
    ShowAnimate* m_mugShot = nullptr;
    PassedSurfaceFrame* m_mugShotFrame = nullptr;
    PlayerReference* m_shown = nullptr;
    // Where the ability-level field stood once the shown golfer was shown: a level the field cannot
    // show (a tour golfer's) leaves it where the previous golfer left it.
    int m_shownAbilityPosition = -1;
    int m_playingSelection = -1;
    int m_rosterSelection = -1;

    static bool s_addSideActive;
    static bool s_removeSideActive;
};
