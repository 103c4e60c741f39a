#pragma once
// The two pages of the tournament and round editor. The settings page holds the tournament's name,
// date, purse, the course of its rounds, the weather and the computer opponents; the advanced page
// the cut, the eligibility, the course conditions and one further list. The pages' controls stand
// on the editor screen; the editor reads the choices when it saves.

#include "Engine/SeasonCommand.h"
#include "Game/Framework/TabShell.h"
#include "Game/Screens/Season/SeasonEditState.h"

#include <string>

class AnimatedText;
class CEditTextShell;
class CListBoxShell;
class ComboBoxShell;

class SettingsTab : public TabShell
{
public:
    enum : int
    {
        CMD_NAME = 29925,
        CMD_DATE = 29923,
        CMD_PURSE = 29924,
        CMD_COURSE = 29926,
        CMD_WEATHER = 29921,
        CMD_OPPONENTS = 29640,
        // 29549 names the largest display mode on the video options page.
        NoOpponentsText = 40102,
        WeatherRows = 10,
        NameLength = 32,
        DateLength = 8,
        PurseLength = 11,
        MaxPurse = 10000000,
    };

    explicit SettingsTab(CAnimatedDisplayShell* screen);
    ~SettingsTab() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool Open() override;
    bool Close() override;

    // What the editor reads when it saves.
    std::string GetName() const;
    std::string GetCourseName() const;
    int GetWeatherRow() const;
    int GetOpponentsRow() const;
    std::string GetOpponentsText() const;
    // Shows an event type's default purse (stored when edited or saved).
    void ShowPurse(int amount);
    // Reads the purse field and stores it in the working tournament (always succeeds).
    bool StorePurse();
    // Reads the date field and stores it in the working tournament: all three parts, or, when any
    // part cannot be read, none of them (the field shows the stored date again).
    bool StoreDate();

    // The amount of a typed purse: its digits in order, at most MaxPurse.
    static int ReadPurse(const char* text);
    // "$" and the amount with its thousands separated by commas.
    static std::string MoneyText(int amount);
    // The date as the field shows it: month/day/year, two digits each at least.
    static std::string DateText(int month, int day, int year);
    // Reads a typed date: month 1-12 (larger becomes 12), day 1 to the month's last day (larger
    // becomes the last day), year from 1 (100 and more keep the last two digits). False when a
    // part is missing, zero or not a number.
    static bool ReadDate(const char* text, int* month, int* day, int* year);
    // The weather row's text id.
    static int WeatherText(int row);

    CEditTextShell* GetNameField() const { return m_nameField; }
    CEditTextShell* GetDateField() const { return m_dateField; }
    CEditTextShell* GetPurseField() const { return m_purseField; }
    CListBoxShell* GetCourseList() const { return m_courseList; }
    ComboBoxShell* GetWeatherList() const { return m_weatherList; }
    ComboBoxShell* GetOpponentsList() const { return m_opponentsList; }

private:
    void FillLists();
    void ShowStoredDate();
    void SelectWorkingTournament();

    SeasonEditState m_state;
    SeasonCommand m_season;
    AnimatedText* m_labels[6] = {};
    CEditTextShell* m_nameField = nullptr;
    CEditTextShell* m_dateField = nullptr;
    CEditTextShell* m_purseField = nullptr;
    CListBoxShell* m_courseList = nullptr;
    ComboBoxShell* m_weatherList = nullptr;
    ComboBoxShell* m_opponentsList = nullptr;
};

class AdvancedTab : public TabShell
{
public:
    enum : int
    {
        FirstCommand = 29947,
        ListCount = 4,
        CutList = 0,
        EligibilityList = 1,
        ConditionsList = 2,
        FourthList = 3,
        CutRows = 3,
        EligibilityRows = 14,
        ConditionsRows = 4,
        FourthRows = 10,
    };

    explicit AdvancedTab(CAnimatedDisplayShell* screen);
    ~AdvancedTab() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool Open() override;
    bool Close() override;

    void EnableCutList(bool enable);
    void EnableEligibilityList(bool enable);
    // Selects an event type's default rows.
    void ApplyDefaults(int eventType);
    int GetCutRow() const;
    int GetEligibilityRow() const;
    int GetConditionsRow() const;

    // The entry an eligibility row (1-13) adds: count and event type.
    static bool EligibilityEntry(int row, int* count, int* eventType);

    ComboBoxShell* GetList(int index) const { return m_lists[index]; }

private:
    SeasonEditState m_state;
    SeasonCommand m_season;
    AnimatedText* m_labels[ListCount] = {};
    ComboBoxShell* m_lists[ListCount] = {};
};
