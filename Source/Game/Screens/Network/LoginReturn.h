#pragma once
// What a login that did not get through hands back to the login screen, which opens again with
// it: what the player had typed (kept in this program's memory only, from the forward on the login
// screen until the network session knows how the login went) and why it did not get through.
//
// The login screen keeps what was typed on forward; the network session forgets it once the login
// is done (an accepted login's remember box takes effect then), or marks it returned with the
// reason before it has the top shell open the login screen again; the login screen takes a
// returned login as it opens. A login that was never returned is not offered again. The program
// has one login at a time: one slot holds it.

#include <string>

struct LoginReturn
{
    // What was typed (typed: false for a login the login screen did not start, as "-startnet").
    bool typed = false;
    std::string login;
    std::string password;
    bool internet = true;
    bool remember = false;
    bool creatingAccount = false;
    // Why it came back: a text of the text library ("%s" takes the server's address), 0 when the
    // player stopped waiting.
    int reasonText = 0;
    std::string serverAddress;
    // Whether the failure was the name or the password (the password is typed again).
    bool passwordRefused = false;

    ~LoginReturn() { Clear(); }
    void Clear();
};

namespace LoginReturnSlot
{
// Keeps what was typed (a login not yet returned).
void Keep(const LoginReturn& typed);
// Nobody waits for the login any more: what was typed is forgotten.
void Forget();
// The server accepted the login: only now does the remember box typed with an Internet login take
// effect (ticked: its password is remembered for the login name; not ticked: any remembered
// password of that name is forgotten); then what was typed is forgotten. A login that does not get
// through leaves the remembered password as it was.
void Accepted();
// Marks the login returned with its reason (with nothing typed when nothing is kept).
void Return(int reasonText, const std::string& serverAddress, bool passwordRefused);
// Takes a returned login out (true), leaving nothing kept; false when none was returned.
bool Take(LoginReturn& out);
} // namespace LoginReturnSlot
