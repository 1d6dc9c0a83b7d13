/*
 * Declares a validator that binds one profile to a parser and four checkers for its whole life.
 * Validation parses first, in the mode the profile gives, and then hands the result to the
 * checkers, two of which read the profile too.
 */
#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "html/HtmlAccessibilityChecker.h"
#include "html/HtmlAssetLinkChecker.h"
#include "html/HtmlParserFacade.h"
#include "html/HtmlProfile.h"
#include "html/HtmlSecurityChecker.h"
#include "html/HtmlStructureChecker.h"
#include "spi/Validator.h"

namespace vostrela::html {

/// Checks a page's structure, accessibility, security and local assets under one profile.
class HtmlValidator final : public spi::Validator {
 public:
  // The profile must not be null, since parsing and checking both dereference it.
  explicit HtmlValidator(std::unique_ptr<const HtmlProfile> profile)
      : profile_(std::move(profile)) {}

  spi::Diagnostics validate(const spi::Document& document) const override;

 private:
  spi::Diagnostics check(const HtmlParseResult& parsed, const spi::Document& document) const;
  HtmlParseResult parse(const spi::Document& document, std::string_view content) const;

  std::unique_ptr<const HtmlProfile> profile_;
  HtmlParserFacade parserFacade_;
  HtmlStructureChecker structureChecker_;
  HtmlAccessibilityChecker accessibilityChecker_;
  HtmlSecurityChecker securityChecker_;
  HtmlAssetLinkChecker assetLinkChecker_;
};

}  // namespace vostrela::html
