#pragma once
// The five pages of the options screen. Each control changes its setting as the player uses it;
// opening a page only shows what the records hold. A stored value outside a list's rows shows the
// nearest row and is left as it is until the player chooses.

#include "Game/Screens/Options/OptionShell.h"

#include <string>

class AnimatedText;
class CheckBoxShell;
class ComboBoxShell;
class CRenderSettings;
class CScrollBarShell;

// The course detail: tree detail distance, hole load size, animated trees, the texture cache and
// four course effects.
class CourseOptions : public PropertyTab
{
public:
    enum : int
    {
        TreeLabel = 29501,
        HoleLoadLabel = 29502,
        TreeCountLabel = 29503,
        CacheList = 29504,
        GalleryBox = 29505,
        ShadowBox = 29506,
        GrassBox = 29507,
        ReflectionsBox = 29508,
        NoCacheText = 24098,
        Frame = 2101,
        CacheRows = 13,
        ShadowOn = 21600,
    };

    CourseOptions(OptionShell* owner, CMachineSettings* machine, const RECT& rect, float scale);

    bool Tick() override;
    void Apply() override;
    void RestoreDefaults() override;
    void RefreshControls() override;

    CScrollBarShell* GetSlider(int index) const { return m_sliders[index]; }
    ComboBoxShell* GetCacheList() const { return m_cacheList; }
    CheckBoxShell* GetBox(int index) const { return m_boxes[index]; }
    int TreeDistance() const { return m_treeDistance; }
    int SecondTreeDistance() const { return m_secondTreeDistance; }
    int HoleLoad() const { return m_holeLoad; }
    int TreeCount() const { return m_treeCount; }

private:
    void ShowParts() override;
    void HideParts() override;
    void FillCacheList();

    CRenderSettings* m_render;
    AnimatedText* m_labels[4] = {};
    CScrollBarShell* m_sliders[3] = {};
    AnimatedText* m_sliderWords[6] = {};
    ComboBoxShell* m_cacheList = nullptr;
    CheckBoxShell* m_boxes[4] = {};
    int m_treeDistance = 0;
    int m_secondTreeDistance = 0;
    int m_holeLoad = 0;
    int m_treeCount = 0;
    bool m_dragging = false;
    // Whether the player moved a slider since the page was opened: only then do the slider values
    // go into the render settings.
    bool m_slidersMoved = false;
};

// A page of labelled drop-down lists with check boxes below (the game and golfer pages).
class ListOptionsPage : public PropertyTab
{
public:
    ComboBoxShell* GetList(int index) const;
    CheckBoxShell* GetBox(int index) const;
    int ListCount() const { return m_listCount; }
    int BoxCount() const { return m_boxCount; }

    // Selects a row, kept within the list's rows.
    static void SelectRow(ComboBoxShell* list, int row);
    static bool IsOn(CheckBoxShell* box);
    static void SetOn(CheckBoxShell* box, bool on);

protected:
    ListOptionsPage(OptionShell* owner, CMachineSettings* machine, const RECT& rect, float scale, int frame,
                    int help);
    void ShowParts() override;
    void HideParts() override;

    struct Row
    {
        int id;
        RECT label;
        RECT box;
        RECT drop;
        int help;
    };
    void AddRow(const Row& row, int buttonPicture, int litPicture, int backdropPicture);
    void AddBox(int id, const RECT& rect, int help);

    AnimatedText* m_labels[4] = {};
    ComboBoxShell* m_lists[4] = {};
    CheckBoxShell* m_boxes[3] = {};
    int m_listCount = 0;
    int m_boxCount = 0;
};

// The aiming grid, the ball size, the chipping distance, dynamic cameras, the swing feedback and
// the overhead view.
class GameOptions : public ListOptionsPage
{
public:
    enum : int
    {
        GridList = 29512,
        BallSizeList = 29513,
        ChippingList = 29514,
        CameraList = 29515,
        FeedbackBox = 29516,
        OverheadBox = 29517,
        ChippingFormat = 29484,
        Frame = 2103,
        ChippingRows = 12,
    };

    GameOptions(OptionShell* owner, CMachineSettings* machine, const RECT& rect, float scale);

    bool OpenPage(ShowAnimate* tabPicture) override;
    bool Tick() override;
    void Apply() override;
    void RestoreDefaults() override;
    void RefreshControls() override;

    // The text of a chipping row ("Within 45 feet.").
    static std::string ChippingRowText(int row);
};

// The golfer detail, golfer shadows and three golfer motions.
class GolferOptions : public ListOptionsPage
{
public:
    enum : int
    {
        DetailList = 29522,
        ShadowList = 29523,
        IdleBox = 29524,
        WalkBox = 29525,
        CelebrateBox = 29526,
        Frame = 2104,
    };

    GolferOptions(OptionShell* owner, CMachineSettings* machine, const RECT& rect, float scale);

    bool Tick() override;
    void RestoreDefaults() override;
    void RefreshControls() override;
};

// Four volumes.
class SoundOptions : public PropertyTab
{
public:
    enum : int
    {
        AmbientLabel = 29529,
        MusicLabel = 29530,
        AnnouncerLabel = 29531,
        CrowdLabel = 29532,
        Frame = 2105,
        // A music volume at or under this stops the music.
        MusicOffPercent = 5,
        FrontEndMusic = 9,
        GameMusic = 1,
    };

    SoundOptions(OptionShell* owner, CMachineSettings* machine, const RECT& rect, float scale);

    bool Tick() override;
    void Apply() override;
    void RestoreDefaults() override;
    void RefreshControls() override;

    CScrollBarShell* GetSlider(int index) const { return m_sliders[index]; }
    // A slider's value in percent.
    static int Percent(const CScrollBarShell* slider);

private:
    void ShowParts() override;
    void HideParts() override;

    AnimatedText* m_labels[4] = {};
    AnimatedText* m_leftWords[4] = {};
    AnimatedText* m_rightWords[4] = {};
    CScrollBarShell* m_sliders[4] = {};
    int m_volumes[4] = {};
    bool m_musicChanged = false;
};

// The rendering device, the resolution and the colour depth of the game's display.
class VideoOptions : public PropertyTab
{
public:
    enum : int
    {
        DeviceList = 29534,
        ResolutionList = 29535,
        DepthList = 29536,
        SoftwareText = 29541,
        HardwareText = 29542,
        FirstModeText = 29543,
        Depth16Text = 29550,
        Depth32Text = 29551,
        Frame = 2102,
        ModeCount = 7,
    };

    VideoOptions(OptionShell* owner, CMachineSettings* machine, const RECT& rect, float scale);

    bool Tick() override;
    void RestoreDefaults() override;
    void RefreshControls() override;

    void ApplySelection();
    ComboBoxShell* GetList(int index) const { return m_lists[index]; }
    int ModeOfRow(int row) const { return row >= 0 && row < m_modeCount ? m_modeTable[row] : -1; }
    bool HardwareAvailable() const { return m_hardwareAvailable; }

private:
    void ShowParts() override;
    void HideParts() override;
    void FillLists();

    AnimatedText* m_labels[3] = {};
    ComboBoxShell* m_lists[3] = {};
    int m_modeTable[ModeCount] = {};
    int m_modeCount = 0;
    int m_resolutionRow = -1;
    bool m_hardwareAvailable = false;
};
