/*
 * Feeds each ended operation into a duration histogram and a counter, and writes both as one text,
 * the counter first. The label values that onOperation builds must stand in the order of the label
 * names declared with the two metrics below.
 */
#pragma once

#include <string>

#include "metrics/Metrics.h"
#include "tembra/engine/OperationObserver.h"

namespace tembra::engine {

/// Counts and times the operations of a capability.
class OperationMetrics : public OperationObserver {
 public:
  void onOperation(const OperationRecord& record) override {
    metrics::LabelValues labels{std::string(record.exposeNamespace), std::string(record.name)};
    durations_.observe(labels, std::chrono::duration<double>(record.duration).count());
    // The outcome joins the labels after the histogram has been fed, since that metric declares
    // two labels and the counter three.
    labels.emplace_back(name_of(record.outcome));
    operations_.increment(labels);
  }

  /// In the Prometheus text format.
  std::string write() const { return operations_.write() + durations_.write(); }

 private:
  metrics::Counter operations_{{"tembra_operations_total",
                                "Operations that have ended.",
                                {"namespace", "operation", "outcome"}}};
  metrics::Histogram durations_{{"tembra_operation_duration_seconds",
                                 "How long operations took.",
                                 {"namespace", "operation"}},
                                {0.001, 0.005, 0.01, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 5, 10, 30}};
};

}  // namespace tembra::engine
