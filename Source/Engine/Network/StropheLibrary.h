#pragma once
// libstrophe, the library the Internet lobby speaks XMPP through, is loaded the first time a lobby
// connects or a stanza is read, not with the program: a game that never goes online does not hold
// it and OpenSSL under it in memory (about 1.7 MB resident). It stays loaded once it is.
//
// The lobby's sources include StropheCalls.h after <strophe.h>: the library's functions they call
// then go through the table loaded here, by the same names.

#include <strophe.h>

#include <string>

// Every function of the library the program calls.
#define PARVELLA_STROPHE_FUNCTIONS(X) \
    X(xmpp_conn_get_bound_jid) \
    X(xmpp_conn_is_connected) \
    X(xmpp_conn_is_disconnected) \
    X(xmpp_conn_is_secured) \
    X(xmpp_conn_new) \
    X(xmpp_conn_open_stream_default) \
    X(xmpp_conn_release) \
    X(xmpp_conn_set_cafile) \
    X(xmpp_conn_set_certfail_handler) \
    X(xmpp_conn_set_flags) \
    X(xmpp_conn_set_jid) \
    X(xmpp_conn_set_pass) \
    X(xmpp_conn_set_sockopt_callback) \
    X(xmpp_conn_tls_start) \
    X(xmpp_connect_client) \
    X(xmpp_connect_raw) \
    X(xmpp_ctx_free) \
    X(xmpp_ctx_new) \
    X(xmpp_disconnect) \
    X(xmpp_free) \
    X(xmpp_handler_add) \
    X(xmpp_id_handler_add) \
    X(xmpp_id_handler_delete) \
    X(xmpp_initialize) \
    X(xmpp_iq_new) \
    X(xmpp_message_new) \
    X(xmpp_message_set_body) \
    X(xmpp_presence_new) \
    X(xmpp_run_once) \
    X(xmpp_send) \
    X(xmpp_send_raw) \
    X(xmpp_sockopt_cb_keepalive) \
    X(xmpp_stanza_add_child) \
    X(xmpp_stanza_copy) \
    X(xmpp_stanza_get_attribute) \
    X(xmpp_stanza_get_child_by_name) \
    X(xmpp_stanza_get_child_by_name_and_ns) \
    X(xmpp_stanza_get_children) \
    X(xmpp_stanza_get_from) \
    X(xmpp_stanza_get_id) \
    X(xmpp_stanza_get_name) \
    X(xmpp_stanza_get_next) \
    X(xmpp_stanza_get_ns) \
    X(xmpp_stanza_get_text) \
    X(xmpp_stanza_get_text_ptr) \
    X(xmpp_stanza_get_type) \
    X(xmpp_stanza_is_tag) \
    X(xmpp_stanza_is_text) \
    X(xmpp_stanza_new) \
    X(xmpp_stanza_new_from_string) \
    X(xmpp_stanza_release) \
    X(xmpp_stanza_set_attribute) \
    X(xmpp_stanza_set_id) \
    X(xmpp_stanza_set_name) \
    X(xmpp_stanza_set_ns) \
    X(xmpp_stanza_set_text_with_size) \
    X(xmpp_stanza_set_to) \
    X(xmpp_stanza_set_type) \
    X(xmpp_timed_handler_add) \
    X(xmpp_tlscert_get_ctx)

namespace Strophe
{
struct Functions
{
#define PARVELLA_STROPHE_POINTER(name) decltype(&::name) name = nullptr;
    PARVELLA_STROPHE_FUNCTIONS(PARVELLA_STROPHE_POINTER)
#undef PARVELLA_STROPHE_POINTER
};

// Loads the library and looks its functions up the first time it is asked; false, with the reason,
// when it or one of its functions cannot be found (its functions are then not to be called).
bool Load(std::string& error);
// The functions, loaded first if they are not yet: called only where the library is known to be
// there (a stanza or a connection of it exists, or Load succeeded).
const Functions& Loaded();
} // namespace Strophe
