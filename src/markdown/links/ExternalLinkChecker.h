#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "http/Client.h"
#include "markdown/links/LinkInfo.h"
#include "spi/Diagnostic.h"
#include "text/StringSet.h"

namespace vostrela::markdown {

/// Probes http and https links, one at a time however many threads ask, and each URL once per run.
///
/// A server keeps its checker through many runs and does not say where one ends. So the answers are
/// forgotten when a document comes a second time, and when they have grown old or many.
class ExternalLinkChecker {
 public:
  /// The rate is in probes per second, and unlimited below 1. The time spent probing does not count
  /// towards the lifetime of answers. Throws InvalidArgumentError unless the time-out is positive.
  ExternalLinkChecker(std::chrono::milliseconds timeout, int rate_limit,
                      std::chrono::milliseconds answer_lifetime = std::chrono::minutes(1));

  spi::Diagnostics check(std::span<const LinkInfo> links, std::string_view source_path);

 private:
  using Clock = std::chrono::steady_clock;
  /// The message of a finding; absent for a URL that is reachable.
  using Answer = std::optional<std::string>;

  void startDocument(std::string_view source_path);
  const Answer& checkUrl(const std::string& url);
  Answer probe(const std::string& url);
  int statusOf(const http::Request& request);
  void throttle();

  const http::Client client_;
  const std::chrono::milliseconds minimumInterval_;
  const std::chrono::milliseconds answerLifetime_;

  std::mutex mutex_;
  Clock::time_point nextProbe_{};
  Clock::time_point expiry_{};
  text::StringSet documents_;
  std::unordered_map<std::string, Answer> answers_;
};

}  // namespace vostrela::markdown
