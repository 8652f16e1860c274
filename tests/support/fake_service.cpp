/*
 * Runs an in-process HTTP server on loopback that imitates the blogging API under "/api/v1",
 * keeping accounts, API keys, blogs, posts, tags and statistics in memory. Every incoming request
 * passes through FakeServiceState::handle, which turns it into a RecordedRequest and appends it to
 * the log. It then either sends a pending scripted response or routes the request to the endpoint
 * handlers. One mutex in the state guards all data, so the test thread's setters and readers and
 * the server thread's handlers never touch it at once. The constructor returns only once the
 * server thread is running, and the destructor stops and joins it.
 */
#include "support/fake_service.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "base/ascii.h"
#include "support/fake_json.h"

namespace inkra::fake {

namespace {

using namespace std::chrono_literals;

// Pairs a blog with its posts and its statistics keyed by period in days; the vector of these in
// the state is the only store, so blogs list in insertion order.
struct StoredBlog {
  api::Blog blog;
  std::vector<api::Post> posts;
  std::map<std::uint32_t, api::BlogStatistics> statistics;
};

// A one-shot script used by the first request whose method and raw path match it exactly.
struct RoutedScript {
  std::string method;
  std::string path;
  ScriptedResponse response;
};

// An answer of the fake's own endpoints.
struct Answer {
  int status = 200;
  std::string body;
};

// Wraps text in the error shape {"message": ...}, escaping it with json_string.
Answer message(int status, std::string_view text) {
  return {status, "{\"message\":" + json_string(text) + "}"};
}

// Decodes "%XX" only where both following characters are hex digits; any other '%' is kept as is.
// With plus_as_blank, "a+b%21" becomes "a b!"; without it, "a+b!". The check i + 2 < size keeps a
// trailing "%4" literal instead of reading past the end.
std::string percent_decode(std::string_view text, bool plus_as_blank) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && ascii::is_hex_digit(text[i + 1]) &&
        ascii::is_hex_digit(text[i + 2])) {
      out += static_cast<char>(ascii::hex_value(text[i + 1]) * 16 + ascii::hex_value(text[i + 2]));
      i += 2;
    } else if (plus_as_blank && text[i] == '+') {
      out += ' ';
    } else {
      out += text[i];
    }
  }
  return out;
}

// Keeps empty parts, so "a//b" yields "a", "", "b" and "" yields one empty part; the last part
// runs to the end because substr clamps npos - start.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Splits "a=1&b&c=x%20y" into ("a","1"), ("b",""), ("c","x y"); a pair without '=' gets an empty
// value, and only the first '=' separates key from value.
std::vector<std::pair<std::string, std::string>> query_pairs(std::string_view query) {
  std::vector<std::pair<std::string, std::string>> pairs;
  if (query.empty()) return pairs;
  for (std::string_view pair : split(query, '&')) {
    const std::size_t equals = pair.find('=');
    pairs.emplace_back(percent_decode(pair.substr(0, equals), true),
                       equals == std::string_view::npos
                           ? std::string()
                           : percent_decode(pair.substr(equals + 1), true));
  }
  return pairs;
}

// Returns the first value of a repeated key, so "page=2&page=3" reads as "2".
std::optional<std::string> query_value(const RecordedRequest& request, std::string_view name) {
  for (const auto& [key, value] : request.query_pairs) {
    if (key == name) return value;
  }
  return std::nullopt;
}

// Falls back to page 1 for a missing, empty, non-numeric or overlong value; capping at nine digits
// keeps stoul within uint32 (999999999 fits), and the max with 1 turns "0" into 1.
std::uint32_t page_number(const RecordedRequest& request) {
  const std::optional<std::string> page = query_value(request, "page");
  if (!page || page->empty() || page->size() > 9 ||
      !std::all_of(page->begin(), page->end(), [](char c) { return ascii::is_digit(c); })) {
    return 1;
  }
  return std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::stoul(*page)));
}

// Lowercases ASCII letters, keeps digits and collapses each run of other bytes into one '-',
// dropping leading and trailing dashes: "  Hello, World!" becomes "hello-world".
std::string slugify(std::string_view text) {
  std::string slug;
  for (char c : text) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (alnum) {
      slug += c;
    } else if (c >= 'A' && c <= 'Z') {
      slug += static_cast<char>(c + 32);
    } else if (!slug.empty() && slug.back() != '-') {
      slug += '-';
    }
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  return slug;
}

// Serializes one page of items with its paging meta. last is the page count, at least 1: 25 items
// at size 10 give last 3, and page 3 holds items 20 to 24. A page past the end yields no elements
// but the same meta. size must be nonzero, which set_page_size ensures.
template <class T>
std::string page_of(const std::vector<T>& items, std::uint32_t page, std::uint32_t size) {
  const auto total = static_cast<std::uint32_t>(items.size());
  const std::uint32_t last = std::max<std::uint32_t>(1, (total + size - 1) / size);
  std::vector<std::string> elements;
  const std::size_t first = static_cast<std::size_t>(page - 1) * size;
  for (std::size_t i = first; i < items.size() && i < first + size; ++i) {
    elements.push_back(json_of(items[i]));
  }
  return json_page(elements, {page, last, size, total});
}

// Returns the member's text, or none when the member is absent.
std::optional<std::string> member_text(const std::map<std::string, BodyValue>& members,
                                       const std::string& name) {
  const auto found = members.find(name);
  return found == members.end() ? std::nullopt : found->second.text;
}

}  // namespace

// Compares names ASCII case-insensitively and returns the first match in received order.
std::optional<std::string> RecordedRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (key.size() == name.size() &&
        std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        })) {
      return value;
    }
  }
  return std::nullopt;
}

// The redirect has an empty plain-text body; the target travels only in the Location header.
ScriptedResponse ScriptedResponse::redirect(std::string location, int status) {
  return {.status = status,
          .body = "",
          .content_type = "text/plain",
          .headers = {{"Location", std::move(location)}}};
}

namespace detail {

// Holds the server, its thread and all fake data; the handlers and every FakeService member that
// touches the data take `mutex` first.
struct FakeServiceState {
  mutable std::mutex mutex;
  httplib::Server server;
  std::thread thread;
  // Read by base_url and port without the lock; it is set once, before the server thread starts.
  int port = 0;

  std::vector<FakeAccount> accounts;
  std::set<std::string> api_keys;
  std::vector<StoredBlog> blogs;
  // Tags are shared across all blogs by exact name, so one name always maps to one id.
  std::map<std::string, api::Tag> tags_by_name;
  // Ids to hand out next; add_blog and add_post push them past any explicit id so created records
  // never reuse one.
  std::uint64_t next_blog_id = 1;
  std::uint64_t next_post_id = 1;
  std::uint64_t next_tag_id = 1;
  std::uint32_t page_size = 10;
  // A fixed clock keeps timestamps in answers predictable; set_now replaces it.
  api::Timestamp now = std::chrono::sys_days{std::chrono::January / 15 / 2025} + 10h + 30min;

  std::vector<RecordedRequest> requests;
  // Filled by script_next and used first in, first out.
  std::deque<ScriptedResponse> next_scripts;
  // Filled by script and searched in the order added.
  std::vector<RoutedScript> routed_scripts;

  // Everything below runs with `mutex` held.

  StoredBlog* find_blog(std::string_view slug) {
    const auto found = std::find_if(blogs.begin(), blogs.end(),
                                    [&](const StoredBlog& b) { return b.blog.slug == slug; });
    return found == blogs.end() ? nullptr : &*found;
  }

  // Routed scripts take precedence over the queue, and either kind is removed once used, so each
  // answers exactly one request. The match uses the path without its query, so
  // "/api/v1/blogs?page=2" matches a script for "/api/v1/blogs".
  std::optional<ScriptedResponse> take_script(const RecordedRequest& request) {
    const auto routed =
        std::find_if(routed_scripts.begin(), routed_scripts.end(), [&](const RoutedScript& s) {
          return s.method == request.method && s.path == request.path;
        });
    if (routed != routed_scripts.end()) {
      ScriptedResponse response = std::move(routed->response);
      routed_scripts.erase(routed);
      return response;
    }
    if (next_scripts.empty()) return std::nullopt;
    ScriptedResponse response = std::move(next_scripts.front());
    next_scripts.pop_front();
    return response;
  }

  // Expects "Bearer <key>" with that exact scheme spelling; the key after the seven-character
  // prefix must be in api_keys, which holds both account tokens and keys from add_api_key.
  bool authorized(const RecordedRequest& request) const {
    const std::optional<std::string> value = request.header("Authorization");
    if (!value || !value->starts_with("Bearer ")) return false;
    return api_keys.contains(value->substr(7));
  }

  // Creates a tag the first time a name is seen, with the next id and a slug from slugify, and
  // reuses it afterwards; duplicate names in one list give duplicate entries.
  std::vector<api::Tag> tags_named(const std::vector<std::string>& names) {
    std::vector<api::Tag> tags;
    for (const std::string& name : names) {
      auto [entry, added] = tags_by_name.try_emplace(name);
      if (added) entry->second = {next_tag_id++, name, slugify(name)};
      tags.push_back(entry->second);
    }
    return tags;
  }

  // Applies the members of a post request body to the post.
  void apply_post_members(api::Post& post, const std::map<std::string, BodyValue>& members) {
    // Unlike title, slug and status, which change only when their member has text, excerpt and
    // content take the member's text whenever the member is present, even when it has none.
    auto assign = [&](const char* name, auto& field) {
      if (const auto found = members.find(name); found != members.end()) {
        field = found->second.text;
      }
    };
    if (auto title = member_text(members, "title")) post.title = *title;
    if (auto slug = member_text(members, "slug")) post.slug = *slug;
    if (auto status = member_text(members, "status")) post.status = *status;
    assign("excerpt", post.excerpt);
    assign("content", post.content);
    // Tags change only when the member holds a list; any other value leaves them as they were.
    if (const auto tags = members.find("tags"); tags != members.end() && tags->second.list) {
      post.tags = tags_named(*tags->second.list);
    }
    // Every call stamps updated_at, even when no member changed anything.
    post.updated_at = now;
  }

  // Comparing the optional email and password against the account means a missing member never
  // matches and gets 401 like a wrong one. An account with a TOTP code needs it too: no code and a
  // wrong code both give 401 with two_factor_required, under different messages.
  Answer login(const RecordedRequest& request) {
    const auto members = read_body_members(request.body);
    if (!members) return message(400, "Malformed request body.");
    const auto email = member_text(*members, "email");
    const auto password = member_text(*members, "password");
    const auto found = std::find_if(accounts.begin(), accounts.end(),
                                    [&](const FakeAccount& a) { return a.email == email; });
    if (found == accounts.end() || found->password != password) {
      return message(401, "Invalid credentials.");
    }
    if (found->totp_code) {
      const auto code = member_text(*members, "totp_code");
      if (!code || code->empty()) {
        return {401, R"({"message":"Two-factor code required.","two_factor_required":true})"};
      }
      if (*code != *found->totp_code) {
        return {401, R"({"message":"Invalid two-factor code.","two_factor_required":true})"};
      }
    }
    return {200, json_of(api::LoginResponse{found->token, {found->name, found->email}})};
  }

  // Collects validation errors into a 422 body shaped {"message": <first error>, "errors":
  // {"field": [text], ...}}; a missing name plus a short password gives message "The name field is
  // required." and both fields listed.
  Answer register_account(const RecordedRequest& request) {
    const auto members = read_body_members(request.body);
    if (!members) return message(400, "Malformed request body.");
    const std::string name = member_text(*members, "name").value_or("");
    const std::string email = member_text(*members, "email").value_or("");
    const std::string password = member_text(*members, "password").value_or("");
    const std::string confirmation = member_text(*members, "password_confirmation").value_or("");
    std::vector<std::pair<std::string, std::string>> errors;
    if (name.empty()) errors.emplace_back("name", "The name field is required.");
    // Any text containing '@' passes as an email; the duplicate check runs only then.
    if (email.find('@') == std::string::npos) {
      errors.emplace_back("email", "The email field must be a valid email address.");
    } else if (std::any_of(accounts.begin(), accounts.end(),
                           [&](const FakeAccount& a) { return a.email == email; })) {
      errors.emplace_back("email", "The email has already been taken.");
    }
    if (password.size() < 8) {
      errors.emplace_back("password", "The password field must be at least 8 characters.");
    } else if (password != confirmation) {
      errors.emplace_back("password", "The password field confirmation does not match.");
    }
    if (!errors.empty()) {
      std::string body = "{\"message\":" + json_string(errors.front().second) + ",\"errors\":{";
      for (std::size_t i = 0; i < errors.size(); ++i) {
        if (i > 0) body += ',';
        body += json_string(errors[i].first) + ":[" + json_string(errors[i].second) + "]";
      }
      return {422, body + "}}"};
    }
    FakeAccount account{.name = name,
                        .email = email,
                        .password = password,
                        .token = "token-" + std::to_string(accounts.size() + 1) + "-" + email};
    api_keys.insert(account.token);
    accounts.push_back(account);
    return {201, json_of(api::LoginResponse{account.token, {account.name, account.email}})};
  }

  // Name and slug are required, and a slug must be unique because it addresses the blog in later
  // paths.
  Answer create_blog(const RecordedRequest& request) {
    const auto members = read_body_members(request.body);
    if (!members) return message(400, "Malformed request body.");
    const std::string name = member_text(*members, "name").value_or("");
    const std::string slug = member_text(*members, "slug").value_or("");
    if (name.empty() || slug.empty()) return message(422, "The name and slug fields are required.");
    if (find_blog(slug) != nullptr) return message(422, "The slug has already been taken.");
    api::Blog blog;
    blog.id = next_blog_id++;
    blog.name = name;
    blog.slug = slug;
    blog.description = member_text(*members, "description");
    blog.created_at = blog.updated_at = now;
    blogs.push_back({blog, {}, {}});
    // json_data wraps single records; lists go through page_of.
    return {201, json_data(json_of(blog))};
  }

  Answer blog_request(const RecordedRequest& request, StoredBlog& blog,
                      const std::vector<std::string>& rest) {
    const std::string& method = request.method;
    // Answers the statistics whose period in days, written in decimal, equals the "period" query
    // exactly; "07" or a missing period matches nothing and yields default statistics with status
    // 200.
    if (rest.size() == 1 && rest[0] == "statistics" && method == "GET") {
      const std::optional<std::string> period = query_value(request, "period");
      api::BlogStatistics statistics;
      for (const auto& [days, value] : blog.statistics) {
        if (period == std::to_string(days)) statistics = value;
      }
      return {200, json_data(json_of(statistics))};
    }
    if (rest.empty() || rest[0] != "posts") return message(404, "Not found.");
    // Lists posts, only those whose status equals the "status" query when one is given, paged like
    // blogs.
    if (rest.size() == 1 && method == "GET") {
      std::vector<api::Post> selected;
      const std::optional<std::string> status = query_value(request, "status");
      for (const api::Post& post : blog.posts) {
        if (!status || post.status == *status) selected.push_back(post);
      }
      return {200, page_of(selected, page_number(request), page_size)};
    }
    // A new post starts as a draft stamped with now, which the body's status may replace. The
    // title check runs after the members are applied, and a missing slug is made from the title.
    if (rest.size() == 1 && method == "POST") {
      const auto members = read_body_members(request.body);
      if (!members) return message(400, "Malformed request body.");
      api::Post post;
      post.id = next_post_id++;
      post.status = "draft";
      post.created_at = now;
      apply_post_members(post, *members);
      if (post.title.empty()) return message(422, "The title field is required.");
      if (post.slug.empty()) post.slug = slugify(post.title);
      blog.posts.push_back(post);
      return {201, json_data(json_of(post))};
    }
    // Accepts only 1 to 19 decimal digits so stoull below cannot overflow: the largest,
    // 9999999999999999999, is below the uint64 maximum of about 1.8e19.
    const bool digits =
        rest.size() >= 2 && !rest[1].empty() && rest[1].size() < 20 &&
        std::all_of(rest[1].begin(), rest[1].end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || rest.size() > 3) return message(404, "Not found.");
    const std::uint64_t id = std::stoull(rest[1]);
    const auto post = std::find_if(blog.posts.begin(), blog.posts.end(),
                                   [&](const api::Post& p) { return p.id == id; });
    if (post == blog.posts.end()) return message(404, "Post not found.");
    // Publishing sets published_at to now; unpublishing returns the post to draft and clears it.
    if (rest.size() == 3 && method == "POST" && (rest[2] == "publish" || rest[2] == "unpublish")) {
      const bool publish = rest[2] == "publish";
      post->status = publish ? "published" : "draft";
      post->published_at = publish ? std::optional<api::Timestamp>(now) : std::nullopt;
      post->updated_at = now;
      return {200, json_data(json_of(*post))};
    }
    if (rest.size() == 3) return message(404, "Not found.");
    if (method == "GET") return {200, json_data(json_of(*post))};
    if (method == "PUT") {
      const auto members = read_body_members(request.body);
      if (!members) return message(400, "Malformed request body.");
      apply_post_members(*post, *members);
      return {200, json_data(json_of(*post))};
    }
    // erase invalidates `post`, so nothing may use it afterwards.
    if (method == "DELETE") {
      blog.posts.erase(post);
      return {204, ""};
    }
    return message(405, "Method not allowed.");
  }

  // Segments are decoded without turning '+' into a blank, so a path segment "my%20blog" finds the
  // blog with slug "my blog". Only login and register work without a key; any other path below
  // "/api/v1" is checked for a bearer key first, so there a wrong path without a key answers 401,
  // not 404.
  Answer route(const RecordedRequest& request) {
    std::vector<std::string> segments;
    for (std::string_view segment : split(request.path, '/')) {
      segments.push_back(percent_decode(segment, false));
    }
    // A path "/api/v1/x" splits into "", "api", "v1", "x".
    if (segments.size() < 4 || !segments[0].empty() || segments[1] != "api" ||
        segments[2] != "v1") {
      return message(404, "Not found.");
    }
    const std::vector<std::string> rest(segments.begin() + 3, segments.end());
    const std::string& method = request.method;
    if (rest.size() == 1 && rest[0] == "login" && method == "POST") return login(request);
    if (rest.size() == 1 && rest[0] == "register" && method == "POST") {
      return register_account(request);
    }
    if (!authorized(request)) return message(401, "Unauthenticated.");
    // rest is never empty here, since paths of fewer than four segments were rejected above.
    if (rest[0] != "blogs") return message(404, "Not found.");
    if (rest.size() == 1 && method == "GET") {
      std::vector<api::Blog> all;
      for (const StoredBlog& stored : blogs) all.push_back(stored.blog);
      return {200, page_of(all, page_number(request), page_size)};
    }
    if (rest.size() == 1 && method == "POST") return create_blog(request);
    // rest[1] is the blog slug; everything after it goes to blog_request.
    StoredBlog* blog = rest.size() >= 2 ? find_blog(rest[1]) : nullptr;
    if (blog == nullptr) return message(404, "Blog not found.");
    return blog_request(request, *blog, {rest.begin() + 2, rest.end()});
  }

  // Builds the record from the raw target, so path keeps its percent-encoding and query its raw
  // text. The request is logged before a script is looked for, so scripted requests appear in
  // requests() too. The lock is held for the whole answer, so a test's setters wait until it is
  // done.
  void handle(const httplib::Request& raw, httplib::Response& response) {
    RecordedRequest request;
    request.method = raw.method;
    const std::size_t question = raw.target.find('?');
    request.path = raw.target.substr(0, question);
    if (question != std::string::npos) request.query = raw.target.substr(question + 1);
    request.query_pairs = query_pairs(request.query);
    for (const auto& [name, value] : raw.headers) {
      // The server adds these for its own bookkeeping; they were not sent.
      if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
          name == "LOCAL_PORT") {
        continue;
      }
      request.headers.emplace_back(name, value);
    }
    request.body = raw.body;

    const std::lock_guard lock(mutex);
    requests.push_back(request);
    if (std::optional<ScriptedResponse> scripted = take_script(request)) {
      send_scripted(std::move(*scripted), response);
      return;
    }
    const Answer answer = route(request);
    response.status = answer.status;
    // A 204 answer gets no body and no content type.
    if (answer.status != 204) response.set_content(answer.body, "application/json");
  }

  // A cut body announces its full length but writes only the first cut_body_after bytes, capped at
  // the body size, then returns false so httplib abandons the response mid-body: a 100-byte body
  // cut after 40 sends Content-Length 100 and 40 bytes. The body sits in a shared_ptr because the
  // provider runs after this function returns.
  static void send_scripted(ScriptedResponse scripted, httplib::Response& response) {
    response.status = scripted.status;
    for (const auto& [name, value] : scripted.headers) response.set_header(name, value);
    if (!scripted.cut_body_after) {
      response.set_content(scripted.body, scripted.content_type);
      return;
    }
    const std::size_t sent = std::min(*scripted.cut_body_after, scripted.body.size());
    auto body = std::make_shared<std::string>(std::move(scripted.body));
    response.set_content_provider(
        body->size(), scripted.content_type,
        [body, sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          // Once offset reaches the cut, nothing more is written.
          if (offset < sent) sink.write(body->data() + offset, sent - offset);
          return false;
        });
  }
};

}  // namespace detail

// The handler captures the state by reference; it keeps one address because state_ owns it, and
// the destructor stops the server before it is freed.
FakeService::FakeService() : state_(std::make_unique<detail::FakeServiceState>()) {
  detail::FakeServiceState& state = *state_;
  const auto handler = [&state](const httplib::Request& request, httplib::Response& response) {
    state.handle(request, response);
  };
  // Every method on every path: the fake routes on the raw target itself.
  const std::string any = "[\\s\\S]*";
  state.server.Get(any, handler);
  state.server.Post(any, handler);
  state.server.Put(any, handler);
  state.server.Delete(any, handler);
  state.server.Patch(any, handler);
  // Without it, a head and a body written apart wait for a delayed acknowledgement.
  state.server.set_tcp_nodelay(true);
  // Binding before listening fixes the port, so base_url is usable as soon as the constructor
  // returns.
  state.port = state.server.bind_to_any_port("127.0.0.1");
  // listen_after_bind blocks on the server thread until stop() is called.
  state.thread = std::thread([&state] { state.server.listen_after_bind(); });
  // stop() only ends a server that is already running.
  while (!state.server.is_running()) std::this_thread::sleep_for(1ms);
}

// stop ends listen_after_bind so the join can return; both happen before state_ is destroyed,
// since the thread and handlers use it.
FakeService::~FakeService() {
  state_->server.stop();
  state_->thread.join();
}

std::string FakeService::base_url() const {
  return "http://127.0.0.1:" + std::to_string(state_->port);
}

std::string FakeService::localhost_url() const {
  return "http://localhost:" + std::to_string(state_->port);
}

int FakeService::port() const {
  return state_->port;
}

// An empty token becomes "token-<n>-<email>", n being the account count including this one, the
// same scheme register uses.
std::string FakeService::add_account(FakeAccount account) {
  const std::lock_guard lock(state_->mutex);
  if (account.token.empty()) {
    account.token = "token-" + std::to_string(state_->accounts.size() + 1) + "-" + account.email;
  }
  state_->api_keys.insert(account.token);
  state_->accounts.push_back(account);
  return account.token;
}

void FakeService::add_api_key(std::string key) {
  const std::lock_guard lock(state_->mutex);
  state_->api_keys.insert(std::move(key));
}

api::Blog FakeService::add_blog(api::Blog blog) {
  const std::lock_guard lock(state_->mutex);
  // An explicit id pushes next_blog_id past it: adding id 7 makes the next created blog 8. Only a
  // default created_at is replaced, and updated_at with it.
  if (blog.id == 0) blog.id = state_->next_blog_id;
  state_->next_blog_id = std::max(state_->next_blog_id, blog.id + 1);
  if (blog.created_at == api::Timestamp{}) blog.created_at = blog.updated_at = state_->now;
  state_->blogs.push_back({blog, {}, {}});
  return blog;
}

api::Post FakeService::add_post(std::string_view blog_slug, api::Post post) {
  const std::lock_guard lock(state_->mutex);
  StoredBlog* blog = state_->find_blog(blog_slug);
  // For an unknown slug nothing is stored and the post comes back unchanged, id 0 included.
  if (blog == nullptr) return post;
  if (post.id == 0) post.id = state_->next_post_id;
  state_->next_post_id = std::max(state_->next_post_id, post.id + 1);
  if (post.status.empty()) post.status = "draft";
  if (post.created_at == api::Timestamp{}) post.created_at = post.updated_at = state_->now;
  blog->posts.push_back(post);
  return post;
}

void FakeService::set_statistics(std::string_view blog_slug, std::uint32_t period_days,
                                 api::BlogStatistics statistics) {
  const std::lock_guard lock(state_->mutex);
  if (StoredBlog* blog = state_->find_blog(blog_slug)) {
    // A later call for the same period replaces the earlier statistics.
    blog->statistics[period_days] = std::move(statistics);
  }
}

void FakeService::set_page_size(std::uint32_t size) {
  const std::lock_guard lock(state_->mutex);
  // Zero is raised to 1, which keeps the division in page_of defined.
  state_->page_size = std::max<std::uint32_t>(1, size);
}

void FakeService::set_now(api::Timestamp now) {
  const std::lock_guard lock(state_->mutex);
  state_->now = now;
}

std::vector<api::Post> FakeService::posts(std::string_view blog_slug) const {
  const std::lock_guard lock(state_->mutex);
  const StoredBlog* blog = state_->find_blog(blog_slug);
  // Returns a copy made under the lock, so the caller keeps a stable snapshot while the server
  // goes on changing the store.
  return blog == nullptr ? std::vector<api::Post>{} : blog->posts;
}

std::vector<api::Blog> FakeService::blogs() const {
  const std::lock_guard lock(state_->mutex);
  std::vector<api::Blog> all;
  for (const StoredBlog& stored : state_->blogs) all.push_back(stored.blog);
  return all;
}

void FakeService::script_next(ScriptedResponse response) {
  const std::lock_guard lock(state_->mutex);
  state_->next_scripts.push_back(std::move(response));
}

void FakeService::script(std::string method, std::string path, ScriptedResponse response) {
  const std::lock_guard lock(state_->mutex);
  state_->routed_scripts.push_back({std::move(method), std::move(path), std::move(response)});
}

std::vector<RecordedRequest> FakeService::requests() const {
  const std::lock_guard lock(state_->mutex);
  return state_->requests;
}

RecordedRequest FakeService::last_request() const {
  const std::lock_guard lock(state_->mutex);
  // With no requests every field of the record is default, so its method is empty.
  return state_->requests.empty() ? RecordedRequest{} : state_->requests.back();
}

void FakeService::clear_requests() {
  const std::lock_guard lock(state_->mutex);
  state_->requests.clear();
}

}  // namespace inkra::fake
