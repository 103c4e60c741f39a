#pragma once
// The engine's root object: one per process, created at start-up and booted with the display and
// the program's message manager. Its accessors reach the engine's managers.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Round
{
class RoundGame;
class IShotSource;
class SeasonManager;
} // namespace Round

class CDisplay;
class CMessageManager;
class CCourseManager;
class CMachineSettings;
class CRenderSettings;
class CPlayNowGameSettings;

// The engine's sound manager as the program sees it: interface sounds, spoken wave files and the
// music, played through the sound library. It keeps what the program asked of it, so that the
// sound state can be seen while there is no audio output.
class CSoundManager
{
public:
    // Plays an interface sound by number. Answers whether it sounds: nothing plays for sound 0,
    // while the sound is turned off, while the switch below is clear, or after the library has
    // been shut down.
    bool Play(int sound);
    // Plays a game sound of a moment already known, delayMs milliseconds from now (the landing of
    // a ball in flight); the same rules as Play.
    bool PlayLater(int sound, int delayMs);
    // Speaks a line of the commentary (a wave file) on the announcers' volume; false when it does
    // not sound, as for Play.
    bool Speak(const std::string& path);
    // Plays a wave file (a path of the program's, mapped like every other); stream reads it as it
    // plays. A missing file plays nothing, as does anything Play (int) would not play.
    bool Play(const char* path, bool stream);
    // Stops every sound that is playing; the music goes on.
    void FlushAllSounds();
    // Chooses the music (9 the front end, 1 a game, 20 the final score) and plays it while the
    // sound is on.
    void StartMusic(int music);
    void StopMusic();
    // The ambience of the place under a round (1 the course's wind): a loop of its own at the
    // ambient volume, heard whatever the music does; it plays while the sound is on.
    void StartAmbience(int track);
    void StopAmbience();
    int CurrentAmbience() const;
    // Turns the sound on again, with the chosen music; turning it off stops what plays. Nothing
    // plays either while the machine settings have the sound disabled, and every sound is played
    // at the settings' volume of its kind.
    void TurnOn();
    void TurnOff();
    // The volumes of the machine settings go to the mixer now.
    void ApplyVolumes();

    int CurrentMusic() const { return m_music; }
    bool IsOn() const { return m_on; }
    // What the program has played: how many sounds, the last one (its number or path), and how
    // often every sound was flushed.
    int PlayCount() const { return m_playCount; }
    const std::string& LastPlayed() const { return m_lastPlayed; }
    int FlushCount() const { return m_flushCount; }

    // A one-byte switch the top shell clears while it ends a session of the wrong kind, so that
    // ending it makes no sound.
    unsigned char m_soundSwitch = 1;

private:
    // Plays on a volume channel of the sound library (SoundLibrary::Channel).
    bool PlaySample(const std::string& name, int channel, int delayMs = 0);

    int m_music = 0;
    bool m_on = true;
    int m_playCount = 0;
    int m_flushCount = 0;
    std::string m_lastPlayed;
};

// Keeps the engine's animations and steps them through the animation library.
class Animate;
class CModelManager;

class CAnimationManager
{
public:
    void AddAnimation(Animate* animation);
    void RemoveAnimation(Animate* animation);
    bool HasAnimation(Animate* animation) const;
    void SelectGame(int gameId) { m_gameId = gameId; }
    int SelectedGame() const { return m_gameId; }
    void CleanUp();
    void UpdateAnimations();
    void Pause();
    void Play();
    void ShowBrellStack(int depth);

private:
    std::vector<Animate*> m_animations;
    int m_gameId = -1;
};

// The engine's scripts, loaded by name.
class CScriptManager
{
public:
    bool LoadFromFile(const char* name, const char* second);
    void Unload(const char* name);
    bool IsLoaded(const char* name) const;
    int Count() const { return static_cast<int>(m_loaded.size()); }
    // Level: the number of a loaded script by its name, -1 when none has it.
    int IndexOf(const char* name) const;
    // The last response of a script (by number), and its event kinds switched off.
    int GetLastResponse(int script) const;
    void SetLastResponse(int script, int response);
    void EnableEvents(int script, int kind, bool on);
    bool EventsEnabled(int script, int kind) const;

    // Commentary: a script speaks each comment for the speaking time (milliseconds of the process
    // clock); stopping cuts it off.
    const char* Name(int script) const;
    int Find(const char* name) const;
    // The script speaks for the speaking time, or for as long as the line it is heard saying when
    // that is longer (heardMs).
    void Speak(int script, unsigned int heardMs = 0);
    void StopSpeaking(int script);
    bool IsSpeaking(int script) const;
    void SetSpeakingTime(unsigned int ms) { m_speakingTime = ms; }
    int NextResponse() { return ++m_lastSaid; }

private:
    std::map<int, std::pair<unsigned int, unsigned int>> m_speaking; // start tick, duration
    unsigned int m_speakingTime = 1500;
    int m_lastSaid = 0;
    std::vector<std::string> m_loaded;
    std::map<int, int> m_responses;
    std::map<int, uint32_t> m_disabledKinds;
};

// The renderer's switches the program touches.
class RenderKernel
{
public:
    void EnableReflections(bool on) { m_reflections = on; }
    bool ReflectionsOn() const { return m_reflections; }
    void SetTrancer(bool on) { m_trancer = on; }
    bool TrancerOn() const { return m_trancer; }
    void SetViewsOnTop(bool on) { m_viewsOnTop = on; }
    bool ViewsOnTop() const { return m_viewsOnTop; }

private:
    bool m_reflections = false;
    bool m_trancer = false;
    bool m_viewsOnTop = false;
};

// The engine's game manager: the games being played and the Play Now ladder's record.
class CGameManager
{
public:
    CGameManager();
    ~CGameManager();
    CGameManager(const CGameManager&) = delete;
    CGameManager& operator=(const CGameManager&) = delete;
    CPlayNowGameSettings* PlayNowSettings() { return m_playNow.get(); }

    // The game of a group: made from the live game settings' golfers whose pairing is the group
    // number, on the loaded course. The game id is the group number; a group again replaces its
    // game. Null when the group has no golfer.
    Round::RoundGame* CreateGame(int group);
    Round::RoundGame* GetGame(int gameId) const;
    // The ids of the games made, in order.
    std::vector<int> GameIds() const;
    // One past the highest game id (0 without games).
    int GetGameCount() const;
    void RemoveGame(int gameId);
    void RemoveAllGames();
    // Where every game's shots are played (the golf physics unless a test puts its own).
    void SetShotSource(Round::IShotSource* source) { m_shots = source ? source : m_physics.get(); }
    // Null puts the golf physics back.
    Round::IShotSource* GetShotSource() const { return m_shots; }

private:
    std::unique_ptr<CPlayNowGameSettings> m_playNow;
    std::map<int, std::unique_ptr<Round::RoundGame>> m_gameList;
    std::unique_ptr<Round::IShotSource> m_physics;
    Round::IShotSource* m_shots = nullptr;
};

class CKernel
{
public:
    virtual ~CKernel() = default;
};

class CGolfKernel : public CKernel
{
public:
    CGolfKernel();
    ~CGolfKernel() override;
    CGolfKernel(const CGolfKernel&) = delete;
    CGolfKernel& operator=(const CGolfKernel&) = delete;

    // Boots the engine on the display with the message manager; answers non-zero on success.
    int BootStrap(CDisplay* display, CMessageManager* messages);
    bool IsBooted() const { return m_booted; }
    // Ends what a session, a level or the hardware test left behind.
    void CleanUpSession();

    static CGolfKernel* GetKernel();

    CSoundManager* SoundManager() { return &m_sound; }
    CAnimationManager* AnimationManager() { return &m_animation; }
    CScriptManager* ScriptManager() { return &m_scripts; }
    RenderKernel* RenderManager() { return &m_render; }
    CMessageManager* MessageManager() { return m_messages; }
    CCourseManager* CourseManager();
    CGameManager* GameManager() { return &m_games; }
    CModelManager* ModelManager();
    // The season being played, and why its last load or save failed.
    Round::SeasonManager* SeasonManager() { return m_season.get(); }
    std::string& SeasonError() { return m_seasonError; }
    // Whether the last failed season read found its file there but damaged.
    bool& SeasonFileDamaged() { return m_seasonFileDamaged; }
    CMachineSettings* MachineSettings();
    CRenderSettings* RenderSettings();
    CDisplay* Display() { return m_display; }

    // Test seam: the next boot fails.
    static void FailNextBoot(bool fail);

private:
    CSoundManager m_sound;
    CAnimationManager m_animation;
    CScriptManager m_scripts;
    RenderKernel m_render;
    CGameManager m_games;
    std::unique_ptr<Round::SeasonManager> m_season;
    std::string m_seasonError;
    bool m_seasonFileDamaged = false;
    CMessageManager* m_messages = nullptr;
    CDisplay* m_display = nullptr;
    bool m_booted = false;
};
