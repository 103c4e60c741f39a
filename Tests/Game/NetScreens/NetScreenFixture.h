#pragma once
// The network screens under a real top shell: the program's texts, a lobby in memory as the
// connection, the manual clock, and helpers to look at the registry and the boxes shown.

#include "Engine/EngineCalls.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/GameSettings.h"
#include "Game/FrameworkScreens/ScreenFixture.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/RegEntry.h"
#include "Platform/Win/Registry.h"
#include "Support/NetworkServiceDouble.h"

#include <string>
#include <utility>

// A screen that notes its result when it goes (the top shell deletes a screen that closed).
template <class Screen> class ResultWatched : public Screen
{
public:
    template <class... Args>
    explicit ResultWatched(int* result, Args&&... args) : Screen(std::forward<Args>(args)...), m_out(result)
    {
    }
    int Deactivate() override
    {
        *m_out = this->GetResult();
        return Screen::Deactivate();
    }

private:
    int* m_out;
};

class NetScreenTest : public ScreenTest
{
protected:
    NetScreenTest() { Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt"); }

    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            m_top->RunTick();
    }
    static CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }

    // A binary value as stored ("" when there is none).
    static std::string StoredValue(HKEY root, const char* key, const char* name, int size)
    {
        RegEntry entry(root, key);
        std::string buffer(static_cast<size_t>(size), '\0');
        const int got = entry.IsOpen() ? entry.GetValue(name, &buffer[0], size) : 0;
        return buffer.substr(0, got > 0 ? static_cast<size_t>(got) : 0);
    }
    static void StoreValue(HKEY root, const char* key, const char* name, const std::string& bytes,
                           DWORD type = REG_BINARY)
    {
        CreateRegEntry entry(root, key);
        ASSERT_TRUE(entry.SetValue(name, bytes.data(), static_cast<int>(bytes.size()), type));
    }
    static int Boxes(const std::string& call) { return EngineCalls::Count(call); }
    // A text whose box is lower than its line, or narrower than its words, loses what sticks out.
    static void ExpectWholeLine(AnimatedText* text)
    {
        ASSERT_NE(text, nullptr);
        TextLayout layout;
        text->GetTextInfo()->Layout(layout);
        const RECT& line = layout.bounds;
        const RECT& box = layout.clip;
        EXPECT_LT(line.left, line.right) << "no words";
        EXPECT_TRUE(line.left >= box.left && line.top >= box.top && line.right <= box.right &&
                    line.bottom <= box.bottom)
            << text->GetText().GetString() << ": the line " << line.left << "," << line.top << "-"
            << line.right << "," << line.bottom << " in the box " << box.left << "," << box.top << "-"
            << box.right << "," << box.bottom;
    }

    // The result of the last screen that closed.
    int m_result = -999;
};
