#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "spi/Document.h"
#include "spi/Services.h"

namespace vostrela::spi {

/// Turns the text of a markup format into a document whose root is its projection.
class DocumentEnricher : public Service {
 public:
  static constexpr std::string_view kServiceList = "io.vostrela.spi.DocumentEnricher";

  /// Nothing for blank text.
  virtual std::optional<Document> enrich(std::string_view content,
                                         const std::optional<std::string>& source_path) const = 0;

  /// The canonical name of the format served.
  virtual std::string format() const = 0;
};

}  // namespace vostrela::spi
