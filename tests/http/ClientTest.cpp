/*
 * Runs the HTTP client against a local server whose answer depends on the request path. By default
 * the server echoes the request head and body, so a test reads from the response what the client
 * really sent. Other paths redirect, hang or send without end, which exercises the redirect rules
 * and the limits on time and size. Server and client are made anew for each test, so the requests
 * counted are that test's own.
 */
#include "http/Client.h"

#include <gtest/gtest.h>

#include "support/Helpers.h"
#include "support/TestServer.h"

namespace http {
namespace {

using namespace std::chrono_literals;
using support::contains;
using support::message_of;
using support::TestServer;

/// "/307/LOCATION" redirects with that status; the other paths say what they do.
void answer(const TestServer::Request& request, const TestServer::Connection& connection) {
  // For "/307//there", characters 1 to 3 give the status 307 and everything from character 5 gives
  // the location "/there".
  if (request.target.starts_with("/30")) {
    connection.reply(std::stoi(request.target.substr(1, 3)), "",
                     "Location: " + request.target.substr(5) + "\r\n");
  } else if (request.target == "/loop") {
    connection.reply(302, "", "Location: loop\r\n");
  } else if (request.target == "/hang") {
    connection.hang();
  } else if (request.target.starts_with("/endless")) {
    // Without the blank line the head never ends, so the repeated lines below count as headers;
    // with it they are an endless body. The loop stops once a send fails.
    connection.send(request.target == "/endless" ? "HTTP/1.1 200 OK\r\n\r\n"
                                                 : "HTTP/1.1 200 OK\r\n");
    while (connection.send(support::repeat("X-More: more\r\n", 100))) {
    }
  } else {
    connection.reply(200, request.head + request.body, "X-Echo:  yes \r\n");
  }
}

class HttpClient : public testing::Test {
 protected:
  TestServer server{answer};
  Client client{30s};
};

TEST_F(HttpClient, SendsMethodHeadersAndBody) {
  const Response response =
      client.send({"PUT", server.url("/a?b=%20"), {{"X-Key", "v"}, {"X-Empty", ""}}, "body"});
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(find_header(response.headers, "x-echo"), "yes");
  EXPECT_TRUE(response.body.starts_with("PUT /a?b=%20 HTTP/1.1\r\n")) << response.body;
  EXPECT_TRUE(contains(response.body, "\r\nX-Key: v\r\nX-Empty:\r\n")) << response.body;
  EXPECT_TRUE(response.body.ends_with("\r\n\r\nbody")) << response.body;
  EXPECT_EQ(client.send({"HEAD", server.url()}).body, "");
  EXPECT_TRUE(client.send({.url = server.url()}).body.starts_with("GET / "));
}

TEST_F(HttpClient, RefusesWhatIsNotPlainHttp) {
  for (const Request& request : std::initializer_list<Request>{
           {.url = "file:///etc/passwd"},
           {.url = "ftp://127.0.0.1/"},
           {.url = "127.0.0.1"},
           {.url = "http://"},
           {.url = "http:///127.0.0.1"},
           {.url = server.url("/a b")},
           {"GET / HTTP/1.1\r\n", server.url()},
           {"GET", server.url(), {{"X", "a\r\nY: b"}}},
           {"GET", server.url(), {{"X: a\r\nY", "b"}}},
       }) {
    EXPECT_THROW(client.send(request), errors::InvalidArgumentError) << request.url;
  }
  // The refusals have to come before anything is sent, so the server must have seen no request at
  // all.
  EXPECT_TRUE(server.requests().empty());
  EXPECT_THROW(Client{0ms}, errors::InvalidArgumentError);
}

TEST_F(HttpClient, FollowsRedirectsAndKeepsSecretsAtTheFirstOrigin) {
  const TestServer other(answer);
  const auto post = [&](const std::string& path) {
    return client.send({"POST", server.url(path), {{"X-Key", "secret"}, {"Range", "r"}}, "body"});
  };
  // A 307 within the origin repeats the POST with its headers. A 302 turns it into a GET, and at
  // another origin X-Key is dropped while Range stays. A 307 to another origin is not followed:
  // the caller gets the 307 itself.
  const std::string same = post("/307//there?a=%2F").body;
  EXPECT_TRUE(same.starts_with("POST /there?a=%2F ") && contains(same, "secret")) << same;
  const std::string foreign = post("/302/" + other.url("/there")).body;
  EXPECT_TRUE(foreign.starts_with("GET /there ") && contains(foreign, "Range: r")) << foreign;
  EXPECT_FALSE(contains(foreign, "secret")) << foreign;
  EXPECT_EQ(post("/307/" + other.url()).status, 307);
  EXPECT_EQ(message_of<errors::IoError>([&] { post("/loop"); }), "Too many redirects");
}

TEST_F(HttpClient, AnswersWithARedirectThatLeavesTheWeb) {
  for (const std::string location : {"file:///etc/passwd", "FTP://127.0.0.1/", "mailto:a@b"}) {
    const Response response = client.send({.url = server.url("/302/" + location)});
    EXPECT_EQ(response.status, 302) << location;
    EXPECT_EQ(find_header(response.headers, "Location"), location);
    EXPECT_EQ(response.body, "");
  }
  // One request for each location: the client handed back the 302 without trying anything further.
  EXPECT_EQ(server.requests().size(), 3u);
  EXPECT_EQ(message_of<errors::IoError>([&] { client.send({.url = server.url("/302/http://[")}); }),
            "The redirect does not lead to an http or https URL");
}

TEST_F(HttpClient, BoundsTimeAndSize) {
  EXPECT_THROW(Client(50ms).send({.url = server.url("/hang")}), errors::IoError);
  EXPECT_THROW(client.send({.url = server.url("/endless"), .maxBodySize = 5000}),
               BodyTooLargeError);
  EXPECT_THROW(client.send({.url = server.url("/endless-headers")}), errors::IoError);
  // This body never ends either, so the call can only return because the client does not wait for
  // the end of a body it discards.
  EXPECT_EQ(client.send({.url = server.url("/endless"), .discardBody = true}).status, 200);
}

}  // namespace
}  // namespace http
