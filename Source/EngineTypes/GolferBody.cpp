/*
 * Turns a golfer's clothing indexes and model name into 0xRRGGBB colours and a width factor. Cloth
 * picks the source for each body part: shirt, trouser, cap and shoe indexes go to tables or a
 * generated palette, skin and hair come from a hash of the model name, and the rest are fixed.
 * Nothing is stored between calls, so equal input gives equal colours.
 */
#include "EngineTypes/GolferBody.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace
{
// Hue (degrees), saturation and lightness (0..1) to 0xRRGGBB.
uint32_t FromHsl(float hue, float saturation, float lightness)
{
    const float c = (1.0f - std::fabs(2.0f * lightness - 1.0f)) * saturation;
    const float h = std::fmod(hue, 360.0f) / 60.0f;
    // The second strongest channel rises and falls within each 60 degree sector: hue 30 gives h =
    // 0.5 and x = c / 2.
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h))
    {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    // Adding m to all three channels centres their highest and lowest values on the lightness.
    const float m = lightness - c / 2.0f;
    auto channel = [m](float v)
    { return static_cast<uint32_t>(std::lround(std::clamp(v + m, 0.0f, 1.0f) * 255.0f)); };
    return channel(r) << 16 | channel(g) << 8 | channel(b);
}

// A model's name as a number: the same name (in any case) always gives the same look.
uint32_t ModelHash(const std::string& model)
{
    uint32_t hash = 2166136261u;
    // The inner cast keeps negative chars out of tolower, where they would be undefined; the
    // unsigned product wraps. Changing this hash changes the look of existing models.
    for (char c : model)
        hash = (hash ^ static_cast<uint8_t>(std::tolower(static_cast<unsigned char>(c)))) * 16777619u;
    return hash;
}

} // namespace

namespace GolferColours
{
uint32_t Shirt(uint16_t index)
{
    index %= 108;
    if (index == 0)
        return 0xF4F4F0;
    // Twelve hues in nine tones each: bright, soft and pale, each in a middle, light and dark shade.
    const int i = index - 1;
    static const float kSaturation[3] = {0.75f, 0.5f, 0.3f};
    static const float kLightness[3] = {0.45f, 0.62f, 0.3f};
    // Hue changes fastest, then saturation, then lightness: index 50 gives i = 49, so hue 30,
    // saturation 0.5 and lightness 0.62.
    return FromHsl(static_cast<float>(i % 12) * 30.0f, kSaturation[(i / 12) % 3], kLightness[(i / 36) % 3]);
}

uint32_t Pants(uint16_t index)
{
    static const uint32_t kPants[9] = {0xC8B48A, 0x1F2F5C, 0x232323, 0x7A7A7A, 0xF0EEE8,
                                       0x8C6A45, 0x5E6B3A, 0x9C2B2B, 0x7FA6C8};
    return kPants[index % 9];
}

uint32_t Cap(uint16_t index)
{
    static const uint32_t kCaps[5] = {0xF6F6F2, 0x1E2D5A, 0xB02424, 0x2E7D32, 0x262626};
    return kCaps[index % 5];
}

uint32_t Shoes(uint16_t index)
{
    static const uint32_t kShoes[3] = {0xF2F2F2, 0x1C1C1C, 0x6B4226};
    return kShoes[index % 3];
}

uint32_t Skin(const std::string& model)
{
    static const uint32_t kSkins[5] = {0xF1C9A5, 0xE0AC84, 0xC68642, 0x8D5524, 0x5C3A21};
    return kSkins[ModelHash(model) % 5];
}

uint32_t Hair(const std::string& model)
{
    static const uint32_t kHair[5] = {0x2B1B10, 0x6A4E2E, 0xB8893A, 0x151515, 0x8C8C8C};
    // Skin, hair and build read successive base-5 digits of one hash, so they vary separately: a
    // hash of 117 picks entries 2, 3 and 4.
    return kHair[(ModelHash(model) / 5) % 5];
}

float Build(const std::string& model)
{
    static const float kBuilds[5] = {0.9f, 0.95f, 1.0f, 1.05f, 1.1f};
    return kBuilds[(ModelHash(model) / 25) % 5];
}

uint32_t Cloth(BodyCloth cloth, const Dress& dress)
{
    switch (cloth)
    {
    case BodyCloth::Skin:
        return Skin(dress.model);
    case BodyCloth::Hair:
        return Hair(dress.model);
    case BodyCloth::Shirt:
    case BodyCloth::Sleeve:
        return Shirt(dress.shirt);
    case BodyCloth::Pants:
        return Pants(dress.pants);
    case BodyCloth::Shoes:
        return Shoes(dress.shoes);
    case BodyCloth::Cap:
        return Cap(dress.cap);
    case BodyCloth::Belt:
        return 0x2B2B2B;
    case BodyCloth::Glove:
        return 0xF4F4F0;
    case BodyCloth::Shaft:
        return 0xB4B6BA;
    case BodyCloth::ClubHead:
        return 0x6E7078;
    }
    return 0x808080;
}
} // namespace GolferColours
