#pragma once
// The Play Now ladder: fifteen short scenarios, each with its course rule, opponents, holes, type
// of play and condition difficulty. The screen shows the scenario the golfer has reached (a
// master may browse all of them with two arrows) and on forward turns it into a whole game setup
// before the pairing screen takes over.

#include "Game/Framework/FwdBkScreen.h"

class AnimatedText;
class CGameSettings;
class CHighlightBtnShell;
class CPlayNowGameSettings;
class PlayerStats;

class CPlayNowShell : public CFwdBkScreen
{
public:
    enum : int
    {
        TitlePicture = 1640,
        TitleText = 29781,
        Decoration = 1641,
        Background = 1018,
        ForwardArt = 1066,
        PreviousButton = 1642,
        NextButton = 1644,
        LevelFormatText = 29787,
        MasterText = 29788,
        AnyCourseText = 29789,
        // The ability words of levels 0 to 3 follow one another.
        FirstAbilityText = 29276,
        Labels = 5,
        // The tee every master plays from.
        MasterTee = 4,
    };
    // The only tour group a scenario plays against, and the featured golfer.
    static constexpr const char* kTourGroupName = "ZEL TOUR";
    static constexpr const char* kFeaturedGolferName = "Tolvo Dunmo";

    explicit CPlayNowShell(CShell* parent);
    ~CPlayNowShell() override;

    void Activate() override;
    bool Tick() override;
    bool OnForward() override;
    bool OnBack() override;
    CHighlightBtnShell* CreateForwardButton(int pictureId) override;
    int Deactivate() override;

    // Shows scenario level (1 to 15).
    void ShowScenario(int level);
    // Writes the scenario's course into the game settings.
    void PickCourse();
    // Moves the scenario's opponents into the selected golfers.
    void PickOpponents();
    // Moves n random tour golfers (never the featured one) into the selected golfers; false, and
    // nobody moved, when the tour has fewer than n.
    bool AddTourGolfers(int n);
    // Draws the course conditions the scenario's difficulty allows.
    void PickConditions();

    // Where the screen's random choices come from (null: the program's generator). Tests put a
    // scripted source here.
    static void SetRandomSource(int (*source)(int));

    // What the screen shows (tests).
    int GetLevel() const { return m_level; }
    AnimatedText* GetNameText() const { return m_nameText; }
    AnimatedText* GetLevelText() const { return m_levelText; }
    AnimatedText* GetValue(int row) const { return (row >= 0 && row < Labels) ? m_values[row] : nullptr; }
    AnimatedText* GetLabel(int row) const { return (row >= 0 && row < Labels) ? m_labels[row] : nullptr; }
    AnimatedText* GetMasterText() const { return m_masterText; }
    CHighlightBtnShell* GetPreviousButton() const { return m_previousButton; }
    CHighlightBtnShell* GetNextButton() const { return m_nextButton; }

    // The value rows.
    enum Row : int
    {
        SidePointsRow = 0,
        CourseRow = 1,
        GolferRow = 2,
        AbilityRow = 3,
        DescriptionRow = 4,
    };

private:
    void CreateTexts();
    void CreateMasterControls();

    CGameSettings* m_settings = nullptr;
    CPlayNowGameSettings* m_scenario = nullptr;
    PlayerStats* m_stats = nullptr;
    bool m_master = false;
    Animate* m_decoration = nullptr;
    AnimatedText* m_labels[Labels] = {};
    AnimatedText* m_values[Labels] = {};
    AnimatedText* m_masterText = nullptr;
    AnimatedText* m_nameText = nullptr;
    AnimatedText* m_levelText = nullptr;
    CHighlightBtnShell* m_previousButton = nullptr;
    CHighlightBtnShell* m_nextButton = nullptr;
    int m_level = 0;
};
