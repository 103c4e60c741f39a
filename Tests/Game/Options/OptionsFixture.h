#pragma once
// The options screen opened from the front end of a started program, as the top shell opens it
// (through the program's screen factory), with the helpers that work its pages' controls the way
// a click does: the control takes its new state and the page hears the control's command.

#include "Engine/Commands.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/RenderSettings.h"
#include "Game/App/ScreenFactory.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/ScrollBarShell.h"
#include "Game/Screens/Options/OptionPages.h"
#include "Game/Screens/Options/OptionShell.h"
#include "Support/StartedProgramFixture.h"

#include <cstring>
#include <string>

// The bytes of both settings records, to see whether anything changed.
struct SettingsBytes
{
    std::string machine;
    std::string render;
    static SettingsBytes Now()
    {
        SettingsBytes bytes;
        const CMachineSettings* m = CSystemCommand().GetMachineSettings();
        const CRenderSettings* r = CSystemCommand().GetRenderSettings();
        bytes.machine.assign(reinterpret_cast<const char*>(m->GetBase()), sizeof(CBaseMachineSettings));
        bytes.machine += std::to_string(m->FlagWord());
        bytes.render.assign(reinterpret_cast<const char*>(r->GetBase()), sizeof(CBaseRenderSettings));
        bytes.render += std::to_string(r->FlagWord());
        return bytes;
    }
    bool operator==(const SettingsBytes& other) const
    {
        return machine == other.machine && render == other.render;
    }
};

class OptionsTest : public StartedProgramTest
{
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        m_top->EnterFrontEnd();
        m_machine = CSystemCommand().GetMachineSettings();
        m_render = CSystemCommand().GetRenderSettings();
    }

    // Opens the screen as the top shell does for the options command.
    void OpenScreen()
    {
        m_screen = dynamic_cast<OptionShell*>(GetProgramScreenFactory()->CreateOptionShell(true));
        ASSERT_NE(m_screen, nullptr);
        m_screen->SetResult(102);
        m_top->AddShell(m_screen);
        Steps(4);
    }
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            m_top->RunTick();
    }
    void Switch(int page)
    {
        m_screen->PostCommand(OptionShell::kTabCommands[page]);
        Steps(2);
        ASSERT_EQ(m_screen->GetCurrentIndex(), page);
    }
    template <class Page> Page* PageAt(int index) { return dynamic_cast<Page*>(m_screen->GetPage(index)); }
    static void Choose(PropertyTab* page, ComboBoxShell* list, int row)
    {
        list->SetSelection(row);
        page->SendCommand(list->GetCommandId());
    }
    static void Tick(PropertyTab* page, CheckBoxShell* box, int id, bool on)
    {
        box->SetButtonState(on ? BUTTON_ON : BUTTON_OFF);
        page->SendCommand(id);
    }
    static void Slide(PropertyTab* page, CScrollBarShell* slider, float position, bool release = false)
    {
        slider->SetPosition(position);
        page->SendCommand(SCROLL_THUMB_MOVED);
        if (release)
            page->SendCommand(SCROLL_THUMB_RELEASED);
    }

    CMachineSettings* m_machine = nullptr;
    CRenderSettings* m_render = nullptr;
    OptionShell* m_screen = nullptr;
};
