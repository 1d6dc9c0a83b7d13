#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Metrics for any number of threads. `write` gives the Prometheus text format; it opens
// prometheus-cpp on first use, and throws RuntimeError when it cannot.
namespace metrics {

inline constexpr std::string_view kMediaType = "text/plain; version=0.0.4; charset=utf-8";

struct Description {
  std::string name;
  std::string help;
  std::vector<std::string> labels;
};

/// One for each label. Every combination is kept for good, so they must not come from outside.
using LabelValues = std::vector<std::string>;

class Counter {
 public:
  explicit Counter(Description description) : description_(std::move(description)) {}

  void increment(const LabelValues& labels);
  std::string write() const;

 private:
  const Description description_;
  mutable std::mutex mutex_;
  std::map<LabelValues, std::uint64_t> series_;
};

class Histogram {
 public:
  /// The upper bounds of the buckets, ascending and without infinity.
  Histogram(Description description, std::vector<double> bounds);

  void observe(const LabelValues& labels, double value);
  std::string write() const;

 private:
  struct Series {
    std::vector<std::uint64_t> counts;
    double sum = 0;
  };

  const Description description_;
  std::vector<double> bounds_;
  mutable std::mutex mutex_;
  std::map<LabelValues, Series> series_;
};

}  // namespace metrics
