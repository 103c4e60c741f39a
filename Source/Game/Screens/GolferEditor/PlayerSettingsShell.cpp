/*
 * Keeps a working copy of a golfer's look while it is edited, and writes it back on accept. The
 * constructor reads the model list and the stored clothes into members, and Activate then builds
 * the pictures, the tab buttons, the figure and the three pages, in that order, because the pages
 * need the edit slot, the ability values and the preview body. Pages change the look through the
 * Set, Next and Previous methods, which update a member and redraw through UpdateFigure. Tick
 * turns tab commands into page changes. OnForward checks the name, copies the members into the
 * golfer and commits the slot, while OnBack and OnDone cancel it.
 */
#include "Game/Screens/GolferEditor/PlayerSettingsShell.h"

#include "EngineTypes/Player.h"
#include "Game/Framework/Buttons.h"
#include "Game/Screens/GolferEditor/AppearanceEditorTab.h"
#include "Game/Screens/GolferEditor/ComputerAbilityTab.h"
#include "Game/Screens/GolferEditor/EquipmentEditorTab.h"
#include "Game/Screens/GolferEditor/GolferBody.h"
#include "Game/Screens/GolferEditor/GolferFigure.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Engine/SituationCommand.h"
#include "Platform/Image/Image.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Registry.h"

#include <cstring>
#include <strings.h>

// Shared by the whole class, so its value outlasts one screen; Activate and Deactivate both bring
// it back to false through EnableAbilityTab.
bool CPlayerSettingsShell::s_abilityTabEnabled = false;

namespace
{
const RECT kScreenRect{0, 0, 800, 600};
const COLORREF kWhite = 0xFFFFFF;
// Tab button labels: not selected, selected (values as the animation library takes them).
const COLORREF kTabLabel = 9908992;
const COLORREF kTabLabelSelected = 160;

// The rectangle holds left, top, right and bottom on the screen. Activate splits it into a
// position and a size: {210, 192, 304, 213} becomes a button at (210, 192), 94 wide and 21 high.
struct TabButtonPlace
{
    int command;
    RECT rect;
    int help;
};
// The order must match the array of button members in Activate, which is filled by the same index;
// the first entry is the button that starts switched on. This order differs from that of the tab
// constants, where equipment is 0.
const TabButtonPlace kTabButtons[3] = {
    {CPlayerSettingsShell::AppearanceButton, {210, 192, 304, 213}, 20170},
    {CPlayerSettingsShell::EquipmentButton, {320, 192, 412, 213}, 20171},
    {CPlayerSettingsShell::AbilityButton, {425, 192, 518, 213}, 20172},
};

// Steps a texture index by one, wrapping at both ends.
uint16_t Step(uint16_t index, int count, int step)
{
    // The sum is made as an int so that stepping back from 0 gives -1 and not 65535. With a count
    // of 5, 4 + 1 gives 5 and wraps to 0, and 0 - 1 gives -1 and wraps to 4.
    int next = static_cast<int>(index) + step;
    if (next >= count)
        next = 0;
    if (next < 0)
        next = count - 1;
    return static_cast<uint16_t>(next);
}

// Trims blanks (spaces, tabs and line ends) at both ends.
CString Trimmed(const CString& text)
{
    CString copy = text;
    copy.TrimLeft();
    copy.TrimRight();
    return copy;
}
} // namespace

// Reads the golfer of edit slot 0, so the edit must have begun before the screen is made. Without
// a golfer the clothes keep their default of 0.
CPlayerSettingsShell::CPlayerSettingsShell(CShell* parent)
    : CFwdBkScreen(parent, TitlePicture, TitleText, kScreenRect), m_editSlot(0)
{
    LoadModelList();
    CPlayer* player = GetPlayer();
    if (player && !m_models.empty())
    {
        // The first model stands in when the golfer's model name matches none in the list.
        // Accepting the edit then stores that first model, because OnForward writes the name of
        // whatever m_currentModel points at.
        m_currentModel = 0;
        for (size_t i = 0; i < m_models.size(); ++i)
            if (strcasecmp(m_models[i]->m_name, player->GetModelName()) == 0)
            {
                m_currentModel = static_cast<int>(i);
                break;
            }
    }
    if (tagGolferBody* body = GolferBodyRecord(player))
    {
        // The remainder brings a stored index into the range the editor offers, so a shirt index
        // of 110 becomes 2 with 108 shirts. The reduced value is what OnForward writes back.
        m_shirtTexture = static_cast<uint16_t>(body->m_shirtTexture % ShirtTextureCount);
        m_pantsTexture = static_cast<uint16_t>(body->m_pantsTexture % PantsTextureCount);
        m_capTexture = static_cast<uint16_t>(body->m_capTexture % CapTextureCount);
        m_shoesTexture = static_cast<uint16_t>(body->m_shoesTexture % ShoesTextureCount);
    }
    // The arm texture follows from the model and not from the golfer's record, so it is taken
    // again whenever LoadGolferBody changes the model.
    if (m_currentModel >= 0)
        m_armTexture = m_models[static_cast<size_t>(m_currentModel)]->m_armTexture;
}

// The model records and their bodies outlive Deactivate and are freed here. The pictures, the
// heading and the figure are null by now if Deactivate has run, and deleting null does nothing.
CPlayerSettingsShell::~CPlayerSettingsShell()
{
    DestroyTabControls();
    for (GolferModel* model : m_models)
    {
        // A body was made by the model manager and goes back through it, before the record that
        // holds the pointer is deleted. Models that were not shown have no body.
        if (model->m_body)
            CModelManager::Get()->DeleteBody(model->m_body);
        delete model;
    }
    m_models.clear();
    CGolferData::Get()->Release();
    if (m_figure)
        RemoveAnimation(m_figure);
    delete m_figure;
    delete m_headerPicture;
    delete m_sidePicture;
    delete m_heading;
}

std::vector<std::string> CPlayerSettingsShell::ReadModelNames()
{
    std::vector<std::string> names;
    HKEY key = nullptr;
    // Only read: the list of models is the installation's, never the editor's to change.
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kModelsKey, &key) != ERROR_SUCCESS)
        return names;
    // Counts through the subkeys until the call fails. The index also moves on after a name that
    // is too long, since continue still runs the increment; otherwise the loop would ask for the
    // same key for ever.
    for (DWORD index = 0;; ++index)
    {
        // The buffer has the size of a model record's name: 16 bytes, so 15 characters and the
        // closing zero.
        char name[sizeof(GolferModel::m_name)] = {};
        // Set afresh for each key, because the call takes the buffer size in this variable and
        // replaces it with the length of the name it read.
        DWORD length = sizeof(name);
        const LONG result = RegEnumKeyEx(key, index, name, &length);
        // A name too long for a model record is passed over; the models after it still count.
        if (result == ERROR_MORE_DATA)
            continue;
        if (result != ERROR_SUCCESS)
            break;
        // The featured model is put in front whatever its place in the registry; the others keep
        // the order in which they were read. Case does not matter in the comparison.
        if (strcasecmp(name, kFeaturedModel) == 0)
            names.insert(names.begin(), name);
        else
            names.push_back(name);
    }
    RegCloseKey(key);
    return names;
}

void CPlayerSettingsShell::LoadModelList()
{
    for (const std::string& name : ReadModelNames())
    {
        auto* model = new GolferModel();
        // At most 15 characters are copied into a record that starts zeroed, so the name stays
        // terminated even at full length.
        std::strncpy(model->m_name, name.c_str(), sizeof(model->m_name) - 1);
        model->m_armTexture = strcasecmp(model->m_name, kFeaturedModel) == 0 ? 0 : 1;
        m_models.push_back(model);
    }
}

// Order matters here. The figure must exist before the setters run, since UpdateFigure does
// nothing without it, and the body must be loaded before the handed pose and before the appearance
// page, which both use it.
void CPlayerSettingsShell::Activate()
{
    Init(Background);

    m_sidePicture =
        new ShowAnimate(new SurfaceFrame(SidePicture, POINT{172, 151}, 1.0f, GetBmpInstance()), 9);
    // Turned off because Deactivate deletes the picture itself; the header picture, the heading
    // and the figure are handled the same way.
    m_sidePicture->AutoDelete(false);
    AddBackgroundAnimation(m_sidePicture);
    m_headerPicture =
        new ShowAnimate(new SurfaceFrame(FirstHeaderPicture, POINT{183, 190}, 1.0f, GetBmpInstance()), 9);
    m_headerPicture->AutoDelete(false);
    ShowAnimation(m_headerPicture);
    auto* heading = new TextInfo(HeadingText, RECT{209, 157, 554, 183}, 20, 0x25, kWhite);
    heading->SetFont(20, "Arial", true, false, -1);
    heading->SetTextColorOn(kWhite, COLOUR_NONE);
    m_heading = new AnimatedText(heading);
    m_heading->AutoDelete(false);
    m_heading->SetSortOrder(10);
    ShowAnimation(m_heading);

    // Deactivate leaves this cell as it is, so it is cleared before the three new buttons are
    // given its address as their common cell.
    m_tabCell = nullptr;
    CRadioButtonShell** buttons[3] = {&m_appearanceButton, &m_equipmentButton, &m_abilityButton};
    for (int i = 0; i < 3; ++i)
    {
        const TabButtonPlace& place = kTabButtons[i];
        const RECT& r = place.rect;
        ButtonInfo info(nullptr, place.command, POINT{r.left, r.top},
                        RECT{0, 0, r.right - r.left, r.bottom - r.top}, 0, 0, 0,
                        i == 0 ? BUTTON_ON : BUTTON_OFF);
        // The button's command number doubles as the text id of its label, so changing a command
        // also changes the word on the tab.
        auto* label = new TextInfo(place.command, r, 14, 0x25, kTabLabel);
        label->SetTextColorOff(kTabLabel, COLOUR_NONE);
        label->SetTextColorOn(kTabLabelSelected, COLOUR_NONE);
        auto* button = new CRadioButtonShell(this, &info, &m_tabCell, label, 1.0f);
        button->SetOwner(this);
        button->SetHelpTextId(place.help);
        ActivateControl(button);
        *buttons[i] = button;
    }

    m_figure = new GolferFigure(POINT{FigureLeft, FigureTop});
    m_figure->AutoDelete(false);

    s_abilityTabEnabled = true; // so that the next call takes the button off
    EnableAbilityTab(false);

    LoadGolferBody();
    CPlayer* player = GetPlayer();
    SetHandedPose(player && player->IsLefty());
    // These calls pass the members their own values; their use is to refresh the figure with the
    // clothes the constructor read.
    SetShirtTexture(m_shirtTexture);
    SetPantsTexture(m_pantsTexture);
    SetCapTexture(m_capTexture);
    SetShoesTexture(m_shoesTexture);

    // The three pages get the address of the same slot and the same ability values, so what a page
    // changes there is what OnForward reads.
    m_equipmentTab = new CEquipmentEditorTab(this, &m_editSlot, &m_ability, kScreenRect);
    AddShell(m_equipmentTab);
    m_appearanceTab = new CAppearanceEditorTab(this, &m_editSlot, m_previewBody, &m_ability, kScreenRect);
    AddShell(m_appearanceTab);
    m_abilityTab = new CComputerAbilityTab(this, &m_editSlot, &m_ability, kScreenRect);
    AddShell(m_abilityTab);

    // The opening page is set by hand, because SelectTab returns at once when asked for the index
    // that is already current, and would then not open it. The posted command reaches Tick later,
    // which sets the header picture and makes the body visible.
    m_currentTabIndex = AppearanceTab;
    m_currentTab = m_appearanceTab;
    PostCommand(AppearanceButton);
    m_appearanceTab->Open();
    UpdateFigure();
    PlayAnimations();
}

// Pages that are null are skipped, so this may run before Activate and again after Deactivate, as
// the destructor does.
void CPlayerSettingsShell::DestroyTabControls()
{
    CEditorTab* tabs[3] = {m_equipmentTab, m_appearanceTab, m_abilityTab};
    for (CEditorTab* tab : tabs)
        if (tab)
            tab->DestroyControls();
}

// The ability button is disabled and the pages' controls destroyed while their pointers still
// hold. Each animation is taken off the display before it is deleted, so the display is not left
// with a pointer to a deleted object.
int CPlayerSettingsShell::Deactivate()
{
    EnableAbilityTab(false);
    DestroyTabControls();
    for (Animate* animation : {static_cast<Animate*>(m_sidePicture), static_cast<Animate*>(m_headerPicture),
                               static_cast<Animate*>(m_heading)})
        RemoveAnimation(animation);
    delete m_sidePicture;
    m_sidePicture = nullptr;
    delete m_headerPicture;
    m_headerPicture = nullptr;
    delete m_heading;
    m_heading = nullptr;
    RemoveAnimation(m_figure);
    delete m_figure;
    m_figure = nullptr;
    // The buttons and pages were handed over with ActivateControl and AddShell, so the pointers
    // are only forgotten here. Later calls test them for null.
    m_appearanceButton = m_equipmentButton = m_abilityButton = nullptr;
    m_equipmentTab = nullptr;
    m_appearanceTab = nullptr;
    m_abilityTab = nullptr;
    m_currentTab = nullptr;
    return CFwdBkScreen::Deactivate();
}

bool CPlayerSettingsShell::Tick()
{
    switch (GetCommand())
    {
    case AppearanceButton:
        SelectTab(AppearanceTab);
        // The header pictures have consecutive numbers: 1627 for appearance, 1628 for equipment
        // and 1629 for ability.
        if (m_headerPicture)
            m_headerPicture->SwapAnim(FirstHeaderPicture);
        // The body is visible only while the appearance page is open; the other two tabs hide it
        // again. It can be null when there are no models or a body could not be made.
        if (m_previewBody)
        {
            m_previewShown = true;
            m_previewBody->m_visible = 1;
        }
        break;
    case EquipmentButton:
    case AbilityButton:
        SelectTab(GetCommand() == EquipmentButton ? EquipmentTab : AbilityTab);
        if (m_headerPicture)
            m_headerPicture->SwapAnim(FirstHeaderPicture + (GetCommand() == EquipmentButton ? 1 : 2));
        if (m_previewBody)
        {
            m_previewShown = false;
            m_previewBody->m_visible = 0;
        }
        break;
    default:
        break;
    }
    UpdateFigure();
    return CFwdBkScreen::Tick();
}

void CPlayerSettingsShell::SelectTab(int index)
{
    // An index outside 0 to 2 is ignored, which also protects the array lookup below.
    if (index == m_currentTabIndex || index < EquipmentTab || index > AbilityTab)
        return;
    // In the order of the tab constants: equipment 0, appearance 1, ability 2. The old page is
    // closed before the new one opens.
    CEditorTab* tabs[3] = {m_equipmentTab, m_appearanceTab, m_abilityTab};
    if (m_currentTab)
        m_currentTab->Close();
    m_currentTabIndex = index;
    m_currentTab = tabs[index];
    // The tab's button shows which page is open, however the page was chosen.
    if (CRadioButtonShell* button = GetTabButton(index))
        if (!button->IsOn())
            button->SetButtonState(BUTTON_ON);
    if (m_currentTab)
        m_currentTab->Open();
}

// Answers null for an unknown index, and also while the screen is not active, so callers must test
// the result.
CRadioButtonShell* CPlayerSettingsShell::GetTabButton(int index) const
{
    switch (index)
    {
    case EquipmentTab:
        return m_equipmentButton;
    case AppearanceTab:
        return m_appearanceButton;
    case AbilityTab:
        return m_abilityButton;
    default:
        return nullptr;
    }
}

void CPlayerSettingsShell::EnableAbilityTab(bool enable)
{
    // Enabling a tab that is already enabled returns early and leaves the button's state alone.
    // Disabling is carried out each time, whatever the flag says.
    if (enable)
    {
        if (s_abilityTabEnabled)
            return;
        s_abilityTabEnabled = true;
        if (m_abilityButton)
            m_abilityButton->EnableButton(BUTTON_OFF);
        return;
    }
    s_abilityTabEnabled = false;
    if (m_abilityButton)
        m_abilityButton->DisableButton(BUTTON_OFF_DISABLED);
}

CHighlightBtnShell* CPlayerSettingsShell::CreateForwardButton(int)
{
    CHighlightBtnShell* button = CreateBarButton(4, AcceptArt, ForwardSound);
    if (button)
        button->SetButtonState(BUTTON_ON);
    return button;
}

CHighlightBtnShell* CPlayerSettingsShell::CreateBackButton(int)
{
    // The wide cancel button, made as the bar makes it, with its word on it.
    return CreateBarButton(5, CancelArt, 7, CancelText);
}

// The default id passed in is not used; the screen's own help topic takes its place, with or
// without an open page.
int CPlayerSettingsShell::GetHelpIdAtPoint(POINT* point, int)
{
    return m_currentTab ? m_currentTab->GetHelpIdAtPoint(point, HelpTopic) : HelpTopic;
}

// ----- The preview -----

BodyC* CPlayerSettingsShell::LoadGolferBody()
{
    if (m_models.empty())
        return nullptr;
    if (m_currentModel < 0)
        m_currentModel = 0;
    // The outgoing body is hidden before m_previewBody moves on, or two golfers could be visible
    // at once. The new body is not shown here: SetHandedPose places it and makes it visible.
    if (m_previewBody)
    {
        m_previewShown = false;
        m_previewBody->m_visible = 0;
    }
    GolferModel* model = m_models[static_cast<size_t>(m_currentModel)];
    if (!model->m_body)
    {
        // This branch runs until a body has been made. The script is loaded before the golfer data
        // is asked for the id, and the id is needed to find the first motion.
        m_script.LoadFromFile(model->m_name, "Golfer");
        model->m_modelId = CGolferData::Get()->GetGolferId(model->m_name);
        model->m_firstMotion = CGolferData::Get()->FindFirstMotion(model->m_modelId);
        // An unknown id of -1 is not stored, because it would become 255 in the byte-sized field.
        if (tagGolferBody* body = GolferBodyRecord(GetPlayer()))
            if (model->m_modelId >= 0)
                body->m_modelId = static_cast<uint8_t>(model->m_modelId);
        model->m_body = CModelManager::Get()->CreateGolfer();
        // The record keeps its null body, so the next visit to this model tries again.
        if (!model->m_body)
            return m_previewBody = nullptr;
        model->m_body->SetDetailLevel(2, true);
    }
    // A model shown before keeps its own motion: the preview plays the motion of what it shows.
    m_firstMotion = model->m_firstMotion;
    SetArmTexture(model->m_armTexture);
    m_previewBody = model->m_body;
    return m_previewBody;
}

BodyC* CPlayerSettingsShell::NextGolferModel()
{
    if (m_models.empty())
        return m_previewBody;
    // Wraps at the end: with 3 models, row 2 goes to (2 + 1) % 3 = 0. A current row of -1 goes to
    // 0.
    m_currentModel = (m_currentModel + 1) % static_cast<int>(m_models.size());
    return LoadGolferBody();
}

BodyC* CPlayerSettingsShell::PreviousGolferModel()
{
    if (m_models.empty())
        return m_previewBody;
    const int count = static_cast<int>(m_models.size());
    // The count is added first because the remainder of a negative number is negative in C++. With
    // 3 models, row 0 gives (0 - 1 + 3) % 3 = 2.
    m_currentModel = (m_currentModel - 1 + count) % count;
    return LoadGolferBody();
}

void CPlayerSettingsShell::SetHandedPose(bool leftHanded)
{
    // Stored before the test for a body, so the figure and OnForward know the hand even when no
    // body exists.
    m_previewLefty = leftHanded;
    UpdateFigure();
    if (!m_previewBody)
        return;
    if (leftHanded)
        m_previewBody->OffsetGlobal(64.8f, -75.6f, 262.8f);
    else
        m_previewBody->OffsetGlobal(93.6f, -75.6f, 262.8f);
    m_previewShown = true;
    m_previewBody->m_visible = 1;
    // Uses the motion of the model on show, so LoadGolferBody must have run for that model first.
    m_previewBody->SetUpdatable(m_firstMotion, false);
}

void CPlayerSettingsShell::SetPantsTexture(uint16_t index)
{
    // The setters store the index unchecked, and OnForward copies it into the golfer as it is.
    // Callers must keep it below the matching texture count, as Step does.
    m_pantsTexture = index;
    UpdateFigure();
}

void CPlayerSettingsShell::SetShirtTexture(uint16_t index)
{
    m_shirtTexture = index;
    UpdateFigure();
}

void CPlayerSettingsShell::SetArmTexture(uint16_t index)
{
    m_armTexture = index;
    UpdateFigure();
}

void CPlayerSettingsShell::SetCapTexture(uint16_t index)
{
    m_capTexture = index;
    UpdateFigure();
}

void CPlayerSettingsShell::SetShoesTexture(uint16_t index)
{
    m_shoesTexture = index;
    UpdateFigure();
}

void CPlayerSettingsShell::UpdateFigure()
{
    if (!m_figure)
        return;
    CPlayer* player = GetPlayer();
    GolferLook look;
    // The look comes from the editor's members and not from the golfer, so choices that are not
    // yet accepted are visible. The golfer's own model name is used only when the list of models
    // is empty.
    if (m_currentModel >= 0)
        look.model = m_models[static_cast<size_t>(m_currentModel)]->m_name;
    else if (player)
        look.model = player->GetModelName();
    look.shirt = m_shirtTexture;
    look.pants = m_pantsTexture;
    look.cap = m_capTexture;
    look.shoes = m_shoesTexture;
    look.arm = m_armTexture;
    look.leftHanded = m_previewLefty;
    m_figure->SetLook(look);
    // The golfer is drawn by the editor, so it stands there also when the engine has no model to
    // build a body from; the other pages use the middle of the screen for their own controls.
    if (player && m_currentTabIndex == AppearanceTab)
        ShowAnimation(m_figure);
    else
        StopAnimation(m_figure);
}

void CPlayerSettingsShell::NextCap()
{
    SetCapTexture(Step(m_capTexture, CapTextureCount, 1));
}

void CPlayerSettingsShell::PreviousCap()
{
    SetCapTexture(Step(m_capTexture, CapTextureCount, -1));
}

void CPlayerSettingsShell::NextShirt()
{
    SetShirtTexture(Step(m_shirtTexture, ShirtTextureCount, 1));
}

void CPlayerSettingsShell::PreviousShirt()
{
    // From shirt 0 this goes to 107, the last of the 108.
    SetShirtTexture(Step(m_shirtTexture, ShirtTextureCount, -1));
}

void CPlayerSettingsShell::NextPants()
{
    SetPantsTexture(Step(m_pantsTexture, PantsTextureCount, 1));
}

void CPlayerSettingsShell::PreviousPants()
{
    SetPantsTexture(Step(m_pantsTexture, PantsTextureCount, -1));
}

void CPlayerSettingsShell::NextShoes()
{
    SetShoesTexture(Step(m_shoesTexture, ShoesTextureCount, 1));
}

void CPlayerSettingsShell::PreviousShoes()
{
    SetShoesTexture(Step(m_shoesTexture, ShoesTextureCount, -1));
}

// ----- Accept and cancel -----

bool CPlayerSettingsShell::OnForward()
{
    // The checks come first: until the name has passed them, the golfer itself is left unchanged
    // by this method.
    CPlayer* player = GetPlayer();
    if (!player || !m_appearanceTab || !m_equipmentTab)
        return false;
    // The trimmed name is put back into the field, so the player sees exactly the text that is
    // checked and stored.
    const CString name = Trimmed(m_appearanceTab->GetName());
    m_appearanceTab->SetName(name);
    // The name becomes the golfer's file name: one that cannot be a file name is refused, with
    // the message that says what is wrong with it (the field lets dots through, one at a time).
    if (name.IsEmpty() || !Files::IsSafeName(name, sizeof(PlayerTraits::m_name) - 1))
    {
        // A name such as "A..B" or "." gets the message about dots; an empty name or another
        // unusable one gets the message for empty names.
        const bool dots = std::strstr(name, "..") != nullptr || std::strcmp(name, ".") == 0;
        CErrorCommand().Show(dots ? DotsNameMessage : EmptyNameMessage, MessageCaption, 0);
        return false;
    }
    // A file check is needed only for a changed name. The comparison ignores case, so turning
    // "Ace" into "ACE" is not refused because of the golfer's own file.
    if (strcasecmp(name, player->GetName()) != 0)
    {
        CString path;
        path.Format("Players\\%s.plr", name.GetString());
        // Mode 0 asks only whether the file exists, and an answer of 0 means that it does.
        if (_access(path, 0) == 0)
        {
            CErrorCommand().Show(NameTakenMessage, MessageCaption, 0);
            return false;
        }
    }
    // Set before Commit, which stores the golfer under its present name.
    player->SetName(name);
    if (player->IsAIGolfer())
    {
        AIGolfer* computer = static_cast<AIGolfer*>(player);
        // Statistics belong to the old ability values, so they are cleared only when a value has
        // really changed. Accepting without a change keeps them.
        if (m_ability.Differs(computer->GetAIAbility()))
        {
            m_ability.GetValues(&computer->GetAIAbility());
            player->ClearStats();
        }
    }
    tagGolferBody* body = GolferBodyRecord(player);
    // Handedness is held in two places, the body flags and the player traits, and both must be
    // written or they would disagree.
    if (m_previewLefty)
        body->m_flags |= GOLFERBODY_LEFTHANDED;
    else
        body->m_flags &= ~static_cast<uint32_t>(GOLFERBODY_LEFTHANDED);
    player->GetPlayerTraits()->m_lefty = m_previewLefty ? 1 : 0;
    if (m_currentModel >= 0)
    {
        const GolferModel* model = m_models[static_cast<size_t>(m_currentModel)];
        player->SetModelName(model->m_name);
        // The model stored is the one shown, also when it was built on an earlier visit.
        if (model->m_modelId >= 0)
            body->m_modelId = static_cast<uint8_t>(model->m_modelId);
    }
    player->SetBallType(m_equipmentTab->GetBallType());
    player->SetClubheadType(m_equipmentTab->GetClubheadType());
    player->SetClubShaftType(m_equipmentTab->GetShaftType());
    // Every piece of clothing the preview shows is kept.
    body->m_shirtTexture = m_shirtTexture;
    body->m_pantsTexture = m_pantsTexture;
    body->m_capTexture = m_capTexture;
    body->m_shoesTexture = m_shoesTexture;

    // Everything must be in the golfer before this call, as it writes the file. On failure the
    // golfer keeps the new values and the edit stays open, so the player can accept again or
    // cancel.
    const int result = m_editSlot.Commit();
    if (result == PlayerEditSlot::CommitFailed)
    {
        CErrorCommand().Show(NotSavedMessage, MessageCaption, 0);
        return false;
    }
    SetResult(result);
    return CFwdBkScreen::OnForward();
}

bool CPlayerSettingsShell::OnBack()
{
    return OnDone();
}

bool CPlayerSettingsShell::OnDone()
{
    // Ends the edit without storing it and takes the slot's return screen as the result. OnBack
    // comes through here too, so leaving backwards cannot keep the slot occupied.
    SetResult(m_editSlot.Cancel());
    PostCommand(-1);
    return true;
}
