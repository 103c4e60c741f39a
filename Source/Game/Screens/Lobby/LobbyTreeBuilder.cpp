/*
 * Refills a tree without losing the player's place in it. The constructor records the open rows,
 * the selection and the top line and then empties the tree, the add methods fill it again, and
 * Finish matches the new rows against the record. Row numbers and node pointers do not outlive the
 * refill, so rows are matched by an identity string built from their kind and name and those of
 * their parents.
 */
#include "Game/Screens/Lobby/LobbyTreeBuilder.h"

#include "Game/Screens/Lobby/LobbyRecords.h"

#include <algorithm>
#include <functional>

std::string LobbyTreeBuilder::IdentityOf(const CExpandListBoxShell::Node* node)
{
    // Kind and full name of the row and of each row above it; a zero byte parts them, which no
    // name from the service holds.
    std::string identity;
    // Goes from the row up to the top: a row of kind 2 named "B" under one of kind 1 named "A"
    // gives "2:B", a zero byte, "1:A", a zero byte. A null node gives an empty string.
    for (const CExpandListBoxShell::Node* n = node; n; n = n->parent)
    {
        identity += std::to_string(n->tag);
        identity += ':';
        identity += n->key.GetString();
        identity += '\0';
    }
    return identity;
}

LobbyTreeBuilder::LobbyTreeBuilder(CExpandListBoxShell* tree) : m_tree(tree)
{
    if (!m_tree)
        return;
    std::function<void(const CExpandListBoxShell::Node*)> walk = [&](const CExpandListBoxShell::Node* head)
    {
        for (const CExpandListBoxShell::Node* node = head; node; node = node->next)
        {
            // Children are walked whether or not their parent is open, so an open row inside a
            // closed one is remembered too.
            if (node->state == CExpandListBoxShell::NodeExpanded)
                m_open.push_back(IdentityOf(node));
            walk(node->firstChild);
        }
    };
    walk(m_tree->GetRoot());
    if (const CExpandListBoxShell::Node* selected = m_tree->GetRowNode(m_tree->GetSelection()))
        m_selected = IdentityOf(selected);
    m_top = m_tree->GetTopLine();
    // Must come last, since everything above reads the old nodes.
    m_tree->Reset();
}

CExpandListBoxShell::Node* LobbyTreeBuilder::Add(CExpandListBoxShell::Node* parent, int kind,
                                                 const std::string& name, bool mark)
{
    if (!m_tree || name.empty())
        return nullptr;
    CExpandListBoxShell::Node* node = m_tree->AddChild(parent, LobbyRecords::OneLine(name).c_str(), mark);
    if (!node)
        return nullptr;
    node->tag = kind;
    // The key keeps the full name, not the one-line text shown, because IdentityOf compares keys.
    node->key = name.c_str();
    return node;
}

CExpandListBoxShell::Node* LobbyTreeBuilder::AddInOrder(CExpandListBoxShell::Node* parent, int kind,
                                                        const std::string& name, const std::string& text,
                                                        bool mark)
{
    if (!m_tree || name.empty())
        return nullptr;
    CExpandListBoxShell::Node* node =
        m_tree->AppendChild(parent, LobbyRecords::OneLine(text.empty() ? name : text).c_str(), mark);
    if (!node)
        return nullptr;
    node->tag = kind;
    node->key = name.c_str();
    return node;
}

void LobbyTreeBuilder::Open(CExpandListBoxShell::Node* node)
{
    // A row without children is left as it is, so call this after its children have been added.
    if (node && node->firstChild)
        node->state = CExpandListBoxShell::NodeExpanded;
}

void LobbyTreeBuilder::Finish()
{
    if (!m_tree)
        return;
    std::function<void(CExpandListBoxShell::Node*)> walk = [&](CExpandListBoxShell::Node* head)
    {
        for (CExpandListBoxShell::Node* node = head; node; node = node->next)
        {
            // A remembered row that has come back without children is not marked open.
            if (node->firstChild && std::find(m_open.begin(), m_open.end(), IdentityOf(node)) != m_open.end())
                node->state = CExpandListBoxShell::NodeExpanded;
            walk(node->firstChild);
        }
    };
    walk(m_tree->GetRoot());
    m_tree->Refill();
    // Clears the selection first, so nothing stays selected when the remembered row is gone.
    m_tree->SetSelection(-1, false);
    const int rows = m_tree->GetRowNodeCount();
    for (int row = 0; row < rows && !m_selected.empty(); ++row)
        if (IdentityOf(m_tree->GetRowNode(row)) == m_selected)
        {
            m_tree->SetSelection(row, false);
            break;
        }
    // With a remembered top line of 12 and only 5 rows now, the top line becomes 4; with no rows
    // it is 0.
    m_tree->TopLine(rows > 0 ? std::max(0, std::min(m_top, rows - 1)) : 0);
    m_tree->RebuildRows();
}
