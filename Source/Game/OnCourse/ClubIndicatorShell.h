#pragma once
// The club panel: the active golfer's club as a small picture with its name (the tool tip gives
// the caddie's carry for it). A click slides the golf bag up from the bottom of the screen with
// one picture per club the golfer carries; the mouse lights the club under it and a click or a
// key chooses it. The choice goes to the session as a club-change packet and the bag slides away.
//
// The panel is a widget itself: the bag picture, whose frame step drives the slide.

#include "Game/OnCourse/IndicatorShell.h"
#include "Platform/Animator/Animate.h"

class AnimatedText;
class CPlayer;

class ClubIndicatorShell : public IndicatorShell, public ShowAnimate
{
public:
    enum : int
    {
        // The club ids that have a picture in the bag (20 is the putter).
        ClubPictureCount = 21,
        PutterClub = 20,
        // The bag has this many places; a golfer never carries more clubs.
        BagSlotCount = 14,
        // The alternate range of club ids (22..33) stands for 9..20.
        AlternateFirst = 22,
        AlternateLast = 33,
        AlternateOffset = 13,

        BagPicture = 12900,
        BagPiecePictures = 12901, // 12901, 12902, 12903
        ClubPictures = 12904,     // 12904 + 2 x id, the lit picture next to it
        SmallBackgroundPicture = 12000,
        IconWoodPicture = 12012,
        IconLongPicture = 12013,
        IconShortPicture = 12014,
        IconPutterPicture = 12015,

        ClubNameTexts = 29330, // 29330 + club id
        PutterText = 29350,
        // The clubs' short names, as the golfer editor shows them beside its tick boxes: 31400 +
        // club id (2 to 20 and the alternate range), the driver's and the 1 wood's apart.
        ShortNameTexts = 31400,
        DriverShortText = 29391,
        OneWoodShortText = 29392,
        HelpTopic = 41,

        BagWidth = 307,
        BagHeight = 339,
        // While the bag is out the panel stands this far from the left, unscaled.
        BagX = 80,
        SlideInterval = 200,

        ClubChangeSubCode = 28347,
        ClubChangePacketKind = 8,
        MessageNetworkPacket = 1032,
        HUD_UPDATE_CLUB = 105,
        HoverSound = 4,
    };

    ClubIndicatorShell(CAnimatedDisplayShell* owner, POINT defaultPoint);
    ~ClubIndicatorShell() override;

    // The shell side.
    bool Tick() override;
    bool OnKey(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    void Move(POINT* position, SIZE* size = nullptr) override;
    void OnParentMoved(POINT* position, SIZE* size) override {}
    int GetHelpIdAtPoint(POINT* point, int defaultId) override { return HelpTopic; }
    bool GetToolTipText(POINT* point, CString& text) override;
    void AddToDisplay() override;
    void ShowWidget(int how) override;
    void HideWidget(int how) override;
    Animate* GetWidget() override { return static_cast<ShowAnimate*>(this); }

    // The bag's slide.
    bool NextFrame(float progress) override;
    const char* KindName() const override { return "ClubIndicatorShell"; }

    // Fades only the small panel: its background, the icon and the club name.
    void FadeIn(int milliseconds) override;
    void FadeOut(int milliseconds) override;
    void Fade(float value) override;

    // Shows the golfer's club, rebuilds the bag and keeps the header of the club packets. The
    // first golfer given puts the small panel on the owner's display.
    void UpdateForPlayer(CPlayer* player, int gameId, int playerIndex);
    void ShowClub(CPlayer* player);
    // Sets the club's name in its box at the panel's text size: a long name goes up to the
    // panel's edge, on two lines, or as the club's short name.
    void FitName();
    // The text number of a club's short name; 0 for an id without one.
    static int ShortNameText(int club);
    void ChooseClub(int club);
    bool OpenBag();
    bool CloseBag();
    // The club under a point of the panel (the bag's coordinates), -1 where there is none.
    int ClubAtPoint(POINT local) const;

    bool IsBagOut() const { return m_open; }
    int GetCurrentClub() const { return m_currentClub; }
    // The club id whose name and icon the small panel shows.
    int GetShownClub() const { return m_shownClub; }
    int GetClubCount() const { return m_clubCount; }
    int GetBagClub(int slot) const { return slot >= 0 && slot < m_clubCount ? m_bagList[slot] : -1; }
    bool IsAlternateRange() const { return m_alternateRange; }
    bool IsWoodPrefix() const { return m_woodPrefix; }
    CPlayer* GetPlayer() const { return m_player; }
    // The picture of a club id; null for an id without one.
    ShowAnimate* GetClubPicture(int club) const;
    ShowAnimate* GetLitPicture() const { return GetClubPicture(m_litClubId); }
    ShowAnimate* GetIcon() const { return m_icon; }
    ShowAnimate* GetSmallBackground() const { return m_smallBackground; }
    ShowAnimate* GetBagPiece(int index) const
    {
        return index >= 0 && index < 3 ? m_bagPieces[index] : nullptr;
    }
    AnimatedText* GetNameText() const { return m_nameText; }
    RECT GetSmallBox() const { return m_smallBox; }
    int GetSlideStep() const { return m_slideStep; }

    // Where each bag place draws its club, relative to the panel, front row first.
    static const POINT kSlotPoints[BagSlotCount];
    // How wide a club picture counts for the hit test.
    static int HotWidth(int club);

protected:
    // Whether the golfer carries a club id (the golfer's traits say).
    virtual bool CarriesClub(CPlayer* player, int club) const;
    // The club at a point, else the current club (an alternate id given as its plain one).
    int ClubAtPointOrCurrent(POINT local) const;
    void Slide(int startY, int endY);
    // Puts the bag, its pieces and the clubs in it where the panel stands.
    void PlaceBag();
    void LightClub(int club);
    // Shows a club's lit picture or its own.
    void ShowLit(int club, bool lit);
    void SendClubPacket(int club);
    // Starts the small panel's background, icon and name where the panel stands.
    void ShowSmallPanel();
    // Whether a click may bring the bag out: only the golfer at this machine's controls chooses.
    bool MayOpenBag() const;
    void CarryText(int club, CString& text) const;
    void StartPicture(Animate* picture);
    void StopPicture(Animate* picture);
    POINT ToLocal(POINT point) const;

    CPlayer* m_player = nullptr;
    AnimatedText* m_nameText = nullptr;
    ShowAnimate* m_icon = nullptr;
    ShowAnimate* m_smallBackground = nullptr;
    ShowAnimate* m_bagPieces[3] = {nullptr, nullptr, nullptr};
    ShowAnimate* m_clubPictures[ClubPictureCount] = {};
    int m_litClubId = -1; // -1 while no club is lit
    int m_bagList[BagSlotCount] = {};
    POINT m_slotPoints[BagSlotCount];
    SIZE m_bagSize{BagWidth, BagHeight};
    RECT m_bagHitBox{41, 0, 285, 305};
    RECT m_smallBox{0, 0, 0, 0};
    int m_currentClub = 0;
    int m_shownClub = -1;
    int m_nameSize = 10; // the name's font size, never below the front end's smallest text
    int m_nameTextId = 0;  // the club's name, and its short name (0: none) for a name too long
    int m_shortTextId = 0;
    int m_clubCount = 0;
    int m_slideStart = 0;
    int m_slideStep = 0;
    int m_gameId = -1;
    int m_playerIndex = 0;
    bool m_woodPrefix = false;
    bool m_alternateRange = false;
    bool m_smallShown = false;
    POINT m_textOffset{0, 0};
    POINT m_iconOffset{0, 0};
};
