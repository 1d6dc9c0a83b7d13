/*
 * Shared checks that run any reader over a list of texts and compare the resulting trees or expect
 * a given error.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "json/Readers.h"
#include "json/Writer.h"

namespace json {

/// Each case is a text and its tree as compact JSON.
template <class Reader>
void expect_trees(Reader read, std::initializer_list<std::pair<std::string, std::string>> cases) {
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text.substr(0, 200));
    // Declared outside the macro, whose statement has a scope of its own, so that the next line
    // can still use it.
    Tree tree;
    EXPECT_NO_THROW(tree = read(text));
    EXPECT_EQ(tree.root().isMissing() ? "missing" : write_compact(tree.root()), expected);
  }
}

template <class Error, class Reader>
void expect_rejected(Reader read, std::initializer_list<std::string> texts) {
  for (const std::string& text : texts) EXPECT_THROW(read(text), Error) << text.substr(0, 200);
}

}  // namespace json
