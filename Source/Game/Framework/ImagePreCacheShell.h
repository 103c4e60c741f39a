#pragma once
// Loads the front end's most used pictures into the texture cache while the title screen is up,
// one picture per step, so that the menus later open without loading pauses. The top shell adds
// it when the title screen opens and removes it when the menus start.

#include "Game/Shells/GolfShell.h"

#include <vector>

class ImagePreCacheShell : public CGolfShell
{
public:
    ImagePreCacheShell();

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;

    // Whether every common picture has been loaded.
    bool IsCommonDone() const { return m_commonDone; }
    const std::vector<int>& GetCommonIds() const { return m_commonIds; }
    const std::vector<int>& GetSemiCommonIds() const { return m_semiCommonIds; }

protected:
    void AddCommonImages();
    void AddSemiCommonImages();
    // Room for a third set of pictures; this build has none.
    virtual void AddOtherImages() {}
    // Loads the next picture of the current list.
    void PreCacheNext();
    // Hooks for the commands the top shell posts (100) and two more; none of them does anything
    // here.
    virtual void OnCommand100() {}
    virtual void OnCommand101() {}
    virtual void OnCommand102() {}
    // Asks the texture cache for one picture; the texture itself is not needed here.
    virtual void CacheImage(int bitmapId);

private:
    bool m_commonDone = false;
    std::vector<int> m_commonIds;
    std::vector<int> m_semiCommonIds;
    std::vector<int> m_otherIds;
    // The next picture: an index into the common list until it is done, then into the
    // semi-common list.
    size_t m_cursor = 0;
};
