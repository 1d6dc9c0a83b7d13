#include "spi/Resources.h"

#include "errors/Errors.h"
#include "text/Unicode.h"

namespace vostrela::spi {

std::optional<std::string_view> find_resource(std::string_view name) {
  if (name.starts_with('/')) name.remove_prefix(1);
  for (const Resource& resource : resource_table()) {
    if (resource.name == name) return resource.content;
  }
  return std::nullopt;
}

std::string_view require_resource(std::string_view name) {
  if (const auto content = find_resource(name)) return *content;
  throw errors::RuntimeError("Classpath resource not found: " + std::string(name));
}

std::optional<std::string_view> product_version() {
  for (const auto line : text::split(find_resource("version.properties").value_or(""), '\n')) {
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos && text::trim(line.substr(0, equals)) == "version") {
      return text::trim(line.substr(equals + 1));
    }
  }
  return std::nullopt;
}

}  // namespace vostrela::spi
