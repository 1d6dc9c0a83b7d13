/*
 * Opens three library descriptions to check that a loaded symbol can be called and that the error
 * names the missing library or function.
 */
#include "dynlib/Library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "errors/Errors.h"
#include "support/Helpers.h"

extern "C" void no_such_function();

namespace dynlib {
namespace {

struct Present : Library {
  Present() : Library("libc.so.6") {}
  DYNLIB_SYMBOL(getpid);
};

struct Absent : Library {
  Absent() : Library("libabsent.so.1") {}
};

// Inherits a library that loads, so the missing function is the sole cause of failure.
struct Incomplete : Present {
  DYNLIB_SYMBOL(no_such_function);
};

TEST(Library, FindsFunctionsAndNamesWhatIsMissing) {
  EXPECT_EQ(open<Present>().getpid(), ::getpid());
  EXPECT_TRUE(support::message_of<errors::RuntimeError>(open<Absent>)
                  .starts_with("Cannot load the library libabsent.so.1: "));
  EXPECT_EQ(support::message_of<errors::RuntimeError>(open<Incomplete>),
            "The library libc.so.6 has no no_such_function");
}

}  // namespace
}  // namespace dynlib
