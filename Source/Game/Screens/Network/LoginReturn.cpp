/*
 * Holds one login attempt in a single slot shared by the whole program, from the moment it is
 * typed until its outcome. Keep stores it; then either Accepted settles the remembered password
 * and empties the slot, or Return adds the reason for coming back, which Take hands out once.
 */
#include "Game/Screens/Network/LoginReturn.h"

#include "Game/Screens/Network/RememberedPasswords.h"

#include <algorithm>

namespace
{
struct KeptLogin
{
    LoginReturn typed;
    bool kept = false;
    bool returned = false;
};

KeptLogin& LoginReturnKept()
{
    static KeptLogin kept;
    return kept;
}

// Zeroes the characters before clearing, because clear() alone need not overwrite them in the
// string's buffer.
void LoginReturnWipe(std::string& text)
{
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}
} // namespace

void LoginReturn::Clear()
{
    LoginReturnWipe(password);
    typed = false;
    login.clear();
    internet = true;
    remember = false;
    creatingAccount = false;
    serverAddress.clear();
    reasonText = 0;
    passwordRefused = false;
}

void LoginReturnSlot::Keep(const LoginReturn& typed)
{
    KeptLogin& kept = LoginReturnKept();
    kept.typed.Clear();
    kept.typed = typed;
    kept.typed.typed = true;
    kept.typed.reasonText = 0;
    kept.typed.serverAddress.clear();
    kept.typed.passwordRefused = false;
    kept.kept = true;
    kept.returned = false;
}

void LoginReturnSlot::Forget()
{
    KeptLogin& kept = LoginReturnKept();
    kept.typed.Clear();
    kept.kept = false;
    kept.returned = false;
}

void LoginReturnSlot::Accepted()
{
    const LoginReturn& typed = LoginReturnKept().typed;
    // Only a login the login screen started, and only the Internet's: LAN play has no password.
    if (LoginReturnKept().kept && typed.typed && typed.internet && !typed.login.empty())
    {
        if (typed.remember && !typed.password.empty())
            RememberedPasswords::Save(typed.login, typed.password);
        else
            RememberedPasswords::Forget(typed.login);
    }
    Forget();
}

// Without a kept login the slot is cleared first, so only the reason, address and refusal flag
// come back, with typed false.
void LoginReturnSlot::Return(int reasonText, const std::string& serverAddress, bool passwordRefused)
{
    KeptLogin& kept = LoginReturnKept();
    if (!kept.kept)
        kept.typed.Clear();
    kept.kept = true;
    kept.typed.reasonText = reasonText;
    kept.typed.serverAddress = serverAddress;
    kept.typed.passwordRefused = passwordRefused;
    kept.returned = true;
}

// Gives out a login only after Return; one that was merely kept is dropped. The slot is emptied
// either way, so a second Take answers false with out cleared.
bool LoginReturnSlot::Take(LoginReturn& out)
{
    KeptLogin& kept = LoginReturnKept();
    const bool returned = kept.kept && kept.returned;
    out.Clear();
    if (returned)
        out = kept.typed;
    Forget();
    return returned;
}
