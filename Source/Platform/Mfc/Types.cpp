/*
 * Carries out the string editing, rectangle intersection and list linking declared for the
 * framework's value types. String searches answer -1 when nothing is found, and the slicing
 * methods clamp their arguments to the text. List methods turn a position back into its node,
 * relink the neighbours and keep head, tail and count in step. An empty list has both ends null
 * and a count of zero.
 */
#include "Platform/Mfc/Types.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

int CString::Find(const char* sub, int start) const
{
    // A start equal to the length is allowed: an empty sub is found there, any other gives -1.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    size_t pos = m_text.find(sub, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(char c, int start) const
{
    if (start < 0 || start > GetLength())
        return -1;
    size_t pos = m_text.find(c, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char c) const
{
    size_t pos = m_text.rfind(c);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CString CString::Left(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(m_text.substr(0, static_cast<size_t>(count)));
}

CString CString::Right(int count) const
{
    // Clamping keeps the subtraction below from wrapping: Right(9) of "hello" starts at 5 - 5 = 0.
    count = std::clamp(count, 0, GetLength());
    return CString(m_text.substr(m_text.size() - static_cast<size_t>(count)));
}

CString CString::Mid(int first) const
{
    first = std::clamp(first, 0, GetLength());
    return CString(m_text.substr(static_cast<size_t>(first)));
}

CString CString::Mid(int first, int count) const
{
    first = std::clamp(first, 0, GetLength());
    // The limit depends on first, so first is clamped before it: Mid(3, 10) of "hello" takes 2
    // characters, "lo".
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

int CString::CompareNoCase(const char* s) const
{
    return strcasecmp(m_text.c_str(), s ? s : "");
}

void CString::MakeUpper()
{
    // The unsigned cast matters because toupper is undefined for negative char values other than
    // EOF.
    for (char& c : m_text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

void CString::MakeLower()
{
    for (char& c : m_text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[i])))
        ++i;
    m_text.erase(0, i);
}

void CString::TrimRight()
{
    while (!m_text.empty() && std::isspace(static_cast<unsigned char>(m_text.back())))
        m_text.pop_back();
}

int CString::Replace(const char* from, const char* to)
{
    // An empty search text would match at every position and the loop would not end.
    if (!from || !*from)
        return 0;
    std::string f(from), t(to ? to : "");
    int count = 0;
    size_t pos = 0;
    while ((pos = m_text.find(f, pos)) != std::string::npos)
    {
        m_text.replace(pos, f.size(), t);
        // Continues behind the inserted text, so replacing "a" with "aa" in "aba" gives "aabaa"
        // and a count of 2.
        pos += t.size();
        ++count;
    }
    return count;
}

int CString::Delete(int index, int count)
{
    // A count reaching past the end is cut there by erase; a bad index leaves the text as it is.
    if (index >= 0 && index < GetLength() && count > 0)
        m_text.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

int CString::Insert(int index, char c)
{
    index = std::clamp(index, 0, GetLength());
    m_text.insert(m_text.begin() + index, c);
    return GetLength();
}

int CString::Insert(int index, const char* s)
{
    index = std::clamp(index, 0, GetLength());
    m_text.insert(static_cast<size_t>(index), s ? s : "");
    return GetLength();
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args)
{
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the second pass.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0)
    {
        m_text.clear();
        return;
    }
    // One byte more than the measured length, for the terminator vsnprintf writes; it is cut off
    // again afterwards.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&out[0], out.size(), format, args);
    out.resize(static_cast<size_t>(n));
    // Assigned only now, so arguments may point into this string's own text while it is being
    // formatted.
    m_text = out;
}

char* CString::GetBuffer(int minLength)
{
    // Only grows the text, filling with zero bytes; GetLength reports the padded size until
    // ReleaseBuffer trims it.
    if (minLength > GetLength())
        m_text.resize(static_cast<size_t>(minLength));
    return &m_text[0];
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        m_text.resize(std::strlen(m_text.c_str()));
    else
        m_text.resize(static_cast<size_t>(newLength));
}

bool CRect::IntersectRect(const RECT& a, const RECT& b)
{
    // Each edge is read only for its own result, so a or b may be this rectangle. Spans 0..10 and
    // 10..20 merely touch, giving 10..10, which counts as empty.
    left = std::max(a.left, b.left);
    top = std::max(a.top, b.top);
    right = std::min(a.right, b.right);
    bottom = std::min(a.bottom, b.bottom);
    if (IsRectEmpty())
    {
        SetRectEmpty();
        return false;
    }
    return true;
}

CPtrList::~CPtrList()
{
    RemoveAll();
}

void*& CPtrList::GetHead()
{
    return m_head->data;
}

void*& CPtrList::GetTail()
{
    return m_tail->data;
}

void* CPtrList::RemoveHead()
{
    // Copied out first because RemoveAt deletes the node.
    void* data = m_head->data;
    RemoveAt(P(m_head));
    return data;
}

void* CPtrList::RemoveTail()
{
    void* data = m_tail->data;
    RemoveAt(P(m_tail));
    return data;
}

POSITION CPtrList::AddHead(void* item)
{
    Node* n = new Node{nullptr, m_head, item};
    if (m_head)
        m_head->prev = n;
    else
        m_tail = n;
    m_head = n;
    ++m_count;
    return P(n);
}

POSITION CPtrList::AddTail(void* item)
{
    Node* n = new Node{m_tail, nullptr, item};
    if (m_tail)
        m_tail->next = n;
    else
        m_head = n;
    m_tail = n;
    ++m_count;
    return P(n);
}

void CPtrList::RemoveAll()
{
    Node* n = m_head;
    while (n)
    {
        // Read before the delete, after which the node can't be touched.
        Node* next = n->next;
        delete n;
        n = next;
    }
    m_head = m_tail = nullptr;
    m_count = 0;
}

POSITION CPtrList::GetHeadPosition() const
{
    return P(m_head);
}

POSITION CPtrList::GetTailPosition() const
{
    return P(m_tail);
}

void*& CPtrList::GetNext(POSITION& pos) const
{
    Node* n = N(pos);
    // Moves on before returning, so pos is null after the last item and the returned item's node
    // may then be removed.
    pos = P(n->next);
    return n->data;
}

void*& CPtrList::GetPrev(POSITION& pos) const
{
    Node* n = N(pos);
    pos = P(n->prev);
    return n->data;
}

void*& CPtrList::GetAt(POSITION pos) const
{
    return N(pos)->data;
}

void CPtrList::SetAt(POSITION pos, void* item)
{
    N(pos)->data = item;
}

void CPtrList::RemoveAt(POSITION pos)
{
    Node* n = N(pos);
    // A missing neighbour means the node was an end, so that end moves; removing the sole node
    // leaves both null.
    if (n->prev)
        n->prev->next = n->next;
    else
        m_head = n->next;
    if (n->next)
        n->next->prev = n->prev;
    else
        m_tail = n->prev;
    delete n;
    --m_count;
}

POSITION CPtrList::InsertBefore(POSITION pos, void* item)
{
    // A null position means the front here, and the back in InsertAfter.
    if (!pos)
        return AddHead(item);
    Node* at = N(pos);
    Node* n = new Node{at->prev, at, item};
    if (at->prev)
        at->prev->next = n;
    else
        m_head = n;
    at->prev = n;
    ++m_count;
    return P(n);
}

POSITION CPtrList::InsertAfter(POSITION pos, void* item)
{
    if (!pos)
        return AddTail(item);
    Node* at = N(pos);
    Node* n = new Node{at, at->next, item};
    if (at->next)
        at->next->prev = n;
    else
        m_tail = n;
    at->next = n;
    ++m_count;
    return P(n);
}

POSITION CPtrList::Find(void* item, POSITION startAfter) const
{
    // Starting behind the given node lets a caller pass the last hit to find the next duplicate.
    Node* n = startAfter ? N(startAfter)->next : m_head;
    for (; n; n = n->next)
        if (n->data == item)
            return P(n);
    return nullptr;
}

POSITION CPtrList::FindIndex(int index) const
{
    if (index < 0 || index >= m_count)
        return nullptr;
    Node* n = m_head;
    while (index-- > 0)
        n = n->next;
    return P(n);
}
