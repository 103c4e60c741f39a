#pragma once
// The options screen: five pages (video, course, game, golfer, sound), one shown at a time and
// chosen with five tabs, a button that puts the current page's suggested values back, and OK and
// Cancel. The pages write the machine and render settings as the player changes them, so that
// what is chosen is seen and heard at once; OK applies the result, tells a running game and saves
// both records; Cancel puts both records, the volumes and the music back as they were when the
// screen opened.

#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/RenderSettings.h"
#include "Game/Framework/FwdBkScreen.h"
#include "Game/Framework/TabShell.h"

#include <memory>
#include <vector>

class AnimatedText;
class CAnimatedControlShell;
class CMachineSettings;
class CPushButtonShell;
class CRadioButtonShell;
class OptionShell;
class ShowAnimate;

// A page of the options screen.
class PropertyTab : public TabShell
{
public:
    ~PropertyTab() override;

    void Activate() override {}
    // Hides the page's parts; false when it was closed already.
    bool Close() override;
    // The page's own help where no control of it answers.
    int GetHelpIdAtPoint(POINT* point, int defaultId) override;

    // Operations of its own, in slot order after Open and Close.
    // Opens the page; the page shows its own frame of the tab picture, its parts, and on its
    // controls what the records hold. Answers whether the page was closed before. Opening a page
    // never changes a setting.
    virtual bool OpenPage(ShowAnimate* tabPicture);
    // Takes in what the page holds apart from the records (left by a tab, and at OK).
    virtual void Apply() {}
    // After OK applied the settings.
    virtual void Refresh() {}
    // Shows the page's suggested values (and writes them).
    virtual void RestoreDefaults() { m_showingDefaults = true; }
    // Shows on the page's controls what the records hold.
    virtual void RefreshControls() = 0;

    void ClearDefaultsMark() { m_showingDefaults = false; }
    bool IsShowingDefaults() const { return m_showingDefaults; }
    OptionShell* GetOwner() const { return m_owner; }

    // Whether a game is running (the top shell is not in the front end).
    static bool InGame();

protected:
    // frame: the page's frame of the tab picture; help: the page's help.
    PropertyTab(OptionShell* owner, CMachineSettings* machine, const RECT& rect, float scale, int frame,
                int help);

    // Puts the page's texts and controls on the screen (on opening), and takes them off (on
    // closing).
    virtual void ShowParts() = 0;
    virtual void HideParts() = 0;
    // The suggested values of the page's part of the machine record, written and shown on an
    // open page; a closed page changes nothing. Answers whether it did.
    bool ShowSuggested(bool (CMachineSettings::*suggest)());

    // A control the page owns: taken off the screen and deleted with the page.
    template <class Control> Control* OwnControl(Control* control)
    {
        m_ownedControls.push_back(control);
        return control;
    }
    // A label of the page in the page's look (a rectangle of the layout, at the screen's scale),
    // owned by the page and deleted with it.
    AnimatedText* OwnLabel(int textId, const RECT& rect, int format);

    // A rectangle of the 800 x 600 layout at the screen's scale (truncated).
    RECT Scaled(const RECT& rect) const;
    // A text size of the layout at the screen's scale.
    int FontSize(int size) const { return static_cast<int>(static_cast<float>(size) * m_scale); }

    CMachineSettings* m_machine;
    OptionShell* m_owner;
    float m_scale;
    bool m_showingDefaults = false;
    // Whether the player changed anything on the page (its suggested values count).
    bool m_touched = false;

private:
    const int m_frame;
    const int m_help;
    std::vector<CAnimatedControlShell*> m_ownedControls;
    std::vector<AnimatedText*> m_ownedTexts;
};

class OptionShell : public CFwdBkScreen
{
public:
    enum : int
    {
        TitlePicture = 2099,
        TitleText = 29480,
        Background = 1018,
        Picture = 2100,
        Panel = 2108,
        TabPicture = 2101,
        HeadingText = 24044,
        DefaultsButton = 2106,
        DefaultsText = 29481,
        OkButton = 29495,
        CancelButton = 29496,
        PageCount = 5,
    };
    enum Page : int
    {
        PageVideo = 0,
        PageCourse = 1,
        PageGame = 2,
        PageGolfer = 3,
        PageSound = 4,
    };
    // The tab of each page (its text and command).
    static const int kTabCommands[PageCount];

    explicit OptionShell(bool fromFrontEnd);
    ~OptionShell() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    int GetHelpIdAtPoint(POINT* point, int defaultId) override;

    bool OnForward() override;
    // The apply step (run by OK only: the screen has no back button).
    bool OnBack() override;
    // Cancel.
    bool OnDone() override;

    CHighlightBtnShell* CreateForwardButton(int pictureId) override;
    CHighlightBtnShell* CreateBackButton(int pictureId) override;
    void AnimateBackground() override;

    void SwitchPage(int index);

    // The marks of work for the apply step.
    void MarkCourseChanged() { m_courseChanged = true; }
    void MarkGolfersChanged() { m_golfersChanged = true; }
    bool CourseChanged() const { return m_courseChanged; }
    bool GolfersChanged() const { return m_golfersChanged; }

    float GetScale() const { return m_scale; }
    bool IsFromFrontEnd() const { return m_fromFrontEnd; }
    int GetCurrentIndex() const { return m_currentIndex; }
    PropertyTab* GetPage(int index) const;
    PropertyTab* GetCurrentPage() const { return m_currentPage; }
    CRadioButtonShell* GetTab(int index) const;
    CPushButtonShell* GetDefaultsButton() const { return m_defaultsButton; }
    CMachineSettings* GetMachineSettings() const { return m_machine; }

private:
    void CreatePages();
    void DestroyPages();
    // The golfers of every running game take the golfer options anew (the last game first).
    void AdjustGolfers();

    float m_scale;
    CMachineSettings* m_machine;
    ShowAnimate* m_panel = nullptr;
    ShowAnimate* m_picture = nullptr;
    ShowAnimate* m_tabPicture = nullptr;
    AnimatedText* m_heading = nullptr;
    CRadioButtonShell* m_tabs[PageCount] = {};
    PropertyTab* m_pages[PageCount] = {};
    PropertyTab* m_currentPage = nullptr;
    int m_currentIndex = PageCourse;
    CPushButtonShell* m_defaultsButton = nullptr;
    CPushButtonShell* m_okButton = nullptr;
    CPushButtonShell* m_cancelButton = nullptr;
    ControlCell m_selectedTab = nullptr;
    bool m_courseChanged = false;
    bool m_golfersChanged = false;
    bool m_hudRefresh = false;
    bool m_swapRebuild = false;
    bool m_fromFrontEnd;

    // What Cancel puts back: both records, the volumes they carry and the music, as they were
    // when the screen opened.
    std::unique_ptr<CMachineSettings> m_machineAtOpen;
    std::unique_ptr<CRenderSettings> m_renderAtOpen;
    int m_musicAtOpen = 0;
};
