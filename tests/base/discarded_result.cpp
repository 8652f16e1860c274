// Compiled on its own by the `discarded_result_refused` test, which expects the compiler
// to warn twice: once for the dropped Status, once for the dropped Result.
#include "base/error.h"

namespace {

inkra::Status save() {
  return {};
}
inkra::Result<int> count() {
  return 1;
}

}  // namespace

void drop_both() {
  save();
  count();
}
