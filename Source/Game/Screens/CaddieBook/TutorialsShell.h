#pragma once
// The tutorial and tip sections of the caddie book. The tutorials are two chapters, each a set of
// pages of texts and pictures read from a chapter file (CaddieBookFiles.h); two arrows page
// through them, and paging past either end moves to the neighbouring section. The tips page plays
// a spoken tip.

#include "Game/Framework/TabShell.h"
#include "Game/Screens/CaddieBook/CaddieBookFiles.h"
#include "Game/Screens/CaddieBook/CaddieBookShell.h"

#include <string>
#include <vector>

class Animate;
class CHighlightBtnShell;
class CPushButtonShell;
class LeftIconBtnShell;
class TutorialsShell;

// One chapter in memory: its items made into drawn objects, each on its page.
class TutorialChapter
{
public:
    struct PageItem
    {
        int page = 0;
        Animate* animation = nullptr;
    };

    TutorialChapter() = default;
    ~TutorialChapter();
    TutorialChapter(const TutorialChapter&) = delete;
    TutorialChapter& operator=(const TutorialChapter&) = delete;

    // Reads the chapter file and makes its items at the book's scale; a missing or damaged file
    // gives a chapter without pages.
    bool Load(TutorialsShell* owner, const std::string& path, float scale);
    void ShowPage(int page);
    void FirstPage() { ShowPage(1); }
    void LastPage() { ShowPage(m_pageCount); }
    void HideAll();
    // True when already at the last (first) page, where the section moves on; a chapter without
    // pages is at both ends at once.
    bool Next();
    bool Previous();

    int GetPageCount() const { return m_pageCount; }
    int GetCurrentPage() const { return m_currentPage; }
    int GetTextCount() const { return static_cast<int>(m_texts.size()); }
    int GetPictureCount() const { return static_cast<int>(m_pictures.size()); }
    const std::vector<PageItem>& GetTexts() const { return m_texts; }
    const std::vector<PageItem>& GetPictures() const { return m_pictures; }
    const std::string& GetPath() const { return m_path; }

private:
    void Clear();

    TutorialsShell* m_owner = nullptr;
    int m_currentPage = 0;
    int m_pageCount = 0;
    std::string m_path;
    std::vector<PageItem> m_pictures;
    std::vector<PageItem> m_texts;
};

class TutorialsShell : public TabShell
{
public:
    enum : int
    {
        DoneButton = 25170,
        PreviousArrow = 12326,
        NextArrow = 12324,
        Chapters = 2,
    };

    TutorialsShell(CaddieBookShell* book, const RECT& rect);
    ~TutorialsShell() override;

    void Activate() override;
    int Deactivate() override;
    bool Close() override;
    bool Tick() override;

    // Opens the page at the first chapter's first page or the second chapter's last page.
    void OpenAt(bool fromStart);
    void ShowChapter(int chapter);
    void NextPage();
    void PreviousPage();

    int GetCurrentChapter() const { return m_current; }
    TutorialChapter& GetChapter(int index) { return m_chapters[index == 1 ? 1 : 0]; }
    CaddieBookShell* GetBook() const { return m_book; }

private:
    CaddieBookShell* m_book;
    TutorialChapter m_chapters[Chapters];
    int m_current = 0;
    CPushButtonShell* m_done = nullptr;
    CHighlightBtnShell* m_previous = nullptr;
    CHighlightBtnShell* m_next = nullptr;
    BookLayout m_layout;
};

class TipsShell : public TabShell
{
public:
    enum : int
    {
        DoneButton = 25170,
        PreviousArrow = 12326,
        GoHomeTip = 25210,
        FlowTip = 25211,
        TipIconPicture = 1512,
    };

    TipsShell(CaddieBookShell* book, const RECT& rect);
    ~TipsShell() override;

    int Deactivate() override;
    bool Open() override;
    bool Close() override;
    bool Tick() override;

    // Plays the tip's sound from the install folder's "CaddieBook/Tips"; false when it does not play.
    bool PlayTip(int id);
    // The sound file of a tip; empty for an id that has none.
    static std::string TipPath(int id);

    LeftIconBtnShell* GetTipButton() const { return m_tip; }

private:
    CaddieBookShell* m_book;
    CPushButtonShell* m_done = nullptr;
    CHighlightBtnShell* m_previous = nullptr;
    LeftIconBtnShell* m_tip = nullptr;
    BookLayout m_layout;
};
