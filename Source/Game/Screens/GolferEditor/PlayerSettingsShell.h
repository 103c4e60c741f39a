#pragma once
// The golfer editor: the front-end screen on which the player makes a new golfer or changes one
// (name, human or computer control, model, handedness, clothes and mug shot on the appearance
// page; bag, chip club, shaft, clubhead and ball on the equipment page; a computer golfer's
// ability values on the third page), with a preview of the golfer in the middle of the screen.
// It always works on golfer edit slot 0, which the golfer selection began; accepting stores the
// golfer through the slot, cancelling restores it, and either way the screen closes with the
// slot's return screen.

#include "Game/Framework/FwdBkScreen.h"
#include "Game/Screens/GolferEditor/AIAbilityProfile.h"
#include "Game/Screens/GolferEditor/PlayerEditSlot.h"
#include "Engine/Commands.h"
#include "Engine/GolferStore.h"

#include <cstdint>
#include <string>
#include <vector>

class AnimatedText;
class BodyC;
class CAppearanceEditorTab;
class CComputerAbilityTab;
class CEditorTab;
class CEquipmentEditorTab;
class CPlayer;
class CRadioButtonShell;
class GolferFigure;
class ShowAnimate;
struct tagGolferBody;

// One golfer model the editor can show. Its body is built the first time it is shown and kept.
struct GolferModel
{
    char m_name[16] = {};
    BodyC* m_body = nullptr;
    // The model's golfer id and first motion, known once its body is built.
    int m_modelId = -1;
    int m_firstMotion = -1;
    uint16_t m_armTexture = 1;
};

class CPlayerSettingsShell : public CFwdBkScreen
{
public:
    enum : int
    {
        TitlePicture = 1601,
        TitleText = 29260,
        Background = 1018,
        SidePicture = 1623,
        FirstHeaderPicture = 1627,
        HeadingText = 29377,
        AppearanceButton = 29321,
        EquipmentButton = 29322,
        AbilityButton = 29323,
        AcceptArt = 2109,
        CancelArt = 2111,
        CancelText = 29001,
        MessageCaption = 24000,
        EmptyNameMessage = 29329,
        // A name with two dots in a row (or a lone dot) cannot name the golfer's file.
        DotsNameMessage = 29324,
        NameTakenMessage = 29327,
        NotSavedMessage = 29328,
        HelpTopic = 19,
        // Texture choices.
        ShoesTextureCount = 3,
        CapTextureCount = 5,
        ShirtTextureCount = 108,
        PantsTextureCount = 9,
        // Tabs.
        EquipmentTab = 0,
        AppearanceTab = 1,
        AbilityTab = 2,
        // The longest golfer name the name field takes.
        NameLength = 17,
        // Where the golfer stands: between the rows of clothes arrows, its feet on the shoes row.
        FigureLeft = 582,
        FigureTop = 266,
    };

    // The machine key whose subkeys name the golfer models (the engine lists the game's there).
    static constexpr const char* kModelsKey = GolferStore::kModelsKey;
    // The featured golfer's model: its arm texture is 0 and it comes first.
    static constexpr const char* kFeaturedModel = "tolvo";

    explicit CPlayerSettingsShell(CShell* parent);
    ~CPlayerSettingsShell() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool OnForward() override;
    bool OnBack() override;
    bool OnDone() override;
    CHighlightBtnShell* CreateForwardButton(int pictureId) override;
    CHighlightBtnShell* CreateBackButton(int pictureId) override;
    int GetHelpIdAtPoint(POINT* point, int defaultId) override;

    // The preview, for the pages.
    BodyC* NextGolferModel();
    BodyC* PreviousGolferModel();
    BodyC* LoadGolferBody();
    void SetHandedPose(bool leftHanded);
    void SetPantsTexture(uint16_t index);
    void SetShirtTexture(uint16_t index);
    void SetArmTexture(uint16_t index);
    void SetCapTexture(uint16_t index);
    void SetShoesTexture(uint16_t index);
    void NextCap();
    void PreviousCap();
    void NextShirt();
    void PreviousShirt();
    void NextPants();
    void PreviousPants();
    void NextShoes();
    void PreviousShoes();
    void EnableAbilityTab(bool enable);
    void SelectTab(int index);

    // Reads the model names from the machine key (read only). Names too long for a model record
    // are passed over; the featured golfer's model goes first. Static so that it can be checked
    // on its own.
    static std::vector<std::string> ReadModelNames();

    // What the screen holds.
    PlayerEditSlot& GetEditSlot() { return m_editSlot; }
    CPlayer* GetPlayer() const { return m_editSlot.GetPlayer(); }
    AIAbilityProfile& GetAbilityValues() { return m_ability; }
    const std::vector<GolferModel*>& GetModels() const { return m_models; }
    int GetCurrentModel() const { return m_currentModel; }
    BodyC* GetPreviewBody() const { return m_previewBody; }
    bool IsPreviewShown() const { return m_previewShown; }
    bool IsPreviewLeftHanded() const { return m_previewLefty; }
    int GetFirstMotion() const { return m_firstMotion; }
    uint16_t GetShirtTexture() const { return m_shirtTexture; }
    uint16_t GetPantsTexture() const { return m_pantsTexture; }
    uint16_t GetArmTexture() const { return m_armTexture; }
    uint16_t GetCapTexture() const { return m_capTexture; }
    uint16_t GetShoesTexture() const { return m_shoesTexture; }
    int GetCurrentTabIndex() const { return m_currentTabIndex; }
    CEquipmentEditorTab* GetEquipmentTab() const { return m_equipmentTab; }
    CAppearanceEditorTab* GetAppearanceTab() const { return m_appearanceTab; }
    CComputerAbilityTab* GetAbilityTab() const { return m_abilityTab; }
    CRadioButtonShell* GetTabButton(int index) const;
    ShowAnimate* GetHeaderPicture() const { return m_headerPicture; }
    static bool IsAbilityTabEnabled() { return s_abilityTabEnabled; }
    // The golfer as the appearance page shows it (null before activation).
    GolferFigure* GetFigure() const { return m_figure; }

private:
    void LoadModelList();
    void DestroyTabControls();
    // Dresses the figure in what the page shows now, and shows it while the appearance page is
    // open and there is a golfer.
    void UpdateFigure();

    BodyC* m_previewBody = nullptr;
    std::vector<GolferModel*> m_models;
    int m_currentModel = -1;
    int m_firstMotion = -1;
    PlayerEditSlot m_editSlot;
    AIAbilityProfile m_ability;
    CRadioButtonShell* m_appearanceButton = nullptr;
    CRadioButtonShell* m_equipmentButton = nullptr;
    CRadioButtonShell* m_abilityButton = nullptr;
    ControlCell m_tabCell = nullptr;
    ShowAnimate* m_sidePicture = nullptr;
    ShowAnimate* m_headerPicture = nullptr;
    AnimatedText* m_heading = nullptr;
    CEditorTab* m_currentTab = nullptr;
    CEquipmentEditorTab* m_equipmentTab = nullptr;
    CAppearanceEditorTab* m_appearanceTab = nullptr;
    CComputerAbilityTab* m_abilityTab = nullptr;
    int m_currentTabIndex = AppearanceTab;
    uint16_t m_shirtTexture = 0;
    uint16_t m_pantsTexture = 0;
    uint16_t m_armTexture = 1;
    uint16_t m_capTexture = 0;
    uint16_t m_shoesTexture = 0;
    bool m_previewShown = false;
    bool m_previewLefty = false;
    ScriptCommand m_script;
    GolferFigure* m_figure = nullptr;

    static bool s_abilityTabEnabled;
};
