/*
 * Checks schemes, percent-encoding and Base64 on good input and on malformed input, which gives no
 * value.
 */
#include <gtest/gtest.h>

#include "text/Base64.h"
#include "text/Url.h"

namespace text {
namespace {

TEST(Url, TellsSchemesFromPaths) {
  for (const char* url : {"tel:1", "HTTP://x", "git+ssh:"}) EXPECT_TRUE(starts_with_scheme(url));
  // A single letter before the colon is a drive, not a scheme.
  for (const char* path : {"", "ab", "c:/x", "1a:b", "a/b:c", ":a"}) {
    EXPECT_FALSE(starts_with_scheme(path)) << path;
  }
}

TEST(Url, EncodesAndDecodesPercents) {
  EXPECT_EQ(percent_encode("a-~ /é&"), "a-~%20%2F%C3%A9%26");
  EXPECT_EQ(percent_decode("a+%2f%C3%A9"), "a+/é");
  // The flag turns a literal plus into a space, while an escaped %2B still gives a plus.
  EXPECT_EQ(percent_decode("a+%2B", true), "a +");
  for (const char* malformed : {"%", "a%2", "%2g", "%-1"}) EXPECT_FALSE(percent_decode(malformed));
}

TEST(Base64, RoundTripsAndRejectsOtherForms) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foob", "Zm9vYg=="}, {"\xFB\xFF\xFF", "+///"}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(base64_encode(bytes), text);
    EXPECT_EQ(base64_decode(text), bytes);
  }
  // The URL form swaps + and / for - and _ and goes without padding, which the standard form
  // insists on.
  EXPECT_EQ(base64_encode("\xFB\xFF", Base64::Url), "-_8");
  EXPECT_EQ(base64_decode("-_8", Base64::Url), "\xFB\xFF");
  for (const char* malformed : {"Zg", "Z===", "Zg=a", "-_8="})
    EXPECT_FALSE(base64_decode(malformed));
}

}  // namespace
}  // namespace text
