#pragma once
// The two small screens of the demonstration edition: the promotional screen (a hub with a movie,
// the credits and a choice this edition does not offer) and the closing screen shown when the
// player leaves the program.

#include "Game/Framework/DialogScreen.h"

class AnimatedText;

class CInsideNvShell : public CDialogScreen
{
public:
    enum : int
    {
        Background = 1200,
        TitleText = 29393,
        BackPicture = 1046,
        MovieChoice = 1203,
        CreditsChoice = 1205,
        UnavailableChoice = 1207,
        MainMenuResult = 102,
        MovieResult = 170,
        CreditsResult = 173,
        BackCommand = 29000,
    };
    static constexpr const char* kUnavailableText = "Not available in this version.";

    explicit CInsideNvShell(CShell* parent);
    ~CInsideNvShell() override;

    void Activate() override;
    bool Tick() override;
    bool OnBack() override;
    void CreateDoneButton();

    AnimatedText* GetTitle() const { return m_title; }

private:
    AnimatedText* m_title = nullptr;
};

class CZideExitShell : public CDialogScreen
{
public:
    enum : int
    {
        Background = 2790,
        // Input is only taken after this, and the screen closes by itself after the second.
        InputDelay = 5000,
        AutoClose = 20000,
        CloseCommand = 29000,
    };

    explicit CZideExitShell(CShell* parent);

    void Activate() override;
    bool Tick() override;
    bool OnKey(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    bool OnBack() override;

private:
    DWORD m_opened = 0;
    DWORD m_autoCloseStart = 0;
};
