#pragma once
// The record book's statistics pages that read a golfer's or a course's figures: the career page
// (OverallTab), the course page (CourseTab) and the game-type records (GameTab). They only read:
// the career figures are each golfer's PlayerStats, the course figures its statistics file.

#include "EngineTypes/CourseStats.h"
#include "Game/Framework/TabShell.h"
#include "Platform/Mfc/Types.h"

#include <vector>

class AnimatedText;
class CAnimatedControlShell;
class CGameSettings;
class CListBoxShell;
class ComboBoxShell;
class CPlayer;
class CPtrList;

namespace RecordBookGolfers
{
// The golfers a record page offers, sorted by alias: the game's golfers (no quitters; a group of
// computer golfers stands for its members) and, while the menus run, every stored golfer as well.
std::vector<CPlayer*> Collect(CGameSettings* settings, bool inFrontEnd);
// The row a golfer shows in the box: "alias / name" for a golfer of another machine whose alias
// is not its name, else its name.
CString RowText(const CPlayer* golfer);
} // namespace RecordBookGolfers

// A page of one golfer's own figures, chosen in a box (the career and game-records pages): the
// golfers are collected when the page first fills its box and kept while the page lives; the
// headings, the box and the lists go on the screen with the page.
class GolferStatsTab : public TabShell
{
public:
    ~GolferStatsTab() override;

    bool Open() override;
    bool Close() override;
    bool Tick() override;

    // Shows the figures of the golfer of a row of the box; with no golfer there, nothing.
    virtual void ShowStats(int row) = 0;
    void FillGolferList();

    ComboBoxShell* GetGolferBox() const { return m_golferBox; }
    CListBoxShell* GetList(int index) const { return m_lists[static_cast<size_t>(index)]; }
    const std::vector<CPlayer*>& GetGolfers() const { return m_golfers; }

protected:
    // The box answers with boxCommand; boxFirst puts it on the screen before the lists.
    GolferStatsTab(CAnimatedDisplayShell* screen, const RECT& rect, int boxCommand, int listCount,
                   bool boxFirst);
    // The golfer of a row of the box; null for a row without one.
    CPlayer* GolferOfRow(int row) const;

    CAnimatedDisplayShell* m_owner;
    AnimatedText* m_texts[5] = {};
    std::vector<CListBoxShell*> m_lists;
    ComboBoxShell* m_golferBox = nullptr;

private:
    const int m_boxCommand;
    const bool m_boxFirst;
    std::vector<CPlayer*> m_golfers;
    bool m_golfersBuilt = false;
};

class OverallTab : public GolferStatsTab
{
public:
    enum : int
    {
        GolferLabel = 26517,
        LabelHeading = 26411,
        ValueHeading = 26470,
        CMD_GOLFER_BOX = 26508,
        RowCount = 12,
    };

    OverallTab(CAnimatedDisplayShell* screen, const RECT& rect);

    void Activate() override;
    void ShowStats(int row) override;
};

class CourseTab : public TabShell
{
public:
    enum : int
    {
        CourseHeading = 26531,
        LabelHeading = 26411,
        ValueHeading = 26470,
        CMD_COURSE_LIST = 26531,
        RowCount = 13,
    };

    CourseTab(CAnimatedDisplayShell* screen, const RECT& rect);
    ~CourseTab() override;

    void Activate() override;
    bool Open() override;
    bool Close() override;
    bool Tick() override;

    void FillCourseList();
    void ShowStats(int row);
    // Reads the statistics of the course of a row; a course without a readable file shows a
    // cleared record.
    bool LoadCourseStats(int row);

    CListBoxShell* GetCourseList() const { return m_lists[0]; }
    CListBoxShell* GetLabels() const { return m_lists[1]; }
    CListBoxShell* GetValues() const { return m_lists[2]; }
    const CourseStats& GetStats() const { return m_stats; }

private:
    CAnimatedDisplayShell* m_owner;
    AnimatedText* m_texts[3] = {};
    CListBoxShell* m_lists[3] = {};
    CourseStatsData m_data{};
    CourseStats m_stats;
};

class GameTab : public GolferStatsTab
{
public:
    enum : int
    {
        GolferLabel = 26517,
        CMD_GOLFER_BOX = 26517,
        RowCount = 12,
        BlockCount = 4,
    };

    // Lists 0-3: the labels of the skins, match-play, skills and challenge blocks; 4-7 their values.
    GameTab(CAnimatedDisplayShell* screen, const RECT& rect);

    void Activate() override;
    void ShowStats(int row) override;
};
