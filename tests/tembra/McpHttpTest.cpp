/*
 * Checks what HTTP adds around the MCP dispatcher: the status for each kind of message, the path
 * and method, and the headers that can refuse a request. The fixture starts a server, and
 * request() sends to it; text() gives the status, a space and the body.
 */
#include "ServerFixture.h"

namespace {

const std::string kPing = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";

class McpHttpTest : public support::ServerTest {
 protected:
  // Port 0 lets the system pick a free port, which the tests read back with port().
  McpHttpTest() { start("exposes: [{type: mcp, port: 0}]"); }
};

TEST_F(McpHttpTest, StatusFollowsTheKindOfMessage) {
  // A message without an id is a notification and gets 202 with no body, even a ping, for which
  // the dispatcher itself does produce a reply.
  const std::pair<std::string, std::string> cases[] = {
      {kPing, "200 " + result("{}")},
      {R"({"jsonrpc":"2.0","id":1,"method":"x"})", "200 " + error(-32601, "Method not found: x")},
      {R"({"jsonrpc":"2.0","method":"notifications/initialized"})", "202 "},
      {R"({"jsonrpc":"2.0","method":"ping"})", "202 "},
      {R"({"id":1})", "400 " + error(-32600, "Invalid Request: jsonrpc must be '2.0'")},
      {"", "400 " + error(-32600, "Invalid Request: request body is missing", "null")},
      {kPing + "\r\n", "200 " + result("{}")},
      {kPing + kPing,
       "400 " +
           error(-32700, "Parse error: line 1, column 40: There is text after the value.", "null")},
  };
  for (const auto& [message, expected] : cases) {
    EXPECT_EQ(request("POST /mcp", "", message).text(), expected) << message;
  }
  EXPECT_EQ(request("POST /mcp", "", "{").status, 400);
  EXPECT_EQ(request("POST /", "", kPing).status, 404);
  // HTTP asks a 405 reply to name the permitted methods in Allow.
  const auto stream = request("GET /mcp");
  EXPECT_EQ(stream.status, 405);
  EXPECT_EQ(stream.header("Allow"), "POST");
}

TEST_F(McpHttpTest, ForeignOriginsAndUnknownVersionsAreRefused) {
  const std::string own_port = std::to_string(port());
  const std::pair<std::string, int> cases[] = {
      {"Origin: http://127.0.0.1:" + own_port, 200},
      {"Origin: http://localhost:" + own_port, 200},
      {"Origin: http://localhost:1", 403},
      {"Origin: http://localhost.example:" + own_port, 403},
      {"Origin: http://test", 403},  // the same as the request's "Host"
      {"Origin: null", 403},
      {"MCP-Protocol-Version: 2025-11-25", 200},
      {"MCP-Protocol-Version: 1999-01-01", 400},
  };
  // The header argument is made of whole lines, so the line end is added here.
  for (const auto& [header, status] : cases) {
    EXPECT_EQ(request("POST /mcp", header + "\r\n", kPing).status, status) << header;
  }
}

}  // namespace
