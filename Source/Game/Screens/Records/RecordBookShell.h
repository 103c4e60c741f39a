#pragma once
// The record book: a full-screen screen of six pages under a strip of six tab buttons: saved
// games, replays, a golfer's career statistics, a course's statistics, season statistics and the
// records of the game types. One page is open at a time; the screen opens on the page of its mode
// (0 saved games from the main menu, 1 replays after a replay, 2 career statistics from golfer
// selection). Its one bar button closes it with the result its constructor set: the main menu or
// golfer selection while the menus run, nothing during a round.

#include "Game/Framework/ControlShell.h"
#include "Game/Framework/FwdBkScreen.h"

class AnimatedText;
class CRadioButtonShell;
class ShowAnimate;
class TabShell;

class CRecordBookShell : public CFwdBkScreen
{
public:
    enum : int
    {
        TitlePicture = 12151,
        CaptionText = 26520,
        TitleText = 26521,
        Picture = 12150,
        Background = 1018,
        DoneArt = 12158,
        FirstTabText = 26522, // tab i: 26522 + i, also its command
        FirstStrip = 12152,
        PageCount = 6,

        APP_MAIN_MENU = 102,
        APP_WHOS_PLAYING = 106,
        APP_LOAD_GAME = 113,
    };
    enum Page : int
    {
        PageSaved,
        PageReplays,
        PageOverall,
        PageCourse,
        PageSeason,
        PageGame,
    };

    CRecordBookShell(CShell* owner, int mode);
    ~CRecordBookShell() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool OnBack() override;
    CHighlightBtnShell* CreateForwardButton(int pictureId) override;
    CHighlightBtnShell* CreateBackButton(int pictureId) override;

    // Opens page index (0-5) and closes the one open; nothing when it is open already.
    void SelectTab(int index);

    // The tab-strip picture of each page.
    static int StripPicture(int index);

    int GetMode() const { return m_mode; }
    int GetOpenIndex() const { return m_openIndex; }
    TabShell* GetOpenPage() const { return m_openPage; }
    TabShell* GetPage(int index) const { return index >= 0 && index < PageCount ? m_pages[index] : nullptr; }
    CRadioButtonShell* GetTabButton(int index) const
    {
        return index >= 0 && index < PageCount ? m_tabButtons[index] : nullptr;
    }
    ShowAnimate* GetStrip() const { return m_strip; }

protected:
    // Makes the page of a slot; the saved-games and replays pages are told whether the menus run.
    virtual TabShell* CreatePage(Page page, const RECT& rect, bool inFrontEnd);
    void DestroyPages();

    ShowAnimate* m_picture = nullptr;
    ShowAnimate* m_strip = nullptr;
    AnimatedText* m_title = nullptr;
    CRadioButtonShell* m_tabButtons[PageCount] = {};
    TabShell* m_pages[PageCount] = {};
    TabShell* m_openPage = nullptr;
    ControlCell m_buttonGroup = nullptr;
    int m_openIndex = 0;
    int m_mode = 0;
};
