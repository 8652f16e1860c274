/*
 * Tests the HTTP client end to end against local fake services, covering four areas: how redirects
 * are followed, how response bodies and headers come back, how requests are built, and which
 * addresses a scheme policy lets through. Each test queues responses on a FakeService with
 * script_next, sends through an HttpClient made by client_with, then inspects what the service
 * recorded through last_request or requests. The tests rely on each service answering its queued
 * scripts in the order they were queued. So a redirect script followed by a 200 script stands for
 * a two-hop exchange. A response's body is its own result, separate from the response, so a
 * response can arrive while its body has failed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "net/http.h"
#include "support/fake_service.h"
#include "support/raw_capture.h"

namespace inkra::net {
namespace {

using fake::FakeService;
using fake::ScriptedResponse;

// Dereferences the result of HttpClient::create without checking it, so it suits only options the
// tests expect to be accepted; called with no argument it uses default-constructed options.
HttpClient client_with(HttpClientOptions options = {}) {
  return *HttpClient::create(std::move(options));
}

// Only the URL is set; method, headers, query and body keep their defaults.
HttpRequest get(std::string url) {
  return HttpRequest{.url = std::move(url)};
}

// A credential header used as a default header, so the redirect tests can see which hops it
// reaches.
const HttpHeader KEY{"Authorization", "Bearer secret"};

// Two targets, one by another host name and one by another port, each get one redirect from the
// first service; the first hop carries the key, the hop to the other service has no Authorization
// but still has the default Accept header, so only the credential is dropped.
TEST(HttpRedirectTest, KeyStaysWithTheFirstHost) {
  FakeService first;
  FakeService other;
  // 127.0.0.1 and localhost are different host names, as is another port.
  const std::string targets[] = {other.localhost_url() + "/landing", other.base_url() + "/landing"};
  // Both headers are client defaults rather than request headers, so the filtering applies to
  // defaults too.
  HttpClient client = client_with({.default_headers = {KEY, {"Accept", "text/x-test"}}});
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    // Each pass queues exactly one script per service, so nothing is left over for the next
    // target.
    first.script_next(ScriptedResponse::redirect(target));
    other.script_next({.status = 200, .body = "landed"});
    const auto response = client.send(get(first.base_url() + "/start"));
    ASSERT_TRUE(response) << render_chain(response.error());
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "landed");
    EXPECT_EQ(first.last_request().header("Authorization"), "Bearer secret");
    EXPECT_EQ(other.last_request().path, "/landing");
    EXPECT_EQ(other.last_request().header("Authorization"), std::nullopt);
    EXPECT_EQ(other.last_request().header("Accept"), "text/x-test");
  }
}

// A relative Location resolves against the same service, so after the 301 the key is still sent.
TEST(HttpRedirectTest, KeyFollowsARedirectOnTheSameHost) {
  FakeService service;
  service.script_next(ScriptedResponse::redirect("/second", 301));
  service.script_next({.status = 200, .body = "ok"});
  const auto response =
      client_with({.default_headers = {KEY}}).send(get(service.base_url() + "/a"));
  ASSERT_TRUE(response);
  EXPECT_EQ(service.last_request().path, "/second");
  EXPECT_EQ(service.last_request().header("Authorization"), "Bearer secret");
}

// True when some message of the error's chain holds `text`.
bool chain_mentions(const Error& error, std::string_view text) {
  // Matches substrings, so a reason can be a fragment of a longer message; an empty chain gives
  // false.
  const auto& chain = error.chain();
  return std::any_of(chain.begin(), chain.end(), [&](const std::string& message) {
    return message.find(text) != std::string::npos;
  });
}

// For 301, 302 and 303 every method becomes GET and any body is dropped; for 307 and 308 the
// method and body are kept, for example a POST with a 307 is sent again as POST with its JSON
// body.
TEST(HttpRedirectTest, MethodAndBodyFollowTheStatus) {
  using enum HttpMethod;
  constexpr std::size_t method_count = 4;
  const struct {
    HttpMethod method;
    const char* name;
  } methods[method_count] = {{Get, "GET"}, {Post, "POST"}, {Put, "PUT"}, {Delete, "DELETE"}};
  const struct {
    int status;
    // Indexed in the same order as the methods table.
    const char* then_method[method_count];  // after GET, POST, PUT, DELETE
    bool body_kept;
  } cases[] = {
      {301, {"GET", "GET", "GET", "GET"}, false},    {302, {"GET", "GET", "GET", "GET"}, false},
      {303, {"GET", "GET", "GET", "GET"}, false},    {307, {"GET", "POST", "PUT", "DELETE"}, true},
      {308, {"GET", "POST", "PUT", "DELETE"}, true},
  };
  FakeService service;
  HttpClient client = client_with({.default_headers = {KEY}});
  for (const auto& c : cases) {
    for (std::size_t m = 0; m < std::size(methods); ++m) {
      // Only POST and PUT carry a body, so for GET and DELETE body_sent stays false even under 307
      // or 308.
      const bool has_body = methods[m].method == Post || methods[m].method == Put;
      SCOPED_TRACE(std::to_string(c.status) + " after " + methods[m].name);
      // Cleared per case so requests() holds exactly this case's two hops.
      service.clear_requests();
      // The query in the Location is checked below to survive the hop.
      service.script_next(ScriptedResponse::redirect("/next?n=1", c.status));
      service.script_next({.status = 200, .body = "done"});
      HttpRequest request{.method = methods[m].method, .url = service.base_url() + "/first"};
      if (has_body) request.body = HttpBody{"application/json", R"({"a":1})"};
      const auto response = client.send(request);
      ASSERT_TRUE(response) << render_chain(response.error());
      EXPECT_EQ(response->body, "done");

      const auto requests = service.requests();
      ASSERT_EQ(requests.size(), 2u);
      const fake::RecordedRequest& next = requests[1];
      EXPECT_EQ(next.method, c.then_method[m]);
      EXPECT_EQ(next.path, "/next");
      EXPECT_EQ(next.query, "n=1");
      // Both hops go to the same service, so the key stays for every status.
      EXPECT_EQ(next.header("Authorization"), "Bearer secret");
      const bool body_sent = c.body_kept && has_body;
      EXPECT_EQ(next.body, body_sent ? R"({"a":1})" : "");
      EXPECT_EQ(next.header("Content-Type"),
                body_sent ? std::optional<std::string>("application/json") : std::nullopt);
      // 7 is the byte length of {"a":1}.
      EXPECT_EQ(next.header("Content-Length"),
                body_sent ? std::optional<std::string>("7") : std::nullopt);
    }
  }
}

TEST(HttpRedirectTest, KeyIsKeptOnlyForTheFirstOrigin) {
  FakeService first;
  FakeService other;
  HttpClient client = client_with({.default_headers = {KEY}});
  // Out to another port and back: the key goes again only to where it came from.
  first.script_next(ScriptedResponse::redirect(other.base_url() + "/away", 307));
  other.script_next(ScriptedResponse::redirect(first.base_url() + "/back", 308));
  first.script_next({.status = 200, .body = "home"});
  const auto response = client.send(get(first.base_url() + "/start"));
  ASSERT_TRUE(response) << render_chain(response.error());
  EXPECT_EQ(response->body, "home");
  // The key was left out at the other port even though the chain then returned to the first
  // service.
  EXPECT_EQ(other.last_request().header("Authorization"), std::nullopt);
  EXPECT_EQ(first.last_request().path, "/back");
  EXPECT_EQ(first.last_request().header("Authorization"), "Bearer secret");
}

// Ten redirects followed by a 200 succeed, while eleven redirects in a row fail; a fresh client is
// used each time, so no count carries over.
TEST(HttpRedirectTest, TenRedirectsAreFollowedAndAnEleventhIsNot) {
  FakeService service;
  for (int i = 0; i < 10; ++i) service.script_next(ScriptedResponse::redirect("/again"));
  service.script_next({.status = 200, .body = "end"});
  EXPECT_TRUE(client_with().send(get(service.base_url() + "/")));

  for (int i = 0; i < 11; ++i) service.script_next(ScriptedResponse::redirect("/again"));
  EXPECT_FALSE(client_with().send(get(service.base_url() + "/")));
}

// A 302 without a Location is not followed and is returned as a normal response with its own
// status and body.
TEST(HttpRedirectTest, UnfollowedRedirectIsTheResponse) {
  FakeService service;
  service.script_next({.status = 302, .body = "no location"});
  const auto response = client_with().send(get(service.base_url() + "/"));
  ASSERT_TRUE(response);
  EXPECT_EQ(response->status, 302);
  EXPECT_EQ(response->body, "no location");
}

TEST(HttpTransferTest, BodyCutShortIsAResponseWithABodyError) {
  FakeService service;
  // The service stops after 4 of the 10 body bytes.
  service.script_next({.status = 200, .body = "0123456789", .cut_body_after = 4});
  const auto response = client_with().send(get(service.base_url() + "/"));
  ASSERT_TRUE(response) << "a head arrived, so this is no send failure";
  EXPECT_EQ(response->status, 200);
  // The response succeeds, but its body result is an error.
  EXPECT_FALSE(response->body);
}

// The cap is inclusive: a body of exactly 10 bytes reads, an 11th byte turns the body into an
// error whose message names the cap.
TEST(HttpTransferTest, BodyOverTheCapIsABodyError) {
  FakeService service;
  HttpClient client = client_with({.max_body_bytes = 10});
  service.script_next({.status = 200, .body = "0123456789"});
  const auto exact = client.send(get(service.base_url() + "/"));
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->body, "0123456789");

  service.script_next({.status = 200, .body = "0123456789A"});
  const auto over = client.send(get(service.base_url() + "/"));
  ASSERT_TRUE(over);
  ASSERT_FALSE(over->body);
  EXPECT_EQ(over->body.error().message(), "Response body is larger than 10 bytes");
}

TEST(HttpTransferTest, ResponseHeadersAreKept) {
  FakeService service;
  service.script_next({.status = 201, .body = "x", .headers = {{"X-Extra", "one"}}});
  const auto response = client_with().send(get(service.base_url() + "/"));
  ASSERT_TRUE(response);
  // Lookup ignores case, so x-extra finds X-Extra.
  EXPECT_EQ(response->header("x-extra"), "one");
  // Content-Type was not scripted, so it comes from the fake service's own answer.
  EXPECT_EQ(response->header("Content-Type"), "application/json");
  EXPECT_EQ(response->header("X-Missing"), std::nullopt);
}

// One client sends three times and each body matches its own script, so nothing from an earlier
// exchange leaks into a later one.
TEST(HttpTransferTest, OneClientServesManyRequests) {
  FakeService service;
  HttpClient client = client_with();
  for (int i = 0; i < 3; ++i) {
    service.script_next({.status = 200, .body = std::to_string(i)});
    const auto response = client.send(get(service.base_url() + "/"));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->body, std::to_string(i));
  }
}

// The URL's own x=1 stays first and the pairs follow form-encoded: the space becomes +, & becomes
// %26, = becomes %3D, ~ becomes %7E, * stays, + becomes %2B, and non-ASCII bytes are
// percent-encoded one byte at a time (%C3%A9).
TEST(HttpRequestTest, QueryIsFormEncodedAfterTheUrlsOwn) {
  FakeService service;
  HttpRequest request = get(service.base_url() + "/q?x=1");
  request.query = {{"a b", "c&d=e"}, {"t", "~*\xC3\xA9+"}};
  ASSERT_TRUE(client_with().send(request));
  EXPECT_EQ(service.last_request().query, "x=1&a+b=c%26d%3De&t=%7E*%C3%A9%2B");
}

// Names compare without case, so the request's accept replaces the default Accept; the default
// Authorization, which the request does not override, is still sent, and User-Agent is added.
TEST(HttpRequestTest, RequestHeadersReplaceDefaultsOfTheSameName) {
  FakeService service;
  HttpRequest request = get(service.base_url() + "/");
  request.headers = {{"accept", "application/octet-stream"}, {"User-Agent", "agent/1"}};
  ASSERT_TRUE(
      client_with({.default_headers = {{"Accept", "application/json"}, KEY}}).send(request));
  const fake::RecordedRequest seen = service.last_request();
  EXPECT_EQ(seen.header("Accept"), "application/octet-stream");
  EXPECT_EQ(seen.header("User-Agent"), "agent/1");
  EXPECT_EQ(seen.header("Authorization"), "Bearer secret");
}

// The headers have CR LF in a value, a NUL in a value, a newline in a name, and an empty name;
// each send fails, and the final check shows the refusal comes before anything reaches the
// service.
TEST(HttpRequestTest, HeaderThatWouldSplitItsLineIsRefused) {
  FakeService service;
  for (const HttpHeader& header :
       {HttpHeader{"X-A", "one\r\nX-Injected: yes"}, HttpHeader{"X-B", std::string("a\0b", 3)},
        HttpHeader{"X-C\n", "v"}, HttpHeader{"", "v"}}) {
    SCOPED_TRACE(header.name);
    HttpRequest request = get(service.base_url() + "/");
    request.headers = {header};
    EXPECT_FALSE(client_with().send(request));
  }
  EXPECT_TRUE(service.requests().empty());
}

// RawCapture records the raw request head; a 2000-byte PUT body must be framed by Content-Type and
// Content-Length, with no Expect header and no User-Agent the test did not set.
TEST(HttpRequestTest, BodyGoesWithItsTypeAndWithoutExpect) {
  fake::RawCapture capture;
  HttpRequest request{.method = HttpMethod::Put, .url = capture.base_url() + "/p"};
  request.body = HttpBody{"application/json", std::string(2000, 'x')};
  (void)client_with().send(request);
  const std::string head = capture.head();
  EXPECT_THAT(head, ::testing::StartsWith("PUT /p HTTP/1.1\r\n"));
  EXPECT_THAT(head, ::testing::HasSubstr("\r\nContent-Type: application/json\r\n"));
  EXPECT_THAT(head, ::testing::HasSubstr("\r\nContent-Length: 2000\r\n"));
  EXPECT_THAT(head, ::testing::Not(::testing::HasSubstr("Expect")));
  EXPECT_THAT(head, ::testing::Not(::testing::HasSubstr("User-Agent")));
}

TEST(HttpAddressTest, UnusableOrRefusedAddressesFailBeforeSending) {
  FakeService service;
  const std::string port = std::to_string(service.port());
  const struct {
    SchemePolicy policy;
    std::string url;
    bool sent;
  } cases[] = {
      {SchemePolicy::HttpOrHttps, "", false},
      {SchemePolicy::HttpOrHttps, "/api/v1/login", false},
      {SchemePolicy::HttpOrHttps, "127.0.0.1:" + port + "/x", false},
      {SchemePolicy::HttpOrHttps, "localhost:" + port, false},
      {SchemePolicy::HttpOrHttps, "example.com", false},
      {SchemePolicy::HttpOrHttps, "ftp://127.0.0.1:" + port + "/", false},
      {SchemePolicy::HttpOrHttps, "file:///etc/hostname", false},
      {SchemePolicy::HttpOrHttps, "http://", false},
      {SchemePolicy::HttpOrHttps, "HTTP://127.0.0.1:" + port + "/", true},
      {SchemePolicy::HttpsOnly, "http://127.0.0.1:" + port + "/", false},
      {SchemePolicy::HttpsOrLoopbackHttp, "http://127.0.0.1:" + port + "/", true},
      {SchemePolicy::HttpsOrLoopbackHttp, "http://localhost:" + port + "/", true},
      {SchemePolicy::HttpsOrLoopbackHttp, "http://example.invalid/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    service.clear_requests();
    const auto response = client_with({.schemes = c.policy}).send(get(c.url));
    EXPECT_EQ(response.has_value(), c.sent);
    // Success has to match exactly one arrival, and each refusal has to send nothing.
    EXPECT_EQ(service.requests().size(), c.sent ? 1u : 0u);
  }
}

// The host only begins like a loopback address but is a name, and it is refused with "is not
// allowed", so the loopback test is not a text prefix match.
TEST(HttpAddressTest, LoopbackMeansALoopbackAddressNotANameLikeOne) {
  const auto response = client_with({.schemes = SchemePolicy::HttpsOrLoopbackHttp})
                            .send(get("http://127.0.0.1.invalid/"));
  ASSERT_FALSE(response);
  const auto& chain = response.error().chain();
  EXPECT_TRUE(std::any_of(chain.begin(), chain.end(), [](const std::string& text) {
    return text.find("is not allowed") != std::string::npos;
  })) << render_chain(response.error());
}

// Each Location is refused by the policy or fails to parse; the top message is "Redirect refused"
// and the chain carries the reason. The ftp case points at the other service's port, and the final
// check shows it was never contacted.
TEST(HttpAddressTest, RedirectToARefusedAddressIsNotFollowed) {
  FakeService service;
  FakeService other;
  const std::string other_port = std::to_string(other.port());
  const struct {
    SchemePolicy policy;
    std::string location;
    const char* reason;
  } cases[] = {
      {SchemePolicy::HttpsOrLoopbackHttp, "http://example.invalid/x",
       "URL scheme \"http\" is not allowed"},
      {SchemePolicy::HttpOrHttps, "ftp://127.0.0.1:" + other_port + "/x",
       "URL scheme \"ftp\" is not allowed"},
      {SchemePolicy::HttpOrHttps, "file:///etc/hostname", "URL has no host"},
      {SchemePolicy::HttpOrHttps, "http://[::1", "Invalid URL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location);
    // The redirect is refused, so no follow-up script is needed.
    service.script_next(ScriptedResponse::redirect(c.location));
    const auto response = client_with({.schemes = c.policy}).send(get(service.base_url() + "/"));
    ASSERT_FALSE(response);
    EXPECT_EQ(response.error().message(), "Redirect refused") << render_chain(response.error());
    EXPECT_TRUE(chain_mentions(response.error(), c.reason)) << render_chain(response.error());
  }
  EXPECT_TRUE(other.requests().empty());
}

// The service is destroyed at the end of the block, leaving a URL to a port it no longer serves;
// the failure only needs a non-empty message.
TEST(HttpAddressTest, RefusedConnectionIsASendFailure) {
  std::string url;
  {
    FakeService gone;
    url = gone.base_url() + "/";
  }
  const auto response = client_with().send(get(url));
  ASSERT_FALSE(response);
  EXPECT_FALSE(response.error().message().empty());
}

}  // namespace
}  // namespace inkra::net
