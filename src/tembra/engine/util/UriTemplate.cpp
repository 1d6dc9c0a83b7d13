/*
 * Cuts a template into names and the literals around them, then matches and expands by walking
 * both lists together. There is one literal more than there are names: "/a/{x}/b" gives "/a/" and
 * "/b" around "x".
 */
#include "tembra/engine/util/UriTemplate.h"

#include "errors/Errors.h"
#include "text/Url.h"
#include "text/Utf8.h"

namespace tembra::engine {
namespace {

constexpr std::size_t kNowhere = std::string_view::npos;

std::optional<std::string> decode_variable(std::string_view written) {
  // Delimiters are looked for before decoding, so "a%2Fb" passes and gives "a/b", while a plain
  // "/" is refused.
  if (written.empty() || written.find_first_of("/?#") != kNowhere) return std::nullopt;
  auto value = text::percent_decode(written);
  if (value && text::find_invalid_utf8(*value)) return std::nullopt;
  return value;
}

}  // namespace

UriTemplate::UriTemplate(std::string_view source) {
  std::string_view rest = source;
  for (std::size_t open; (open = rest.find_first_of("{}")) != kNowhere;) {
    const std::size_t close = rest.find_first_of("{}", open + 1);
    const bool is_variable =
        rest[open] == '{' && close != kNowhere && rest[close] == '}' && close > open + 1;
    // A brace at the very start is fine for the first variable. Later it means that two variables
    // touch, as in "{a}{b}", with nothing to tell where one ends.
    if (!is_variable || (open == 0 && !names_.empty())) {
      throw errors::InvalidArgumentError("Invalid URI template: " + std::string(source));
    }
    literals_.emplace_back(rest.substr(0, open));
    names_.emplace_back(rest.substr(open + 1, close - open - 1));
    rest.remove_prefix(close + 1);
  }
  literals_.emplace_back(rest);
}

std::optional<std::vector<UriTemplate::Variable>> UriTemplate::match(std::string_view uri) const {
  if (!uri.starts_with(literals_.front())) return std::nullopt;
  uri.remove_prefix(literals_.front().size());

  std::vector<Variable> variables;
  for (std::size_t index = 0; index < names_.size(); ++index) {
    const std::string& after = literals_[index + 1];
    // Searching from 1 keeps a variable from being empty. The last one searches backwards, so
    // "/f/{n}.txt" finds "a.txt" in "/f/a.txt.txt".
    const std::size_t end = index + 1 == names_.size() ? uri.rfind(after) : uri.find(after, 1);
    if (end == kNowhere) return std::nullopt;
    auto value = decode_variable(uri.substr(0, end));
    if (!value) return std::nullopt;
    variables.push_back({names_[index], std::move(*value)});
    uri.remove_prefix(end + after.size());
  }
  // The literal found last need not end the URI: "/f/a.txt.bak" leaves ".bak" here and is no
  // match.
  if (!uri.empty()) return std::nullopt;
  return variables;
}

std::string UriTemplate::expand(
    const std::function<std::string(const std::string& name)>& value_of) const {
  std::string uri = literals_.front();
  for (std::size_t index = 0; index < names_.size(); ++index) {
    uri += text::percent_encode(value_of(names_[index])) + literals_[index + 1];
  }
  return uri;
}

}  // namespace tembra::engine
