/*
 * Builds the page's controls from small layout tables and turns their commands into changes to the
 * golfer being edited. Tick hands clothes, model and pose to the editor screen, while the mug shot
 * and the choice of human or computer are written to the slot's golfer at once. The mug shot list
 * is read on the first activation, and ShowMugShot swaps the picture drawn from m_mugShotTexture.
 * That picture is not in the base class's lists, so Open, Close and DestroyControls here handle it
 * themselves.
 */
#include "Game/Screens/GolferEditor/AppearanceEditorTab.h"

#include "EngineTypes/Player.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Framework/TextShells.h"
#include "Game/Screens/GolferEditor/AIAbilityProfile.h"
#include "Game/Screens/GolferEditor/PlayerEditSlot.h"
#include "Game/Screens/GolferEditor/PlayerSettingsShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Engine/GolferStore.h"
#include "Platform/Win/Files.h"

#include <utility>

namespace
{
const COLORREF kBlack = 0x000000;
const COLORREF kDeepNavy = 0x4E2400;
const COLORREF kWhite = 0xFFFFFF;
const COLORREF kFieldText = 9908992;
const COLORREF kFieldTextOn = 160;

struct ArrowPlace
{
    int command;
    RECT rect;
    // The button is also given picture normal + 1, so the pictures go in pairs: 1682 with 1683.
    int normal;
    int help;
};
// Left arrows step back, right arrows forward; the larger arrows of the mug shot and the model
// share their pictures, the rows of clothes share the small ones.
const ArrowPlace kArrows[] = {
    {CAppearanceEditorTab::PreviousMugShotCommand, {212, 443, 253, 484}, 1682, 20209},
    {CAppearanceEditorTab::NextMugShotCommand, {364, 443, 405, 484}, 1684, 20209},
    {CAppearanceEditorTab::PreviousCapCommand, {547, 277, 576, 306}, 1686, 20210},
    {CAppearanceEditorTab::NextCapCommand, {710, 277, 739, 306}, 1688, 20210},
    {CAppearanceEditorTab::PreviousShirtCommand, {547, 324, 576, 353}, 1686, 20211},
    {CAppearanceEditorTab::NextShirtCommand, {710, 324, 739, 353}, 1688, 20211},
    {CAppearanceEditorTab::PreviousModelCommand, {543, 370, 584, 411}, 1682, 20208},
    {CAppearanceEditorTab::NextModelCommand, {705, 370, 746, 411}, 1684, 20208},
    {CAppearanceEditorTab::PreviousPantsCommand, {547, 429, 576, 458}, 1686, 20212},
    {CAppearanceEditorTab::NextPantsCommand, {710, 429, 739, 458}, 1688, 20212},
    {CAppearanceEditorTab::PreviousShoesCommand, {547, 476, 576, 505}, 1686, 20213},
    {CAppearanceEditorTab::NextShoesCommand, {710, 476, 739, 505}, 1688, 20213},
};

struct RowLabel
{
    int text;
    RECT rect;
};
const RowLabel kRowLabels[] = {
    {30110, {441, 280, 542, 298}}, {30105, {441, 327, 543, 345}}, {30109, {441, 376, 539, 394}},
    {30106, {441, 432, 542, 450}}, {30111, {441, 479, 543, 497}},
};
} // namespace

CAppearanceEditorTab::CAppearanceEditorTab(CPlayerSettingsShell* screen, PlayerEditSlot* slot, BodyC* preview,
                                           AIAbilityProfile* ability, const RECT& rect)
    : CEditorTab(screen, rect), m_slot(slot), m_ability(ability), m_preview(preview)
{
    CPlayer* player = slot->GetPlayer();

    MakeText(29381, RECT{200, 228, 297, 253}, 18, 0x26, kBlack);
    // The name field's box: a thin navy frame round a white ground, so that the player sees where
    // the name goes before typing (the field itself draws only its text and cursor).
    for (const auto& box : {std::make_pair(RECT{300, 229, 470, 256}, kDeepNavy),
                            std::make_pair(RECT{301, 230, 469, 255}, kWhite)})
    {
        // The white box is one pixel smaller on each side (301 to 469 inside 300 to 470), so
        // making it after the navy one leaves a one-pixel frame.
        AnimatedText* ground = MakeText("", box.first, 10, 0x24, box.second);
        ground->GetTextInfo()->SetTextColorOff(box.second, box.second);
        ground->GetTextInfo()->SetTextColorOn(box.second, box.second);
        ground->SetSortOrder(9);
    }
    auto* nameInfo =
        new TextInfo(player ? player->GetName() : "", RECT{303, 232, 467, 253}, 18, 0x24, kFieldText);
    nameInfo->SetTextColorOff(kFieldText, COLOUR_NONE);
    nameInfo->SetTextColorOn(kFieldTextOn, COLOUR_NONE);
    nameInfo->SetMaxLength(CPlayerSettingsShell::NameLength);
    nameInfo->FileNamesOnly();
    m_nameField = Keep(new CEditTextShell(screen, nameInfo, NameCommand));
    m_nameField->SetHelpTextId(20205);

    // When slot 1 is active the page starts under computer control even if this slot's golfer is
    // human; SetComputerControlled below then converts the golfer.
    const bool computer = PlayerEditSlot::IsSlotActive(1) || (player && player->IsAIGolfer());
    // The command number is also the text number of the box's label, so the two cannot be changed
    // apart. Both boxes share m_controlCell, and SetComputerControlled switches on the chosen box
    // without touching the other.
    auto makeBox = [&](int command, const RECT& r, bool ticked)
    {
        auto* label = new TextInfo(command, r, 14, 0x24, kBlack);
        auto* box = new CheckBoxShell(screen, command, r, ticked ? BUTTON_ON : BUTTON_OFF, &m_controlCell,
                                      label, 1023, 1022, 1.0f);
        box->SetHelpTextId(20207);
        return Keep(box);
    };
    m_humanBox = makeBox(HumanCommand, RECT{518, 228, 619, 253}, !computer);
    m_computerBox = makeBox(ComputerCommand, RECT{628, 228, 741, 253}, computer);

    MakeText(30104, RECT{197, 273, 411, 305}, 10, 0x11, kBlack);
    for (const RowLabel& row : kRowLabels)
        MakeText(row.text, row.rect, 10, 0x24, kBlack, true);
    for (const ArrowPlace& arrow : kArrows)
    {
        const RECT& r = arrow.rect;
        ButtonInfo info(nullptr, arrow.command, POINT{r.left, r.top},
                        RECT{0, 0, r.right - r.left, r.bottom - r.top}, arrow.normal, arrow.normal + 1, 0,
                        BUTTON_OFF);
        auto* button = Keep(new CHighlightBtnShell(screen, &info, nullptr, nullptr, 1.0f));
        button->SetHelpTextId(arrow.help);
    }

    // Deep navy rather than white: the words stand on the cream page.
    auto* handedInfo = new TextInfo(RightHandedText, RECT{547, 505, 739, 525}, 10, 0x25, kDeepNavy);
    handedInfo->SetFont(10, "Arial", true, false, -1);
    handedInfo->SetTextColorOn(kDeepNavy, COLOUR_NONE);
    // The text it is made with is entry 0, right-handed, and the one added next is entry 1,
    // left-handed. Tick and the model steps read GetCurrent by that order.
    m_handedness = Keep(new CycleTextShell(screen, handedInfo, HandednessCommand));
    m_handedness->AddText(LeftHandedText);
    m_handedness->SetCurrent(screen->IsPreviewLeftHanded() ? 1 : 0);
    m_handedness->SetHelpTextId(20206);

    // Comes last because it ticks one of the boxes made above, and because it may put a new golfer
    // in the slot, after which player no longer points to the slot's golfer.
    SetComputerControlled(computer);
}

void CAppearanceEditorTab::Activate()
{
    CEditorTab::Activate();
    LoadMugShots();
}

// Removes the picture while m_mugShotTexture, to which it holds a pointer, still exists. The base
// destructor calls DestroyControls too, but by then that reaches the base version, which does not
// know the picture.
CAppearanceEditorTab::~CAppearanceEditorTab()
{
    DestroyControls();
}

void CAppearanceEditorTab::DestroyControls()
{
    if (m_mugShotPicture)
    {
        if (m_screen)
            m_screen->RemoveAnimation(m_mugShotPicture);
        delete m_mugShotPicture;
        // Null lets this function run a second time, from the destructor after the screen has
        // called it, without deleting the picture twice.
        m_mugShotPicture = nullptr;
    }
    CEditorTab::DestroyControls();
}

bool CAppearanceEditorTab::Open()
{
    if (!CEditorTab::Open())
        return false;
    // The base Open shows what is in m_animations, and the mug shot picture is not there. Close
    // hides it separately for the same reason.
    if (m_mugShotPicture)
        ShowAnimation(m_mugShotPicture);
    m_editor->ResumeAnimations();
    return true;
}

bool CAppearanceEditorTab::Close()
{
    if (!CEditorTab::Close())
        return false;
    if (m_mugShotPicture)
        HideAnimation(m_mugShotPicture);
    m_editor->ResumeAnimations();
    return true;
}

// Handles one command a call. The name field's NameCommand falls to the default, since the name
// stays in the field until GetName reads it.
bool CAppearanceEditorTab::Tick()
{
    switch (GetCommand())
    {
    case PreviousMugShotCommand:
        PreviousMugShot();
        break;
    case NextMugShotCommand:
        NextMugShot();
        break;
    case PreviousCapCommand:
        m_editor->PreviousCap();
        break;
    case NextCapCommand:
        m_editor->NextCap();
        break;
    case PreviousShirtCommand:
        m_editor->PreviousShirt();
        break;
    case NextShirtCommand:
        m_editor->NextShirt();
        break;
    case PreviousModelCommand:
        PreviousModel();
        break;
    case NextModelCommand:
        NextModel();
        break;
    case PreviousPantsCommand:
        m_editor->PreviousPants();
        break;
    case NextPantsCommand:
        m_editor->NextPants();
        break;
    case PreviousShoesCommand:
        m_editor->PreviousShoes();
        break;
    case NextShoesCommand:
        m_editor->NextShoes();
        break;
    case HandednessCommand:
        m_editor->SetHandedPose(m_handedness->GetCurrent() != 0);
        break;
    case HumanCommand:
        SetComputerControlled(false);
        break;
    case ComputerCommand:
        SetComputerControlled(true);
        break;
    default:
        break;
    }
    return CGolfShell::Tick();
}

CString CAppearanceEditorTab::GetName() const
{
    return m_nameField ? m_nameField->GetText() : CString();
}

void CAppearanceEditorTab::SetName(const char* name)
{
    if (m_nameField)
        m_nameField->SetText(name);
}

// Enables or disables the ability page, ticks the matching box and, when the golfer is of the
// other kind, replaces it with a new one that takes over its traits. Without a golfer the page and
// the boxes still follow the choice.
void CAppearanceEditorTab::SetComputerControlled(bool computer)
{
    m_editor->EnableAbilityTab(computer);
    PlayerReference* golfer = m_slot->GetPlayerReference();
    CPlayer* player = golfer ? golfer->GetPlayer() : nullptr;
    if (m_humanBox && m_computerBox)
        (computer ? m_computerBox : m_humanBox)->SetButtonState(BUTTON_ON);
    // A golfer already of the wanted kind is left alone, so choosing the same box again neither
    // replaces it nor draws new ability values.
    if (!player || player->IsAIGolfer() == computer)
        return;
    // The golfer changes kind and keeps its profile: name, clothes, bag and all.
    PlayerReference changed;
    if (!changed.CreatePlayer(computer ? PLAYERKIND_AI : PLAYERKIND_HUMAN))
        return;
    // The traits are copied whole, which would bring the old kind along, so the new golfer's kind
    // is saved before the copy and put back after it.
    const uint8_t kind = changed->GetPlayerTraits()->m_kind;
    *changed->GetPlayerTraits() = *player->GetPlayerTraits();
    changed->GetPlayerTraits()->m_kind = kind;
    golfer->SetPlayer(changed.Detach());
    // The golfer is fetched afresh because player still points to the one just replaced.
    if (computer)
        m_ability->Randomize(golfer->GetPlayer()->GetAbilityLevel(true));
}

void CAppearanceEditorTab::LoadMugShots()
{
    if (m_mugShotsLoaded)
        return;
    // Set before the list is read, so an empty list is not looked for again at the next
    // activation.
    m_mugShotsLoaded = true;
    m_mugShots = GolferStore::ListMugShots();
    if (m_mugShots.empty())
        return;
    CPlayer* player = m_slot->GetPlayer();
    // The first picture is shown when the golfer's own is not in the list; the golfer's stored
    // name is not changed by that.
    m_currentMugShot = 0;
    for (size_t i = 0; player && i < m_mugShots.size(); ++i)
        if (m_mugShots[i] == player->GetMugShot())
            m_currentMugShot = static_cast<int>(i);
    ShowMugShot(m_mugShots[static_cast<size_t>(m_currentMugShot)].c_str());
}

bool CAppearanceEditorTab::ShowMugShot(const char* fileName)
{
    // The old picture draws from m_mugShotTexture, so it has to go before the texture is loaded
    // again.
    if (m_mugShotPicture)
    {
        m_editor->RemoveAnimation(m_mugShotPicture);
        delete m_mugShotPicture;
        m_mugShotPicture = nullptr;
    }
    m_shownPath.clear();
    // Only a plain file name of the pictures' folder becomes a path.
    std::string path = GolferStore::MugShotPath(fileName);
    if (path.empty())
        path = GolferStore::MugShotPath(kFallbackMugShot);
    if (path.empty() || !m_mugShotTexture.LoadFromFile(path.c_str(), 1))
        return false;
    m_shownPath = path;
    m_mugShotPicture = new ShowAnimate(new PassedSurfaceFrame(&m_mugShotTexture, POINT{234, 318}, 1.0f), 9);
    m_mugShotPicture->AutoDelete(false);
    // On a closed page the picture waits for Open to show it.
    if (IsOpen())
        ShowAnimation(m_mugShotPicture);
    return true;
}

// Steps round the list as a ring. With 5 pictures, back from 0 gives (0 - 1 + 5) % 5 = 4, and
// forward from 4 gives (4 + 1 + 5) % 5 = 0. Count is added because % keeps the sign in C++: -1 % 5
// is -1, which is no index. A current index of -1, the value before any choice, counts as 0.
void CAppearanceEditorTab::StepMugShot(int step)
{
    if (m_mugShots.empty())
        return;
    const int count = static_cast<int>(m_mugShots.size());
    m_currentMugShot = ((m_currentMugShot < 0 ? 0 : m_currentMugShot) + step + count) % count;
    const std::string& name = m_mugShots[static_cast<size_t>(m_currentMugShot)];
    ShowMugShot(name.c_str());
    if (CPlayer* player = m_slot->GetPlayer())
        player->SetMugShot(name.c_str());
}

void CAppearanceEditorTab::NextMugShot()
{
    StepMugShot(1);
}

void CAppearanceEditorTab::PreviousMugShot()
{
    StepMugShot(-1);
}

// The editor returns the body now in the preview, which replaces the old pointer. The pose is set
// again so that the new model stands as the handedness control says.
void CAppearanceEditorTab::NextModel()
{
    m_preview = m_editor->NextGolferModel();
    m_editor->SetHandedPose(m_handedness->GetCurrent() == 1);
}

void CAppearanceEditorTab::PreviousModel()
{
    m_preview = m_editor->PreviousGolferModel();
    m_editor->SetHandedPose(m_handedness->GetCurrent() == 1);
}
