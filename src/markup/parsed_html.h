#pragma once

#include <gumbo.h>

#include <memory>
#include <string_view>

namespace inkra::markup::detail {

// A text parsed the way every post is read: as a fragment of a page's body, so a leading
// <style> or <title> stays where it was written. The text must outlive the tree, whose
// source pieces point into it.
class ParsedHtml {
 public:
  explicit ParsedHtml(std::string_view html);

  // The tree's root (the html element holding the fragment), or null when the parser
  // gave none.
  const GumboNode* root() const { return output_ ? output_->root : nullptr; }

 private:
  struct Destroy {
    void operator()(GumboOutput* output) const;
  };

  std::unique_ptr<GumboOutput, Destroy> output_;
};

}  // namespace inkra::markup::detail
