/*
 * Sends requests for external links and turns bad statuses and failures into findings. A call to
 * check holds the lock from start to end, since the answers, the documents seen and the time of
 * the next probe are shared between threads. Links go through the remembered answers first, and
 * just the unknown ones reach the throttled client.
 */
#include "markdown/links/ExternalLinkChecker.h"

#include <thread>
#include <utility>

#include "errors/Errors.h"
#include "markdown/Findings.h"

namespace vostrela::markdown {
namespace {

constexpr std::size_t kMaxRemembered = 100'000;
constexpr int kMethodNotAllowed = 405;

}  // namespace

// Whole milliseconds: a rate of 10 gives 100 ms between probes, and a rate above 1000 gives 0, so
// no pause.
ExternalLinkChecker::ExternalLinkChecker(std::chrono::milliseconds timeout, int rate_limit,
                                         std::chrono::milliseconds answer_lifetime)
    : client_(timeout),
      minimumInterval_(rate_limit > 0 ? 1000 / rate_limit : 0),
      answerLifetime_(answer_lifetime) {}

spi::Diagnostics ExternalLinkChecker::check(std::span<const LinkInfo> links,
                                            std::string_view source_path) {
  if (links.empty()) return {};
  const std::lock_guard lock(mutex_);
  startDocument(source_path);
  const Clock::time_point start = Clock::now();
  spi::Diagnostics diagnostics;
  for (const auto& [target, line] : links) {
    if (const Answer& fault = checkUrl(std::string(target))) {
      diagnostics.push_back(warning("broken-external-link", *fault, line_range(line)));
    }
  }
  // Moves the expiry by the time this call took, so that slow servers do not use up the lifetime
  // of the answers.
  expiry_ += Clock::now() - start;
  return diagnostics;
}

void ExternalLinkChecker::startDocument(std::string_view source_path) {
  // The expiry begins at the clock's zero point, so the first document also takes this branch and
  // sets a real one.
  if (documents_.find(source_path) || Clock::now() >= expiry_ ||
      documents_.size() + answers_.size() > kMaxRemembered) {
    documents_.clear();
    answers_.clear();
    expiry_ = Clock::now() + answerLifetime_;
  }
  // Must follow the clearing, or the document that opens a new run would not be recognised when it
  // returns.
  documents_.insert(source_path);
}

const ExternalLinkChecker::Answer& ExternalLinkChecker::checkUrl(const std::string& url) {
  const auto known = answers_.find(url);
  if (known != answers_.end()) return known->second;
  // Failures are remembered too. The reference stays good while the map grows, but not after
  // startDocument clears it.
  return answers_.emplace(url, probe(url)).first->second;
}

ExternalLinkChecker::Answer ExternalLinkChecker::probe(const std::string& url) {
  try {
    int status = statusOf({.method = "HEAD", .url = url, .discardBody = true});
    // Some servers refuse HEAD, so the URL is asked for again with a range that covers just its
    // first byte.
    if (status == kMethodNotAllowed) {
      status = statusOf({.url = url, .headers = {{"Range", "bytes=0-0"}}, .discardBody = true});
    }
    if (status >= 200 && status < 400) return std::nullopt;
    return "External link returned HTTP " + std::to_string(status) + ": " + url;
  } catch (const errors::InvalidArgumentError&) {
    return "Invalid URL: " + url;
  } catch (const errors::IoError& failure) {
    return "External link unreachable: " + url + " (" + failure.what() + ")";
  }
}

int ExternalLinkChecker::statusOf(const http::Request& request) {
  // Each request waits its turn, so a refused HEAD and its second try use two slots.
  throttle();
  return client_.send(request).status;
}

void ExternalLinkChecker::throttle() {
  std::this_thread::sleep_until(nextProbe_);
  // Counted from just before the request is sent, so a slow answer already covers part or all of
  // the pause.
  nextProbe_ = Clock::now() + minimumInterval_;
}

}  // namespace vostrela::markdown
