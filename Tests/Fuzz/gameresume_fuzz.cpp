// A game file loaded, resumed and played on the way the program restores a saved game or its
// backup: the golfers, cards, balls and round records the file holds are put into a new game of
// the course, the hole broken off is resumed, and a few turns are played with a firm swing of the
// club each golfer holds (a computer golfer's planning would cost most of the run), then the hole
// is played out and the next one begun.
//
// The input is a game file without its closing CRC, which is added so that the fuzzer reaches the
// records. Whatever the file held, the game never faults and its cards stay within their bounds.

#include "FuzzSupport.h"

#include "Engine/Commands.h"
#include "Engine/CourseManager.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/TBFile.h"

#include <memory>

namespace
{
CGameSettings& Settings()
{
    return *CSystemCommand().GetGameSettings();
}

CGolfKernel& Kernel()
{
    static std::unique_ptr<CGolfKernel> kernel = [] {
        Fuzz::UserFolder();
        Files::SetInstallFolder(PARVELLA_SOURCE_DATA);
        CCourseManager::Instance().SetCourseFolder("");
        CCourseManager::Instance().FindAllCourses();
        auto made = std::make_unique<CGolfKernel>();
        Fuzz::Check(CCourseManager::Instance().CreateCourse(CCourseManager::DefaultCourseGuid(), Settings()) != nullptr,
                    "the course is there");
        return made;
    }();
    return *kernel;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CGolfKernel& kernel = Kernel();
    // The engine's record of calls (kept for tests) would otherwise grow input after input.
    EngineCalls::Clear();
    kernel.GameManager()->RemoveAllGames();
    Settings().FlushSelectedPlayers();

    std::string whole(reinterpret_cast<const char*>(data), size);
    const uint32_t crc = TBFile::Crc32(whole.data(), whole.size());
    whole.append(reinterpret_cast<const char*>(&crc), 4);
    const std::string path =
        Fuzz::WriteFile("Save/Resume.glf", reinterpret_cast<const uint8_t*>(whole.data()), whole.size());
    if (!Settings().LoadFromFile(path.c_str(), true))
    {
        Settings().FlushSelectedPlayers();
        return 0;
    }

    CGameCommand game;
    if (game.Create(0) == 0 && game.StartGame(nullptr, true))
    {
        Round::RoundGame* round = kernel.GameManager()->GetGame(0);
        if (round)
            round->SetSwingChooser([](CPlayer&, const Round::HoleSetup&, SWINGINFO_MSG& swing) {
                swing.m_power = 0.85f;
                swing.m_accuracy = 0.0f;
                swing.m_spin = 0.0f;
                return true;
            });
        if (!game.IsHoleFinished())
            game.ResumeHole();
        // A few turns of the hole broken off, then the round played out hole by hole.
        for (int turn = 0; turn < 3 && round && !game.IsHoleFinished(); ++turn)
        {
            const int next = round->NextToPlay();
            if (next < 0)
                break;
            PlayerCommand player(0, next);
            if (!player.StartTurn())
                break;
            round->PlayChosenSwing(next);
            player.FinishTurn();
        }
        // The hole is played out, and the next one begun.
        game.FinishHole();
        if (!game.IsEndOfRound())
            game.StartHole();
        for (int i = 0; round && i < round->NumPlayers(); ++i)
            for (int hole = 1; hole <= 18; ++hole)
            {
                const int strokes = round->GetCard(i).holes[hole - 1].strokes;
                Fuzz::Check(strokes >= 0 && strokes <= 1000, "a hole's strokes within bounds");
            }
    }
    kernel.GameManager()->RemoveAllGames();
    Settings().FlushSelectedPlayers();
    return 0;
}
