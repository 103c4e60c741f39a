/*
 * Shows thirteen side bets as rows of label, amount field and check box, all driven by the table
 * s_rows. Activate builds the widgets from the settings record, Open and Close show and hide them,
 * and Tick stores nothing. ApplySideGames carries amounts and flags back to the record, on commit
 * and in Deactivate. It needs the widgets alive, so it must run before DestroyWidgets.
 */
#include "Game/Screens/GameSetup/SideGamesTab.h"

#include "EngineTypes/GameSettings.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Screens/GameSetup/ChallengeTab.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"

#include <string>

namespace
{
const COLORREF kBlack = 0x000000;
const COLORREF kWhite = 0xFFFFFF;
// COLORREF order is blue, green, red from the high byte: normal text is blue, selected text dark
// red.
const COLORREF kNormalText = 0x973300;
const COLORREF kSelectedText = 0x0000A0;
} // namespace

// Rows stand in page order while betIndex gives the place in the record, so the two differ: the
// first row uses bet 4 and the eleventh bet 0. The thirteen indexes cover 0 to 12 once each; a
// repeated one would make two rows write the same amount.
const CSideGamesTab::Row CSideGamesTab::s_rows[RowCount] = {
    {30005, 4, SIDE_USELOWBALL, 228, 20020, 20039},    {30009, 8, SIDE_USELOWPUTT, 251, 20021, 20040},
    {30004, 3, SIDE_USEACE, 274, 20022, 20041},        {30006, 5, SIDE_USEGREENIES, 297, 20023, 20042},
    {30008, 7, SIDE_USEBIRDIES, 320, 20024, 20043},    {30010, 9, SIDE_USEUPANDDOWNS, 343, 20025, 20044},
    {30007, 6, SIDE_USESANDIES, 366, 20026, 20045},    {30014, 10, SIDE_USESPLASHIES, 389, 20027, 20046},
    {30016, 11, SIDE_USELONGDRIVE, 412, 20028, 20047}, {30017, 12, SIDE_USECHIPINS, 435, 20029, 20048},
    {30019, 0, SIDE_USEFRONT9, 471, 20030, 20049},     {30018, 1, SIDE_USEBACK9, 494, 20031, 20050},
    {30020, 2, SIDE_USEFULLROUND, 517, 20032, 20051},
};

CSideGamesTab::CSideGamesTab(GameSetupShell* screen, CGameSettings* settings, const RECT& rect)
    : TabShell(screen, rect), m_setup(screen), m_settings(settings)
{
}

CSideGamesTab::~CSideGamesTab()
{
    DestroyWidgets();
}

void CSideGamesTab::Activate()
{
    // The first field tells whether the page is built. DestroyWidgets sets it to null, so a later
    // Activate builds everything again from the record.
    if (!m_fields[0] && m_settings)
    {
        for (int k = 0; k < RowCount; ++k)
        {
            const Row& row = s_rows[k];
            const int y = row.top;
            m_labels[k] = RulePageParts::MakeLabel(row.id, RECT{430, y, 612, y + 14});

            // The "0" is a placeholder that FillBetAmounts replaces once all rows exist. With
            // three digits and numbers only, the largest amount that can be typed is 999.
            auto* info = new TextInfo("0", RECT{617, y, 676, y + 14}, 16, 36, kNormalText, kWhite);
            info->SetTextColorOn(kSelectedText, kWhite);
            info->SetMaxLength(AmountDigits);
            info->NumbersOnly();
            m_fields[k] = new CEditTextShell(m_screen, info, row.id);
            m_fields[k]->SetHelpTextId(row.fieldHelp);

            const bool on = m_settings->SideGameFlags().GetFlag(row.flag);
            // The box reaches two units beyond the text row at top and bottom so that both share a
            // centre: for top 228 the text spans 228 to 242 and the box 226 to 244.
            m_boxes[k] = new CheckBoxShell(m_screen, row.id, RECT{685, y - 2, 705, y + 16},
                                           on ? BUTTON_ON : BUTTON_OFF, nullptr,
                                           new TextInfo("", RECT{685, y - 2, 705, y + 16}, 14, 36, kBlack),
                                           BoxPictureFirst, BoxPictureSecond, 1.0f);
            m_boxes[k]->SetHelpTextId(row.boxHelp);
        }
        m_labels[RowCount] = RulePageParts::MakeLabel(HeadingText, RECT{432, 464, 492, 478});
        FillBetAmounts();
    }
    TabShell::Activate();
}

void CSideGamesTab::FillBetAmounts()
{
    if (!m_settings)
        return;
    for (int k = 0; k < RowCount; ++k)
        if (m_fields[k])
            m_fields[k]->SetText(std::to_string(m_settings->BetAmount(s_rows[k].betIndex)).c_str());
}

bool CSideGamesTab::Open()
{
    if (!TabShell::Open())
        return false;
    m_screen->PauseAnimations();
    for (AnimatedText* label : m_labels)
        ShowAnimation(label);
    for (int k = 0; k < RowCount; ++k)
    {
        AddControl(m_fields[k]);
        AddControl(m_boxes[k]);
    }
    m_screen->PlayAnimations();
    return true;
}

bool CSideGamesTab::Close()
{
    if (!TabShell::Close())
        return false;
    for (AnimatedText* label : m_labels)
        HideAnimation(label);
    for (int k = 0; k < RowCount; ++k)
    {
        // Editing ends before the field is hidden, so a closed page leaves no field in edit mode.
        if (m_fields[k])
            m_fields[k]->SetEditing(false);
        HideControl(m_fields[k]);
        HideControl(m_boxes[k]);
    }
    return true;
}

bool CSideGamesTab::Tick()
{
    // The fields and boxes keep their values until the page commits.
    GetCommand();
    return CGolfShell::Tick();
}

void CSideGamesTab::ApplySideGames()
{
    // Without widgets there is nothing to read, and the record keeps what it has.
    if (!m_settings || !m_fields[0])
        return;
    // An amount is stored even when its box is unticked, so switching a bet off does not lose its
    // sum. Typing 25 in the first row stores 25 as bet 4, and that row's box sets SIDE_USELOWBALL.
    for (int k = 0; k < RowCount; ++k)
        m_settings->BetAmount(s_rows[k].betIndex,
                              RulePageParts::ReadAmount(m_fields[k]->GetText().GetString()));
    for (int k = 0; k < RowCount; ++k)
        m_settings->SideGameFlags().SetFlag(s_rows[k].flag, RulePageParts::IsTicked(m_boxes[k]));
}

void CSideGamesTab::CommitToSettings()
{
    ApplySideGames();
}

int CSideGamesTab::Deactivate()
{
    // The order matters: the values are read from the widgets first, then the page is closed, and
    // the widgets are deleted last.
    ApplySideGames();
    Close();
    DestroyWidgets();
    return CGolfShell::Deactivate();
}

void CSideGamesTab::DestroyWidgets()
{
    for (int k = 0; k < RowCount; ++k)
    {
        // The page must let go of a control before it is deleted, or it would be left with a
        // dangling pointer. Setting the pointers to null lets the destructor run this again after
        // Deactivate.
        RemoveControl(m_fields[k]);
        delete m_fields[k];
        m_fields[k] = nullptr;
        RemoveControl(m_boxes[k]);
        delete m_boxes[k];
        m_boxes[k] = nullptr;
    }
    for (AnimatedText*& label : m_labels)
    {
        delete label;
        label = nullptr;
    }
}
