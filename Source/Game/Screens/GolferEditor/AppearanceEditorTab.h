#pragma once
// The golfer editor's appearance page, the one it opens first: the golfer's name, human or
// computer control, the golfer model, handedness, the cap, shirt, pants and shoes of the preview,
// and a mug shot among the pictures that come with the game (the install folder's "Players").
// Model, pose and clothes go to the editor screen, which owns the preview; the mug shot and the
// control go straight into the golfer; the editor reads the name when the player accepts.

#include "Game/Screens/GolferEditor/EditorTab.h"
#include "Platform/DXWrap/Texture.h"
#include "Platform/Mfc/Types.h"

#include <string>
#include <vector>

class AIAbilityProfile;
class BodyC;
class CEditTextShell;
class CheckBoxShell;
class CycleTextShell;
class PlayerEditSlot;
class ShowAnimate;

class CAppearanceEditorTab : public CEditorTab
{
public:
    enum : int
    {
        NameCommand = 1611,
        HumanCommand = 30107,
        ComputerCommand = 30108,
        HandednessCommand = 29320,
        RightHandedText = 29320,
        LeftHandedText = 29319,
        PreviousMugShotCommand = 101,
        NextMugShotCommand = 102,
        PreviousCapCommand = 103,
        NextCapCommand = 104,
        PreviousShirtCommand = 105,
        NextShirtCommand = 106,
        PreviousModelCommand = 107,
        NextModelCommand = 108,
        PreviousPantsCommand = 109,
        NextPantsCommand = 110,
        PreviousShoesCommand = 111,
        NextShoesCommand = 112,
        HelpTopic = 32,
    };

    // The picture shown for a mug shot that is not there.
    static constexpr const char* kFallbackMugShot = "dunmo_pic.png";

    CAppearanceEditorTab(CPlayerSettingsShell* screen, PlayerEditSlot* slot, BodyC* preview,
                         AIAbilityProfile* ability, const RECT& rect);
    ~CAppearanceEditorTab() override;

    void Activate() override;
    bool Open() override;
    bool Close() override;
    bool Tick() override;
    void DestroyControls() override;
    int GetHelpIdAtPoint(POINT*, int) override { return HelpTopic; }

    CString GetName() const;
    void SetName(const char* name);
    void SetComputerControlled(bool computer);
    void LoadMugShots();
    // Shows the picture of a mug-shot file name (no folder); false when neither it nor the
    // fallback picture could be shown.
    bool ShowMugShot(const char* fileName);
    void NextMugShot();
    void PreviousMugShot();
    void NextModel();
    void PreviousModel();

    const std::vector<std::string>& GetMugShots() const { return m_mugShots; }
    int GetCurrentMugShot() const { return m_currentMugShot; }
    // The file whose picture is shown (empty for none).
    const std::string& GetShownMugShotPath() const { return m_shownPath; }
    ShowAnimate* GetMugShotPicture() const { return m_mugShotPicture; }
    CEditTextShell* GetNameField() const { return m_nameField; }
    CheckBoxShell* GetHumanBox() const { return m_humanBox; }
    CheckBoxShell* GetComputerBox() const { return m_computerBox; }
    CycleTextShell* GetHandedness() const { return m_handedness; }

private:
    void StepMugShot(int step);

    PlayerEditSlot* m_slot;
    AIAbilityProfile* m_ability;
    BodyC* m_preview;
    CEditTextShell* m_nameField = nullptr;
    CheckBoxShell* m_humanBox = nullptr;
    CheckBoxShell* m_computerBox = nullptr;
    ControlCell m_controlCell = nullptr;
    CycleTextShell* m_handedness = nullptr;
    ShowAnimate* m_mugShotPicture = nullptr;
    CachableTextureC m_mugShotTexture;
    std::vector<std::string> m_mugShots;
    int m_currentMugShot = -1;
    std::string m_shownPath;
    bool m_mugShotsLoaded = false;
};
