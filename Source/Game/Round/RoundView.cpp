/*
 * Keeps one shared view maker, null until set.
 */
#include "Game/Round/RoundView.h"

namespace
{
IRoundViewMaker* g_roundViewMaker = nullptr;
}

void SetRoundViewMaker(IRoundViewMaker* maker)
{
    // The previous maker is not deleted.
    g_roundViewMaker = maker;
}

IRoundViewMaker* GetRoundViewMaker()
{
    return g_roundViewMaker;
}
