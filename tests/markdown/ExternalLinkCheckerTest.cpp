#include "markdown/links/ExternalLinkChecker.h"

#include "Validating.h"
#include "support/Helpers.h"
#include "support/TestServer.h"

namespace vostrela::markdown {
namespace {

using namespace std::chrono_literals;
using support::TestServer;
using Texts = std::vector<std::string>;

spi::Diagnostic broken(const std::string& message, int line = 1) {
  return warning("broken-external-link", message, line_range(line));
}

/// "/404" answers with that status, "/405/206" with the second one to a GET of the first byte,
/// "/to/404" redirects to "/404", and "/off/ftp://host/" to "ftp://host/".
void answer(const TestServer::Request& request, const TestServer::Connection& connection) {
  const std::string& target = request.target;
  if (target == "/slow") return connection.hang();
  if (target.starts_with("/to/")) {
    return connection.reply(302, "", "Location: " + target.substr(3) + "\r\n");
  }
  if (target.starts_with("/off/")) {
    return connection.reply(301, "", "Location: " + target.substr(5) + "\r\n");
  }
  const bool wants_first_byte =
      request.method == "GET" && support::contains(request.head, "Range: bytes=0-0\r\n");
  connection.reply(std::stoi(target.substr(wants_first_byte ? 5 : 1)));
}

class ExternalLinks : public testing::Test {
 protected:
  static std::unique_ptr<spi::Validator> prober(int timeout = 30'000) {
    return validator_with({{"checkExternalLinks", true},
                           {"externalLinkTimeout", timeout},
                           {"externalLinkRateLimit", 0}});
  }

  spi::Document linking(const Texts& targets, const std::string& path = "a.md") const {
    std::string content;
    for (const std::string& target : targets) content += "[a](<" + server.url(target) + ">)\n";
    return document_of(content, path);
  }

  spi::Diagnostic returned(int status, const std::string& target, int line = 1) const {
    return broken(
        "External link returned HTTP " + std::to_string(status) + ": " + server.url(target), line);
  }

  Texts requests() const {
    Texts lines;
    for (const auto& request : server.requests()) {
      lines.push_back(request.method + ' ' + request.target);
    }
    return lines;
  }

  TestServer server{answer};
};

TEST_F(ExternalLinks, AreProbedWithHeadAndAfterA405WithGet) {
  EXPECT_EQ(
      prober()->validate(linking(
          {"/200/é#a", "/304", "/501", "/405/206", "/405/403", "/to/to/200", "/to/404", "/a b"})),
      (Diagnostics{returned(501, "/501", 3), returned(403, "/405/403", 5),
                   returned(404, "/to/404", 7), broken("Invalid URL: " + server.url("/a b"), 8)}));
  EXPECT_EQ(requests(), (Texts{"HEAD /200/%c3%a9", "HEAD /304", "HEAD /501", "HEAD /405/206",
                               "GET /405/206", "HEAD /405/403", "GET /405/403", "HEAD /to/to/200",
                               "HEAD /to/200", "HEAD /200", "HEAD /to/404", "HEAD /404"}));
}

// A redirect that is not followed is an answer, and a 3xx one is reachable.
TEST_F(ExternalLinks, AreReachableThroughARedirectThatIsNotFollowed) {
  EXPECT_EQ(prober()->validate(linking({"/off/ftp://127.0.0.1/a", "/off/mailto:a@b"})),
            Diagnostics{});
  EXPECT_EQ(requests(), (Texts{"HEAD /off/ftp://127.0.0.1/a", "HEAD /off/mailto:a@b"}));
}

TEST_F(ExternalLinks, AreLeftAloneUnlessAskedFor) {
  EXPECT_EQ(validator_with()->validate(linking({"/404"})), Diagnostics{});
  EXPECT_EQ(requests(), Texts{});
}

TEST_F(ExternalLinks, ASlowAnswerIsUnreachable) {
  EXPECT_EQ(prober(50)->validate(linking({"/slow"})),
            Diagnostics{broken("External link unreachable: " + server.url("/slow") +
                               " (Timeout was reached)")});
}

TEST_F(ExternalLinks, AreProbedOncePerRunAlsoFromSeveralThreads) {
  const auto validator = prober();
  {
    std::vector<std::jthread> threads;
    for (const char* path : {"a.md", "b.md", "c.md", "d.md"}) {
      threads.emplace_back([&, path] {
        EXPECT_EQ(validator->validate(linking({"/404", "/200", "/404"}, path)),
                  (Diagnostics{returned(404, "/404", 1), returned(404, "/404", 3)}));
      });
    }
  }
  EXPECT_EQ(requests(), (Texts{"HEAD /404", "HEAD /200"}));
}

TEST_F(ExternalLinks, AreProbedAfreshForADocumentThatComesAgainOrAfterAWhile) {
  const std::string url = server.url("/200");
  const LinkInfo links[] = {{url, 1}, {url, 2}};
  ExternalLinkChecker lasting(30s, 0, 1h);
  for (const char* path : {"a.md", "b.md", "a.md", "b.md"}) lasting.check(links, path);
  EXPECT_EQ(requests().size(), 2u);

  ExternalLinkChecker fleeting(30s, 0, 0ms);
  for (const char* path : {"a.md", "b.md"}) fleeting.check(links, path);
  EXPECT_EQ(requests().size(), 4u);
}

// A lower bound, which no load on the machine can break.
TEST_F(ExternalLinks, EachProbeWaitsForItsTurn) {
  const auto validator =
      validator_with({{"checkExternalLinks", true}, {"externalLinkRateLimit", 20}});
  const auto start = std::chrono::steady_clock::now();
  validator->validate(linking({"/200", "/405/206"}));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
}

}  // namespace
}  // namespace vostrela::markdown
