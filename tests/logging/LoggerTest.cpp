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

TEST(Logger, CutsALongMessageBetweenCharactersAndSaysSo) {
  const std::size_t limit = Logger::kMaxMessageSize;
  const std::string start(limit - 1, 'a');
  const std::pair<std::string, std::string> cases[] = {
      {std::string(limit, 'a'), std::string(limit, 'a')},
      {start + "\x1B\x1B", start + "\\u001b... (cut from 4097 bytes)"},
      {start + "\u00e9", start + "... (cut from 4097 bytes)"},
      {start + "\xFF" + std::string(std::size_t{8} << 20, '\n'),
       start + "\\xff... (cut from 8392704 bytes)"},
  };
  for (const auto& [message, shown] : cases) {
    testing::internal::CaptureStderr();
    Logger("a").info(message);
    const std::string record = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(record.ends_with("Z [info] a: " + shown + '\n')) << record.substr(0, 40);
  }
}

}  // namespace
}  // namespace logging
