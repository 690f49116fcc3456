// The history list: every position of the game from the first to the current one, as a
// doubly linked list of owned board copies. It is never empty; its tail always equals
// the current board after a completed command.
#pragma once

#include <cstddef>
#include <memory>

#include "TSolitaire.h"

namespace kel {

struct THistoryNode {
  TBoard Position;  // a copy of the board, owned by the node
  THistoryNode* Next = nullptr;
  THistoryNode* Previous = nullptr;
};

class THistory {
 public:
  // A one-node list holding a copy of the board.
  explicit THistory(const TSolitaire& board);
  ~THistory();
  THistory(const THistory&) = delete;
  THistory& operator=(const THistory&) = delete;

  // A node holding a copy of the board, with no neighbours; the caller owns it.
  static std::unique_ptr<THistoryNode> NewHistoryNode(const TSolitaire& board);

  // Releases every node after the head, gives the head a copy of the board and makes it
  // the tail. The board may be of another kind than the list held before.
  void ResetHistory(const TSolitaire& board);
  // Links a node with a copy of the board after the tail and makes it the tail.
  void AppendHistory(const TSolitaire& board);
  // Releases the tail when the list has more than one node.
  bool RemoveTail();
  // Reverses the order of the nodes: the tail becomes the head.
  void Reverse();

  THistoryNode* Head() const { return head_; }
  THistoryNode* Tail() const { return tail_; }
  std::size_t Count() const;

 private:
  void ReleaseAfter(THistoryNode* node);

  THistoryNode* head_;
  THistoryNode* tail_;
};

}  // namespace kel
