// Engine answers the session's panels ask for.

#include "EngineTypes/Position.h"
#include "Platform/Language/Language.h"
#include "Platform/Mfc/Types.h"

namespace
{
const int kFirstLieText = 24280;
const int kLieCount = LIE_HOLE + 1;
} // namespace

const char* Position::GetLieText() const
{
    // One text per lie, read again on each call so that a language change shows at once; the
    // answer stays valid until the same lie is asked for again.
    static CString s_names[kLieCount];
    const int lie = m_lie < kLieCount ? static_cast<int>(m_lie) : static_cast<int>(LIE_NONE);
    GetString(kFirstLieText + lie, s_names[lie]);
    return s_names[lie].GetString();
}
