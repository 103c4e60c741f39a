#include "Game/Framework/LoadStatusShell.h"

#include "Game/Shells/ShellHost.h"
#include "EngineTypes/GameSettings.h"
#include "Game/Framework/ControlShell.h"
#include "Game/Shells/ModalLoop.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/Render3D.h"
#include "Engine/Commands.h"
#include "Engine/NetworkCommand.h"
#include "Engine/SystemCommand.h"
#include "Platform/Language/Language.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace
{
const int kStatusTextSize = 12;
const int kStatusTextFormat = 37;
const COLORREF kWhite = MakeColour(255, 255, 255);
// The status text's box in the 1024 x 768 layout, from the bar's top-left corner.
const int kStatusTextWidth = 303;
const int kStatusTextHeight = 43;
const int kLayoutHeight = 768;
// The percentage stands right of the bar's picture, on the status text's line.
const int kPercentGap = 8;
const int kPercentWidth = 60;
const int kPercentFormat = TextFormat::SingleLine | TextFormat::VCenter;

// The box is laid out for 1024 x 768 and drawn at the full-screen height's scale.
float DrawingScale()
{
    CDisplay* display = GetDisplay();
    if (!display)
        return 1.0f;
    RECT full;
    display->FullScreenRect(&full);
    int height = full.bottom - full.top;
    return height > 0 ? static_cast<float>(height) / kLayoutHeight : 1.0f;
}
} // namespace

LoadStatusShell::LoadStatusShell(const char* title, int flag)
    : CDisplayBox(RECT{0, 0, BoxWidth, BoxHeight}), m_title(title ? title : "")
{
    if (m_barPicture.Load(BarPicture))
        m_barRect =
            RECT{BarLeft, BarTop, BarLeft + m_barPicture.GetWidth(), BarTop + m_barPicture.GetHeight()};
    else
        m_barRect = RECT{BarLeft, BarTop, BarLeft, BarTop};
    m_statusText = new TextInfo("", RECT{0, 0, BoxWidth, BoxHeight}, kStatusTextSize, 0, kWhite);
    m_statusText->SetText(m_title + "...");
    m_statusText->SetFormat(kStatusTextFormat);
    m_percentText =
        new TextInfo("", RECT{0, 0, BoxWidth, BoxHeight}, kStatusTextSize, kPercentFormat, kWhite);
}

LoadStatusShell::~LoadStatusShell()
{
    Close();
    // The screen goes back to the animation library's frame.
    if (m_redraws > 0)
        GetGlobalRenderer()->ReleaseScreen();
    delete m_statusText;
    delete m_percentText;
}

void LoadStatusShell::ShowBox()
{
    if (m_shown)
        return;
    // Without a top shell there is nowhere to attach the box; it is still drawn.
    Open(OpenPicture);
    m_shown = true;
}

bool LoadStatusShell::Begin()
{
    ShowBox();
    CString loading;
    GetString(LoadingText, loading);
    m_title = loading;
    ModalLoop::DispatchWaiting();
    NetworkCommand::Serve();
    return !m_cancelled;
}

void LoadStatusShell::SetText(const char* text)
{
    m_title = text ? text : "";
}

bool LoadStatusShell::Update(float part)
{
    MoveBar(part);
    // Input, timers and window management go on during the load, the cancel click included, and
    // so does a network game's connection.
    ModalLoop::DispatchWaiting();
    NetworkCommand::Serve();
    return !m_cancelled;
}

void LoadStatusShell::ShowProgress(float part)
{
    MoveBar(part);
    NetworkCommand::Serve();
}

void LoadStatusShell::MoveBar(float part)
{
    float value = m_rangeStart + (m_rangeEnd - m_rangeStart) * part;
    if (value > 1.0f)
        value = 1.0f;
    if (value > m_progress)
    {
        m_progress = value;
        m_statusText->SetText(m_title + "...");
        char percent[16];
        std::snprintf(percent, sizeof(percent), "%d%%", static_cast<int>(std::lround(m_progress * 100.0f)));
        m_percentText->SetText(percent);
        ShowBox();
        Redraw();
    }
}

void LoadStatusShell::SetRange(float start, float end)
{
    // -1 continues from the progress shown now (from the start when nothing was shown yet).
    if (start == -1.0f)
        start = std::max(m_progress, 0.0f);
    m_rangeStart = start;
    m_rangeEnd = end;
}

void LoadStatusShell::Redraw()
{
    Render3D* renderer = GetGlobalRenderer();
    if (!renderer)
        return;
    float scale = DrawingScale();
    renderer->BeginScene();
    renderer->Clear(nullptr, 0);

    if (m_backgroundFrame)
    {
        m_backgroundFrame->Swap(BackgroundPicture);
        m_backgroundFrame->DrawBackground(renderer, scale);
    }

    RECT full{static_cast<LONG>(m_barRect.left * scale), static_cast<LONG>(m_barRect.top * scale),
              static_cast<LONG>(m_barRect.right * scale), static_cast<LONG>(m_barRect.bottom * scale)};
    RECT bar = full;
    bar.right = bar.left + static_cast<LONG>((bar.right - bar.left) * std::max(m_progress, 0.0f) * kBarShare);
    renderer->Blt(&m_barPicture, bar);

    // The status text stands over the bar's left part; the renderer keeps a copy of it as drawn.
    LONG textBottom = bar.top + static_cast<LONG>(kStatusTextHeight * scale);
    m_statusText->SetRect(
        RECT{bar.left, bar.top, bar.left + static_cast<LONG>(kStatusTextWidth * scale), textBottom});
    renderer->DrawText(std::make_shared<TextInfo>(*m_statusText));

    LONG percentLeft = full.right + static_cast<LONG>(kPercentGap * scale);
    m_percentText->SetRect(
        RECT{percentLeft, bar.top, percentLeft + static_cast<LONG>(kPercentWidth * scale), textBottom});
    renderer->DrawText(std::make_shared<TextInfo>(*m_percentText));

    renderer->EndScene();
    ++m_redraws;
}

bool LoadStatusShell::OnMouse(ShellEvent* event)
{
    if (event->message == WM_LBUTTONDOWN)
    {
        POINT point = event->GetPoint();
        if (HitTest(&point) && point.x > m_rect.right - CancelCorner && point.y < m_rect.top + CancelCorner)
        {
            // The question's box runs its own loop; this box stays on the stack meanwhile.
            CRunningShell running(this);
            PlayInterfaceSound(CancelSound);
            ShellHost::FlushInputMessages();
            CGameSettings* settings = CSystemCommand().GetGameSettings();
            bool remote = settings && settings->IsRemoteGame();
            m_cancelled = CErrorCommand().ReallyQuit(false, false, remote);
            return true;
        }
    }
    return CDisplayBox::OnMouse(event);
}
