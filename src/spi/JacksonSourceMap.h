#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "spi/SourceMap.h"

namespace vostrela::spi {

/// The source map of JSON and YAML text, counting from 0. Most runs never ask for a range, so the
/// text is indexed on the first lookup, and a range is worked out only when it is asked for.
class JacksonSourceMap final : public SourceMap {
 public:
  /// A map that knows no path when the format is another one or the text is malformed.
  static std::shared_ptr<const SourceMap> forContent(std::shared_ptr<const std::string> content,
                                                     std::string_view format);
  ~JacksonSourceMap() override;

  std::optional<SourceRange> resolve(std::string_view path) const override;

 private:
  struct Index;

  JacksonSourceMap(std::shared_ptr<const std::string> content, bool is_yaml);

  std::shared_ptr<const std::string> content_;
  bool isYaml_;
  mutable std::mutex mutex_;
  mutable std::unique_ptr<Index> index_;
};

}  // namespace vostrela::spi
