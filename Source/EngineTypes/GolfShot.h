#pragma once
// The golfer's shot set-up: a few parameters that shape the next swing (how the ball sits in the
// stance, how open the face is, how hard the golfer hits). The interface's shot-setup panel sets
// them through its slider, and the golfer's skeleton takes them before the swing.

#include <cstddef>

struct SWINGINFO_MSG;

// The set-up parameters of a shot, by index.
enum ShotSetupType : int
{
    SHOTSETUP_BALLPOSITION = 0, // ball back (below 0) or forward in the stance
    SHOTSETUP_FACEANGLE = 1,    // closed (below 0) or open club face
    SHOTSETUP_STANCE = 2,       // closed (below 0) or open stance
    SHOTSETUP_HANDS = 3,        // hands behind or ahead of the ball
    SHOTSETUP_POWER = 4,        // the share of a full swing a chip or pitch takes
    SHOTSETUP_COUNT = 5,
};

class GolfShotC
{
public:
    GolfShotC() = default;

    // The kind of set-up, as the shot type of the swing record numbers it (ShotTypeE: normal,
    // knock-down, punch, flop, putt, chip); anything else is normal.
    void SetType(int type) { m_type = type >= 0 && type <= kLastType ? type : 0; }
    int GetType() const { return m_type; }

    // Sets a parameter to a value, or adds the value to it when relative. An index outside the
    // parameters is ignored (false).
    bool Adjust(int parameter, float value, bool relative);
    // The value of a parameter; 0 outside the parameters.
    float GetParameter(int parameter) const;
    // Every parameter back to 0 and the kind normal (a plain full swing).
    void Reset();
    // How many adjustments the shot has had, so a caller can tell a new set-up from an old one.
    int GetChangeCount() const { return m_changes; }

    // Fills the swing record's shot type, spin and loft from the set-up: the kind is the shot type;
    // the ball played forward of the kind's usual place launches higher with less spin, back of it
    // lower with more; a chip played softer goes higher with more spin, firmer lower with less.
    void FillSwing(SWINGINFO_MSG& swing) const;

private:
    static constexpr int kLastType = 5;
    float m_parameters[SHOTSETUP_COUNT] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    int m_type = 0;
    int m_changes = 0;
};

// The golfer's skeleton as the swing sees it: it holds the set-up it will swing with and the club
// the set-up was made for.
class SkeletonC
{
public:
    void SetShot(const GolfShotC& shot, int club)
    {
        m_shot = shot;
        m_club = club;
    }
    const GolfShotC& GetShot() const { return m_shot; }
    int GetShotClub() const { return m_club; }

private:
    GolfShotC m_shot;
    int m_club = -1;
};
