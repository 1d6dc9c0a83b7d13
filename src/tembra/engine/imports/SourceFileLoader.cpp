#include "tembra/engine/imports/SourceFileLoader.h"

#include "errors/Errors.h"

namespace tembra::engine {

const spec::TembraSpec& SourceFileLoader::load(const std::string& path) {
  if (const auto cached = cache_.find(path); cached != cache_.end()) return cached->second;
  try {
    return cache_.emplace(path, spec::TembraSpec::load(path)).first->second;
  } catch (const errors::IoError& failure) {
    // A fault in the content would otherwise look like one of the importing file.
    const std::string message = errors::describe(failure);
    const bool names_file = message.find(path) != std::string::npos;
    throw errors::IoError(names_file ? message : path + ": " + message, std::current_exception());
  }
}

}  // namespace tembra::engine
