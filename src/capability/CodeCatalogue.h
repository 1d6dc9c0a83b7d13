#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vostrela::capability {

/// The entries of resources/codes.md. Each begins with a third-level heading, which lists the names
/// that it is found by.
class CodeCatalogue {
 public:
  CodeCatalogue();

  /// The entry's Markdown, without its heading.
  std::optional<std::string_view> find(std::string_view name) const;

 private:
  std::map<std::string_view, std::string_view> entries_;
};

}  // namespace vostrela::capability
