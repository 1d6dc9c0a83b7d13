/*
 * Shared tools of the markdown tests: they turn text into documents, build validators from
 * properties and compare findings exactly, including their order.
 */
#pragma once

#include <gtest/gtest.h>

#include "markdown/Findings.h"
#include "markdown/MarkdownValidatorFactory.h"
#include "support/Printers.h"

namespace vostrela::markdown {

using spi::Diagnostics;

// Without a path, relative links are not looked up, so tests of other checks can use made-up
// targets.
inline spi::Document document_of(const std::string& content) {
  return spi::Document::fromString(content, "markdown", std::nullopt);
}

inline spi::Document document_of(const std::string& content, const std::string& path) {
  return spi::Document::fromString(content, "markdown", path);
}

inline std::unique_ptr<spi::Validator> validator_with(spi::PropertyMap properties = {}) {
  return MarkdownValidatorFactory().create(spi::ValidatorConfig(std::move(properties)));
}

// Expects LF line ends; a CR LF already in the text would become CR CR LF.
inline std::string with_crlf(std::string_view content) {
  std::string twin;
  for (const char character : content) {
    if (character == '\n') twin += '\r';
    twin += character;
  }
  return twin;
}

struct FindingsCase {
  std::string content;
  Diagnostics expected;
};

/// Each text, and its twin with CR LF line ends, must give exactly the expected findings.
inline void expect_findings(std::initializer_list<FindingsCase> cases,
                            spi::PropertyMap properties = {}) {
  // One validator handles all the cases, so state left over from one text would spoil the findings
  // of the next.
  const auto validator = validator_with(std::move(properties));
  for (const auto& [content, expected] : cases) {
    EXPECT_EQ(validator->validate(document_of(content)), expected) << content;
    EXPECT_EQ(validator->validate(document_of(with_crlf(content))), expected)
        << "CR LF: " << content;
  }
}

}  // namespace vostrela::markdown
