/*
 * Puts the test's own display in place of the current one and empties the shared animator scene at
 * both ends, restoring the earlier display last.
 */
#include "Support/DisplayedProgramFixture.h"

DisplayedProgramTest::DisplayedProgramTest()
{
    m_previousDisplay = GetDisplay();
    SetDisplay(&m_display);
    AnimatorScene::Instance().Clear();
}

DisplayedProgramTest::~DisplayedProgramTest()
{
    AnimatorScene::Instance().Clear();
    SetDisplay(m_previousDisplay);
}

SceneObject DisplayedProgramTest::Seen(const Animate* object, bool* found)
{
    SceneObject out;
    bool held = AnimatorScene::Instance().Find(object, &out);
    if (found)
        *found = held;
    return out;
}
