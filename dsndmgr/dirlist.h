// An intrusive doubly linked list. It never makes or destroys its nodes, and its destructor leaves
// any nodes still in it alone: the owner of the list destroys them.
#pragma once

class CDirListNode {
 public:
  CDirListNode() = default;
  virtual ~CDirListNode() = default;
  CDirListNode(const CDirListNode&) = delete;
  CDirListNode& operator=(const CDirListNode&) = delete;

  CDirListNode* Next() const { return next_; }
  CDirListNode* Prev() const { return prev_; }

 private:
  friend class CDirList;
  // Meaningful only while the node is in a list; unlinking leaves them as they were.
  CDirListNode* next_ = nullptr;
  CDirListNode* prev_ = nullptr;
};

class CDirList {
 public:
  CDirList() = default;
  CDirList(const CDirList&) = delete;
  CDirList& operator=(const CDirList&) = delete;

  CDirListNode* Head() const { return head_; }
  CDirListNode* Tail() const { return tail_; }
  bool IsEmpty() const { return head_ == nullptr; }

  // The node must not be in a list already.
  void AddHead(CDirListNode* node);
  void AddTail(CDirListNode* node);
  // The node must be in this list.
  void Remove(CDirListNode* node);

 private:
  CDirListNode* head_ = nullptr;
  CDirListNode* tail_ = nullptr;
};
