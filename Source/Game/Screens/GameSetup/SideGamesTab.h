#pragma once
// The side-games page of the game setup screen: thirteen side bets, each with an amount and a box
// that switches it on. Nothing is written while the page is shown; the amounts and the boxes go
// into the settings record when the setup screen asks its pages to commit (before the defaults
// are saved or another machine is told) and again when the page goes with the screen.

#include "Game/Screens/GameSetup/GameSetupShell.h"
#include "Game/Framework/TabShell.h"

#include <cstdint>

class AnimatedText;
class CEditTextShell;
class CGameSettings;
class CheckBoxShell;

class CSideGamesTab : public TabShell, public IGameSetupPage
{
public:
    enum : int
    {
        RowCount = 13,
        HeadingText = 30003,
        AmountDigits = 3,
        BoxPictureFirst = 1029,
        BoxPictureSecond = 1028,
    };

    // One bet of the page, top to bottom: its text (also the command of its field and box), where
    // its amount goes in the record, its side-game flag, its label's top and its help texts.
    struct Row
    {
        int id;
        int betIndex;
        uint32_t flag;
        int top;
        int boxHelp;
        int fieldHelp;
    };
    static const Row s_rows[RowCount];

    CSideGamesTab(GameSetupShell* screen, CGameSettings* settings, const RECT& rect);
    ~CSideGamesTab() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool Open() override;
    bool Close() override;

    void CommitToSettings() override;
    // Each field shows its bet's amount.
    void FillBetAmounts();
    // Amounts and flags from the fields and boxes into the record.
    void ApplySideGames();

    CEditTextShell* GetField(int row) const { return m_fields[row]; }
    CheckBoxShell* GetBox(int row) const { return m_boxes[row]; }
    AnimatedText* GetLabel(int index) const { return m_labels[index]; }

private:
    void DestroyWidgets();

    GameSetupShell* m_setup;
    // The thirteen row labels in row order, then the heading over the last three rows.
    AnimatedText* m_labels[RowCount + 1] = {};
    CEditTextShell* m_fields[RowCount] = {};
    CheckBoxShell* m_boxes[RowCount] = {};
    CGameSettings* m_settings;
};
