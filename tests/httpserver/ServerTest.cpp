/*
 * Drives a real server over loopback sockets, with a handler whose answer each test can replace.
 * The tests cover how requests are parsed, how oversized, slow and idle clients are cut off, how
 * the memory budget is shared between bodies, and how the server stops. Many of them send raw
 * bytes in pieces, because the order and timing of those pieces is what they check. A reply status
 * of 0 stands for a connection that ended without an answer.
 */
#include "httpserver/Server.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <list>
#include <thread>

#include "support/Helpers.h"
#include "support/TestClient.h"

namespace {

using namespace httpserver;
using support::TestClient;

constexpr const char* kChunked =
    "POST / HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\n\r\n";
// Chunk sizes are hexadecimal: 100000 is 1,048,576, the same as 1 << 20.
const std::string kMebibyteChunk = "100000\r\n" + std::string(1 << 20, 'x') + "\r\n";
const std::string kTooLarge = R"(413 {"error":"The body is larger than 16777216 bytes"})";

class ServerTest : public testing::Test {
 protected:
  // Refuses by the head alone when X-Refuse is present and otherwise passes the request to the
  // replaceable answer. A test sets the answer before it sends the requests that depend on it.
  struct Scripted : Handler {
    std::optional<Response> screen(const Request& head) const override {
      if (head.header("X-Refuse")) return Response{401};
      return std::nullopt;
    }
    Response handle(const Request& request) const override { return answer(request); }
    std::size_t bodyCost() const override { return cost; }

    std::size_t cost = 1;

    std::function<Response(const Request&)> answer = [](const Request& request) {
      return Response{200, {}, std::to_string(request.body.size())};
    };
  };

  // Declared before the server, so it is destroyed after it and outlives any request still being
  // handled.
  Scripted handler;
  // Port 0 lets the system pick a free port. The optional lets a test stop the server with reset
  // or replace it with emplace.
  std::optional<Server> server{std::in_place, "127.0.0.1", 0, handler};
  // Belongs to the first server only; a test that calls emplace has to ask the new server for its
  // port.
  const int port = server->port();
};

TEST(RequestTest, QueryAndCredentials) {
  using Values = std::vector<std::string>;
  // "+" and "%26" decode to a space and "&", "%79" is a "y" without a value, "x==" has the value
  // "=", and the malformed "%zz" stays as it is. A repeated name keeps all its values in order.
  const Request request{.target = "/a?x=1+2%26&%79&x==&z=%zz",
                        .headers = {{"authorization", "bEARER  abc"}}};
  EXPECT_EQ(request.path(), "/a");
  EXPECT_EQ(request.query("x"), (Values{"1 2&", "="}));
  EXPECT_EQ(request.query("y"), Values{""});
  EXPECT_EQ(request.query("z"), Values{"%zz"});
  EXPECT_EQ(request.query("a"), Values{});
  // The scheme matches whatever its case, and the extra space before the credentials is skipped.
  EXPECT_EQ(request.credentials("Bearer"), "abc");
  EXPECT_EQ(request.credentials("Basic"), std::nullopt);
}

TEST_F(ServerTest, RequestsArriveAsTheyWereSent) {
  // The target is echoed to show that "%00" and "%2F" reach the handler undecoded. The line break
  // in X-Bad must not start a header of its own, so the client has to find no X-Evil.
  handler.answer = [](const Request& request) {
    return Response{201,
                    {{"X-Seen", std::string(*request.header("x-a"))}, {"X-Bad", "a\r\nX-Evil: b"}},
                    request.method + request.target + request.body};
  };
  const TestClient client(port);
  for (const std::string body : {"", "second"}) {
    const auto reply = client.ask("PUT /a%00b%2F?c=%00", "X-A: 1 \r\n", body);
    EXPECT_EQ(reply.text(), "201 PUT/a%00b%2F?c=%00" + body);
    EXPECT_EQ(reply.header("X-Seen"), "1");
    EXPECT_EQ(reply.header("X-Evil"), "");
  }
}

// Every way that the HTTP library lays out a head that it reads as the client meant it.
TEST_F(ServerTest, HeadsOfEveryLayoutAreServed) {
  handler.answer = [](const Request& request) {
    // "none" tells a missing header from one that is present but empty, which gives "".
    return Response{201, {{"X-Seen", std::string(request.header("x-a").value_or("none"))}}};
  };
  const std::string big(20000, 'b');
  const std::pair<std::string, std::string> cases[] = {
      {"GET / HTTP/1.1\r\nX-A: 1\r\n\r\n", "1"},
      {"GET / HTTP/1.1\nX-A: 1\n\n", "1"},
      {"GET / HTTP/1.1\r\nX-A: 1\n\r\n", "1"},
      {"GET / HTTP/1.1\nX-A: 1\r\n\n", "1"},
      {"\r\n\nGET / HTTP/1.1\r\nX-A: 1\r\n\r\n", "1"},
      {"GET   /a  HTTP/1.1\r\nX-A: 1\r\n\r\n", "1"},
      {"GET / HTTP/1.1\r\nX-A:\t 1 \t\r\n\r\n", "1"},
      {"GET / HTTP/1.1\r\nX-A: a\tb\r\n\r\n", "a\tb"},
      {"GET / HTTP/1.1\r\nX-A:\r\n\r\n", ""},
      {"GET / HTTP/1.1\r\nX-A: \t \r\nX-B:\r\n\r\n", ""},
      {"GET / HTTP/1.1\r\nCookie: a=1; b=2\r\nX-A: 1\r\n\r\n", "1"},
      {"GET /?a=%00&b HTTP/1.1\r\nX-Big: " + big + "\r\nX-A: \xc3\xa4\r\n\r\n", "\xc3\xa4"},
      {"GET / HTTP/1.0\r\n\r\n", "none"},
  };
  for (const auto& [head, seen] : cases) {
    const TestClient client(port);
    client.send(head);
    const auto reply = client.receive();
    EXPECT_EQ(reply.status, 201) << head;
    EXPECT_EQ(reply.header("X-Seen"), seen) << head;
  }
}

TEST_F(ServerTest, FailureOfTheHandlerIsABare500) {
  // The text of the exception must not reach the client, so the reply is compared whole.
  handler.answer = [](const Request&) -> Response { throw std::runtime_error("/etc/private"); };
  EXPECT_EQ(TestClient(port).ask("GET /").text(), R"(500 {"error":"Internal error"})");
}

TEST_F(ServerTest, RefusedBodyIsDroppedAndTheConnectionGoesOn) {
  const TestClient client(port);
  const std::string largest(Server::kMaxBodySize, 'x');
  // All three requests use one client. Had any byte of a refused body been left unread, it would
  // be taken for the start of the next request.
  EXPECT_EQ(client.ask("POST /", "X-Refuse: 1\r\n", largest).status, 401);
  EXPECT_EQ(client.ask("POST /", "", largest + 'x').text(), kTooLarge);
  EXPECT_EQ(client.ask("POST /", "", largest).text(), "200 16777216");
  // After a chunked body the connection closes, whatever the answer.
  const TestClient chunked(port);
  // Seventeen chunks of 1 MiB make 17,825,792 bytes, which is over the limit of 16,777,216. A
  // chunked head announces no length, so the excess shows only as the chunks arrive.
  chunked.send(kChunked + support::repeat(kMebibyteChunk, 17) + "0\r\n\r\n");
  const auto reply = chunked.receive();
  EXPECT_EQ(reply.text(), kTooLarge);
  EXPECT_EQ(reply.header("Connection"), "close");
}

TEST_F(ServerTest, AnnouncedOversizeIsRefusedBeforeItIsSent) {
  // No body follows either head, so an answer can come only from the announced length. The second
  // length is just one byte over the limit.
  for (const char* headers : {"Content-Length: 99999999999\r\n",
                              "Content-Length: 16777217\r\nExpect: 100-continue\r\n"}) {
    EXPECT_EQ(TestClient(port).ask("POST /", headers).text(), kTooLarge) << headers;
  }
}

TEST_F(ServerTest, EndlessRequestsAreCutOff) {
  // The three cases never finish the body, the request line and the headers, in that order.
  const std::pair<std::string, std::string> cases[] = {
      {kChunked, kMebibyteChunk},
      {"GET /", std::string(1 << 20, 'a')},
      {"GET / HTTP/1.1\r\n", support::repeat("A: b\r\n", 200'000)},
  };
  for (const auto& [start, piece] : cases) {
    const TestClient client(port);
    client.send(start);
    // A send fails once the server has closed the connection. Socket buffers may take some pieces
    // after that, so the test only asks that the loop ends before 200.
    int pieces = 0;
    while (pieces < 200 && client.send(piece)) ++pieces;
    EXPECT_LT(pieces, 200) << start;
  }
  EXPECT_EQ(TestClient(port).ask("GET /").status, 200);
}

// The library gives up on this one by itself; the sanitizers see whether anything is left behind.
TEST_F(ServerTest, TooManyQueryParametersReachNoHandler) {
  EXPECT_NE(TestClient(port).ask("GET /?" + support::repeat("a&", 9000)).status, 200);
}

TEST_F(ServerTest, IdleConnectionsHoldUpNeitherClientsNorTheEnd) {
  std::list<TestClient> idle;
  for (int count = 0; count < 200; ++count) {
    // Half of the connections send nothing and half stop in the middle of a head.
    idle.emplace_back(port).send(count % 2 == 0 ? "" : "GET / HTTP/1.1\r\nHost");
  }
  EXPECT_EQ(TestClient(port).ask("GET /").status, 200);
  // Has to return although 200 connections are still open; a server that waited for them would
  // hang here.
  server.reset();
}

TEST_F(ServerTest, OneAddressGetsItsShareAndEachHeadItsTime) {
  using namespace std::chrono_literals;
  // Replacing the server destroys the old one first. The new one allows three connections per
  // address and one second for each head.
  server.emplace("127.0.0.1", 0, handler, ClientLimits{.connectionsPerAddress = 3, .headTime = 1s});
  const int limited = server->port();
  handler.answer = [](const Request& request) {
    if (request.target == "/slow") std::this_thread::sleep_for(1500ms);
    return Response{200};
  };

  std::list<TestClient> held;
  for (int count = 0; count < 3; ++count) held.emplace_back(limited).send("GET / HTTP/1.1\r\n");
  // The three held connections use up the share of this address, so a fourth gets no answer, while
  // another address is still served.
  EXPECT_EQ(TestClient(limited).ask("GET /").status, 0);
  EXPECT_EQ(TestClient(limited, "127.0.0.2").ask("GET /").status, 200);

  // Neither a head that drips nor a connection that waits after its answer outlasts the time; a
  // request whose head came in time is answered however long it takes.
  const TestClient dripping(limited, "127.0.0.3");
  const TestClient waiting(limited, "127.0.0.3");
  const TestClient slow(limited, "127.0.0.3");
  EXPECT_EQ(waiting.ask("GET /").status, 200);
  // The handler sleeps 1.5 s, longer than the head time of 1 s, and the answer still has to
  // arrive.
  EXPECT_EQ(slow.ask("GET /slow").status, 200);
  int drops = 0;
  // Twenty drips 200 ms apart would last 4 s, far beyond the head time, so a send must fail before
  // that.
  while (drops < 20 && dripping.send("X")) {
    ++drops;
    std::this_thread::sleep_for(200ms);
  }
  EXPECT_LT(drops, 20);
  // Long before the library's own timer of a minute.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(waiting.receive().status, 0);
  for (const TestClient& client : held) EXPECT_EQ(client.receive().status, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  // With the held connections closed, their address has its share back.
  EXPECT_EQ(TestClient(limited).ask("GET /").status, 200);
}

// When every connection is taken, the one nearest its deadline gives way, but never one that is
// in the handler's hands. A body has to keep a least rate after its first second.
TEST_F(ServerTest, SlowClientsGiveWay) {
  using namespace std::chrono_literals;
  server.emplace("127.0.0.1", 0, handler,
                 ClientLimits{.connections = 3, .bodyTime = 1s, .bodyRate = 1000});
  const int limited = server->port();
  handler.answer = [](const Request& request) {
    if (request.target == "/slow") std::this_thread::sleep_for(1500ms);
    return Response{200, {}, std::to_string(request.body.size())};
  };
  {
    const TestClient slow(limited);
    slow.send("GET /slow HTTP/1.1\r\nHost: test\r\n\r\n");
    // Gives the slow request time to reach the handler, where it can no longer be dropped.
    std::this_thread::sleep_for(200ms);
    const TestClient older(limited);
    older.send("GET / HTTP/1.1\r\n");
    // Sets the two deadlines apart, so that the older connection is clearly the one nearest to its
    // end.
    std::this_thread::sleep_for(10ms);
    const TestClient newer(limited);
    newer.send("GET / HTTP/1.1\r\n");
    // This is the fourth connection where three are allowed, so one of the others has to go.
    EXPECT_EQ(TestClient(limited, "127.0.0.2").ask("GET /").status, 200);
    // Both heads are completed now, so the missing answer to the older one comes from its closed
    // connection and not from an unfinished request.
    for (const TestClient* client : {&older, &newer}) client->send("Host: test\r\n\r\n");
    EXPECT_EQ(older.receive().status, 0);
    EXPECT_EQ(newer.receive().status, 200);
    EXPECT_EQ(slow.receive().status, 200);
  }
  const std::string head = "POST / HTTP/1.1\r\nHost: test\r\nContent-Length: ";
  const TestClient dripping(limited);
  const TestClient steady(limited);
  dripping.send(head + "100000\r\n\r\n");
  steady.send(head + "4000\r\n\r\n");
  // Every 500 ms the steady client sends 1000 bytes, or 2000 a second against the required 1000.
  // The dripping one sends a single byte.
  for (int piece = 0; piece < 4; ++piece) {
    std::this_thread::sleep_for(500ms);
    steady.send(std::string(1000, 'x'));
    dripping.send("x");
  }
  EXPECT_EQ(steady.receive().text(), "200 4000");
  // With the four bytes already sent this completes the 100,000, so a connection that was still
  // open would get its answer.
  dripping.send(std::string(100000 - 4, 'x'));
  EXPECT_EQ(dripping.receive().status, 0);
}

// Two bodies that together would cost more than the budget: the one with less in hand gives way,
// and is answered once it is in.
TEST_F(ServerTest, BodiesBeyondTheMemoryBudgetAreRefusedWithATime) {
  constexpr std::size_t kMebibyte = 1 << 20;
  // Multiplied by 8 MiB, this cost comes to at least 128 MiB less than the whole budget, which
  // leaves room for one such body.
  handler.cost = Server::kMemoryBudget / (8 * kMebibyte) - 16;
  server.emplace("127.0.0.1", 0, handler);
  const int port = server->port();
  const std::string length = "Content-Length: " + std::to_string(8 * kMebibyte) + "\r\n\r\n";
  const TestClient ahead(port);
  const TestClient behind(port);
  // Ahead starts with 6 MiB in hand and behind with 2 MiB, which decides which of them gives way.
  ahead.send("POST / HTTP/1.1\r\nHost: test\r\n" + length + std::string(6 * kMebibyte, 'x'));
  behind.send("POST / HTTP/1.1\r\nHost: test\r\n" + length + std::string(2 * kMebibyte, 'x'));
  // Holds back one byte, so that this body is still incomplete and takes up its room while the
  // other is refused.
  ahead.send(std::string(2 * kMebibyte - 1, 'x'));
  // The refused body is still sent to its full length, so the same connection can carry the next
  // request.
  behind.send(std::string(6 * kMebibyte, 'x'));
  const support::Reply refused = behind.receive();
  ahead.send("x");
  EXPECT_EQ(ahead.receive().text(), "200 8388608");
  EXPECT_EQ(refused.text(), R"(503 {"error":"The server has no room for the body now"})");
  EXPECT_EQ(refused.header("Retry-After"), "1");
  EXPECT_EQ(behind.ask("POST /", "", std::string(8 * kMebibyte, 'x')).text(), "200 8388608");
}

TEST_F(ServerTest, StoppingFinishesTheRequestInHandAndRefusesNewOnes) {
  const std::string large(8 << 20, 'x');
  // The handler sets the first promise when the slow request is in hand and then waits for the
  // second. A promise can be set only once, so only one slow request may be made.
  std::promise<void> entered;
  std::promise<void> released;
  handler.answer = [&](const Request& request) {
    if (request.target != "/slow") return Response{200};
    entered.set_value();
    released.get_future().wait();
    return Response{200, {}, large};
  };
  // Connected before the stop begins, so that it can still ask while the server is stopping.
  const TestClient other(port);
  ASSERT_EQ(other.ask("GET /").status, 200);
  auto slow = std::async(std::launch::async, [&] { return TestClient(port).ask("GET /slow"); });
  entered.get_future().wait();

  // The reset waits for the request in hand, so it needs a thread of its own; on this one it would
  // block before the handler is released.
  const std::jthread stopper([&] { server.reset(); });
  // The stop takes hold at some moment after the thread starts, so answers of 200 are accepted
  // until the first other status.
  int status = 200;
  while (status == 200) status = other.ask("GET /").status;
  EXPECT_EQ(status, 503);
  // Has to come before the get below, which waits for an answer that the handler is still holding
  // back.
  released.set_value();
  // A plain comparison keeps a mismatch from printing two strings of 8 MiB.
  EXPECT_TRUE(slow.get().body == large);
}

TEST_F(ServerTest, PortInUseIsNamed) {
  EXPECT_EQ(support::message_of<errors::IoError>([&] { Server("127.0.0.1", port, handler); }),
            "Cannot listen on 127.0.0.1:" + std::to_string(port) + ": Address already in use");
}

}  // namespace
