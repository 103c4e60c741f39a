#pragma once
// The channel pages of the lobbies: the tournament and casual channels, whose controls are the
// lobby's own, and the news and help page with a list of its own.

#include "Game/Framework/TabShell.h"

class CListBoxShell;

class TournTab : public TabShell
{
public:
    explicit TournTab(CAnimatedDisplayShell* screen);
};

class CasualTab : public TabShell
{
public:
    explicit CasualTab(CAnimatedDisplayShell* screen);
};

class NewsHelpTab : public TabShell
{
public:
    enum : int
    {
        ListCommand = 2752,
        ListArt = 2752,
        // The page's lines: texts from here on, as many as there are.
        FirstLine = 41310,
        LineCount = 8,
    };

    explicit NewsHelpTab(CAnimatedDisplayShell* screen);
    ~NewsHelpTab() override;

    bool Open() override;
    bool Close() override;
    int Deactivate() override;

    CListBoxShell* GetList() const { return m_list; }

private:
    CListBoxShell* m_list = nullptr;
};
