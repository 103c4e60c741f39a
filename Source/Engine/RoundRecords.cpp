#include "Engine/RoundRecords.h"

#include "Engine/CourseManager.h"
#include "EngineTypes/Course.h"
#include "EngineTypes/CourseStats.h"
#include "EngineTypes/Player.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Win/Files.h"

#include <cstdio>
#include <string>

namespace
{
bool Counts(CPlayer* p)
{
    return p && !p->IsQuitter() && !p->GoneFromGame() && !p->IsRemote() && p->GetRoundStats().NumHoles() > 0;
}

// The course's length from a golfer's tees and its par, over its eighteen holes.
void CourseFigures(CCourse& course, int tee, int& yards, int& par)
{
    yards = 0;
    par = 0;
    for (int number = 1; number <= 18; ++number)
        if (CHole* hole = course.GetHole(number))
        {
            yards += hole->GetYards(tee);
            par += hole->GetPar();
        }
}

bool RecordCourse(CCourse* course, const std::vector<CPlayer*>& players)
{
    if (!course)
        return true;
    CourseInfoC* info = CCourseManager::Instance().GetCourseInfo(course->GetGuid());
    if (!info)
        return true;
    CString path;
    info->GetGUIDFile(path, "sta");
    CourseStatsData data{};
    CourseStats stats(&data);
    const std::string native = Files::MapPath(path);
    if (_access(path, 0) == 0 && !stats.Load(path))
    {
        // A file that does not read is kept aside rather than overwritten, so nothing in it is
        // lost; the course starts a fresh record.
        const std::string aside = Files::SetAsideDamaged(native);
        if (aside.empty())
        {
            ReportProblemToPlayer("The course statistics " + native +
                                  " do not read and could not be set aside; "
                                  "the round is not added to them.");
            return false;
        }
        ReportProblemToPlayer("The course statistics do not read (" + stats.LastError() +
                              "); the file is kept as " + aside + " and the course starts afresh.");
        stats.Clear();
    }
    bool any = false;
    for (CPlayer* p : players)
    {
        if (!Counts(p))
            continue;
        int yards = 0;
        int par = 0;
        CourseFigures(*course, p->GetTee(), yards, par);
        stats.AddRound(p->GetRoundStats(), yards, par);
        any = true;
    }
    if (!any)
        return true;
    if (!stats.Save(path))
    {
        ReportProblemToPlayer("The round could not be added to the course statistics (" + stats.LastError() +
                              ").");
        return false;
    }
    return true;
}

bool RecordCareers(const std::vector<CPlayer*>& players)
{
    bool ok = true;
    for (CPlayer* p : players)
        if (Counts(p) && !RoundRecords::RecordCareer(p))
            ok = false;
    return ok;
}
} // namespace

namespace RoundRecords
{
bool RecordCareer(CPlayer* p)
{
    // Only a golfer of this machine whose profile is stored: computer golfers of the game's own
    // list and golfers of a group keep their figures in memory.
    if (!p || !p->IsLocalHuman())
        return true;
    CString file;
    if (!p->MakeFileName(file) || _access(file, 0) != 0)
        return true;
    PlayerReference reference(p);
    const bool saved = reference.SaveFile();
    reference.Detach();
    if (!saved)
        ReportProblemToPlayer(std::string("The career statistics of ") + p->GetName() +
                              " could not be written; this round is not in them.");
    return saved;
}

bool RecordFinishedRound(CCourse* course, const std::vector<CPlayer*>& players)
{
    const bool course_ok = RecordCourse(course, players);
    const bool careers_ok = RecordCareers(players);
    return course_ok && careers_ok;
}
} // namespace RoundRecords
