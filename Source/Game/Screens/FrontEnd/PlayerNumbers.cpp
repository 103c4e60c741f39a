/*
 * Judges whether the chosen golfers fit the type of play, and words the problem when they do not.
 * Both functions share one answer code: above 0 the numbers are fine, 0 is a plain refusal, -1 to
 * -10 is how many golfers to add, and below -10 is how many to remove, less a further 10. On
 * request the check also deletes surplus computer golfers from the list it is given.
 */
#include "Game/Screens/FrontEnd/PlayerNumbers.h"

#include "EngineTypes/Player.h"
#include "Engine/Commands.h"
#include "Engine/SystemCommand.h"
#include "Platform/Language/Language.h"

#include <string>

namespace
{
enum : int
{
    TextNumberRefused = 29257,
    TextNumberWrong = 29256,
    TextAddLabel = 29235,
    TextRemoveLabel = 29236,
};

CPlayer* GolferAt(PlayerReferenceArray& golfers, int index)
{
    PlayerReference* ref = golfers.GetAt(index);
    return ref ? ref->GetPlayer() : nullptr;
}

// A computer golfer that came into the game as a member of a computer golfer group.
AIGolfer* GroupedComputerGolfer(CPlayer* player)
{
    if (!player || !player->IsAIGolfer())
        return nullptr;
    auto* golfer = static_cast<AIGolfer*>(player);
    const char* group = golfer->GetGroup();
    return group && group[0] ? golfer : nullptr;
}

// The object goes first, because after RemoveAt the index names another entry.
void DeleteAt(PlayerReferenceArray& golfers, int index)
{
    delete golfers.GetAt(index);
    golfers.RemoveAt(index);
}

void DeleteMember(CTypedPtrArray<CPtrArray, AIGolfer*>& members, int index)
{
    delete members.GetAt(index);
    members.RemoveAt(index);
}
} // namespace

// Computer golfers without a group name count as players, like people. With dropSurplus,
// ineligible group members and grouped golfers are deleted during the count itself, even if the
// answer then turns out to be a refusal.
int CheckPlayerNumbers(PlayerReferenceArray& golfers, bool dropSurplus)
{
    int players = 0;
    int computers = 0;
    // Runs backwards, so a deletion shifts only entries already visited.
    for (int i = golfers.GetSize() - 1; i >= 0; --i)
    {
        CPlayer* player = GolferAt(golfers, i);
        if (!player)
            continue;
        if (player->IsAIGroup())
        {
            CTypedPtrArray<CPtrArray, AIGolfer*>& members = static_cast<AIGroup*>(player)->GetMembers();
            for (int m = members.GetSize() - 1; m >= 0; --m)
            {
                AIGolfer* member = members.GetAt(m);
                if (member && !member->NotEligible())
                    ++computers;
                else if (dropSurplus)
                    DeleteMember(members, m);
            }
        }
        else if (GroupedComputerGolfer(player))
        {
            if (!player->NotEligible())
                ++computers;
            else if (dropSurplus)
                DeleteAt(golfers, i);
        }
        else
            ++players;
    }

    const CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (settings->IsPracticeGame() || settings->IsPlayNowGame())
    {
        // One golfer of this machine alone, always.
        CPlayer* first = golfers.GetSize() > 0 ? GolferAt(golfers, 0) : nullptr;
        return computers == 0 && players == 1 && first && first->IsLocalHuman() ? 1 : 0;
    }

    const int answer = CTeam::PlayerNumbersValid(players, computers);
    if (!dropSurplus || answer <= 0)
        return answer;

    // A positive answer is also the number of golfers to keep. With 2 players, two groups of 3 and
    // an answer of 4, the surplus is 4: the last group goes whole, then one member of the other.
    // Players are never removed.
    int surplus = players + computers - answer;
    for (int i = golfers.GetSize() - 1; i >= 0 && surplus > 0; --i)
    {
        CPlayer* player = GolferAt(golfers, i);
        if (!player)
            continue;
        if (player->IsAIGroup())
        {
            CTypedPtrArray<CPtrArray, AIGolfer*>& members = static_cast<AIGroup*>(player)->GetMembers();
            // The ineligible members went in the first pass, so the size counts only eligible
            // ones. A group no larger than the surplus is deleted whole, so no empty group stays
            // behind.
            if (members.GetSize() > surplus)
            {
                for (int m = members.GetSize() - 1; m >= 0 && surplus > 0; --m, --surplus)
                    DeleteMember(members, m);
            }
            else
            {
                surplus -= members.GetSize();
                DeleteAt(golfers, i);
            }
        }
        else if (GroupedComputerGolfer(player))
        {
            DeleteAt(golfers, i);
            --surplus;
        }
    }
    return answer;
}

// Returns true when a message was shown, so the caller knows the numbers were not accepted.
bool ShowPlayerNumbersProblem(int answer)
{
    if (answer > 0)
        return false;
    const int title = CSystemCommand().GetGameSettings()->GetTypeOfPlayString();
    if (answer == 0)
    {
        CErrorCommand().Show(TextNumberRefused, title, MB_OK);
        return true;
    }
    CString text;
    GetString(TextNumberWrong, text);
    CString label;
    std::string line;
    // An answer of -13 asks for 3 golfers to be removed, and -2 for 2 to be added; -10 itself
    // still means add 10.
    if (answer < -10)
    {
        GetString(TextRemoveLabel, label);
        line = std::string(label.GetString()) + ": " + std::to_string(-(answer + 10));
    }
    else
    {
        GetString(TextAddLabel, label);
        line = std::string(label.GetString()) + " " + std::to_string(-answer);
    }
    text += CString("\n") + line.c_str();
    CErrorCommand().Show(text, title, MB_OK);
    return true;
}
