#include "Engine/NetworkCommand.h"

#include "Engine/EngineCalls.h"

#include <string>

int NetworkCommand::GetClientId(int)
{
    return NoSession;
}

int NetworkCommand::GetHostId()
{
    return NoSession;
}

bool NetworkCommand::SendPlayerList(int machine)
{
    EngineCalls::Record("NetworkCommand::SendPlayerList " + std::to_string(machine));
    return false;
}

bool NetworkCommand::SendGameSettings(int machine)
{
    EngineCalls::Record("NetworkCommand::SendGameSettings " + std::to_string(machine));
    return false;
}
