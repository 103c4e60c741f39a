#pragma once
// The step between the choice of golfers and the start of the level: it splits the selected
// golfers into playing groups, chooses the group this machine watches, prepares every golfer for
// a new round, hands the final golfer list and settings to the other machines of a network game,
// and lets the top shell start the level. It builds nothing on screen: all of it happens when it
// is activated, and it closes at once with the command that starts the level.

#include "Game/Framework/GameScreen.h"
#include "Platform/Mfc/Types.h"

#include <vector>

class CGameSettings;
class CPlayer;

class CPairingShell : public CGameScreen
{
public:
    enum : int
    {
        HelpTopic = 59,
        // Each unit of golfers gets a random number below this as its place in the draw.
        DrawRange = 32767,
    };

    explicit CPairingShell(CShell* top);

    void Activate() override;
    bool OnForward() override;
    bool OnDone() override;
    int GetHelpIdAtPoint(POINT* point, int defaultId) override;

    // The number of golfers per group for a field of golfers, of whom localHumans are this
    // machine's, playing in teams of teamSize, in groups of minGroup to maxGroup golfers; a
    // tournament's stroke play keeps this machine's golfers together. Sizes below 1 count as 1.
    // The sizes that split the field well are added to allowed (when given) in rising order.
    // Always at least 1.
    static int ChooseGroupSize(int golfers, int localHumans, int teamSize, int minGroup, int maxGroup,
                               bool tournamentStroke, CUIntArray* allowed = nullptr);

    int GetGroupSize() const { return m_groupSize; }
    int GetTeamSize() const { return m_teamSize; }
    int GetLocalHumans() const { return m_localHumans; }
    bool ScoresSet() const { return m_scoresSet; }
    const CUIntArray& GetAllowedGroupSizes() const { return m_allowedGroupSizes; }

protected:
    // The engine's network and season services, one place each, so that a test can stand in for
    // the machines of a network game and for a season.
    // True on the machine that hosts a network game.
    virtual bool IsRemoteHost();
    // Sends the golfer list and the game settings to every other machine.
    virtual void SendGameToEveryone();
    // Gives the golfers their tournament scores so far: true when they have some to pair by.
    virtual bool SetTournamentScores();

private:
    bool PairingIsMadeHere();
    void CountLocalHumans();
    void ComputeGroupSize();
    void DrawOrder();
    void GatherLocalHumans();
    // In the featured-golfer challenge, puts the featured golfer into the watched group.
    void FaceTheFeaturedGolfer();
    void PairInOrder();
    // The golfers of this machine the player chose himself, before any computer golfer group
    // among them is opened into its members.
    std::vector<CPlayer*> ChosenGolfers();
    // The group of the last human golfer of this machine; without one, that of the first golfer
    // the player chose.
    void WatchThePlayersGroup(const std::vector<CPlayer*>& chosen);
    void PrepareGolfersForRound();

    CGameSettings* m_settings;
    CUIntArray m_allowedGroupSizes;
    int32_t m_teamSize;
    int32_t m_groupSize = 1;
    int32_t m_localHumans = 0;
    bool m_scoresSet = false;
};
