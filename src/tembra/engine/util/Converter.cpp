/*
 * Turns a payload into JSON with the reader that fits the format chosen at construction. The
 * constructor loads a schema for Protobuf and Avro, so a missing option or an unusable schema
 * fails before a payload arrives. After that the public conversion wraps the private one, which
 * picks the reader, and gives its failures one form. Both conversions are const and leave the
 * members as the constructor set them.
 */
#include "tembra/engine/util/Converter.h"

#include <utility>

#include "errors/Errors.h"
#include "io/Files.h"
#include "json/Builder.h"
#include "json/Readers.h"
#include "tembra/engine/util/conversion/Html.h"
#include "tembra/engine/util/conversion/Markdown.h"
#include "tembra/engine/util/conversion/Tables.h"
#include "text/Unicode.h"
#include "text/Utf8.h"

namespace tembra::engine {
namespace {

const std::string& required(const std::optional<std::string>& option, const std::string& name,
                            ConversionFormat format) {
  if (option) return *option;
  throw errors::InvalidArgumentError("The format " + std::string(display(format)) + " needs a '" +
                                     name + "'");
}

}  // namespace

Converter::Converter(ConversionFormat format, const ConversionOptions& options)
    : format_(format), selector_(options.selector) {
  // At most one of the two schema members gets set, and neither for a text format; convert() tests
  // them before it looks at the format.
  if (format == ConversionFormat::PROTOBUF) {
    const std::string& file = required(options.schema, "schema", format);
    messageType_.emplace(file, required(options.message, "message", format));
  } else if (format == ConversionFormat::AVRO) {
    avroSchema_.emplace(io::read_utf8_file(required(options.schema, "schema", format)));
  }
}

json::Tree Converter::convertToJson(std::string payload) const {
  try {
    json::Tree tree = convert(std::move(payload));
    // A missing root, as blank text gives, becomes a JSON null, so the caller gets a value.
    return tree.root().isMissing() ? json::copy_tree(json::Value::null()) : tree;
  } catch (const std::exception& failure) {
    throw errors::IoError(
        "Cannot convert from " + std::string(display(format_)) + ": " + errors::describe(failure),
        std::current_exception());
  }
}

json::Tree Converter::convert(std::string payload) const {
  if (messageType_) return messageType_->decode(payload);
  if (avroSchema_) return avroSchema_->decode(payload);

  // The binary formats have returned above, since their bytes need not be UTF-8.
  if (text::find_invalid_utf8(payload)) throw errors::IoError("the text is not valid UTF-8");
  const std::string_view content = text::without_byte_order_mark(payload);
  if (text::is_blank(content)) return {};
  switch (format_) {
    case ConversionFormat::XML: return json::read_xml(content);
    case ConversionFormat::YAML: return json::read_yaml(content);
    case ConversionFormat::CSV: return conversion::convertDelimitedToJson(content, ',');
    case ConversionFormat::TSV: return conversion::convertDelimitedToJson(content, '\t');
    case ConversionFormat::PSV: return conversion::convertDelimitedToJson(content, '|');
    case ConversionFormat::HTML: return conversion::convertHtmlToJson(content, selector_);
    case ConversionFormat::MARKDOWN: return conversion::convertMarkdownToJson(content, selector_);
    // Only JSON arrives here: Protobuf and Avro have returned through their schemas.
    default: return json::read_whole_json(std::move(payload));
  }
}

}  // namespace tembra::engine
