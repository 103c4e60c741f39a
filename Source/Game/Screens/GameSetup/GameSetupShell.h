#pragma once
// The game setup screen: the kind of game on the left (seventeen rows), its rules on the right in
// one of eight pages under three page buttons (settings, advanced, side games). Every choice goes
// straight into the engine's one game-settings record; forward saves that record as the defaults
// and hands over to golfer selection (or, in a network game, to the course settings).

#include "Game/Framework/ControlShell.h"
#include "Game/Framework/FwdBkScreen.h"
#include "Platform/Win/Guid.h"

#include <cstdint>
#include <memory>

class CGameSettings;
class CListBoxShell;
class CRadioButtonShell;
class CStandardSettingsTab;
class CStandardAdvancedTab;
class CPracticeSettingsTab;
class TabShell;

// A rule page that keeps typed values in its controls (amounts, purses, flags) writes them into
// the settings record when the screen asks, which it does before the defaults are saved and before
// any other machine is told about the settings.
class IGameSetupPage
{
public:
    virtual ~IGameSetupPage() = default;
    virtual void CommitToSettings() = 0;
};

// The round of the loaded season that forward in a season game plays next: what the screen reads
// of it to set the game up. The season service answers it; a build without season rounds has none.
class ISeasonRound
{
public:
    virtual ~ISeasonRound() = default;
    virtual bool IsValidSeason() = 0;
    virtual bool IsCompleted() = 0;
    virtual int NumTournaments() = 0;
    virtual bool IsValidRound() = 0;
    virtual const char* Name() = 0;
    virtual int RoundRulesMulligans() = 0;
    virtual int RoundRulesGimmieDistance() = 0;
    // In the layout of the settings record's rules flag word.
    virtual uint32_t RoundRulesOfPlay() = 0;
    virtual int TournamentCurrentRound() = 0;
    virtual int TournamentNumRounds() = 0;
    // The name of the computer golfer group the tournament is played against ("" for none).
    virtual const char* TournamentOpponents() = 0;
    virtual GUID RoundCourseGUID() = 0;
    virtual int RoundRulesTypeOfPlay() = 0;
    // Conditions: 0 means not fixed (drawn at random).
    virtual int RoundConditionsGreenSpeed() = 0;
    virtual int RoundConditionsRoughLength() = 0;
    virtual int RoundConditionsWindFactor() = 0;
    virtual int RoundConditionsSkyType() = 0;
    virtual int RoundConditionsFairwayCondition() = 0;
    virtual float RoundConditionsGreenSpeedFactor() = 0;
    // 1 front nine, 2 back nine, 3 eighteen holes, 4 four rounds.
    virtual int RoundRulesNumHoles() = 0;
    // Decides the season's play-offs that were never played to their end, and keeps the season
    // so; answers how many it decided.
    virtual int DecideLeftPlayoffs() = 0;
};

class GameSetupShell : public CFwdBkScreen
{
public:
    enum : int
    {
        TitlePicture = 1480,
        TitleText = 29600,
        Background = 1018,
        HeadingText = 30057,
        ListLabelText = 29601,
        LeftPicture = 1481,
        RightPicture = 1482,
        ListArt = 1483,
        StripSettings = 1484,
        StripAdvanced = 1485,
        StripSideGames = 1486,
        FirstRowText = 30040,
        RowCount = 17,
        TextSeasonCourseMissing = 40000,

        CMD_TYPE_LIST = 29601,
        CMD_SETTINGS_PAGE = 29610,
        CMD_ADVANCED_PAGE = 29611,
        CMD_SIDE_GAMES_PAGE = 29612,

        // The top shell's commands the screen answers with.
        APP_WHOS_PLAYING = 106,
        APP_COURSE_SETTINGS = 155,
        APP_MAIN_MENU = 102,
        APP_CREATE_GAME = 175,
        APP_SEASON_SCHEDULE = 140,
        APP_SEASON_SCHEDULE_2 = 141,
    };

    // The eight pages, in the order they are built and attached.
    enum Page : int
    {
        PageSeason,
        PagePractice,
        PageStandard,
        PageStandardAdvanced,
        PageChallengeAdvanced,
        PageSkinsAdvanced,
        PageSkillsAdvanced,
        PageSideGames,
        PageCount,
    };

    explicit GameSetupShell(CShell* owner);
    ~GameSetupShell() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool OnForward() override;
    bool OnBack() override;

    // Operations the pages call.
    // Sets the Regulation rules flag from pickup, gimme, mulligans and the type of play.
    void UpdateRegulation();
    // Commits the pages, saves the defaults and closes with the result the caller set (the season
    // page's new and edit buttons).
    void SaveAndClose();
    // Enables or disables the side-games button.
    void SetSideGamesButton(bool enable);

    // Steps of the screen, in the order they run.
    void SelectRowFromSettings();
    void OnTypeSelected();
    void ApplyTypeRow();
    void ShowSettingsPage();
    void ShowAdvancedPage();
    void ShowSideGamesPage();
    // Forward in a season game: the loaded season's next round into the settings record. False
    // (with a box where one is due) keeps the screen.
    bool ApplySeasonRound();
    // Asks every page to write what it holds into the settings record.
    void CommitPages();
    // Takes the pages away while the screen is whole (their controls live on it).
    void DestroyPages();

    // The row whose text is shown for a type of play, -1 when none.
    static int RowForTypeOfPlay(int typeOfPlay);

    CGameSettings* GetGameSettings() const { return m_settings; }
    int GetSelectedRow() const { return m_selectedRow; }
    TabShell* GetCurrentPage() const { return m_currentPage; }
    TabShell* GetPage(Page page) const { return m_pages[page]; }
    CStandardSettingsTab* GetStandardPage() const;
    CStandardAdvancedTab* GetStandardAdvancedPage() const;
    CPracticeSettingsTab* GetPracticePage() const;
    CListBoxShell* GetTypeList() const { return m_typeList; }
    // Where a row of the game types stands in the list (the season row is left out while there
    // are no season rounds to play), and the row at a place of the list; -1 for none.
    int ListIndexOfRow(int row) const;
    int RowOfListIndex(int index) const;
    CRadioButtonShell* GetPageButton(int index) const { return m_pageButtons[index]; }

protected:
    // Steps 1 to 4 of leaving forwards: pages committed, opponents committed, ready play off for
    // teams, defaults saved, a practice game made stroke play.
    void SaveForward();
    // Makes the page of a slot (null for a page this build does not have).
    virtual TabShell* CreatePage(Page page, const RECT& rect);
    // The loaded season's round (null while the program has no season rounds to play).
    virtual ISeasonRound* GetSeasonRound();
    // Opens a page and closes the one open before, after swapping the strip picture.
    void SwitchPage(TabShell* page, int stripId);

    AnimatedText* m_heading = nullptr;
    AnimatedText* m_listLabel = nullptr;
    ShowAnimate* m_leftPicture = nullptr;
    ShowAnimate* m_rightPicture = nullptr;
    ShowAnimate* m_strip = nullptr;
    CListBoxShell* m_typeList = nullptr;
    CRadioButtonShell* m_pageButtons[3] = {};
    // The group cell the three page buttons share: the one that is on.
    ControlCell m_buttonGroup = nullptr;
    TabShell* m_pages[PageCount] = {};
    // The season service's round that forward plays next (GetSeasonRound).
    std::unique_ptr<ISeasonRound> m_seasonRound;
    int32_t m_selectedRow = -1;
    // The first row the list shows: 1 (no season row) while there are no season rounds.
    int m_firstRow = 0;
    TabShell* m_currentPage = nullptr;
    CGameSettings* m_settings = nullptr;
};
