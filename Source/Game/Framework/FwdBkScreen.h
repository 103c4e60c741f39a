#pragma once
// The modal front-end screen with a forward and a back button and the standard animated
// background: eleven picture layers that slide and pulse behind the screen's title. The setup,
// selection, options, record-book, login and game-creation screens derive from it.

#include "Game/Framework/DialogScreen.h"
#include "Platform/Utils/StampClock.h"

class Animate;
class AnimatedText;
class ShowAnimate;

class CFwdBkScreen : public CDialogScreen
{
public:
    enum : int
    {
        // Asks for the default picture of a bar button.
        DefaultArt = 0xFFFF,
        ForwardArt = 1044,
        BackArt = 1046,
        ForwardSound = 2,
        BackSound = 3,
        // The background of a display without hardware drawing.
        SoftwareBackground = 1009,
        LayerSortOrder = 9,
        // The background moves at most once per this many milliseconds.
        StepInterval = 10,
    };

    CFwdBkScreen(CShell* owner, int titlePictureId, int titleTextId, const RECT& rect);
    ~CFwdBkScreen() override;

    bool Tick() override;
    int Deactivate() override;
    bool OnForward() override;
    bool OnBack() override;
    bool OnDone() override;

    // Operations of its own, in slot order.
    // Makes the screen modal over its owner with the background picture (1009 on a display
    // without hardware drawing), the standard background and the two bar buttons.
    virtual void Init(int backgroundId);
    // The forward button (bar kind 1, sound 2), lit; DefaultArt picks picture 1044.
    virtual CHighlightBtnShell* CreateForwardButton(int pictureId);
    // The back button (bar kind 2, sound 3); DefaultArt picks picture 1046.
    virtual CHighlightBtnShell* CreateBackButton(int pictureId);
    virtual void CreateStandardBackground();
    // One step of the background's motion, at most once per StepInterval.
    virtual void AnimateBackground();

    int GetTitlePictureId() const { return m_titlePictureId; }
    int GetTitleTextId() const { return m_titleTextId; }
    // A layer of the standard background by its picture number (null when it was not made).
    Animate* GetBackgroundLayer(int bitmapId) const;
    ShowAnimate* GetTitlePicture() const { return m_titlePicture; }
    AnimatedText* GetTitleText() const { return m_titleText; }

protected:
    // One picture layer of the background at a point, added to the display's list.
    ShowAnimate* CreateLayer(int bitmapId, int x, int y);

    int m_titlePictureId;
    int m_titleTextId;

    ShowAnimate* m_titlePicture = nullptr;
    ShowAnimate* m_layer1019 = nullptr;
    ShowAnimate* m_layer1015 = nullptr;
    ShowAnimate* m_layer1021 = nullptr;
    ShowAnimate* m_layer1020 = nullptr;
    ShowAnimate* m_layer1014 = nullptr;
    ShowAnimate* m_layer1013 = nullptr;
    ShowAnimate* m_layer1012 = nullptr;
    ShowAnimate* m_layer1010 = nullptr;
    ShowAnimate* m_layer1011 = nullptr;
    ShowAnimate* m_layer1016 = nullptr;
    ShowAnimate* m_layer1017 = nullptr;
    AnimatedText* m_titleText = nullptr;

    // The layers' motion.
    int m_velocity1012 = 0;
    int m_velocity1013 = 0;
    int m_velocity1014 = 0;
    int m_x1012 = 0;
    int m_x1013 = 0;
    int m_x1014 = 0;
    int m_x1019 = 0;
    int m_y1019 = 0;
    int m_xVelocity1019 = 0;
    int m_yVelocity1019 = 0;
    float m_scaleSpeed1010 = 0.0f;
    float m_scaleSpeed1011 = 0.0f;
    float m_scale1010 = 1.0f;
    float m_scale1011 = 1.0f;

    // Channel 0: the last step of the background.
    StampClock m_clock;
};
