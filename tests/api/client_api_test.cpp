/*
 * Tests ApiClient against a fake service and a raw socket capture. A parameterized suite checks
 * that each operation sends exactly the expected method, path, query, headers and body. Single
 * tests cover pagination, slashes in the base address, slug and key encoding, and posts with no
 * body. The error tests run every operation through the same failures and expect the outermost
 * message to be that operation's send, status or parse text, as listed in OPERATIONS. Each test
 * builds its own fake, so scripted answers and recorded requests do not carry over between tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "api/api_client.h"
#include "support/fake_service.h"
#include "support/raw_capture.h"

namespace inkra::api {
namespace {

using fake::FakeService;
using fake::ScriptedResponse;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// A signed-in account with one blog holding one post (id 7).
class ServiceFixture {
 public:
  // The key the fake returns for the new account is the bearer token client() sends, and the
  // request tests compare the Authorization header against it.
  ServiceFixture() {
    key = service.add_account({.name = "Ada", .email = "ada@example.com", .password = "pw"});
    Blog blog;
    blog.name = "My Blog";
    blog.slug = "my-blog";
    service.add_blog(blog);
    // Id 7 is the post the request cases get, update, delete, publish and unpublish; stored_post
    // keeps what add_post returns so the record tests can compare against it.
    Post post;
    post.id = 7;
    post.title = "Hello";
    post.slug = "hello";
    post.tags = {{1, "Travel", "travel"}};
    stored_post = service.add_post("my-blog", post);
  }

  ApiClient client(std::optional<std::string> base = std::nullopt) const {
    // The result is dereferenced without a check, so callers pass settings that create accepts;
    // the optional base lets a test use another address with the same key.
    return *ApiClient::create({.api_key = key, .base_url = base.value_or(service.base_url())});
  }

  FakeService service;
  std::string key;
  Post stored_post;
};

// Runs one operation and returns the outermost text of its failure, none on success.
using Operation = std::function<std::optional<std::string>(ApiClient&)>;

template <class T>
std::optional<std::string> failure(const Result<T>& result) {
  // Only the top message of the error is returned, so the cases compare the operation's own text
  // rather than its causes.
  if (result) return std::nullopt;
  return result.error().message();
}

struct RequestCase {
  const char* name;
  Operation call;
  const char* method;
  const char* path;
  Pairs query;
  std::optional<std::string> content_type;
  std::string body;
};

// gtest prints each case by its name alone, which keeps failure output readable for a struct
// holding a function.
void PrintTo(const RequestCase& c, std::ostream* out) {
  *out << c.name;
}

class ApiClientRequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(ApiClientRequestTest, SendsExactlyTheOperationsRequest) {
  const RequestCase& c = GetParam();
  ServiceFixture fixture;
  ApiClient client = fixture.client();
  // The call must succeed against the fake before its recorded request means anything.
  ASSERT_EQ(c.call(client), std::nullopt);

  const fake::RecordedRequest request = fixture.service.last_request();
  EXPECT_EQ(request.method, c.method);
  EXPECT_EQ(request.path, c.path);
  EXPECT_EQ(request.query_pairs, c.query);
  EXPECT_EQ(request.header("Accept"), "application/json");
  EXPECT_EQ(request.header("Authorization"), "Bearer " + fixture.key);
  // Content-Type is optional: requests without a body are expected to send none, which compares
  // equal to std::nullopt.
  EXPECT_EQ(request.header("Content-Type"), c.content_type);
  EXPECT_EQ(request.body, c.body);
}

// An explicitly empty tag list, unlike an unset one, is written as "tags":[] in the create_post
// case.
PostRequest titled_with_no_tags() {
  PostRequest request;
  request.title = "T";
  request.tags = std::vector<std::string>{};
  return request;
}

const std::optional<std::string> JSON = "application/json";

INSTANTIATE_TEST_SUITE_P(
    Operations, ApiClientRequestTest,
    ::testing::Values(
        RequestCase{"list_blogs",
                    [](ApiClient& c) { return failure(c.list_blogs(1)); },
                    "GET",
                    "/api/v1/blogs",
                    {{"page", "1"}},
                    std::nullopt,
                    ""},
        RequestCase{"create_blog",
                    [](ApiClient& c) {
                      // A description of std::nullopt is left out of the JSON body entirely, as
                      // the expected body shows.
                      return failure(c.create_blog(
                          {.name = "New", .slug = "new-blog", .description = std::nullopt}));
                    },
                    "POST",
                    "/api/v1/blogs",
                    {},
                    JSON,
                    R"({"name":"New","slug":"new-blog"})"},
        RequestCase{"list_posts",
                    [](ApiClient& c) { return failure(c.list_posts("my-blog", 2, std::nullopt)); },
                    "GET",
                    "/api/v1/blogs/my-blog/posts",
                    {{"page", "2"}},
                    std::nullopt,
                    ""},
        RequestCase{
            "list_posts_filtered",
            [](ApiClient& c) { return failure(c.list_posts("my-blog", 1, "needs review")); },
            "GET",
            "/api/v1/blogs/my-blog/posts",
            {{"page", "1"}, {"status", "needs review"}},
            std::nullopt,
            ""},
        RequestCase{
            "create_post",
            [](ApiClient& c) { return failure(c.create_post("my-blog", titled_with_no_tags())); },
            "POST",
            "/api/v1/blogs/my-blog/posts",
            {},
            JSON,
            R"({"title":"T","tags":[]})"},
        RequestCase{"get_post",
                    [](ApiClient& c) { return failure(c.get_post("my-blog", 7)); },
                    "GET",
                    "/api/v1/blogs/my-blog/posts/7",
                    {},
                    std::nullopt,
                    ""},
        RequestCase{"update_post",
                    [](ApiClient& c) { return failure(c.update_post("my-blog", 7, {})); },
                    "PUT",
                    "/api/v1/blogs/my-blog/posts/7",
                    {},
                    JSON,
                    "{}"},
        RequestCase{"delete_post",
                    [](ApiClient& c) { return failure(c.delete_post("my-blog", 7)); },
                    "DELETE",
                    "/api/v1/blogs/my-blog/posts/7",
                    {},
                    std::nullopt,
                    ""},
        RequestCase{"publish_post",
                    [](ApiClient& c) { return failure(c.publish_post("my-blog", 7)); },
                    "POST",
                    "/api/v1/blogs/my-blog/posts/7/publish",
                    {},
                    std::nullopt,
                    ""},
        RequestCase{"unpublish_post",
                    [](ApiClient& c) { return failure(c.unpublish_post("my-blog", 7)); },
                    "POST",
                    "/api/v1/blogs/my-blog/posts/7/unpublish",
                    {},
                    std::nullopt,
                    ""},
        RequestCase{"get_statistics",
                    [](ApiClient& c) { return failure(c.get_statistics("my-blog", 30)); },
                    "GET",
                    "/api/v1/blogs/my-blog/statistics",
                    {{"period", "30"}},
                    std::nullopt,
                    ""}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// The filter is form-encoded in the raw query, so its space is sent as a plus, while query_pairs
// in the request case above holds it decoded.
TEST(ApiClientTest, FilterBlankIsSentAsPlus) {
  ServiceFixture fixture;
  ASSERT_TRUE(fixture.client().list_posts("my-blog", 3, "needs review"));
  EXPECT_EQ(fixture.service.last_request().query, "page=3&status=needs+review");
}

TEST(ApiClientTest, ReturnsTheServicesRecords) {
  ServiceFixture fixture;
  ApiClient client = fixture.client();

  const auto posts = client.list_posts("my-blog", 1, std::nullopt);
  ASSERT_TRUE(posts) << render_chain(posts.error());
  // With the fixture's single post, the listing equals the stored record and reports one page.
  EXPECT_THAT(posts->data, ::testing::ElementsAre(fixture.stored_post));
  EXPECT_EQ(posts->meta.last_page, 1u);

  const auto published = client.publish_post("my-blog", 7);
  ASSERT_TRUE(published) << render_chain(published.error());
  // Publishing answers with the updated post, whose status and publish time are read back here.
  EXPECT_EQ(published->status, "published");
  EXPECT_TRUE(published->published_at.has_value());

  const auto blogs = client.list_blogs(1);
  ASSERT_TRUE(blogs);
  ASSERT_EQ(blogs->data.size(), 1u);
  EXPECT_EQ(blogs->data[0].slug, "my-blog");
}

TEST(ApiClientTest, PagesFollowThePageNumber) {
  ServiceFixture fixture;
  // With a page size of 2 and five posts (the fixture's plus four), there are three pages: page 1
  // holds the first two, page 3 holds the fifth alone and page 4 holds nothing, while each meta
  // reports last page 3, size 2 and total 5.
  fixture.service.set_page_size(2);
  for (const char* title : {"b", "c", "d", "e"}) {
    Post post;
    post.title = title;
    post.slug = title;
    fixture.service.add_post("my-blog", post);
  }
  ApiClient client = fixture.client();
  const struct {
    std::uint32_t page;
    std::vector<std::string> titles;
  } cases[] = {{1, {"Hello", "b"}}, {3, {"e"}}, {4, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    const auto page = client.list_posts("my-blog", c.page, std::nullopt);
    ASSERT_TRUE(page) << render_chain(page.error());
    std::vector<std::string> titles;
    for (const Post& post : page->data) titles.push_back(post.title);
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(page->meta, (PaginationMeta{c.page, 3, 2, 5}));
  }
}

// The client keeps the base address exactly as given, yet trailing slashes are dropped before
// /api/v1 is added, and a path prefix such as /app stays in front.
TEST(ApiClientTest, BaseUrlTrailingSlashesAndPathPrefix) {
  ServiceFixture fixture;
  const std::string base = fixture.service.base_url();
  const struct {
    std::string base;
    const char* path;
  } cases[] = {
      {base + "/", "/api/v1/blogs"},
      {base + "///", "/api/v1/blogs"},
      {base + "/app//", "/app/api/v1/blogs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    ApiClient client = fixture.client(c.base);
    EXPECT_EQ(client.base_url(), c.base);
    (void)client.list_blogs(1);
    EXPECT_EQ(fixture.service.last_request().path, c.path);
  }
}

// A slug becomes one path segment: unreserved characters stay and every other byte is
// percent-encoded. Slugs made only of one or two dots are encoded so they are not dot segments,
// while three dots or a leading dot stay as they are. An empty slug leaves an empty segment.
TEST(ApiClientTest, SlugIsOnePercentEncodedSegment) {
  ServiceFixture fixture;
  const struct {
    const char* slug;
    const char* path;
  } cases[] = {
      {"A-z_0.9~", "/api/v1/blogs/A-z_0.9~/posts/1"},
      {"a/b?c#d e", "/api/v1/blogs/a%2Fb%3Fc%23d%20e/posts/1"},
      {"caf\xC3\xA9", "/api/v1/blogs/caf%C3%A9/posts/1"},
      {"..", "/api/v1/blogs/%2E%2E/posts/1"},
      {".", "/api/v1/blogs/%2E/posts/1"},
      {"...", "/api/v1/blogs/.../posts/1"},
      {".a", "/api/v1/blogs/.a/posts/1"},
      {"", "/api/v1/blogs//posts/1"},
  };
  ApiClient client = fixture.client();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slug);
    (void)client.get_post(c.slug, 1);
    EXPECT_EQ(fixture.service.last_request().path, c.path);
  }
}

// A raw capture sees the request line as sent, showing that the encoded dots reach the wire and
// are not collapsed before sending.
TEST(ApiClientTest, DotSlugsAreNoDotSegmentsOnTheWire) {
  const struct {
    const char* slug;
    const char* request_line;
  } cases[] = {
      {"..", "GET /api/v1/blogs/%2E%2E/posts/7 HTTP/1.1\r\n"},
      {".", "GET /api/v1/blogs/%2E/posts/7 HTTP/1.1\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slug);
    fake::RawCapture capture;
    (void)ApiClient::create({.api_key = "k", .base_url = capture.base_url()})->get_post(c.slug, 7);
    EXPECT_THAT(capture.head(), ::testing::StartsWith(c.request_line));
  }
}

TEST(ApiClientTest, LargestPostIdIsWrittenInDecimal) {
  ServiceFixture fixture;
  (void)fixture.client().get_post("my-blog", 18446744073709551615u);
  EXPECT_EQ(fixture.service.last_request().path,
            "/api/v1/blogs/my-blog/posts/18446744073709551615");
}

TEST(ApiClientTest, KeyWithControlCharacterIsRefused) {
  // Each key holds a control byte, including an embedded zero kept by the explicit length 3, and
  // create refuses it with a single-message chain before any request is made.
  for (const std::string& key :
       {std::string("a\nb"), std::string("a\rb"), std::string("\x01"), std::string("a\x1f"),
        std::string("\x7f"), std::string("a\0b", 3), std::string("\x08")}) {
    SCOPED_TRACE(::testing::PrintToString(key));
    auto client = ApiClient::create({.api_key = key, .base_url = "http://127.0.0.1"});
    ASSERT_FALSE(client);
    EXPECT_EQ(client.error().chain(), std::vector<std::string>{"Invalid API key for header"});
  }
}

TEST(ApiClientTest, KeyIsSentAsItsBytes) {
  // A tab, bytes above 127 and an empty key are all accepted and appear byte for byte after
  // "Bearer " in the raw head.
  for (const std::string& key : std::vector<std::string>{"", "a\tb", "cl\xC3\xA9 \xFF", "~!"}) {
    SCOPED_TRACE(::testing::PrintToString(key));
    fake::RawCapture capture;
    auto client = ApiClient::create({.api_key = key, .base_url = capture.base_url()});
    ASSERT_TRUE(client);
    (void)client->delete_post("b", 1);
    EXPECT_THAT(capture.head(), ::testing::HasSubstr("\r\nAuthorization: Bearer " + key + "\r\n"));
  }
}

TEST(ApiClientTest, PublishSendsNoBodyAndNoContentType) {
  const std::string head = [] {
    fake::RawCapture capture;
    (void)ApiClient::create({.api_key = "k", .base_url = capture.base_url()})->publish_post("b", 1);
    return capture.head();
  }();
  EXPECT_THAT(head, ::testing::StartsWith("POST /api/v1/blogs/b/posts/1/publish HTTP/1.1\r\n"));
  EXPECT_THAT(head, ::testing::HasSubstr("\r\nContent-Length: 0\r\n"));
  EXPECT_THAT(head, ::testing::Not(::testing::HasSubstr("Content-Type")));
  EXPECT_THAT(head, ::testing::Not(::testing::HasSubstr("Expect")));
  EXPECT_THAT(head, ::testing::Not(::testing::HasSubstr("*/*")));
}

// The three texts of each operation, and a call of it.
struct OperationTexts {
  // send, status and parse are the outermost messages for a failure to send, an error status and
  // an unreadable body.
  const char* name;
  Operation call;
  const char* send;
  const char* status;
  std::optional<std::string> parse;  // none: the body is not read
};

// Every API operation appears once. delete_post has no parse text because its body is not read,
// and get_statistics' parse text says "statistics response" without "get".
const OperationTexts OPERATIONS[] = {
    {"list_blogs", [](ApiClient& c) { return failure(c.list_blogs(1)); },
     "Failed to send list blogs request", "List blogs request failed",
     "Failed to parse list blogs response"},
    {"create_blog",
     [](ApiClient& c) {
       return failure(c.create_blog({.name = "n", .slug = "s", .description = std::nullopt}));
     },
     "Failed to send create blog request", "Create blog request failed",
     "Failed to parse create blog response"},
    {"list_posts", [](ApiClient& c) { return failure(c.list_posts("b", 1, std::nullopt)); },
     "Failed to send list posts request", "List posts request failed",
     "Failed to parse list posts response"},
    {"create_post", [](ApiClient& c) { return failure(c.create_post("b", {})); },
     "Failed to send create post request", "Create post request failed",
     "Failed to parse create post response"},
    {"get_post", [](ApiClient& c) { return failure(c.get_post("b", 1)); },
     "Failed to send get post request", "Get post request failed",
     "Failed to parse get post response"},
    {"update_post", [](ApiClient& c) { return failure(c.update_post("b", 1, {})); },
     "Failed to send update post request", "Update post request failed",
     "Failed to parse update post response"},
    {"delete_post", [](ApiClient& c) { return failure(c.delete_post("b", 1)); },
     "Failed to send delete post request", "Delete post request failed", std::nullopt},
    {"publish_post", [](ApiClient& c) { return failure(c.publish_post("b", 1)); },
     "Failed to send publish post request", "Publish post request failed",
     "Failed to parse publish post response"},
    {"unpublish_post", [](ApiClient& c) { return failure(c.unpublish_post("b", 1)); },
     "Failed to send unpublish post request", "Unpublish post request failed",
     "Failed to parse unpublish post response"},
    {"get_statistics", [](ApiClient& c) { return failure(c.get_statistics("b", 7)); },
     "Failed to send get statistics request", "Get statistics request failed",
     "Failed to parse statistics response"},
};

// None of these bases can yield a request: empty, no scheme, host and port with no scheme, another
// scheme, or only slashes. create still succeeds, every operation fails with its send text, and
// the fake records nothing.
TEST(ApiClientErrorTest, UnusableBaseUrlGivesTheSendText) {
  FakeService service;
  for (const std::string& base :
       {std::string(""), std::string("example.com"), "127.0.0.1:" + std::to_string(service.port()),
        std::string("ftp://127.0.0.1/"), std::string("///")}) {
    auto client = ApiClient::create({.api_key = "k", .base_url = base});
    ASSERT_TRUE(client) << base;
    for (const OperationTexts& op : OPERATIONS) {
      SCOPED_TRACE(base + " " + op.name);
      EXPECT_EQ(op.call(*client), op.send);
    }
  }
  EXPECT_TRUE(service.requests().empty());
}

TEST(ApiClientErrorTest, RefusedConnectionGivesTheSendText) {
  // The fake is destroyed at the end of this block, so nothing serves its address when the client
  // connects.
  std::string base;
  {
    FakeService gone;
    base = gone.base_url();
  }
  auto client = ApiClient::create({.api_key = "k", .base_url = base});
  for (const OperationTexts& op : OPERATIONS) {
    SCOPED_TRACE(op.name);
    EXPECT_EQ(op.call(*client), op.send);
  }
}

TEST(ApiClientErrorTest, ClientAndServerErrorStatusesGiveTheStatusText) {
  FakeService service;
  auto client = ApiClient::create({.api_key = "k", .base_url = service.base_url()});
  // Statuses from 400 to 599 all count as failures even with a well-formed body; each call gets a
  // freshly scripted answer.
  for (const int status : {400, 404, 500, 599}) {
    for (const OperationTexts& op : OPERATIONS) {
      SCOPED_TRACE(std::to_string(status) + " " + op.name);
      service.script_next({.status = status, .body = R"({"data":{}})"});
      EXPECT_EQ(op.call(*client), op.status);
    }
  }
}

TEST(ApiClientErrorTest, AnswerIsJudgedAtItsHeadWhenItsBodyIsNotRead) {
  // Each server sends a head and the start of a body, then holds the connection open
  // without sending the rest; only a client that hangs up at the head lets it go early.
  for (const OperationTexts& op : OPERATIONS) {
    // Only delete_post reads no body on success, so only it gets the 200 case; the others would
    // need the unfinished body to parse.
    const bool is_delete = op.parse == std::nullopt;
    const struct {
      const char* status_line;
      std::optional<std::string> outcome;
    } answers[] = {
        {"HTTP/1.1 500 Internal Server Error", op.status},
        {"HTTP/1.1 404 Not Found", op.status},
        {"HTTP/1.1 200 OK", std::nullopt},
    };
    for (const auto& answer : answers) {
      if (answer.outcome == std::nullopt && !is_delete) continue;
      SCOPED_TRACE(std::string(op.name) + " " + answer.status_line);
      fake::RawCapture server(std::string(answer.status_line) +
                                  "\r\nContent-Type: application/json\r\n"
                                  "Content-Length: 1000\r\n\r\n{\"message\":",
                              fake::RawCapture::AfterAnswer::HoldUntilClientHangsUp);
      auto client = ApiClient::create({.api_key = "k", .base_url = server.base_url()});
      // For the error statuses, the status text alone decides the outcome even though the body
      // never completes.
      EXPECT_EQ(op.call(*client), answer.outcome);
      EXPECT_TRUE(server.client_hung_up()) << "the client waited for the body";
    }
  }
}

TEST(ApiClientErrorTest, UnreadableBodiesGiveTheParseText) {
  FakeService service;
  auto client = ApiClient::create({.api_key = "k", .base_url = service.base_url()});
  // Each answer gives the parse text: not JSON, an empty 204 or 304, a body with bytes before its
  // object, and a body cut after five bytes. For delete_post the same answers count as success,
  // since its body is not read.
  const ScriptedResponse bodies[] = {
      {.status = 200, .body = "not json"},
      {.status = 204, .body = ""},
      {.status = 200, .body = "\xEF\xBB\xBF{}"},
      {.status = 200, .body = R"({"data":{"id":1}})", .cut_body_after = 5},
      {.status = 304, .body = ""},
  };
  for (const ScriptedResponse& body : bodies) {
    for (const OperationTexts& op : OPERATIONS) {
      SCOPED_TRACE(std::to_string(body.status) + " " + ::testing::PrintToString(body.body) + " " +
                   op.name);
      service.script_next(body);
      EXPECT_EQ(op.call(*client), op.parse);
    }
  }
}

TEST(ApiClientErrorTest, ChainKeepsTheCauseBelowTheText) {
  FakeService service;
  auto client = ApiClient::create({.api_key = "k", .base_url = service.base_url()});
  // A null data member fails to parse, and the parse text comes first with at least one cause
  // below it.
  service.script_next({.status = 200, .body = R"({"data":null})"});
  const auto post = client->get_post("b", 1);
  ASSERT_FALSE(post);
  ASSERT_GE(post.error().chain().size(), 2u);
  EXPECT_EQ(post.error().chain()[0], "Failed to parse get post response");
}

TEST(ApiClientErrorTest, NotFoundPostGivesTheStatusText) {
  ServiceFixture fixture;
  // No post 99 exists in the fixture, so the call fails with the status text rather than a parse
  // text.
  const auto post = fixture.client().get_post("my-blog", 99);
  ASSERT_FALSE(post);
  EXPECT_EQ(post.error().message(), "Get post request failed");
}

}  // namespace
}  // namespace inkra::api
