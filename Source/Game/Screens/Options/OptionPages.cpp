/*
 * Builds the course, game, golfer, sound and video tabs of the options screen and ties their
 * controls to the machine and render settings. The constructors create and fill the controls once;
 * ShowParts and HideParts then only put them on the screen and take them off. RefreshControls
 * carries stored settings into the controls, and Tick carries the player's choices back while the
 * page is open, so a conversion changed in one must be changed in the other. Several lists store
 * their bare row number, which makes the order of their AddString calls part of the stored value.
 * The course sliders are the exception to immediate storing: their values wait in member fields
 * until Apply.
 */
#include "Game/Screens/Options/OptionPages.h"

#include "Engine/Commands.h"
#include "Engine/GolferMotions.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/RenderSettings.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/ScrollBarShell.h"
#include "Game/Screens/GameSetup/SetupPageParts.h"
#include "Game/Shells/ShellMessages.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/Language/Language.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
const int kSliderPicture = 2130;

float Clamp01(float value)
{
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

int ClampInt(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

// Copies the text into a std::string, so the caller gets a value that outlives the local CString.
std::string Text(int id)
{
    CString text;
    GetString(id, text);
    return text.GetString();
}

// With no display at all the answer is false, so callers need no null check of their own.
bool IsHardwareDisplay()
{
    CDisplay* display = GetDisplay();
    return display && display->IsHardware();
}
} // namespace

// =============================================================================================
// Course page

namespace
{
// Layout of one course slider with a word at either end. The rectangles are unscaled page
// coordinates. The right-hand word has no id here because the three rows share text 29486.
struct SliderRow
{
    RECT label;
    int leftWord;
    RECT left;
    RECT bar;
    RECT right;
    int help;
};
// The index ties a row to its meaning in Tick and RefreshControls: 0 is the tree distance, 1 the
// hole load, 2 the number of animated trees. The rows lie 35 units apart (label tops 248, 283,
// 318), and the cache list continues the column at 353.
const SliderRow kCourseRows[3] = {
    {{225, 248, 409, 292}, 29533, {399, 263, 445, 277}, {451, 266, 562, 272}, {576, 263, 630, 277}, 20089},
    {{225, 283, 409, 327}, 29485, {399, 298, 445, 312}, {451, 301, 562, 307}, {576, 298, 630, 312}, 20092},
    {{225, 318, 409, 362}, 29485, {399, 333, 445, 347}, {451, 336, 562, 342}, {576, 333, 630, 347}, 20090},
};
// Same order as the ids from GalleryBox to ReflectionsBox, since the constructor pairs both by
// index.
const int kCourseBoxHelp[4] = {20098, 20095, 20096, 20097};
} // namespace

// The render settings are fetched once and kept for the life of the page. The pointer may be null,
// which is why Tick, RefreshControls and Apply test it before use.
CourseOptions::CourseOptions(OptionShell* owner, CMachineSettings* machine, const RECT& rect, float scale)
    : PropertyTab(owner, machine, rect, scale, Frame, 44), m_render(CSystemCommand().GetRenderSettings())
{
    for (int i = 0; i < 3; ++i)
    {
        const SliderRow& row = kCourseRows[i];
        m_labels[i] = OwnLabel(TreeLabel + i, row.label, 6);
        // The slider receives the whole m_sliders array while it is still being filled: during
        // round i the entries from i onwards are null.
        m_sliders[i] =
            OwnControl(new CScrollBarShell(owner, this, Scaled(row.bar), CScrollBarShell::StyleHorizontalTop,
                                           kSliderPicture, m_sliders, 3, scale));
        m_sliders[i]->SetSortOrder(10);
        m_sliders[i]->SetHelpTextId(row.help);
        // Words are stored in pairs: slider i has its left word at 2 * i and its right word at 2 *
        // i + 1, so slider 2 uses entries 4 and 5.
        m_sliderWords[2 * i] = OwnLabel(row.leftWord, row.left, 2);
        m_sliderWords[2 * i + 1] = OwnLabel(29486, row.right, 0);
    }
    m_labels[3] = OwnLabel(CacheList, RECT{225, 353, 409, 397}, 6);
    m_cacheList = OwnControl(SetupParts::MakeComboBox(owner, Scaled(RECT{419, 363, 549, 389}),
                                                      Scaled(RECT{426, 370, 541, 461}), CacheList, 2141, 2140,
                                                      2142, 20093));
    m_cacheList->SetOwner(this);
    for (int i = 0; i < 4; ++i)
    {
        // Boxes start 23 units apart but are 32 high, so neighbours overlap by 9: box 0 covers 388
        // to 420 and box 1 starts at 411. GalleryBox + i needs the four box ids to stay
        // consecutive.
        const int top = 388 + 23 * i;
        m_boxes[i] = OwnControl(SetupParts::MakeCheckBox(
            owner, GalleryBox + i, Scaled(RECT{427, top, 633, top + 32}), kCourseBoxHelp[i]));
        m_boxes[i]->SetOwner(this);
    }
    FillCacheList();
}

// Row 0 means no cache and row n means n * 25 MB, so the thirteen rows end at 300 MB. A stored
// size is divided by 25 and rounded down: 60 MB shows row 2 (50 MB), and 500 MB gives 20, which
// SelectRow limits to row 12.
void CourseOptions::FillCacheList()
{
    m_cacheList->AddString(NoCacheText);
    for (int row = 1; row < CacheRows; ++row)
    {
        char text[16];
        std::snprintf(text, sizeof(text), "%d MB", row * 25);
        m_cacheList->AddString(text);
    }
    ListOptionsPage::SelectRow(m_cacheList, m_machine->SwapFileSizeMB() / 25);
}

void CourseOptions::ShowParts()
{
    AddControl(m_cacheList);
    for (CheckBoxShell* box : m_boxes)
        AddControl(box);
    for (AnimatedText* label : m_labels)
        ShowAnimation(label);
    for (CScrollBarShell* slider : m_sliders)
        AddControl(slider);
    for (AnimatedText* word : m_sliderWords)
        ShowAnimation(word);
}

void CourseOptions::HideParts()
{
    for (AnimatedText* label : m_labels)
        HideAnimation(label);
    // The drop-down is closed before the list is hidden, so the page does not leave an open list
    // behind when the player changes tabs.
    m_cacheList->SetExpanded(false);
    HideControl(m_cacheList);
    for (CheckBoxShell* box : m_boxes)
        HideControl(box);
    for (CScrollBarShell* slider : m_sliders)
        HideControl(slider);
    for (AnimatedText* word : m_sliderWords)
        HideAnimation(word);
}

// Stores the player's choice as soon as its command arrives, but only on an open page that has
// render settings. The shell's own Tick runs in either case.
bool CourseOptions::Tick()
{
    if (IsOpen() && m_render)
    {
        // Read once per tick and kept, because both the touched test and the switch need the same
        // command.
        const int command = GetCommand();
        // The range test relies on the box ids being consecutive. Releasing a thumb is left out on
        // purpose of the test: it brings no new value, the moves before it already set m_touched.
        if (command == CacheList || (command >= GalleryBox && command <= ReflectionsBox) ||
            command == SCROLL_THUMB_MOVED)
            m_touched = true;
        switch (command)
        {
        case CacheList:
            // Reverse of the division in RefreshControls: row 4 stores 100 MB, row 0 stores 0.
            m_machine->SwapFileSizeMB(m_cacheList->GetSelection() * 25);
            ClearDefaultsMark();
            break;
        case GalleryBox:
            m_render->AnimatedGallery(ListOptionsPage::IsOn(m_boxes[0]));
            ClearDefaultsMark();
            break;
        case ShadowBox:
            // The setting is a distance, while the box knows only on and off. Ticking it stores
            // ShadowOn (21600), clearing it stores 0, and RefreshControls shows any other nonzero
            // distance as on too.
            m_machine->ShadowDistance(ListOptionsPage::IsOn(m_boxes[1]) ? ShadowOn : 0);
            m_owner->MarkCourseChanged();
            ClearDefaultsMark();
            break;
        case GrassBox:
            m_machine->GrassEffects(ListOptionsPage::IsOn(m_boxes[2]));
            break;
        case ReflectionsBox:
            m_render->ShowReflections(ListOptionsPage::IsOn(m_boxes[3]));
            [[fallthrough]];
        case SCROLL_THUMB_MOVED:
        {
            const float p1 = Clamp01(m_sliders[0]->GetPosition());
            const float p2 = Clamp01(m_sliders[1]->GetPosition());
            const float p3 = Clamp01(m_sliders[2]->GetPosition());
            // The sliders run from 0 to 1 and are scaled to the setting's range. The second tree
            // distance keeps 1080 above the first: a slider at 0.5 gives 3375 and 4455. The
            // results stay in the fields until Apply.
            m_treeDistance = static_cast<int>(p1 * 6750.0f);
            m_secondTreeDistance = static_cast<int>(p1 * 6750.0f + 1080.0f);
            // The hole load never falls below 2160, which the slider reaches at 0.16. A position
            // of 0.1 would give 1350 and is raised to 2160.
            m_holeLoad = std::max(static_cast<int>(p2 * 13500.0f), 2160);
            // Truncated to whole trees, so 0.55 gives 5 and only the very end of the slider gives
            // 10.
            m_treeCount = static_cast<int>(p3 * 10.0f);
            ClearDefaultsMark();
            m_owner->MarkCourseChanged();
            m_dragging = true;
            m_slidersMoved = true;
            break;
        }
        case SCROLL_THUMB_RELEASED:
            m_dragging = false;
            break;
        default:
            break;
        }
    }
    return CGolfShell::Tick();
}

// Shows the stored settings without writing any. The cache size comes from the machine settings,
// so its list is set even when there are no render settings.
void CourseOptions::RefreshControls()
{
    ListOptionsPage::SelectRow(m_cacheList, m_machine->SwapFileSizeMB() / 25);
    if (!m_render)
        return;
    ListOptionsPage::SetOn(m_boxes[0], m_render->AnimatedGallery());
    ListOptionsPage::SetOn(m_boxes[1], m_machine->ShadowDistance() != 0);
    ListOptionsPage::SetOn(m_boxes[2], m_machine->GrassEffects());
    ListOptionsPage::SetOn(m_boxes[3], m_render->ShowReflections());
    // The fields take the stored numbers unclamped, while the sliders are clamped below. A stored
    // first distance of 8000 therefore puts the slider at its end, yet TreeDistance() still
    // reports 8000.
    m_treeDistance = static_cast<int>(m_render->TreeLODTransition1());
    m_secondTreeDistance = static_cast<int>(m_render->TreeLODTransition2());
    m_treeCount = static_cast<int>(m_render->NumberAnimatedTrees());
    m_holeLoad = static_cast<int>(m_render->HoleLoadSize());
    // Stored values beyond a slider's reach show the slider at its end.
    m_sliders[0]->SetPosition(Clamp01(static_cast<float>(m_render->TreeLODTransition1()) / 6750.0f));
    m_sliders[1]->SetPosition(Clamp01(static_cast<float>(m_render->HoleLoadSize()) / 13500.0f));
    m_sliders[2]->SetPosition(Clamp01(static_cast<float>(m_render->NumberAnimatedTrees()) / 10.0f));
    // Cleared last, because the fields now equal the stored values and Apply has nothing to write
    // until Tick sets the flag again.
    m_slidersMoved = false;
}

// The lists and boxes were stored by Tick already; what remains is to write the waiting slider
// values and to note in the machine settings whether the page departs from the suggested values.
void CourseOptions::Apply()
{
    // During a game the player hears when the changes are seen; a page left as it was says
    // nothing.
    if (InGame() && m_touched)
        CErrorCommand().Show(29497, 24000, 0);
    if (m_render && m_slidersMoved)
    {
        m_render->TreeLODTransition1(static_cast<uint32_t>(m_treeDistance));
        m_render->TreeLODTransition2(static_cast<uint32_t>(m_secondTreeDistance));
        m_render->HoleLoadSize(static_cast<uint32_t>(m_holeLoad));
        m_render->NumberAnimatedTrees(static_cast<uint32_t>(m_treeCount));
        // The on/off switch for animated trees has no control of its own and follows the count: 0
        // trees turns it off, 1 or more turns it on.
        m_render->AnimatedTrees(m_treeCount > 0);
        // A second Apply without further slider movement then writes nothing.
        m_slidersMoved = false;
    }
    // A page left as it was marks nothing.
    if (m_touched)
        m_machine->CourseOptionChanges(!IsShowingDefaults());
}

// The page counts as touched only when ShowSuggested returns true, so Apply then also records the
// state after a restore.
void CourseOptions::RestoreDefaults()
{
    if (ShowSuggested(&CMachineSettings::SuggestCourse))
        m_touched = true;
}

// =============================================================================================
// Pages of lists

ListOptionsPage::ListOptionsPage(OptionShell* owner, CMachineSettings* machine, const RECT& rect, float scale,
                                 int frame, int help)
    : PropertyTab(owner, machine, rect, scale, frame, help)
{
}

// An index outside the rows added so far gives null rather than an unused array entry; GetBox does
// the same.
ComboBoxShell* ListOptionsPage::GetList(int index) const
{
    return index >= 0 && index < m_listCount ? m_lists[index] : nullptr;
}

CheckBoxShell* ListOptionsPage::GetBox(int index) const
{
    return index >= 0 && index < m_boxCount ? m_boxes[index] : nullptr;
}

// Appends a labelled list at the next free index, so the order of the calls fixes which m_lists
// entry Tick and RefreshControls must use. The arrays have room for four lists and three boxes and
// the count is not checked here, so a derived page must stay within that.
void ListOptionsPage::AddRow(const Row& row, int buttonPicture, int litPicture, int backdropPicture)
{
    const int i = m_listCount++;
    m_labels[i] = OwnLabel(row.id, row.label, 6);
    // The label and the list share row.id; the same id comes back from GetCommand when the player
    // chooses a row.
    m_lists[i] = OwnControl(SetupParts::MakeComboBox(GetScreen(), Scaled(row.box), Scaled(row.drop), row.id,
                                                     buttonPicture, litPicture, backdropPicture, row.help));
    m_lists[i]->SetOwner(this);
}

void ListOptionsPage::AddBox(int id, const RECT& rect, int help)
{
    const int i = m_boxCount++;
    m_boxes[i] = OwnControl(SetupParts::MakeCheckBox(GetScreen(), id, Scaled(rect), help));
    m_boxes[i]->SetOwner(this);
}

// A missing or empty list is left alone; without the row count test the upper limit for an empty
// list would be -1. With 12 rows, -1 selects row 0 and 20 selects row 11. Only the selection is
// limited, the stored setting keeps its value.
void ListOptionsPage::SelectRow(ComboBoxShell* list, int row)
{
    if (list && list->GetRowCount() > 0)
        list->SetSelection(ClampInt(row, 0, list->GetRowCount() - 1));
}

// A missing box counts as off.
bool ListOptionsPage::IsOn(CheckBoxShell* box)
{
    return box && box->GetButtonState() == BUTTON_ON;
}

void ListOptionsPage::SetOn(CheckBoxShell* box, bool on)
{
    if (box)
        box->SetButtonState(on ? BUTTON_ON : BUTTON_OFF);
}

void ListOptionsPage::ShowParts()
{
    for (int i = 0; i < m_listCount; ++i)
    {
        ShowAnimation(m_labels[i]);
        AddControl(m_lists[i]);
    }
    for (int i = 0; i < m_boxCount; ++i)
        AddControl(m_boxes[i]);
}

void ListOptionsPage::HideParts()
{
    for (int i = 0; i < m_listCount; ++i)
    {
        HideAnimation(m_labels[i]);
        // Closed before hiding, for the same reason as the cache list on the course page.
        m_lists[i]->SetExpanded(false);
        HideControl(m_lists[i]);
    }
    for (int i = 0; i < m_boxCount; ++i)
        HideControl(m_boxes[i]);
}

// ----- Game page

namespace
{
// Numbers as shown to the player, not as stored. The unit changes after the third entry, which is
// why 45 is followed by 20; ChippingRowText picks the matching unit word.
const int kChippingNumbers[GameOptions::ChippingRows] = {15, 30, 45, 20, 25, 30, 35, 40, 45, 50, 55, 60};
} // namespace

// Creates the lists in the order grid, ball size, chipping, cameras, which become m_lists[0] to
// m_lists[3]; the feedback and overhead boxes become m_boxes[0] and m_boxes[1].
GameOptions::GameOptions(OptionShell* owner, CMachineSettings* machine, const RECT& rect, float scale)
    : ListOptionsPage(owner, machine, rect, scale, Frame, 42)
{
    const Row rows[4] = {
        {GridList, {302, 255, 445, 279}, {455, 255, 634, 281}, {462, 258, 624, 365}, 20100},
        {BallSizeList, {302, 290, 445, 314}, {455, 290, 634, 316}, {462, 293, 624, 400}, 20101},
        {ChippingList, {302, 325, 445, 349}, {455, 325, 634, 351}, {462, 328, 624, 435}, 20102},
        {CameraList, {302, 360, 445, 384}, {455, 360, 634, 386}, {462, 363, 624, 470}, 20103},
    };
    for (const Row& row : rows)
        AddRow(row, 2121, 2120, 2122);
    // The row number itself is stored by ShowGrid, so reordering these texts would change what an
    // already stored value means. The same holds for the ball sizes below.
    for (int text : {24095, 29519, 29518, 24094})
        m_lists[0]->AddString(text);
    for (int text = 29490; text <= 29494; ++text)
        m_lists[1]->AddString(text);
    for (int row = 0; row < ChippingRows; ++row)
        m_lists[2]->AddString(ChippingRowText(row).c_str());
    m_lists[3]->AddString(29489);
    m_lists[3]->AddString(29520);
    // Starting selections only; RefreshControls replaces them with the stored values.
    m_lists[0]->SetSelection(1);
    m_lists[1]->SetSelection(1);
    AddBox(FeedbackBox, RECT{465, 397, 661, 419}, 20107);
    AddBox(OverheadBox, RECT{465, 420, 661, 442}, 20108);
}

// Puts the number and its unit into the text of ChippingFormat: row 2 gives "Within 45 feet.",
// while rows from 3 on use the other unit word. A row outside the table gives an empty string. The
// temporary strings live until snprintf has returned, so their c_str() pointers are valid
// throughout the call.
std::string GameOptions::ChippingRowText(int row)
{
    if (row < 0 || row >= ChippingRows)
        return std::string();
    char text[128];
    std::snprintf(text, sizeof(text), "%s %d %s.", Text(ChippingFormat).c_str(), kChippingNumbers[row],
                  Text(row < 3 ? 23005 : 23004).c_str());
    return text;
}

bool GameOptions::OpenPage(ShowAnimate* tabPicture)
{
    // Nothing more is done when the base page refuses to open, so the camera list is not changed
    // then.
    if (!PropertyTab::OpenPage(tabPicture))
        return false;
    // Cameras are chosen before a game: during one the list only shows the choice.
    SetupParts::EnableControl(m_lists[3], !InGame());
    return true;
}

bool GameOptions::Tick()
{
    if (IsOpen())
    {
        // Fetched on each tick instead of being kept, and possibly null; the camera choice is then
        // not stored, while the other controls work as usual.
        CRenderSettings* render = CSystemCommand().GetRenderSettings();
        const int command = GetCommand();
        // Covers the whole page with one range, so a new control needs an id between GridList and
        // OverheadBox to count as a touch.
        if (command >= GridList && command <= OverheadBox)
            m_touched = true;
        switch (command)
        {
        case GridList:
            m_machine->ShowGrid(m_lists[0]->GetSelection());
            ClearDefaultsMark();
            break;
        case BallSizeList:
            m_machine->BallSize(m_lists[1]->GetSelection());
            // The ball size is the one choice on this page that also marks the golfers as changed.
            m_owner->MarkGolfersChanged();
            ClearDefaultsMark();
            break;
        case ChippingList:
            // Rows are stored in even steps of 180, whatever unit the text shows: row 0 stores
            // 180, row 2 stores 540 and row 11 stores 2160.
            m_machine->ChippingDistance((m_lists[2]->GetSelection() + 1) * 180);
            ClearDefaultsMark();
            break;
        case CameraList:
            if (render)
                render->DynamicCameras(m_lists[3]->GetSelection() != 0);
            ClearDefaultsMark();
            break;
        case FeedbackBox:
            m_machine->ShowSwingFeedback(IsOn(m_boxes[0]));
            break;
        case OverheadBox:
            m_machine->ShowOverhead(IsOn(m_boxes[1]));
            break;
        default:
            break;
        }
    }
    return CGolfShell::Tick();
}

void GameOptions::RefreshControls()
{
    const CRenderSettings* render = CSystemCommand().GetRenderSettings();
    SelectRow(m_lists[0], m_machine->ShowGrid());
    SelectRow(m_lists[1], m_machine->BallSize());
    // Undoes the (row + 1) * 180 of Tick, which holds as long as kChippingUnit times 5 equals 180:
    // 540 then gives 3 - 1 = row 2. A stored 0 gives -1, which SelectRow turns into row 0.
    SelectRow(m_lists[2], m_machine->ChippingDistance() / CMachineSettings::kChippingUnit / 5 - 1);
    // Dynamic cameras are shown as chosen only on a hardware display. On another display the list
    // shows row 0, but the stored choice is not altered.
    SelectRow(m_lists[3], render && render->DynamicCameras() && IsHardwareDisplay() ? 1 : 0);
    SetOn(m_boxes[0], m_machine->ShowSwingFeedback());
    SetOn(m_boxes[1], m_machine->ShowOverhead());
}

// The settings themselves were stored by Tick; this only records whether they differ from the
// suggested ones.
void GameOptions::Apply()
{
    // A page left as it was marks nothing.
    if (m_touched)
        m_machine->GeneralOptionChanges(!IsShowingDefaults());
}

void GameOptions::RestoreDefaults()
{
    if (ShowSuggested(&CMachineSettings::SuggestGame))
        m_touched = true;
}

// ----- Golfer page

GolferOptions::GolferOptions(OptionShell* owner, CMachineSettings* machine, const RECT& rect, float scale)
    : ListOptionsPage(owner, machine, rect, scale, Frame, 45)
{
    const Row rows[2] = {
        {DetailList, {225, 288, 429, 312}, {439, 288, 569, 314}, {446, 294, 561, 386}, 20110},
        {ShadowList, {225, 323, 429, 347}, {439, 323, 569, 349}, {446, 329, 561, 421}, 20111},
    };
    for (const Row& row : rows)
        AddRow(row, 2141, 2140, 2142);
    for (int text : {29485, 29492, 29486})
        m_lists[0]->AddString(text);
    // Each shadow row joins two texts with a slash, so it is passed as a finished string and not
    // as a text id. Off must be added first: Tick takes row 1 as shadows on.
    const std::string off = Text(29533) + "/" + Text(29482);
    const std::string on = Text(29015) + "/" + Text(29483);
    m_lists[1]->AddString(off.c_str());
    m_lists[1]->AddString(on.c_str());
    m_lists[0]->SetSelection(1);
    m_lists[1]->SetSelection(1);
    AddBox(IdleBox, RECT{400, 365, 596, 387}, 20112);
    AddBox(WalkBox, RECT{400, 388, 596, 410}, 20113);
    AddBox(CelebrateBox, RECT{400, 411, 596, 433}, 20114);
}

bool GolferOptions::Tick()
{
    if (IsOpen())
    {
        switch (GetCommand())
        {
        case DetailList:
            m_machine->GolferDetail(m_lists[0]->GetSelection());
            m_owner->MarkGolfersChanged();
            ClearDefaultsMark();
            break;
        case ShadowList:
            m_machine->GolferShadow(m_lists[1]->GetSelection() == 1);
            m_owner->MarkGolfersChanged();
            ClearDefaultsMark();
            break;
        // The golfers play their motions as they were put on the course with them: a change of
        // them re-places the golfers of a running game at OK, as detail and shadows do.
        case IdleBox:
            // The setting is a frequency, the box only on or off. Ticking stores 2 here and for
            // walking, 3 for celebrations, and clearing stores 0. RefreshControls shows any
            // nonzero frequency as on, so a stored 1 stays 1 until the player uses the box.
            m_machine->MotionFrequency(GolferMotions::kIdleMotions, IsOn(m_boxes[0]) ? 2 : 0);
            m_owner->MarkGolfersChanged();
            ClearDefaultsMark();
            break;
        case WalkBox:
            m_machine->MotionFrequency(GolferMotions::kWalking, IsOn(m_boxes[1]) ? 2 : 0);
            m_owner->MarkGolfersChanged();
            ClearDefaultsMark();
            break;
        case CelebrateBox:
            m_machine->MotionFrequency(GolferMotions::kCelebrations, IsOn(m_boxes[2]) ? 3 : 0);
            // Celebrations have a second frequency that is written together with the first.
            // RefreshControls reads only the first, so the two must be kept equal here.
            m_machine->OtherMotionFrequency(GolferMotions::kCelebrations, IsOn(m_boxes[2]) ? 3 : 0);
            m_owner->MarkGolfersChanged();
            ClearDefaultsMark();
            break;
        default:
            break;
        }
    }
    return CGolfShell::Tick();
}

void GolferOptions::RefreshControls()
{
    SelectRow(m_lists[0], m_machine->GolferDetail());
    SelectRow(m_lists[1], m_machine->GolferShadow() ? 1 : 0);
    SetOn(m_boxes[0], m_machine->MotionFrequency(GolferMotions::kIdleMotions) != 0);
    SetOn(m_boxes[1], m_machine->MotionFrequency(GolferMotions::kWalking) != 0);
    SetOn(m_boxes[2], m_machine->MotionFrequency(GolferMotions::kCelebrations) != 0);
}

void GolferOptions::RestoreDefaults()
{
    // The suggested detail and shadows re-place the golfers at OK, as a choice of them does.
    if (ShowSuggested(&CMachineSettings::SuggestGolfer))
        m_owner->MarkGolfersChanged();
}

// =============================================================================================
// Sound page

namespace
{
// Index order for the whole page: ambient, music, announcer, crowd. The labels, sliders, m_volumes
// and the stored array in RefreshControls follow it too.
const int kSoundHelp[4] = {20120, 20123, 20124, 20125};
} // namespace

SoundOptions::SoundOptions(OptionShell* owner, CMachineSettings* machine, const RECT& rect, float scale)
    : PropertyTab(owner, machine, rect, scale, Frame, 43)
{
    for (int i = 0; i < 4; ++i)
    {
        // The 6 unit high bar sits 3 units below the top of its 14 unit high label, and the rows
        // are 35 units apart.
        const int y = 284 + 35 * i;
        m_labels[i] = OwnLabel(AmbientLabel + i, RECT{222, y, 424, y + 14}, 2);
        m_leftWords[i] = OwnLabel(29533, RECT{435, y, 481, y + 14}, 2);
        m_sliders[i] = OwnControl(new CScrollBarShell(owner, this, Scaled(RECT{487, y + 3, 594, y + 9}),
                                                      CScrollBarShell::StyleHorizontalTop, kSliderPicture,
                                                      m_sliders, 4, scale));
        m_sliders[i]->SetSortOrder(10);
        m_sliders[i]->SetHelpTextId(kSoundHelp[i]);
        m_rightWords[i] = OwnLabel(29486, RECT{602, y, 656, y + 14}, 0);
    }
}

// Rounds to the nearest percent, so 0.297 gives 30. This also lets a stored volume survive the
// trip through RefreshControls, where it is divided by 100 and may come back a hair too small. The
// slider must not be null.
int SoundOptions::Percent(const CScrollBarShell* slider)
{
    return static_cast<int>(Clamp01(slider->GetPosition()) * 100.0f + 0.5f);
}

void SoundOptions::ShowParts()
{
    for (int i = 0; i < 4; ++i)
    {
        ShowAnimation(m_labels[i]);
        ShowAnimation(m_leftWords[i]);
        ShowAnimation(m_rightWords[i]);
        AddControl(m_sliders[i]);
    }
}

void SoundOptions::HideParts()
{
    for (int i = 0; i < 4; ++i)
    {
        HideAnimation(m_labels[i]);
        HideAnimation(m_leftWords[i]);
        HideAnimation(m_rightWords[i]);
        HideControl(m_sliders[i]);
    }
}

// A changed music volume is stored at once and remembered in m_musicChanged; the track itself is
// restarted only when the thumb is released, so that dragging does not restart it over and over.
bool SoundOptions::Tick()
{
    if (IsOpen())
    {
        const int command = GetCommand();
        if (command == SCROLL_THUMB_RELEASED && m_musicChanged)
        {
            // Apply reads m_musicChanged to decide on the restart, so the flag may be cleared only
            // afterwards.
            Apply();
            m_musicChanged = false;
        }
        else if (command == SCROLL_THUMB_MOVED || command == SCROLL_THUMB_RELEASED)
        {
            const int music = Percent(m_sliders[1]);
            m_volumes[1] = music;
            // Example: with 40 stored and the music slider at 45, this branch stores 45 and sets
            // the flag. The next move message finds 45 on both sides and takes the other branch,
            // which stores all four volumes.
            if (music != m_machine->MusicVolume())
            {
                m_machine->MusicVolume(music);
                m_musicChanged = true;
            }
            else
            {
                for (int i = 0; i < 4; ++i)
                    m_volumes[i] = Percent(m_sliders[i]);
                m_machine->AmbientVolume(m_volumes[0]);
                m_machine->MusicVolume(m_volumes[1]);
                m_machine->TVAnnounceVolume(m_volumes[2]);
                m_machine->CrowdVolume(m_volumes[3]);
                ClearDefaultsMark();
            }
            // Heard at once, also while the slider moves.
            CSoundCommand().ApplyVolumes();
        }
    }
    return CGolfShell::Tick();
}

// At 5 percent or less the music is stopped even if its slider was not moved. Above that, music
// whose volume is unchanged plays on undisturbed, and a change stops and starts it again, which
// also brings it back after it was off. The flag is left set here; Tick clears it.
void SoundOptions::Apply()
{
    CSoundCommand sound;
    if (Percent(m_sliders[1]) <= MusicOffPercent)
        sound.StopMusic();
    else if (m_musicChanged)
    {
        sound.StopMusic();
        sound.TurnOn();
        // The track depends on where the options were opened: one for a running game, another for
        // the menus.
        sound.StartMusic(InGame() ? GameMusic : FrontEndMusic);
    }
}

// Volumes outside 0 to 100 are limited for display only: a stored 130 puts the slider at its end
// and m_volumes at 100, while the record keeps 130.
void SoundOptions::RefreshControls()
{
    const int stored[4] = {m_machine->AmbientVolume(), m_machine->MusicVolume(),
                           m_machine->TVAnnounceVolume(), m_machine->CrowdVolume()};
    for (int i = 0; i < 4; ++i)
    {
        m_volumes[i] = ClampInt(stored[i], 0, 100);
        m_sliders[i]->SetPosition(static_cast<float>(m_volumes[i]) / 100.0f);
    }
}

void SoundOptions::RestoreDefaults()
{
    // The suggested volumes are sent to the sound system right away, as a moved slider's would be.
    if (ShowSuggested(&CMachineSettings::SuggestSound))
        CSoundCommand().ApplyVolumes();
}

// =============================================================================================
// Video page

VideoOptions::VideoOptions(OptionShell* owner, CMachineSettings* machine, const RECT& rect, float scale)
    : PropertyTab(owner, machine, rect, scale, Frame, 45)
{
    const int help[3] = {20080, 20081, 20082};
    for (int i = 0; i < 3; ++i)
    {
        const int y = 308 + 35 * i;
        m_labels[i] = OwnLabel(DeviceList + i, RECT{145, y, 349, y + 24}, 6);
        m_lists[i] = OwnControl(SetupParts::MakeComboBox(owner, Scaled(RECT{359, y, 489, y + 26}),
                                                         Scaled(RECT{366, y + 6, 481, y + 98}),
                                                         DeviceList + i, 2141, 2140, 2142, help[i]));
        m_lists[i]->SetOwner(this);
    }
    FillLists();
}

// Meant to run once, from the constructor: m_modeCount restarts at 0, but the rows are appended to
// whatever the lists already hold. Without a display neither loop runs, leaving no resolutions and
// software as the only device.
void VideoOptions::FillLists()
{
    CDisplay* display = GetDisplay();
    ComboBoxShell* device = m_lists[0];
    ComboBoxShell* resolution = m_lists[1];
    m_modeCount = 0;
    for (int mode = 0; mode < ModeCount && display; ++mode)
        if (display->IsModeAvailable(mode, 1, false))
        {
            // Text ids run in step with the modes. The seven modes use 29543 to 29549 and
            // Depth16Text is 29550, so a further mode would collide with it.
            resolution->AddString(FirstModeText + mode);
            // Unavailable modes get no row, so a row number is not a mode number. If only modes 0,
            // 2 and 5 are available, rows 0, 1 and 2 map to them through m_modeTable.
            m_modeTable[m_modeCount++] = mode;
            m_hardwareAvailable = true;
        }
    device->AddString(SoftwareText);
    if (m_hardwareAvailable)
    {
        device->AddString(HardwareText);
        device->SetSelection(1);
    }
    else
    {
        device->SetSelection(0);
        // Used only when the first loop found nothing, so m_modeTable never mixes modes from both
        // loops. A mode must pass both checks to be listed.
        for (int mode = 0; mode < ModeCount && display; ++mode)
            if (display->IsModeAvailable(mode, 0, true) && display->IsModeAvailable(mode, 1, true))
            {
                resolution->AddString(FirstModeText + mode);
                m_modeTable[m_modeCount++] = mode;
            }
    }
    m_lists[2]->AddString(Depth16Text);
    m_lists[2]->AddString(Depth32Text);
    // Runs during construction, where the virtual call reaches this class's own version. It
    // replaces the device selection made above if there are render settings.
    RefreshControls();
}

void VideoOptions::ShowParts()
{
    for (int i = 0; i < 3; ++i)
    {
        AddControl(m_lists[i]);
        ShowAnimation(m_labels[i]);
    }
}

void VideoOptions::HideParts()
{
    for (int i = 0; i < 3; ++i)
    {
        HideAnimation(m_labels[i]);
        m_lists[i]->SetExpanded(false);
        HideControl(m_lists[i]);
    }
}

bool VideoOptions::Tick()
{
    if (IsOpen())
    {
        switch (GetCommand())
        {
        case ResolutionList:
            // Only this list updates the remembered row. A change of device or depth goes to
            // ApplySelection with the resolution row as it was.
            m_resolutionRow = m_lists[1]->GetSelection();
            ApplySelection();
            break;
        case DeviceList:
        case DepthList:
            ApplySelection();
            break;
        default:
            break;
        }
    }
    return CGolfShell::Tick();
}

// Writes device, mode and depth together, whichever list was used. m_resolutionRow starts at -1,
// and as long as no valid row is known the fixed values of the else branch, mode 1 and depth 0,
// are stored.
void VideoOptions::ApplySelection()
{
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    if (!render)
        return;
    const int depthRow = m_lists[2]->GetSelection();
    const bool software = m_lists[0]->GetSelection() == 0;
    render->UseStaticMode(software);
    if (m_resolutionRow >= 0 && m_resolutionRow < m_modeCount)
    {
        render->SetVideoMode(static_cast<uint32_t>(m_modeTable[m_resolutionRow]));
        render->SetBitDepth(depthRow != 0 ? 1 : 0);
        render->SetSoftware(software);
    }
    else
    {
        render->SetVideoMode(1);
        render->SetBitDepth(0);
        render->SetSoftware(false);
    }
}

void VideoOptions::RefreshControls()
{
    const CRenderSettings* render = CSystemCommand().GetRenderSettings();
    if (!render)
        return;
    m_lists[2]->SetSelection(render->BitDepth() == BITDEPTH_32 ? 1 : 0);
    // Searches the row that stands for the stored mode. If the mode has no row, the resolution
    // list and m_resolutionRow keep what they had.
    for (int row = 0; row < m_modeCount; ++row)
        if (m_modeTable[row] == static_cast<int>(render->VideoMode()))
        {
            m_lists[1]->SetSelection(row);
            m_resolutionRow = row;
            break;
        }
    // Row 1 exists only when hardware was added in FillLists, so a list with fewer than two rows
    // stays on software whatever the settings say.
    m_lists[0]->SetSelection(render->SoftwareMode() || m_lists[0]->GetRowCount() < 2 ? 0 : 1);
}

// Unlike the other pages, this one does not use ShowSuggested but sends a message to the
// application shell. The lists are refreshed after that call returns, so they show what the render
// settings hold by then.
void VideoOptions::RestoreDefaults()
{
    ShellEvent applied{0, MSG_SETTINGS_APPLIED, 0, {0}};
    if (CShell* root = CShell::GetAppShell())
        root->OnMessage(&applied);
    RefreshControls();
}
