#include "markup/html_to_markdown.h"

#include <gumbo.h>

#include "base/utf8.h"
#include "markup/block_writer.h"
#include "markup/document_tree.h"
#include "markup/html_node.h"
#include "markup/html_syntax.h"
#include "markup/markdown_to_html.h"
#include "markup/nesting_guard.h"
#include "markup/parsed_html.h"
#include "markup/refused_parts.h"
#include "markup/source_coverage.h"

namespace inkra::markup {
namespace {

constexpr std::string_view NOT_CONVERTED = "Could not convert the HTML to Markdown";

// Whether a conversion of formatting the parser mended is checked to read back alike;
// the check's own second reading takes it as it comes.
enum class Mended { Checked, Taken };

// The Markdown of the whole of `text` (valid UTF-8), or why some of it cannot be written.
Result<std::string> whole_markdown(std::string_view text, Mended mended);

// Whether the Markdown written for misnested formatting renders the document the source
// makes, and converts back to itself or at least to Markdown rendering that document.
// The writer follows the tree the parser mended, and the HTML rendered for it can be
// mended otherwise on the next reading, so a save would change the post: such a
// conversion is only taken once it is seen to hold.
bool reads_back_alike(std::string_view html, const std::string& markdown) {
  const std::string rendered = markdown_to_html(markdown);
  const std::string tree = detail::normalized_tree(rendered);
  if (tree != detail::normalized_tree(html)) return false;
  const Result<std::string> again =
      whole_markdown(detail::with_line_feeds(rendered), Mended::Taken);
  return again && (*again == markdown || detail::normalized_tree(markdown_to_html(*again)) == tree);
}

Result<std::string> whole_markdown(std::string_view text, Mended mended) {
  if (auto depth = detail::check_nesting(text); !depth) {
    return fail(std::string(NOT_CONVERTED), std::move(depth.error()));
  }
  const detail::ParsedHtml parsed(text);
  if (parsed.root() == nullptr) return fail("Could not parse the HTML");
  // A repair that drops or moves source text would lose it silently.
  if (auto kept = detail::check_source_kept(*parsed.root(), text); !kept) {
    return fail(std::string(NOT_CONVERTED), std::move(kept.error()));
  }
  auto written = detail::document_markdown(detail::children_of(*parsed.root()));
  if (!written) return fail(std::string(NOT_CONVERTED));
  std::string markdown = std::move(*written);
  // gumbo can decode an overlong numeric reference next to a NUL into a stray byte.
  if (!utf8::is_valid(markdown)) markdown = utf8::to_valid(markdown);
  if (mended == Mended::Checked && detail::holds_mended_formatting(*parsed.root()) &&
      !reads_back_alike(text, markdown)) {
    return fail(std::string(NOT_CONVERTED), Error("Misnested formatting does not read back alike"));
  }
  return markdown;
}

}  // namespace

Result<std::string> html_to_markdown(std::string_view html) {
  // The writer copies source bytes into HTML blocks, so they must be valid first.
  std::string text = utf8::is_valid(html) ? std::string(html) : utf8::to_valid(html);
  text = detail::with_line_feeds(std::move(text));
  Result<std::string> whole = whole_markdown(text, Mended::Checked);
  if (whole) return whole;
  // One block the converter cannot keep should not cost the writer the Markdown of the
  // rest: that block stays HTML, as the source wrote it.
  auto convert_part = [](std::string_view part) -> std::optional<std::string> {
    Result<std::string> markdown = whole_markdown(part, Mended::Checked);
    if (!markdown) return std::nullopt;
    return std::move(*markdown);
  };
  if (auto kept = detail::markdown_keeping_refused_parts(text, convert_part)) {
    return std::move(*kept);
  }
  return whole;
}

}  // namespace inkra::markup
