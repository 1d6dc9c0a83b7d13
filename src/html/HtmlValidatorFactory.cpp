/*
 * Turns the configured profile name into a profile object and gives it to a new validator, which
 * then owns it. Letter case in the name does not matter, and without a name the generic profile is
 * used.
 */
#include "html/HtmlValidatorFactory.h"

#include "html/HtmlValidator.h"
#include "text/Unicode.h"

namespace vostrela::html {
namespace {

// Expects a lower-case name. One that matches nothing gets the generic profile, with no error.
std::unique_ptr<HtmlProfile> profile_named(std::string_view name) {
  if (name == "document") return std::make_unique<DocumentHtmlProfile>();
  if (name == "fragment") return std::make_unique<FragmentHtmlProfile>();
  if (name == "email") return std::make_unique<EmailHtmlProfile>();
  if (name == "embedded-ui") return std::make_unique<EmbeddedUiHtmlProfile>();
  return std::make_unique<GenericHtmlProfile>();
}

}  // namespace

std::unique_ptr<spi::Validator> HtmlValidatorFactory::create(
    const spi::ValidatorConfig& config) const {
  const std::string name = config.get<std::string>("profile").value_or("generic");
  return std::make_unique<HtmlValidator>(profile_named(text::to_lower(name)));
}

}  // namespace vostrela::html
