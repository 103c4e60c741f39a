/*
 * Checks the list, string, rectangle and lock types that carry MFC names. The list test stores
 * small integers in place of pointers and reads them back in walk order, so one vector comparison
 * covers both content and links. The other tests take short values through a few calls and up to
 * their limits.
 */
#include "Platform/Mfc/Types.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<intptr_t> Items(const CPtrList& list)
{
    // GetNext returns the element at pos and moves pos on; past the tail pos becomes null, which
    // ends the loop.
    std::vector<intptr_t> out;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out.push_back(reinterpret_cast<intptr_t>(list.GetNext(pos)));
    return out;
}

void* P(intptr_t v)
{
    // These pointers are only stored and compared, never dereferenced. P(0) is null and must still
    // count as an element.
    return reinterpret_cast<void*>(v);
}

TEST(PtrList, InsertRemoveAndWalkBothWays)
{
    CPtrList list;
    POSITION two = list.AddTail(P(2));
    list.AddHead(P(1));
    list.AddTail(P(4));
    list.InsertAfter(two, P(3));
    list.InsertBefore(list.GetHeadPosition(), P(0));
    EXPECT_EQ(Items(list), (std::vector<intptr_t>{0, 1, 2, 3, 4}));
    list.RemoveAt(two);
    EXPECT_EQ(Items(list), (std::vector<intptr_t>{0, 1, 3, 4}));
    // With 2 gone the list is 0, 1, 3, 4, so 3 sits at index 2 and index 4 is one past the end.
    EXPECT_EQ(list.Find(P(3)), list.FindIndex(2));
    EXPECT_EQ(list.Find(P(9)), nullptr);
    EXPECT_EQ(list.FindIndex(4), nullptr);
    std::vector<intptr_t> backwards;
    for (POSITION pos = list.GetTailPosition(); pos;)
        backwards.push_back(reinterpret_cast<intptr_t>(list.GetPrev(pos)));
    EXPECT_EQ(backwards, (std::vector<intptr_t>{4, 3, 1, 0}));
    EXPECT_EQ(reinterpret_cast<intptr_t>(list.RemoveHead()), 0);
    EXPECT_EQ(reinterpret_cast<intptr_t>(list.RemoveTail()), 4);
    EXPECT_EQ(list.GetCount(), 2);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

TEST(CStringTest, EditingAndFormatting)
{
    CString s("Parvella");
    s += " Zide";
    EXPECT_EQ(s, "Parvella Zide");
    EXPECT_EQ(s.Find("Zide"), 9);
    EXPECT_EQ(s.Find('\n'), -1);
    EXPECT_EQ(s.Left(3), "Par");
    EXPECT_EQ(s.Left(99), "Parvella Zide");
    EXPECT_EQ(s.Mid(9), "Zide");
    EXPECT_EQ(s.Mid(20, 3), "");
    EXPECT_EQ(s.Right(4), "Zide");
    CString f;
    f.Format("Save\\%s.rpl", "Best Shot");
    EXPECT_EQ(f, "Save\\Best Shot.rpl");
    EXPECT_EQ(f.CompareNoCase("save\\best shot.RPL"), 0);
    EXPECT_EQ(f.Replace("\\", "/"), 1);
    f.Delete(0, 5);
    EXPECT_EQ(f, "Best Shot.rpl");
}

TEST(Geometry, RectanglesExcludeTheirRightAndBottomEdges)
{
    CRect r(10, 10, 20, 30);
    EXPECT_TRUE(r.PtInRect(CPoint(10, 10)));
    EXPECT_FALSE(r.PtInRect(CPoint(20, 15)));
    EXPECT_FALSE(r.PtInRect(CPoint(15, 30)));
    CRect out;
    EXPECT_FALSE(out.IntersectRect(r, CRect(30, 30, 40, 40)));
    EXPECT_TRUE(out.IsRectEmpty());
    EXPECT_TRUE(out.IntersectRect(r, CRect(15, 0, 40, 20)));
    // Larger left and top, smaller right and bottom: max(10, 15), max(10, 0), min(20, 40), min(30,
    // 20).
    EXPECT_EQ(out, CRect(15, 10, 20, 20));
}

TEST(Locks, TheCriticalSectionIsReentrant)
{
    CCriticalSection section;
    CSingleLock outer(&section, true);
    // The same thread enters twice; a lock that is not reentrant would hang here.
    CSingleLock inner(&section, true);
    EXPECT_TRUE(inner.IsLocked());
    inner.Unlock();
    EXPECT_FALSE(inner.IsLocked());
}
} // namespace
