#include "Game/App/PairingShell.h"

#include "Game/App/AppShell.h"
#include "Game/Screens/FrontEnd/PlayerNumbers.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Engine/Commands.h"
#include "Engine/GolferStore.h"
#include "Engine/NetworkCommand.h"
#include "Engine/SeasonCommand.h"
#include "Engine/SystemCommand.h"
#include "Engine/Golf/GolfPhysics.h"
#include "Platform/Utils/Random.h"

#include <algorithm>

namespace
{
const RECT kScreenRect{0, 0, 800, 600};

// Groups of more than this many golfers are not chosen unless no smaller size suits.
const int kUsualGroupSize = 4;
// The field is split into groups of up to this many, whatever the local golfers ask.
const int kLargestField = 8;
// A practice golfer may take as many mulligans as it likes.
const int kUnlimitedMulligans = 255;

CPlayer* GolferAt(PlayerReferenceArray& golfers, int index)
{
    PlayerReference* ref = golfers.GetAt(index);
    return ref ? ref->GetPlayer() : nullptr;
}
} // namespace

CPairingShell::CPairingShell(CShell* top)
    : CGameScreen(top, kScreenRect), m_settings(CSystemCommand().GetGameSettings()),
      m_teamSize(m_settings->TypeOfPlayTeamSize())
{
    SetResult(APP_START_LEVEL);
}

int CPairingShell::ChooseGroupSize(int golfers, int localHumans, int teamSize, int minGroup, int maxGroup,
                                   bool tournamentStroke, CUIntArray* allowed)
{
    // A size of 0 (or less) from the type of play would divide by zero below; such a game is
    // played as one golfer per team and per group at the least.
    if (teamSize < 1)
        teamSize = 1;
    if (minGroup < 1)
        minGroup = 1;
    if (maxGroup < 1)
        maxGroup = 1;
    if (golfers < 0)
        golfers = 0;
    if (localHumans < 0)
        localHumans = 0;

    // This machine's golfers in whole teams.
    const int humans = (localHumans + teamSize - 1) / teamSize * teamSize;
    const int field = golfers < kLargestField ? golfers : kLargestField;
    const int wanted = humans > field ? humans : field;
    const int upper = maxGroup < wanted ? maxGroup : wanted;

    int largestUsual = 0;
    int smallest = 0;
    for (int size = minGroup > humans ? minGroup : humans; size <= upper; ++size)
    {
        if (size % teamSize != 0)
            continue;
        // The last group may be smaller, but not below the smallest group the game allows.
        const int rest = golfers % size;
        if (rest != 0 && rest < minGroup)
            continue;
        if (allowed)
            allowed->Add(static_cast<UINT>(size));
        if (!smallest)
            smallest = size;
        if (size <= kUsualGroupSize)
            largestUsual = size;
    }

    int size = largestUsual ? largestUsual : (smallest ? smallest : upper);
    if (tournamentStroke)
        size = localHumans;
    return size < 1 ? 1 : size;
}

bool CPairingShell::IsRemoteHost()
{
    if (!m_settings->IsRemoteGame())
        return false;
    NetworkCommand network;
    return network.GetClientId(-1) == network.GetHostId();
}

void CPairingShell::SendGameToEveryone()
{
    NetworkCommand network;
    network.SendPlayerList(-1);
    network.SendGameSettings(-1);
}

bool CPairingShell::SetTournamentScores()
{
    return SeasonCommand().TournamentSetPlayerScores() != 0;
}

int CPairingShell::GetHelpIdAtPoint(POINT* point, int)
{
    return CGameScreen::GetHelpIdAtPoint(point, HelpTopic);
}

bool CPairingShell::PairingIsMadeHere()
{
    // A new local game is paired here, a network game by its host; a resumed game and a network
    // client keep the pairings they have.
    return (m_settings->NewGame() && !m_settings->IsRemoteGame()) || IsRemoteHost() || m_scoresSet;
}

void CPairingShell::CountLocalHumans()
{
    PlayerReferenceArray& golfers = m_settings->GetSelectedPlayers();
    m_localHumans = 0;
    for (int i = 0; i < golfers.GetSize(); ++i)
    {
        CPlayer* player = GolferAt(golfers, i);
        if (player && player->IsLocalHuman())
            ++m_localHumans;
    }
}

void CPairingShell::ComputeGroupSize()
{
    const bool tournamentStroke = m_settings->Tournament() && m_settings->TypeOfPlay() == TYPEOFPLAY_STROKE;
    m_allowedGroupSizes.RemoveAll();
    m_groupSize = ChooseGroupSize(m_settings->GetSelectedPlayers().GetSize(), m_localHumans, m_teamSize,
                                  m_settings->TypeOfPlayMinGroupSize(), m_settings->TypeOfPlayMaxGroupSize(),
                                  tournamentStroke, &m_allowedGroupSizes);
}

void CPairingShell::DrawOrder()
{
    // Teams that carry scores are drawn as a whole (runs of a team's size from the end of the
    // selection); otherwise every golfer is drawn alone.
    PlayerReferenceArray& golfers = m_settings->GetSelectedPlayers();
    const int unit = m_scoresSet && m_teamSize > 1 ? m_teamSize : 1;
    // A later round of an event draws from the game's own seed and the round, so that an event
    // saved and restored between its rounds is paired as the one never saved.
    const int round = m_settings->Holes72();
    Golf::GolfRandom later(0);
    if (round > 1)
    {
        uint64_t seed = static_cast<uint64_t>(round) * 0x9E3779B97F4A7C15ull;
        const auto* guid = reinterpret_cast<const unsigned char*>(m_settings->GameGUID());
        for (size_t i = 0; i < sizeof(GUID); ++i)
            seed = seed * 131 + guid[i];
        later.Seed(seed);
    }
    for (int last = golfers.GetSize() - 1; last >= 0; last -= unit)
    {
        const int draw = round > 1 ? later.Below(DrawRange) : random(DrawRange);
        for (int i = last; i > last - unit && i >= 0; --i)
            if (CPlayer* player = GolferAt(golfers, i))
                player->Pairing(draw);
    }
    PlayerReference::SortByPairing(golfers);
}

void CPairingShell::PairInOrder()
{
    PlayerReferenceArray& golfers = m_settings->GetSelectedPlayers();
    for (int i = 0; i < golfers.GetSize(); ++i)
        if (CPlayer* player = GolferAt(golfers, i))
            player->Pairing(i / m_groupSize);
}

void CPairingShell::GatherLocalHumans()
{
    // Only the watched group is played at this machine: a golfer of this machine drawn into
    // another group could never take a turn. When the group size leaves room for all of them,
    // they are moved into the group of the last of them (the one watched), each in the place of a
    // golfer of another machine or a computer golfer, who takes the human's place in turn. Teams
    // drawn whole stay as they were drawn.
    if (m_localHumans < 2 || m_localHumans > m_groupSize || (m_scoresSet && m_teamSize > 1))
        return;
    PlayerReferenceArray& golfers = m_settings->GetSelectedPlayers();
    const int count = golfers.GetSize();
    auto isLocalHuman = [&](int i)
    {
        CPlayer* player = GolferAt(golfers, i);
        return player && player->IsLocalHuman();
    };
    int last = -1;
    for (int i = 0; i < count; ++i)
        if (isLocalHuman(i))
            last = i;
    if (last < 0)
        return;
    int begin = last / m_groupSize * m_groupSize;
    // The last group may be too small for them all: then the first group, which is whole.
    if (std::min(begin + m_groupSize, count) - begin < m_localHumans)
        begin = 0;
    const int end = std::min(begin + m_groupSize, count);
    for (int i = 0; i < count; ++i)
    {
        if ((i >= begin && i < end) || !isLocalHuman(i))
            continue;
        for (int j = end - 1; j >= begin; --j)
        {
            if (isLocalHuman(j))
                continue;
            PlayerReference* human = golfers.GetAt(i);
            golfers.CPtrArray::SetAt(i, golfers.GetAt(j));
            golfers.CPtrArray::SetAt(j, human);
            break;
        }
    }
}

std::vector<CPlayer*> CPairingShell::ChosenGolfers()
{
    std::vector<CPlayer*> chosen;
    PlayerReferenceArray& golfers = m_settings->GetSelectedPlayers();
    for (int i = 0; i < golfers.GetSize(); ++i)
    {
        CPlayer* player = GolferAt(golfers, i);
        if (player && !player->IsAIGroup() && !player->IsRemote())
            chosen.push_back(player);
    }
    return chosen;
}

void CPairingShell::WatchThePlayersGroup(const std::vector<CPlayer*>& chosen)
{
    PlayerReferenceArray& golfers = m_settings->GetSelectedPlayers();
    m_settings->WatchGroup(0);
    bool human = false;
    for (int i = 0; i < golfers.GetSize(); ++i)
    {
        CPlayer* player = GolferAt(golfers, i);
        if (player && player->IsLocalHuman())
        {
            m_settings->WatchGroup(player->Pairing());
            human = true;
        }
    }
    if (human)
        return;
    // Without a human golfer here the player still watches his own golfers: the group of the
    // first golfer he chose, not one of the field (a season tournament's computer golfers) that
    // plays around it.
    for (int i = 0; i < golfers.GetSize(); ++i)
    {
        CPlayer* player = GolferAt(golfers, i);
        if (player && std::find(chosen.begin(), chosen.end(), player) != chosen.end())
        {
            m_settings->WatchGroup(player->Pairing());
            return;
        }
    }
}

void CPairingShell::FaceTheFeaturedGolfer()
{
    // The featured-golfer challenge is played against the featured golfer: he plays in the watched
    // group (that of the last golfer of this machine, else the first), in the place of a golfer
    // who is not of this machine, who takes his place in turn.
    if (m_settings->TypeOfPlay() != TYPEOFPLAY_TOLVO || m_settings->IsPlayNowGame() || m_groupSize < 2)
        return;
    PlayerReferenceArray& golfers = m_settings->GetSelectedPlayers();
    const int count = golfers.GetSize();
    int featured = -1;
    int last = -1;
    for (int i = 0; i < count; ++i)
    {
        CPlayer* player = GolferAt(golfers, i);
        if (GolferStore::IsFeaturedGolfer(player))
            featured = i;
        else if (player && player->IsLocalHuman())
            last = i;
    }
    if (featured < 0)
        return;
    const int begin = last < 0 ? 0 : last / m_groupSize * m_groupSize;
    const int end = std::min(begin + m_groupSize, count);
    if (featured >= begin && featured < end)
        return;
    for (int i = end - 1; i >= begin; --i)
    {
        CPlayer* player = GolferAt(golfers, i);
        if (player && player->IsLocalHuman())
            continue;
        PlayerReference* moved = golfers.GetAt(i);
        golfers.SetAt(i, golfers.GetAt(featured));
        golfers.SetAt(featured, moved);
        return;
    }
}

void CPairingShell::Activate()
{
    CountLocalHumans();
    if (!PairingIsMadeHere())
    {
        CGameScreen::Activate();
        ComputeGroupSize();
        OnForward();
        return;
    }

    // Golfers beyond what the game takes are dropped; a number that does not suit the game was
    // refused on the golfer selection already, so the answer is not needed here.
    CheckPlayerNumbers(m_settings->GetSelectedPlayers(), true);
    const std::vector<CPlayer*> chosen = ChosenGolfers();
    m_settings->ExpandGroupReferences();
    // The groups are counted on the field as it plays: after the drop, with every computer golfer
    // group's members in place of the group.
    ComputeGroupSize();
    if (SetTournamentScores())
        m_scoresSet = true;

    DrawOrder();
    PlayerReferenceArray& golfers = m_settings->GetSelectedPlayers();
    if (m_scoresSet)
        PlayerReference::SortByTeamScores(golfers);
    else
        PlayerReference::SortByScores(golfers);
    GatherLocalHumans();
    FaceTheFeaturedGolfer();
    PairInOrder();

    CGameScreen::Activate();
    PairInOrder();
    WatchThePlayersGroup(chosen);
    OnForward();
}

void CPairingShell::PrepareGolfersForRound()
{
    PlayerReferenceArray& golfers = m_settings->GetSelectedPlayers();
    const int mulligans = m_settings->IsPracticeGame() ? kUnlimitedMulligans : m_settings->MulligansAllowed();
    const bool sideGame = m_settings->TypeOfPlay() == TYPEOFPLAY_SKINS || m_settings->SideBets();
    for (int i = golfers.GetSize() - 1; i >= 0; --i)
    {
        CPlayer* player = GolferAt(golfers, i);
        if (!player)
            continue;
        if (player->GetRedress())
            player->RedressBody();
        player->SetRunningHoleNumber(m_settings->FirstHoleNumber() - 1);
        // Setting the allowance also starts the count of mulligans used again.
        player->SetMulligansLeft(mulligans);
        player->SetWinnings(sideGame ? 0 : -1);
        if (player->IsAIGolfer())
            AICalcAbility::InitNewRound(static_cast<AIGolfer*>(player));
    }
}

bool CPairingShell::OnForward()
{
    if (IsRemoteHost())
        SendGameToEveryone();
    // A later round of a four-round event goes on from where the last round left the golfers.
    if (m_settings->Holes72() <= 1)
        PrepareGolfersForRound();
    return CGameScreen::OnForward();
}

bool CPairingShell::OnDone()
{
    if (CErrorCommand().ReallyQuit(false, false, false))
    {
        SetResult(APP_MAIN_MENU);
        PostCommand(-1);
    }
    return true;
}
