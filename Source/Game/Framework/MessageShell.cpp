#include "Game/Framework/MessageShell.h"

#include "Game/Framework/MessageBox.h"

#include <memory>

namespace
{
// Each call builds its box, runs it to the end and destroys it. The box lives on the heap: it is
// a child of the top shell while it runs, and if the tree is torn down under it (the window goes
// away) the tree has deleted it already.
template <class Box, class Text, class Caption> int RunBox(Text text, Caption caption, UINT type)
{
    Box* box = new Box();
    std::shared_ptr<const bool> alive = box->GetAliveFlag();
    int result = box->Open(text, caption, type);
    if (*alive)
        delete box;
    return result;
}
} // namespace

int CMessageShell::Show(const char* text, const char* caption, UINT type)
{
    return RunBox<CMessageBox>(text, caption, type);
}

int CMessageShell::Show(const char* text, int captionId, UINT type)
{
    return RunBox<CMessageBox>(text, captionId, type);
}

int CMessageShell::Show(int textId, const char* caption, UINT type)
{
    return RunBox<CMessageBox>(textId, caption, type);
}

int CMessageShell::Show(int textId, int captionId, UINT type)
{
    return RunBox<CMessageBox>(textId, captionId, type);
}

int CMessageShell::ShowRemote(const char* text, int captionId, UINT type)
{
    return RunBox<CRemoteMessageBox>(text, captionId, type);
}
