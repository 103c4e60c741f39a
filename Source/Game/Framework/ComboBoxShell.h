#pragma once
// The drop-down choice box. Closed, it shows the chosen row in a box drawn as one large button; a
// click opens it into a list with a backdrop picture and a scroll bar, from which a click picks a
// row and closes it again. While open it holds the input capture, so that every click, also one
// outside it, reaches it first.

#include "Game/Framework/ListBoxShell.h"

class AnimatedButton;
class ComboBoxInfo;
class ShowAnimate;

// Commands that open the box; the second is also the id of the box's button.
enum : int
{
    COMBO_TEXT_CLICK = 1040,
    COMBO_DROP_BUTTON = 1042,
};

class ComboBoxShell : public CListBoxShell
{
public:
    // The widget takes the layout (it deletes it). dropFirstPicture / dropSecondPicture: the
    // box's button, normal and lit; backdropPicture: drawn behind the open list.
    ComboBoxShell(CAnimatedDisplayShell* screen, ComboBoxInfo* info, int commandId, int dropFirstPicture,
                  int dropSecondPicture, int backdropPicture, ControlCell* groupCell, float scale);
    ~ComboBoxShell() override;

    // Opens or closes the drop list.
    void SetExpanded(bool open);
    bool IsExpanded() const;

    bool Tick() override;
    // Escape closes the open list, keeping the choice it had.
    bool OnKey(ShellEvent* event) override;
    bool Select(POINT* point, UINT keyFlags) override;
    bool SetMouseOver(bool over) override;
    void OnFocus(bool gained) override;
    void Disable() override;
    void Enable() override;
    void SetSortOrder(int order) override;
    void Show() override;
    void Hide() override;

    ComboBoxInfo* GetComboInfo() const { return m_comboInfo; }
    AnimatedButton* GetDropButton() const { return m_dropButton; }
    ShowAnimate* GetBackdrop() const { return m_backdrop; }

protected:
    // A closed box shows no bar, however many rows it has.
    float BarPosition() override { return IsExpanded() ? CListBoxShell::BarPosition() : -1.0f; }

private:
    ComboBoxInfo* m_comboInfo;
    AnimatedButton* m_dropButton = nullptr;
    ShowAnimate* m_backdrop = nullptr;
    // The draw orders of the closed box, kept while it is open (and raised).
    int m_closedOrder = 0;
    int m_closedBackdropOrder = 0;
};
