#pragma once
// The tournament and round editor: one tournament of a season, its event type on the left and two
// pages on the right (settings and advanced). Forward writes the working tournament and its rounds
// into the season and puts it in place; done throws the working tournament away. Both go back to
// the season schedule.

#include "Game/Framework/ControlShell.h"
#include "Game/Screens/Season/SeasonEditorScreen.h"

class AdvancedTab;
class AnimatedText;
class CListBoxShell;
class CRadioButtonShell;
class SettingsTab;
class ShowAnimate;
class TabShell;

class CEventRoundShell : public CSeasonEditorScreen
{
public:
    enum : int
    {
        Background = 1018,
        PanelPicture = 2650,
        SettingsPicture = 2652,
        AdvancedPicture = 2653,
        HeadingText = 29920,
        ListTrack = 2651,
        FirstEventTypeText = 29951,
        EventTypes = 8,
        HelpTopic = 83,

        CMD_SETTINGS_PAGE = 29610,
        CMD_ADVANCED_PAGE = 29611,
        CMD_EVENT_TYPE = 29922,

        MsgEligibility = 29928,
        MsgEligibilityTitle = 29929,
        // Forward with a course that is not installed (or none chosen).
        MsgNoCourse = 40101,
        MsgNoCourseTitle = 29983,

        APP_SEASON_SCHEDULE_3 = 143,
        APP_SEASON_SCHEDULE_4 = 144,
    };

    // What an event type fixes.
    struct EventType
    {
        int rounds;
        int typeOfPlay;
        int purse;
        bool cut;
        bool eligibility;
    };
    static const EventType& GetEventType(int row);

    // The weather preset (0-4) of a weather row for round n (from 1); random draws use the
    // utilities library's random.
    static int WeatherPreset(int row, int round);
    // Writes a preset's green speed, wind and sky into the selected round.
    static void ApplyWeatherPreset(SeasonCommand& season, int preset);

    explicit CEventRoundShell(CShell* owner);
    ~CEventRoundShell() override;

    void Activate() override;
    bool Tick() override;
    bool OnForward() override;
    bool OnBack() override;
    bool OnDone() override;

    void ShowPage(int index);
    // The cut and eligibility lists for the selected type, then its defaults.
    void OnEventTypeSelected();
    int GetSelectedEventType() const;

    SettingsTab* GetSettingsPage() const { return m_settingsPage; }
    AdvancedTab* GetAdvancedPage() const { return m_advancedPage; }
    CListBoxShell* GetEventTypeList() const { return m_eventTypes; }
    int GetCurrentPageIndex() const { return m_pageIndex; }
    CRadioButtonShell* GetPageButton(int index) const { return m_pageButtons[index]; }

private:
    void EnableListsForType(int type);
    // The rounds of the event type, each with the course, rules, conditions and weather.
    void AddRounds(int type, const GUID& course, const char* courseName);
    // The installed course of the chosen name; false when none has it.
    bool FindCourse(const std::string& name, GUID* guid, std::string* courseName) const;
    int ResultForOrigin() const;

    AnimatedText* m_heading = nullptr;
    AnimatedText* m_typeLabel = nullptr;
    ShowAnimate* m_panel = nullptr;
    ShowAnimate* m_pagePicture = nullptr;
    CListBoxShell* m_eventTypes = nullptr;
    SettingsTab* m_settingsPage = nullptr;
    AdvancedTab* m_advancedPage = nullptr;
    int m_pageIndex = 0;
    TabShell* m_currentPage = nullptr;
    ControlCell m_buttonGroup = nullptr;
    CRadioButtonShell* m_pageButtons[2] = {};
};
