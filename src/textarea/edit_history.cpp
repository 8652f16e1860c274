/*
 * Moves edits between an undo deque and a redo stack; each returned pointer points into the list
 * that was just filled.
 */
#include "textarea/edit_history.h"

#include <utility>

namespace inkra::textarea {

void EditHistory::record(Edit edit) {
  redo_.clear();
  // With a zero limit nothing is kept, but the redo list is still dropped.
  if (limit_ == 0) return;
  undo_.push_back(std::move(edit));
  if (undo_.size() > limit_) undo_.pop_front();
}

const Edit* EditHistory::take_undo() {
  if (undo_.empty()) return nullptr;
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
  return &redo_.back();
}

const Edit* EditHistory::take_redo() {
  if (redo_.empty()) return nullptr;
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
  return &undo_.back();
}

}  // namespace inkra::textarea
