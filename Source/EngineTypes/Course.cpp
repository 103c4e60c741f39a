/*
 * Turns course file data into the loaded course and works out what lies at a point of a hole.
 * CCourse builds its holes first and then sets their pins from the game settings. CHole converts
 * between the file's yards and the engine's inches, and PositionAt joins the lie, its attribute
 * bits and the cup test into one position. PointInCube separately keeps a bounding block that
 * grows with its points.
 */
#include "EngineTypes/Course.h"

#include "EngineTypes/GameSettings.h"

#include <cmath>

// One lie can carry several bits: weeds keep the rough bit, so a test for rough finds them too.
uint32_t LieAttributes(CourseData::Lie lie)
{
    using CourseData::Lie;
    switch (lie)
    {
    case Lie::TeeBox:
        return POSATTR_TEEBOX | POSATTR_ONTHETEE;
    case Lie::Fairway:
        return POSATTR_FAIRWAY;
    case Lie::Rough:
        return POSATTR_ROUGH;
    case Lie::Weeds:
        return POSATTR_ROUGH | POSATTR_WEEDROUGH;
    case Lie::Fringe:
        return POSATTR_FRINGE;
    case Lie::Green:
        return POSATTR_GREEN;
    case Lie::Bunker:
        return POSATTR_BUNKER;
    case Lie::Water:
        return POSATTR_WATER | POSATTR_HAZARD | POSATTR_ALLOWSDROP;
    case Lie::OutOfBounds:
        return POSATTR_OUTOFBOUNDS;
    default:
        return 0;
    }
}

// Rough and weeds give the same kind here; only the attribute bits tell them apart.
LieType LieKind(CourseData::Lie lie)
{
    using CourseData::Lie;
    switch (lie)
    {
    case Lie::TeeBox:
        return LIE_TEE;
    case Lie::Fairway:
        return LIE_FAIRWAY;
    case Lie::Rough:
    case Lie::Weeds:
        return LIE_ROUGH;
    case Lie::Fringe:
        return LIE_FRINGE;
    case Lie::Green:
        return LIE_GREEN;
    case Lie::Bunker:
        return LIE_BUNKER;
    case Lie::Water:
        return LIE_WATER;
    case Lie::OutOfBounds:
        return LIE_OUTOFBOUNDS;
    default:
        return LIE_NONE;
    }
}

CHole::CHole(const CourseData::HoleData& data, int loadNumber)
    : m_data(data), m_loadNumber(loadNumber), m_holeLine(BuildHoleLine(data))
{
}

// Keeps m_pin within the pin list, which lets GetPinPosition index it unchecked once the list is
// not empty. With 4 pins, -1 becomes 0 and 9 becomes 3.
void CHole::SetPinNumber(int pin)
{
    if (PinCount() == 0)
        m_pin = 0;
    else
        m_pin = pin < 0 ? 0 : (pin >= PinCount() ? PinCount() - 1 : pin);
}

APosition CHole::GetPinPosition() const
{
    if (m_data.pins.empty())
        return APosition();
    const CourseData::Point2& pin = m_data.pins[static_cast<size_t>(m_pin)];
    return APosition(pin.x * kInchesPerYard, 0.0f, pin.z * kInchesPerYard);
}

APosition CHole::GetTeePosition(int teeType) const
{
    if (m_data.tees.empty())
        return APosition();
    // With two tees, type 2 falls back to index 1, the last tee.
    int index = teeType < 0 ? 0 : teeType;
    if (index >= TeeCount())
        index = TeeCount() - 1;
    const CourseData::Point2& tee = m_data.tees[static_cast<size_t>(index)].at;
    return APosition(tee.x * kInchesPerYard, 0.0f, tee.z * kInchesPerYard);
}

int CHole::GetYards(int teeType) const
{
    int index = teeType < 0 ? 0 : teeType;
    if (index >= TeeCount())
        index = TeeCount() - 1;
    return m_data.Yards(index, m_pin);
}

CourseData::Lie CHole::LieAt(const APosition& at) const
{
    // The lie is looked up in yards on the ground plane, so the height of the point plays no part.
    return m_data.LieAt({at.x / kInchesPerYard, at.z / kInchesPerYard});
}

Position CHole::PositionAt(const APosition& at) const
{
    const CourseData::Lie lie = LieAt(at);
    Position position;
    uint32_t attributes = LieAttributes(lie);
    // Only a green or fringe lie can be in the hole. The cup's edge counts: 2 inches from the pin
    // sets the bit, 3 inches does not.
    if (lie == CourseData::Lie::Green || lie == CourseData::Lie::Fringe)
    {
        if (at.FlatDistance(GetPinPosition()) <= kCupRadius)
            attributes |= POSATTR_INTHEHOLE;
    }
    position.UpdatePosition(at, attributes, LieKind(lie));
    return position;
}

CCourse::CCourse(const CourseData::CourseFile& file, CGameSettings& settings, CCourseManager* manager)
    : m_settings(settings), m_manager(manager), m_name(file.name), m_guid(file.guid)
{
    // The load number is the slot counted from 1; the hole's own number comes from the file data.
    for (int i = 0; i < CourseData::CourseFile::kHoles; ++i)
        m_holes.push_back(std::make_unique<CHole>(file.holes[i], i + 1));
    // Must follow the loop, as it walks the holes just made.
    ApplyPinPlacements();
}

int CCourse::GetPar() const
{
    int par = 0;
    // The practice grounds (holes 19 to 21) are not part of the round.
    for (const auto& hole : m_holes)
        if (hole->GetHoleNumber() <= CourseData::CourseFile::kRoundHoles)
            par += hole->GetPar();
    return par;
}

CHole* CCourse::GetHole(int number)
{
    // The bound is the number of loaded slots, not the length of the round.
    if (number < 1 || number > static_cast<int>(m_holes.size()))
        return nullptr;
    // A practice hole the course file does not give has no number.
    CHole* hole = m_holes[static_cast<size_t>(number - 1)].get();
    return hole->GetHoleNumber() == number ? hole : nullptr;
}

// The pins do not follow later changes of the settings until this runs again. SetPinNumber clamps
// a placement the hole does not have.
void CCourse::ApplyPinPlacements()
{
    for (auto& hole : m_holes)
        hole->SetPinNumber(m_settings.PinPlacement(hole->GetHoleNumber()));
}

void PointInCube::AddPoint(const APosition& point)
{
    // The first point replaces the all-zero block, which would otherwise keep the origin inside: x
    // values 5 and 9 must give 5 to 9, not 0 to 9. The point is therefore stored only after this
    // test.
    if (m_points.empty())
        m_bounding = {point.x, point.y, point.z, point.x, point.y, point.z};
    else
    {
        m_bounding.minX = std::fmin(m_bounding.minX, point.x);
        m_bounding.minY = std::fmin(m_bounding.minY, point.y);
        m_bounding.minZ = std::fmin(m_bounding.minZ, point.z);
        m_bounding.maxX = std::fmax(m_bounding.maxX, point.x);
        m_bounding.maxY = std::fmax(m_bounding.maxY, point.y);
        m_bounding.maxZ = std::fmax(m_bounding.maxZ, point.z);
    }
    m_points.push_back(point);
}
