#pragma once
// Frames of the course: pictures that belong to the loaded course, and the picture of a lie that
// the interface's lie panel shows beside the lie's name.

#include "EngineTypes/Position.h"
#include "Platform/Animator/AnimFrame.h"

class CCourse;

// A picture that knows the course it belongs to.
class CourseSurfaceFrame : public SurfaceFrame
{
public:
    CourseSurfaceFrame(int bitmapId, const POINT& point, float scale);
    void SetCourse(CCourse* course) { m_course = course; }
    CCourse* GetCourse() const { return m_course; }
    const char* KindName() const override { return "CourseSurfaceFrame"; }

protected:
    CCourse* m_course = nullptr;
};

// The picture of a lie. LoadFrame takes a lie id (the lie byte of a position) and draws that
// lie's picture; a lie without a picture (none, or an id the engine does not know) shows nothing.
class LieSurfaceFrame : public CourseSurfaceFrame
{
public:
    // The first of the lie pictures: lie n (1 to 9) is this + n - 1.
    static constexpr int kFirstLiePicture = 12961;

    LieSurfaceFrame(int lieId, const POINT& point, float scale);
    bool LoadFrame(int lieId) override;
    int GetLieId() const { return m_lieId; }
    const char* KindName() const override { return "LieSurfaceFrame"; }

    // The picture number of a lie, 0 when it has none.
    static int LiePicture(int lieId);

private:
    int m_lieId = -1;
};
