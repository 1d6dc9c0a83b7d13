/*
 * Tests the text that a counter and a histogram write in the Prometheus format.
 */
#include "metrics/Metrics.h"

#include <gtest/gtest.h>

namespace {

// Equal labels share one line, and the quote and the line feed are written as escapes.
TEST(MetricsTest, CounterEscapesItsLabels) {
  metrics::Counter counter({"calls_total", "Calls.", {"name"}});
  for (const char* name : {"a", "b\"\n", "a"}) counter.increment({name});
  EXPECT_EQ(counter.write(), R"(# HELP calls_total Calls.
# TYPE calls_total counter
calls_total{name="a"} 2
calls_total{name="b\"\n"} 1
)");
}

// The value 1.0 falls in the bucket with bound 1; the next bucket adds 1.5 to it, and the last one
// also holds 7.
TEST(MetricsTest, HistogramBucketsAreCumulativeAndIncludeTheirBound) {
  metrics::Histogram histogram({"size", "Sizes.", {}}, {1, 2});
  for (const double value : {1.0, 1.5, 7.0}) histogram.observe({}, value);
  EXPECT_EQ(histogram.write(), R"(# HELP size Sizes.
# TYPE size histogram
size_count 3
size_sum 9.5
size_bucket{le="1"} 1
size_bucket{le="2"} 2
size_bucket{le="+Inf"} 3
)");
}

}  // namespace
