/*
 * Builds the texts, lists and drop-down boxes of the record pages. Each maker fills an info object
 * with font and colours, wraps it in a widget and returns it without showing or activating it,
 * which is left to the caller. Lists and boxes are built on the screen but owned by the page.
 */
#include "Game/Screens/Records/RecordParts.h"

#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/DisplayableShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Framework/TabShell.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"

namespace RecordParts
{
AnimatedText* MakeText(int textId, const RECT& rect, int size, int format)
{
    TextInfo* info = textId != 0 ? new TextInfo(textId, rect, size, format, RGB(0, 0, 0))
                                 : new TextInfo("", rect, size, format, RGB(0, 0, 0));
    info->SetFont(size, "Arial", false, false);
    info->SetTextColorOn(RGB(0, 0, 0), COLOUR_NONE);
    info->SetTextColorOff(RGB(0, 0, 0), COLOUR_NONE);
    auto* text = new AnimatedText(info);
    // The display won't free the text, so whoever called must delete it.
    text->AutoDelete(false);
    text->SetSortOrder(10);
    return text;
}

CListBoxShell* MakeList(CAnimatedDisplayShell* screen, TabShell* page, const RECT& rect, int size,
                        int command, int trackPicture, int lineOffset, bool selectable, int format)
{
    auto* info = new ListBoxInfo("", rect, size, format, RGB(0, 0, 0));
    info->SetFont(size, "Arial", false, false);
    // This choice affects the colours alone; the command is passed on either way. Equal on and off
    // colours keep a picked row looking like the others.
    if (selectable)
    {
        info->SetTextColorOff(kRowColour, COLOUR_NONE);
        info->SetTextColorOn(kSelectedColour, COLOUR_NONE);
    }
    else
    {
        info->SetTextColorOff(RGB(0, 0, 0), COLOUR_NONE);
        info->SetTextColorOn(RGB(0, 0, 0), COLOUR_NONE);
    }
    // Zero or less leaves the line spacing the info object came with.
    if (lineOffset > 0)
        info->SetLineOffset(lineOffset);
    auto* list = new CListBoxShell(screen, info, command, trackPicture, nullptr, 1.0f);
    list->SetOwner(page);
    return list;
}

ComboBoxShell* MakeBox(CAnimatedDisplayShell* screen, TabShell* page, const RECT& box, const RECT& drop,
                       int size, int command, int buttonPicture, int buttonLitPicture, int backdropPicture,
                       int helpText)
{
    auto* info = new ComboBoxInfo("", box, drop, size, 0, RGB(255, 255, 255), kBoxColour);
    info->SetFont(size, "Arial", false, false);
    // Rows are spaced four more than the text size, so size 14 gives 18.
    info->SetLineOffset(size + 4);
    info->SetTextColorOff(kRowColour, COLOUR_NONE);
    info->SetTextColorOn(kSelectedColour, COLOUR_NONE);
    auto* combo = new ComboBoxShell(screen, info, command, buttonPicture, buttonLitPicture, backdropPicture,
                                    nullptr, 1.0f);
    // One above the 10 that MakeText gives its texts.
    combo->SetSortOrder(11);
    combo->SetHelpTextId(helpText);
    combo->SetOwner(page);
    return combo;
}

// Old stops are cleared first, so a second call replaces them. Widths 50 and 30 put the stops at
// 50 and 80. The list must not be null, unlike in Empty.
void SetTabs(CListBoxShell* list, std::initializer_list<int> widths)
{
    TextInfo* info = list->GetTextInfo();
    info->ClearTabStops();
    for (int width : widths)
        info->AddTabStop(width);
}

void Empty(CListBoxShell* list)
{
    if (list)
        list->SetText("");
}
} // namespace RecordParts
