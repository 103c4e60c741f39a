#pragma once
// The golfer's body record: the clothes' texture indexes, the golfer model's id and the body
// flags. The engine keeps it among the bytes of the golfer profile that only it names; the golfer
// editor reads and writes the fields below and leaves the rest alone. The colours the clothes'
// indexes stand for are the same wherever a golfer is drawn (the editor, the course).

#include "EngineTypes/Player.h"
#include "Platform/Animator/GolferSkeleton.h"

#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 1)
struct tagGolferBody
{
    uint16_t m_pantsTexture;
    uint16_t m_shirtTexture;
    uint16_t m_reserved4;
    uint16_t m_capTexture;
    uint16_t m_shoesTexture;
    uint8_t m_reserved10[6];
    uint8_t m_modelId;
    uint32_t m_flags;
};
#pragma pack(pop)

static_assert(sizeof(tagGolferBody) == 21, "the body record is 21 bytes");
static_assert(sizeof(tagGolferBody) <= sizeof(PlayerTraits::m_reserved255), "it fits the profile");

enum : uint32_t
{
    GOLFERBODY_LEFTHANDED = 0x80000,
};

// The body record of a golfer's profile (null without a golfer).
inline tagGolferBody* GolferBodyRecord(CPlayer* player)
{
    return player ? reinterpret_cast<tagGolferBody*>(player->GetPlayerTraits()->m_reserved255) : nullptr;
}

// The colours (0xRRGGBB) a golfer wears. Indexes beyond a choice's count wrap around.
namespace GolferColours
{
uint32_t Shirt(uint16_t index);
uint32_t Pants(uint16_t index);
uint32_t Cap(uint16_t index);
uint32_t Shoes(uint16_t index);
// A model's skin and hair (a model always looks the same).
uint32_t Skin(const std::string& model);
uint32_t Hair(const std::string& model);
// A model's build: how wide it is drawn against the common figure (0.9 to 1.1).
float Build(const std::string& model);

// What a golfer wears, by the body record's indexes, and the model.
struct Dress
{
    uint16_t shirt = 0;
    uint16_t pants = 0;
    uint16_t cap = 0;
    uint16_t shoes = 0;
    std::string model;
};
// The colour of a part of the body in a golfer's dress (the same in the editor and on the course).
uint32_t Cloth(BodyCloth cloth, const Dress& dress);
} // namespace GolferColours
