/*
 * Turns a lie id into its picture number, when the frame is made and again in LoadFrame; an id
 * outside tee to hole gives 0, which leaves the frame empty.
 */
#include "Engine/LieSurfaceFrame.h"

CourseSurfaceFrame::CourseSurfaceFrame(int bitmapId, const POINT& point, float scale)
    : SurfaceFrame(bitmapId, point, scale, nullptr)
{
}

LieSurfaceFrame::LieSurfaceFrame(int lieId, const POINT& point, float scale)
    : CourseSurfaceFrame(LiePicture(lieId), point, scale), m_lieId(lieId)
{
    if (LiePicture(lieId) == 0)
        SetImageData(nullptr);
}

int LieSurfaceFrame::LiePicture(int lieId)
{
    if (lieId < LIE_TEE || lieId > LIE_HOLE)
        return 0;
    // Lie 1 gives 12961 and lie 9 gives 12969, so the pictures must follow the order of the lies.
    return kFirstLiePicture + lieId - LIE_TEE;
}

bool LieSurfaceFrame::LoadFrame(int lieId)
{
    m_lieId = lieId;
    int picture = LiePicture(lieId);
    if (picture == 0)
    {
        // Nothing to draw for this lie: clear the old picture rather than keep a wrong one.
        bool changed = m_picture != nullptr;
        m_bitmapId = 0;
        SetImageData(nullptr);
        return changed;
    }
    return Swap(picture);
}
