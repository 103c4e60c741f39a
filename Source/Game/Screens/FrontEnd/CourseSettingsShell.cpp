/*
 * Lets the player pick a course and set five playing conditions, writing the course and any preset
 * straight into the shared game settings. Activate builds the controls from what those settings
 * hold, and Tick then acts on the command numbers of the buttons and the list. Values edited by
 * hand stay in their fields until CommitCustomValues copies them, on accepting or on leaving.
 * OnForward checks the course, saves the defaults and tells the root shell; the network variant
 * then sends players and settings.
 */
#include "Game/Screens/FrontEnd/CourseSettingsShell.h"

#include "EngineTypes/GameSettings.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/Shells/Shell.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Framework/TextShells.h"
#include "Game/Screens/FrontEnd/TitleShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Engine/Commands.h"
#include "Engine/CourseManager.h"
#include "Engine/SystemCommand.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Window.h"
#include "Platform/Win/Files.h"

#include <cstring>
#include <string>

namespace
{
const RECT kScreen = {0, 0, 800, 600};
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kInk = RGB(0, 51, 151);
const COLORREF kSelected = RGB(160, 0, 0);
const COLORREF kDeepNavy = RGB(0, 36, 78);
const COLORREF kWell = RGB(255, 253, 246);

const char* const kCourseKey = "Software\\Norvale\\Parvella Zide\\Courses";
const char* const kCourseValue = "Filename";
// Shown when a course has no picture of its own; relative to the working folder.
const char* const kFallbackPicture = "AddCrs.bmp";

// The values of each condition, as text ids in value order (value 1 first).
const int kGreenTexts[] = {29735, 29736, 29737, 29738, 29739};
const int kFairwayTexts[] = {29741, 29742, 29737, 29744, 29745};
const int kRoughTexts[] = {29747, 29748, 29749};
const int kWindTexts[] = {29751, 29752, 29753, 29754, 29755};
const int kSkyTexts[] = {29724, 29725, 29757, 29758, 29759, 29760, 29761};

// One condition's texts and row label. Values start at 1, so value v has its text at texts[v - 1].
struct ConditionRow
{
    const int* texts;
    int count;
    int labelText;
};
// Indexed by the Condition enum, so the rows must keep its order. Each count must equal the length
// of its text array, because ValueText uses it as the upper bound.
const ConditionRow kConditions[CourseSettingsShell::ConditionCount] = {
    {kGreenTexts, 5, 29734}, {kFairwayTexts, 5, 29740}, {kRoughTexts, 3, 29746},
    {kWindTexts, 5, 29750},  {kSkyTexts, 7, 29756},
};
// Rows are 18 apart and 17 high, which leaves one pixel between them.
const int kRowTop[CourseSettingsShell::ConditionCount] = {446, 464, 482, 500, 518};

struct PresetButton
{
    int command;
    RECT rect;
    int label;
    int inset;
    int iconHeight;
    int helpText;
};
// In command order from 1512 to 1518. SetCustomMode takes the last entry as the custom button, so
// that one must stay at the end.
const PresetButton kPresetButtons[CourseSettingsShell::PresetCount] = {
    {1512, {254, 424, 420, 446}, 29724, 22, 22, 20263}, {1513, {239, 461, 420, 488}, 29725, 43, 27, 20263},
    {1514, {242, 497, 420, 520}, 29726, 35, 23, 20263}, {1515, {428, 422, 550, 445}, 29727, 32, 23, 20263},
    {1516, {428, 462, 550, 485}, 29728, 33, 23, 20263}, {1517, {425, 494, 550, 524}, 29729, 38, 30, 20263},
    {1518, {602, 462, 727, 492}, 29730, 38, 30, 20264},
};

// A preset's conditions: green and fairway are fixed, rough, wind and sky are drawn from their
// choices with equal chance (a zero ends a list of choices).
struct Preset
{
    int green;
    int fairway;
    int wind[3];
    int sky[3];
};
// Indexed by command less PresetFirst. The third and fourth rows share green 2 and fairway 2, so
// only their wind and sky choices tell them apart; rows that overlapped in everything would make
// PresetOfConditions report the earlier one.
const Preset kPresets[] = {
    {4, 4, {2, 1, 0}, {2, 1, 0}}, {3, 3, {1, 2, 3}, {2, 3, 4}}, {2, 2, {4, 5, 0}, {5, 3, 0}},
    {2, 2, {1, 0, 0}, {6, 0, 0}}, {1, 1, {3, 2, 0}, {7, 6, 0}},
};

// Zero entries are skipped, so a setting of 0 does not match the filler at the end of a list.
bool IsChoice(const int (&choices)[3], int value)
{
    for (int choice : choices)
        if (choice != 0 && choice == value)
            return true;
    return false;
}

// Counts the entries before the first zero and picks one by index: {2, 1, 0} has two, so the
// result is 2 or 1. A single choice is returned without using up a random number. The list needs
// at least one entry that is not zero.
int Draw(const int (&choices)[3])
{
    int count = 0;
    while (count < 3 && choices[count] != 0)
        ++count;
    return count == 1 ? choices[0] : choices[random(count)];
}

// The text is made with auto-delete off, so whoever keeps the pointer must delete it, as the
// destructor does for the headings and row labels.
AnimatedText* MakeText(int id, const RECT& rect, int size, int format, COLORREF colour,
                       COLORREF back = COLOUR_NONE)
{
    auto* info = new TextInfo(id, rect, size, format, colour, back);
    info->SetFont(size, "Arial", false, false);
    auto* text = new AnimatedText(info);
    text->AutoDelete(false);
    return text;
}
} // namespace

// CourseSettingsShell

CourseSettingsShell::CourseSettingsShell(CShell* parent)
    : CFwdBkScreen(parent, TitlePicture, TitleText, kScreen)
{
    // Only the address of the manager's list is kept; FillCourseList has the manager search for
    // courses before it walks the list.
    m_installedCourses = &CCourseManager::Instance().GetCourseInfoList();
    HideStartScreenCursor();
}

CourseSettingsShell::~CourseSettingsShell()
{
    if (m_pictureAnimation)
    {
        // Stopped before it is deleted, so that the animator is not left showing a freed object.
        StopAnimation(m_pictureAnimation);
        delete m_pictureAnimation;
    }
    delete m_decoration;
    for (AnimatedText* heading : m_headings)
        delete heading;
    for (AnimatedText* label : m_rowLabels)
        delete label;
    // A text button that is off the screen is no child of it, so nothing else lets it go.
    if (m_textButton && !HasShell(m_textButton))
        delete m_textButton;
}

int CourseSettingsShell::ConditionValue(const CGameSettings& settings, int condition)
{
    switch (condition)
    {
    case Green:
        return settings.GreenCond();
    case Fairway:
        return settings.FairwayCond();
    case Rough:
        return settings.RoughLength();
    case Wind:
        return settings.WindSpeed();
    case Sky:
        return settings.SkyType();
    default:
        // Values start at 1, so 0 cannot be taken for a real one.
        return 0;
    }
}

void CourseSettingsShell::SetConditionValue(CGameSettings& settings, int condition, int value)
{
    switch (condition)
    {
    case Green:
        settings.GreenCond(value);
        break;
    case Fairway:
        settings.FairwayCond(value);
        break;
    case Rough:
        settings.RoughLength(value);
        break;
    case Wind:
        settings.WindSpeed(value);
        break;
    case Sky:
        settings.SkyType(value);
        break;
    default:
        break;
    }
}

// Works back from the settings to a button by testing the presets in order. Rough only has to lie
// in 1 to 3, because ApplyPreset draws it freely for every preset. Green 2, fairway 2, wind 1, sky
// 6 fails the third row, whose winds are 4 and 5, and fits the fourth, giving 1515. PresetRandom
// is never the answer: a random draw shows up as the preset it landed on.
int CourseSettingsShell::PresetOfConditions(const CGameSettings& settings)
{
    const int rough = ConditionValue(settings, Rough);
    for (int i = 0; i <= PresetLast - PresetFirst; ++i)
    {
        const Preset& preset = kPresets[i];
        if (ConditionValue(settings, Green) == preset.green && ConditionValue(settings, Fairway) == preset.fairway &&
            rough >= 1 && rough <= 3 && IsChoice(preset.wind, ConditionValue(settings, Wind)) &&
            IsChoice(preset.sky, ConditionValue(settings, Sky)))
            return PresetFirst + i;
    }
    return PresetCustom;
}

int CourseSettingsShell::ValueCount(int condition)
{
    // An unknown condition counts as having no values, so the range test in ValueText rejects it
    // before the table is indexed.
    return condition >= 0 && condition < ConditionCount ? kConditions[condition].count : 0;
}

int CourseSettingsShell::ValueText(int condition, int value)
{
    if (value < 1 || value > ValueCount(condition))
        return 0;
    return kConditions[condition].texts[value - 1];
}

CHighlightBtnShell* CourseSettingsShell::CreateForwardButton(int pictureId)
{
    // Asks for the settings itself, since Activate fills m_settings only after its Init call.
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (settings && settings->IsRemoteGame())
        return CFwdBkScreen::CreateForwardButton(DefaultArt);
    CHighlightBtnShell* button = CreateBarButton(3, ForwardPicture, ForwardSound);
    if (button)
        button->SetButtonState(BUTTON_ON);
    return button;
}

void CourseSettingsShell::Activate()
{
    Init(Background);

    m_decoration = new ShowAnimate(new SurfaceFrame(Decoration, POINT{170, 135}, 1.0f, GetBmpInstance()),
                                   LayerSortOrder, 1);
    m_decoration->AutoDelete(false);
    AddBackgroundAnimation(m_decoration);

    m_settings = CSystemCommand().GetGameSettings();

    // The course list.
    auto* listInfo = new ListBoxInfo("", RECT{206, 220, 376, 352}, 14, 0, kWhite);
    listInfo->SetTextColorOff(kInk, COLOUR_NONE);
    listInfo->SetTextColorOn(kSelected, COLOUR_NONE);
    m_courseList = new CListBoxShell(this, listInfo, ListCommand, ListTrackPicture, nullptr, 1.0f);
    m_courseList->SetHelpTextId(20260);
    AddFocusControl(m_courseList);

    // The button that shows the course's description; it appears only for a course that has one.
    auto* caption = new TextInfo(TextButtonCommand, RECT{0, 0, 78, 51}, 12, 5, kWhite);
    caption->SetTextColorOff(kInk, COLOUR_NONE);
    caption->SetTextColorOn(kSelected, COLOUR_NONE);
    ButtonInfo textInfo(GetBmpInstance(), TextButtonCommand, POINT{690, 317}, RECT{0, 0, 78, 51},
                        TextButtonPicture, TextButtonLitPicture, 0, BUTTON_OFF);
    // Only created here. ShowCourse puts it on the screen and takes it off again, so HasShell
    // decides in Deactivate and the destructor who has to let it go.
    m_textButton = new CPushButtonShell(this, &textInfo, nullptr, caption, false, 1.0f);
    m_textButton->SetHelpTextId(20262);

    // The presets, one radio group. The button shown chosen is the one that stands for the
    // conditions the game holds (they may have been drawn at random, or set on an earlier
    // visit): custom, with the values open, when no preset could have made them.
    const int chosen = m_settings ? PresetOfConditions(*m_settings) : PresetFirst;
    for (int i = 0; i < PresetCount; ++i)
    {
        const PresetButton& preset = kPresetButtons[i];
        const RECT& r = preset.rect;
        // The label gets the button's width less the icon's inset and 2 more pixels: the first
        // button is 166 wide with inset 22, which leaves 142.
        auto* label = new TextInfo(
            preset.label, RECT{0, 0, r.right - r.left - preset.inset - 2, r.bottom - r.top}, 16, 36, kBlack);
        label->SetTextColorOff(kInk, COLOUR_NONE);
        label->SetTextColorOn(kSelected, COLOUR_NONE);
        m_presets[i] =
            new LeftIconBtnShell(this, preset.command, r, preset.command, preset.inset, preset.iconHeight,
                                 preset.command == chosen ? BUTTON_ON : BUTTON_OFF, label, &m_presetCell, 1.0f);
        m_presets[i]->SetHelpTextId(preset.helpText);
        ActivateControl(m_presets[i]);
    }

    // The headings and the rows of the custom conditions.
    m_headings[0] = MakeText(29731, RECT{218, 139, 754, 163}, 20, 32, kWhite);
    m_headings[1] = MakeText(29732, RECT{206, 186, 376, 202}, 12, 37, kWhite);
    m_headings[2] = MakeText(29733, RECT{274, 390, 682, 405}, 12, 37, kWhite);
    for (AnimatedText* heading : m_headings)
        ShowAnimation(heading);
    for (int row = 0; row < ConditionCount; ++row)
    {
        const int top = kRowTop[row];
        // A table on the panel's cream, inside its rim: each label in deep navy, its value in ink
        // in a pale well of its own (the red of the selected rows while the pointer is on it).
        m_rowLabels[row] = MakeText(kConditions[row].labelText, RECT{598, top, 658, top + 17}, 11, 36, kDeepNavy);
        auto* fieldInfo =
            new TextInfo(kConditions[row].texts[0], RECT{660, top, 772, top + 17}, 11, 36, kInk, kWell);
        fieldInfo->SetTextColorOff(kInk, kWell);
        fieldInfo->SetTextColorOn(kSelected, kWell);
        fieldInfo->SetFont(11, "Arial", false, false);
        m_valueFields[row] = new CycleTextShell(this, fieldInfo, kConditions[row].texts[0]);
        // Texts are added in value order after the first, so a field's index is always its value
        // less 1. SetCustomMode and CommitCustomValues both convert by that offset.
        for (int value = 2; value <= kConditions[row].count; ++value)
            m_valueFields[row]->AddText(kConditions[row].texts[value - 1]);
    }

    // Must be set before FillCourseList, which takes the GUID from it to find the same course
    // again.
    m_currentCourse = m_settings ? m_settings->GetCourseInfo() : nullptr;
    FillCourseList();

    PlaceStartScreenCursor(this);
    while (ShowCursor(TRUE) < 0)
    {
    }
    // The fields join the screen once and are then hidden, so opening custom mode only has to
    // unhide them.
    for (CycleTextShell* field : m_valueFields)
    {
        ActivateControl(field);
        HideControl(field);
    }
    // Has to follow the loop above, which would otherwise hide the fields again.
    if (chosen == PresetCustom)
        SetCustomMode(true);
}

int CourseSettingsShell::Deactivate()
{
    // Comes first because the fields are read here, while the base call ends them and the pointers
    // are cleared below.
    CommitCustomValues();
    // The screen's children end with it: the text button too, unless it was off the screen.
    const bool textButtonAttached = m_textButton && HasShell(m_textButton);
    int result = CFwdBkScreen::Deactivate();
    // These controls ended with the base call, so the pointers are cleared; the null tests in
    // Tick, FillCourseList and SetCustomMode then skip them.
    m_courseList = nullptr;
    for (auto& preset : m_presets)
        preset = nullptr;
    for (auto& field : m_valueFields)
        field = nullptr;
    // If the button was off the screen the pointer is kept, and the destructor deletes it.
    if (textButtonAttached)
        m_textButton = nullptr;
    return result;
}

void CourseSettingsShell::CommitCustomValues()
{
    // With custom mode closed the hidden fields may hold old values, and copying them would
    // overwrite what a preset wrote. Running twice, as on OnForward and then Deactivate, does no
    // harm: the same values are written again.
    if (!m_customMode || !m_settings)
        return;
    for (int row = 0; row < ConditionCount; ++row)
        if (m_valueFields[row])
            SetConditionValue(*m_settings, row, m_valueFields[row]->GetCurrent() + 1);
}

bool CourseSettingsShell::Tick()
{
    const int command = GetCommand();
    if (command >= PresetFirst && command <= PresetLast)
    {
        // Leaving custom mode is what keeps CommitCustomValues from later replacing the preset's
        // conditions with the field values.
        if (m_customMode)
            SetCustomMode(false);
        ApplyPreset(command);
    }
    else if (command == PresetRandom)
    {
        if (m_customMode)
            SetCustomMode(false);
        // Draws 0 to 3 give 1512 to 1515 and 4 gives 1516, so the five presets are equally likely.
        const int draw = random(5);
        ApplyPreset(draw < 4 ? PresetFirst + draw : PresetLast);
    }
    else if (command == PresetCustom)
    {
        // Opening again would reload the fields from the settings and lose edits that are not yet
        // committed.
        if (!m_customMode)
            SetCustomMode(true);
    }
    else if (command == ListCommand)
    {
        if (m_courseList)
            ShowCourse(CCourseManager::Instance().GetCourseInfo(m_courseList->GetSelection()));
    }
    else if (command == TextButtonCommand)
    {
        if (m_currentCourse && !m_currentCourse->GetTextFile().IsEmpty())
            ShowCourseText();
    }
    return CFwdBkScreen::Tick();
}

void CourseSettingsShell::FillCourseList()
{
    // The GUID is copied before the search, so finding the course again does not depend on the old
    // course object outliving FindAllCourses.
    const GUID remembered = m_currentCourse ? m_currentCourse->GetGuid() : GUID{};
    CCourseManager::Instance().FindAllCourses();
    m_currentCourse = nullptr;
    if (!m_courseList)
        return;
    m_courseList->SetText("");
    // Counts only the entries added to the list box, so on a match it is the index of the string
    // just added.
    int row = 0;
    for (POSITION pos = m_installedCourses->GetHeadPosition(); pos;)
    {
        auto* course = static_cast<CourseInfoC*>(m_installedCourses->GetNext(pos));
        if (!course)
            continue;
        if (std::memcmp(&course->GetGuid(), &remembered, sizeof(GUID)) == 0)
        {
            m_currentCourse = course;
            m_courseList->AddString(course->GetName());
            m_courseList->SetSelection(row, true);
            // Sends the remembered course through the same path as a click in the list: Tick sees
            // ListCommand and calls ShowCourse, which brings up its picture and text button.
            PostCommand(ListCommand);
        }
        else
            m_courseList->AddString(course->GetName());
        ++row;
    }
}

// A null course clears the current one but leaves the picture, the text button and the GUID in the
// settings as they were.
void CourseSettingsShell::ShowCourse(CourseInfoC* course)
{
    m_currentCourse = course;
    if (!course)
        return;
    if (m_settings)
        m_settings->CourseGuid(&course->GetGuid());
    ShowCoursePicture(course->GetPictureFile());
    if (!m_textButton)
        return;
    if (!course->GetTextFile().IsEmpty())
    {
        // Activated only when it is not on the screen yet, since two courses with a description
        // may be chosen one after the other.
        if (!HasShell(m_textButton))
            ActivateControl(m_textButton);
    }
    else if (HasShell(m_textButton))
        RemoveControl(m_textButton, false);
}

// Tries the course's own file and then the fallback. The _access test only shows that a file
// exists, so the load is checked as well; when nothing can be loaded the function returns without
// touching the animation.
void CourseSettingsShell::ShowCoursePicture(const char* path)
{
    const char* file = nullptr;
    if (path && *path && _access(path, 0) == 0)
        file = path;
    else if (_access(kFallbackPicture, 0) == 0)
        file = kFallbackPicture;
    if (!file || !m_pictureTexture.LoadFromFile(file, 0))
        return;
    if (!m_pictureAnimation)
    {
        // A picture larger than the frame is cut to it (the clip is where it may draw on screen).
        const RECT clip{PictureX, PictureY, PictureX + PictureWidth, PictureY + PictureHeight};
        // The clip's right and bottom edges come to 429 + 251 = 680 and 195 + 176 = 371.
        m_pictureFrame = new PassedSurfaceFrame(&m_pictureTexture, POINT{PictureX, PictureY}, 1.0f, &clip);
        m_pictureAnimation = new ShowAnimate(m_pictureFrame, LayerSortOrder, 1);
        m_pictureAnimation->AutoDelete(false);
        ShowAnimation(m_pictureAnimation);
    }
    else
    {
        // Frame and animation are reused for later courses. The texture object is the same one
        // with newly loaded contents, so the frame is given it again and the animation is touched.
        m_pictureFrame->SetSurface(&m_pictureTexture);
        m_pictureAnimation->TouchAnim();
    }
}

void CourseSettingsShell::ShowCourseText()
{
    std::string text;
    // The course is tested first, so GetTextFile is not called on null. Having no course and
    // failing to read the file end in the same message.
    if (!m_currentCourse || !Files::ReadWholeFile(Files::MapPath(m_currentCourse->GetTextFile()), text))
    {
        CErrorCommand().Show(NoDescriptionText, "", MB_OK);
        return;
    }
    CErrorCommand().Show(text.c_str(), "", MB_OK);
}

void CourseSettingsShell::ApplyPreset(int preset)
{
    // The range test protects the table index and turns away PresetRandom and PresetCustom, which
    // have no row of their own.
    if (!m_settings || preset < PresetFirst || preset > PresetLast)
        return;
    // For 1513 the index is 1: green 3, fairway 3, rough 1 to 3, wind 1 to 3 and sky 2 to 4. Each
    // call draws anew, so choosing the same preset again can change the conditions.
    const Preset& values = kPresets[preset - PresetFirst];
    m_settings->GreenCond(values.green);
    m_settings->FairwayCond(values.fairway);
    m_settings->RoughLength(1 + random(3));
    m_settings->WindSpeed(Draw(values.wind));
    m_settings->SkyType(Draw(values.sky));
}

// Opens or closes the value rows. Closing does not store what the fields show; a caller that wants
// those values must commit them first.
void CourseSettingsShell::SetCustomMode(bool on)
{
    LeftIconBtnShell* custom = m_presets[PresetCount - 1];
    if (on)
    {
        // The closed place covers 462 to 492, where the rows stand. Moved up to 410 the button
        // ends at 440, clear of the first row at 446.
        if (custom)
            custom->Move(&m_customOpenPlace, &m_customSize);
        for (int row = 0; row < ConditionCount; ++row)
        {
            ShowAnimation(m_rowLabels[row]);
            if (CycleTextShell* field = m_valueFields[row])
            {
                UnhideControl(field);
                field->Enable();
                // Loads the field from the settings, so editing starts from the conditions in
                // force; value 4 selects index 3.
                if (m_settings)
                    field->SetCurrent(ConditionValue(*m_settings, row) - 1);
            }
        }
        m_customMode = 1;
        return;
    }
    for (int row = 0; row < ConditionCount; ++row)
    {
        StopAnimation(m_rowLabels[row]);
        if (CycleTextShell* field = m_valueFields[row])
        {
            HideControl(field);
            field->Disable();
        }
    }
    m_customMode = 0;
    if (custom)
        custom->Move(&m_customClosedPlace, &m_customSize);
}

bool CourseSettingsShell::OnForward()
{
    // The course comes from the settings, where ShowCourse stored its GUID, so the one checked is
    // the one the settings name.
    CourseInfoC* course = m_settings ? m_settings->GetCourseInfo() : nullptr;
    if (course && CErrorCommand().IsCourseInfoValid(course, kCourseKey, kCourseValue))
    {
        // The conditions typed in the value fields belong to the settings before they are stored
        // as the defaults and before anyone hears that the course was accepted.
        CommitCustomValues();
        m_settings->SaveDefaultSettings();
        ShellEvent accepted = ShellEvent::AppMessage(MSG_COURSE_ACCEPTED, intptr_t(0));
        // Told through the root shell before the base class moves on, and only after the settings
        // are complete and saved.
        if (CShell* root = GetAppShell())
            root->OnMessage(&accepted);
        return CFwdBkScreen::OnForward();
    }
    // Also reached when no course is set, with an empty name in that case. Returning false tells
    // the caller that the screen was not accepted.
    CErrorCommand().SelectAnotherCourse(course ? course->GetName() : CString(""));
    return false;
}

bool CourseSettingsShell::OnBack()
{
    // The result is set before the base call, and missing settings count as a local game.
    SetResult(m_settings && m_settings->IsRemoteGame() ? BackNetwork : BackLocal);
    return CFwdBkScreen::OnBack();
}

// NetworkCourseSettingsShell

bool NetworkCourseSettingsShell::OnForward()
{
    // A refused course sends nothing. On success the base has already committed the custom values,
    // so the settings sent include them.
    if (!CourseSettingsShell::OnForward())
        return false;
    // Only the host sends, first the player list and then the settings; on another machine
    // accepting still succeeds without sending.
    if (m_network.GetClientId(-1) == m_network.GetHostId())
    {
        m_network.SendPlayerList(-1);
        m_network.SendGameSettings(-1);
    }
    return true;
}
