/*
 * Feeds the tree builder markup that breaks its parser, nests too deep or costs too much memory or
 * time, and compares the message of the resulting IoError. Every failure is followed by an
 * ordinary parse, so damage left behind by one source would show in the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "errors/Errors.h"
#include "htmltree/Tree.h"
#include "support/Helpers.h"

namespace htmltree {
namespace {

using support::numbered;
using support::repeat;

const std::string kBroken = "the parser cannot repair the markup";
const std::string kTooDeep = "elements are nested deeper than 498 levels";

std::string failure_of(const std::string& source) {
  return support::message_of<errors::IoError>([&] { Tree tree(source); });
}

TEST(Guard, TurnsHostileMarkupIntoAFailureAndGoesOn) {
  const std::pair<std::string, std::string> cases[] = {
      {"<table><svg><desc><![CDATA[a]]>b", kBroken},
      {"<table><math><td><mi><select></table>", kBroken},
      {"<table><math><select><mi><select><tr>", kBroken},
      {repeat("<div>", kMaxDepth - 1), kTooDeep},
      {repeat("<div>", 100'000), kTooDeep},
      {repeat("<b>", 100'000), kTooDeep},
      {repeat("<span>", 300'000) + "<frameset>", kTooDeep},
      {repeat("<table><td>", 100'000), kTooDeep},
      {"<p>" + numbered("<b id=", ">", 400) + repeat("<p>x", 20'000),
       "the markup takes too much memory for its size"},
      {"<p" + numbered(" a", "", 200'000) + ">", "the markup takes too much time for its size"},
  };
  for (const auto& [source, expected] : cases) {
    EXPECT_EQ(failure_of(source), expected) << source.substr(0, 60);
    EXPECT_EQ(Tree("<p>fine").root().text(), "fine");
  }
}

TEST(Guard, SpendsNoMemoryOnTheErrorsOfDeepSloppyMarkup) {
  // The html and body elements take two levels, so kMaxDepth - 2 spans are the deepest nesting
  // that still passes. With head, that makes kMaxDepth + 1 elements.
  const Tree tree(repeat("<span>", kMaxDepth - 2) + repeat("</tr>", 50'000));
  EXPECT_EQ(tree.elements().size(), kMaxDepth + 1);
}

TEST(Guard, KeepsThreadsApart) {
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < 4; ++thread) {
    threads.emplace_back([] {
      for (int round = 0; round < 200; ++round) {
        EXPECT_EQ(failure_of("<table><svg><desc><![CDATA[a]]>b"), kBroken);
        // Each p closes the one before it, so 100 of them stay flat and join html, head and body
        // to make 103.
        EXPECT_EQ(Tree(repeat("<p>a", 100)).elements().size(), 103u);
      }
    });
  }
}

}  // namespace
}  // namespace htmltree
