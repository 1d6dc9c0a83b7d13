#pragma once

#include <memory>
#include <string_view>

#include "json/Tree.h"

struct avro_obj_t;

namespace avrodata {

/// An Apache Avro schema that decodes data, on any number of threads. libavro is opened on demand.
class Schema {
 public:
  /// From the schema's JSON text. Throws InvalidArgumentError.
  explicit Schema(std::string_view text);

  /// One datum in the binary encoding. A union is the value of its branch, an enum its symbol, and
  /// "bytes" and "fixed" are base64. Throws json::ParseError.
  json::Tree decode(std::string_view bytes) const;

 private:
  std::shared_ptr<avro_obj_t> root_;
};

}  // namespace avrodata
