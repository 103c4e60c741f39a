#include "EngineTypes/Course.h"

// The course files carry no rating of their own: a scratch golfer is taken to play the course
// to its par, so the effective par and the expected score are the par of the round's holes.
float CCourse::GetEffectiveCoursePar() const
{
    return static_cast<float>(GetPar());
}

float CCourse::GetCourseScoreVelocity() const
{
    return GetEffectiveCoursePar();
}
