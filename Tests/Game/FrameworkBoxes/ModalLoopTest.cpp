#include "BoxFixture.h"

#include "Game/Framework/MessageShell.h"
#include "Game/Shells/ModalLoop.h"

namespace
{
// A box runs its loop from inside whatever asked for it. The shells on the way there are still
// running further up the stack: the box's loop steps the rest of the tree, never them, and never
// deletes them.
class ModalLoopTest : public BoxTest
{
protected:
    // A shell under the top shell that asks a question from inside its own step (once), after
    // closing itself in that step. It notes whether it is ever stepped again while the question
    // is open.
    RecordingShell* AddAsker(const char* name, int result, std::function<bool()> when)
    {
        auto* asker = new RecordingShell(name, &m_log);
        asker->SetLayer(60);
        asker->SetTickAction(
            [this, result, when](RecordingShell& shell)
            {
                if (m_asking > 0)
                {
                    m_reentered = true;
                    return;
                }
                if (m_asked || !when())
                    return;
                m_asked = true;
                m_askerWasMarked = CRunningShell::IsRunning(&shell);
                // A box that re-entered this shell would now end and delete it under our feet; only
                // close it when the tree protects it, so that a missing mark fails instead of crashing.
                if (m_askerWasMarked)
                {
                    shell.SetResult(result);
                    shell.PostCommand(-1);
                }
                ++m_asking;
                m_answer = CMessageShell().Show("question", "Asker", MB_YESNO);
                --m_asking;
            });
        m_top->AddShell(asker);
        return asker;
    }

    RecordingShell* AddBystander()
    {
        auto* bystander = new RecordingShell("bystander", &m_log);
        bystander->SetLayer(60);
        bystander->SetTickAction(
            [this](RecordingShell&)
            {
                if (m_asking > 0)
                    ++m_bystanderStepsWhileAsking;
            });
        m_top->AddShell(bystander);
        return bystander;
    }

    int m_asking = 0;
    bool m_asked = false;
    bool m_askerWasMarked = false;
    bool m_reentered = false;
    int m_answer = 0;
    int m_bystanderStepsWhileAsking = 0;
    bool m_sent = false;
};

TEST_F(ModalLoopTest, ABoxOpenedFromAShellThatAnotherBoxStepsLeavesThatShellAlone)
{
    ASSERT_TRUE(m_ok);
    AddAsker("asker", 77, [] { return CMessageBox::GetOpenBox() != nullptr; });
    AddBystander();
    Then(On("question", Wait(3)));
    Then(On("question", Click(IDYES)));
    Then(On("first", Click(IDOK)));

    EXPECT_EQ(CMessageShell().Show("first", "Outer", MB_OK), IDOK);

    EXPECT_TRUE(m_asked);
    EXPECT_TRUE(m_askerWasMarked);
    EXPECT_EQ(m_answer, IDYES);
    EXPECT_FALSE(m_reentered);
    // The rest of the tree went on stepping while the question was open.
    EXPECT_GT(m_bystanderStepsWhileAsking, 0);
    // The asker ended in its step; it went once its step was over, and its result reached the
    // top shell's queue.
    EXPECT_EQ(m_log.Count("asker.deleted"), 1);
    EXPECT_GE(m_top->FindCommand(77, false), 0);
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
    EXPECT_FALSE(m_capReached);
}

TEST_F(ModalLoopTest, ABoxOpenedInsideAStepOfTheMainLoopLeavesTheShellsOnTheStackAlone)
{
    ASSERT_TRUE(m_ok);
    AddAsker("asker", 55, [] { return true; });
    AddBystander();
    Then(On("question", Wait(3)));
    Then(On("question", Click(IDNO)));

    // One step of the main loop: the top shell steps its children, and the asker asks from
    // inside its step while the top shell is in the middle of its walk.
    EXPECT_TRUE(m_top->RunTick());

    EXPECT_TRUE(m_asked);
    EXPECT_EQ(m_answer, IDNO);
    EXPECT_TRUE(m_askerWasMarked) << "the tree does not mark the shell it is stepping";
    EXPECT_FALSE(m_reentered);
    EXPECT_GT(m_bystanderStepsWhileAsking, 0);
    if (m_askerWasMarked)
    {
        EXPECT_EQ(m_log.Count("asker.deleted"), 1);
        EXPECT_GE(m_top->FindCommand(55, false), 0);
    }
    EXPECT_FALSE(m_capReached);
}

TEST_F(ModalLoopTest, ABoxOpenedByACommandSentToAShellLeavesThatShellAlone)
{
    ASSERT_TRUE(m_ok);
    RecordingShell* asker = AddAsker("asker", 56, [this] { return m_sent; });
    Then(On("question", Wait(3)));
    Then(On("question", Click(IDYES)));

    // As a control reports its command to its owner: the owner's step runs at once.
    m_sent = true;
    bool alive = asker->SendCommand(42);

    EXPECT_TRUE(m_asked);
    EXPECT_EQ(m_answer, IDYES);
    EXPECT_TRUE(m_askerWasMarked) << "a shell stepped by a command is not marked";
    EXPECT_FALSE(m_reentered);
    // It closed itself in that step and is still there for its parent to remove.
    if (m_askerWasMarked)
    {
        EXPECT_FALSE(alive);
        EXPECT_EQ(m_log.Count("asker.deleted"), 0);
    }
    EXPECT_FALSE(m_capReached);
}

TEST_F(ModalLoopTest, ABoxTheTreeDeletesUnderItsLoopEndsSafely)
{
    ASSERT_TRUE(m_ok);
    // As when the program is torn down while the box is open.
    auto* wrecker = new RecordingShell("wrecker", &m_log);
    wrecker->SetLayer(60);
    wrecker->SetTickAction(
        [this](RecordingShell&)
        {
            if (CMessageBox* box = CMessageBox::GetOpenBox())
                m_top->RemoveShell(box);
        });
    m_top->AddShell(wrecker);
    EXPECT_EQ(CMessageShell().Show("doomed", "Box", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(CMessageBox::GetOpenBox(), nullptr);
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
    EXPECT_FALSE(m_capReached);
}

TEST_F(ModalLoopTest, ABoxClosedFromOutsideEndsItsLoopWithoutBeingDeletedByIt)
{
    ASSERT_TRUE(m_ok);
    Then(
        [](CMessageBox* box)
        {
            box->PostCommand(-1);
            return true;
        });
    // Closed without an answer: a yes/no box has no Cancel and answers 0.
    EXPECT_EQ(CMessageShell().Show("closed", "Box", MB_YESNO), 0);
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
    EXPECT_EQ(ChildNames(m_top), m_childrenBefore);
    EXPECT_FALSE(m_capReached);
}

TEST_F(ModalLoopTest, ShellsThatEndInTheBoxsStepAreRemovedAndTheirResultPosted)
{
    ASSERT_TRUE(m_ok);
    auto* ending = new RecordingShell("ending", &m_log);
    ending->SetLayer(60);
    ending->CloseInTick(88);
    m_top->AddShell(ending);
    Then(Wait(3));
    Then(Click(IDOK));
    EXPECT_EQ(CMessageShell().Show("body", "Box", MB_OK), IDOK);
    EXPECT_EQ(m_log.Count("ending.deleted"), 1);
    EXPECT_GE(m_top->FindCommand(88, false), 0);
    EXPECT_EQ(CRunningShell::GetCount(), 0);
}
} // namespace

namespace
{
TEST_F(ModalLoopTest, ClosingTheWindowEndsEveryBoxOnTheStackAndTheCloseGoesOn)
{
    ASSERT_TRUE(m_ok);
    AddAsker("asker", 66, [] { return CMessageBox::GetOpenBox() != nullptr; });
    Then(On("question", Wait(2)));
    Then(On("question",
            [](CMessageBox*)
            {
                HostInput::Close();
                return true;
            }));

    // The inner box ends unanswered, and so does the outer one it returns to: neither waits for a
    // click that would never come.
    EXPECT_EQ(CMessageShell().Show("first", "Outer", MB_OK), IDOK);
    EXPECT_TRUE(m_asked);
    EXPECT_EQ(m_answer, 0);
    EXPECT_EQ(CMessageBox::GetOpenBox(), nullptr);
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
    EXPECT_FALSE(m_capReached);

    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
    PumpAll();
    EXPECT_GE(m_top->FindCommand(APP_ZIDE_EXIT, false), 0);
}

TEST_F(ModalLoopTest, AnswersThatArriveWhileABoxIsOpenGoToTheBoxesInTheOrderTheyAsk)
{
    ASSERT_TRUE(m_ok);
    // The outer box opens with no answer waiting; two arrive just as a shell that it steps asks
    // its question. The question, asking now, takes the first; the outer box the second.
    AddAsker("asker", 66,
             [this]
             {
                 if (!CMessageBox::GetOpenBox())
                     return false;
                 m_host.QueueAnswer(IDNO);
                 m_host.QueueAnswer(IDCANCEL);
                 return true;
             });
    EXPECT_EQ(CMessageShell().Show("first", "Outer", MB_OKCANCEL), IDCANCEL);
    EXPECT_TRUE(m_asked);
    EXPECT_EQ(m_answer, IDNO);
    EXPECT_EQ(CMessageBox::GetOpenBox(), nullptr);
    EXPECT_FALSE(m_capReached);
}

// A host whose second look at the queue brings the quit message (a scripted quit or a signal that
// comes just then): the modal loop's look sees a timer, its take meets the quit.
class QuitOnSecondLook : public HeadlessHost
{
public:
    void Pump() override
    {
        if (++m_looks == 2)
            PostQuitMessage(7);
    }
    int m_looks = 0;
};

TEST_F(ModalLoopTest, AQuitThatComesWhileAModalLoopTakesAMessageStaysForTheMainLoop)
{
    ASSERT_TRUE(m_ok);
    HWND window = GetHostMainWindow();
    ASSERT_NE(window, nullptr);
    while (PeekMessage(nullptr, nullptr, 0, 0, PM_REMOVE))
    {
    }
    QuitOnSecondLook host;
    SetHostBackend(&host);
    SetTimer(window, 4242, 0);
    const bool dispatched = ModalLoop::DispatchOne();
    KillTimer(window, 4242);
    const bool quitWaiting = ModalLoop::IsQuitWaiting();
    MSG msg{};
    const bool taken = PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    SetHostBackend(&m_host);
    EXPECT_FALSE(dispatched);
    EXPECT_TRUE(quitWaiting) << "the quit message was lost in the modal loop";
    ASSERT_TRUE(taken);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
}
} // namespace
