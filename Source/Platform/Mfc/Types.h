/*
 * Provides small value classes in the application framework's style, built mostly on the standard
 * library. The string wraps one std::string, the arrays wrap std::vector, and the point, size and
 * rectangle add arithmetic to plain platform structures without adding fields. The pointer list
 * links its own nodes and hands out their addresses as positions, while the typed list and array
 * templates cast on top of an untyped base. Containers of raw pointers leave the objects behind
 * them to the caller. The scoped lock remembers whether it holds its critical section and releases
 * it on destruction.
 */
#pragma once
// The application framework's value types: strings, geometry, lists, arrays and locks.

#include "Platform/Win/WinTypes.h"

#include <cstdarg>
#include <list>
#include <mutex>
#include <string>
#include <vector>

// Text counted in bytes. Null character pointers are taken as empty text in construction,
// assignment, joining and comparison.
class CString
{
public:
    CString() = default;
    CString(const char* s) : m_text(s ? s : "") {}
    CString(const std::string& s) : m_text(s) {}
    // Copies exactly length bytes, zero bytes included, so s must have that many readable:
    // ("hello", 2) gives "he".
    CString(const char* s, int length) : m_text(s ? std::string(s, static_cast<size_t>(length)) : "") {}

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    // The pointer belongs to this string and holds only until the text changes or the string is
    // destroyed.
    operator const char*() const { return m_text.c_str(); }
    const char* GetString() const { return m_text.c_str(); }
    const std::string& Str() const { return m_text; }
    // The index is not checked here or in SetAt and operator[]; it must lie within the text.
    char GetAt(int i) const { return m_text[static_cast<size_t>(i)]; }
    void SetAt(int i, char c) { m_text[static_cast<size_t>(i)] = c; }
    char operator[](int i) const { return m_text[static_cast<size_t>(i)]; }

    CString& operator=(const char* s)
    {
        m_text = s ? s : "";
        return *this;
    }
    CString& operator+=(const CString& s)
    {
        m_text += s.m_text;
        return *this;
    }
    CString& operator+=(const char* s)
    {
        m_text += s ? s : "";
        return *this;
    }
    CString& operator+=(char c)
    {
        m_text += c;
        return *this;
    }
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_text + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_text); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const char* b) { return a.m_text == (b ? b : ""); }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_text != b.m_text; }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }

    int Find(const char* sub, int start = 0) const;
    int Find(char c, int start = 0) const;
    int ReverseFind(char c) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    // Negative, zero or positive by byte order, so upper-case ASCII letters sort before lower-case
    // ones.
    int Compare(const char* s) const { return m_text.compare(s ? s : ""); }
    int CompareNoCase(const char* s) const;
    void MakeUpper();
    void MakeLower();
    void TrimLeft();
    void TrimRight();
    int Replace(const char* from, const char* to);
    int Delete(int index, int count = 1);
    int Insert(int index, char c);
    int Insert(int index, const char* s);
    void Format(const char* format, ...);
    void FormatV(const char* format, va_list args);

    // Writable buffer access in the framework's style.
    char* GetBuffer(int minLength);
    // Call it after writing through GetBuffer. The default -1 cuts the text at its first zero
    // byte; pass a length when the data may contain zeros.
    void ReleaseBuffer(int newLength = -1);

private:
    std::string m_text;
};

class CPoint : public POINT
{
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x0, int y0) : POINT{x0, y0} {}
    CPoint(const POINT& p) : POINT(p) {}
    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    bool operator==(const POINT& p) const { return x == p.x && y == p.y; }
    bool operator!=(const POINT& p) const { return !(*this == p); }
};

class CSize : public SIZE
{
public:
    CSize() : SIZE{0, 0} {}
    CSize(int cx0, int cy0) : SIZE{cx0, cy0} {}
    CSize(const SIZE& s) : SIZE(s) {}
    bool operator==(const SIZE& s) const { return cx == s.cx && cy == s.cy; }
};

// The right and bottom edges lie just outside the area, so sizes are plain differences with no 1
// added.
class CRect : public RECT
{
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}
    // Point (10, 20) with size 30 by 40 gives the edges 10, 20, 40, 60.
    CRect(POINT p, SIZE s) : RECT{p.x, p.y, p.x + s.cx, p.y + s.cy} {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the half: edges 0 and 5 give 2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Reversed edges count as empty too, although Width or Height is then negative.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Edges 0 and 10 take in 0 to 9, so a point on the border of two adjoining rectangles belongs
    // to just one.
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void OffsetRect(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Both sides move, so the width changes by twice dx: 10..20 inflated by 3 becomes 7..23.
    // Negative values shrink it.
    void InflateRect(int dx, int dy)
    {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    // Stores the overlap of a and b in this rectangle; without one, all edges become 0 and the
    // result is false.
    bool IntersectRect(const RECT& a, const RECT& b);
    bool operator==(const RECT& r) const
    {
        return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
    }
    bool operator!=(const RECT& r) const { return !(*this == r); }
};

// A position in a pointer list: an opaque handle to one node.
struct __POSITION;
// Null stands for no position: the end of a walk or a failed search.
typedef __POSITION* POSITION;

// The framework's doubly linked list of untyped pointers. Positions stay valid while
// their node is in the list.
class CPtrList
{
public:
    explicit CPtrList(int blockSize = 10) {}
    CPtrList(const CPtrList&) = delete;
    CPtrList& operator=(const CPtrList&) = delete;
    ~CPtrList();

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    // The reference is the node's own slot, so assigning to it replaces the item. The list must
    // not be empty, which also holds for GetTail, RemoveHead and RemoveTail.
    void*& GetHead();
    void*& GetTail();
    void* RemoveHead();
    void* RemoveTail();
    POSITION AddHead(void* item);
    POSITION AddTail(void* item);
    void RemoveAll();

    POSITION GetHeadPosition() const;
    POSITION GetTailPosition() const;
    void*& GetNext(POSITION& pos) const;
    void*& GetPrev(POSITION& pos) const;
    void*& GetAt(POSITION pos) const;
    void SetAt(POSITION pos, void* item);
    void RemoveAt(POSITION pos);
    POSITION InsertBefore(POSITION pos, void* item);
    POSITION InsertAfter(POSITION pos, void* item);
    POSITION Find(void* item, POSITION startAfter = nullptr) const;
    POSITION FindIndex(int index) const;

private:
    // prev is null at the head and next at the tail. Deleting a node does not delete what data
    // points to.
    struct Node
    {
        Node* prev;
        Node* next;
        void* data;
    };
    // A position is simply the node's address, so nothing checks that it is still in the list, or
    // in this list at all.
    static Node* N(POSITION p) { return reinterpret_cast<Node*>(p); }
    static POSITION P(Node* n) { return reinterpret_cast<POSITION>(n); }
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    // Kept by hand: code that links or unlinks a node must adjust it, as FindIndex relies on it to
    // stop before the end.
    int m_count = 0;
};

// The framework's typed pointer list over CPtrList.
template <class Base, class T> class CTypedPtrList : public Base
{
public:
    explicit CTypedPtrList(int blockSize = 10) : Base(blockSize) {}
    // Views the stored void* slot as a T, so the item can be assigned in place; T must be an
    // object pointer type.
    T& GetHead() { return reinterpret_cast<T&>(Base::GetHead()); }
    T& GetTail() { return reinterpret_cast<T&>(Base::GetTail()); }
    T RemoveHead() { return static_cast<T>(Base::RemoveHead()); }
    T RemoveTail() { return static_cast<T>(Base::RemoveTail()); }
    T& GetNext(POSITION& pos) const { return reinterpret_cast<T&>(Base::GetNext(pos)); }
    T& GetPrev(POSITION& pos) const { return reinterpret_cast<T&>(Base::GetPrev(pos)); }
    T& GetAt(POSITION pos) const { return reinterpret_cast<T&>(Base::GetAt(pos)); }
    // T converts to void* implicitly, which rules out pointers to const.
    POSITION AddHead(T item) { return Base::AddHead(item); }
    POSITION AddTail(T item) { return Base::AddTail(item); }
    POSITION InsertBefore(POSITION pos, T item) { return Base::InsertBefore(pos, item); }
    POSITION InsertAfter(POSITION pos, T item) { return Base::InsertAfter(pos, item); }
};

// The framework's growable arrays.
template <class T, class ArgT = const T&> class CArray
{
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    // -1 for an empty array, so a loop running up to and including it does nothing.
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }
    // New elements are value-initialised, which makes numbers 0 and pointers null; shrinking drops
    // elements from the end.
    void SetSize(int size) { m_items.resize(static_cast<size_t>(size < 0 ? 0 : size)); }
    T GetAt(int i) const { return m_items[static_cast<size_t>(i)]; }
    void SetAt(int i, ArgT v) { m_items[static_cast<size_t>(i)] = v; }
    // Sets an element, growing the array when the index lies beyond its end.
    void SetAtGrow(int i, ArgT v)
    {
        if (i < 0)
            return;
        // With 2 elements and index 5 the size becomes 6, and elements 2 to 4 hold default values.
        if (i >= GetSize())
            SetSize(i + 1);
        m_items[static_cast<size_t>(i)] = v;
    }
    T& ElementAt(int i) { return m_items[static_cast<size_t>(i)]; }
    T& operator[](int i) { return m_items[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return m_items[static_cast<size_t>(i)]; }
    // Returns the index of the new element, not the new size.
    int Add(ArgT v)
    {
        m_items.push_back(v);
        return GetSize() - 1;
    }
    void InsertAt(int i, ArgT v, int count = 1)
    {
        // Fills the gap first, since insert needs a place within the array or at its end: with 2
        // elements and i = 4, elements 2 and 3 are defaults. i must not be negative.
        if (i > GetSize())
            SetSize(i);
        m_items.insert(m_items.begin() + i, static_cast<size_t>(count), v);
    }
    // The whole range must lie inside the array; later elements move down to close the gap.
    void RemoveAt(int i, int count = 1) { m_items.erase(m_items.begin() + i, m_items.begin() + i + count); }
    void RemoveAll() { m_items.clear(); }
    // Valid only until the array reallocates, which adding elements can cause.
    T* GetData() { return m_items.data(); }

private:
    std::vector<T> m_items;
};

class CUIntArray : public CArray<UINT, UINT>
{
};

class CPtrArray : public CArray<void*, void*>
{
};

// Reading gives a T by value and hides the base's reference operator, so elements are replaced
// through SetAt, not by assigning to an index.
template <class Base, class T> class CTypedPtrArray : public Base
{
public:
    T GetAt(int i) const { return static_cast<T>(Base::GetAt(i)); }
    T operator[](int i) const { return static_cast<T>(Base::GetAt(i)); }
    int Add(T v) { return Base::Add(v); }
};

// A re-entrant critical section and its scoped lock.
class CCriticalSection
{
public:
    // The owning thread may lock again without blocking, but needs one Unlock for each Lock before
    // another thread can enter.
    bool Lock()
    {
        m_mutex.lock();
        return true;
    }
    bool Unlock()
    {
        m_mutex.unlock();
        return true;
    }

private:
    std::recursive_mutex m_mutex;
};

// Does not own the section, which must outlive it. Nothing is locked at construction unless
// initialLock is true.
class CSingleLock
{
public:
    explicit CSingleLock(CCriticalSection* section, bool initialLock = false) : m_section(section)
    {
        if (initialLock)
            Lock();
    }
    ~CSingleLock() { Unlock(); }
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;
    bool Lock()
    {
        // A repeated call does not lock again, so one Unlock is enough. A null section leaves the
        // result false.
        if (!m_locked && m_section)
            m_locked = m_section->Lock();
        return m_locked;
    }
    bool Unlock()
    {
        // After an early Unlock the destructor finds nothing held and does not release the section
        // twice.
        if (m_locked)
        {
            m_section->Unlock();
            m_locked = false;
        }
        return true;
    }
    bool IsLocked() const { return m_locked; }

private:
    CCriticalSection* m_section;
    // Tells whether this object holds the section, not whether some other lock does.
    bool m_locked = false;
};
