/*
 * Declares a validator whose only state is its two limits, which no method changes. The helpers
 * that need no limit are static, and the checks pass one list of findings along.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "spi/Validator.h"

namespace vostrela::wellformedness {

/// Checks a document's depth and size, and the bytes and keys of the file it came from.
class WellformednessValidator final : public spi::Validator {
 public:
  WellformednessValidator(std::int32_t max_depth, std::int32_t max_size)
      : maxDepth_(max_depth), maxSize_(max_size) {}

  spi::Diagnostics validate(const spi::Document& document) const override;

 private:
  void checkDepth(json::Value node, std::int64_t depth, spi::Diagnostics& found) const;
  void checkSize(json::Value root, spi::Diagnostics& found) const;
  static std::int64_t countNodes(json::Value node);

  static void checkRawContent(const std::string& path, const std::string* parsed_text,
                              spi::Diagnostics& found);
  static void checkEncoding(std::string_view bytes, spi::Diagnostics& found);
  static bool isYamlFile(std::string_view path);
  static void checkTabIndentation(std::string_view bytes, spi::Diagnostics& found);
  static void checkKeys(const std::string& bytes, bool is_yaml, spi::Diagnostics& found);

  // The deepest level allowed, where the root is level 1.
  std::int32_t maxDepth_;
  // The greatest number of nodes allowed, the root included.
  std::int32_t maxSize_;
};

}  // namespace vostrela::wellformedness
