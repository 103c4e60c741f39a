/*
 * Sends mouse events in at the root of the shell tree and checks what each kind of button makes of
 * them. Results are read from four places: the button's own state, the object the animator scene
 * holds for it, the sounds played, and the ticks m_owner received. Add attaches a button and gives
 * it its owner before any event is sent. Grouped buttons share m_cell, a single slot naming the
 * button that is on, so turning one on also shows in the others.
 */
#include "DisplayFixture.h"

#include "Game/Framework/Buttons.h"
#include "Game/Framework/TextShells.h"
#include "Platform/Image/Image.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Win/Clock.h"

namespace
{
// The rectangle carries only the size; the position goes in as the POINT. Info(10, 100, 100, 50,
// 20) covers 100,100 to 150,120 on the screen, which the click coordinates in the tests rely on.
ButtonInfo Info(int id, int x, int y, int width, int height, int state = BUTTON_OFF)
{
    return ButtonInfo(GetBmpInstance(), id, POINT{x, y}, RECT{0, 0, width, height}, 1045, 1044, 0, state);
}

std::string ToStringRect(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

TextInfo* Label(const char* text)
{
    return new TextInfo(text, RECT{0, 0, 10, 10}, 12, 0, 0xFFFFFF);
}
} // namespace

class ButtonTest : public DisplayTest
{
protected:
    // The owner is what the button reports its id to, so without it OwnerTicks would stay empty.
    // Returning T lets a test build, attach and keep the concrete button in one expression.
    template <class T> T* Add(T* button)
    {
        m_screen->ActivateControl(button);
        button->SetOwner(m_owner);
        return button;
    }

    // Reads the drawn object, not the button, so a state change that never reached the scene is
    // noticed. Returns -1 when the scene has no button with this id.
    int SceneState(int id)
    {
        SceneObject seen;
        return AnimatorScene::Instance().FindButton(id, &seen) ? seen.buttonState : -1;
    }

    int Sounds(int id) { return EngineCalls::Count("CSoundCommand::Play " + std::to_string(id)); }

    // Spells ids the way OwnerTicks returns them after cutting the "owner." prefix: 2 becomes
    // "tick 2". Comparing whole lists checks order and number too.
    std::vector<std::string> Ticks(std::initializer_list<int> ids)
    {
        std::vector<std::string> ticks;
        for (int id : ids)
            ticks.push_back("tick " + std::to_string(id));
        return ticks;
    }
};

TEST_F(ButtonTest, ClicksAndHighlightsSoundThroughTheKernelsSoundManager)
{
    ButtonInfo info = Info(10, 100, 100, 50, 20);
    Add(new CButtonShell(m_screen, &info, nullptr, Label("OK"), true, 1.0f));
    ButtonInfo lit = Info(11, 300, 100, 50, 20);
    Add(new CHighlightBtnShell(m_screen, &lit, nullptr, Label("Next"), 1.0f));
    CSoundManager* sound = m_kernel.SoundManager();

    Mouse(WM_LBUTTONDOWN, 120, 110, MK_LBUTTON);
    EXPECT_EQ(sound->PlayCount(), 1);
    EXPECT_EQ(sound->LastPlayed(), "5");
    Mouse(WM_MOUSEMOVE, 320, 110);
    EXPECT_EQ(sound->PlayCount(), 2);
    EXPECT_EQ(sound->LastPlayed(), "4");
    EXPECT_EQ(SoundLibrary::SoundingSamples(), (std::vector<std::string>{"5", "4"}));

    // While the top shell holds the sound switch clear, or the sound is off, a click is silent.
    sound->m_soundSwitch = 0;
    Mouse(WM_LBUTTONDOWN, 120, 110, MK_LBUTTON);
    // Set back before TurnOff, so that the next click is silenced by the sound being off and not
    // still by the switch.
    sound->m_soundSwitch = 1;
    sound->TurnOff();
    Mouse(WM_LBUTTONDOWN, 120, 110, MK_LBUTTON);
    // Neither silent click counts as a play. The samples 5 and 4, listed as sounding above, must
    // be gone by now as well.
    EXPECT_EQ(sound->PlayCount(), 2);
    EXPECT_TRUE(SoundLibrary::SoundingSamples().empty());
    EXPECT_EQ(OwnerTicks(), Ticks({10, 10, 10})) << "the clicks themselves still count";
    sound->TurnOn();
    Mouse(WM_LBUTTONDOWN, 120, 110, MK_LBUTTON);
    EXPECT_EQ(sound->PlayCount(), 3);
}

// The report does not depend on a change of state: the first press turns the button on, and the
// second, on a button already on, still ticks the owner and plays the sound.
TEST_F(ButtonTest, PlainButtonTurnsOnAtTheFirstClickAndReportsEveryClick)
{
    ButtonInfo info = Info(10, 100, 100, 50, 20);
    auto* button = Add(new CButtonShell(m_screen, &info, nullptr, Label("OK"), true, 1.0f));
    EXPECT_EQ(button->GetClickSound(), 5);
    EXPECT_EQ(ToStringRect(*button->GetRect()), "100,100,150,120");
    // The label covers the button.
    const RECT& label = button->GetLabel()->GetRect();
    EXPECT_EQ(ToStringRect(label), "100,100,150,120");

    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 120, 110, MK_LBUTTON));
    EXPECT_EQ(button->GetButtonState(), BUTTON_ON);
    EXPECT_EQ(SceneState(10), BUTTON_ON);
    EXPECT_EQ(m_screen->GetFocusShell(), button);
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 120, 110, MK_LBUTTON));
    EXPECT_EQ(OwnerTicks(), Ticks({10, 10}));
    EXPECT_EQ(Sounds(5), 2);

    button->SetIgnoreClicks(true);
    Mouse(WM_LBUTTONDOWN, 120, 110, MK_LBUTTON);
    EXPECT_EQ(OwnerTicks().size(), 2u);

    button->SetLabelText("Done");
    SceneObject seen;
    ASSERT_TRUE(AnimatorScene::Instance().FindButton(10, &seen));
    EXPECT_EQ(seen.label, "Done");
}

// The shared cell is all that ties the two buttons together, so each must be given the same one.
// It points at the button that is on.
TEST_F(ButtonTest, RadioButtonsSharingACellKeepOneOn)
{
    ControlCell& cell = m_cell;
    ButtonInfo firstInfo = Info(1, 100, 100, 50, 20, BUTTON_ON);
    ButtonInfo secondInfo = Info(2, 200, 100, 50, 20);
    auto* first = Add(new CRadioButtonShell(m_screen, &firstInfo, &cell, nullptr, 1.0f));
    EXPECT_EQ(cell, static_cast<CShell*>(first)); // created on: the group's button
    // Created off, so it must leave the cell alone; taking it would push out the first button,
    // which is on.
    auto* second = Add(new CRadioButtonShell(m_screen, &secondInfo, &cell, nullptr, 1.0f));
    EXPECT_EQ(cell, static_cast<CShell*>(first));

    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 210, 110, MK_LBUTTON));
    EXPECT_EQ(second->GetButtonState(), BUTTON_ON);
    EXPECT_EQ(first->GetButtonState(), BUTTON_OFF);
    EXPECT_EQ(cell, static_cast<CShell*>(second));
    EXPECT_EQ(m_screen->GetFocusShell(), second);
    EXPECT_EQ(SceneState(1), BUTTON_OFF);
    EXPECT_EQ(SceneState(2), BUTTON_ON);
    // Only the clicked button reports. The first one going off is a side effect of the group and
    // sends no tick.
    EXPECT_EQ(OwnerTicks(), Ticks({2}));

    // Clicking the button that is on does nothing.
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 210, 110, MK_LBUTTON));
    EXPECT_EQ(OwnerTicks(), Ticks({2}));

    // The owner's selection works the same way, and a button that goes keeps the cell clean.
    first->SetButtonState(BUTTON_ON);
    EXPECT_EQ(second->GetButtonState(), BUTTON_OFF);
    EXPECT_EQ(cell, static_cast<CShell*>(first));
    // Passing true deletes the button, so first must not be used below. It is the one the cell
    // points to, and a cell left unchanged would keep a dangling pointer.
    m_screen->RemoveControl(first, true);
    EXPECT_EQ(cell, nullptr);
}

// The cell argument decides the behaviour. With nullptr each click flips the box, off to on and
// back; with a cell a click only turns it on, and it goes off when another member takes over.
TEST_F(ButtonTest, CheckBoxFlipsAloneAndActsAsRadioInAGroup)
{
    auto* box = Add(new CheckBoxShell(m_screen, 77, RECT{100, 200, 300, 230}, BUTTON_OFF, nullptr,
                                      Label("Sound"), 1101, 1100, 1.0f));
    // The whole rectangle, label included, takes the click.
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 250, 215, MK_LBUTTON));
    EXPECT_EQ(box->GetButtonState(), BUTTON_ON);
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 250, 215, MK_LBUTTON));
    EXPECT_EQ(box->GetButtonState(), BUTTON_OFF);
    EXPECT_EQ(OwnerTicks(), Ticks({77, 77}));

    ControlCell& cell = m_cell;
    auto* a = Add(new CheckBoxShell(m_screen, 81, RECT{100, 300, 300, 330}, BUTTON_OFF, &cell, Label("A"),
                                    1101, 1100, 1.0f));
    auto* b = Add(new CheckBoxShell(m_screen, 82, RECT{100, 340, 300, 370}, BUTTON_OFF, &cell, Label("B"),
                                    1101, 1100, 1.0f));
    Mouse(WM_LBUTTONDOWN, 150, 310, MK_LBUTTON);
    // Clicking a grouped box that is already on is not reported, so 81 appears once in the ticks
    // below despite two clicks.
    Mouse(WM_LBUTTONDOWN, 150, 310, MK_LBUTTON);
    EXPECT_EQ(a->GetButtonState(), BUTTON_ON);
    Mouse(WM_LBUTTONDOWN, 150, 350, MK_LBUTTON);
    EXPECT_EQ(a->GetButtonState(), BUTTON_OFF);
    EXPECT_EQ(b->GetButtonState(), BUTTON_ON);
    EXPECT_EQ(OwnerTicks(), Ticks({77, 77, 81, 82}));
}

TEST_F(ButtonTest, CheckBoxAndLeftIconButtonPlaceIconAndLabel)
{
    auto* box = Add(new CheckBoxShell(m_screen, 77, RECT{100, 200, 300, 230}, BUTTON_ON, nullptr,
                                      Label("Sound"), 1101, 1100, 1.0f));
    TextInfo* label = box->GetLabel();
    EXPECT_EQ(label->GetRect().left, 119);
    EXPECT_EQ(label->GetRect().top, 200);
    EXPECT_EQ(label->GetFormat(), 36);
    EXPECT_EQ(box->GetFrame(0)->GetX(), 100);
    EXPECT_EQ(box->GetFrame(0)->GetY(), 206);

    POINT to{50, 60};
    // A null size leaves the size alone. Label and icon keep their offsets from the corner: 50 +
    // 19 = 69 and 60 + 6 = 66.
    box->Move(&to, nullptr);
    EXPECT_EQ(label->GetRect().left, 69);
    EXPECT_EQ(label->GetRect().top, 60);
    EXPECT_EQ(box->CurrentFrame()->GetY(), 66);
    EXPECT_EQ(Seen(box).bounds.left, 50);

    ControlCell& cell = m_cell;
    // The icon is 32 wide and 24 high in a button 40 high. It is centred at 100 + (40 - 24) / 2 =
    // 108, and the label starts 2 past it, at 400 + 32 + 2 = 434.
    auto* icon = Add(new LeftIconBtnShell(m_screen, 90, RECT{400, 100, 600, 140}, 1480, 32, 24, BUTTON_OFF,
                                          Label("Tour"), &cell, 1.0f));
    EXPECT_EQ(icon->GetLabel()->GetRect().left, 434);
    EXPECT_EQ(icon->GetFrame(0)->GetY(), 108);
    EXPECT_EQ(icon->GetFrame(0)->GetBitmapId(), 1480);
    EXPECT_EQ(icon->GetFrame(1)->GetBitmapId(), 1480);
    // An icon taller than the button is never drawn above it.
    auto* tall = Add(new LeftIconBtnShell(m_screen, 91, RECT{400, 200, 600, 220}, 1480, 32, 40, BUTTON_OFF,
                                          Label("Tall"), &cell, 1.0f));
    // Centring alone would give 200 + (20 - 40) / 2 = 190, so the result is held at the button's
    // top edge.
    EXPECT_EQ(tall->GetFrame(0)->GetY(), 200);
    Mouse(WM_LBUTTONDOWN, 550, 120, MK_LBUTTON);
    EXPECT_EQ(icon->GetButtonState(), BUTTON_ON);
    EXPECT_EQ(cell, static_cast<CShell*>(icon));
}

// A push button is on only while it is held with the mouse over it, and reports on the release.
// Sliding off before letting go takes the press back.
TEST_F(ButtonTest, PushButtonReportsOnReleaseOverItAndCancelsWhenLeft)
{
    ButtonInfo info = Info(20, 100, 100, 80, 30);
    auto* push = Add(new CPushButtonShell(m_screen, &info, nullptr, Label("Play"), true, 1.0f));

    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 120, 110, MK_LBUTTON));
    EXPECT_EQ(push->GetButtonState(), BUTTON_ON);
    // MK_LBUTTON stays set, so this is a drag off the button and not a hover. The release outside
    // then finds no press to report.
    Mouse(WM_MOUSEMOVE, 300, 300, MK_LBUTTON);
    EXPECT_EQ(push->GetButtonState(), BUTTON_OFF);
    Mouse(WM_LBUTTONUP, 300, 300, 0);
    EXPECT_TRUE(OwnerTicks().empty());

    // Over it, the label lights; off it, it goes out.
    Mouse(WM_MOUSEMOVE, 120, 110, 0);
    EXPECT_TRUE(push->GetLabel()->IsOn());
    Mouse(WM_MOUSEMOVE, 300, 300, 0);
    EXPECT_FALSE(push->GetLabel()->IsOn());

    Mouse(WM_LBUTTONDOWN, 120, 110, MK_LBUTTON);
    EXPECT_TRUE(Mouse(WM_LBUTTONUP, 125, 112, 0));
    EXPECT_EQ(push->GetButtonState(), BUTTON_OFF);
    EXPECT_EQ(OwnerTicks(), Ticks({20}));

    // A release without a press reports nothing; a double click is not a press.
    Mouse(WM_LBUTTONUP, 125, 112, 0);
    Mouse(WM_LBUTTONDBLCLK, 125, 112, MK_LBUTTON);
    EXPECT_EQ(OwnerTicks(), Ticks({20}));
}

// An id set for double clicks is sent in place of the button's own 30, and the button stays off.
// An id of 0 means none is set.
TEST_F(ButtonTest, DoubleClickIdReplacesTheClick)
{
    ButtonInfo info = Info(30, 100, 100, 80, 30);
    auto* button = Add(new CButtonShell(m_screen, &info, nullptr, nullptr, false, 1.0f));
    button->SetDoubleClickId(555);
    EXPECT_TRUE(Mouse(WM_LBUTTONDBLCLK, 120, 110, MK_LBUTTON));
    EXPECT_EQ(OwnerTicks(), Ticks({555}));
    EXPECT_EQ(button->GetButtonState(), BUTTON_OFF);

    // Without one a double click clicks.
    button->SetDoubleClickId(0);
    Mouse(WM_LBUTTONDBLCLK, 120, 110, MK_LBUTTON);
    EXPECT_EQ(OwnerTicks(), Ticks({555, 30}));
}

// Disabled exists once for on and once for off, so enabling can bring back the state the button
// had before.
TEST_F(ButtonTest, DisablingAndEnablingKeepTheOnOffStateGreyed)
{
    ButtonInfo otherInfo = Info(41, 300, 100, 80, 30);
    ButtonInfo info = Info(40, 100, 100, 80, 30, BUTTON_ON);
    auto* other = Add(new CButtonShell(m_screen, &otherInfo, nullptr, Label("Other"), false, 1.0f));
    auto* button = Add(new CButtonShell(m_screen, &info, nullptr, Label("On"), false, 1.0f));
    // The focus starts on the other button, so the checks below can tell that a refused press
    // leaves it there and that Enable moves it.
    m_screen->SetFocusShell(other);

    button->Disable();
    EXPECT_EQ(button->GetButtonState(), BUTTON_ON_DISABLED);
    EXPECT_TRUE(button->IsDisabled());
    EXPECT_TRUE(button->GetLabel()->IsDisabled());
    SceneObject seen;
    ASSERT_TRUE(AnimatorScene::Instance().FindButton(40, &seen));
    EXPECT_TRUE(seen.disabled);
    EXPECT_FALSE(Mouse(WM_LBUTTONDOWN, 120, 110, MK_LBUTTON));
    EXPECT_TRUE(OwnerTicks().empty());
    EXPECT_EQ(m_screen->GetFocusShell(), other);

    button->Enable();
    EXPECT_EQ(button->GetButtonState(), BUTTON_ON);
    EXPECT_FALSE(button->GetLabel()->IsDisabled());
    EXPECT_EQ(m_screen->GetFocusShell(), button);

    // The argument is the state to end in, so this both disables the button and turns it off.
    // EnableButton also accepts a disabled state and ends in its enabled counterpart.
    button->DisableButton(BUTTON_OFF);
    EXPECT_EQ(button->GetButtonState(), BUTTON_OFF_DISABLED);
    button->EnableButton(BUTTON_OFF_DISABLED);
    EXPECT_EQ(button->GetButtonState(), BUTTON_OFF);

    // Changed while hidden: only remembered, and applied when shown again.
    m_screen->HideControl(other);
    other->EnableButton(BUTTON_OFF);
    m_screen->UnhideControl(other);
    EXPECT_FALSE(other->IsDisabled());
    EXPECT_EQ(other->GetButtonState(), BUTTON_OFF);
    m_screen->HideControl(other);
    m_screen->UnhideControl(other);
    EXPECT_FALSE(other->IsDisabled());
    other->Disable();
    m_screen->HideControl(other);
    m_screen->UnhideControl(other);
    EXPECT_TRUE(other->IsDisabled());
    EXPECT_EQ(other->GetButtonState(), BUTTON_OFF_DISABLED);
}

// Without a cell the light follows the mouse. The button covers 719,564 to 792,600, so the first
// two moves are both inside: the second is not a new entry, and the sound plays once.
TEST_F(ButtonTest, HighlightButtonLightsUnderTheMouseAndReportsOnPress)
{
    ButtonInfo info = Info(29005, 719, 564, 73, 36);
    auto* forward = Add(new CHighlightBtnShell(m_screen, &info, nullptr, nullptr, 1.0f));

    Mouse(WM_MOUSEMOVE, 730, 570);
    EXPECT_EQ(forward->GetButtonState(), BUTTON_ON);
    Mouse(WM_MOUSEMOVE, 740, 580);
    EXPECT_EQ(Sounds(CHighlightBtnShell::HighlightSound), 1);
    Mouse(WM_MOUSEMOVE, 10, 10);
    EXPECT_EQ(forward->GetButtonState(), BUTTON_OFF);
    EXPECT_TRUE(OwnerTicks().empty());

    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 730, 570, MK_LBUTTON));
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 730, 570, MK_LBUTTON));
    EXPECT_EQ(OwnerTicks(), Ticks({29005, 29005}));

    // Reached with the keyboard focus it lights as well; disabled, it stays dark.
    Mouse(WM_MOUSEMOVE, 10, 10);
    // The presses may have left the focus here. Clearing it makes the next call a real change, and
    // with the mouse away only the focus can light the button.
    m_screen->SetFocusShell(nullptr);
    m_screen->SetFocusShell(forward);
    EXPECT_EQ(forward->GetButtonState(), BUTTON_ON);
    forward->DisableButton(BUTTON_OFF);
    Mouse(WM_MOUSEMOVE, 730, 570);
    EXPECT_EQ(forward->GetButtonState(), BUTTON_OFF_DISABLED);
}

// With a cell, leaving a button does not darken it. The point 400,300 is on neither button and
// back stays on until forward lights and takes the cell.
TEST_F(ButtonTest, GroupedHighlightButtonsStayLitUntilAnotherLights)
{
    ControlCell& cell = m_cell;
    ButtonInfo backInfo = Info(29000, 19, 564, 78, 36);
    ButtonInfo forwardInfo = Info(29005, 719, 564, 73, 36);
    auto* back = Add(new CHighlightBtnShell(m_screen, &backInfo, &cell, nullptr, 1.0f));
    auto* forward = Add(new CHighlightBtnShell(m_screen, &forwardInfo, &cell, nullptr, 1.0f));

    Mouse(WM_MOUSEMOVE, 30, 570);
    Mouse(WM_MOUSEMOVE, 400, 300);
    EXPECT_EQ(back->GetButtonState(), BUTTON_ON);
    Mouse(WM_MOUSEMOVE, 730, 570);
    EXPECT_EQ(forward->GetButtonState(), BUTTON_ON);
    EXPECT_EQ(back->GetButtonState(), BUTTON_OFF);
    EXPECT_EQ(cell, static_cast<CShell*>(forward));
    EXPECT_EQ(m_screen->GetFocusShell(), forward);
}

// The button travels from 0,500 to 400,500 in 1000 ms. The clock is advanced by hand first, and
// UpdateAnimations then places the button for the new time.
TEST_F(ButtonTest, SlideButtonSlidesToItsTargetThenActsAsAHighlightButton)
{
    ButtonInfo info = Info(31, 0, 500, 80, 30);
    auto* slide = Add(new CSlideHighlightBtnShell(m_screen, POINT{400, 500}, &info, 1000, nullptr, 1.0f));
    EXPECT_TRUE(slide->IsSliding());

    ProcessClock::Advance(500);
    Animator::UpdateAnimations();
    // Half the time gives half the way, 400 * 500 / 1000 = 200. The width of 80 is kept.
    EXPECT_EQ(slide->GetRect()->left, 200);
    EXPECT_EQ(slide->GetRect()->right, 280);
    EXPECT_EQ(Seen(slide).bounds.left, 200);

    // 1100 ms in all. The position is held at the target instead of running on to 440.
    ProcessClock::Advance(600);
    Animator::UpdateAnimations();
    EXPECT_FALSE(slide->IsSliding());
    EXPECT_EQ(slide->GetRect()->left, 400);
    ProcessClock::Advance(2000);
    Animator::UpdateAnimations();
    EXPECT_EQ(slide->GetRect()->left, 400);
    // Only the slide is over. The object must not count as done, as the button still has to be
    // drawn and clicked.
    EXPECT_FALSE(slide->Done());
    EXPECT_TRUE(AnimatorScene::Instance().Contains(slide));

    Mouse(WM_MOUSEMOVE, 410, 510);
    EXPECT_EQ(slide->GetButtonState(), BUTTON_ON);
    Mouse(WM_LBUTTONDOWN, 410, 510, MK_LBUTTON);
    EXPECT_EQ(OwnerTicks(), Ticks({31}));
}
