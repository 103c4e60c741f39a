/*
 * Saves the running game or its last shot into the "Save" folder, with a shared dialog base that
 * can also load a chosen file for preview. SaveFiles holds the rules for names, paths and
 * listings. A picked row travels from Tick to LoadSelection, and a save command to OnForward,
 * which in the saving dialogs checks the name, asks before overwriting, ends the dialog and calls
 * WriteFile. m_gameSettings is the running game, while m_ownSettings receives files read for the
 * preview, so browsing leaves the running game alone. CreateControls has to run before the list,
 * name field and preview can show anything.
 */
#include "Game/Screens/Records/SaveRestoreShell.h"
#include "Game/Framework/TextSizes.h"

#include "EngineTypes/Course.h"
#include "Engine/Commands.h"
#include "Engine/SystemCommand.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/ButtonInfo.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Platform/DXWrap/FullScreen.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Files.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace
{
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRow = RGB(0, 51, 151);
const COLORREF kSelected = RGB(160, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
// The buttons' labels: their art is dark, so the label is white, and a light orange when lit.
const COLORREF kButtonLabel = kWhite;
const COLORREF kButtonLabelLit = RGB(255, 200, 120);
// A label stands in the middle of its button, on one line.
const int kButtonFormat = 37;
const int kPriority = 10;
// The kind of game a stored game file is marked with.
const int kSavedGameType = 4;

// A missing path answers false, and so does a folder, even one whose name ends like a saved file.
bool IsRegularFile(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Text ids indexed by type of play. They don't follow the index, so they must be looked up: type 1
// gives 30042 but type 7 gives 30044.
const int kTypeOfPlayTexts[16] = {24103, 30042, 30043, 30048, 30054, 30055, 30056, 30044,
                                  30052, 30053, 30049, 30050, 30051, 30047, 30045, 30046};

bool EndsWithNoCase(const std::string& text, const char* ending)
{
    const size_t n = std::strlen(ending);
    // The length test comes first, as otherwise the pointer could start before the text.
    return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, ending) == 0;
}
} // namespace

// ----- The files of the "Save" folder -----

namespace SaveFiles
{
// Answers names without their extension, or an empty list when the folder can't be opened. The
// extension must be four characters long, dot included, because four are cut off: "round1.glf"
// becomes "round1". A file called just ".glf" is left out by the size test.
std::vector<std::string> List(const char* extension)
{
    std::vector<std::string> names;
    const std::string folder = Files::MapPath("Save");
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return names;
    while (dirent* entry = ::readdir(dir))
    {
        const std::string name = entry->d_name;
        if (name.size() > 4 && EndsWithNoCase(name, extension) && IsRegularFile(folder + "/" + name))
            names.push_back(name.substr(0, name.size() - 4));
    }
    ::closedir(dir);
    // The folder's own order differs from one file system to the next; the list is by name.
    std::sort(names.begin(), names.end());
    return names;
}

// Strips spaces and tabs at both ends and keeps those inside. Null, empty and all-blank text give
// an empty string.
std::string Trim(const char* text)
{
    std::string s = text ? text : "";
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    const size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

bool IsValidName(const std::string& name)
{
    if (!Files::IsSafeName(name.c_str(), MaxNameLength))
        return false;
    // These characters can't stand in a Windows file name; they are refused here even where the
    // file system would take them.
    return name.find_first_of("\\/:*?\"<>|") == std::string::npos;
}

// An extension already typed, in upper or lower case, isn't added twice: with ".rpl", both "ace"
// and "ace.rpl" give "Save\ace.rpl".
std::string PathOf(const std::string& name, const char* extension)
{
    std::string path = "Save\\" + name;
    if (!EndsWithNoCase(path, extension))
        path += extension;
    return path;
}

// The name comes from the language's texts, so it can differ from the English one; CheckedName
// compares with both.
std::string BestShotName()
{
    CString text;
    GetString(26544, text);
    return text.GetString();
}

std::string BestPuttName()
{
    CString text;
    GetString(26545, text);
    return text.GetString();
}

// 0 means there is no text for the type, and PreviewOf then leaves that value empty.
int TypeOfPlayText(int typeOfPlay)
{
    return typeOfPlay >= 0 && typeOfPlay < 16 ? kTypeOfPlayTexts[typeOfPlay] : 0;
}

// The values are course, holes, type of play and number of players, in the order of the preview
// rows. The first starts as the "no course" text, which stays when there are no settings or no
// course; without settings the other three stay empty.
Preview PreviewOf(CGameSettings* settings)
{
    Preview preview;
    GetString(SaveRestoreShell::NoCourseText, preview.values[0]);
    if (!settings)
        return preview;
    if (CourseInfoC* course = settings->GetCourseInfo())
        preview.values[0] = course->GetName();
    GetString(settings->GetHoleString(), preview.values[1]);
    if (const int type = TypeOfPlayText(settings->TypeOfPlay()))
        GetString(type, preview.values[2]);
    preview.values[3].Format("%d", settings->GetSelectedPlayers().GetSize());
    return preview;
}
} // namespace SaveFiles

// ----- SaveRestoreShell -----

SaveRestoreShell::SaveRestoreShell(CShell* parent, bool inFrontEnd)
    : CGameScreen(parent, FullScreenRectOr(800, 600)), m_gameSettings(CSystemCommand().GetGameSettings()),
      m_frontEnd(inFrontEnd)
{
    const RECT full = FullScreenRectOr(800, 600);
    // The layout is written for a screen 800 wide, and width alone sets the scale: at 1600 the
    // scale is 2 and the dialog's corner moves from 150, 150 to 300, 300.
    m_scale = static_cast<float>(full.right - full.left) / 800.0f;
    m_originX = static_cast<int>(150 * m_scale);
    m_originY = static_cast<int>(150 * m_scale);
    // An empty file name stands for no file chosen, which the base OnForward tests.
    m_ownSettings.SaveFile("");
}

SaveRestoreShell::~SaveRestoreShell()
{
    // These texts and the picture were made with AutoDelete off, so they are freed here.
    for (AnimatedText*& text : m_headings)
        delete text;
    for (AnimatedText*& text : m_previewTexts)
        delete text;
    delete m_picture;
}

// Takes coordinates relative to the dialog's corner at scale 1 and gives screen coordinates. At
// scale 2 a left edge of 42 becomes 300 + 84 = 384. Fractions are cut off.
RECT SaveRestoreShell::Scaled(int left, int top, int right, int bottom) const
{
    auto s = [this](int v) { return static_cast<int>(v * m_scale); };
    return RECT{m_originX + s(left), m_originY + s(top), m_originX + s(right), m_originY + s(bottom)};
}

// Called from Activate, not the constructor, because it calls the virtual FillFileList, which has
// to reach the derived dialog's version. The title also decides whether the preview is headed as a
// game or a shot.
void SaveRestoreShell::CreateControls(int titleId)
{
    Init(true, 0);
    SetCancelCommand(CMD_CANCEL);
    const int size14 = static_cast<int>(14 * m_scale);
    const int size12 = TextSizes::Scaled(12, m_scale);
    m_picture = new ShowAnimate(
        new SurfaceFrame(Picture, POINT{m_originX, m_originY}, m_scale, GetBmpInstance()), kPriority);
    m_picture->AutoDelete(false);
    AddBackgroundAnimation(m_picture);

    // Text id 0 makes an empty text to be filled later, as the preview values are. The texts join
    // the background and belong to this dialog.
    auto makeText = [&](int textId, const RECT& r, int size, int format)
    {
        TextInfo* info = textId ? new TextInfo(textId, r, size, format, kBlack)
                                : new TextInfo("", r, size, format, kBlack);
        info->SetFont(size, "Arial", false, false);
        info->SetTextColorOn(kBlack, COLOUR_NONE);
        info->SetTextColorOff(kBlack, COLOUR_NONE);
        auto* text = new AnimatedText(info);
        text->AutoDelete(false);
        text->SetSortOrder(kPriority);
        AddBackgroundAnimation(text);
        return text;
    };
    m_headings[0] = makeText(titleId, Scaled(42, 4, 537, 37), static_cast<int>(20 * m_scale), 36);
    m_headings[1] = makeText(NameLabel, Scaled(8, 49, 89, 74), size14, 37);
    m_headings[2] = makeText(ListLabel, Scaled(19, 90, 265, 103), size14, 36);
    m_headings[3] = makeText(titleId == TitleGame ? PreviewGameLabel : PreviewShotLabel,
                             Scaled(318, 90, 529, 103), size14, 36);

    auto* nameInfo = new TextInfo("", Scaled(104, 53, 352, 78), size14, 36, kRow);
    nameInfo->SetTextColorOff(kRow, COLOUR_NONE);
    nameInfo->SetTextColorOn(kWhite, kRow);
    // This caps what can be typed; CheckedName still tests the whole name before it is used.
    nameInfo->SetMaxLength(static_cast<int>(SaveFiles::MaxNameLength));
    nameInfo->FileNamesOnly();
    m_nameField = new CEditTextShell(this, nameInfo, NameLabel);
    ActivateControl(m_nameField);

    auto* listInfo = new ListBoxInfo("", Scaled(19, 115, 270, 239), size12, 0, kRow);
    listInfo->SetTextColorOff(kRow, COLOUR_NONE);
    listInfo->SetTextColorOn(kSelected, COLOUR_NONE);
    m_fileList = new CListBoxShell(this, listInfo, CMD_LIST, ScrollArt, nullptr, m_scale);
    // A double click sends the same command as the save button, so both end in OnForward.
    m_fileList->SetDoubleClickId(CMD_SAVE);
    m_fileList->SetSortOrder(kPriority);
    ActivateControl(m_fileList);
    FillFileList();

    // Labels take slots 0-3 and their values slots 4-7, so row 2 has its label in 2 and its value
    // in 6. Rows are 19 apart, from 137 for the first to 194 for the fourth.
    for (int i = 0; i < 4; ++i)
    {
        m_previewTexts[i] =
            makeText(FirstPreviewLabel + i, Scaled(315, 137 + 19 * i, 406, 213 + 19 * i), size12, 0);
        m_previewTexts[4 + i] = makeText(0, Scaled(411, 137 + 19 * i, 540, 153 + 19 * i), size12, 0);
    }
    PlayAnimations();
}

void SaveRestoreShell::CreateButtons()
{
    struct Place
    {
        int label, command, left;
    };
    const Place places[2] = {{CancelLabel, CMD_CANCEL, 387}, {SaveLabel, CMD_SAVE, 469}};
    for (int i = 0; i < 2; ++i)
    {
        const RECT r = Scaled(places[i].left, 255, places[i].left + 70, 278);
        // The label's rectangle is relative to the button, so it starts at 0, 0, while the
        // button's screen position goes in separately.
        const RECT size{0, 0, r.right - r.left, r.bottom - r.top};
        ButtonInfo info(GetBmpInstance(), places[i].command, POINT{r.left, r.top}, size, ButtonArt,
                        ButtonLitArt, 0, BUTTON_OFF);
        auto* label =
            new TextInfo(places[i].label, size, TextSizes::Scaled(12, m_scale), kButtonFormat, kButtonLabel);
        label->SetTextColorOn(kButtonLabelLit, COLOUR_NONE);
        label->SetTextColorOff(kButtonLabel, COLOUR_NONE);
        m_buttons[i] = new CPushButtonShell(this, &info, nullptr, label, false, m_scale);
        m_buttons[i]->SetSortOrder(kPriority);
        ActivateControl(m_buttons[i]);
    }
}

// The list is emptied first, so this can be called again after the folder has changed.
void SaveRestoreShell::FillFileList()
{
    if (!m_fileList)
        return;
    m_fileList->SetText("");
    for (const std::string& name : SaveFiles::List(".glf"))
        m_fileList->AddString(name.c_str());
}

// Null means that the chosen file couldn't be used. The error is reported while m_ownSettings
// still holds the file's name, and then the name is cleared so that the base OnForward answers
// false. The preview is still rewritten, which removes the values of the file shown before.
void SaveRestoreShell::ShowPreview(CGameSettings* settings)
{
    PauseAnimations();
    if (!settings)
    {
        CErrorCommand().LoadError(m_ownSettings.SaveFile());
        m_ownSettings.SaveFile("");
    }
    const SaveFiles::Preview preview = SaveFiles::PreviewOf(settings);
    for (int i = 0; i < 4; ++i)
        if (m_previewTexts[4 + i])
            m_previewTexts[4 + i]->SetText(preview.values[i].GetString());
    ResumeAnimations();
}

CString SaveRestoreShell::GetName() const
{
    return m_nameField ? m_nameField->GetText() : CString();
}

void SaveRestoreShell::SetName(const char* name)
{
    if (m_nameField)
        m_nameField->SetText(name);
}

// Puts the picked name in the field and reads that file into m_ownSettings. The path is stored
// first because LoadFromFile is given none.
void SaveRestoreShell::LoadSelection()
{
    if (!m_fileList)
        return;
    CString row;
    m_fileList->GetSelectedText(row);
    const std::string name = SaveFiles::Trim(row);
    SetName(name.c_str());
    m_ownSettings.SaveFile(SaveFiles::PathOf(name, Extension()).c_str());
    // A file that loads but holds no selected players counts as a failure.
    const bool loaded =
        m_ownSettings.LoadFromFile(nullptr, true) && m_ownSettings.GetSelectedPlayers().GetSize() > 0;
    ShowPreview(loaded ? &m_ownSettings : nullptr);
}

bool SaveRestoreShell::Tick()
{
    switch (GetCommand())
    {
    case CMD_LIST:
        LoadSelection();
        break;
    case CMD_SAVE:
        // The name field reports the end of its typing with this command too; a dialog on its way
        // out (cancelled, or closed by its key) takes its field's last report for nothing.
        if (!m_closing)
            OnForward();
        break;
    case CMD_CANCEL:
        OnDone();
        break;
    default:
        break;
    }
    return CDialogScreen::Tick();
}

bool SaveRestoreShell::OnKey(ShellEvent* event)
{
    // If Cancel answers false, Escape goes on to the ordinary key handling.
    if (event->message == WM_KEYDOWN && event->x == VK_ESCAPE && Cancel())
        return true;
    return CDialogScreen::OnKey(event);
}

// The dialog closes either way; the answer tells whether a usable file was chosen.
bool SaveRestoreShell::OnForward()
{
    OnDone();
    return m_ownSettings.SaveFile()[0] != '\0';
}

bool SaveRestoreShell::OnDone()
{
    // Set before the closing command is posted, so that a save command still to come is ignored by
    // Tick.
    m_closing = true;
    PostCommand(-1);
    return true;
}

int SaveRestoreShell::GetHelpIdAtPoint(POINT*, int)
{
    return HelpTopic;
}

// Answers the name to use, or an empty string once the user has been told that it is bad. The
// trimmed text goes back into the field, so the user sees what will be used.
std::string SaveRestoreShell::CheckedName(bool replay)
{
    std::string name = SaveFiles::Trim(GetName());
    SetName(name.c_str());
    // The names of the best shot and best putt are reserved, in English and in the current
    // language. A replay given one of them is treated as having no name.
    if (replay &&
        (name == "Best Shot" || name == "Best Putt" || name == "Best Shot.rpl" || name == "Best Putt.rpl" ||
         name == SaveFiles::BestShotName() || name == SaveFiles::BestPuttName()))
        name.clear();
    // A name becomes a file name only when it is one: no folders, no "..", nothing unprintable.
    const std::string bare =
        EndsWithNoCase(name, replay ? ".rpl" : ".glf") ? name.substr(0, name.size() - 4) : name;
    // The test runs on the name without its own extension: "ace.rpl" is tested as "ace" for a
    // replay. For a game ".rpl" is just part of the name, and PathOf later makes it "ace.rpl.glf".
    if (!SaveFiles::IsValidName(bare))
    {
        CErrorCommand().Show(BadNameMessage, MessageCaption, MB_OK);
        return "";
    }
    // A typed extension is still on the name here; PathOf copes with both forms.
    return name;
}

// ----- SaveGameShell -----

SaveGameShell::SaveGameShell(CShell* parent) : SaveRestoreShell(parent, false)
{
    // The top shell's table has the dialogs end with 104, which it takes as nothing to do.
    SetResult(APP_REMOTE_START_FAILED);
}

// The controls come first because ShowPreview writes into texts that CreateControls makes. The
// preview shows the running game, since that is what will be saved.
void SaveGameShell::Activate()
{
    CreateControls(OfReplays() ? TitleShot : TitleGame);
    ShowPreview(m_gameSettings);
    CreateButtons();
    // The name is what the dialog asks for: typing goes into its field from the start.
    if (m_nameField)
        m_nameField->SetEditing(true);
}

// Picking a row just offers its name for overwriting. The file isn't read, so the preview stays on
// the running game.
void SaveGameShell::LoadSelection()
{
    if (!m_fileList)
        return;
    CString row;
    m_fileList->GetSelectedText(row);
    SetName(SaveFiles::Trim(row).c_str());
}

// A bad name or a refused overwrite returns before OnDone, so the dialog stays open for another
// try.
bool SaveGameShell::OnForward()
{
    const std::string name = CheckedName(OfReplays());
    if (name.empty())
        return false;
    const std::string path = SaveFiles::PathOf(name, Extension());
    if (_access(path.c_str(), 0) == 0 && !CErrorCommand().ReallyDo(OverwriteQuestion, path.c_str()))
        return false;
    // From here the dialog ends whatever happens, including a failed write or a declined season
    // question.
    SaveRestoreShell::OnDone();
    const bool written = WriteFile(path.c_str());
    if (!written)
        CErrorCommand().SaveError(path.c_str());
    // WriteFile answers true for a declined save so that no error is shown; this turns it into
    // false, because no file was written.
    return written && !m_declined;
}

// Answers false only when the file couldn't be written or there was nothing to write; m_declined
// tells a refusal from a real save.
bool SaveGameShell::WriteFile(const char* path)
{
    m_declined = false;
    if (!m_gameSettings || !path)
        return false;
    if (m_gameSettings->IsSeasonGame() && !CErrorCommand().ReallyDo(SeasonQuestion, SeasonCaption))
    {
        // Declined: nothing is written, and nothing went wrong.
        m_declined = true;
        return true;
    }
    // Only the stored copy is marked as a saved game: the running game keeps its own type, so
    // its rules and its end go on as they were.
    const int type = m_gameSettings->GameType();
    m_gameSettings->GameType(kSavedGameType);
    m_gameSettings->SaveFile(path);
    const bool ok = m_gameSettings->SaveToFile(nullptr, true);
    // Restored before the result is looked at, so a failed write doesn't leave the running game
    // marked as a saved one.
    m_gameSettings->GameType(type);
    // After a success the running game keeps the new path as its file; after a failure it has no
    // file name, not the one it had before.
    m_gameSettings->SaveFile(ok ? path : "");
    return ok;
}

// ----- SaveShotShell -----

SaveShotShell::SaveShotShell(CShell* parent) : SaveGameShell(parent) {}

// Leaves out the best shot and best putt, whose names CheckedName refuses for a replay, so the
// list doesn't offer names that can't be used.
void SaveShotShell::FillFileList()
{
    if (!m_fileList)
        return;
    m_fileList->SetText("");
    const std::string shot = SaveFiles::BestShotName();
    const std::string putt = SaveFiles::BestPuttName();
    for (const std::string& name : SaveFiles::List(".rpl"))
        if (name != shot && name != putt)
            m_fileList->AddString(name.c_str());
}

// Skips the SaveGameShell version on purpose of effect: here a picked replay is loaded and
// previewed as well as named. What gets saved is still the running game.
void SaveShotShell::LoadSelection()
{
    SaveRestoreShell::LoadSelection();
}

bool SaveShotShell::WriteFile(const char* path)
{
    if (!m_gameSettings || !path)
        return false;
    // The replay is the running game marked as one, with its last shot's flight; the running
    // game's own file name and kind stay as they were.
    const std::string kept = m_gameSettings->SaveFile();
    // The running game may itself be a replay, so the old mark is put back rather than simply
    // cleared. The file name is restored on success too, unlike in SaveGameShell, where the game
    // takes on the new path.
    const bool wasReplay = m_gameSettings->IsReplay();
    m_gameSettings->SetIsReplay(true);
    m_gameSettings->SaveFile(path);
    const bool ok = m_gameSettings->SaveToFile(nullptr, true);
    m_gameSettings->SetIsReplay(wasReplay);
    m_gameSettings->SaveFile(kept.c_str());
    return ok;
}
