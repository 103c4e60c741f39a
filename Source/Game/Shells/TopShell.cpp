/*
 * Cross-casts at run time, which needs CShell's full definition from Shell.h.
 */
#include "Game/Shells/TopShell.h"

#include "Game/Shells/Shell.h"

ITopShell* ITopShell::Of(CShell* root)
{
    return dynamic_cast<ITopShell*>(root);
}
