#pragma once
// The golfer editor under a real top shell: golfer models named in the machine's registry, a
// golfer begun in edit slot 0, and the screen opened as the top shell opens it.

#include "EngineTypes/Player.h"
#include "Game/FrameworkScreens/ScreenFixture.h"
#include "Game/Screens/GolferEditor/PlayerEditSlot.h"
#include "Game/Screens/GolferEditor/PlayerSettingsShell.h"
#include "Engine/EngineCalls.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Registry.h"

#include <memory>
#include <string>
#include <vector>

class EditorTest : public ScreenTest
{
protected:
    EditorTest() { Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt"); }
    ~EditorTest() override
    {
        for (int slot = 0; slot < PlayerEditSlot::SlotCount; ++slot)
            if (PlayerEditSlot::IsSlotActive(slot))
                PlayerEditSlot(slot).Cancel();
    }

    static void AddModels(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
        {
            HKEY key = nullptr;
            const std::string path = std::string(CPlayerSettingsShell::kModelsKey) + "\\" + name;
            ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), &key), ERROR_SUCCESS);
            RegCloseKey(key);
        }
    }

    // Opens the editor on a golfer (the test keeps it), or on a new golfer when null.
    CPlayerSettingsShell* OpenEditor(PlayerReference* golfer)
    {
        PlayerEditSlot slot;
        slot.Begin(golfer, 0);
        slot.ReturnScreen(106);
        m_editor = new CPlayerSettingsShell(m_top);
        m_top->AddShell(m_editor);
        m_top->RunTick();
        return m_editor;
    }
    // A golfer the test keeps until the open edits are ended.
    PlayerReference* Kept(PlayerReference* golfer)
    {
        m_kept.emplace_back(golfer);
        return golfer;
    }
    bool EditorOpen() const { return m_top->HasShell(m_editor); }
    int Shown(int message) const
    {
        return EngineCalls::Count("CErrorCommand::Show " + std::to_string(message));
    }

    CPlayerSettingsShell* m_editor = nullptr;
    std::vector<std::unique_ptr<PlayerReference>> m_kept;
};
