// The clubs of a golfer's bag that the club table does not hold: each is made from two clubs of
// the table, between them or beyond them.

#include "Engine/Golf/GolfPhysics.h"

#include <algorithm>
#include <string>

namespace Golf
{
namespace
{
// A club outside the table: the table's clubs it is made from and how far it lies from the first
// towards the second (beyond the first when negative).
struct MadeClub
{
    int club;
    int from;
    int to;
    float share;
};
const MadeClub kMadeClubs[] = {
    {1, CLUB_DRIVER, CLUB_3WOOD, 1.0f / 3.0f}, // 1 wood
    {2, CLUB_DRIVER, CLUB_3WOOD, 2.0f / 3.0f}, // 2 wood
    {4, CLUB_3WOOD, CLUB_5WOOD, 0.5f},         // 4 wood
    {6, CLUB_5WOOD, CLUB_3IRON, 1.0f / 3.0f},  // 6 wood
    {7, CLUB_5WOOD, CLUB_3IRON, 2.0f / 3.0f},  // 7 wood
    {8, CLUB_3IRON, CLUB_4IRON, -2.0f},        // 1 iron
    {9, CLUB_3IRON, CLUB_4IRON, -1.0f},        // 2 iron
};

float Between(float a, float b, float share)
{
    return a + (b - a) * share;
}
} // namespace

ClubTable ClubTable::WithClub(int index, const ClubSpec& figures) const
{
    ClubTable table = *this;
    if (index >= 0 && index < CLUB_COUNT)
        table.m_clubs[index] = figures;
    return table;
}

ClubSpec InterfaceClubSpec(const ClubTable& table, int club)
{
    const int place = BagSlotOfClub(club);
    if (place >= 0)
        return table.Club(place);
    club = PlainClub(club);
    for (const MadeClub& made : kMadeClubs)
    {
        if (made.club != club)
            continue;
        const ClubSpec& a = table.Club(made.from);
        const ClubSpec& b = table.Club(made.to);
        ClubSpec figures;
        figures.name = club < 8 ? std::to_string(club) + "-wood" : std::to_string(club - 7) + "-iron";
        figures.loft = Between(a.loft, b.loft, made.share);
        figures.clubSpeed = Between(a.clubSpeed, b.clubSpeed, made.share);
        // No face sends the ball off at more than 1.5 times its own speed.
        figures.smash = std::min(Between(a.smash, b.smash, made.share), 1.5f);
        figures.launch = Between(a.launch, b.launch, made.share);
        figures.spin = Between(a.spin, b.spin, made.share);
        figures.carry = Between(a.carry, b.carry, made.share);
        figures.roll = std::max(0.0f, Between(a.roll, b.roll, made.share));
        return figures;
    }
    return table.Club(CLUB_PUTTER);
}
} // namespace Golf
