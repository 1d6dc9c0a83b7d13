/*
 * Floods a collector with 200,000 equal diagnostics, then adds three that each differ from them in
 * one field: severity, path or message. The flood must be cut, and the three must survive, in
 * order, at the end.
 */
#include "spi/DiagnosticCollector.h"

#include <gtest/gtest.h>

#include "support/Printers.h"

namespace vostrela::spi {
namespace {

TEST(DiagnosticCollector, LeavesOutOnlyTheRepeatsOfAFlood) {
  const Diagnostic repeated{Severity::WARN, "code", "message", "$.a"};
  const Diagnostics others = {{Severity::ERROR, "code", "message", "$.a"},
                              {Severity::WARN, "code", "message", "$.b"},
                              {Severity::WARN, "code", "another", "$.a"}};
  DiagnosticCollector collector;
  for (int count = 0; count < 200'000; ++count) collector.add(repeated);
  for (const Diagnostic& other : others) collector.add(other);

  const Diagnostics kept = std::move(collector).take();
  // Stops the test here if too few remain, so that `end() - 3` below stays in range.
  ASSERT_GT(kept.size(), 10'000u);
  EXPECT_LT(kept.size(), 100'000u);
  EXPECT_EQ(Diagnostics(kept.end() - 3, kept.end()), others);
}

}  // namespace
}  // namespace vostrela::spi
