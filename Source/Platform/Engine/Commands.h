#pragma once
// Short-lived facades onto the engine, built on the caller's stack for one scope.

#include "Platform/Win/WinTypes.h"

#include <cstdint>

class CGolfKernel;
class CPlayer;

class CGolfCommand
{
public:
    // Binds to the process's kernel.
    CGolfCommand();
    // Binds to the given kernel (the application's own command).
    explicit CGolfCommand(CGolfKernel* kernel);
    virtual ~CGolfCommand() = default;
    virtual int Execute() { return 0; }
    CGolfKernel* GetKernel() const { return m_kernel; }

protected:
    CGolfKernel* m_kernel;
};

// The game being played: selected by game id (a group's pairing number).
class CGameCommand : public CGolfCommand
{
public:
    CGameCommand() = default;
    explicit CGameCommand(int gameId) : m_gameId(gameId) {}
    void Select(int gameId) { m_gameId = gameId; }
    int GetGameId() const { return m_gameId; }
    // The golfer at an index of the selected game, or null while no round runs.
    CPlayer* GetPlayer(int index);

private:
    int m_gameId = -1;
};

// The engine's sound service: every sound of the program goes through the kernel's sound manager.
class CSoundCommand : public CGolfCommand
{
public:
    // Plays an interface sound by number, or a wave file; answers whether it sounds (false without
    // a kernel, and whenever the sound manager plays nothing).
    bool Play(int sound);
    bool Play(const char* path, bool stream);
    void FlushAllSounds();
    void StartMusic(int music);
    void StopMusic();
    void TurnOn();
};

class CAnimationCommand : public CGolfCommand
{
public:
    void UpdateAnimations();
    void Pause();
    void Play();
};

class ScriptCommand : public CGolfCommand
{
public:
    void Select(int situation) { m_situation = situation; }
    bool LoadFromFile(const char* name, const char* second = nullptr);
    void Unload(const char* name = nullptr);

private:
    int m_situation = 0;
    const char* m_lastLoaded = nullptr;
};

// Boxes and questions the engine shows through the program's message manager.
class CErrorCommand : public CGolfCommand
{
public:
    int Show(const char* text, const char* caption, UINT type);
    int Show(const char* text, int captionId, UINT type);
    int Show(int textId, const char* caption, UINT type);
    int Show(int textId, int captionId, UINT type);
    // Asks whether the player really wants to quit the running game; warnHandicap adds the note
    // that the handicap is being calculated. Answers true to go on quitting.
    bool ReallyQuit(bool warnHandicap, bool remote, bool network);
    // Tells the player that a saved game or replay could not be loaded.
    void LoadError(const char* path);
};

// Base of the engine's commands with a virtual destructor of their own.
class DCommand
{
public:
    virtual ~DCommand() = default;
};

class RenderCommand : public DCommand
{
public:
    void EnableReflections(bool on);
};

// The engine's queue of messages from remote players.
class RemoteMessage
{
public:
    static void Flush();
};

// The waving flag on the green.
class WavingFlag2
{
public:
    static void ToggleWind();
    static bool WindOn();
};
