/*
 * Carries the failing section's name both in the message and as a field of its own.
 */
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "errors/Errors.h"

namespace tembra::engine {

/// The imports of a section cannot be resolved.
class ImportException : public errors::IoError {
 public:
  // The base is built first and copies section_name into its message, as in "[consumes] An import
  // needs 'from'"; only then is the name moved into the field.
  ImportException(std::string section_name, const std::string& message,
                  std::exception_ptr cause = {})
      : IoError('[' + section_name + "] " + message, std::move(cause)),
        sectionName_(std::move(section_name)) {}

  const std::string& sectionName() const { return sectionName_; }

 private:
  std::string sectionName_;
};

}  // namespace tembra::engine
