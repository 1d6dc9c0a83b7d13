#include "spi/SourceMap.h"

namespace vostrela::spi {
namespace {

class EmptySourceMap final : public SourceMap {
 public:
  std::optional<SourceRange> resolve(std::string_view) const override { return std::nullopt; }
};

}  // namespace

std::shared_ptr<const SourceMap> SourceMap::empty() {
  static const auto instance = std::make_shared<const EmptySourceMap>();
  return instance;
}

}  // namespace vostrela::spi
