/*
 * Links and unlinks nodes without searching: where a node has no neighbour on one side it stands
 * at that end, so head_ or tail_ is changed instead, and both are null when the list is empty.
 */
#include "dsndmgr/dirlist.h"

void CDirList::AddHead(CDirListNode* node) {
  node->prev_ = nullptr;
  node->next_ = head_;
  if (head_) {
    head_->prev_ = node;
  } else {
    tail_ = node;
  }
  head_ = node;
}

void CDirList::AddTail(CDirListNode* node) {
  node->next_ = nullptr;
  node->prev_ = tail_;
  if (tail_) {
    tail_->next_ = node;
  } else {
    head_ = node;
  }
  tail_ = node;
}

void CDirList::Remove(CDirListNode* node) {
  if (node->prev_) {
    node->prev_->next_ = node->next_;
  } else {
    head_ = node->next_;
  }
  if (node->next_) {
    node->next_->prev_ = node->prev_;
  } else {
    tail_ = node->prev_;
  }
}
