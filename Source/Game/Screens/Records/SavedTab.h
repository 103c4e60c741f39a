#pragma once
// The record book's first two pages: the stored games (SavedTab, "Save\*.glf") and the stored
// replays (ReplaysTab, "Save\*.rpl", the best shot and the best putt first). The player selects a
// file and sees its preview (course, holes, type of play, golfers), deletes it (after a question),
// or restores it: the record book then closes with the top shell's command to load the game.

#include "EngineTypes/GameSettings.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Framework/TabShell.h"

#include <string>

class AnimatedText;
class CPushButtonShell;

// A list box that keeps the position of a separator line under its first rows (the replays page's
// best shot and best putt).
class CLineListBoxShell : public CListBoxShell
{
public:
    CLineListBoxShell(CAnimatedDisplayShell* screen, ListBoxInfo* info, int commandId, int separatorPicture,
                      int trackPicture, ControlCell* groupCell);
    ~CLineListBoxShell() override;

    int Deactivate() override;
    void ShowWidget(int how) override;
    void HideWidget(int how) override;

    // The index of the last row above the separator (-1: none).
    void SetSeparator(int index) { m_separatorRow = index; }
    int GetSeparator() const { return m_separatorRow; }
    // Empties the list (or sets its text) and forgets the separator.
    void ClearList(const char* text);
    int GetSeparatorPicture() const { return m_separatorPicture; }

private:
    void DropSeparatorLine();

    int m_separatorPicture;
    Animate* m_separatorLine = nullptr;
    int m_separatorRow = -1;
    int m_anchorX;
    int m_anchorY;
    int m_secondAnchorX;
    int m_drawnRow = -1;
};

class SavedTab : public TabShell
{
public:
    enum : int
    {
        CMD_LIST = 26522,
        CMD_DELETE = 26535,
        CMD_RESTORE = 26536,
        ListHeading = 26522,
        PreviewHeading = 26530,
        FirstPreviewLabel = 26531,
        DeleteLabel = 26535,
        RestoreLabel = 26536,
        ListHelp = 20140,
        DeleteHelp = 20141,
        RestoreHelp = 20142,
        ScrollArt = 12160,
        ButtonArt = 12164,
        ButtonLitArt = 12163,
        // Asks before a stored file is deleted.
        DeleteQuestion = 40201,
        DeleteCaption = 24000,
        APP_LOAD_GAME = 113,
    };

    SavedTab(CAnimatedDisplayShell* screen, const RECT& rect, bool inFrontEnd);
    ~SavedTab() override;

    bool Open() override;
    bool Close() override;
    bool Tick() override;

    virtual void FillFileList();
    virtual void LoadSelection();
    virtual void ShowPreview(CGameSettings* settings);
    // Deletes the selected file after asking; answers whether it was deleted.
    virtual bool DeleteSelected();
    // Restores the chosen file: answers true when the record book closes to load it.
    virtual bool OnForward();

    CListBoxShell* GetFileList() const { return m_fileList; }
    CPushButtonShell* GetDeleteButton() const { return m_deleteButton; }
    CPushButtonShell* GetRestoreButton() const { return m_restoreButton; }
    AnimatedText* GetPreviewValue(int row) const { return row >= 0 && row < 4 ? m_texts[6 + row] : nullptr; }
    CGameSettings& OwnSettings() { return m_ownSettings; }
    bool IsInFrontEnd() const { return m_frontEnd; }

protected:
    // The constructor's work, with the page's own texts, list and extension.
    SavedTab(CAnimatedDisplayShell* screen, const RECT& rect, bool inFrontEnd, const char* extension);
    void Build();
    virtual CListBoxShell* MakeList();
    virtual int ListHeadingText() const { return ListHeading; }
    virtual int PreviewHeadingText() const { return PreviewHeading; }
    virtual int DeleteCommand() const { return CMD_DELETE; }
    virtual int RestoreLabelText() const { return RestoreLabel; }
    virtual int HelpText(int control) const { return ListHelp + control; }
    void ClearPreview();

    const char* m_extension;
    CGameSettings m_ownSettings;
    CGameSettings* m_gameSettings;
    AnimatedText* m_texts[10] = {};
    CListBoxShell* m_fileList = nullptr;
    CPushButtonShell* m_deleteButton = nullptr;
    CPushButtonShell* m_restoreButton = nullptr;
    bool m_frontEnd;
};

class ReplaysTab : public SavedTab
{
public:
    enum : int
    {
        CMD_DELETE = 26542,
        ListHeading = 26540,
        PreviewHeading = 26541,
        DeleteLabel = 26542,
        RestoreLabel = 26543,
        ListHelp = 20145,
        SeparatorPicture = 12180,
    };

    ReplaysTab(CAnimatedDisplayShell* screen, const RECT& rect, bool inFrontEnd);

    void FillFileList() override;
    CLineListBoxShell* GetLineList() const;

protected:
    CListBoxShell* MakeList() override;
    int ListHeadingText() const override { return ListHeading; }
    int PreviewHeadingText() const override { return PreviewHeading; }
    int DeleteCommand() const override { return CMD_DELETE; }
    int RestoreLabelText() const override { return RestoreLabel; }
    int HelpText(int control) const override { return ListHelp + control; }
};
