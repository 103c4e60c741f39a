#!/bin/sh
# Runs an XMPP server for the game's Internet lobby on this machine: Prosody (Debian's package
# "prosody") with a configuration of its own in a folder of its own, in the foreground (Ctrl+C
# stops it). Nothing of the system's Prosody is used or changed. The lobby's player search is the
# server's user directory, mod_vjud from Debian's "prosody-modules"; without that package the
# server runs and the search finds only the players a program has seen.
#
#   Tools/Lobby/run-local-server.sh [domain]
#
# The domain (default: localhost, or $PARVELLA_LOBBY_DOMAIN) is the one players log in to; the
# rooms live on "conference.<domain>". Settings, from the environment:
#   PARVELLA_LOBBY_PORT     the client port (default 5222)
#   PARVELLA_LOBBY_LISTEN   the address to listen on (default "*": every interface; 127.0.0.1 for
#                           this machine only)
#   PARVELLA_LOBBY_HOME     the server's folder: configuration, accounts, certificate, log
#                           (default ~/.local/share/parvella/lobby-server)
#
# Logins need TLS: the first run makes a certificate for the domain in the folder (cert.pem).
# Players whose machines do not already trust it point PARVELLA_LOBBY_CAFILE at a copy of it
# (or put a certificate of a real authority for the domain in the folder as cert.pem / key.pem).
set -eu

domain=${1:-${PARVELLA_LOBBY_DOMAIN:-localhost}}
port=${PARVELLA_LOBBY_PORT:-5222}
listen=${PARVELLA_LOBBY_LISTEN:-*}
home=${PARVELLA_LOBBY_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/parvella/lobby-server}

if ! command -v prosody >/dev/null 2>&1; then
    echo "prosody is not installed: sudo apt-get install prosody prosody-modules" >&2
    exit 1
fi
# The user directory (XEP-0055) and the vCards it searches.
directory='; "vcard"; "vjud"'
if [ ! -f /usr/lib/prosody/modules/mod_vjud/mod_vjud.lua ] && [ ! -f /usr/lib/prosody/modules/mod_vjud.lua ]; then
    echo "prosody-modules is not installed (sudo apt-get install prosody-modules): the lobby's search" >&2
    echo "finds only the players a program has seen." >&2
    directory='; "vcard"'
fi
case "$domain" in
    *[!A-Za-z0-9.-]* | "") echo "not a domain name: $domain" >&2; exit 1 ;;
esac
case "$port" in
    *[!0-9]* | "") echo "not a port: $port" >&2; exit 1 ;;
esac

mkdir -p "$home/data"
chmod 700 "$home"
if [ ! -f "$home/cert.pem" ] || [ ! -f "$home/key.pem" ]; then
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 3650 \
        -subj "/CN=$domain" -addext "subjectAltName=DNS:$domain,DNS:conference.$domain" \
        -keyout "$home/key.pem" -out "$home/cert.pem" 2>/dev/null
    chmod 600 "$home/key.pem"
fi

run_as_root=""
if [ "$(id -u)" = 0 ]; then
    run_as_root="run_as_root = true"
fi
cat > "$home/prosody.cfg.lua" <<CONFIG
-- Written by run-local-server.sh at each start; changes here are lost.
pidfile = "$home/prosody.pid"
data_path = "$home/data"
certificates = "$home"
$run_as_root
daemonize = false
-- Small stanzas (a turn's packets) go out at once.
network_settings = { nagle = false }
log = { { levels = { min = "info" }, to = "file", filename = "$home/prosody.log" }, { levels = { min = "warn" }, to = "console" } }
c2s_ports = { $port }
c2s_interfaces = { "$listen" }
c2s_direct_tls_ports = { }
legacy_ssl_ports = { }
modules_enabled = { "roster"; "saslauth"; "tls"; "disco"; "register"; "ping"; "limits"$directory }
-- The user directory searches every account's vCard (each login publishes its name as the nickname).
vjud_mode = "all"
modules_disabled = { "s2s"; "offline"; "posix" }
-- No password in the clear: TLS first, and SCRAM only.
c2s_require_encryption = true
allow_unencrypted_plain_auth = false
disable_sasl_mechanisms = { "PLAIN"; "DIGEST-MD5" }
-- Players make their accounts from the login screen.
allow_registration = true
authentication = "internal_hashed"
storage = "internal"
limits = { c2s = { rate = "64kb/s"; burst = "4s" } }
ssl = { certificate = "$home/cert.pem"; key = "$home/key.pem" }
VirtualHost "$domain"
Component "conference.$domain" "muc"
    restrict_room_creation = false
    muc_room_locking = false
    muc_tombstones = false
CONFIG

echo "Lobby server for $domain on port $port (folder $home)."
echo "Players set:"
echo "  PARVELLA_LOBBY_DOMAIN=$domain PARVELLA_LOBBY_SERVER=<this machine's address> PARVELLA_LOBBY_PORT=$port"
echo "  PARVELLA_LOBBY_CAFILE=<a copy of $home/cert.pem>   (unless the certificate is a real authority's)"
exec prosody --config "$home/prosody.cfg.lua"
