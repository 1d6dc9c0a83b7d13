#include "spi/Resources.h"

namespace vostrela::spi {

std::optional<std::string_view> find_resource(std::string_view name) {
  if (name.starts_with('/')) name.remove_prefix(1);
  for (const Resource& resource : resource_table()) {
    if (resource.name == name) return resource.content;
  }
  return std::nullopt;
}

}  // namespace vostrela::spi
