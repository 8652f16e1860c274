/*
 * Tests two redirect helpers directly, with no network involved. check_redirect_scope decides
 * whether a hop between two Origins is allowed under SameHost or AnyHost, and redirected_request
 * builds the next request from the old request, the status and the new URL.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "net/redirect_policy.h"

namespace inkra::net {
namespace {

// Scheme, host and port; the two share a host and use the default ports.
const Origin HTTP_HOST{"http", "blog.example", 80};
const Origin HTTPS_HOST{"https", "blog.example", 443};

// Under SameHost the host must match exactly, so a sub-domain is refused; the port may change only
// together with an http-to-https upgrade, such as 80 to 8443; https-to-http is refused even on the
// same port. AnyHost accepts every case, including the downgrades.
TEST(RedirectScopeTest, SameHostKeepsToTheHostAndNeverStepsDownToHttp) {
  const std::string other_host = "Redirect to another host or port is not allowed";
  const std::string downgrade = "Redirect from https to http is not allowed";
  const struct {
    const char* name;
    Origin from;
    Origin to;
    std::optional<std::string> refusal;
  } cases[] = {
      {"same origin", HTTP_HOST, HTTP_HOST, std::nullopt},
      {"same https origin", HTTPS_HOST, HTTPS_HOST, std::nullopt},
      {"http up to https", HTTP_HOST, HTTPS_HOST, std::nullopt},
      {"http up to https on another port",
       HTTP_HOST,
       {"https", "blog.example", 8443},
       std::nullopt},
      {"https down to http", HTTPS_HOST, HTTP_HOST, downgrade},
      {"https down to http on the same port", HTTPS_HOST, {"http", "blog.example", 443}, downgrade},
      {"another port", HTTP_HOST, {"http", "blog.example", 8080}, other_host},
      {"another host", HTTPS_HOST, {"https", "evil.example", 443}, other_host},
      {"a sub-domain", HTTPS_HOST, {"https", "api.blog.example", 443}, other_host},
      {"http up to https on another host", HTTP_HOST, {"https", "evil.example", 443}, other_host},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Status scoped = check_redirect_scope(RedirectScope::SameHost, c.from, c.to);
    // Success maps to nullopt so it compares equal to an expected absence of refusal.
    EXPECT_EQ(scoped ? std::nullopt : std::optional(scoped.error().message()), c.refusal);
    EXPECT_TRUE(check_redirect_scope(RedirectScope::AnyHost, c.from, c.to));
  }
}

// After a 303 the PUT becomes a GET without a body and loses content-language even though it is
// lower case, while X-Kept stays; after a 307 the method, body and every header are kept.
TEST(RedirectedRequestTest, ContentHeadersGoWithTheBody) {
  const HttpRequest put{.method = HttpMethod::Put,
                        .url = "http://blog.example/a",
                        .headers = {{"content-language", "en"}, {"X-Kept", "1"}},
                        .body = HttpBody{"application/json", "{}"}};
  const HttpRequest changed = redirected_request(put, 303, "http://blog.example/b");
  EXPECT_EQ(changed.method, HttpMethod::Get);
  EXPECT_EQ(changed.url, "http://blog.example/b");
  EXPECT_FALSE(changed.body);
  EXPECT_EQ(changed.headers, (std::vector<HttpHeader>{{"X-Kept", "1"}}));

  const HttpRequest kept = redirected_request(put, 307, "http://blog.example/b");
  EXPECT_EQ(kept.method, HttpMethod::Put);
  ASSERT_TRUE(kept.body);
  EXPECT_EQ(kept.body->bytes, "{}");
  EXPECT_EQ(kept.headers, put.headers);
}

}  // namespace
}  // namespace inkra::net
