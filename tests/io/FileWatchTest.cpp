/*
 * Checks that a watch notices changes only to files looked at while a recording was active,
 * including one that was absent then.
 */
#include "io/FileWatch.h"

#include <gtest/gtest.h>

#include "io/Files.h"
#include "support/TempDir.h"

namespace {

TEST(FileWatchTest, SeesEditedRemovedAndNewFilesThatWereLookedAt) {
  const support::TempDir dir;
  const std::string read = dir.write("read", "one");
  const std::string later = dir.write("later", "one");
  io::FileWatch watch;
  {
    const io::FileWatch::Recording recording(watch);
    io::read_file(read);
    io::is_regular_file(dir.path() + "/absent");
  }
  io::read_file(later);
  dir.write("later", "two");
  EXPECT_FALSE(watch.hasChanged());

  dir.write("read", "two");
  EXPECT_TRUE(watch.hasChanged());
  std::filesystem::remove(read);
  EXPECT_TRUE(watch.hasChanged());
  // The file is a new one with the old content, and that counts as unchanged.
  dir.write("read", "one");
  EXPECT_FALSE(watch.hasChanged());
  dir.write("absent", "");
  EXPECT_TRUE(watch.hasChanged());
}

}  // namespace
