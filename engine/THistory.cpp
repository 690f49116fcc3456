#include "THistory.h"

#include <utility>

namespace kel {

THistory::THistory(const TSolitaire& board) {
  head_ = NewHistoryNode(board).release();
  tail_ = head_;
}

THistory::~THistory() {
  ReleaseAfter(head_);
  delete head_;
}

std::unique_ptr<THistoryNode> THistory::NewHistoryNode(const TSolitaire& board) {
  auto node = std::make_unique<THistoryNode>();
  node->Position = board.NewSameKind();
  node->Position->CopyFrom(board);
  return node;
}

void THistory::ReleaseAfter(THistoryNode* node) {
  THistoryNode* next = node->Next;
  while (next) {
    THistoryNode* following = next->Next;
    delete next;
    next = following;
  }
  node->Next = nullptr;
}

void THistory::ResetHistory(const TSolitaire& board) {
  ReleaseAfter(head_);
  if (head_->Position->Kind() == board.Kind()) {
    head_->Position->CopyFrom(board);
  } else {
    head_->Position = board.NewSameKind();
    head_->Position->CopyFrom(board);
  }
  tail_ = head_;
}

void THistory::AppendHistory(const TSolitaire& board) {
  THistoryNode* node = NewHistoryNode(board).release();
  node->Previous = tail_;
  tail_->Next = node;
  tail_ = node;
}

bool THistory::RemoveTail() {
  if (tail_ == head_) return false;
  THistoryNode* last = tail_;
  tail_ = last->Previous;
  tail_->Next = nullptr;
  delete last;
  return true;
}

void THistory::Reverse() {
  for (THistoryNode* node = head_; node;) {
    THistoryNode* next = node->Next;
    std::swap(node->Next, node->Previous);
    node = next;
  }
  std::swap(head_, tail_);
}

std::size_t THistory::Count() const {
  std::size_t count = 0;
  for (const THistoryNode* node = head_; node; node = node->Next) ++count;
  return count;
}

}  // namespace kel
