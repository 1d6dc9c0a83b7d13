/*
 * Checks the JSON-RPC transport of an MCP server over standard input and output. Most tests run
 * the program with its input redirected from a file and compare its output, log and exit code; the
 * last one drives the handler directly over pipes. Requests come from ping, which leaves the line
 * end to the caller, and pong gives the exact reply with its newline.
 */
#include <thread>

#include "McpFixture.h"
#include "logging/Logger.h"
#include "support/Helpers.h"
#include "support/Program.h"
#include "text/Unicode.h"

namespace {

using namespace std::string_literals;
using io::Descriptor;
using support::contains;
using support::repeat;
using tembra::engine::StdioJsonRpcHandler;

std::string ping(int id) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":"ping"})";
}

std::string pong(int id) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"result":{}})" + "\n";
}

class StdioTransportTest : public support::ProgramTest {
 protected:
  // An mcp server without a port talks over standard input and output.
  StdioTransportTest() { dir.write("mcp.yml", "capability: {exposes: [{type: mcp}]}"); }

  support::Outcome feed(const std::string& input, const std::string& redirection = "") const {
    // The input is a file, so the program meets the end of its input and exits by itself. The
    // redirection goes into the command line as shell text.
    dir.write("in", input);
    return run("mcp.yml <in " + redirection);
  }
};

TEST_F(StdioTransportTest, LinesEndInAnyWayAndEachReplyIsLoggedOnce) {
  // The lines end in CRLF, LF, a lone CR and the end of input. Blank lines and the notification
  // get neither a reply nor a record, so three records split into four pieces, the last one empty.
  const auto outcome =
      feed(ping(1) + " \t\f\u2028\r\n \t\n\n" + ping(2) + "\r" +
           R"({"jsonrpc":"2.0","method":"notifications/initialized"})" + "\n" + ping(3));
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(outcome.out, pong(1) + pong(2) + pong(3));
  const auto log = text::split(outcome.err, '\n');
  ASSERT_EQ(log.size(), 4U) << outcome.err;
  EXPECT_TRUE(log[2].ends_with("Building JSON-RPC result for id: 3")) << log[2];
}

TEST_F(StdioTransportTest, UnreadableLineGetsOneErrorAndTheNextIsAnswered) {
  // The s suffix keeps the NULs, at which a plain C string would end. The padded ping is valid
  // JSON but exceeds the limit by its own length.
  const std::string lines[] = {
      "{",
      "\xFF\xFE",
      "\0\0"s,
      repeat("[", 1'000'000),
      ping(1) + std::string(StdioJsonRpcHandler::kMaxLineSize, ' '),
      ping(1) + ping(3),
      ping(1) + " 3",
      ping(1) + "\0"s,
  };
  for (const std::string& line : lines) {
    const auto outcome = feed(line + "\n" + ping(2) + "\n");
    EXPECT_EQ(outcome.code, 0);
    EXPECT_TRUE(outcome.out.starts_with(
        R"({"jsonrpc":"2.0","id":null,"error":{"code":-32700,"message":"Parse error: )"))
        << outcome.out;
    // Everything after the first line must equal the one pong, so a second error for the same line
    // would fail here.
    EXPECT_EQ(outcome.out.substr(outcome.out.find('\n') + 1), pong(2));
    EXPECT_TRUE(contains(outcome.err, "Error processing request"));
  }
}

TEST_F(StdioTransportTest, LineOf50MegabytesIsAnswered) {
  const std::string padding(50'000'000, 'x');
  // Dropping the ping's opening brace merges its members into the object that holds the padding.
  EXPECT_EQ(feed(R"({"x":")" + padding + R"(",)" + ping(1).substr(1)).out, pong(1));
}

TEST_F(StdioTransportTest, LongIdComesBackWholeAndIsLoggedInPart) {
  const std::string id = '"' + std::string(std::size_t{8} << 20, 'a') + '"';
  const std::pair<std::string, std::string> cases[] = {
      {"ping", "Building JSON-RPC result for id: "},
      {"x", "Building JSON-RPC error for id: "},
  };
  for (const auto& [method, record] : cases) {
    const auto outcome = feed(R"({"jsonrpc":"2.0","id":)" + id + R"(,"method":")" + method + "\"}");
    EXPECT_TRUE(outcome.out.starts_with(R"({"jsonrpc":"2.0","id":)" + id + ',')) << method;
    EXPECT_LT(outcome.err.size(), 2 * logging::Logger::kMaxMessageSize) << method;
    EXPECT_TRUE(contains(outcome.err, record + "\"aaa")) << method;
    // The count covers the uncut record: for ping that is 33 bytes of text plus 8388608 letters
    // and two quotes, 8388643 in all.
    EXPECT_TRUE(outcome.err.ends_with("a... (cut from " +
                                      std::to_string(record.size() + id.size()) + " bytes)\n"))
        << method;
  }
}

TEST_F(StdioTransportTest, PipelinedRequestsAreAnsweredInOrder) {
  std::string requests;
  std::string replies;
  for (int id = 0; id < 10'000; ++id) {
    requests += ping(id) + "\n";
    replies += pong(id);
  }
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing both long strings.
  EXPECT_TRUE(feed(requests).out == replies);
}

TEST_F(StdioTransportTest, UnwritableOutputLosesOnlyTheReplies) {
  // The first form closes the output and the second makes writes fail as on a full disk. A final
  // record for id 2 shows that the requests were handled to the end.
  for (const std::string redirection : {">&-", ">/dev/full"}) {
    const auto outcome = feed(repeat(ping(1) + "\n", 1000) + ping(2), redirection);
    EXPECT_EQ(outcome.code, 0);
    EXPECT_TRUE(outcome.err.ends_with("for id: 2\n")) << redirection;
  }
}

TEST_F(StdioTransportTest, InputErrorEndsTheServer) {
  // Reading from a closed descriptor fails at once, which must end the server with a message and
  // not in a loop.
  const auto outcome = run("mcp.yml <&-");
  EXPECT_EQ(outcome.code, 0);
  EXPECT_TRUE(outcome.err.starts_with("MCP stdio error: Bad file descriptor\n")) << outcome.err;
}

TEST_F(StdioTransportTest, UnusableDocumentEndsTheProgram) {
  dir.write("two.yml", "capability: {exposes: [{type: mcp}, {type: mcp, namespace: b}]}");
  EXPECT_EQ(run("two.yml"), support::failure("Only one server can use standard input and output"));
}

using StdioStopTest = support::McpTest;

TEST_F(StdioStopTest, StopEndsAPendingRead) {
  serve();
  int input[2];
  int output[2];
  ASSERT_EQ(::pipe(input) + ::pipe(output), 0);
  const Descriptor requests(input[1]);
  const Descriptor replies(output[0]);
  const auto& server =
      dynamic_cast<tembra::engine::McpServerAdapter&>(*capability->getServerAdapters().front());
  StdioJsonRpcHandler handler(server.getDispatcher(), Descriptor(input[0]), Descriptor(output[1]));
  // The thread is declared after the handler and the pipe ends, so it is joined before they are
  // destroyed. If stop failed to end the read, that join would hang.
  const std::jthread thread([&] { handler.run(); });

  // The unfinished second line and the open write end leave the handler waiting for more input.
  // Reading the first reply before the stop makes sure that it is already running.
  const std::string request = ping(1) + "\n{";
  EXPECT_GT(::write(requests.get(), request.data(), request.size()), 0);
  std::string reply(pong(1).size(), ' ');
  EXPECT_GT(::read(replies.get(), reply.data(), reply.size()), 0);
  EXPECT_EQ(reply, pong(1));
  handler.stop();
}

}  // namespace
