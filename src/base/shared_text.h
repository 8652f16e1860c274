#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace inkra {

// A text that may be absent and never changes once made, read like a
// std::optional<std::string>. Copies share the one text instead of duplicating it: a
// post's content, megabytes long, is held at once by the post list, the editor's copy of
// the post and what the editor was opened with.
class SharedText {
 public:
  // Implicit, as an optional's are: a text, a std::nullopt or an optional text assign.
  SharedText() = default;
  SharedText(std::nullopt_t) {}
  SharedText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
  SharedText(const char* text) : SharedText(std::string(text)) {}
  SharedText(std::optional<std::string> text) {
    if (text) text_ = std::make_shared<const std::string>(std::move(*text));
  }

  [[nodiscard]] bool has_value() const { return text_ != nullptr; }
  explicit operator bool() const { return has_value(); }
  // Only while has_value().
  const std::string& operator*() const { return *text_; }
  const std::string* operator->() const { return text_.get(); }
  [[nodiscard]] std::string value_or(std::string fallback) const {
    return text_ ? *text_ : std::move(fallback);
  }

  // Equal when both are absent or both hold the same characters.
  friend bool operator==(const SharedText& a, const SharedText& b) {
    if (a.text_ == b.text_) return true;
    return a.text_ != nullptr && b.text_ != nullptr && *a.text_ == *b.text_;
  }

 private:
  std::shared_ptr<const std::string> text_;
};

}  // namespace inkra
