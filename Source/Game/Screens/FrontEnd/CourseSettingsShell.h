#pragma once
// The course selection: the installed courses in a list, the chosen course's picture and its
// description on a button, and the five playing conditions of the game (greens, fairways, rough,
// wind, sky) set from a preset, a preset drawn at random, or value by value. Accepting checks that
// the course can be played, stores the settings as the new defaults and tells the whole shell tree
// that the course was accepted; the top shell then pairs the golfers for the round.

#include "Game/Framework/DialogScreen.h"
#include "Game/Framework/FwdBkScreen.h"
#include "Platform/DXWrap/Texture.h"
#include "Engine/NetworkCommand.h"
#include "Game/Screens/Network/NetworkWaitScreen.h"

class AnimatedText;
class Animate;
class CButtonShell;
class CGameSettings;
class CListBoxShell;
class CPtrList;
class CPushButtonShell;
class CourseInfoC;
class CycleTextShell;
class LeftIconBtnShell;
class PassedSurfaceFrame;
class ShowAnimate;

class CourseSettingsShell : public CFwdBkScreen
{
public:
    enum : int
    {
        TitlePicture = 1519,
        TitleText = 29134,
        Background = 1018,
        Decoration = 1520,
        ListTrackPicture = 1521,
        TextButtonPicture = 1522,
        TextButtonLitPicture = 1523,
        ForwardPicture = 1066,
        // Commands: the presets (their icons have the same numbers), the list and the text button.
        PresetFirst = 1512,
        PresetLast = 1516,
        PresetRandom = 1517,
        PresetCustom = 1518,
        PresetCount = 7,
        ListCommand = 29238,
        TextButtonCommand = 29723,
        // The message box when a course's description cannot be read.
        NoDescriptionText = 29762,
        // The screens that back leads to.
        BackLocal = 106,
        BackNetwork = 156,
        ConditionCount = 5,
        // Where the picture stands and how much of it shows.
        PictureX = 429,
        PictureY = 195,
        PictureWidth = 251,
        PictureHeight = 176,
    };

    // The five conditions in the order of their rows: green, fairway, rough, wind, sky.
    enum Condition : int
    {
        Green,
        Fairway,
        Rough,
        Wind,
        Sky,
    };

    explicit CourseSettingsShell(CShell* parent);
    ~CourseSettingsShell() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool OnForward() override;
    bool OnBack() override;
    CHighlightBtnShell* CreateForwardButton(int pictureId) override;

    // Operations of its own.
    void FillCourseList();
    void ShowCourse(CourseInfoC* course);
    void ShowCoursePicture(const char* path);
    void ShowCourseText();
    // Writes the five conditions of a preset (1512 to 1516) into the game settings.
    void ApplyPreset(int preset);
    void SetCustomMode(bool on);
    // While the value fields are open, what they show becomes the game's conditions.
    void CommitCustomValues();

    // What the screen shows (tests).
    CourseInfoC* GetCurrentCourse() const { return m_currentCourse; }
    CListBoxShell* GetCourseList() const { return m_courseList; }
    CPushButtonShell* GetTextButton() const { return m_textButton; }
    LeftIconBtnShell* GetPresetButton(int index) const
    {
        return index >= 0 && index < PresetCount ? m_presets[index] : nullptr;
    }
    CycleTextShell* GetValueField(int condition) const
    {
        return condition >= 0 && condition < ConditionCount ? m_valueFields[condition] : nullptr;
    }
    AnimatedText* GetRowLabel(int condition) const
    {
        return condition >= 0 && condition < ConditionCount ? m_rowLabels[condition] : nullptr;
    }
    AnimatedText* GetHeading(int index) const
    {
        return index >= 0 && index < 3 ? m_headings[index] : nullptr;
    }
    ShowAnimate* GetCoursePicture() const { return m_pictureAnimation; }
    const CachableTextureC& GetCourseTexture() const { return m_pictureTexture; }
    Animate* GetDecoration() const { return m_decoration; }
    bool IsCustomMode() const { return m_customMode != 0; }

    // The value of a condition (1 first) and the texts of its values in value order.
    static int ConditionValue(const CGameSettings& settings, int condition);
    static void SetConditionValue(CGameSettings& settings, int condition, int value);
    static int ValueCount(int condition);
    static int ValueText(int condition, int value);
    // The preset button (1512 to 1516) whose conditions the settings hold, or the custom button
    // (1518) when no preset could have made them: the button the screen shows chosen.
    static int PresetOfConditions(const CGameSettings& settings);

protected:
    CPtrList* m_installedCourses = nullptr;
    CourseInfoC* m_currentCourse = nullptr;
    CGameSettings* m_settings = nullptr;
    CachableTextureC m_pictureTexture;
    PassedSurfaceFrame* m_pictureFrame = nullptr;
    ShowAnimate* m_pictureAnimation = nullptr;
    ShowAnimate* m_decoration = nullptr;
    CListBoxShell* m_courseList = nullptr;
    CPushButtonShell* m_textButton = nullptr;
    LeftIconBtnShell* m_presets[PresetCount] = {};
    ControlCell m_presetCell = nullptr;
    POINT m_customOpenPlace{602, 410};
    POINT m_customClosedPlace{602, 462};
    SIZE m_customSize{125, 30};
    AnimatedText* m_headings[3] = {};
    AnimatedText* m_rowLabels[ConditionCount] = {};
    CycleTextShell* m_valueFields[ConditionCount] = {};
    unsigned char m_customMode = 0;
};

// The course selection of a network game's host: accepting also sends the golfers and the game
// settings to the other machines.
class NetworkCourseSettingsShell : public CourseSettingsShell
{
public:
    explicit NetworkCourseSettingsShell(CShell* parent) : CourseSettingsShell(parent) {}
    bool OnForward() override;

protected:
    NetworkCommand m_network;
};

// What a client machine of a network game shows while the host chooses the course: it waits for
// the host's game settings and then opens the course screen (the shared wait: settings that came
// before it opened count, a bound, and a way back to the lobby).
class WaitForCourseSetupShell : public NetworkWaitScreen
{
public:
    enum : int
    {
        Text = 27514,
        // The box shown when the host has not sent the settings within the bound.
        TextGaveUp = 41251,
        Result = 155,
    };

    explicit WaitForCourseSetupShell(DWORD bound = HostSettingsWait::kDefaultBound)
        : NetworkWaitScreen(Text, Result, TextGaveUp, bound)
    {
    }
};

