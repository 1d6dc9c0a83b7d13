#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "jsonschema/SchemaLoader.h"
#include "jsonstructure/InstanceValidator.h"
#include "spi/Validator.h"

namespace vostrela::jsonstructure {

namespace library = ::jsonstructure;

/// Checks a document as a JSON Structure schema, or as an instance of one.
class JsonStructureValidator final : public spi::Validator {
 public:
  enum class Mode { SCHEMA, INSTANCE };

  JsonStructureValidator(std::optional<jsonschema::LoadedSchema> schema, library::Options options,
                         Mode mode)
      : schema_(std::move(schema)), options_(std::move(options)), mode_(mode) {}

  spi::Diagnostics validate(const spi::Document& document) const override;

 private:
  library::Findings executeValidation(json::Value root,
                                      const std::optional<std::string>& source_path) const;
  static spi::Diagnostic toDiagnostic(library::Finding finding);

  std::optional<jsonschema::LoadedSchema> schema_;
  library::Options options_;
  Mode mode_;
  // On first use: --schema hands this validator every JSON Schema too, which no document needs
  // here.
  mutable std::once_flag compilation_;
  mutable std::optional<library::InstanceValidator> compiled_;
};

}  // namespace vostrela::jsonstructure
