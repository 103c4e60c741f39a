/*
 * Presents a tree of named nodes as a list box. Nodes hang together by firstChild, next and
 * parent; Refill walks the open ones in display order, writes one text row for each and records
 * the node of each row in m_rows. RebuildRows then lays expander and mark pictures over the
 * visible rows and fills the optional count list beside them. A change to the nodes therefore
 * shows in full only after Refill and then RebuildRows, since the second reads what the first
 * stored. m_current holds the node where the calls that take a bare name start their search.
 */
#include "Game/Framework/ExpandListBoxShell.h"

#include "Game/Framework/DisplayableShell.h"
#include "Game/Framework/ScrollBarShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Image/Image.h"

#include <algorithm>

namespace
{
// The cast drops the fraction: 26 at scale 1.5 gives 39, but 10 at scale 1.25 gives 12, not 12.5.
int Scaled(int value, float scale)
{
    return static_cast<int>(static_cast<float>(value) * scale);
}

// GetExpanderRect returns this by reference for a slot outside the view, so it has to outlive the
// call. It also stands for a row without an expander.
const RECT kNoRect{0, 0, 0, 0};
} // namespace

// The count list only shows numbers beside the tree. It lies over the tree's right part, so it
// lets every click through to the tree and never takes the focus, and it tells the tree when the
// screen deletes it first.
class CExpandCountList : public CListBoxShell
{
public:
    CExpandCountList(CExpandListBoxShell* tree, CAnimatedDisplayShell* screen, ListBoxInfo* info)
        : CListBoxShell(screen, info, 0, 0, nullptr, 1.0f), m_tree(tree)
    {
    }
    ~CExpandCountList() override
    {
        // m_tree is null here when the tree let go first through DetachCountList. Otherwise the
        // tree's pointer must be cleared, or its destructor would delete this list a second time.
        if (m_tree)
            m_tree->m_countList = nullptr;
    }

    bool OnMouse(ShellEvent* event) override { return false; }
    bool OnKey(ShellEvent* event) override { return false; }
    bool CanFocus() override { return false; }

    CExpandListBoxShell* m_tree;
};

CExpandListBoxShell::CExpandListBoxShell(CAnimatedDisplayShell* screen, ListBoxInfo* info, int commandId,
                                         int trackPicture, ControlCell* groupCell, float scale)
    : CListBoxShell(screen, info, commandId, trackPicture, groupCell, scale), m_treeCommandId(commandId),
      m_pictureScale(static_cast<int>(scale)), m_inset(Scaled(2, scale)), m_indent(Scaled(26, scale)),
      m_expanderWidth(Scaled(10, scale)), m_pictureHeight(Scaled(14, scale)), m_lineHeight(Scaled(16, scale))
{
    ListBoxInfo* list = GetListInfo();
    m_listRect = list->GetRect();
    m_originX = m_listRect.left;
    // Origins are copied out of m_listRect because CreateCountList later moves the rectangle's
    // left edge, while the expanders must stay where they are.
    m_originY = m_listRect.top + m_inset;

    // One level of indentation is three tab stops; the first tab of a row skips the expander.
    int width = m_listRect.right - m_listRect.left;
    // The test keeps a very small scale, where m_indent truncates to 0, from dividing by zero.
    if (m_indent > 0)
        for (int i = 0; i < width / m_indent; ++i)
        {
            // At scale 1 the three stops add up to one indent, 12 + 12 + 2 = 26. Each 12 is a
            // picture column: 10 for m_expanderWidth and 2 for m_inset.
            list->AddTabStop(Scaled(12, scale));
            list->AddTabStop(Scaled(12, scale));
            list->AddTabStop(Scaled(2, scale));
        }

    list->SetLineOffset(m_lineHeight);
    int height = m_listRect.bottom - m_listRect.top;
    // Only whole rows count: a height of 100 with lines of 16 gives 6. The three vectors below get
    // this size once, and every loop over the slots relies on it.
    m_visibleRows = m_lineHeight > 0 ? std::max(0, height / m_lineHeight) : 0;
    m_expanderPictures.assign(static_cast<size_t>(m_visibleRows), nullptr);
    m_markPictures.assign(static_cast<size_t>(m_visibleRows), nullptr);
    m_expanderRects.assign(static_cast<size_t>(m_visibleRows), kNoRect);
}

CExpandListBoxShell::~CExpandListBoxShell()
{
    StopRowPictures();
    // Emptied before the nodes go, so that DeleteSubtree has no rows to search for each node it
    // deletes.
    m_rows.clear();
    DeleteChain(m_root);
    m_root = nullptr;
    m_current = nullptr;
    if (m_countList)
    {
        DetachCountList();
        CListBoxShell* countList = m_countList;
        m_countList = nullptr;
        delete countList;
    }
}

void CExpandListBoxShell::DetachCountList()
{
    // CreateCountList makes the object a CExpandCountList, so the cast holds. Clearing m_tree
    // stops the list's destructor from writing back into the tree.
    static_cast<CExpandCountList*>(m_countList)->m_tree = nullptr;
    if (CGolfShell* parent = m_countList->GetParent())
        parent->DetachShell(m_countList);
}

// Paths

std::vector<std::string> CExpandListBoxShell::SplitPath(const char* path)
{
    // Starts with one empty part, so the result is never empty and callers may use back(). "A/B\C"
    // gives A, B and C; "" gives one empty part, and a slash at the end adds an empty last one.
    std::vector<std::string> parts(1);
    for (const char* c = path; *c; ++c)
    {
        if (*c == '/' || *c == '\\')
            parts.emplace_back();
        else
            parts.back() += *c;
    }
    return parts;
}

// Compares with case, unlike InsertSorted, which treats names that differ only in case as
// duplicates.
CExpandListBoxShell::Node* CExpandListBoxShell::FindInChain(Node* head, const std::string& name)
{
    for (Node* node = head; node; node = node->next)
        if (node->name.Str() == name)
            return node;
    return nullptr;
}

// Goes down one chain per part and gives null as soon as a part is missing. Node states play no
// role, so nodes under a collapsed parent are found too.
CExpandListBoxShell::Node* CExpandListBoxShell::FindPath(const char* path) const
{
    if (!path)
        return nullptr;
    Node* head = m_root;
    Node* found = nullptr;
    for (const std::string& part : SplitPath(path))
    {
        found = FindInChain(head, part);
        if (!found)
            return nullptr;
        head = found->firstChild;
    }
    return found;
}

// Looks from m_current along the next links only; children are not searched.
CExpandListBoxShell::Node* CExpandListBoxShell::FindNameInCurrentChain(const char* name) const
{
    return name ? FindInChain(m_current, name) : nullptr;
}

CExpandListBoxShell::Node* CExpandListBoxShell::InsertSorted(Node* parent, const std::string& name, bool mark,
                                                             bool last)
{
    // A reference to the real head pointer, in the parent or m_root, so that an insert at the
    // front updates the tree itself.
    Node*& head = parent ? parent->firstChild : m_root;
    Node* previous = nullptr;
    Node* at = head;
    if (last)
    {
        // Appended chains can be in any order, so the whole chain is checked for the name first.
        // After that "at" is null, and the sorted search below does nothing.
        for (Node* sibling = head; sibling; sibling = sibling->next)
            if (sibling->name.CompareNoCase(name.c_str()) == 0)
                return nullptr;
        while (at)
        {
            previous = at;
            at = at->next;
        }
    }
    while (at && at->name.CompareNoCase(name.c_str()) < 0)
    {
        previous = at;
        at = at->next;
    }
    if (at && at->name.CompareNoCase(name.c_str()) == 0)
        return nullptr;

    Node* node = new Node;
    node->name = name.c_str();
    node->mark = mark ? 2 : 0;
    node->depth = parent ? parent->depth + 1 : 1;
    node->parent = parent;
    node->next = at;
    if (previous)
        previous->next = node;
    else
        head = node;
    // A node that gets its first child becomes collapsed, so the child stays out of the rows until
    // the node is opened.
    if (parent && parent->state == NodeLeaf)
        parent->state = NodeCollapsed;
    // Later calls by bare name now search the chain that was just added to, from its head.
    m_current = head;
    return node;
}

// Makes missing nodes along the path, then the last one with the mark. A false answer means that
// nothing was inserted: a node made on the way has no children yet, so the last name cannot clash
// under it.
bool CExpandListBoxShell::AddItem(const char* path, bool mark)
{
    if (!path)
        return false;
    std::vector<std::string> parts = SplitPath(path);

    // The rows only change when a node goes into a chain that is listed or may be: a first child
    // sits under a node that has just become collapsed.
    bool refill = false;
    bool created = false;
    Node* parent = nullptr;
    for (size_t i = 0; i + 1 < parts.size(); ++i)
    {
        Node* head = parent ? parent->firstChild : m_root;
        Node* found = FindInChain(head, parts[i]);
        if (!found)
        {
            // A missing node on the way is made as a plain node. Only the first one made can meet
            // a sibling of the same name in another case; nothing has changed yet then.
            found = InsertSorted(parent, parts[i], false);
            if (!found)
                return false;
            if (!created)
                refill = parent == nullptr || head != nullptr;
            created = true;
        }
        parent = found;
    }

    // Read before the insert, which changes the head. With a leaf "A" in the tree, adding "A/B"
    // finds a null head here and needs no refill; adding "A/C" afterwards finds B and refills, as
    // A may be open.
    Node* head = parent ? parent->firstChild : m_root;
    if (!InsertSorted(parent, parts.back(), mark))
        return false;
    if (!created)
        refill = parent == nullptr || head != nullptr;
    if (refill)
        Refill();
    return true;
}

// Unlike AddItem this does not list the rows again, so new children under an open node show only
// after a Refill. Null means no name was given or the parent already has a child of that name,
// whatever its case.
CExpandListBoxShell::Node* CExpandListBoxShell::AddChild(Node* parent, const char* name, bool mark)
{
    if (!name)
        return nullptr;
    return InsertSorted(parent, name, mark);
}

CExpandListBoxShell::Node* CExpandListBoxShell::AppendChild(Node* parent, const char* name, bool mark)
{
    if (!name)
        return nullptr;
    return InsertSorted(parent, name, mark, true);
}

bool CExpandListBoxShell::RemoveItem(const char* path)
{
    if (!path)
        return false;
    std::vector<std::string> parts = SplitPath(path);
    Node* parent = nullptr;
    for (size_t i = 0; i + 1 < parts.size(); ++i)
    {
        parent = FindInChain(parent ? parent->firstChild : m_root, parts[i]);
        if (!parent)
            return false;
    }
    Node*& head = parent ? parent->firstChild : m_root;
    m_current = head;
    Node* previous = nullptr;
    Node* node = head;
    while (node && node->name.Str() != parts.back())
    {
        previous = node;
        node = node->next;
    }
    if (!node)
        return false;

    // Unlink the node alone: the siblings after it stay in the chain.
    if (previous)
        previous->next = node->next;
    else
    {
        head = node->next;
        m_current = head;
    }
    // DeleteSubtree frees the node and its descendants but does not touch the links of siblings or
    // parent, so the node must be out of the chain by now.
    node->next = nullptr;
    if (parent && !parent->firstChild)
        parent->state = NodeLeaf;

    // A selected row inside what goes away is no longer selected.
    if (Node* selected = GetRowNode(GetSelection(0)))
        if (Contains(node, selected))
            SetSelection(-1, false);
    // Has to come after the selection test, which climbs the parent links of nodes that are freed
    // here. Rows that pointed to them become null, so Refill reads no freed node when it asks for
    // the selected row.
    DeleteSubtree(node);
    Refill();
    RebuildRows();
    return true;
}

// A node counts as part of its own subtree.
bool CExpandListBoxShell::Contains(const Node* subtree, const Node* node) const
{
    for (const Node* n = node; n; n = n->parent)
        if (n == subtree)
            return true;
    return false;
}

void CExpandListBoxShell::DeleteSubtree(Node* node)
{
    if (!node)
        return;
    DeleteChain(node->firstChild);
    node->firstChild = nullptr;
    if (m_current == node)
        m_current = nullptr;
    if (m_root == node)
        m_root = nullptr;
    // m_rows can still list the node until the next Refill, so its entry is cleared and GetRowNode
    // then answers null.
    for (Node*& row : m_rows)
        if (row == node)
            row = nullptr;
    delete node;
}

void CExpandListBoxShell::DeleteChain(Node* head)
{
    while (head)
    {
        // Read before the node is deleted. Siblings are handled by this loop and children by
        // recursion, so the call depth follows the depth of the tree, not the length of a chain.
        Node* next = head->next;
        head->next = nullptr;
        DeleteSubtree(head);
        head = next;
    }
}

// Clears the whole tree, but only for a null or empty text; any other text leaves everything as it
// is.
void CExpandListBoxShell::Reset(const char* text)
{
    if (text && *text)
        return;
    StopRowPictures();
    SetText("");
    if (m_countList)
        m_countList->SetText("");
    m_rows.clear();
    DeleteChain(m_root);
    m_root = nullptr;
    m_current = nullptr;
}

// Rows

CExpandListBoxShell::Node* CExpandListBoxShell::NextInDisplayOrder(Node* node)
{
    // Children follow their node only while it is open. Otherwise the walk takes the next sibling,
    // or that of the nearest ancestor that has one. With A holding B, and C after A, the order is
    // A, B, C when A is open and A, C when it is collapsed.
    if (node->state == NodeExpanded && node->firstChild)
        return node->firstChild;
    for (Node* n = node; n; n = n->parent)
        if (n->next)
            return n->next;
    return nullptr;
}

void CExpandListBoxShell::Refill()
{
    // The selected node stays selected where it moves to.
    Node* selected = GetRowNode(GetSelection(0));
    int top = GetTopLine();
    // The selection is a row number, and m_rows is what turns it into a node, so the selected node
    // had to be fetched before this clear.
    m_rows.clear();
    SetText("");
    for (Node* node = m_root; node; node = NextInDisplayOrder(node))
    {
        m_rows.push_back(node);
        // One tab passes the expander, three more go with each level below the first, and one
        // passes the mark. A marked node at depth 3 gets 1 + 6 + 1 = 8 tabs before its name.
        CString row("\t");
        for (int level = 1; level < node->depth; ++level)
            row += "\t\t\t";
        if (node->mark)
            row += "\t";
        row += node->name;
        AnimatedList::AddString(row.GetString());
    }
    int rows = static_cast<int>(m_rows.size());
    // Keeps the scroll position within the new rows: top 8 with 5 rows left becomes 4, and with no
    // rows it becomes 0.
    TopLine(std::max(0, std::min(top, rows - 1)));
    if (selected)
    {
        // A selected node that is now under a collapsed parent is not among the rows, and no
        // selection is set for it.
        auto it = std::find(m_rows.begin(), m_rows.end(), selected);
        if (it != m_rows.end())
            SetSelection(static_cast<int>(it - m_rows.begin()), false);
    }
}

CExpandListBoxShell::Node* CExpandListBoxShell::GetRowNode(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return nullptr;
    return m_rows[static_cast<size_t>(row)];
}

int CExpandListBoxShell::CountChildren(const Node* node)
{
    int count = 0;
    for (const Node* child = node ? node->firstChild : nullptr; child; child = child->next)
        ++count;
    return count;
}

void CExpandListBoxShell::StopRowPictures()
{
    for (int q = 0; q < m_visibleRows; ++q)
    {
        size_t i = static_cast<size_t>(q);
        for (ShowAnimate** picture : {&m_expanderPictures[i], &m_markPictures[i]})
        {
            if (!*picture)
                continue;
            // The screen must let go of the picture before the delete below, or it would be left
            // with a pointer to a freed object.
            if (m_screen)
                m_screen->StopAnimation(*picture);
            delete *picture;
            *picture = nullptr;
        }
        m_expanderRects[i] = kNoRect;
    }
}

// Makes the pictures and counts anew from m_rows and the current top line. It must run after
// anything that changes either of them. A hidden list gets its counts but no pictures.
void CExpandListBoxShell::RebuildRows()
{
    if (m_countList)
        m_countList->SetText("");
    StopRowPictures();
    if (!m_root)
        return;
    // Pictures belong to a list on show; showing it again rebuilds them.
    bool pictures = IsShown();
    int top = GetTopLine();
    int line = GetLineOffSet();
    HINSTANCE instance = GetBmpInstance();
    auto make = [&](int picture, const RECT& at)
    {
        ShowAnimate* animation = new ShowAnimate(
            new SurfaceFrame(picture, POINT{at.left, at.top}, static_cast<float>(m_pictureScale), instance),
            9, 1);
        // The tree keeps the pointer and deletes the picture itself in StopRowPictures, so the
        // animation must not delete itself as well.
        animation->AutoDelete(false);
        if (m_screen)
            m_screen->StartAnimation(animation, 0);
        animation->Show();
        return animation;
    };
    for (int q = 0; q < m_visibleRows; ++q)
    {
        Node* node = GetRowNode(top + q);
        if (!node)
            break;
        size_t i = static_cast<size_t>(q);
        RECT at;
        // With m_originX 100, an indent of 26 and a width of 10, a node at depth 2 has its
        // expander from 126 to 136.
        at.left = (node->depth - 1) * m_indent + m_originX;
        at.right = at.left + m_expanderWidth;
        at.top = m_originY + q * line;
        at.bottom = at.top + m_pictureHeight;
        if (pictures && node->state != NodeLeaf)
        {
            m_expanderRects[i] = at;
            m_expanderPictures[i] =
                make(node->state == NodeExpanded ? m_expandedPicture : m_collapsedPicture, at);
            // Moves the mark to the right of the expander, from 126 to 138 in that case with an
            // inset of 2. A leaf skips this, so its mark takes the expander's place.
            at.left += m_expanderWidth + m_inset;
            at.right += m_expanderWidth + m_inset;
        }
        if (pictures && node->mark)
            m_markPictures[i] = make(node->mark == 2 ? m_mark2Picture : m_mark1Picture, at);
        if (m_countList)
        {
            int children = CountChildren(node);
            // A row without children still adds a blank entry; without it the numbers below would
            // move up and stand beside the wrong rows. Only direct children count, whether the
            // node is open or not.
            CString count(" ");
            if (children)
                count.Format("%d", children);
            m_countList->AddString(count.GetString());
        }
    }
}

void CExpandListBoxShell::CreateCountList(int dx)
{
    if (m_countList)
        return;
    // The early return above also keeps a second call from moving this edge again. The list takes
    // the tree's line offset so that its numbers line up with the rows, and it stays empty until
    // the next RebuildRows.
    m_listRect.left += dx;
    ListBoxInfo* info = new ListBoxInfo("", m_listRect, 12, TextFormat::Center, 0xFFFFFF, COLOUR_NONE);
    info->SetTextColorOn(0, COLOUR_NONE);
    info->SetTextColorOff(0, COLOUR_NONE);
    info->SetLineOffset(GetLineOffSet());
    m_countList = new CExpandCountList(this, m_screen, info);
}

ShowAnimate* CExpandListBoxShell::GetExpanderPicture(int slot) const
{
    return slot >= 0 && slot < m_visibleRows ? m_expanderPictures[static_cast<size_t>(slot)] : nullptr;
}

ShowAnimate* CExpandListBoxShell::GetMarkPicture(int slot) const
{
    return slot >= 0 && slot < m_visibleRows ? m_markPictures[static_cast<size_t>(slot)] : nullptr;
}

const RECT& CExpandListBoxShell::GetExpanderRect(int slot) const
{
    return slot >= 0 && slot < m_visibleRows ? m_expanderRects[static_cast<size_t>(slot)] : kNoRect;
}

// Node operations

namespace
{
// Only a node with children has something to open or close.
bool SetNodeState(CExpandListBoxShell::Node* node, int state)
{
    if (!node)
        return false;
    if (node->firstChild)
        node->state = state;
    // A leaf answers true as well, with its state unchanged; false means only that there was no
    // node.
    return true;
}
} // namespace

// Differs from OpenPath in that it also moves m_current to the node. Neither lists the rows again.
bool CExpandListBoxShell::ExpandPath(const char* path)
{
    Node* node = FindPath(path);
    if (!SetNodeState(node, NodeExpanded))
        return false;
    m_current = node;
    return true;
}

bool CExpandListBoxShell::OpenPath(const char* path)
{
    return SetNodeState(FindPath(path), NodeExpanded);
}

bool CExpandListBoxShell::CollapsePath(const char* path)
{
    return SetNodeState(FindPath(path), NodeCollapsed);
}

bool CExpandListBoxShell::ClosePath(const char* path)
{
    return CollapsePath(path);
}

bool CExpandListBoxShell::SelectPath(const char* path)
{
    m_current = FindPath(path);
    return m_current != nullptr;
}

bool CExpandListBoxShell::IsExpanded(const char* path)
{
    Node* node = FindPath(path);
    return node && node->state == NodeExpanded;
}

// Lists the rows again at once, as CollapseName does; OpenName and CloseName only set the state.
bool CExpandListBoxShell::ExpandName(const char* name)
{
    Node* node = FindNameInCurrentChain(name);
    if (!SetNodeState(node, NodeExpanded))
        return false;
    m_current = node;
    Refill();
    return true;
}

bool CExpandListBoxShell::CollapseName(const char* name)
{
    if (!SetNodeState(FindNameInCurrentChain(name), NodeCollapsed))
        return false;
    Refill();
    return true;
}

bool CExpandListBoxShell::OpenName(const char* name)
{
    return SetNodeState(FindNameInCurrentChain(name), NodeExpanded);
}

bool CExpandListBoxShell::CloseName(const char* name)
{
    return SetNodeState(FindNameInCurrentChain(name), NodeCollapsed);
}

void CExpandListBoxShell::AppendPath(const Node* node, CString& path) const
{
    if (node->parent)
    {
        AppendPath(node->parent, path);
        path += "/";
    }
    path += node->name;
}

// Searches every node, collapsed branches included, and compares with case. Each match adds its
// full path and a line end, so X under both A and B gives "A/X\nB/X\n".
void CExpandListBoxShell::CollectPaths(Node* head, const char* name, CString& out) const
{
    for (Node* node = head; node; node = node->next)
    {
        if (node->name.Compare(name) == 0)
        {
            AppendPath(node, out);
            out += "\n";
        }
        CollectPaths(node->firstChild, name, out);
    }
}

CString CExpandListBoxShell::FindPaths(const char* name)
{
    CString out;
    if (name)
        CollectPaths(m_root, name, out);
    return out;
}

// The width and height are shared with SetMarkPictures, so the later of the two calls decides them
// for both kinds of picture. New values take effect at the next RebuildRows.
void CExpandListBoxShell::SetExpanderPictures(int expandedPicture, int collapsedPicture, int expanderWidth,
                                              int pictureHeight)
{
    m_expandedPicture = expandedPicture;
    m_collapsedPicture = collapsedPicture;
    m_expanderWidth = expanderWidth;
    m_pictureHeight = pictureHeight;
}

void CExpandListBoxShell::SetMarkPictures(int mark2Picture, int mark1Picture, int expanderWidth,
                                          int pictureHeight)
{
    m_mark2Picture = mark2Picture;
    m_mark1Picture = mark1Picture;
    m_expanderWidth = expanderWidth;
    m_pictureHeight = pictureHeight;
}

// Shell and widget slots

void CExpandListBoxShell::OnScrolled()
{
    RebuildRows();
}

void CExpandListBoxShell::ScrollUp()
{
    // The base call comes first because RebuildRows places the pictures by the top line it finds.
    CListBoxShell::ScrollUp();
    RebuildRows();
}

void CExpandListBoxShell::ScrollDown()
{
    CListBoxShell::ScrollDown();
    RebuildRows();
}

bool CExpandListBoxShell::OnMouse(ShellEvent* event)
{
    if (m_disabled)
        return false;
    if (OfferToHelpAndBar(event))
        return true;
    if (event->message == WM_LBUTTONDOWN)
    {
        POINT pt = event->GetPoint();
        int top = GetTopLine();
        for (int q = 0; q < m_visibleRows; ++q)
        {
            const RECT& r = m_expanderRects[static_cast<size_t>(q)];
            // A slot without a picture cannot be hit. The right and bottom edges are outside, so
            // an expander from 126 to 136 takes x from 126 to 135.
            if (!m_expanderPictures[static_cast<size_t>(q)] || pt.x < r.left || pt.x >= r.right ||
                pt.y < r.top || pt.y >= r.bottom)
                continue;
            Node* node = GetRowNode(top + q);
            if (!node || node->state == NodeLeaf)
                break;
            node->state = node->state == NodeExpanded ? NodeCollapsed : NodeExpanded;
            Refill();
            RebuildRows();
            // The click ends here and does not reach HandleListMouse. Clicks that hit no expander
            // go on to it below.
            return true;
        }
    }
    return HandleListMouse(event);
}

int CExpandListBoxShell::Deactivate()
{
    return CListBoxShell::Deactivate();
}

void CExpandListBoxShell::Show()
{
    // The base call has to come before RebuildRows, which makes pictures only while IsShown
    // answers true.
    CListBoxShell::Show();
    RebuildRows();
    if (m_countList && m_screen)
    {
        m_screen->ShowControl(m_countList, true);
        if (!m_countList->IsShown())
            m_countList->Show();
    }
}

void CExpandListBoxShell::Hide()
{
    CListBoxShell::Hide();
    // The pictures are deleted, not just hidden; the next Show makes them again from the node
    // states.
    StopRowPictures();
    if (m_countList && m_screen)
        m_screen->RemoveControl(m_countList, false);
}
