#pragma once
// What a client machine's waiting screens share while the host of a network game sets it up: they
// wait for the host's game settings (network record kind 2), which may have come before the screen
// opened (the network session hands records to the tree as they come, whether or not a screen is
// there to see them), and they do not wait for ever: after a bound, as soon as the host has gone,
// or when the player goes back, the client leaves the game and returns to the lobby.

#include "Platform/Utils/StampClock.h"
#include "Platform/Win/WinTypes.h"

struct ShellEvent;

class HostSettingsWait
{
public:
    enum : int
    {
        // The network record of the host's game settings.
        SettingsRecord = 2,
        // The top shell asks the running network session for its lobby again.
        BackToLobby = 176,
    };
    // How long a client waits for the host's settings before it gives up (milliseconds).
    static constexpr DWORD kDefaultBound = 180000;

    explicit HostSettingsWait(DWORD bound = kDefaultBound) : m_bound(bound) {}

    // The wait begins (the screen opened): true when the host's settings of the current game
    // arrived already, so the screen can go on at once.
    bool Start();
    // A shell message that the screen received: true, once, when it is the host's settings.
    bool IsSettings(const ShellEvent* event);
    // Looked at on every step while the screen waits: true, once, when the connection noted the
    // host's settings of the current game although no record of them reached the screen (the tree
    // hands a record to the first shell that takes it, and that need not be this screen).
    bool Arrived();
    // True once the bound has passed without the settings (never before Start or after the end).
    bool Expired() const;
    // True once the game's host (the one there was when the wait began) is no longer in the game:
    // its connection closed, or it left the game's room. Nothing it sets up can come any more.
    bool HostGone() const;
    // The wait is over (settings taken, or given up).
    bool IsOver() const { return m_over; }
    void End() { m_over = true; }
    DWORD GetBound() const { return m_bound; }

    // The way back: this machine leaves the game it waited in.
    static void LeaveGame();

private:
    DWORD m_bound;
    bool m_started = false;
    bool m_over = false;
    // Channel 0: when the wait began.
    StampClock m_clock;
    // The host waited for (-1: none known when the wait began).
    int m_host = -1;
};
