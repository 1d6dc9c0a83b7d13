#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "json/Tree.h"

namespace protodata {

/// A message type of Protocol Buffers that decodes data, on any number of threads.
class MessageType {
 public:
  /// `name` may leave out the file's package. Imports are looked for in the file's folder, then
  /// among the well-known types. Throws InvalidArgumentError.
  MessageType(const std::string& proto_file, const std::string& name);

  /// An object by the fields' declared names. A field that can be absent is left out when it is;
  /// enums are names and bytes are base64. Throws json::ParseError.
  json::Tree decode(std::string_view bytes) const;

 private:
  class Definition;

  std::shared_ptr<const Definition> definition_;
};

}  // namespace protodata
