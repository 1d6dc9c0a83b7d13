#include <poll.h>
#include <sys/resource.h>

#include <fstream>
#include <list>
#include <thread>

#include "ServerFixture.h"

namespace {

using namespace std::string_literals;
using support::TestClient;

enum Server { kOpen, kBearer, kApiKey, kMcp, kSkills, kControl };

constexpr const char* kHello =
    "{path: /hello, operations: [{method: POST, inputParameters: [{name: name}], steps: [{type: "
    "call, name: s, call: echo, inputParameters: {greeting: 'Hello, {{name}}.'}}]}]}";

// Every kind of server, the REST one also behind each kind of secret that a header carries.
std::string servers() {
  const std::string rest = std::string("{type: rest, port: 0, resources: [") + kHello + "]";
  return "{binds: [{file: secrets.yml, keys: [KEY]}], exposes: [" + rest + "}, " + rest +
         ", authentication: {type: bearer, token: '{{KEY}}'}}, " + rest +
         ", authentication: {type: apikey, apiKey: '{{KEY}}'}}, "
         "{type: mcp, port: 0, tools: [{name: nop, description: Nothing., steps: []}]}, "
         "{type: skill, port: 0, skills: [{name: grooming, description: How., location: "
         "grooming}]}, {type: control, port: 0}]}";
}

std::string post(const std::string& body, const std::string& headers = "") {
  return "POST /hello HTTP/1.1\r\nHost: test\r\n" + headers +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Whether the server hangs up, as it would only after some seconds on its own.
bool hangs_up(const TestClient& client) { return client.receive().status == 0; }

// Raises the process's bound on open files as far as it goes; whether it reaches `files`.
bool may_open(rlim_t files) {
  rlimit bound{};
  ::getrlimit(RLIMIT_NOFILE, &bound);
  bound.rlim_cur = bound.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &bound);
  return bound.rlim_cur >= files;
}

class ServerHostileClientsTest : public support::ServerTest {
 protected:
  ServerHostileClientsTest() {
    dir.write("secrets.yml", "{KEY: s3cret}");
    dir.write("grooming/SKILL.md", "# Groom");
    start(servers());
  }
};

TEST_F(ServerHostileClientsTest, EachRequestHasOneFramingAndOneMeaning) {
  const std::string smuggled = post(R"({"name":"smuggled"})");
  const std::string greeting = R"(200 {"greeting":"Hello, you."})";
  const std::string nul = refusal(400, "The request holds a NUL byte");
  const std::string unframed = refusal(400, "The transfer codings leave the body's length unknown");
  const struct {
    Server server;
    std::string request, expected;
    bool closes = false;
  } cases[] = {
      {kOpen, post(R"({"name":"you"})"), greeting},
      {kOpen,
       "POST /hello HTTP/1.1\r\nHost: test\r\nContent-Length: 60\r\nTransfer-Encoding: "
       "chunked\r\n\r\n0\r\n\r\n" +
           smuggled,
       refusal(400, "Content-Length and Transfer-Encoding cannot frame one body"), true},
      {kOpen,
       "POST /hello HTTP/1.1\r\nHost: test\r\nContent-Length: 0\r\nContent-Length: 42\r\n\r\n" +
           smuggled,
       refusal(400, "The Content-Length headers differ"), true},
      {kOpen, post(R"({"name":"you"})", "Content-Length: 14\r\n"), greeting},
      {kOpen, "POST /hello HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: gzip\r\n\r\n" + smuggled,
       unframed, true},
      {kOpen,
       "POST /hello HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: "
       "chunked\r\n\r\n0\r\n\r\n",
       unframed, true},
      {kOpen, "POST /hello HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: gzip, chunked\r\n\r\n",
       refusal(501, "Only the chunked transfer coding is understood"), true},
      {kOpen,
       "POST /hello HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: Chunked\r\n\r\n"
       "e\r\n{\"name\":\"you\"}\r\n0\r\n\r\n",
       greeting, true},
      {kOpen, post(R"({"name":"you"})", "X-Folded: a\r\n b\r\n"),
       refusal(400, "The request head is malformed"), true},
      {kOpen, "POST /hello\0/../x HTTP/1.1\r\nHost: test\r\n\r\n"s, nul, true},
      {kOpen, "POST\0junk /hello HTTP/1.1\r\nHost: test\r\n\r\n"s, nul, true},
      {kSkills,
       "GET /skills/grooming/contents/SKILL.md\0/../../../etc/passwd HTTP/1.1\r\n"
       "Host: test\r\n\r\n"s,
       nul, true},
      {kSkills, "GET /skills/grooming/contents/SKILL%2Emd?a=%00 HTTP/1.1\r\nHost: test\r\n\r\n",
       "200 # Groom"},
      {kBearer, post(R"({"name":"you"})", "Authorization: Bearer s3cret\r\n"), greeting},
      {kBearer, post(R"({"name":"you"})", "Authorization: Bearer s3cret\0junk\r\n"s), nul, true},
      {kBearer,
       post(R"({"name":"you"})", "Authorization: Bearer s3cret\r\nAuthorization: Bearer other\r\n"),
       refusal(400, "The Authorization header is repeated"), true},
      {kMcp,
       "POST /mcp HTTP/1.1\r\nHost: test\r\nOrigin: http://127.0.0.1:1\r\nOrigin: "
       "http://evil.example\r\nContent-Length: 0\r\n\r\n",
       refusal(400, "The Origin header is repeated")},
      {kApiKey, post(R"({"name":"you"})", "X-API-Key: s3cret\r\n"), greeting},
      {kApiKey, post(R"({"name":"you"})", "X-API-Key: s3cret\r\nx-api-key: other\r\n"),
       refusal(400, "The X-API-Key header is repeated")},
  };
  for (const auto& [server, request, expected, closes] : cases) {
    const TestClient client(port(server));
    client.send(request);
    EXPECT_EQ(client.receive().text(), expected) << request;
    if (closes) {
      EXPECT_TRUE(hangs_up(client)) << request;
    } else {
      EXPECT_NE(client.ask("GET /skills").status, 0) << request;
    }
  }
}

// Each head as the HTTP library frames it, on every kind of server, and what follows a refused one
// never read as a request.
TEST_F(ServerHostileClientsTest, HeadsThatTheLibraryWouldFrameOtherwiseAreRefusedAndClosed) {
  const std::string smuggled = "GET /health/live HTTP/1.1\r\nHost: test\r\n\r\n";
  const std::string length = "Content-Length: " + std::to_string(smuggled.size());
  const std::string chunked = "1\r\na\r\n0\r\n\r\n";
  const std::string nul = refusal(400, "The request holds a NUL byte");
  const std::string unframed = refusal(400, "The transfer codings leave the body's length unknown");
  const std::string control = refusal(400, "A header value holds a control character");
  const struct {
    std::string headers, body, expected;
  } cases[] = {
      // What the library does not frame as chunked, whatever a proxy may.
      {"Transfer-Encoding: chunked\t\r\n", chunked, unframed},
      {"Transfer-Encoding: chunked \r\n", chunked, unframed},
      {"Transfer-Encoding: chunked\x0b\r\n", chunked, control},
      {"Transfer-Encoding: \x0c"
       "chunked\r\n",
       chunked, control},
      {"Transfer-Encoding: \x01"
       "chunked\r\n",
       chunked, control},
      {"Origin: http://127.0.0.1:1\x01\r\nContent-Length: 0\r\n", "", control},
      // A length that the library does not see.
      {"Content-Length : " + std::to_string(smuggled.size()) + "\r\n", smuggled,
       refusal(400, "A header name is malformed")},
      {"Content-Length\t: 0\r\n", "", refusal(400, "A header name is malformed")},
      {"X: a\r" + length + "\r\n", smuggled, control},
      {"X: a\x7f\r\n", "", control},
      // NUL bytes where the library puts its own.
      {"X-A: ab\0\r\n"s, "", nul},
      {"X-A:\0\r\n"s, "", nul},
      {"Content-Length: 11\0\r\n"s, "", nul},
      {"Transfer-Encoding: chunked\0\r\n"s, chunked, nul},
      {"Authorization: Bearer s3cret\0\r\n"s, "", nul},
      {"X-A: a\r\n\0\r\n"s + length + "\r\n", smuggled, nul},
      {"X-A: a\0b\r\n"s, "", nul},
      {"X-A: a\r\n b\r\n", "", refusal(400, "The request head is malformed")},
  };
  for (const Server server : {kOpen, kBearer, kMcp, kSkills, kControl}) {
    for (const auto& [headers, body, expected] : cases) {
      const TestClient client(port(server));
      client.send("POST /hello HTTP/1.1\r\nHost: test\r\n" + headers + "\r\n" + body + smuggled);
      EXPECT_EQ(client.receive().text(), expected) << server << ' ' << headers;
      EXPECT_TRUE(hangs_up(client)) << server << ' ' << headers;
    }
    for (const std::string& line : {"GET\0 /x HTTP/1.1"s, "GET /x HTTP/1.1\0"s}) {
      const TestClient client(port(server));
      client.send(line + "\r\nHost: test\r\n\r\n" + smuggled);
      EXPECT_NE(client.receive().text(), R"(200 {"status":"UP"})") << server;
      EXPECT_TRUE(hangs_up(client)) << server;
    }
    // The same bytes where they belong are served. After a chunked body the connection closes, as
    // a trailer line of a NUL byte ends the trailers for the library but not for every proxy.
    for (const std::string& trailers : {"\r\n"s, "\0\r\n"s, "X-T: 1\r\n\0\r\n"s}) {
      const TestClient client(port(server));
      client.send(
          "POST /hello HTTP/1.1\r\nHost: test\r\nTransfer-Encoding:\tchunked\r\nX-A: \t\r\n\r\n"
          "1\r\na\r\n0\r\n" +
          trailers + smuggled);
      const auto reply = client.receive();
      EXPECT_NE(reply.status, 0) << server;
      EXPECT_EQ(reply.header("Connection"), "close") << server;
      EXPECT_TRUE(hangs_up(client)) << server;
    }
    const TestClient client(port(server));
    client.send("POST /hello HTTP/1.1\r\nHost: test\r\nX-A: \t\r\n" + length + "\r\n\r\n" +
                smuggled);
    EXPECT_NE(client.receive().status, 0) << server;
    client.send(smuggled);
    EXPECT_NE(client.receive().status, 0) << server;
  }
}

// What the head settles is answered before the body comes, which is then dropped as it arrives.
TEST_F(ServerHostileClientsTest, BodyThatNoRouteReadsIsNotAwaited) {
  const std::string unread = "Expect: 100-continue\r\nContent-Length: 14680064\r\n";
  const struct {
    Server server;
    std::string line, expected;
  } cases[] = {
      {kOpen, "POST /nothing", refusal(404, "Not found")},
      {kOpen, "GET /hello", refusal(405, "Method not allowed")},
      {kOpen, "POST /hel%zzlo", refusal(400, "The path is malformed")},
      {kMcp, "GET /mcp", refusal(405, "Method not allowed")},
      {kMcp, "POST /other", refusal(404, "Not found")},
      {kSkills, "GET /skills/grooming/contents/SKILL.md", "200 # Groom"},
      {kSkills, "POST /skills", refusal(405, "Method not allowed")},
      {kControl, "GET /health/live", R"(200 {"status":"UP"})"},
      {kBearer, "POST /hello", refusal(401, "Valid credentials are required")},
      // Those that read it ask for it.
      {kOpen, "POST /hello", "100 "},
      {kMcp, "POST /mcp", "100 "},
  };
  for (const auto& [server, line, expected] : cases) {
    const TestClient client(port(server));
    client.send(line + " HTTP/1.1\r\nHost: test\r\n" + unread + "\r\n");
    EXPECT_EQ(client.receive(!expected.starts_with("100")).text(), expected) << line;
  }
}

TEST_F(ServerHostileClientsTest, IdsComeBackAsTheyWereSent) {
  const std::pair<std::string, std::string> cases[] = {
      {"1e999", R"(200 {"jsonrpc":"2.0","id":1e999,"result":{}})"},
      {R"({"a":1})", R"(400 {"jsonrpc":"2.0","id":null,"error":{"code":-32600,)"
                     R"("message":"Invalid Request: id must be a string, a number or null"}})"},
  };
  for (const auto& [id, expected] : cases) {
    const std::string ping = R"({"jsonrpc":"2.0","id":)" + id + R"(,"method":"ping"})";
    EXPECT_EQ(TestClient(port(kMcp)).ask("POST /mcp", "", ping).text(), expected) << id;
  }
}

// Many more connections than one address may hold, both silent and sending a byte now and then.
TEST_F(ServerHostileClientsTest, OneAddressCannotShutOthersOut) {
  if (!may_open(2500)) GTEST_SKIP() << "too few file descriptors";

  for (const std::string drip : {"", "GET /health/live HTTP/1.1\r\nX-A: "}) {
    std::list<TestClient> crowd;
    for (int count = 0; count < 1100; ++count) crowd.emplace_back(port(kControl)).send(drip);
    for (int round = 0; round < 3; ++round) {
      for (const TestClient& client : crowd) client.send("a");
      EXPECT_EQ(TestClient(port(kControl), "127.0.0.2").ask("GET /health/live").status, 200);
    }
  }
  // As many as an agent and its helpers use, at once.
  std::list<TestClient> agent;
  for (int count = 0; count < 100; ++count) {
    agent.emplace_back(port(kControl), "127.0.0.3").send("GET /health");
  }
  for (const TestClient& client : agent) {
    client.send("/live HTTP/1.1\r\nHost: test\r\n\r\n");
    EXPECT_EQ(client.receive().status, 200);
  }
}

double own_megabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word && word != field) {
  }
  double kibibytes = 0;
  status >> kibibytes;
  return kibibytes / 1024;
}

// Clients that send their bodies at once; the answers are those of the bodies or, where a body is
// kept, 503 with a time, and what the process grows by is bounded both while they come and after
// they are answered.
TEST_F(ServerHostileClientsTest, MemoryStaysWithinItsBudgetWhateverTheBodies) {
  constexpr std::size_t kMebibyte = 1 << 20;
  const std::string zeros = '[' + support::repeat("0,", 8 * kMebibyte - 64) + "0]";
  const std::string ping = R"({"jsonrpc":"2.0","id":1,"method":"ping","params":{"x":)";
  const std::string mcp = "POST /mcp HTTP/1.1\r\nHost: test\r\n";
  const std::string too_long =
      "POST /hello HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\n\r\n" +
      support::repeat("100000\r\n" + std::string(kMebibyte, 'x') + "\r\n", 17) + "0\r\n\r\n";
  const std::string unknown_version = "MCP-Protocol-Version: 1999-01-01\r\n";
  const std::string text = '"' + std::string(15 * kMebibyte - 64, 'a') + "\"}}";
  const struct {
    Server server;
    std::string request;
    int clients, status;
    double growth;
    bool isKept = true;
  } rows[] = {
      {kOpen, post(R"({"name":"a","x":)" + zeros + '}'), 12, 400, 1000},
      {kMcp,
       mcp + "Content-Length: " + std::to_string(ping.size() + zeros.size() + 2) + "\r\n\r\n" +
           ping + zeros + "}}",
       12, 200, 1000},
      {kOpen, too_long, 30, 413, 1000},
      {kMcp,
       mcp + unknown_version + "Content-Length: " + std::to_string(ping.size() + text.size()) +
           "\r\n\r\n" + ping + text,
       20, 400, 200, false},
  };
  for (const auto& [server, request, clients, status, growth, is_kept] : rows) {
    [[maybe_unused]] const double idle = own_megabytes("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << 5;
    std::list<TestClient> connections;
    std::vector<support::Reply> replies(clients);
    {
      std::vector<std::jthread> senders;
      for (support::Reply& reply : replies) {
        const TestClient& client = connections.emplace_back(port(server));
        senders.emplace_back([&] {
          client.send(request);
          reply = client.receive();
        });
      }
    }
    const int answered = std::ranges::count_if(
        replies, [&](const support::Reply& reply) { return reply.status == status; });
    EXPECT_GE(answered, is_kept ? 1 : clients) << status;
    for (const support::Reply& reply : replies) {
      if (reply.status == status) continue;
      EXPECT_EQ(reply.text(), refusal(503, "The server has no room for the body now")) << status;
      EXPECT_EQ(reply.header("Retry-After"), "1");
    }
#ifndef __SANITIZE_ADDRESS__  // whose allocator keeps what is freed for a while
    EXPECT_LT(own_megabytes("VmHWM:") - idle, growth) << status;
    EXPECT_LT(own_megabytes("VmRSS:") - idle, 64) << status;  // with the connections still open
#endif
  }
}

// Four addresses take every connection and drip heads or bodies. A fifth is answered each time,
// also when its own keep-alive connections would not fit beside them, which stay served.
TEST_F(ServerHostileClientsTest, FourAddressesCannotShutOthersOut) {
  if (!may_open(3000)) GTEST_SKIP() << "too few file descriptors";

  const std::string start = "POST /hello HTTP/1.1\r\nHost: test\r\n";
  const std::string body = R"({"name":"you"})";
  for (const std::string& drip :
       {start + "X-A: ", start + "Content-Length: 100000\r\n\r\n{",
        start + "Transfer-Encoding: chunked\r\n\r\n186a0\r\n{",
        start + "Expect: 100-continue\r\nContent-Length: 100000\r\n\r\n"}) {
    std::list<TestClient> crowd;
    for (const char* address : {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"}) {
      for (int count = 0; count < 250; ++count) crowd.emplace_back(port(kOpen), address).send(drip);
    }
    for (const TestClient& client : crowd) client.send("a");
    std::list<TestClient> served;
    for (int count = 0; count < 100; ++count) {
      EXPECT_EQ(served.emplace_back(port(kOpen), "127.0.0.6").ask("POST /hello", "", body).status,
                200)
          << drip;
    }
    for (const TestClient& client : served) {
      EXPECT_EQ(client.ask("POST /hello", "", body).status, 200) << drip;
    }
  }
}

}  // namespace
