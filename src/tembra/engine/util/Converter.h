#pragma once

#include <optional>
#include <string>

#include "avrodata/Schema.h"
#include "json/Tree.h"
#include "protodata/MessageType.h"
#include "tembra/engine/util/ConversionFormat.h"

namespace tembra::engine {

struct ConversionOptions {
  /// The ".proto" file or the Avro schema file.
  std::optional<std::string> schema{};
  /// The name of the Protobuf message.
  std::optional<std::string> message{};
  /// The id of an HTML table, or the heading of a Markdown section.
  std::optional<std::string> selector{};
};

/// Converts the payloads of one consumed operation to JSON, on any number of threads.
class Converter {
 public:
  /// Reads the schema. Throws InvalidArgumentError or IoError.
  explicit Converter(ConversionFormat format, const ConversionOptions& options = {});

  ConversionFormat format() const { return format_; }

  /// A blank text is null. Throws IoError for a payload that is malformed or out of bounds.
  json::Tree convertToJson(std::string payload) const;

 private:
  json::Tree convert(std::string payload) const;

  ConversionFormat format_;
  std::optional<std::string> selector_;
  std::optional<protodata::MessageType> messageType_;
  std::optional<avrodata::Schema> avroSchema_;
};

}  // namespace tembra::engine
