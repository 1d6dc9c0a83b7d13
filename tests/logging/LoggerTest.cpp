#include "logging/Logger.h"

#include <gtest/gtest.h>

namespace logging {
namespace {

TEST(Logger, WritesOneLineToStandardErrorOnly) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Logger("a.Name").warn("{} two\r\nlines\t\x1B[2K\x0B\x7F\u009B é\xFF");
  const std::string record = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(record.ends_with(
      "Z [warning] a.Name: {} two\\r\\nlines\t\\u001b[2K\\u000b\\u007f\\u009b é\\xff\n"))
      << record;
}

}  // namespace
}  // namespace logging
