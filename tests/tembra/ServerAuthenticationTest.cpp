#include "ServerFixture.h"
#include "jwt/TokenSigner.h"
#include "secrets/Secrets.h"
#include "support/TestServer.h"
#include "tembra/engine/exposes/authentication/DigestNonces.h"
#include "tembra/engine/exposes/authentication/JwkSetCache.h"
#include "text/Base64.h"

namespace {

using namespace std::chrono_literals;
using support::key_set;
using support::TestServer;
using support::TokenSigner;
using tembra::engine::DigestNonces;
using tembra::engine::JwkSetCache;

// The status of a request that has got past the authentication of a server without routes.
constexpr int kAdmitted = 404;

std::string authorization(const std::string& value) { return "Authorization: " + value + "\r\n"; }

class ServerAuthenticationTest : public support::ServerTest {
 protected:
  ServerAuthenticationTest() { dir.write("secrets.yml", "{KEY: 's3 &:t', EMPTY: ''}"); }

  static std::string guarded(const std::string& authentication, const std::string& type = "rest") {
    return "{binds: [{file: secrets.yml, keys: [KEY, EMPTY]}], exposes: [{type: " + type +
           ", namespace: gate, port: 0, authentication: {" + authentication + "}}]}";
  }

  static std::string oauth2(const std::string& jwks_uri) {
    return "type: oauth2, issuer: 'https://id.example', audience: pets, jwksUri: '" + jwks_uri +
           "'";
  }

  static std::string bearer(const TokenSigner& signer, const std::string& id,
                            const std::string& expiry = "99999999999") {
    const std::string claims = R"({"iss":"https://id.example","aud":"pets","exp":)" + expiry + '}';
    return authorization("Bearer " + signer.sign("ES256", id, claims));
  }
};

TEST_F(ServerAuthenticationTest, EveryKindOfServerDemandsTheSecret) {
  const auto basic = [](const char* login) {
    return authorization("Basic " + text::base64_encode(login));
  };
  const struct {
    std::string authentication, challenge, right;
    std::vector<std::string> wrong;
  } schemes[] = {
      {"type: apikey, apiKey: '{{KEY}}'",
       R"(ApiKey realm="tembra")",
       "x-api-key: s3 &:t\r\n",
       {"X-API-Key:\r\n", "X-API-Key: s3 &:\r\n", "X-API-Key: {{KEY}}\r\n"}},
      {"type: bearer, token: '{{KEY}}'",
       R"(Bearer realm="tembra")",
       authorization("bearer s3 &:t"),
       {authorization("Bearer "), authorization("Bearer s3 &:tt"), authorization("Basic s3 &:t")}},
      {"type: basic, username: me, password: '{{KEY}}'",
       R"(Basic realm="tembra", charset="UTF-8")",
       basic("me:s3 &:t"),
       {basic("you:s3 &:t"), basic("me:"), authorization("Basic !")}},
  };
  for (const auto& [authentication, challenge, right, wrong] : schemes) {
    for (const char* type : {"rest", "mcp", "skill", "control"}) {
      SCOPED_TRACE(authentication + " on " + type);
      start(guarded(authentication, type));
      EXPECT_EQ(request("GET /x").header("WWW-Authenticate"), challenge);
      EXPECT_EQ(request("GET /x", right).status, kAdmitted);
      for (const std::string& header : wrong) {
        EXPECT_EQ(request("GET /x", header).text(), refusal(401, "Valid credentials are required"));
      }
    }
  }
}

TEST_F(ServerAuthenticationTest, ApiKeyInTheQuery) {
  start(guarded("type: apikey, apiKey: '{{KEY}}', name: key, in: query"));
  EXPECT_EQ(request("GET /x?a&key=s3+%26:t").status, kAdmitted);
  EXPECT_EQ(request("GET /x?key=guess&key=s3+%26:t").status, 401);
  EXPECT_EQ(request("GET /x", "key: s3 &:t\r\n").status, 401);
}

TEST_F(ServerAuthenticationTest, TheWrittenPasswordIsTheOneThatCounts) {
  const auto basic = [](const std::string& login) {
    return authorization("Basic " + text::base64_encode(login));
  };
  const std::pair<std::string, std::string> cases[] = {
      {"0123", "83"}, {"1e3", "1000.0"}, {"1.10", "1.1"},
      {"0x1F", "31"}, {"1_000", "1000"}, {"True", "true"},
  };
  for (const auto& [written, number] : cases) {
    SCOPED_TRACE(written);
    start(guarded("type: basic, username: u, password: " + written));
    EXPECT_EQ(request("GET /x", basic("u:" + written)).status, kAdmitted);
    EXPECT_EQ(request("GET /x", basic("u:" + number)).status, 401);
  }
}

TEST_F(ServerAuthenticationTest, UnusableSettingsFailTheBuild) {
  const std::pair<std::string, std::string> cases[] = {
      {"type: apikey", "Server 'gate': authentication.apiKey is empty"},
      {"type: bearer, token: 'x{{UNBOUND}}'", "authentication.token needs UNBOUND"},
      {"type: basic, username: me, password: '{{EMPTY}}'", "authentication.password needs EMPTY"},
      {"type: digest, password: x", "authentication.username is empty"},
      {"type: basic, username: 'a:b', password: c", "authentication.username must not contain ':'"},
      {"type: basic, username: '{{KEY}}', password: c", "authentication.username must not contain"},
      {"type: oauth2, issuer: i, jwksUri: 'https://a'", "authentication.audience is empty"},
      {oauth2("file:///keys"), "authentication.jwksUri must be an http or https URL"},
      {oauth2("https://a") + ", scopes: [admin]", "authentication.scopes cannot be checked"},
  };
  for (const auto& [members, message] : cases) expectBuildFailure(guarded(members), message);
}

TEST_F(ServerAuthenticationTest, DigestAdmitsARealClientFromSeveralThreads) {
  start(guarded("type: digest, username: me, password: '{{KEY}}'"));
  const http::Client client(60s);
  const auto status = [&](const char* username, const char* password) {
    const std::string url = "http://127.0.0.1:" + std::to_string(port()) + "/a%20b?c=d,e";
    return client
        .send({.method = "POST", .url = url, .body = "{}", .digest = {{username, password}}})
        .status;
  };
  EXPECT_EQ(status("me", "guess"), 401);
  EXPECT_EQ(status("you", "s3 &:t"), 401);
  std::vector<std::jthread> threads(4);
  for (std::jthread& thread : threads) {
    thread = std::jthread([&] {
      for (int count = 0; count < 10; ++count) EXPECT_EQ(status("me", "s3 &:t"), kAdmitted);
    });
  }
}

TEST_F(ServerAuthenticationTest, DigestCannotBeReplayedOrMoved) {
  start(guarded("type: digest, username: me, password: pw"));
  const std::string challenge = request("GET /x").header("WWW-Authenticate");
  const std::string start = R"(Digest realm="tembra", qop="auth", algorithm=SHA-256, nonce=")";
  ASSERT_TRUE(challenge.starts_with(start)) << challenge;
  const std::string nonce = challenge.substr(start.size(), challenge.size() - start.size() - 1);
  const auto answer = [](const std::string& nonce, const std::string& count) {
    using secrets::sha256;
    const std::string response = sha256(sha256("me:tembra:pw") + ':' + nonce + ':' + count +
                                        ":c,\":auth:" + sha256("GET:/x"));
    return authorization(R"(Digest username="me", uri="/x", qop=auth, cnonce="c,\"", nonce=")" +
                         nonce + "\", NC=" + count + ", response=\"" + response + '"');
  };

  EXPECT_EQ(request("GET /y", answer(nonce, "00000001")).status, 401);
  EXPECT_EQ(request("DELETE /x", answer(nonce, "00000001")).status, 401);
  EXPECT_EQ(request("GET /x", answer(nonce, "00000001")).status, kAdmitted);
  for (const std::string& used : {nonce, '9' + nonce}) {
    const auto reply = request("GET /x", answer(used, "00000001"));
    EXPECT_TRUE(reply.header("WWW-Authenticate").ends_with("stale=true")) << reply.head;
  }
  EXPECT_EQ(request("GET /x", answer(nonce, "0000000a")).status, kAdmitted);
}

TEST(DigestNoncesTest, ExpiredAndForgottenNoncesStayUnusable) {
  DigestNonces nonces;
  const auto now = std::chrono::steady_clock::now();
  EXPECT_FALSE(nonces.use(nonces.issue(now), 1, now + DigestNonces::kLifetime + 1s));

  const std::string first = nonces.issue(now);
  EXPECT_TRUE(nonces.use(first, 1, now));
  for (std::size_t count = 0; count < DigestNonces::kMaxRemembered; ++count) {
    ASSERT_TRUE(nonces.use(nonces.issue(now), 1, now));
  }
  EXPECT_FALSE(nonces.use(first, 1, now));
}

TEST_F(ServerAuthenticationTest, OAuth2SharesOneKeySetAndFetchesItAtABoundedRate) {
  const auto old_key = TokenSigner::elliptic();
  const auto new_key = TokenSigner::elliptic();
  std::atomic<bool> rotated = false;
  const TestServer issuer([&](const auto&, const auto& connection) {
    connection.reply(200, key_set(rotated ? new_key.jwk("new") : old_key.jwk("old")));
  });
  start(guarded(oauth2(issuer.url("/jwks"))));
  EXPECT_EQ(request("GET /x").header("WWW-Authenticate"), R"(Bearer realm="tembra")");

  const std::string valid = bearer(old_key, "old");
  std::vector<std::jthread> threads(8);
  for (std::jthread& thread : threads) {
    thread = std::jthread([&] { EXPECT_EQ(request("GET /x", valid).status, kAdmitted); });
  }
  threads.clear();
  EXPECT_EQ(issuer.requests().size(), 1U);

  const auto expired = request("GET /x", bearer(old_key, "old", "1"));
  EXPECT_EQ(expired.text(), refusal(401, "The token has expired"));
  EXPECT_EQ(expired.header("WWW-Authenticate"), R"(Bearer realm="tembra", error="invalid_token")");

  // The first fetch, too, is followed by a pause.
  rotated = true;
  EXPECT_EQ(request("GET /x", bearer(new_key, "new")).status, 401);
  EXPECT_EQ(issuer.requests().size(), 1U);
}

TEST_F(ServerAuthenticationTest, OAuth2TakesATokenInOneSpellingOnly) {
  const auto key = TokenSigner::elliptic();
  const TestServer issuer(
      [&](const auto&, const auto& connection) { connection.reply(200, key_set(key.jwk("k"))); });
  const std::string good =
      key.sign("ES256", "k", R"({"iss":"https://id.example","aud":"pets","exp":99999999999})");
  const std::string head = good.substr(0, good.rfind('.') + 1);
  const std::string signature =
      text::base64_decode(good.substr(head.size()), text::Base64::Url).value();
  // The last character of 64 bytes is A, Q, g or w: two bits of theirs, and four unused ones.
  std::string respelled = good;
  ++respelled.back();

  const std::pair<std::string, int> cases[] = {
      {good, kAdmitted},
      {head + text::base64_encode(signature + 'x', text::Base64::Url), 401},
      {respelled, 401},
      {good + "==", 401},
      {key.sign("ES256", "k", R"({"iss":"https://id.example","aud":"pets","exp":1e400})"), 401},
  };
  for (const char* type : {"rest", "mcp"}) {
    start(guarded(oauth2(issuer.url()), type));
    for (const auto& [token, status] : cases) {
      EXPECT_EQ(request("GET /x", authorization("Bearer " + token)).status, status) << token;
    }
  }
}

TEST_F(ServerAuthenticationTest, WithoutAKeySetNobodyGetsIn) {
  const auto key = TokenSigner::elliptic();
  const TestServer issuer(
      [&](const auto&, const auto& connection) { connection.reply(500, key_set(key.jwk("k"))); });
  start(guarded(oauth2(issuer.url())));
  EXPECT_EQ(request("GET /x", bearer(key, "k")).text(),
            refusal(401, "The issuer's keys are not available"));
}

TEST(JwkSetCacheTest, FetchesAtABoundedRateAndTrustsNoOldSet) {
  const std::string good = key_set(TokenSigner::elliptic().jwk("k"));
  bool is_up = false;
  int fetches = 0;
  JwkSetCache cache([&] {
    ++fetches;
    return is_up ? good : "down";
  });
  const struct {
    int second;
    const char* key;
    bool isUp;
    bool hasSet;
    int fetches;
  } steps[] = {
      {0, "k", false, false, 1},     {9, "k", true, false, 1},       {10, "k", true, true, 2},
      {11, "other", true, true, 2},  {20, "another", true, true, 3}, {21, "other", false, true, 3},
      {30, "other", false, true, 4}, {619, "k", false, true, 4},     {620, "k", false, false, 5},
      {625, "k", true, false, 5},    {630, "k", true, true, 6},      {631, "other", true, true, 6},
  };
  const auto began = std::chrono::steady_clock::now();
  for (const auto& step : steps) {
    is_up = step.isUp;
    EXPECT_EQ(cache.get(step.key, began + step.second * 1s) != nullptr, step.hasSet) << step.second;
    EXPECT_EQ(fetches, step.fetches) << step.second;
  }
}

TEST_F(ServerAuthenticationTest, McpPublishesItsMetadataAndNamesItInTheChallenge) {
  const std::string well_known = "/.well-known/oauth-protected-resource";
  const auto expect_published = [&](const std::string& origin, const std::string& path) {
    EXPECT_EQ(request("POST /mcp", "Origin: " + origin + "\r\n").header("WWW-Authenticate"),
              R"(Bearer realm="tembra", resource_metadata=")" + origin + well_known + path + '"');
    for (const std::string& target : {well_known + path, well_known}) {
      EXPECT_EQ(request("GET " + target).text(),
                R"(200 {"resource":")" + origin + path +
                    R"(","authorization_servers":["https://id.example"],)"
                    R"("bearer_methods_supported":["header"]})");
    }
    EXPECT_EQ(request("GET " + well_known + "/../../mcp").status, 401);
  };
  start(guarded(oauth2("https://a"), "mcp"));
  expect_published("http://127.0.0.1:" + std::to_string(port()), "/mcp");
  start(guarded(oauth2("https://a") + ", resource: 'https://pets.example/v1/mcp'", "mcp"));
  expect_published("https://pets.example", "/v1/mcp");
}

}  // namespace
