#include "Game/Framework/EditTextShell.h"
#include "Platform/Animator/BlinkingTextCursor.h"
#include "Platform/Win/Clock.h"
#include "EditFixture.h"

#include <gtest/gtest.h>

namespace
{
const int kFieldId = 2820;
// Inside the field's rectangle, and well away from it.
const int kInX = 150;
const int kInY = 110;

class EditFieldTest : public EditTest
{
protected:
    // A field at (100, 100)-(300, 120) on the screen, reporting to the recording owner.
    template <class Field = CEditTextShell> Field* MakeField(const char* text = "", int maxLength = -1)
    {
        TextInfo* info = new TextInfo(text, RECT{100, 100, 300, 120}, 14, 36, 0);
        info->SetMaxLength(maxLength);
        return Attach(new Field(m_screen, info, kFieldId));
    }

    template <class Field> Field* Attach(Field* field)
    {
        field->SetOwner(m_owner);
        m_screen->ActivateControl(field);
        return field;
    }

    // Whether the caret is on screen now.
    bool CaretVisible(CEditTextShell* field)
    {
        bool held = false;
        SceneObject seen = Seen(field->GetTextCursor(), &held);
        return held && seen.visible;
    }

    static std::string Text(CEditTextShell* field) { return field->GetText().Str(); }
};

TEST_F(EditFieldTest, ClicksStartEditingAndFlipTheWholeTextSelection)
{
    CEditTextShell* empty = MakeField();
    EXPECT_TRUE(Click(kInX, kInY));
    // An empty field cannot be selected: editing starts with the caret running at once.
    EXPECT_TRUE(empty->IsEditing());
    EXPECT_FALSE(empty->IsAllSelected());
    EXPECT_EQ(empty, m_screen->GetFocusShell());
    EXPECT_TRUE(CaretVisible(empty));
    m_screen->RemoveControl(empty, true);

    CEditTextShell* field = MakeField("Harriet");
    m_log.Clear();
    Click(kInX, kInY);
    EXPECT_TRUE(field->IsEditing());
    EXPECT_TRUE(field->IsAllSelected());
    EXPECT_TRUE(Seen(field).textOn) << "the selected text shows in its selected look";
    EXPECT_FALSE(CaretVisible(field)) << "no caret over a selection";
    Click(kInX, kInY);
    EXPECT_FALSE(field->IsAllSelected());
    EXPECT_FALSE(Seen(field).textOn);
    EXPECT_TRUE(CaretVisible(field));
    Click(kInX, kInY);
    EXPECT_TRUE(field->IsAllSelected());
    // A double click always selects the whole text.
    Mouse(WM_LBUTTONDBLCLK, kInX, kInY);
    EXPECT_TRUE(field->IsAllSelected());
    Mouse(WM_LBUTTONDBLCLK, kInX, kInY);
    EXPECT_TRUE(field->IsAllSelected());
    // Clicks inside the field end no edit.
    EXPECT_TRUE(OwnerCommands().empty());
}

TEST_F(EditFieldTest, KeysEditTheTextAsTheSelectionSays)
{
    struct Case
    {
        const char* name;
        bool selected;
        void (*keys)(EditFieldTest&);
        const char* expected;
    };
    const Case cases[] = {
        {"letter replaces the selection", true, [](EditFieldTest& t) { t.Type("x"); }, "x"},
        {"letter appends without it", false, [](EditFieldTest& t) { t.Type("x"); }, "Harrietx"},
        {"Backspace clears the selection", true, [](EditFieldTest& t) { t.Backspace(); }, ""},
        {"Backspace takes the last character", false, [](EditFieldTest& t) { t.Backspace(); }, "Harrie"},
        {"Delete does what Backspace does", false, [](EditFieldTest& t) { t.KeyDown(VK_DELETE); }, "Harrie"},
        {"Backspace then typing", true,
         [](EditFieldTest& t)
         {
             t.Backspace();
             t.Type("Jo");
         },
         "Jo"},
        {"arrows, Home and releases change nothing", false,
         [](EditFieldTest& t)
         {
             EXPECT_TRUE(t.KeyDown(VK_LEFT));
             EXPECT_TRUE(t.KeyDown(VK_HOME));
             EXPECT_TRUE(t.KeyUp('A'));
         },
         "Harriet"},
        {"the full stop is a character", false, [](EditFieldTest& t) { t.Type("."); }, "Harriet."},
        {"control characters are not", false,
         [](EditFieldTest& t)
         {
             t.Char(1);
             t.Char(27);
             t.Char(9);
         },
         "Harriet"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CEditTextShell* field = MakeField("Harriet");
        field->SetEditing(true);
        field->SetAllSelected(c.selected);
        c.keys(*this);
        EXPECT_EQ(c.expected, Text(field));
        EXPECT_TRUE(field->IsEditing());
        m_screen->RemoveControl(field, true);
    }
}

TEST_F(EditFieldTest, EnterAndEscapeEndEditingOnceAndOnlyEscapeIsLeftToTheScreen)
{
    for (int key : {VK_RETURN, VK_ESCAPE})
    {
        SCOPED_TRACE(key);
        CEditTextShell* field = MakeField("Ann");
        Click(kInX, kInY);
        Type("Bo");
        m_log.Clear();
        // Enter ends the field's edit only; the screen handles Escape too.
        EXPECT_EQ(KeyDown(key), key == VK_RETURN);
        EXPECT_FALSE(field->IsEditing());
        EXPECT_FALSE(field->GetEditMarker()) << "the typing mark goes with the edit";
        EXPECT_FALSE(field->IsAllSelected());
        EXPECT_EQ("Bo", Text(field)) << "Escape keeps what was typed";
        EXPECT_EQ(std::vector<int>{kFieldId}, OwnerCommands());
        EXPECT_FALSE(CaretVisible(field));
        // Ended already: nothing changes and nobody hears of it again.
        EXPECT_FALSE(field->SetEditing(false));
        EXPECT_EQ(1u, OwnerCommands().size());
        // Not editing, keys are not the field's.
        EXPECT_FALSE(Char('z'));
        EXPECT_EQ("Bo", Text(field));
        m_screen->RemoveControl(field, true);
    }
}

TEST_F(EditFieldTest, EveryWayOutOfEditingNotifiesTheOwner)
{
    CEditTextShell* field = MakeField("Ann");
    CEditTextShell* other = MakeField("Bea");
    other->MoveTo(100, 200);
    other->GetTextInfo()->MoveTo(100, 200);

    // The focus moving to another field ends this one's edit.
    field->SetEditing(true);
    EXPECT_TRUE(field->IsEditing());
    Click(150, 210);
    EXPECT_FALSE(field->IsEditing());
    EXPECT_TRUE(other->IsEditing());
    EXPECT_EQ(std::vector<int>{kFieldId}, OwnerCommands());

    // Ending through the screen's call.
    m_log.Clear();
    EXPECT_TRUE(other->SetEditing(false));
    EXPECT_EQ(std::vector<int>{kFieldId}, OwnerCommands());

    // The field going away while editing.
    m_log.Clear();
    field->SetEditing(true);
    m_screen->RemoveControl(field, true);
    EXPECT_EQ(std::vector<int>{kFieldId}, OwnerCommands());
}

TEST_F(EditFieldTest, ClosingScreenTellsOnlyOwnersThatAreStillThere)
{
    // A page of the screen owns the field; the page goes before the field when the screen
    // closes, and a field still editing then must not report to it.
    RecordingShell* page = new RecordingShell("page", &m_log);
    page->SetLayer(200);
    m_screen->AttachShell(page);
    CEditTextShell* field = MakeField("Ann");
    field->SetOwner(page);
    field->SetEditing(true);
    m_log.Clear();

    m_root->RemoveShell(m_screen);
    m_screen = nullptr;
    EXPECT_TRUE(m_log.Contains("page.deleted"));
    EXPECT_FALSE(m_log.Contains("page.tick " + std::to_string(kFieldId)));
}

TEST_F(EditFieldTest, DisabledFieldTakesNothingAndStartsNoEdit)
{
    CEditTextShell* field = MakeField("Ann");
    field->Disable();
    m_log.Clear();
    EXPECT_FALSE(field->SetEditing(true));
    EXPECT_FALSE(field->IsEditing());
    EXPECT_TRUE(OwnerCommands().empty()) << "no edit began, so none ended";
    ShellEvent press = ShellEvent::Mouse(WM_LBUTTONDOWN, 0, POINT{kInX, kInY});
    EXPECT_FALSE(field->OnMouse(&press));
    ShellEvent key = ShellEvent::Key(WM_CHAR, 0, 'x');
    EXPECT_FALSE(field->OnKey(&key));
    EXPECT_EQ("Ann", Text(field));

    // Disabled while editing: the next focus change ends the edit.
    field->Enable();
    field->SetEditing(true);
    field->Disable();
    field->OnFocus(true);
    EXPECT_FALSE(field->IsEditing());
    EXPECT_EQ(std::vector<int>{kFieldId}, OwnerCommands());
}

TEST_F(EditFieldTest, ClipboardKeysWorkOnTheSelectedText)
{
    CEditTextShell* field = MakeField("Harriet");
    field->SetEditing(true);
    PutOnClipboard("before");

    // Without a selection Ctrl+C and Ctrl+X do nothing.
    Char(3);
    Char(24);
    EXPECT_EQ("before", ClipboardText());
    EXPECT_EQ("Harriet", Text(field));

    field->SetAllSelected(true);
    Char(3);
    EXPECT_EQ("Harriet", ClipboardText());
    EXPECT_EQ("Harriet", Text(field));

    // Cut empties the field; the selection mark stays until the next key.
    PutOnClipboard("x");
    Char(24);
    EXPECT_EQ("Harriet", ClipboardText());
    EXPECT_EQ("", Text(field));
    EXPECT_TRUE(field->IsAllSelected());
    Type("J");
    EXPECT_EQ("J", Text(field));
    EXPECT_FALSE(field->IsAllSelected());

    // Paste appends without a selection and replaces the text with one.
    PutOnClipboard("ohn");
    Char(22);
    EXPECT_EQ("John", Text(field));
    field->SetAllSelected(true);
    PutOnClipboard("Ted");
    Char(22);
    EXPECT_EQ("Ted", Text(field));
    EXPECT_FALSE(field->IsAllSelected());

    // A clipboard held elsewhere or without text gives nothing.
    ClipboardTest::SetHeldElsewhere(true);
    Char(22);
    ClipboardTest::SetHeldElsewhere(false);
    ClipboardTest::Reset();
    Char(22);
    EXPECT_EQ("Ted", Text(field));
}

TEST_F(EditFieldTest, PasteKeepsToTheFieldsLengthAndCharacters)
{
    CEditTextShell* field = MakeField("Abc", 8);
    field->SetEditing(true);
    PutOnClipboard("defghijklmnop");
    Char(22);
    EXPECT_EQ("Abcdefgh", Text(field));
    // Full: nothing more goes in, typed or pasted.
    Type("z");
    Char(22);
    EXPECT_EQ("Abcdefgh", Text(field));

    // Line ends and other characters the layout does not allow are left out.
    TextInfo* digits = new TextInfo("", RECT{100, 200, 300, 220}, 14, 36, 0);
    digits->NumbersOnly();
    digits->SetMaxLength(4);
    CEditTextShell* number = Attach(new CEditTextShell(m_screen, digits, 77));
    number->SetEditing(true);
    PutOnClipboard("1a2\r\n3 456");
    Char(22);
    EXPECT_EQ("1234", Text(number));
}

TEST_F(EditFieldTest, TypingKeepsToTheLayoutsRules)
{
    struct Case
    {
        const char* name;
        void (*rules)(TextInfo&);
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"maximum length", [](TextInfo& i) { i.SetMaxLength(5); }, "Margaret", "Marga"},
        {"digits only", [](TextInfo& i) { i.NumbersOnly(); }, "12 m3.4", "1234"},
        {"file-name characters", [](TextInfo& i) { i.FileNamesOnly(); }, "a/b\\c:d*e?f\"g<h>i|j.k",
         "abcdefghij.k"},
        {"no rules", [](TextInfo&) {}, "Jo Ann-Lee's #2", "Jo Ann-Lee's #2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TextInfo* info = new TextInfo("", RECT{100, 100, 300, 120}, 14, 36, 0);
        c.rules(*info);
        CEditTextShell* field = Attach(new CEditTextShell(m_screen, info, kFieldId));
        field->SetEditing(true);
        Type(c.typed);
        EXPECT_EQ(c.expected, Text(field));
        m_screen->RemoveControl(field, true);
    }
}

TEST_F(EditFieldTest, MousePointerHidesWhileTypingAndComesBack)
{
    CEditTextShell* field = MakeField();
    Click(kInX, kInY);
    EXPECT_GE(CursorCount(), 0);
    Type("a");
    EXPECT_LT(CursorCount(), 0);
    Type("bc");
    EXPECT_EQ(-1, CursorCount()) << "typing on does not drive the count further down";
    Mouse(WM_MOUSEMOVE, 400, 400);
    EXPECT_EQ(0, CursorCount());
    Mouse(WM_MOUSEMOVE, 410, 400);
    EXPECT_EQ(0, CursorCount()) << "moving on does not pile the count up";
    Type("d");
    EXPECT_LT(CursorCount(), 0);
    KeyDown(VK_RETURN);
    EXPECT_EQ(0, CursorCount());
    EXPECT_EQ("abcd", Text(field));
}

TEST_F(EditFieldTest, CaretAndEditMarkerBlinkOnTheManualClock)
{
    CEditTextShell* field = MakeField();
    Click(kInX, kInY);
    ASSERT_TRUE(CaretVisible(field));

    // The caret animation is lit for the first half of each second.
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i)
    {
        ProcessClock::Advance(300);
        Animator::UpdateAnimations();
        seen.push_back(CaretVisible(field));
    }
    EXPECT_EQ((std::vector<bool>{true, false, false, true}), seen);

    // A screen's shell timer switches the edit marker while the field edits.
    Type("Ab");
    EXPECT_TRUE(field->IsEditMarkerDrawn());
    const int timers = CShell::GetTimerCount();
    CShell::AddTimer(field, 1, 500);
    std::vector<bool> marker;
    for (int i = 0; i < 3; ++i)
    {
        ProcessClock::Advance(501);
        CShell::ProcessTimers(GetTickCount());
        marker.push_back(field->IsEditMarkerDrawn());
    }
    EXPECT_EQ((std::vector<bool>{false, true, false}), marker);
    // Dark while the whole text is selected.
    field->SetAllSelected(true);
    for (int i = 0; i < 2; ++i)
    {
        ProcessClock::Advance(501);
        CShell::ProcessTimers(GetTickCount());
        EXPECT_FALSE(field->IsEditMarkerDrawn());
    }
    // Editing over, the timer ends at its next firing and the caret is gone.
    field->SetEditing(false);
    ProcessClock::Advance(501);
    CShell::ProcessTimers(GetTickCount());
    EXPECT_EQ(timers, CShell::GetTimerCount());
    EXPECT_FALSE(CaretVisible(field));
}

TEST_F(EditFieldTest, HiddenFieldTakesItsCaretAlong)
{
    CEditTextShell* field = MakeField();
    Click(kInX, kInY);
    ASSERT_TRUE(CaretVisible(field));
    m_screen->HideControl(field);
    EXPECT_FALSE(CaretVisible(field));
    m_screen->UnhideControl(field);
    EXPECT_TRUE(CaretVisible(field));
}

// The password field

class PasswordFieldTest : public EditFieldTest
{
protected:
    CEditPasswordShell* MakePassword(int maxLength = 15)
    {
        return MakeField<CEditPasswordShell>("", maxLength);
    }
};

TEST_F(PasswordFieldTest, KeepsTheRealTextApartAndShowsStars)
{
    CEditPasswordShell* field = MakePassword();
    Click(kInX, kInY);
    Type("ab");
    Backspace();
    Type("c");
    EXPECT_EQ("ac", field->GetPassword().Str());
    EXPECT_EQ("**", Text(field));
    EXPECT_EQ("**", Seen(field).text) << "the real text is never drawn";

    // The full stop and the rest of the printable characters go in.
    Type("x.Y 9!");
    EXPECT_EQ("acx.Y 9!", field->GetPassword().Str());
    EXPECT_EQ("********", Text(field));

    // Delete works as Backspace; on an empty password it takes nothing.
    KeyDown(VK_DELETE);
    EXPECT_EQ("acx.Y 9", field->GetPassword().Str());
    field->SetPassword("");
    Backspace();
    EXPECT_EQ("", field->GetPassword().Str());
    EXPECT_EQ("", Text(field));

    field->SetPassword("secret");
    EXPECT_EQ("******", Text(field));
    EXPECT_EQ("secret", field->GetPassword().Str());
}

TEST_F(PasswordFieldTest, SelectionIsReplacedOrCleared)
{
    CEditPasswordShell* field = MakePassword();
    field->SetPassword("old");
    Click(kInX, kInY);
    ASSERT_TRUE(field->IsAllSelected());
    Type("n");
    EXPECT_EQ("n", field->GetPassword().Str());
    EXPECT_EQ("*", Text(field));

    field->SetAllSelected(true);
    Backspace();
    EXPECT_EQ("", field->GetPassword().Str());
    EXPECT_FALSE(field->IsAllSelected());
}

TEST_F(PasswordFieldTest, RefusesControlCharactersAndNeverTouchesTheClipboard)
{
    CEditPasswordShell* field = MakePassword();
    field->SetPassword("pw");
    Click(kInX, kInY);
    Click(kInX, kInY);
    ASSERT_FALSE(field->IsAllSelected());
    PutOnClipboard("pasted");
    for (int c : {22, 3, 24, 1, 9, 10, 13, 27, 127})
        Char(c);
    EXPECT_EQ("pw", field->GetPassword().Str());
    EXPECT_EQ("**", Text(field));

    field->SetAllSelected(true);
    Char(3);
    EXPECT_EQ("pasted", ClipboardText()) << "the password is never copied";
    // A refused character still ends the selection, as any key does.
    EXPECT_EQ("", field->GetPassword().Str());
}

TEST_F(PasswordFieldTest, StopsAtTheMaximumLength)
{
    CEditPasswordShell* field = MakePassword(4);
    field->SetEditing(true);
    Type("abcdef");
    EXPECT_EQ("abcd", field->GetPassword().Str());
    EXPECT_EQ("****", Text(field));

    // A file-name layout still takes characters that only its stars could not be.
    TextInfo* info = new TextInfo("", RECT{100, 200, 300, 220}, 14, 36, 0);
    info->FileNamesOnly();
    CEditPasswordShell* other = Attach(new CEditPasswordShell(m_screen, info, 9));
    other->SetEditing(true);
    Type("a.b/c");
    EXPECT_EQ("a.bc", other->GetPassword().Str());
    EXPECT_EQ("****", Text(other));
}
} // namespace
