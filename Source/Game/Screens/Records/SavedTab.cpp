/*
 * Lists the stored files of one extension, previews the chosen one, and deletes it or hands it on
 * to be loaded. Controls send commands that Tick turns into calls: picking a row leads to
 * LoadSelection, which puts the row's path into m_ownSettings and tries to load it. That path is
 * the page's memory of what is chosen, so OnForward works from it rather than from the list, and
 * whatever fails or removes the file clears it. The replays page shares this flow and changes only
 * texts, ids, extension and list, putting two reserved names first.
 */
#include "Game/Screens/Records/SavedTab.h"

#include "Engine/Commands.h"
#include "Engine/SystemCommand.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/DisplayableShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/Records/SaveRestoreShell.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/ButtonInfo.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Win/Files.h"

#include <cstdio>

namespace
{
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRow = RGB(0, 51, 151);
const COLORREF kSelected = RGB(160, 0, 0);
const COLORREF kLit = RGB(210, 105, 0);

// Builds one line of text that the page owns: AutoDelete(false) leaves the deletion to ~SavedTab.
// A textId of 0 makes a text that starts empty, as Build needs for the preview values that are
// filled in later.
AnimatedText* MakeText(int textId, const RECT& r, int size, int format)
{
    TextInfo* info =
        textId ? new TextInfo(textId, r, size, format, kBlack) : new TextInfo("", r, size, format, kBlack);
    info->SetFont(size, "Arial", false, false);
    info->SetTextColorOn(kBlack, COLOUR_NONE);
    info->SetTextColorOff(kBlack, COLOUR_NONE);
    auto* text = new AnimatedText(info);
    text->AutoDelete(false);
    text->SetSortOrder(10);
    return text;
}

ListBoxInfo* MakeListInfo(const RECT& r)
{
    auto* info = new ListBoxInfo("", r, 12, 0, kRow);
    info->SetFont(12, "Arial", false, false);
    info->SetTextColorOff(kRow, COLOUR_NONE);
    info->SetTextColorOn(kSelected, COLOUR_NONE);
    return info;
}
} // namespace

// ----- CLineListBoxShell -----

CLineListBoxShell::CLineListBoxShell(CAnimatedDisplayShell* screen, ListBoxInfo* info, int commandId,
                                     int separatorPicture, int trackPicture, ControlCell* groupCell)
    : CListBoxShell(screen, info, commandId, trackPicture, groupCell, 1.0f),
      m_separatorPicture(separatorPicture)
{
    // Without an info the anchors are taken from a zero rectangle. With the replays list at left
    // 161, top 298 they become 166 and 297.
    const RECT r = info ? info->GetRect() : RECT{0, 0, 0, 0};
    m_anchorX = r.left + 5;
    m_anchorY = r.top - 1;
    m_secondAnchorX = r.left + 5;
}

CLineListBoxShell::~CLineListBoxShell()
{
    DropSeparatorLine();
}

// The screen is told to stop the line before it is deleted, so that it isn't left drawing a freed
// object. Calling this with no line does nothing, which lets Deactivate, ClearList and the
// destructor each call it freely.
void CLineListBoxShell::DropSeparatorLine()
{
    if (!m_separatorLine)
        return;
    if (m_screen)
        m_screen->StopAnimation(m_separatorLine);
    delete m_separatorLine;
    m_separatorLine = nullptr;
    m_drawnRow = -1;
}

int CLineListBoxShell::Deactivate()
{
    DropSeparatorLine();
    return CListBoxShell::Deactivate();
}

void CLineListBoxShell::ShowWidget(int how)
{
    CListBoxShell::ShowWidget(how);
    if (m_separatorLine && m_screen)
        m_screen->ShowAnimation(m_separatorLine);
}

// The line is stopped but kept, so that ShowWidget can bring it back; Deactivate, by contrast,
// deletes it.
void CLineListBoxShell::HideWidget(int how)
{
    if (m_separatorLine && m_screen)
        m_screen->StopAnimation(m_separatorLine);
    CListBoxShell::HideWidget(how);
}

// The separator row belongs to the old contents and is reset with them. Call this before adding
// rows and SetSeparator after it, as ReplaysTab::FillFileList does, or the new separator is lost.
void CLineListBoxShell::ClearList(const char* text)
{
    DropSeparatorLine();
    m_separatorRow = -1;
    SetText(text ? text : "");
}

// ----- SavedTab -----

SavedTab::SavedTab(CAnimatedDisplayShell* screen, const RECT& rect, bool inFrontEnd)
    : SavedTab(screen, rect, inFrontEnd, ".glf")
{
    // Each public constructor calls Build in its own body, because virtual calls made while a base
    // is being constructed don't reach the derived class. Called from the protected constructor,
    // Build would give the replays page this class's list, texts and commands.
    Build();
}

SavedTab::SavedTab(CAnimatedDisplayShell* screen, const RECT& rect, bool inFrontEnd, const char* extension)
    : TabShell(screen, rect), m_extension(extension), m_gameSettings(CSystemCommand().GetGameSettings()),
      m_frontEnd(inFrontEnd)
{
    m_ownSettings.SaveFile("");
}

// Texts are stopped on the screen before they are deleted, for the screen may still be showing
// them.
SavedTab::~SavedTab()
{
    for (AnimatedText*& text : m_texts)
    {
        if (text && m_screen)
            m_screen->StopAnimation(text);
        delete text;
        text = nullptr;
    }
    // Controls never shown on the screen are not the screen's to delete.
    for (CAnimatedControlShell* control : {static_cast<CAnimatedControlShell*>(m_fileList),
                                           static_cast<CAnimatedControlShell*>(m_deleteButton),
                                           static_cast<CAnimatedControlShell*>(m_restoreButton)})
        if (control && !(m_screen && m_screen->HasShell(control)))
            delete control;
}

void SavedTab::Build()
{
    // Layout of m_texts: 0 and 1 are the headings, 2 to 5 the preview labels, 6 to 9 the values
    // beside them. Rows lie 21 apart, so row 2 runs from 352 to 364.
    m_texts[0] = MakeText(ListHeadingText(), RECT{161, 275, 427, 287}, 14, 36);
    m_texts[1] = MakeText(PreviewHeadingText(), RECT{493, 275, 696, 287}, 14, 36);
    for (int i = 0; i < 4; ++i)
    {
        m_texts[2 + i] = MakeText(FirstPreviewLabel + i, RECT{488, 310 + 21 * i, 568, 322 + 21 * i}, 14, 38);
        m_texts[6 + i] = MakeText(0, RECT{574, 310 + 21 * i, 714, 322 + 21 * i}, 14, 36);
    }
    m_fileList = MakeList();
    // A double click sends the same command as the restore button, so both end in OnForward.
    m_fileList->SetDoubleClickId(CMD_RESTORE);
    m_fileList->SetOwner(this);
    FillFileList();

    auto makeButton = [this](int label, int command, int left)
    {
        const RECT r{left, 416, left + 103, 455};
        // The same button size moved to the origin: 103 wide and 39 high.
        const RECT size{0, 0, r.right - r.left, r.bottom - r.top};
        ButtonInfo info(GetBmpInstance(), command, POINT{r.left, r.top}, size, ButtonArt, ButtonLitArt, 0,
                        BUTTON_OFF);
        auto* text = new TextInfo(label, size, 12, 37, kRow);
        text->SetTextColorOn(kLit, COLOUR_NONE);
        text->SetTextColorOff(kRow, COLOUR_NONE);
        auto* button = new CPushButtonShell(m_screen, &info, nullptr, text, false, 1.0f);
        button->SetOwner(this);
        return button;
    };
    m_deleteButton = makeButton(DeleteCommand(), DeleteCommand(), 495);
    m_restoreButton = makeButton(RestoreLabelText(), CMD_RESTORE, 609);
    m_fileList->SetHelpTextId(HelpText(0));
    m_deleteButton->SetHelpTextId(HelpText(1));
    m_restoreButton->SetHelpTextId(HelpText(2));
    // Both buttons start disabled, since no row is selected yet; Tick enables them when one is
    // picked.
    m_deleteButton->DisableButton(BUTTON_OFF);
    m_restoreButton->DisableButton(BUTTON_OFF);
}

CListBoxShell* SavedTab::MakeList()
{
    return new CListBoxShell(m_screen, MakeListInfo(RECT{161, 301, 441, 458}), CMD_LIST, ScrollArt, nullptr,
                             1.0f);
}

bool SavedTab::Open()
{
    // Read before the base call, which may change the answer. It keeps a second Open from showing
    // texts and adding controls again.
    const bool wasClosed = !IsOpen();
    const bool opened = TabShell::Open();
    if (wasClosed)
    {
        for (AnimatedText* text : m_texts)
            ShowAnimation(text);
        // The three controls are added together, so the list stands for all of them: the first
        // opening adds them, later ones only unhide them.
        if (m_screen && m_screen->HasShell(m_fileList))
        {
            UnhideControl(m_fileList);
            UnhideControl(m_deleteButton);
            UnhideControl(m_restoreButton);
        }
        else
        {
            AddControl(m_fileList);
            AddControl(m_deleteButton);
            AddControl(m_restoreButton);
        }
    }
    return opened;
}

bool SavedTab::Close()
{
    const bool wasOpen = IsOpen();
    const bool closed = TabShell::Close();
    if (wasOpen)
    {
        for (AnimatedText* text : m_texts)
            HideAnimation(text);
        HideControl(m_fileList);
        HideControl(m_deleteButton);
        HideControl(m_restoreButton);
    }
    return closed;
}

bool SavedTab::Tick()
{
    const int command = GetCommand();
    if (command == CMD_LIST)
    {
        // Enabled before the load is tried, and left so if it fails: an unreadable file can still
        // be deleted, as DeleteSelected reads the list row, while restoring stops at the cleared
        // path.
        m_deleteButton->EnableButton(BUTTON_OFF);
        m_restoreButton->EnableButton(BUTTON_OFF);
        LoadSelection();
    }
    else if (command == DeleteCommand())
        DeleteSelected();
    else if (command == CMD_RESTORE)
        OnForward();
    return CGolfShell::Tick();
}

void SavedTab::FillFileList()
{
    m_fileList->SetText("");
    for (const std::string& name : SaveFiles::List(m_extension))
        m_fileList->AddString(name.c_str());
    m_fileList->SetSelection(-1, true);
}

void SavedTab::LoadSelection()
{
    CString row;
    m_fileList->GetSelectedText(row);
    const std::string name = SaveFiles::Trim(row);
    m_ownSettings.SaveFile(SaveFiles::PathOf(name, m_extension).c_str());
    // A file counts as loaded only if it also holds at least one player. An empty name is never
    // tried.
    const bool loaded = !name.empty() && m_ownSettings.LoadFromFile(nullptr, true) &&
                        m_ownSettings.GetSelectedPlayers().GetSize() > 0;
    ShowPreview(loaded ? &m_ownSettings : nullptr);
}

void SavedTab::ShowPreview(CGameSettings* settings)
{
    if (!settings)
    {
        // The error names the file, so it must come before the path is cleared.
        CErrorCommand().LoadError(m_ownSettings.SaveFile());
        m_ownSettings.SaveFile("");
    }
    const SaveFiles::Preview preview = SaveFiles::PreviewOf(settings);
    for (int i = 0; i < 4; ++i)
        m_texts[6 + i]->SetText(preview.values[i].GetString());
}

void SavedTab::ClearPreview()
{
    for (int i = 0; i < 4; ++i)
        m_texts[6 + i]->SetText("");
}

bool SavedTab::DeleteSelected()
{
    CString row;
    m_fileList->GetSelectedText(row);
    if (row.IsEmpty())
        return false;
    const std::string name = row.GetString();
    const std::string path = SaveFiles::PathOf(name, m_extension);
    // Deleting cannot be undone: the player is asked first.
    if (!CErrorCommand().ReallyDo(DeleteQuestion, path.c_str()))
        return false;
    // std::remove answers 0 on success. The page is reset either way, and a file that could not be
    // removed comes back when the list is filled again.
    const bool deleted = std::remove(Files::MapPath(path.c_str()).c_str()) == 0;
    // Whatever was chosen is gone from the page: a later restore must not find the deleted
    // file's name still chosen.
    m_ownSettings.SaveFile("");
    if (ReplaysTab* replays = dynamic_cast<ReplaysTab*>(this))
        replays->GetLineList()->ClearList("");
    FillFileList();
    m_deleteButton->DisableButton(BUTTON_OFF);
    m_restoreButton->DisableButton(BUTTON_OFF);
    ClearPreview();
    return deleted;
}

bool SavedTab::OnForward()
{
    // A copy, so the error below can still name the file and the path outlives changes to
    // m_ownSettings.
    const std::string chosen = m_ownSettings.SaveFile();
    if (chosen.empty())
        return false;
    // Asks only when a running game would be lost: not from the front end, and not when the game
    // is over. Declining leaves everything as it was.
    if (!m_frontEnd && m_gameSettings && !m_gameSettings->GameOver() &&
        !CErrorCommand().ReallyQuit(m_gameSettings->WarnCalculatingHandicap(), false, false))
        return false;
    // The chosen file must still load; only then is the running game's backup given up for it.
    CGameSettings check;
    // Loads into a local object, so a file that has gone bad since its preview touches neither the
    // running game nor its backup.
    if (!check.LoadFromFile(chosen.c_str(), true) || check.GetSelectedPlayers().GetSize() == 0)
    {
        CErrorCommand().LoadError(chosen.c_str());
        m_ownSettings.SaveFile("");
        FillFileList();
        m_deleteButton->DisableButton(BUTTON_OFF);
        m_restoreButton->DisableButton(BUTTON_OFF);
        ClearPreview();
        return false;
    }
    if (m_gameSettings)
    {
        m_gameSettings->RemoveBackup();
        m_gameSettings->SaveFile(chosen.c_str());
    }
    if (CShell* book = GetParent())
    {
        // The result is set before the command is posted, so it is in place when the book acts on
        // it.
        book->SetResult(APP_LOAD_GAME);
        book->PostCommand(-1);
    }
    return true;
}

// ----- ReplaysTab -----

ReplaysTab::ReplaysTab(CAnimatedDisplayShell* screen, const RECT& rect, bool inFrontEnd)
    : SavedTab(screen, rect, inFrontEnd, ".rpl")
{
    Build();
}

CListBoxShell* ReplaysTab::MakeList()
{
    return new CLineListBoxShell(m_screen, MakeListInfo(RECT{161, 298, 441, 458}), CMD_LIST, SeparatorPicture,
                                 ScrollArt, nullptr);
}

// The cast holds because m_fileList comes from this class's MakeList; an override must also return
// a CLineListBoxShell.
CLineListBoxShell* ReplaysTab::GetLineList() const
{
    return static_cast<CLineListBoxShell*>(m_fileList);
}

// Goes through the names twice, to put the reserved ones first while both groups keep the folder's
// order.
void ReplaysTab::FillFileList()
{
    const std::string shot = SaveFiles::BestShotName();
    const std::string putt = SaveFiles::BestPuttName();
    const std::vector<std::string> names = SaveFiles::List(".rpl");
    GetLineList()->ClearList("");
    int best = 0;
    for (const std::string& name : names)
        if (name == shot || name == putt)
        {
            m_fileList->AddString(name.c_str());
            ++best;
        }
    for (const std::string& name : names)
        if (name != shot && name != putt)
            m_fileList->AddString(name.c_str());
    // The index of the last reserved row: 1 when both are stored, 0 for one, and -1, meaning no
    // separator, when there are none.
    GetLineList()->SetSeparator(best - 1);
    m_fileList->SetSelection(-1, true);
}
