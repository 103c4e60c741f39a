#include "Game/Screens/Network/HostSettingsWait.h"

#include "Engine/Network/NetworkService.h"
#include "Engine/NetworkCommand.h"
#include "Game/Shells/Shell.h"

bool HostSettingsWait::Start()
{
    m_started = true;
    m_clock.Stamp(0);
    if (m_over)
        return false;
    NetworkService* service = NetworkService::Current();
    if (service)
    {
        const int host = service->HostId();
        m_host = host >= 0 && host != service->OwnClientId() && service->IsGameMember(host) ? host : -1;
    }
    if (service && service->TakeGameSettingsArrival(service->GetCurrentGameName()))
    {
        m_over = true;
        return true;
    }
    return false;
}

bool HostSettingsWait::Arrived()
{
    if (!m_started || m_over)
        return false;
    NetworkService* service = NetworkService::Current();
    if (!service || !service->TakeGameSettingsArrival(service->GetCurrentGameName()))
        return false;
    m_over = true;
    return true;
}

bool HostSettingsWait::IsSettings(const ShellEvent* event)
{
    if (m_over || !event || event->message != 0 || event->param != SettingsRecord)
        return false;
    // The note of their arrival is this screen's now: a later screen does not take them again.
    if (NetworkService* service = NetworkService::Current())
        service->ForgetGameSettingsArrival();
    m_over = true;
    return true;
}

bool HostSettingsWait::Expired() const
{
    // The host keeps real time: a program whose clock runs ahead of the wall does not give up early.
    return m_started && !m_over && m_clock.PeerWaitOver(0, m_bound + 1);
}

bool HostSettingsWait::HostGone() const
{
    if (!m_started || m_over || m_host < 0)
        return false;
    NetworkService* service = NetworkService::Current();
    return !service || !service->IsGameMember(m_host);
}

void HostSettingsWait::LeaveGame()
{
    NetworkCommand().LeaveGame();
}
