#pragma once
// The legal notice screen: after the title, before the demonstration round. Like the title it
// cannot be skipped and keeps the cursor hidden.

#include "Game/Screens/FrontEnd/TitleShell.h"

class Animate;

// Shows the legal notice: a blank pause, the notice, another blank pause; then closes with
// APP_ZIDE_ROUND (183), on which the demonstration round is set up.
class LegalShell : public CDialogScreen
{
public:
    enum : int
    {
        Background = 1018,
        NoticePicture = 1007,
        NoticeSortOrder = 9,
        BlankCommand = 102,
        NoticeCommand = 101,
        LastBlankCommand = 103,
        FirstBlankTime = 1500,
        NoticeTime = 4000,
        LastBlankTime = 500,
        Result = 183,
    };

    explicit LegalShell(CShell* parent);
    ~LegalShell() override;

    void Activate() override;
    bool Tick() override;

    Animate* GetNotice() const { return m_notice; }

private:
    DWORD m_stepStart = 0;
    Animate* m_notice = nullptr;
};
