#pragma once
// The record book's season page: a season file chosen in a box (or all of them merged) shown in
// six views chosen by buttons on the left: a golfer's season summary, four rankings (money and
// three statistics) and a golfer's tournament results. It only reads.

#include "Game/Framework/ControlShell.h"
#include "Game/Framework/TabShell.h"
#include "Game/Screens/Records/SeasonRecords.h"

#include <memory>
#include <string>
#include <vector>

class AnimatedText;
class CListBoxShell;
class ComboBoxShell;
class CRadioButtonShell;
class ShowAnimate;

class SeasonTab : public TabShell
{
public:
    enum : int
    {
        SeasonLabel = 26506,
        CMD_SEASON_BOX = 26506,
        CMD_GOLFER_BOX = 26517,
        FirstViewText = 26500, // view i: 26500 + i, also its command
        FirstViewPicture = 12174,
        AllSeasonsText = 24418,
        HiddenSeasonText = 24403,
        TieText = 24420,
        NoRankText = 24426,
        ViewCount = 6,
        TextCount = 20,
    };
    enum View : int
    {
        ViewSummary,
        ViewMoney,
        ViewStat6,
        ViewStat5,
        ViewStat1,
        ViewResults,
    };

    // The page takes the season source; null uses the engine's season service.
    SeasonTab(CAnimatedDisplayShell* screen, const RECT& rect,
              std::unique_ptr<ISeasonRecords> season = nullptr);
    ~SeasonTab() override;

    void Activate() override;
    bool Open() override;
    bool Close() override;
    bool Tick() override;

    void SelectView(int view);
    void FillSeasonList();
    // Loads the season of a box row's name ("*" and the all-seasons text merges every file).
    void LoadSeason(const std::string& name);
    void MergeSeasonFiles();
    void FillResults();
    void FillGolferSeason();
    void FillRanking(int view);

    // The season files' names (without ".gsf"), in the order the folder lists them.
    std::vector<std::string> SeasonFileNames();
    static std::string AllSeasonsRow();

    int GetCurrentView() const { return m_currentView; }
    ComboBoxShell* GetSeasonBox() const { return m_seasonBox; }
    ComboBoxShell* GetGolferBox() const { return m_golferBox; }
    CListBoxShell* GetResultsList() const { return m_resultsList; }
    CListBoxShell* GetRankingList() const { return m_rankingList; }
    CListBoxShell* GetSummaryList() const { return m_summaryList; }
    AnimatedText* GetText(int index) const { return m_texts[index]; }
    CRadioButtonShell* GetViewButton(int view) const { return m_viewButtons[view]; }
    ShowAnimate* GetViewPicture() const { return m_viewPicture; }
    ISeasonRecords* GetSeason() const { return m_season.get(); }

private:
    void ShowView(int view);
    void HideView(int view);
    void Refresh();
    // Which texts a view shows.
    static bool TextInView(int text, int view);

    CAnimatedDisplayShell* m_owner;
    ShowAnimate* m_viewPicture = nullptr;
    AnimatedText* m_texts[TextCount] = {};
    CRadioButtonShell* m_viewButtons[ViewCount] = {};
    ControlCell m_buttonGroup = nullptr;
    ComboBoxShell* m_golferBox = nullptr;
    CListBoxShell* m_resultsList = nullptr;
    CListBoxShell* m_rankingList = nullptr;
    CListBoxShell* m_summaryList = nullptr;
    ComboBoxShell* m_seasonBox = nullptr;
    int m_currentView = ViewSummary;
    std::unique_ptr<ISeasonRecords> m_season;
};
