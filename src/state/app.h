#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/api_client.h"
#include "api/records.h"
#include "base/shared_text.h"
#include "config/config.h"
#include "textarea/text_area.h"

// The application record of a full-screen run and the numbering that the key
// handlers and the screens count by alike. Data only: the flows of src/app change it,
// the screens of src/ui and src/editor read it.
namespace inkra::state {

enum class Screen : std::uint8_t { Welcome, Login, Main, Editor };

enum class LoginMode : std::uint8_t { Email, ApiKey, Register };

enum class MainTab : std::uint8_t { Posts, Tags, Stats };

enum class FormField : std::uint8_t {
  Email,
  Password,
  TotpCode,
  SignInButton,
  ApiKey,
  Server,
  LoginButton,
  Name,
  ConfirmPassword,
  CreateAccountButton,
};

// The open confirm dialog and the post it concerns.
struct ConfirmAction {
  enum class Kind : std::uint8_t { Delete, Publish, Unpublish };
  Kind kind = Kind::Delete;
  std::uint64_t post_id = 0;
  std::string title;
  bool operator==(const ConfirmAction&) const = default;
};

// Rows of the welcome menu.
inline constexpr std::size_t WELCOME_ROWS = 3;
// Post-info fields: title, slug, excerpt, tags.
inline constexpr std::size_t POST_INFO_FIELDS = 4;
// Statistics periods in days, in the order F3 cycles through them.
inline constexpr std::uint32_t STATS_PERIODS[] = {1, 7, 30, 90};
inline constexpr std::uint32_t DEFAULT_STATS_PERIOD = 30;

// What the editor was filled from. A save whose text still reads exactly so sends the
// post's own content instead of a fresh conversion, so that changing only the title,
// slug, excerpt or tags never rewrites the body.
struct OpenedBody {
  // The Markdown made of the content; absent when the content itself is the text (it
  // held no markup, or the converter refused it).
  std::optional<std::string> markdown;
  // The content opened, an empty text for a post without content; it stays when
  // App.current_post becomes a later copy (after a save or a reload).
  SharedText content;
};

struct App {
  // Navigation and run state.
  Screen screen = Screen::Welcome;
  bool running = true;
  std::size_t welcome_index = 0;
  MainTab tab = MainTab::Posts;
  std::optional<std::string> update_available;

  // Sign-in and registration forms.
  LoginMode login_mode = LoginMode::Email;
  FormField focus = FormField::Email;
  std::string email;
  std::string password;
  std::string totp_code;
  bool needs_2fa = false;
  std::string api_key;
  std::string server{config::DEFAULT_BASE_URL};
  std::string name;
  std::string password_confirmation;
  std::optional<std::string> error;

  // Service data.
  std::optional<api::ApiClient> client;
  std::vector<api::Blog> blogs;
  std::size_t selected_blog = 0;
  std::vector<api::Post> posts;
  std::size_t selected_post = 0;
  std::uint32_t page = 1;
  std::uint32_t last_page = 1;
  std::vector<api::Tag> tags;
  std::size_t selected_tag = 0;
  std::optional<api::BlogStatistics> stats;
  std::uint32_t stats_period = DEFAULT_STATS_PERIOD;

  // Blog dialogs.
  bool show_blog_selector = false;
  bool show_new_blog = false;
  std::string new_blog_name;
  std::string new_blog_slug;

  // Editor.
  // Made with the editor's settings by whoever builds the record (src/app).
  textarea::TextArea text_area;
  std::optional<api::Post> current_post;
  // Absent for a new post.
  std::optional<OpenedBody> opened_body;
  std::string post_title;
  std::string post_slug;
  std::string post_excerpt;
  std::string post_tags;
  std::size_t post_field = 0;
  bool modified = false;
  bool show_post_info = false;
  bool show_search = false;
  std::string search_query;
  std::size_t search_cursor = 0;
  bool show_help = false;

  // Confirm dialog.
  std::optional<ConfirmAction> confirm;
};

// The selected blog, or null when the index lies outside the list.
const api::Blog* selected_blog(const App& app);
// The selected post, or null when the index lies outside the list.
const api::Post* selected_post(const App& app);

}  // namespace inkra::state
