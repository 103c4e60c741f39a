#pragma once
// The season schedule: the season's name and its tournaments, which the player adds, opens in the
// tournament editor and deletes. Forward writes the season file, done throws the changes away;
// both go back to the game setup screen.

#include "Game/Screens/Season/SeasonEditorScreen.h"
#include "Platform/Animator/TextInfo.h"

#include <string>
#include <vector>

class AnimatedText;
class CEditTextShell;
class CListBoxShell;
class CPushButtonShell;
class ShowAnimate;

// The rows of the tournament list: a tournament that is under way or played can no longer be
// changed, and its row is drawn greyed.
class SeasonScheduleTextInfo : public ListBoxInfo
{
public:
    SeasonScheduleTextInfo(SeasonCommand* season, const RECT& rect, int size);

    // The tournament each row stands for (rows are made only for tournaments that have a line).
    void SetRowTournaments(const std::vector<int>* tournaments) { m_tournaments = tournaments; }
    bool IsRowOff(int row) const override;

private:
    SeasonCommand* m_season;
    const std::vector<int>* m_tournaments = nullptr;
};

class CSeasonScheduleShell : public CSeasonEditorScreen
{
public:
    enum : int
    {
        Background = 1018,
        PanelPicture = 2626,
        HeadingText = 29982,
        NameLabelText = 29981,
        ColumnDate = 29985,
        ColumnName = 29986,
        ColumnCourse = 29998,
        ListTrack = 2627,
        ButtonPicture = 2635,
        ButtonLitPicture = 2634,
        AddText = 29987,
        EditText = 29988,
        DeleteText = 29989,
        HelpTopic = 81,
        NameLength = 28,

        CMD_ADD = 101,
        CMD_LIST = 102,
        CMD_EDIT = 103,
        CMD_DELETE = 104,
        CMD_NAME = 29981,

        // Messages.
        MsgEmptyName = 29980,
        MsgNameTaken = 29979,
        MsgNotSaved = 29984,
        MsgNotSavedTitle = 29983,
        MsgDiscard = 29993,
        MsgDiscardTitle = 29992,
        MsgDelete = 29996,
        MsgDeleteTitle = 24000,
        // A typed name that cannot name a file.
        MsgBadName = 40100,

        APP_GAME_SETUP = 156,
        APP_EVENT_EDITOR = 145,
    };

    explicit CSeasonScheduleShell(CShell* owner);
    ~CSeasonScheduleShell() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool OnForward() override;
    bool OnBack() override;
    bool OnDone() override;

    // Steps of the screen.
    void FillList();
    void AddTournament();
    void EditTournament();
    void DeleteTournament();
    // Whether a tournament may still be changed (not under way, not played).
    bool IsEditable(int tournament);
    // The tournament of a row of the list; -1 for none.
    int TournamentOfRow(int row) const;
    // The tournament of the selected row; -1 for none.
    int SelectedTournament() const;

    // Whether a typed season name can name the season's file: no separators, no "..", no
    // control characters or characters a file name cannot carry, at most NameLength bytes.
    static bool IsUsableName(const std::string& name);

    CListBoxShell* GetList() const { return m_list; }
    CEditTextShell* GetNameField() const { return m_nameField; }
    CPushButtonShell* GetAddButton() const { return m_addButton; }
    CPushButtonShell* GetEditButton() const { return m_editButton; }
    CPushButtonShell* GetDeleteButton() const { return m_deleteButton; }
    SeasonCommand& GetSeason() { return m_season; }

protected:
    // The schedule line of a tournament as the season service gives it (null when it gives none).
    virtual const char* DescriptionOf(int tournament);

private:
    void ShowEditButtons(bool show);
    std::string TypedName() const;

    CListBoxShell* m_list = nullptr;
    SeasonScheduleTextInfo* m_listInfo = nullptr;
    CPushButtonShell* m_addButton = nullptr;
    CPushButtonShell* m_editButton = nullptr;
    CPushButtonShell* m_deleteButton = nullptr;
    AnimatedText* m_heading = nullptr;
    AnimatedText* m_nameLabel = nullptr;
    AnimatedText* m_columns = nullptr;
    ShowAnimate* m_panel = nullptr;
    CEditTextShell* m_nameField = nullptr;
    // The tournament each row of the list stands for.
    std::vector<int> m_rowTournaments;
};
