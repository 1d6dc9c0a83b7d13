/*
 * Checks the detection of repeated names in a mapping, fed by the YAML and JSON scanners. A
 * handler passes each token on to the detector, and the result is flattened to a path, the name
 * and two offsets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/RepeatedNames.h"

namespace json {
namespace {

class Follower final : public TokenHandler {
 public:
  RepeatedNames repeats;

 private:
  bool onToken(const Token& token) override { return repeats.follow(token); }
};

/// The path as "a/0/b", the name, and both offsets.
std::string describe(const std::optional<RepeatedName>& repeated) {
  if (!repeated) return "none";
  std::string text;
  for (const auto& step : repeated->path) {
    // A step is either a name in a mapping or an index in a sequence.
    const auto* name = std::get_if<std::string>(&step);
    text += (name ? *name : std::to_string(std::get<std::size_t>(step))) + "/";
  }
  return text + repeated->name + " " + std::to_string(repeated->first) + " " +
         std::to_string(repeated->second);
}

TEST(RepeatedNames, FindTheFirstNameThatAMappingRepeats) {
  const std::pair<std::string, std::string> yaml_cases[] = {
      {"a: 1\nb: 2", "none"},
      {"a: 1\na: 2", "a 0 5"},
      {"a: [1, {b: 1}, {b: 1, c: [x, {d: 1, d: 2}]}]", "a/2/c/1/d 30 36"},
      {"a: {b: 1}\nc: {b: 1, b: 2}", "c/b 14 20"},
      {"- {a: 1}\n- [1, {a: 1, 'a': 2}]", "1/1/a 16 22"},
      {"a: 1\n---\na: 1", "none"},
      {"x: &k {a: 1}\ny: *k\nz: {a: 1}", "none"},
  };
  for (const auto& [text, expected] : yaml_cases) {
    // The detector keeps state between tokens, so each text gets a new one.
    Follower follower;
    scan_yaml(text, follower);
    EXPECT_EQ(describe(follower.repeats.found()), expected) << text;
  }
  Follower follower;
  scan_json(R"([{"a": {}}, {"a": 1, "b": {"a": 2}, "a": 3}])", follower);
  // Offsets point at the opening quote: the second object starts at 12 and its first "a" at 13.
  EXPECT_EQ(describe(follower.repeats.found()), "1/a 13 36");
}

}  // namespace
}  // namespace json
