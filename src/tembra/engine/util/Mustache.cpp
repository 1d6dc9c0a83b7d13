/*
 * Renders Mustache templates against JSON values, with the kainjow library only as parser. Its
 * tree of components is walked by Renderer, which keeps a stack of scopes, one more for each
 * section it is in. Output is gathered line by line, because only at a line's end is it known
 * whether the line held nothing but tags. The free find() and text_of() supply the lookup and the
 * text of values.
 */
#include "tembra/engine/util/Mustache.h"

#include <kainjow/mustache.hpp>
#include <vector>

#include "errors/Errors.h"
#include "json/Writer.h"
#include "text/Unicode.h"

namespace tembra::engine::mustache {
namespace {

using Component = kainjow::mustache::component<std::string>;
using Tag = kainjow::mustache::tag_type;

Component parse(std::string_view source) {
  kainjow::mustache::context<std::string> no_data;
  kainjow::mustache::context_internal<std::string> context(no_data);
  Component root;
  std::string problem;
  // The constructor does the whole parse and fills root or problem; the object is not used again.
  const kainjow::mustache::parser<std::string> parser(std::string(source), context, root, problem);
  if (!problem.empty()) throw errors::RuntimeError("Invalid template: " + problem);
  return root;
}

// Zero, an empty string and an empty object are not falsy, so a section over them is written.
bool is_falsy(json::Value value) {
  if (value.isBoolean()) return !value.asBoolean();
  return value.isMissing() || value.isNull() || (value.isArray() && value.size() == 0);
}

// The library's own renderer wants all the data copied into its types, in which booleans, arrays
// and objects have no text.
class Renderer {
 public:
  explicit Renderer(json::Value variables) : scopes_{variables} {}

  std::string render(const Component& root) && {
    writeChildren(root);
    endLine("");
    return std::move(output_);
  }

 private:
  void writeChildren(const Component& parent) {
    for (const Component& child : parent.children) write(child);
  }

  void write(const Component& part) {
    if (part.is_newline()) return endLine(part.text);
    switch (part.tag.type) {
      case Tag::text: line_ += part.text; break;
      case Tag::variable:
      case Tag::unescaped_variable: line_ += text_of(lookUp(part.tag.name)); break;
      case Tag::section_begin:
      case Tag::section_begin_inverted: writeSection(part); break;
      default: lineHasTag_ = true;
    }
  }

  void writeSection(const Component& section) {
    const json::Value value = lookUp(section.tag.name);
    if (section.tag.type == Tag::section_begin_inverted) {
      // The current scope is pushed again, so names mean the same inside an inverted section.
      if (is_falsy(value)) writeBody(section, scopes_.back());
    } else if (value.isArray()) {
      for (const json::Value element : value.elements()) writeBody(section, element);
    } else if (!is_falsy(value)) {
      writeBody(section, value);
    }
    // Set again after the body, whose line ends cleared the flag, so that a closing tag alone on
    // its line leaves no blank line.
    lineHasTag_ = true;
  }

  void writeBody(const Component& section, json::Value scope) {
    lineHasTag_ = true;
    scopes_.push_back(scope);
    writeChildren(section);
    scopes_.pop_back();
  }

  // A section tag or a comment that stands alone takes its line with it.
  void endLine(std::string_view line_end) {
    // A variable does not set the flag, so a line with just an empty value is kept as a blank
    // line.
    if (!lineHasTag_ || line_.find_first_not_of(" \t") != std::string::npos) {
      output_.append(line_).append(line_end);
    }
    line_.clear();
    lineHasTag_ = false;
  }

  json::Value lookUp(std::string_view name) const {
    if (name == ".") return scopes_.back();
    const std::string_view first = name.substr(0, name.find('.'));
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
      // The innermost scope with the first part decides: for "pet.name", an inner pet without a
      // name hides the outer pet's name.
      if (!(*scope)[first].isMissing() || !(*scope)[name].isMissing()) return find(*scope, name);
    }
    return {};
  }

  std::vector<json::Value> scopes_;
  std::string output_;
  std::string line_;
  bool lineHasTag_ = false;
};

}  // namespace

std::string text_of(json::Value value) {
  if (value.isMissing() || value.isNull()) return "";
  return value.isString() ? value.text() : json::write_compact(value);
}

json::Value find(json::Value variables, std::string_view name) {
  // A key that itself contains the dots wins over the nested path.
  if (const json::Value value = variables[name]; !value.isMissing()) return value;
  for (const std::string_view member : text::split(name, '.')) variables = variables[member];
  return variables;
}

std::vector<std::string> variable_names(std::string_view source) {
  std::vector<std::string> names;
  // Looks at top-level parts only; a repeated placeholder is listed each time.
  for (const Component& part : parse(source).children) {
    if (part.tag.type == Tag::variable || part.tag.type == Tag::unescaped_variable) {
      names.push_back(part.tag.name);
    }
  }
  return names;
}

std::string render(std::string_view source, json::Value variables) {
  if (source.find("{{") == std::string_view::npos) return std::string(source);
  return Renderer(variables).render(parse(source));
}

}  // namespace tembra::engine::mustache
