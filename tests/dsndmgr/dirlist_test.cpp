#include "dsndmgr/dirlist.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Node : CDirListNode {
  explicit Node(int v) : value(v) {}
  int value;
};

// The list read both ways; the two must agree.
std::vector<int> Forward(const CDirList& list) {
  std::vector<int> out;
  for (CDirListNode* n = list.Head(); n; n = n->Next()) out.push_back(static_cast<Node*>(n)->value);
  std::vector<int> back;
  for (CDirListNode* n = list.Tail(); n; n = n->Prev()) back.insert(back.begin(), static_cast<Node*>(n)->value);
  EXPECT_EQ(out, back);
  return out;
}

}  // namespace

TEST(CDirList, LinksAtBothEndsAndUnlinksAnywhere) {
  Node a(1), b(2), c(3), d(4);
  CDirList list;
  EXPECT_TRUE(list.IsEmpty());
  list.AddHead(&b);
  list.AddHead(&a);
  list.AddTail(&c);
  list.AddTail(&d);
  EXPECT_EQ(Forward(list), (std::vector<int>{1, 2, 3, 4}));

  list.Remove(&b);  // middle
  EXPECT_EQ(Forward(list), (std::vector<int>{1, 3, 4}));
  list.Remove(&a);  // head
  EXPECT_EQ(Forward(list), (std::vector<int>{3, 4}));
  list.Remove(&d);  // tail
  EXPECT_EQ(Forward(list), (std::vector<int>{3}));
  // An unlinked node can go back in at the other end.
  list.AddHead(&d);
  EXPECT_EQ(Forward(list), (std::vector<int>{4, 3}));
  list.Remove(&d);
  list.Remove(&c);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.Tail(), nullptr);
}
