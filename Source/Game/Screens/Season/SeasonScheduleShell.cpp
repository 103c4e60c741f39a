/*
 * Runs the schedule page on one season command, m_season, whose selected season and tournament
 * many steps move, so methods select again before they read or change anything. Activate builds
 * the controls and fills the list; their commands reach Tick, which turns them into the add, edit
 * and delete steps. m_rowTournaments ties list rows to tournament indexes and is refilled together
 * with the list. Adding and editing leave the typed name and the tournament in m_state for the
 * tournament editor and for the return here. OnForward and OnDone end the visit, by saving the
 * season or by removing it.
 */
#include "Game/Screens/Season/SeasonScheduleShell.h"

#include "Engine/Commands.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/GameSetup/SetupPageParts.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Window.h"

#include <cctype>
#include <filesystem>

namespace
{
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kField = RGB(0, 51, 151);
const COLORREF kFieldOn = RGB(160, 0, 0);
// The answer that lets a deletion or a discard go ahead; with any other answer the season stays as
// it is.
const int kYes = 6;

// The default name of a tournament: the "Tournament name" column heading, in lower case.
std::string DefaultTournamentName()
{
    CString text;
    GetString(CSeasonScheduleShell::ColumnName, text);
    std::string name = text.GetString();
    // The cast to unsigned char matters for accented letters: where char is signed they are
    // negative, and std::tolower is undefined for such values.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The button takes a position and a rectangle that starts at zero, while the label keeps the
// screen rectangle. For {196, 496, 336, 522} the button gets the point 196, 496 and the rectangle
// 0, 0, 140, 26.
CPushButtonShell* MakeButton(CAnimatedDisplayShell* screen, int textId, int command, const RECT& r)
{
    ButtonInfo info(nullptr, command, POINT{r.left, r.top}, RECT{0, 0, r.right - r.left, r.bottom - r.top},
                    CSeasonScheduleShell::ButtonPicture, CSeasonScheduleShell::ButtonLitPicture, 0,
                    BUTTON_OFF);
    // The buttons' pictures are pale: their labels are in ink, and in the selected red when lit.
    auto* label = new TextInfo(textId, r, 12, 0x25, kField);
    label->SetFont(12, "Arial", false, false);
    label->SetTextColorOff(kField, COLOUR_NONE);
    label->SetTextColorOn(kFieldOn, COLOUR_NONE);
    return new CPushButtonShell(screen, &info, nullptr, label, true, 1.0f);
}
} // namespace

SeasonScheduleTextInfo::SeasonScheduleTextInfo(SeasonCommand* season, const RECT& rect, int size)
    : ListBoxInfo("", rect, size, 0x8000, kFieldOn), m_season(season)
{
}

// A row outside the shared row table counts as on, and a row that stands for a negative tournament
// counts as off. Otherwise the tournament's progress decides.
bool SeasonScheduleTextInfo::IsRowOff(int row) const
{
    if (!m_season || !m_tournaments || row < 0 || row >= static_cast<int>(m_tournaments->size()))
        return false;
    const int tournament = (*m_tournaments)[row];
    if (tournament < 0)
        return true;
    // The season command's selection is the screen's working state: a row drawn must not move it.
    SeasonCommand probe(m_season->GetSeasonId());
    probe.SelectTournament(tournament);
    return probe.IsTournamentInProgress() || probe.IsTournamentCompleted();
}

CSeasonScheduleShell::CSeasonScheduleShell(CShell* owner) : CSeasonEditorScreen(owner, HelpTopic) {}

CSeasonScheduleShell::~CSeasonScheduleShell()
{
    // The list's text info points at m_season and m_rowTournaments, so the children are removed
    // here, while both members still exist.
    RemoveAllShells();
    delete m_heading;
    delete m_nameLabel;
    delete m_columns;
    delete m_panel;
}

void CSeasonScheduleShell::Activate()
{
    CFwdBkScreen::Activate();
    Init(Background);

    m_panel = SetupParts::MakePicture(PanelPicture, 176, 150);
    AddBackgroundAnimation(m_panel);
    m_heading = SetupParts::MakeText(HeadingText, RECT{214, 157, 722, 187}, 20, 0x24, kBlack);
    AddBackgroundAnimation(m_heading);
    m_nameLabel = SetupParts::MakeText(NameLabelText, RECT{184, 201, 293, 226}, 14, 0x26, kBlack);
    AddBackgroundAnimation(m_nameLabel);

    CString date, name, course;
    GetString(ColumnDate, date);
    GetString(ColumnName, name);
    GetString(ColumnCourse, course);
    CString headings;
    // The tabs split the headings into three columns. This line and the list below both start at x
    // 201 and use the tab stops 80 and 245, so a stop changed in one must be changed in the other
    // to keep them aligned.
    headings.Format("%s\t%s\t%s", date.GetString(), name.GetString(), course.GetString());
    m_columns = SetupParts::MakeText(0, RECT{201, 236, 692, 249}, 14, 0x20 | 0x40, kBlack);
    m_columns->SetText(headings.GetString());
    m_columns->GetTextInfo()->AddTabStop(80);
    m_columns->GetTextInfo()->AddTabStop(245);
    AddBackgroundAnimation(m_columns);

    auto* fieldInfo = new TextInfo("", RECT{307, 206, 600, 231}, 14, 0x24, kField);
    fieldInfo->SetFont(14, "Arial", false, false);
    fieldInfo->SetTextColorOff(kField, COLOUR_NONE);
    fieldInfo->SetTextColorOn(kFieldOn, COLOUR_NONE);
    // The same limit is checked again by IsUsableName when the player goes forward.
    fieldInfo->SetMaxLength(NameLength);
    fieldInfo->FileNamesOnly();
    m_nameField = new CEditTextShell(this, fieldInfo, CMD_NAME);
    m_nameField->SetOwner(this);
    ActivateControl(m_nameField);

    m_listInfo = new SeasonScheduleTextInfo(&m_season, RECT{201, 267, 700, 485}, 14);
    m_listInfo->SetFont(14, "Arial", false, false);
    m_listInfo->SetTextColorOff(kField, COLOUR_NONE);
    m_listInfo->SetTextColorOn(kFieldOn, COLOUR_NONE);
    m_listInfo->AddTabStop(80);
    m_listInfo->AddTabStop(245);
    // The list info keeps the address of the member, so a refill by FillList needs no second call
    // here.
    m_listInfo->SetRowTournaments(&m_rowTournaments);
    m_list = new CListBoxShell(this, m_listInfo, CMD_LIST, ListTrack, nullptr, 1.0f);
    // A double click sends the same command as the edit button, so both take one path through
    // Tick.
    m_list->SetDoubleClickId(CMD_EDIT);
    m_list->SetOwner(this);
    ActivateControl(m_list);

    m_addButton = MakeButton(this, AddText, CMD_ADD, RECT{196, 496, 336, 522});
    m_editButton = MakeButton(this, EditText, CMD_EDIT, RECT{375, 496, 515, 522});
    m_deleteButton = MakeButton(this, DeleteText, CMD_DELETE, RECT{593, 496, 733, 522});
    for (CPushButtonShell* button : {m_addButton, m_editButton, m_deleteButton})
    {
        button->SetOwner(this);
        ActivateControl(button);
    }
    // Nothing is selected yet; the two buttons appear once CMD_LIST finds an editable row.
    ShowEditButtons(false);

    // FillList does not select a season itself, so this must come before it.
    m_season.Select(m_state.GetSeason());
    const bool valid = m_season.IsValidSeason();
    m_nameField->SetText(valid && m_season.Name() ? m_season.Name() : "");
    // A pending name wins over the stored one: adding or editing a tournament leaves the screen
    // with the typed name not yet saved, and it must be back in the field on return.
    if (m_state.HasPendingName())
        m_nameField->SetText(m_state.GetPendingName().c_str());
    else if (m_state.GetOrigin() == SeasonEditState::OriginExistingSeason)
        m_nameField->SetText(valid && m_season.Name() ? m_season.Name() : "");
    else if (m_state.GetOrigin() == SeasonEditState::OriginNewSeason)
        m_nameField->SetEditing(true);
    FillList();
    PlayAnimations();
    // Undoes the hiding done in the base constructor, raising the pointer's counter until it is no
    // longer negative.
    while (ShowCursor(TRUE) < 0)
    {
    }
}

int CSeasonScheduleShell::Deactivate()
{
    // The texts and the panel stay in the display's list until it lets go of them here; they are
    // deleted with the screen.
    return CFwdBkScreen::Deactivate();
}

bool CSeasonScheduleShell::Tick()
{
    switch (GetCommand())
    {
    case CMD_ADD:
        AddTournament();
        break;
    case CMD_LIST:
        // Without a selection the tournament is -1, which is not editable, so the buttons are
        // hidden.
        ShowEditButtons(IsEditable(SelectedTournament()));
        break;
    case CMD_EDIT:
        // Checked here as well as through the hidden button, because a double click sends this
        // command even on a greyed row.
        if (IsEditable(SelectedTournament()))
            EditTournament();
        break;
    case CMD_DELETE:
        if (IsEditable(SelectedTournament()))
        {
            m_state.SetModified(true);
            DeleteTournament();
            ShowEditButtons(false);
        }
        break;
    default:
        break;
    }
    return CFwdBkScreen::Tick();
}

void CSeasonScheduleShell::ShowEditButtons(bool show)
{
    for (CPushButtonShell* button : {m_editButton, m_deleteButton})
    {
        if (!button)
            continue;
        if (show)
            UnhideControl(button);
        else
            HideControl(button);
    }
}

std::string CSeasonScheduleShell::TypedName() const
{
    return m_nameField ? std::string(m_nameField->GetText().GetString()) : std::string();
}

// OnForward turns an empty name away before it calls this. The bytes are read as unsigned, so
// accented letters are not taken for control characters. "Cup 1" can pass the checks below, while
// "Cup?" and "Cup." fail.
bool CSeasonScheduleShell::IsUsableName(const std::string& name)
{
    if (!Files::IsSafeName(name.c_str(), NameLength))
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F ||
            std::string("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string::npos)
            return false;
    // A name of dots alone or ending in a dot or a space does not survive as a file name everywhere.
    return name.back() != '.' && name.back() != ' ' && name.find_first_not_of('.') != std::string::npos;
}

int CSeasonScheduleShell::TournamentOfRow(int row) const
{
    return row >= 0 && row < static_cast<int>(m_rowTournaments.size()) ? m_rowTournaments[row] : -1;
}

int CSeasonScheduleShell::SelectedTournament() const
{
    return m_list ? TournamentOfRow(m_list->GetSelection()) : -1;
}

// Moves the selection of m_season to the tournament asked about, so a caller that needs another
// one must select it again.
bool CSeasonScheduleShell::IsEditable(int tournament)
{
    if (tournament < 0)
        return false;
    m_season.SelectTournament(tournament);
    return !m_season.IsTournamentInProgress() && !m_season.IsTournamentCompleted();
}

// Each pass adds one list row and one table entry, which keeps row n and entry n together.
// Changing only one of them would make the edit and delete steps act on the wrong tournament.
void CSeasonScheduleShell::FillList()
{
    if (!m_list)
        return;
    m_list->SetText("");
    m_rowTournaments.clear();
    const int count = m_season.NumTournaments();
    for (int i = 0; i < count; ++i)
    {
        const char* line = DescriptionOf(i);
        // A tournament without a line of its own still gets a row, so that rows and tournaments
        // never part: its name stands in for the line.
        std::string row = line ? line : "";
        // DescriptionOf can be overridden and need not leave this tournament selected, so it is
        // selected again before its name is read.
        m_season.SelectTournament(i);
        // The leading tab leaves the date column empty and puts the name under its own heading.
        if (!line)
            row = std::string("\t") + (m_season.TournamentName() ? m_season.TournamentName() : "");
        m_list->AddString(row.c_str());
        m_rowTournaments.push_back(i);
    }
    m_list->SetSelection(-1, false);
}

const char* CSeasonScheduleShell::DescriptionOf(int tournament)
{
    m_season.SelectTournament(tournament);
    return m_season.TournamentDescription();
}

// The tournament is created in the season at once, with a default name, and the editor then works
// on it by its index.
void CSeasonScheduleShell::AddTournament()
{
    m_state.SetPendingName(TypedName().c_str());
    m_state.SetModified(true);
    m_state.SetTournamentEdit(SeasonEditState::EditNew);
    m_season.Select(m_state.GetSeason());
    const int tournament = m_season.TournamentAdd();
    m_state.SetTournament(tournament);
    m_season.SelectTournament(tournament);
    m_season.TournamentName(DefaultTournamentName().c_str());
    // A new tournament takes no other one's place, which -1 records; EditTournament stores the
    // original's index here.
    m_state.SetReplacedTournament(-1);
    SetResult(APP_EVENT_EDITOR);
    PostCommand(-1);
}

// The editor gets a copy, so the original is left unchanged here. Its index goes into m_state as
// the tournament to be replaced.
void CSeasonScheduleShell::EditTournament()
{
    const int selected = SelectedTournament();
    m_state.SetPendingName(TypedName().c_str());
    m_state.SetModified(true);
    m_state.SetTournamentEdit(SeasonEditState::EditCopy);
    m_season.SelectTournament(selected);
    m_state.SetReplacedTournament(selected);
    const int copy = m_season.TournamentCopy();
    m_state.SetTournament(copy);
    // The copy must be selected before the next line, or the round stored would be the first round
    // of the original.
    m_season.SelectTournament(copy);
    m_state.SetRound(m_season.TournamentRoundReference(1));
    SetResult(APP_EVENT_EDITOR);
    PostCommand(-1);
}

void CSeasonScheduleShell::DeleteTournament()
{
    const int tournament = SelectedTournament();
    if (CErrorCommand().Show(MsgDelete, MsgDeleteTitle, 36) != kYes)
        return;
    m_season.SelectTournament(tournament);
    // The first reference is asked for again on each pass, because removing it brings the next one
    // to the front. With rounds 4 and 7 the loop takes 4, then 7, and ends on a negative answer;
    // the guard stops it after 1000 passes if that never comes.
    for (int round = m_season.TournamentRoundReference(1), guard = 0; round >= 0 && guard < 1000;
         round = m_season.TournamentRoundReference(1), ++guard)
    {
        // The reference goes before the round: removing a round moves the later rounds up one
        // place, and the reference must not then take another round's place with it.
        m_season.TournamentRemoveRoundReference(round);
        m_season.SelectRound(round);
        m_season.RoundRemove();
        // The next pass reads the round references of the selected tournament, so the selection is
        // restored after the round is gone.
        m_season.SelectTournament(tournament);
    }
    m_season.SelectTournament(tournament);
    m_season.TournamentRemove();
    if (tournament == 0)
    {
        // The eligibility entries go one by one from the first.
        for (int i = 0, guard = 0; guard < 1000 && m_season.TournamentRemoveEligibility(i) != 0; ++i, ++guard)
        {
        }
    }
    // The old row table still counts the deleted tournament, so the rows and the table are built
    // anew.
    FillList();
}

// Returning false keeps the player on the screen. The name checks come before the season is
// renamed, so a refused name changes nothing.
bool CSeasonScheduleShell::OnForward()
{
    const std::string name = TypedName();
    if (name.empty())
    {
        CErrorCommand().Show(MsgEmptyName, "", 0);
        return false;
    }
    if (!IsUsableName(name))
    {
        CErrorCommand().Show(MsgBadName, "", 0);
        return false;
    }
    m_season.Select(m_state.GetSeason());
    const std::string oldName = m_season.Name() ? m_season.Name() : "";
    // An unchanged name skips the search for an existing file, since the season's own file would
    // otherwise count as a name already taken.
    const bool renamed = name != oldName;
    if (renamed)
    {
        const std::string folder = m_season.InstallDir() ? m_season.InstallDir() : "";
        const std::string path = Files::MapPath((folder + "\\" + name + ".gsf").c_str());
        // With an error code, exists returns false instead of throwing when the check itself
        // fails.
        std::error_code error;
        if (std::filesystem::exists(path, error))
        {
            CErrorCommand().Show(MsgNameTaken, "", 0);
            return false;
        }
        if (!m_season.Name(name.c_str()))
        {
            CErrorCommand().Show(MsgBadName, "", 0);
            return false;
        }
    }
    // The season is written under its new name first; the old file goes only once the new one is
    // safe, and a season that cannot be written keeps its old name and file and the screen stays.
    if (!m_season.SaveToFile())
    {
        if (renamed)
            m_season.Name(oldName.c_str());
        CErrorCommand().Show(MsgNotSaved, MsgNotSavedTitle, 0);
        return false;
    }
    // A season without an earlier name has no old file to remove.
    if (renamed && !oldName.empty())
    {
        const std::string folder = m_season.InstallDir() ? m_season.InstallDir() : "";
        std::error_code error;
        if (std::filesystem::exists(Files::MapPath((folder + "\\" + oldName + ".gsf").c_str()), error) &&
            m_season.Name(oldName.c_str()))
        {
            // The command takes no file name and works on the season's current name, so the old
            // name is put back just for this call. Renaming Spring to Summer saves Summer.gsf,
            // switches to Spring, removes that file and switches back to Summer.
            m_season.RemoveFileOnly();
            m_season.Name(name.c_str());
        }
    }
    m_state.ClearOrigin();
    SetResult(APP_GAME_SETUP);
    return CFwdBkScreen::OnForward();
}

// Refuses the back step; leaving without saving goes through OnDone.
bool CSeasonScheduleShell::OnBack()
{
    return false;
}

bool CSeasonScheduleShell::OnDone()
{
    const int origin = m_state.GetOrigin();
    // The question comes last in the condition, so it appears only for a new or existing season
    // that has changes. Other origins leave without being asked.
    if ((origin == SeasonEditState::OriginNewSeason || origin == SeasonEditState::OriginExistingSeason) &&
        m_state.IsModified() && CErrorCommand().Show(MsgDiscard, MsgDiscardTitle, 36) != kYes)
        return false;
    // Remove is not told which season to take, so the edited one has to be selected first.
    m_season.Select(m_state.GetSeason());
    m_season.Remove(false);
    m_state.ClearOrigin();
    SetResult(APP_GAME_SETUP);
    return CFwdBkScreen::OnDone();
}
