/*
 * Writes an error's chain of messages as one block of text: the outermost message, then its causes
 * under a "Caused by:" heading.
 */
#include "base/error.h"

#include <cstdio>

namespace inkra {
namespace {

// Appends `text` with every further line indented to the cause's column.
void append_indented(std::string& out, std::string_view text, std::string_view indent) {
  for (char c : text) {
    out += c;
    if (c == '\n') out += indent;
  }
}

}  // namespace

std::string render_chain(const Error& error) {
  const auto& chain = error.chain();
  std::string out = chain.front();
  const std::size_t causes = chain.size() - 1;
  if (causes > 0) {
    out += "\n\nCaused by:";
    for (std::size_t i = 1; i < chain.size(); ++i) {
      out += '\n';
      if (causes == 1) {
        out += "    ";
        append_indented(out, chain[i], "    ");
      } else {
        char label[32];
        // Causes are numbered from 0 in a five-wide column, so the second cause reads "    1: "
        // and its later lines are indented seven blanks to match.
        std::snprintf(label, sizeof label, "%5zu: ", i - 1);
        out += label;
        append_indented(out, chain[i], "       ");
      }
    }
  }
  out += '\n';
  return out;
}

}  // namespace inkra
