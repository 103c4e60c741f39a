#pragma once
// The XMPP library's context the lobby's fuzz targets parse their stanzas with: made once, kept
// for the whole run.

#include <strophe.h>

namespace Fuzz
{
inline xmpp_ctx_t* XmppContext()
{
    static xmpp_ctx_t* ctx = [] {
        xmpp_initialize();
        return xmpp_ctx_new(nullptr, nullptr);
    }();
    return ctx;
}
} // namespace Fuzz
