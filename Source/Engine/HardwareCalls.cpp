// The engine's operations behind the graphics hardware test and the render governor: golfer
// bodies made outside a game, the golfer data of the golfer scripts, the course render of the
// test scene, the animator's frame rate and the flush of every animation.

#include "EngineTypes/Course.h"
#include "EngineTypes/Player.h"
#include "Engine/Commands.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/GolferStore.h"
#include "Engine/SituationCommand.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <strings.h>

// ----- Golfer bodies -----

CModelManager::~CModelManager()
{
    for (BodyC* body : m_bodies)
        delete body;
}

BodyC* CModelManager::CreateGolfer()
{
    EngineCalls::Record("CModelManager::CreateGolfer");
    if (m_failCreate)
        return nullptr;
    BodyC* body = new BodyC();
    m_bodies.push_back(body);
    return body;
}

void CModelManager::DeleteBody(BodyC* body)
{
    auto it = std::find(m_bodies.begin(), m_bodies.end(), body);
    // Only a body this manager made (and still holds) is deleted.
    if (!body || it == m_bodies.end())
        return;
    EngineCalls::Record("CModelManager::DeleteBody");
    m_bodies.erase(it);
    delete body;
}

// ----- Golfer data -----

CGolferData* CGolferData::Get()
{
    static CGolferData s_data;
    return &s_data;
}

int CGolferData::GetGolferId(const char* name)
{
    std::string wanted = name ? name : "";
    const size_t separator = wanted.find_last_of("\\/");
    if (separator != std::string::npos)
        wanted = wanted.substr(separator + 1);
    std::vector<GolferStore::GolferEntry> golfers;
    std::string error;
    if (wanted.empty() || !GolferStore::LoadGolferData(golfers, error))
        return -1;
    for (size_t i = 0; i < golfers.size(); ++i)
    {
        const GolferStore::GolferEntry& g = golfers[i];
        // A golfer model is named by a golfer's name, alias or model.
        if (strcasecmp(g.name.c_str(), wanted.c_str()) == 0 ||
            strcasecmp(g.alias.c_str(), wanted.c_str()) == 0 ||
            strcasecmp(g.model.c_str(), wanted.c_str()) == 0)
        {
            m_held = true;
            m_golferCount = static_cast<int>(golfers.size());
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CGolferData::FindFirstMotion(int golferId)
{
    // Every golfer's motions follow each other; a golfer's first one is numbered by its place.
    if (golferId < 0 || golferId >= m_golferCount)
        return -1;
    return golferId * 100;
}

void CGolferData::Release()
{
    EngineCalls::Record("CGolferData::Release");
    m_held = false;
    ++m_releases;
}

// ----- The course render -----

namespace
{
std::unique_ptr<CourseRender> s_courseRender;
} // namespace

CourseRender* GetCourseRender()
{
    if (!s_courseRender)
        s_courseRender = std::make_unique<CourseRender>();
    return s_courseRender.get();
}

void DeleteCourseRender()
{
    EngineCalls::Record("DeleteCourseRender");
    s_courseRender.reset();
}

bool HasCourseRender()
{
    return s_courseRender != nullptr;
}

// ----- Animations and the frame rate -----

void CAnimationCommand::FlushAll()
{
    EngineCalls::Record("CAnimationCommand::FlushAll");
    if (m_kernel)
        m_kernel->AnimationManager()->CleanUp();
}

float CAnimationCommand::GetAverageFrameRate()
{
    return FrameRateStatistics::GetAverage();
}

namespace
{
// The frame rate is averaged over this many frames.
constexpr size_t kFrameWindow = 30;
std::deque<DWORD> s_frameTimes;
} // namespace

void FrameRateStatistics::AddFrame(DWORD now)
{
    s_frameTimes.push_back(now);
    while (s_frameTimes.size() > kFrameWindow + 1)
        s_frameTimes.pop_front();
}

float FrameRateStatistics::GetAverage()
{
    if (s_frameTimes.size() < 2)
        return 0.0f;
    // Unsigned difference: right across the clock's wrap.
    const DWORD span = s_frameTimes.back() - s_frameTimes.front();
    const float frames = static_cast<float>(s_frameTimes.size() - 1);
    if (span == 0)
        return 1000.0f * frames;
    return 1000.0f * frames / static_cast<float>(span);
}

void FrameRateStatistics::Reset()
{
    s_frameTimes.clear();
}
