#pragma once

#include <google/protobuf/message.h>

#include "json/Tree.h"

namespace protodata {

/// The message as a tree. The library's own JSON printer has no bound on its output, and none on
/// its recursion through "Any". Throws json::ParseError.
json::Tree project(const google::protobuf::Message& message);

}  // namespace protodata
