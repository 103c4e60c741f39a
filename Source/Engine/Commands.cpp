/*
 * Carries out engine commands by passing them to the kernel's managers, and puts up the program's
 * error boxes and questions. The questions and notices build their text from string ids or fixed
 * words and end in one of the Show overloads, which use the kernel's message manager or, without
 * one, a plain message box. Many calls also leave a line in EngineCalls. The wind and pin switches
 * are file-level state, shared by every caller.
 */
#include "Engine/Commands.h"

#include "Platform/CourseData/CourseFile.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/Interfaces.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Window.h"

#include <cstring>
#include <string>

namespace
{
// Text ids of the engine's own questions and errors.
const int kQuitQuestion = 24010;
const int kHandicapNote = 24011;
const int kLoadErrorText = 24012;
const int kCaption = 24000;
const int kSaveErrorText = 40202;
// A course that cannot be played: install it again, or choose another.
const int kCourseMissingText = 24013;

// Looks the kernel up at each call instead of using a command's m_kernel, so boxes can be shown
// before a kernel exists. Null tells the Show overloads to use MessageBox.
CMessageManager* Messages()
{
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    return kernel ? kernel->MessageManager() : nullptr;
}

// One copy for the whole process, tied to no game or hole: a value stays until the next toggle,
// pull or put-back.
bool s_windOn = true;
bool s_pinPulled = false;
} // namespace

// The pointer is taken once, here. A command built while there is no kernel keeps a null one,
// which is why the methods test m_kernel.
CGolfCommand::CGolfCommand() : m_kernel(CGolfKernel::GetKernel()) {}

CGolfCommand::CGolfCommand(CGolfKernel* kernel) : m_kernel(kernel) {}

void CAnimationCommand::UpdateAnimations()
{
    if (m_kernel)
        m_kernel->AnimationManager()->UpdateAnimations();
}

void CAnimationCommand::Pause()
{
    if (m_kernel)
        m_kernel->AnimationManager()->Pause();
}

void CAnimationCommand::Play()
{
    if (m_kernel)
        m_kernel->AnimationManager()->Play();
}

bool ScriptCommand::LoadFromFile(const char* name, const char* second)
{
    // Without a kernel the answer is false, the same as for a load that fails.
    return m_kernel && m_kernel->ScriptManager()->LoadFromFile(name, second);
}

void ScriptCommand::Unload(const char* name)
{
    // A null name, which is the default argument, unloads nothing.
    if (m_kernel && name)
        m_kernel->ScriptManager()->Unload(name);
}

int CErrorCommand::Show(const char* text, const char* caption, UINT type)
{
    EngineCalls::Record("CErrorCommand::Show");
    CMessageManager* m = Messages();
    return m ? m->Show(text, caption, type) : MessageBox(nullptr, text, caption, type);
}

int CErrorCommand::Show(const char* text, int captionId, UINT type)
{
    EngineCalls::Record("CErrorCommand::Show");
    // The manager is handed the caption's id as it is; the text is looked up here only for the
    // fallback box.
    if (CMessageManager* m = Messages())
        return m->Show(text, captionId, type);
    CString caption;
    GetString(captionId, caption);
    return MessageBox(nullptr, text, caption, type);
}

int CErrorCommand::Show(int textId, const char* caption, UINT type)
{
    // The id goes into the record, so it tells which message was asked for; the overloads that
    // take ready text record only the call.
    EngineCalls::Record("CErrorCommand::Show " + std::to_string(textId));
    if (CMessageManager* m = Messages())
        return m->Show(textId, caption, type);
    CString text;
    GetString(textId, text);
    return MessageBox(nullptr, text, caption, type);
}

int CErrorCommand::Show(int textId, int captionId, UINT type)
{
    EngineCalls::Record("CErrorCommand::Show " + std::to_string(textId));
    if (CMessageManager* m = Messages())
        return m->Show(textId, captionId, type);
    CString text, caption;
    GetString(textId, text);
    GetString(captionId, caption);
    return MessageBox(nullptr, text, caption, type);
}

// Builds one text of up to three lines: the question, the handicap note and the caller's note.
bool CErrorCommand::ReallyQuit(bool warnHandicap, bool remote, bool network, int noteId)
{
    CString text;
    GetString(kQuitQuestion, text);
    if (warnHandicap)
    {
        CString note;
        // The line break is added only along with a note that was found, so a missing text leaves
        // no blank line.
        if (GetString(kHandicapNote, note))
            text += CString("\n") + note;
    }
    if (noteId != 0)
    {
        CString note;
        if (GetString(noteId, note))
            text += CString("\n") + note;
    }
    // Any answer other than Yes counts as staying in the game.
    return Show(text, kCaption, MB_YESNO) == IDYES;
}

void CErrorCommand::LoadError(const char* path)
{
    CString text;
    GetString(kLoadErrorText, text);
    // A null path still adds the line break, followed by nothing.
    text += CString("\n") + (path ? path : "");
    Show(text, kCaption, MB_OK);
}

void CErrorCommand::SeasonFileDamaged(const char* why, int captionId)
{
    // The wording is fixed here and only the caption comes from an id; a null reason leaves the
    // sentence on its own.
    const std::string text =
        std::string("The season's file is damaged and the season cannot be played.\n\n") + (why ? why : "");
    Show(text.c_str(), captionId, MB_OK);
}

void CErrorCommand::SaveError(const char* path)
{
    CString text;
    GetString(kSaveErrorText, text);
    text += CString("\n") + (path ? path : "");
    Show(text, kCaption, MB_OK);
}

bool CErrorCommand::ReallyDo(int textId, const char* detail)
{
    CString text;
    GetString(textId, text);
    // A null or empty detail leaves the question on its own, with no trailing line break.
    if (detail && *detail)
        text += CString("\n") + detail;
    return Show(text, kCaption, MB_YESNO) == IDYES;
}

bool CErrorCommand::ReallyDo(int textId, int captionId)
{
    // Passing the id on means the question's number is recorded, which the overload with a detail
    // does not do, since it hands over finished text.
    return Show(textId, captionId, MB_YESNO) == IDYES;
}

bool CErrorCommand::IsCourseInfoValid(const CourseInfoC* course, const char* keyPath, const char* valueName)
{
    EngineCalls::Record("CErrorCommand::IsCourseInfoValid");
    if (!course)
        return false;
    std::string text;
    const std::string file = course->GetFileName().GetString();
    // The file is read from disk at each call, so one removed since the course was listed is
    // noticed.
    if (file.empty() || !Files::ReadWholeFile(file, text))
        return false;
    CourseData::CourseFile parsed;
    std::string error;
    // Parsing is not enough: the id in the file must match the course's own, so a different course
    // stored under the same name is refused.
    return CourseData::CourseFile::Parse(text, parsed, error) &&
           std::memcmp(&parsed.guid, &course->GetGuid(), sizeof(GUID)) == 0;
}

namespace
{
// Shared by the two notices below; a null name is filled in as an empty one.
std::string CourseMissingText(const char* name)
{
    CString format;
    GetString(kCourseMissingText, format);
    return Language::FillText(format.GetString(), {name ? name : ""});
}
} // namespace

void CErrorCommand::SelectAnotherCourse(const char* name)
{
    EngineCalls::Record("CErrorCommand::SelectAnotherCourse");
    // The temporary string lives until Show returns, so the pointer is good for that call only.
    Show(CourseMissingText(name).c_str(), kCaption, MB_OK);
}

void CErrorCommand::ReInstall(const char* courseName, const char*)
{
    EngineCalls::Record(std::string("CErrorCommand::ReInstall ") + (courseName ? courseName : ""));
    // Shows the same box as SelectAnotherCourse; only the recorded line differs, and it includes
    // the course's name.
    Show(CourseMissingText(courseName).c_str(), kCaption, MB_OK);
}

void RenderCommand::EnableReflections(bool on)
{
    EngineCalls::Record(on ? "RenderCommand::EnableReflections 1" : "RenderCommand::EnableReflections 0");
    // RenderCommand has no kernel pointer of its own, so it asks for one here. The call is
    // recorded even when there is none.
    if (CGolfKernel* kernel = CGolfKernel::GetKernel())
        kernel->RenderManager()->EnableReflections(on);
}

void WavingFlag2::ToggleWind()
{
    s_windOn = !s_windOn;
    EngineCalls::Record("WavingFlag2::ToggleWind");
}

bool WavingFlag2::WindOn()
{
    return s_windOn;
}

// Sets the state instead of flipping it, so repeated pulls are harmless and a single PutInPin
// undoes them.
void WavingFlag2::PullPin()
{
    s_pinPulled = true;
    EngineCalls::Record("WavingFlag2::PullPin");
}

void WavingFlag2::PutInPin()
{
    s_pinPulled = false;
    EngineCalls::Record("WavingFlag2::PutInPin");
}

bool WavingFlag2::IsPinPulled()
{
    return s_pinPulled;
}
