#pragma once

#include <string_view>

namespace script {

/// The bytes of the worker program. They are carried along so that the product stays one file.
std::string_view worker_image();

}  // namespace script
