// Tutorial chapters (".tnd"): a chapter that reads writes back to the same bytes, keeps every
// item within its limits, and has as many items of each kind as its counts say.

#include "FuzzSupport.h"

#include "Game/Screens/CaddieBook/CaddieBookFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::UserFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TutorialFile::Chapter chapter;
    if (TutorialFile::Parse(bytes, chapter))
    {
        Fuzz::Check(TutorialFile::Serialize(chapter) == bytes,
                    "a chapter that reads writes back byte for byte");
        int texts = 0;
        for (const TutorialFile::Item& item : chapter.items)
        {
            texts += item.IsText() ? 1 : 0;
            Fuzz::Check(item.page >= 1 && item.page <= TutorialFile::kMaxPage, "pages in range");
        }
        Fuzz::Check(texts == chapter.textCount &&
                        static_cast<int>(chapter.items.size()) - texts == chapter.pictureCount,
                    "the counts match the items");
        Fuzz::Check(chapter.PageCount() <= TutorialFile::kMaxPage, "the page count in range");
    }
    const std::string path = Fuzz::WriteFile("Chapter1.tnd", data, size);
    TutorialFile::Chapter loaded;
    TutorialFile::Load(path, loaded);
    return 0;
}
