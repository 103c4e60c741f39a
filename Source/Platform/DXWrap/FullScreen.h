#pragma once
// The screen the full-screen shells cover: (0, 0) and the display's full-screen size, or the
// given size when there is no display (or it has no size yet).

#include "Platform/DXWrap/DXTypes.h"

RECT FullScreenRectOr(int defaultWidth, int defaultHeight);
