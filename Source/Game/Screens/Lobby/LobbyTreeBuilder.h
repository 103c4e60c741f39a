#pragma once
// Rebuilding the lobby's tree from the service: the tree is emptied and filled again, each row
// carrying what it stands for, while the rows the player had opened stay open and the selected row
// stays selected where it is still there.

#include "Game/Framework/ExpandListBoxShell.h"

#include <string>
#include <vector>

class LobbyTreeBuilder
{
public:
    // Remembers the tree's open rows, its selection and its top line, then empties it.
    explicit LobbyTreeBuilder(CExpandListBoxShell* tree);

    // Adds a row under a parent row (null: the top) for a thing of a kind and name; the row shows
    // the name on one line. Null when a row of that name (ignoring case) is there already.
    CExpandListBoxShell::Node* Add(CExpandListBoxShell::Node* parent, int kind, const std::string& name,
                                   bool mark = false);
    // Adds a row after the rows there are under its parent, whatever its text, for a thing of a
    // kind and name that the row shows as the text says (the LAN's games, in the order they were
    // heard of, each with its place). Null as Add.
    CExpandListBoxShell::Node* AddInOrder(CExpandListBoxShell::Node* parent, int kind,
                                          const std::string& name, const std::string& text,
                                          bool mark = false);
    // Opens a row (the player's room).
    static void Open(CExpandListBoxShell::Node* node);
    // Lays the rows out and puts back the open rows, the selection and the top line (each within
    // the rows there are now).
    void Finish();

private:
    static std::string IdentityOf(const CExpandListBoxShell::Node* node);

    CExpandListBoxShell* m_tree;
    std::vector<std::string> m_open;
    std::string m_selected;
    int m_top = 0;
};
