#include "spi/Services.h"

#include <algorithm>

#include "spi/Resources.h"
#include "text/Unicode.h"

namespace vostrela::spi {

std::vector<ServiceClass> listed_services(std::string_view list) {
  const auto table = service_table();
  const std::string_view lines = find_resource("services/" + std::string(list)).value_or("");
  std::vector<ServiceClass> listed;
  for (const std::string_view line : text::split(lines, '\n')) {
    const std::string_view name = text::trim(line);
    if (name.empty() || name.starts_with('#')) continue;
    const auto row = std::ranges::find(table, name, &ServiceClass::name);
    if (row == table.end())
      throw errors::RuntimeError("Unknown service class: " + std::string(name));
    listed.push_back(*row);
  }
  return listed;
}

}  // namespace vostrela::spi
