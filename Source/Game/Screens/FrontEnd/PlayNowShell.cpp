/*
 * Shows one scenario of the ladder and, on forward, writes it into the game settings. Activate
 * finds the first selected golfer and the level, builds the empty texts and lets ShowScenario fill
 * them; for a master, the arrow commands in Tick change m_level and fill them again. The scenario
 * object belongs to the kernel's game manager and holds the level loaded last, so OnForward sets
 * up the scenario on view. Course, opponents and conditions are drawn through one replaceable
 * random source, so a scripted source decides them all.
 */
#include "Game/Screens/FrontEnd/PlayNowShell.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/PlayNowSettings.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/Stats.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/Framework/Buttons.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/ButtonInfo.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Engine/Commands.h"
#include "Engine/CourseManager.h"
#include "Engine/GolfKernel.h"
#include "Engine/SystemCommand.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/Random.h"

#include <cstdint>
#include <string>
#include <strings.h>
#include <vector>

namespace
{
const RECT kScreen = {0, 0, 800, 600};
const POINT kDecorationPoint = {256, 168};
const RECT kNameRect = {264, 176, 551, 197};
const RECT kLevelRect = {560, 176, 616, 197};
const RECT kMasterRect = {362, 463, 517, 487};
const POINT kPreviousPoint = {315, 459};
const POINT kNextPoint = {529, 459};
const int kArrowSize = 41;
// One label for each value row, in the order of the Row enum, since CreateTexts uses the same
// index for both.
const int kLabelIds[CPlayNowShell::Labels] = {29782, 29783, 29784, 29785, 29786};
const int kRowTop = 216;
const int kRowHeight = 26;
const RECT kDescriptionRect = {410, 320, 622, 449};
const COLORREF kBlack = RGB(0, 0, 0);
const char* const kCoursesKey = "Software\\Norvale\\Parvella Zide\\Courses";
const char* const kCourseFileValue = "Filename";

// The format words of the animation library's text layouts.
const int kTopLineFormat = TextFormat::SingleLine | TextFormat::VCenter;
const int kLevelFormat = TextFormat::SingleLine | TextFormat::VCenter | TextFormat::Right;
const int kLabelFormat = TextFormat::SingleLine | TextFormat::Right;
const int kValueFormat = TextFormat::SingleLine;
const int kMasterFormat = TextFormat::SingleLine | TextFormat::VCenter | TextFormat::Center;

int ProgramRandom(int n)
{
    return random(n);
}
// One pointer serves every instance of the screen. A source must answer from 0 to n - 1, because
// the results are used directly as indexes.
int (*s_random)(int) = ProgramRandom;

// A textId of 0 means the literal text is used, with null taken as empty. The result is not
// deleted automatically, so the caller must keep it and delete it.
AnimatedText* MakeText(int textId, const char* text, const RECT& rect, int size, int format)
{
    TextInfo* info = textId ? new TextInfo(textId, rect, size, format, kBlack)
                            : new TextInfo(text ? text : "", rect, size, format, kBlack);
    info->SetFont(size, "Arial", false, false);
    auto* animation = new AnimatedText(info);
    animation->AutoDelete(false);
    return animation;
}

// Ignores case; a null name matches nothing, not even another null.
bool SameName(const char* a, const char* b)
{
    return a && b && strcasecmp(a, b) == 0;
}

// Null when the entry is null or has no player. The callers check the index against the list's
// size first.
CPlayer* PlayerOf(PlayerReferenceArray& list, int index)
{
    PlayerReference* reference = list.GetAt(index);
    return reference ? reference->GetPlayer() : nullptr;
}

// Moves the reference at an index of one golfer list to the end of another.
void MoveGolfer(PlayerReferenceArray& from, int index, PlayerReferenceArray& to)
{
    // Fetched before the removal, because afterwards the index belongs to the next entry. The same
    // reference object goes into the other list; it is not copied.
    PlayerReference* reference = from.GetAt(index);
    from.RemoveAt(index);
    to.Add(reference);
}

// One value of two, each with an equal chance.
int OneOf(int first, int second)
{
    return s_random(2) == 0 ? first : second;
}
} // namespace

// The source stays in force for later screens too, until null brings the program's generator back.
void CPlayNowShell::SetRandomSource(int (*source)(int))
{
    s_random = source ? source : ProgramRandom;
}

CPlayNowShell::CPlayNowShell(CShell* parent) : CFwdBkScreen(parent, TitlePicture, TitleText, kScreen) {}

CPlayNowShell::~CPlayNowShell()
{
    // Each object leaves the display's list as it is deleted.
    delete m_decoration;
    for (AnimatedText*& text : m_labels)
        delete text;
    for (AnimatedText*& text : m_values)
        delete text;
    // Still null when the golfer is no master, and deleting null does nothing.
    delete m_masterText;
    delete m_nameText;
    delete m_levelText;
}

// The picture id passed in is ignored: this screen has its own forward art.
CHighlightBtnShell* CPlayNowShell::CreateForwardButton(int)
{
    CHighlightBtnShell* button = CreateBarButton(3, ForwardArt, ForwardSound);
    if (button)
        button->SetButtonState(BUTTON_ON);
    return button;
}

void CPlayNowShell::Activate()
{
    m_settings = CSystemCommand().GetGameSettings();
    Init(Background);

    // The golfer choice lets exactly one golfer of this machine into Play Now: the first.
    CPlayer* golfer = m_settings->GetSelectedPlayers().GetSize() > 0
                          ? PlayerOf(m_settings->GetSelectedPlayers(), 0)
                          : nullptr;
    // Null when no golfer is selected; the code below and OnForward test for that before using it.
    m_stats = golfer ? &golfer->GetStats() : nullptr;
    m_master = m_stats && m_stats->IsMasterPlayer();
    // Starts at 1 for a missing golfer, for one whose stored level is still 0, and for a master,
    // who can browse from there. Otherwise the stored level is used, and one outside the ladder
    // falls back to 1: with fifteen scenarios, a stored 16 shows scenario 1.
    m_level =
        (!m_stats || m_stats->CurrentPlayNowLevel() == 0 || m_master) ? 1 : m_stats->CurrentPlayNowLevel();
    if (m_level < 1 || m_level > CPlayNowGameSettings::kScenarios)
        m_level = 1;

    CGolfKernel* kernel = CGolfKernel::GetKernel();
    m_scenario = kernel ? kernel->GameManager()->PlayNowSettings() : nullptr;
    // Loaded before CreateTexts, which already reads the scenario's name.
    if (m_scenario)
        m_scenario->LoadDefaultScenario(m_level);

    CreateTexts();
    if (golfer)
    {
        m_values[GolferRow]->SetText(golfer->GetName());
        const int ability = golfer->GetAbilityLevel(false);
        // The words have consecutive ids, so ability 2 shows text 29276 + 2 = 29278. A value
        // outside 0 to 3 leaves the row blank.
        if (ability >= 0 && ability <= 3)
            m_values[AbilityRow]->SetText(FirstAbilityText + ability);
    }
    if (m_master)
        CreateMasterControls();
    // Comes after CreateTexts, because ShowScenario writes into those texts and returns at once
    // when the name text is missing.
    ShowScenario(m_level);
}

void CPlayNowShell::CreateTexts()
{
    auto* frame =
        new SurfaceFrame(static_cast<uint16_t>(Decoration), kDecorationPoint, 1.0f, GetBmpInstance());
    auto* decoration = new ShowAnimate(frame, LayerSortOrder, 1, 0);
    decoration->AutoDelete(false);
    m_decoration = decoration;
    AddBackgroundAnimation(m_decoration);

    m_nameText = MakeText(0, m_scenario ? m_scenario->ScenarioName() : "", kNameRect, 16, kTopLineFormat);
    ShowAnimation(m_nameText);
    m_levelText = MakeText(0, "", kLevelRect, 16, kLevelFormat);
    ShowAnimation(m_levelText);
    for (int row = 0; row < Labels; ++row)
    {
        // Label and value share this top edge. Row 4 starts at 216 + 4 * 26 = 320, which is also
        // the top of kDescriptionRect, so a change to the row height or the first row must be
        // carried over to that rectangle.
        const int top = kRowTop + row * kRowHeight;
        m_labels[row] =
            MakeText(kLabelIds[row], nullptr, RECT{265, top, 405, top + kRowHeight}, 12, kLabelFormat);
        ShowAnimation(m_labels[row]);
        const RECT valueRect =
            row == DescriptionRow ? kDescriptionRect : RECT{410, top, 622, top + kRowHeight};
        // Only the description wraps over several lines; the other values stay on one.
        m_values[row] =
            MakeText(0, "", valueRect, 12, row == DescriptionRow ? TextFormat::WordBreak : kValueFormat);
        ShowAnimation(m_values[row]);
    }
}

// Called for masters only, so for other golfers the text and both button pointers stay null.
// PreviousButton and NextButton are also the commands that Tick looks for.
void CPlayNowShell::CreateMasterControls()
{
    m_masterText = MakeText(MasterText, nullptr, kMasterRect, 12, kMasterFormat);
    ShowAnimation(m_masterText);
    ButtonInfo previous(GetBmpInstance(), PreviousButton, kPreviousPoint, RECT{0, 0, kArrowSize, kArrowSize},
                        PreviousButton, PreviousButton + 1, 0, BUTTON_OFF);
    m_previousButton = new CHighlightBtnShell(this, &previous, nullptr, nullptr, 1.0f);
    ActivateControl(m_previousButton);
    ButtonInfo next(GetBmpInstance(), NextButton, kNextPoint, RECT{0, 0, kArrowSize, kArrowSize}, NextButton,
                    NextButton + 1, 0, BUTTON_OFF);
    m_nextButton = new CHighlightBtnShell(this, &next, nullptr, nullptr, 1.0f);
    ActivateControl(m_nextButton);
}

// Loads the level into the shared scenario object before reading anything from it, so later steps
// such as OnForward see the same scenario. It does not change m_level; callers set that
// themselves.
void CPlayNowShell::ShowScenario(int level)
{
    if (!m_scenario || !m_nameText)
        return;
    m_scenario->LoadDefaultScenario(level);
    m_nameText->SetText(m_scenario->ScenarioName());

    // The level line is a text of the table: only its two number places are filled.
    const std::string* format = Language::FindText(LevelFormatText);
    const std::string line =
        Language::FillText(format ? *format : std::string(),
                           {std::to_string(level), std::to_string(CPlayNowGameSettings::kScenarios)});
    m_levelText->SetText(line.c_str());

    m_values[SidePointsRow]->SetText(std::to_string(m_scenario->SidePointsPossible()).c_str());
    // Only a fixed course can be named here. A choice of two courses also shows the "any" text,
    // since the draw is not made until PickCourse.
    if (m_scenario->CourseSelectionType() != PLAYNOW_FIXEDCOURSE)
        m_values[CourseRow]->SetText(AnyCourseText);
    else
    {
        CourseInfoC* course = CCourseManager::Instance().GetCourseInfo(m_scenario->PossibleCourse1());
        // A course that the course manager does not find leaves the row blank.
        m_values[CourseRow]->SetText(course ? course->GetName().Str().c_str() : "");
    }
    m_values[DescriptionRow]->SetText(m_scenario->ScenarioDescription());
}

bool CPlayNowShell::Tick()
{
    switch (GetCommand())
    {
    case PreviousButton:
        // The arrows wrap around: back from 1 goes to the last scenario, and on from the last goes
        // to 1.
        m_level = m_level <= 1 ? CPlayNowGameSettings::kScenarios : m_level - 1;
        ShowScenario(m_level);
        break;
    case NextButton:
        m_level = m_level >= CPlayNowGameSettings::kScenarios ? 1 : m_level + 1;
        ShowScenario(m_level);
        break;
    default:
        break;
    }
    return CFwdBkScreen::Tick();
}

// Writes the game setup in a fixed order. The course comes first because it can fail: on false the
// golfer stays here, and of the settings only the course may have changed. The opponents are added
// only after that check, so a refused attempt does not leave them in the selected list for the
// next try to add to.
bool CPlayNowShell::OnForward()
{
    if (!m_settings || !m_scenario)
        return false;
    PickCourse();
    CourseInfoC* course = m_settings->GetCourseInfo();
    if (!course || !CErrorCommand().IsCourseInfoValid(course, kCoursesKey, kCourseFileValue))
    {
        // Without any course info the message gets an empty name.
        CErrorCommand().ReInstall(course ? course->GetName().Str().c_str() : "", nullptr);
        return false;
    }
    m_settings->TypeOfPlay(m_scenario->TypeOfPlay());
    // The tee is set while the golfer is still at index 0. PickOpponents adds others and sorts the
    // list by alias, after which index 0 may be someone else.
    if (m_settings->GetSelectedPlayers().GetSize() > 0)
    {
        if (CPlayer* golfer = PlayerOf(m_settings->GetSelectedPlayers(), 0))
            golfer->SetTee(m_stats && m_stats->IsMasterPlayer() ? int(MasterTee)
                                                                : m_scenario->TeePositionType());
    }
    // Activate shows scenario 1 to a golfer with level 0, so the stored level is brought into line
    // with the scenario being played.
    if (m_stats && m_stats->CurrentPlayNowLevel() == 0)
        m_stats->SetCurrentPlayNowLevel(1);
    PickOpponents();
    PickConditions();
    m_settings->FirstHoleNumber(m_scenario->StartHoleNum());
    m_settings->LastHoleNumber(m_scenario->EndHoleNum());
    // Written on every forward, so that nothing an earlier game left in these settings carries
    // over.
    m_settings->FourRounds(false);
    m_settings->Holes72(0);
    m_settings->InSuddenDeath(false);
    m_settings->SuddenDeath(true);
    m_settings->TournamentAmbience(true);
    SetResult(APP_PAIRING);
    return CFwdBkScreen::OnForward();
}

bool CPlayNowShell::OnBack()
{
    SetResult(APP_PLAY_NOW_PLAYERS);
    return CFwdBkScreen::OnBack();
}

int CPlayNowShell::Deactivate()
{
    return CFwdBkScreen::Deactivate();
}

// Stores only the course's id. When there is nothing to choose from, or the selection type is
// unknown, the settings keep the course they had, and OnForward then checks that one.
void CPlayNowShell::PickCourse()
{
    switch (m_scenario->CourseSelectionType())
    {
    case PLAYNOW_FIXEDCOURSE:
        m_settings->CourseGuid(&m_scenario->PossibleCourse1());
        break;
    case PLAYNOW_ONEOFTWOCOURSES:
        m_settings->CourseGuid(s_random(2) == 0 ? &m_scenario->PossibleCourse1()
                                                : &m_scenario->PossibleCourse2());
        break;
    case PLAYNOW_ANYCOURSE:
    {
        CCourseManager& courses = CCourseManager::Instance();
        const int count = courses.GetCount();
        // With no courses there is nothing to draw from, so the random source is not asked.
        if (count <= 0)
            break;
        if (CourseInfoC* course = courses.GetCourseInfo(s_random(count)))
            m_settings->CourseGuid(&course->GetGuid());
        break;
    }
    default:
        break;
    }
}

// Golfers are moved, not copied, from the available or tour list to the selected one, so nobody
// can be in both. A named group or golfer that is not found adds nobody.
void CPlayNowShell::PickOpponents()
{
    PlayerReferenceArray& selected = m_settings->GetSelectedPlayers();
    switch (m_scenario->OpponentType())
    {
    case PLAYNOW_ONETOURGOLFER:
    case PLAYNOW_TWOTOURGOLFERS:
    case PLAYNOW_THREETOURGOLFERS:
        // The opponent type itself is passed as the count, so the value of each of these three
        // enumerators must equal the number of golfers it stands for.
        AddTourGolfers(m_scenario->OpponentType());
        break;
    case PLAYNOW_TOURGROUP:
    {
        PlayerReferenceArray& available = m_settings->GetAvailablePlayers();
        for (int i = 0; i < available.GetSize(); ++i)
        {
            CPlayer* player = PlayerOf(available, i);
            if (player && player->IsAIGroup() && SameName(player->GetName(), kTourGroupName))
            {
                // The move shifts the rest of the list, so the loop must stop here.
                MoveGolfer(available, i, selected);
                break;
            }
        }
        // Both lists were changed at their ends or in the middle, so both are sorted again.
        PlayerReference::SortByAlias(selected);
        PlayerReference::SortByAlias(available);
        break;
    }
    case PLAYNOW_FEATUREDGOLFER:
    {
        PlayerReferenceArray& tour = m_settings->GetTourChallengePlayers();
        for (int i = 0; i < tour.GetSize(); ++i)
        {
            CPlayer* player = PlayerOf(tour, i);
            if (player && player->IsAIGolfer() && SameName(player->GetName(), kFeaturedGolferName) &&
                player->IsTourChallengePlayer())
            {
                MoveGolfer(tour, i, selected);
                break;
            }
        }
        PlayerReference::SortByAlias(selected);
        PlayerReference::SortByAlias(tour);
        break;
    }
    default:
        break;
    }
    // Adds one more tour golfer on top of the opponents. Those already picked have left the tour
    // list, so the same golfer cannot be drawn twice.
    if (m_scenario->NumTeamPlayers() == 1)
        AddTourGolfers(1);
}

// Takes all suitable golfers out of the tour list, draws n of them and puts the rest back. With
// five suitable and n = 3, the draws are from 5, 4 and 3, and two go back. With two suitable and n
// = 3, nothing is drawn, both go back and the answer is false.
bool CPlayNowShell::AddTourGolfers(int n)
{
    PlayerReferenceArray& tour = m_settings->GetTourChallengePlayers();
    PlayerReferenceArray& selected = m_settings->GetSelectedPlayers();
    std::vector<PlayerReference*> candidates;
    for (int i = 0; i < tour.GetSize();)
    {
        CPlayer* player = PlayerOf(tour, i);
        if (player && player->IsAIGolfer() && !SameName(player->GetName(), kFeaturedGolferName) &&
            player->IsTourChallengePlayer())
        {
            candidates.push_back(tour.GetAt(i));
            // The index stays put after a removal, because the next entry has moved into its
            // place.
            tour.RemoveAt(i);
        }
        else
            ++i;
    }
    const bool enough = static_cast<int>(candidates.size()) >= n;
    if (enough)
    {
        for (int added = 0; added < n; ++added)
        {
            const int pick = s_random(static_cast<int>(candidates.size()));
            selected.Add(candidates[static_cast<size_t>(pick)]);
            // Erasing the pick keeps it from being drawn again and from being put back into the
            // tour list below.
            candidates.erase(candidates.begin() + pick);
        }
        PlayerReference::SortByAlias(selected);
    }
    // Needed whether or not the draw took place: these references were removed from the list above
    // and would otherwise be lost to it.
    for (PlayerReference* candidate : candidates)
        tour.Add(candidate);
    PlayerReference::SortByAlias(tour);
    return enough;
}

// Makes a separate draw from 0 to difficulty - 1 for each condition, so a higher difficulty adds
// harder results without removing the mild ones. Difficulty 1 always draws 0: green 3, fairway 3,
// rough 1 and wind 1.
void CPlayNowShell::PickConditions()
{
    // A scenario without a difficulty plays the gentlest conditions; a draw from nothing would
    // have no answer.
    const int difficulty = m_scenario->ConditionDifficulty() < 1 ? 1 : m_scenario->ConditionDifficulty();

    // Greens spread outwards from 3. At difficulty 5, one draw in five gives 3, one gives 2 or 4,
    // and three give 1 or 5.
    int r = s_random(difficulty);
    if (r == 0)
        m_settings->GreenCond(3);
    else if (r == 1)
        m_settings->GreenCond(OneOf(2, 4));
    else
        m_settings->GreenCond(OneOf(1, 5));

    // Fairways reach 1 or 5 only from a draw of 3, so from difficulty 4; greens get there at
    // difficulty 3.
    r = s_random(difficulty);
    if (r == 0)
        m_settings->FairwayCond(3);
    else if (r <= 2)
        m_settings->FairwayCond(OneOf(2, 4));
    else
        m_settings->FairwayCond(OneOf(1, 5));

    // Rough only grows from 1: difficulty 3 reaches 2 at most, and 3 becomes possible at
    // difficulty 4.
    r = s_random(difficulty);
    if (r == 0)
        m_settings->RoughLength(1);
    else if (r == 1)
        m_settings->RoughLength(OneOf(1, 2));
    else if (r == 2)
        m_settings->RoughLength(2);
    else if (r <= 4)
        m_settings->RoughLength(3);

    // Draws 0 to 3 give winds 1 to 4, so difficulty 3 stays within 1 to 3. A draw of 4 takes one
    // more number from the source and drops it, so a scripted source must supply that number too.
    r = s_random(difficulty);
    if (r <= 3)
        m_settings->WindSpeed(r + 1);
    else if (r == 4)
    {
        // The strongest draw still keeps to the winds every other screen offers (1 to 5).
        s_random(2);
        m_settings->WindSpeed(5);
    }
}
