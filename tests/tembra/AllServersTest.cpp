/*
 * Runs the built program as a process of its own and talks to its servers over sockets, with a
 * TestServer in this process as the service it consumes. Running starts the program, learns the
 * ports from its output and ends it. The long test follows one document from start to SIGTERM:
 * logins, a failing call, the control server's records, a call still in hand at shutdown, and
 * secrets that must not show up. The short test checks how a port in use is reported.
 */
#include <csignal>
#include <cstdio>
#include <future>

#include "jwt/TokenSigner.h"
#include "support/Helpers.h"
#include "support/Program.h"
#include "support/TestClient.h"
#include "support/TestServer.h"
#include "text/Base64.h"

namespace {

using support::contains;
using support::TestClient;
using support::TestServer;

// run_capability in the background. Its shell first tells the process id that it then hands on.
class Running {
 public:
  // `exec` replaces the shell by the program under the same process id, so the number that `echo
  // $$` printed reaches the program itself with kill(). Standard error joins the pipe, so that
  // log_ holds errors too.
  explicit Running(const std::string& file) {
    const std::string command =
        "echo $$; STORE_TOKEN=hunter2 exec '" VOSTRELA_BINARY "' '" + file + "' 2>&1";
    output_ = ::popen(command.c_str(), "re");
    process_ = std::stoi(readLine());
  }
  Running(const Running&) = delete;
  ~Running() {
    // After finish() there is nothing left to end. Otherwise the kill must come first, because
    // pclose() waits for the process to exit.
    if (output_ == nullptr) return;
    ::kill(process_, SIGKILL);
    ::pclose(output_);
  }

  /// That of the next server to start.
  int nextPort() {
    // Skips lines without an address and blocks until one comes. An empty string means that the
    // output has ended, so the program died early, and its whole log becomes the message.
    for (std::string line; !(line = readLine()).empty();) {
      if (contains(line, "listens on http://127.0.0.1:"))
        return std::stoi(&line[line.rfind(':') + 1]);
    }
    throw std::runtime_error(log_);
  }

  void terminate() const { ::kill(process_, SIGTERM); }

  /// The wait status.
  int finish() {
    // Reads to the end of the output before closing the pipe, so that the program can't fail on a
    // closed pipe while it shuts down and log() is complete.
    while (!readLine().empty()) {
    }
    // Leaves null behind, so that the destructor neither kills nor closes a second time.
    return ::pclose(std::exchange(output_, nullptr));
  }

  const std::string& log() const { return log_; }

 private:
  std::string readLine() {
    // Starts as an empty string, which is what comes back at the end of the output. A blank line
    // still has its newline and so isn't taken for the end.
    char line[4096] = "";
    if (std::fgets(line, sizeof line, output_) != nullptr) log_ += line;
    return line;
  }

  std::FILE* output_;
  pid_t process_;
  std::string log_;
};

using AllServersTest = support::ProgramTest;

TEST_F(AllServersTest, OneDocumentServesFourWaysUntilItIsTerminated) {
  const auto signer = support::TokenSigner::rsa();
  // slow_call tells that the slow request has reached the peer, and released lets the peer answer
  // it. Both are declared before the peer, so they outlive its threads.
  std::promise<void> slow_call;
  std::promise<void> released;
  const TestServer peer([&](const auto& request, const auto& connection) {
    // Comes before the token check, so the key set can be fetched without the store's token.
    if (request.target == "/jwks") return connection.reply(200, support::key_set(signer.jwk("k")));
    if (!contains(request.head, "Bearer hunter2")) return connection.reply(401);
    // Sends the request's head back, with the token in it, so that the search for secrets at the
    // end would find an error body that is passed on.
    if (request.target == "/pets/0") return connection.reply(500, request.head);
    if (request.target == "/pets/slow") {
      slow_call.set_value();
      released.get_future().wait();
    }
    connection.reply(200, R"({"name":"Rex"})");
  });
  copyFixtures("tembra/pets");
  std::string document = io::read_file(dir.path() + "/pets.yml");
  for (std::size_t at; (at = document.find("PEER")) != document.npos;) {
    document.replace(at, 4, peer.url());
  }
  Running program(dir.write("pets.yml", document));
  // The ports come in the order in which the servers report them, so these calls must keep the
  // order REST, MCP, skills, control.
  const int rest_port = program.nextPort();
  const TestClient rest(rest_port);
  const TestClient mcp(program.nextPort());
  const TestClient skills(program.nextPort());
  const TestClient control(program.nextPort());

  const std::string claims = R"({"iss":"https://id.example","aud":"pets","exp":99999999999})";
  const std::string token = signer.sign("RS256", "k", claims);
  const std::string bearer = "Authorization: Bearer " + token + "\r\n";
  EXPECT_EQ(rest.ask("GET /pets/7").status, 401);
  EXPECT_EQ(rest.ask("GET /pets/7", bearer).text(), R"(200 {"title":"Rex"})");
  const auto failed = rest.ask("GET /pets/0", bearer);
  EXPECT_EQ(failed.status, 502);

  const std::string basic = "Authorization: Basic " + text::base64_encode("me:hunter2") + "\r\n";
  const std::string call = R"({"jsonrpc":"2.0","id":1,"method":"tools/call",)"
                           R"("params":{"name":"get-pet","arguments":{"id":"7"}}})";
  EXPECT_EQ(mcp.ask("POST /mcp", "", call).status, 401);
  EXPECT_TRUE(contains(mcp.ask("POST /mcp", basic, call).body, R"("text":"{\"name\":\"Rex\"}")"));

  EXPECT_EQ(skills.ask("GET /skills/grooming/contents/SKILL.md").text(), "200 # Grooming\n");

  const std::string watched = control.ask("GET /status").body + control.ask("GET /traces").body +
                              control.ask("GET /metrics").body;
  EXPECT_TRUE(contains(watched, R"("namespace":"bills")"));
  EXPECT_TRUE(contains(watched, R"({"name":"card","type":"script","outcome":"succeeded")"));
  EXPECT_TRUE(
      contains(watched, R"({namespace="agent",operation="get-pet",outcome="succeeded"} 1)"));

  // Runs on a thread of its own, since the peer holds back the answer until `released` is set.
  auto in_hand = std::async(std::launch::async, [&] { return rest.ask("GET /pets/slow", bearer); });
  slow_call.get_future().wait();
  // A new connection gets 401 for as long as the REST port still takes it, and status 0
  // afterwards, which ends the loop. The control connection was opened earlier and still answers,
  // now with 503, while the slow call is in hand. Only then is that call released; it must still
  // succeed, and the program must end with 0.
  program.terminate();
  while (TestClient(rest_port).ask("GET /").status == 401) std::this_thread::yield();
  EXPECT_EQ(control.ask("GET /health/ready").status, 503);
  released.set_value();
  EXPECT_EQ(in_hand.get().text(), R"(200 {"title":"Rex"})");
  EXPECT_EQ(program.finish(), 0) << program.log();

  for (const std::string& secret : {std::string("hunter2"), token}) {
    EXPECT_FALSE(contains(failed.body + watched + program.log(), secret));
  }
}

TEST_F(AllServersTest, PortInUseEndsTheProgram) {
  const TestServer occupant([](const auto&, const auto&) {});
  const std::string port = std::to_string(occupant.port());
  // The control server comes first and can listen on a port the system picks, so it is the second
  // server that fails.
  dir.write("two.yml", "exposes: [{type: control, port: 0}, {type: rest, port: " + port + "}]");
  const auto outcome = run("two.yml");
  EXPECT_EQ(outcome.code, 2);
  EXPECT_TRUE(outcome.err.ends_with("Error: Cannot listen on 127.0.0.1:" + port +
                                    ": Address already in use\n"))
      << outcome.err;
}

}  // namespace
