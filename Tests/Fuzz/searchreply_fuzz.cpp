// Answers of the server's user directory (a search) and of the account's own vCard, as they
// arrive: the XML is parsed by the XMPP library and read into account names. A name must be a
// bare account of the domain within its bound, given once; only a result is read, and nothing
// is kept from a refused one.

#include "FuzzSupport.h"
#include "FuzzXmpp.h"

#include "Engine/Network/XmppWire.h"

#include <strophe.h>

#include <cctype>
#include <string>
#include <vector>

namespace
{
std::string Lower(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void CheckNames(const std::vector<std::string>& names)
{
    Fuzz::Check(names.size() <= XmppWire::kMaxSearchNames, "at most the bound of names");
    for (size_t i = 0; i < names.size(); ++i)
    {
        const std::string& name = names[i];
        Fuzz::Check(!name.empty() && name.size() <= XmppWire::kMaxNameBytes, "a name within its bound");
        Fuzz::Check(name.find_first_of(std::string("@/\0", 3)) == std::string::npos, "a name is a bare node");
        for (size_t k = 0; k < i; ++k)
            Fuzz::Check(Lower(names[k]) != Lower(name), "a name given once");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    xmpp_stanza_t* stanza = xmpp_stanza_new_from_string(Fuzz::XmppContext(), text.c_str());
    if (!stanza)
        return 0;
    std::vector<std::string> names = {"left over"};
    const bool read = XmppWire::ReadSearchReply(stanza, "parvella.test", "parvella.test", names);
    if (read)
        CheckNames(names);
    else
        Fuzz::Check(names.empty(), "nothing kept from a refused answer");
    const char* type = xmpp_stanza_get_type(stanza);
    Fuzz::Check(!read || (type && std::string(type) == "result"), "only a result is read");

    std::string nickname = "left over";
    const bool card = XmppWire::ReadVCardNickname(stanza, nickname);
    Fuzz::Check(nickname.size() <= XmppWire::kMaxNameBytes + 1, "a nickname within its bound");
    Fuzz::Check(card || nickname.empty(), "no nickname without a vCard");
    xmpp_stanza_release(stanza);
    return 0;
}
