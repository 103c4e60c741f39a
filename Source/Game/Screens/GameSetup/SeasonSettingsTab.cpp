/*
 * Lists the season files of the install folder, shows the state of the selected one in six lines,
 * and starts a new season, edits one or deletes one. Activate builds the controls and fills the
 * list; selecting a name loads that file into m_season, from which the lines are written. The same
 * m_season object serves display, creation, editing and deletion, so the handlers load or create
 * what they need before using it. m_state is told which season, tournament and round are current,
 * for the screens that follow. New and edit leave through the setup screen's SaveAndClose.
 */
#include "Game/Screens/GameSetup/SeasonSettingsTab.h"

#include "Engine/Commands.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/GameSetup/SetupPageParts.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Files.h"

#include <algorithm>
#include <filesystem>

namespace
{
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
// The answer DeleteSeason takes as agreement; any other leaves the season alone.
const int kYes = 6;

// The text number does double duty: it is the button's command, which Tick switches on, and the id
// of its label.
struct ButtonPlace
{
    int text;
    int x;
    int help;
};
const ButtonPlace kButtons[3] = {{CSeasonSettingsTab::CMD_NEW, 439, 20034},
                                 {CSeasonSettingsTab::CMD_EDIT, 551, 20035},
                                 {CSeasonSettingsTab::CMD_DELETE, 663, 20055}};
// Where the six lines stand, in the order of the line numbers: in the box below the list
// (InfoPicture, 434 to 538 high), clear of its border above and below.
const RECT kLines[CSeasonSettingsTab::LineCount] = {
    {440, 438, 765, 454}, {440, 454, 765, 470}, {440, 470, 765, 486},
    {440, 486, 765, 502}, {440, 502, 765, 518}, {440, 518, 765, 534},
};

// A text of one placeholder with its argument; a text that asks for anything else shows the
// argument alone.
std::string FormatLine(int formatId, const std::string& argument)
{
    // The text is spliced by hand instead of being passed to a printf call, so a translated text
    // with other placeholders cannot read arguments that are not there. "Round %s" with "2" gives
    // "Round 2"; "100%% %s" gives just the argument, because its first percent sign is not the one
    // of "%s".
    CString format;
    GetString(formatId, format);
    std::string text = format.GetString();
    const size_t at = text.find("%s");
    if (at == std::string::npos || text.find('%', at + 2) != std::string::npos || text.find('%') != at)
        return argument;
    return text.substr(0, at) + argument + text.substr(at + 2);
}

std::string TextOfId(int id)
{
    CString text;
    GetString(id, text);
    return text.GetString();
}
} // namespace

CSeasonSettingsTab::CSeasonSettingsTab(GameSetupShell* screen, const RECT& rect)
    : TabShell(screen, rect), m_screen(screen)
{
}

CSeasonSettingsTab::~CSeasonSettingsTab()
{
    // Buttons and list were made on the screen, so they are removed through it; the texts and
    // pictures belong to this page and are deleted directly.
    for (CPushButtonShell*& button : m_buttons)
        SetupParts::DeleteControl(m_screen, button);
    SetupParts::DeleteControl(m_screen, m_list);
    for (AnimatedText* text : m_captions)
        delete text;
    for (AnimatedText* text : m_lines)
        delete text;
    for (ShowAnimate* picture : m_pictures)
        delete picture;
}

void CSeasonSettingsTab::Activate()
{
    TabShell::Activate();
    m_captions[0] = SetupParts::MakeText(ListCaption, RECT{450, 227, 734, 241}, 14, 37, kBlack);
    m_captions[1] = SetupParts::MakeText(InfoCaption, RECT{438, 416, 770, 430}, 14, 37, kBlack);
    m_pictures[0] = SetupParts::MakePicture(ListPicture, 443, 246);
    m_pictures[1] = SetupParts::MakePicture(InfoPicture, 434, 434);
    for (int i = 0; i < LineCount; ++i)
        m_lines[i] = SetupParts::MakeText(0, kLines[i], 12, 36, kBlack);
    for (int i = 0; i < 3; ++i)
    {
        // Buttons are 105 wide and 24 high: the first spans 439 to 544 and the next starts at 551,
        // leaving a gap of 7.
        const RECT r{kButtons[i].x, 377, kButtons[i].x + 105, 377 + 24};
        ButtonInfo info(nullptr, kButtons[i].text, POINT{r.left, r.top}, RECT{0, 0, 105, 24}, Button,
                        ButtonLit, 0, BUTTON_OFF);
        auto* label = new TextInfo(kButtons[i].text, r, 12, 0x25, 0x973300);
        label->SetFont(12, "Arial", false, false);
        // Colours are in COLORREF order, blue in the high byte: 0x973300 is red 0, green 51, blue
        // 151 (dark blue), and 0x0069D2 is red 210, green 105, blue 0 (orange).
        label->SetTextColorOff(0x973300, COLOUR_NONE);
        label->SetTextColorOn(0x0069D2, COLOUR_NONE);
        m_buttons[i] = new CPushButtonShell(m_screen, &info, nullptr, label, true, 1.0f);
        m_buttons[i]->SetHelpTextId(kButtons[i].help);
    }
    auto* listInfo = new ListBoxInfo("", RECT{458, 256, 731, 359}, 14, 0, kWhite);
    listInfo->SetFont(14, "Arial", false, false);
    listInfo->SetTextColorOff(0x973300, COLOUR_NONE);
    listInfo->SetTextColorOn(0x0000A0, COLOUR_NONE);
    m_list = new CListBoxShell(m_screen, listInfo, CMD_LIST, ListArt, nullptr, 1.0f);
    m_list->SetHelpTextId(20033);
    m_list->SetText("");
    // Comes last because it fills the list, may disable buttons and writes the lines, all of which
    // must exist by now.
    FillSeasonList();
}

bool CSeasonSettingsTab::Open()
{
    if (!TabShell::Open())
        return false;
    m_screen->PauseAnimations();
    for (ShowAnimate* picture : m_pictures)
        ShowAnimation(picture);
    for (AnimatedText* text : m_captions)
        ShowAnimation(text);
    for (AnimatedText* text : m_lines)
        ShowAnimation(text);
    for (CPushButtonShell* button : m_buttons)
        AddControl(button);
    AddControl(m_list);
    m_screen->PlayAnimations();
    // The selected file is read again on opening, so the lines follow what is on disk now and not
    // what was loaded when the page was built.
    m_season.RemoveAll();
    ShowSeasonInfo();
    return true;
}

bool CSeasonSettingsTab::Close()
{
    if (!TabShell::Close())
        return false;
    for (ShowAnimate* picture : m_pictures)
        HideAnimation(picture);
    for (AnimatedText* text : m_captions)
        HideAnimation(text);
    for (AnimatedText* text : m_lines)
        HideAnimation(text);
    for (CPushButtonShell* button : m_buttons)
        HideControl(button);
    HideControl(m_list);
    return true;
}

bool CSeasonSettingsTab::Tick()
{
    switch (GetCommand())
    {
    case CMD_LIST:
        ShowSeasonInfo();
        break;
    case CMD_NEW:
    {
        // The new season starts unnamed, and is made current both in the shared state and in
        // m_season before the screen closes.
        m_season.RemoveAll();
        const int index = m_season.Create();
        m_state.SelectSeason(index);
        m_season.Select(index);
        m_season.Name("");
        m_state.ClearOrigin();
        // The result has to be set before SaveAndClose, which closes the screen with whatever
        // result it finds.
        m_screen->SetResult(GameSetupShell::APP_SEASON_SCHEDULE);
        m_screen->SaveAndClose();
        break;
    }
    case CMD_EDIT:
        if (m_season.LoadFromFile(SelectedName().c_str()))
        {
            m_state.SelectSeason(m_season.GetSeasonId());
            // Marks the season as one that already existed; the new-season path clears this origin
            // instead.
            m_state.SetOrigin(SeasonEditState::OriginExistingSeason);
            m_screen->SetResult(GameSetupShell::APP_SEASON_SCHEDULE_2);
            m_screen->SaveAndClose();
        }
        else
        {
            // The file could not be loaded, so the screen stays open and no result is set.
            CErrorCommand().Show(MsgNotLoaded, "", 0);
        }
        break;
    case CMD_DELETE:
        DeleteSeason();
        break;
    default:
        break;
    }
    return CGolfShell::Tick();
}

// Looks at the folder itself, not its subfolders. A folder that is missing or cannot be read gives
// an empty list, because the error code ends the loop instead of an exception being thrown.
std::vector<std::string> CSeasonSettingsTab::SeasonNames(const std::string& folder,
                                                         const std::string& excluded)
{
    std::vector<std::string> names;
    std::error_code error;
    const std::string native = Files::MapPath(folder.c_str());
    for (std::filesystem::directory_iterator it(native, error), end; !error && it != end; it.increment(error))
    {
        // Kept apart from the loop's own error code, so an entry whose type cannot be read is
        // skipped without ending the listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        const std::string file = it->path().filename().string();
        // The name is cut at its first ".gsf" (a.gsf.gsf is the season "a"); only files ending in
        // ".gsf" are season files.
        if (file.size() < 4)
            continue;
        // The lower-case copy serves the tests alone; the name is cut from the original, so
        // "Autumn.GSF" is listed as "Autumn". Both have the same length, so a position found in
        // one holds in the other.
        std::string lower = file;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (lower.compare(lower.size() - 4, 4, ".gsf") != 0)
            continue;
        const std::string name = file.substr(0, lower.find(".gsf"));
        if (name != excluded)
            names.push_back(name);
    }
    // In alphabetical order, whatever order the folder keeps them in.
    auto lower = [](std::string text)
    {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    std::sort(names.begin(), names.end(),
              [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
    return names;
}

// Appends to the list without emptying it, so a caller that refills must clear it first. Ends by
// showing the selected season, except when the folder holds no season file at all.
void CSeasonSettingsTab::FillSeasonList()
{
    const std::string folder = m_season.InstallDir() ? m_season.InstallDir() : "";
    const std::vector<std::string> names = SeasonNames(folder, TextOfId(ExcludedName));
    bool anyFile = !names.empty();
    if (!anyFile)
    {
        // A folder holding only the excluded season still counts as having season files.
        std::error_code error;
        const std::string path = Files::MapPath((folder + "\\" + TextOfId(ExcludedName) + ".gsf").c_str());
        anyFile = std::filesystem::exists(path, error);
    }
    if (!anyFile)
    {
        // Starts at 1 to disable edit and delete; new stays available, as it needs no existing
        // season.
        for (int i = 1; i < 3; ++i)
            SetupParts::EnableControl(m_buttons[i], false);
        return;
    }
    for (const std::string& name : names)
        m_list->AddString(name.c_str());
    // Selects the first row when nothing is selected, so that the lines below have a season to
    // describe.
    if (m_list->GetSelection() < 0 && m_list->GetRowCount() > 0)
        m_list->SetSelection(0, true);
    // Reached with no rows when the excluded season is the only file: there is nothing to edit or
    // delete then either.
    if (m_list->GetRowCount() == 0)
        for (int i = 1; i < 3; ++i)
            SetupParts::EnableControl(m_buttons[i], false);
    ShowSeasonInfo();
}

// Gives an empty text when there is no list yet, which callers treat as no season selected.
std::string CSeasonSettingsTab::SelectedName() const
{
    CString text;
    if (m_list)
        m_list->GetSelectedText(text);
    return text.GetString();
}

void CSeasonSettingsTab::ClearLines()
{
    // The lines are null until Activate has made them.
    for (AnimatedText* line : m_lines)
        if (line)
            line->SetText("");
}

// Loads the selected season and writes the six lines in one of three ways: finished, with
// tournaments to play, or blank. m_damage ends up empty unless a name is selected whose file fails
// to load.
void CSeasonSettingsTab::ShowSeasonInfo()
{
    m_season.RemoveAll();
    m_damage.clear();
    const std::string name = SelectedName();
    if (name.empty() || !m_season.LoadFromFile(name.c_str()))
    {
        // A listed season whose file does not read: playing it says which file and what is wrong.
        if (!name.empty())
        {
            const char* why = m_season.GetLastError();
            // Falls back to the season's name when the load gives no reason, so m_damage is not
            // left empty after a failure.
            m_damage = why && *why ? why : name;
        }
        ClearLines();
        return;
    }
    // Keeps the shared state on the season being shown, at its current tournament and round.
    m_state.SelectSeason(m_season.GetSeasonId());
    m_state.SetTournament(m_season.GetTournamentId());
    m_state.SetRound(m_season.GetRoundId());
    if (m_season.IsCompleted())
    {
        // A finished season has no next event, so fixed texts and round 0 stand in and no
        // tournament is asked for.
        const std::string none = TextOfId(29628);
        m_lines[LineTournament]->SetText(FormatLine(29622, TextOfId(29627)).c_str());
        m_lines[LineRound]->SetText(FormatLine(29617, "0").c_str());
        m_lines[LineEventType]->SetText(FormatLine(29623, none).c_str());
        m_lines[LineEligibility]->SetText(FormatLine(29618, none).c_str());
        m_lines[LinePurse]->SetText(FormatLine(29624, none).c_str());
        m_lines[LineCourse]->SetText(FormatLine(29625, none).c_str());
    }
    else if (m_season.NumTournaments() > 0)
    {
        CString money;
        PrintMoney(money, m_season.TournamentPrizesPurse());
        m_lines[LineTournament]->SetText(
            FormatLine(29622, m_season.TournamentName() ? m_season.TournamentName() : "").c_str());
        m_lines[LineRound]->SetText(
            FormatLine(29617, std::to_string(m_season.TournamentCurrentRound())).c_str());
        // Event types and eligibility choices index runs of consecutive texts: type 2 reads text
        // 29953, and eligibility 3 reads 30133.
        m_lines[LineEventType]->SetText(
            FormatLine(29623, TextOfId(29951 + m_season.TournamentEventType())).c_str());
        m_lines[LineEligibility]->SetText(
            FormatLine(29618, TextOfId(30130 + m_season.RoundUIEligibilitySelection())).c_str());
        m_lines[LinePurse]->SetText(FormatLine(29624, money.GetString()).c_str());
        m_lines[LineCourse]->SetText(
            FormatLine(29625, m_season.RoundCourseName() ? m_season.RoundCourseName() : "").c_str());
    }
    else
    {
        // A season without tournaments has nothing to describe, and its tournament data is not
        // read.
        ClearLines();
    }
}

void CSeasonSettingsTab::DeleteSeason()
{
    if (CErrorCommand().Show(MsgDeleteQuestion, "", 36) != kYes)
        return;
    // Deletion works on a fresh load of the selected name, not on whatever m_season was left
    // holding.
    m_season.RemoveAll();
    const std::string name = SelectedName();
    if (m_season.LoadFromFile(name.c_str()))
        m_season.Remove(true);
    else
    {
        // A season whose file no longer reads cannot be opened to be removed; the player has
        // agreed to its deletion, so the file the load tried goes by its name (a listed name is a
        // plain file name), rather than staying in the list for good.
        const std::string folder = m_season.InstallDir() ? m_season.InstallDir() : "";
        std::error_code error;
        // The empty name is tested first, as it would otherwise build a path ending in "\.gsf".
        // The error-code form of remove does not throw; it answers false both on failure and when
        // the file is not there, and then the list is left as it was.
        if (name.empty() ||
            !std::filesystem::remove(Files::MapPath((folder + "\\" + name + ".gsf").c_str()), error))
        {
            CErrorCommand().Show(MsgNotLoaded, "", 0);
            return;
        }
    }
    // Emptied before refilling, or the remaining names would be listed twice.
    m_list->SetText("");
    FillSeasonList();
    // Needed because FillSeasonList returns early when no season file is left, without touching
    // the lines, which would still describe the deleted season.
    if (m_list->GetRowCount() == 0)
        ClearLines();
}
