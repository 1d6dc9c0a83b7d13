#include "logging/Logger.h"

#include <gtest/gtest.h>

namespace logging {
namespace {

TEST(Logger, WritesOneLineToStandardErrorOnly) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Logger("a.Name").warn("{} two\r\nlines");
  const std::string record = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(record.ends_with("Z [warning] a.Name: {} two\\r\\nlines\n")) << record;
}

}  // namespace
}  // namespace logging
