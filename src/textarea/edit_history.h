#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "textarea/cursor.h"

namespace inkra::textarea {

// One change of the text: at `start`, `removed` was replaced by `inserted`; the cursor
// stood at `before` and moved to `after`.
struct Edit {
  Cursor start;
  std::string removed;
  std::string inserted;
  Cursor before;
  Cursor after;
};

// The edits that undo and redo walk through, at most `limit` of them to undo.
class EditHistory {
 public:
  // A history that keeps the newest `limit` edits for undo.
  explicit EditHistory(std::size_t limit) : limit_(limit) {}

  // Records a new edit: the redo list is dropped and the oldest edit beyond the limit.
  void record(Edit edit);
  // The edit to revert, moved to the redo list; null when nothing is left to undo.
  // The pointer holds until the history next changes.
  const Edit* take_undo();
  // The edit to apply again, moved back to the undo list; null when nothing is left
  // to redo. The pointer holds until the history next changes.
  const Edit* take_redo();

 private:
  std::size_t limit_;
  std::deque<Edit> undo_;
  std::vector<Edit> redo_;
};

}  // namespace inkra::textarea
