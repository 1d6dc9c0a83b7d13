/*
 * Keeps counts and sums per combination of label values, and renders them as text through a
 * library opened at run time. Updates change a map under the object's mutex. A write copies that
 * map into the library's structures under the same mutex and releases it before serializing, so
 * that formatting holds up no thread that counts.
 */
#include "metrics/Metrics.h"

#include <prometheus/metric_family.h>

#include <algorithm>
#include <limits>
#include <sstream>

#include "dynlib/Library.h"

namespace metrics {
namespace {

// Debian has this C++ library only as a shared one, and linking it would slow every start. So the
// numbers are kept here, and only TextSerializer::Serialize is called, by its name in the C++ ABI.
struct Prometheus : dynlib::Library {
  using Serialize = void(const void* serializer, std::ostream&,
                         const std::vector<prometheus::MetricFamily>&);

  Prometheus() : Library("libprometheus-cpp-core.so.1.0") {}

  // The cast checks nothing, so the mangled name and the Serialize type must agree. A const member
  // function takes its object as a hidden first argument, which the type spells out.
  Serialize* const serialize = reinterpret_cast<Serialize*>(findSymbol(
      "_ZNK10prometheus14TextSerializer9SerializeERSoRKSt6vectorINS_12MetricFamilyESaIS3_EE"));
};

std::string serialize(const Description& description, prometheus::MetricType type,
                      std::vector<prometheus::ClientMetric> series) {
  std::ostringstream out;
  // The serializer has no state.
  dynlib::open<Prometheus>().serialize(
      nullptr, out, {{description.name, description.help, type, std::move(series)}});
  return out.str();
}

// Pairs values with label names by position. More values than names throw std::out_of_range here,
// at the write, not when they were counted.
prometheus::ClientMetric labelled(const Description& description, const LabelValues& values) {
  prometheus::ClientMetric metric;
  for (std::size_t index = 0; index < values.size(); ++index) {
    metric.label.push_back({description.labels.at(index), values[index]});
  }
  return metric;
}

}  // namespace

void Counter::increment(const LabelValues& labels) {
  const std::lock_guard lock(mutex_);
  ++series_[labels];
}

std::string Counter::write() const {
  std::vector<prometheus::ClientMetric> metrics;
  std::unique_lock lock(mutex_);
  for (const auto& [labels, count] : series_) {
    metrics.emplace_back(labelled(description_, labels)).counter.value = static_cast<double>(count);
  }
  lock.unlock();
  return serialize(description_, prometheus::MetricType::Counter, std::move(metrics));
}

Histogram::Histogram(Description description, std::vector<double> bounds)
    : description_(std::move(description)), bounds_(std::move(bounds)) {
  // Gives a value above all the given bounds a bucket too.
  bounds_.push_back(std::numeric_limits<double>::infinity());
}

void Histogram::observe(const LabelValues& labels, double value) {
  // Bounds are inclusive: with 1 and 5, a value of 1 goes to bucket 0, 3 to bucket 1 and 9 to
  // bucket 2. The bounds no longer change after construction, so this needs no lock.
  const auto bucket = std::ranges::lower_bound(bounds_, value) - bounds_.begin();
  const std::lock_guard lock(mutex_);
  Series& series = series_[labels];
  // Fills a new series with zeros and changes nothing later.
  series.counts.resize(bounds_.size());
  ++series.counts[bucket];
  series.sum += value;
}

std::string Histogram::write() const {
  std::vector<prometheus::ClientMetric> metrics;
  std::unique_lock lock(mutex_);
  for (const auto& [labels, series] : series_) {
    auto& histogram = metrics.emplace_back(labelled(description_, labels)).histogram;
    histogram.sample_sum = series.sum;
    for (std::size_t bucket = 0; bucket < series.counts.size(); ++bucket) {
      // Buckets are written cumulatively: counts of 2, 0 and 1 become 2, 2 and 3, and the last is
      // the total.
      histogram.sample_count += series.counts[bucket];
      histogram.bucket.push_back({histogram.sample_count, bounds_[bucket]});
    }
  }
  lock.unlock();
  return serialize(description_, prometheus::MetricType::Histogram, std::move(metrics));
}

}  // namespace metrics
