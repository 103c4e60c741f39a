#pragma once
// A list box that shows a tree. Every node is a row, indented by its depth, with an expander
// picture when it has children (a click on it opens or closes the node) and an optional mark
// picture. The tree is fed with paths whose parts are separated by "/" or "\"; a second list beside
// it can show each row's number of children. The rows are rebuilt from the tree after every
// change, so rows cannot be added to the list directly.

#include "Game/Framework/ListBoxShell.h"

#include <string>
#include <vector>

class CExpandListBoxShell : public CListBoxShell
{
public:
    enum : int
    {
        // Expander states of a node.
        NodeLeaf = 0,
        NodeCollapsed = 1,
        NodeExpanded = 2,
        // Pictures.
        ExpandedPicture = 2767,
        CollapsedPicture = 2768,
        Mark2Picture = 2769,
        Mark1Picture = 2770,
    };

    struct Node
    {
        CString name;
        int state = NodeLeaf;
        // 0 none; 1 or 2 show one of the two mark pictures.
        int mark = 0;
        // 1 for top-level nodes.
        int depth = 1;
        Node* parent = nullptr;
        // Siblings are chained in case-insensitive order of their names.
        Node* next = nullptr;
        Node* firstChild = nullptr;
        // What the row stands for, kept with the row so that it moves and goes with it: a kind
        // of the owner's choosing (0: none) and the full name of the thing it names.
        int tag = 0;
        CString key;
    };

    CExpandListBoxShell(CAnimatedDisplayShell* screen, ListBoxInfo* info, int commandId, int trackPicture,
                        ControlCell* groupCell, float scale);
    ~CExpandListBoxShell() override;

    // Overrides.
    bool OnMouse(ShellEvent* event) override;
    int Deactivate() override;
    void ScrollUp() override;
    void ScrollDown() override;
    void Show() override;
    void Hide() override;
    // Rows come from the tree only: adding a row by text does nothing.
    void AddString(const char* row) override {}
    using CListBoxShell::AddString;

    // Adds the node a path names, and any node on the way that is missing. Siblings are kept in
    // case-insensitive order; a name that its siblings already have (ignoring case) is not
    // added again. mark: the node shows the second mark picture. Answers whether the node was
    // added.
    bool AddItem(const char* path, bool mark = false);
    // Adds one node under a parent node (null: the top level) by its name as it stands: a name
    // with "/" or a backslash in it is one node, not a path. Answers the new node, or null when a
    // sibling already has the name (ignoring case). The rows are rebuilt by the next Refill.
    Node* AddChild(Node* parent, const char* name, bool mark = false);
    // The same, but the node goes after every sibling there is, whatever its name: for a list
    // whose order says something of its own (the order in which games were heard of).
    Node* AppendChild(Node* parent, const char* name, bool mark = false);
    // Removes the node a path names with everything below it.
    bool RemoveItem(const char* path);
    // With an empty text: removes every node and row.
    void Reset(const char* text = "");
    // Rebuilds the list's rows from the tree.
    void Refill();
    // Rebuilds the expander and mark pictures and the count list for the rows on show.
    void RebuildRows();
    // Makes, once, the count list: a second list from dx pixels right of the list's left edge
    // that shows each row's number of children.
    void CreateCountList(int dx);
    void AddCountColumn(int dx) { CreateCountList(dx); }

    // Nodes found by path (searched from the top, exact case); none of these creates nodes.
    bool ExpandPath(const char* path);
    bool OpenPath(const char* path);
    bool CollapsePath(const char* path);
    bool ClosePath(const char* path);
    bool SelectPath(const char* path);
    bool IsExpanded(const char* path);
    // Nodes found by name among the siblings from the current node on.
    bool ExpandName(const char* name);
    bool CollapseName(const char* name);
    bool OpenName(const char* name);
    bool CloseName(const char* name);
    // The full path of every node of that name, one a line, each line ending in a line feed.
    CString FindPaths(const char* name);

    void SetExpanderPictures(int expandedPicture, int collapsedPicture, int expanderWidth, int pictureHeight);
    void SetMarkPictures(int mark2Picture, int mark1Picture, int expanderWidth, int pictureHeight);

    Node* GetRoot() const { return m_root; }
    Node* GetCurrent() const { return m_current; }
    // The node shown in a row of the list, null outside the rows.
    Node* GetRowNode(int row) const;
    int GetRowNodeCount() const { return static_cast<int>(m_rows.size()); }
    // The number of children of a node.
    static int CountChildren(const Node* node);
    CListBoxShell* GetCountList() const { return m_countList; }
    int GetVisibleRows() const { return m_visibleRows; }
    ShowAnimate* GetExpanderPicture(int slot) const;
    ShowAnimate* GetMarkPicture(int slot) const;
    const RECT& GetExpanderRect(int slot) const;

protected:
    void OnScrolled() override;

private:
    friend class CExpandCountList;

    static std::vector<std::string> SplitPath(const char* path);
    // The first node of a chain with exactly this name.
    static Node* FindInChain(Node* head, const std::string& name);
    Node* FindPath(const char* path) const;
    Node* FindNameInCurrentChain(const char* name) const;
    // Inserts a node into the chain of a parent (null: the top level) in order. Answers the new
    // node, null when a sibling already has the name (ignoring case).
    Node* InsertSorted(Node* parent, const std::string& name, bool mark, bool last = false);
    // Deletes a node and everything below it; only the node's own subtree, never its siblings.
    void DeleteSubtree(Node* node);
    void DeleteChain(Node* head);
    bool Contains(const Node* subtree, const Node* node) const;
    void StopRowPictures();
    void AppendPath(const Node* node, CString& path) const;
    void CollectPaths(Node* head, const char* name, CString& out) const;
    static Node* NextInDisplayOrder(Node* node);
    void DetachCountList();

    int m_originX;
    int m_originY;
    Node* m_current = nullptr;
    Node* m_root = nullptr;
    int m_mark2Picture = Mark2Picture;
    int m_mark1Picture = Mark1Picture;
    int m_expandedPicture = ExpandedPicture;
    int m_collapsedPicture = CollapsedPicture;
    int m_treeCommandId;
    std::vector<ShowAnimate*> m_expanderPictures;
    std::vector<ShowAnimate*> m_markPictures;
    std::vector<RECT> m_expanderRects;
    RECT m_listRect;
    std::vector<Node*> m_rows;
    int m_pictureScale;
    int m_visibleRows;
    int m_inset;
    int m_indent;
    int m_expanderWidth;
    int m_pictureHeight;
    int m_lineHeight;
    CListBoxShell* m_countList = nullptr;
};
