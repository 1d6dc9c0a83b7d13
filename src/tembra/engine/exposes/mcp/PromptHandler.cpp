/*
 * Renders prompts from a file or from the messages in the spec. render() finds the prompt, checks
 * its required arguments and then lets fill() replace the placeholders in each text.
 */
#include "tembra/engine/exposes/mcp/PromptHandler.h"

#include <algorithm>

#include "errors/Errors.h"
#include "io/Files.h"
#include "regex/Pattern.h"
#include "tembra/engine/util/Mustache.h"
#include "text/Utf8.h"

namespace tembra::engine {
namespace {

using Prompt = spec::McpServerPromptSpec;

// One pass, so that an argument's value is never searched for placeholders. A placeholder that
// names no argument of the prompt stays, since the text may be about templates.
std::string fill(std::string_view text, const Prompt& prompt, json::Value arguments) {
  // Names consist of letters, digits and underscores, so "{{user-name}}" is plain text. Being
  // static, the pattern is compiled once.
  static const regex::Pattern placeholder(R"(\{\{([a-zA-Z0-9_]+)\}\})");
  std::string filled;
  while (const auto groups = placeholder.find(text)) {
    const std::string_view whole = (*groups)[0];
    const std::string_view name = (*groups)[1];
    // An argument counts if it was passed, even undeclared, or if the prompt declares it, even
    // when no value came.
    const bool is_argument =
        !arguments[name].isMissing() ||
        std::ranges::count(prompt.arguments, name, &spec::McpPromptArgumentSpec::name) > 0;
    // The groups are views into text, so their pointers mark the cut. With "Hi {{name}}!" and the
    // name "Ann", this adds "Hi ", the next line adds "Ann", and "!" stays in text for the final
    // append.
    filled.append(text.data(), whole.data());
    filled.append(is_argument ? mustache::text_of(arguments[name]) : std::string(whole));
    text.remove_prefix(whole.data() + whole.size() - text.data());
  }
  return filled.append(text);
}

void require_arguments(const Prompt& prompt, json::Value arguments) {
  for (const spec::McpPromptArgumentSpec& argument : prompt.arguments) {
    const json::Value value = arguments[argument.name];
    // A null counts as missing, but an empty string does not.
    if (argument.required && (value.isMissing() || value.isNull())) {
      throw errors::InvalidArgumentError("Missing required argument: " + argument.name);
    }
  }
}

}  // namespace

PromptHandler::PromptHandler(std::span<const Prompt> prompts) : prompts_(prompts) {
  // A missing file is reported when the server is set up and not at the first use of the prompt.
  for (const Prompt& prompt : prompts) {
    if (prompt.location && !io::is_regular_file(*prompt.location)) {
      throw errors::InvalidArgumentError("Prompt file not found: " + *prompt.location);
    }
  }
}

std::vector<PromptHandler::RenderedMessage> PromptHandler::render(std::string_view name,
                                                                  json::Value arguments) const {
  const auto prompt = std::ranges::find(prompts_, name, &Prompt::name);
  if (prompt == prompts_.end()) {
    throw errors::InvalidArgumentError("Unknown prompt: " + std::string(name));
  }
  require_arguments(*prompt, arguments);

  if (prompt->location) {
    // The file is read at each call, so edits show without a restart.
    const std::string content = io::read_utf8_file(*prompt->location);
    return {{"user", fill(text::without_byte_order_mark(content), *prompt, arguments)}};
  }
  std::vector<RenderedMessage> messages;
  for (const auto& [role, text] : prompt->messages) {
    messages.push_back({role, fill(text, *prompt, arguments)});
  }
  return messages;
}

}  // namespace tembra::engine
