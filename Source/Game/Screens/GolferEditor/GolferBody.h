#pragma once
// The golfer's body record, which the editor reads and writes, is the engine's: see its header.

#include "EngineTypes/GolferBody.h"
