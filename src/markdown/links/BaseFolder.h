#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/StringSet.h"

namespace vostrela::markdown {

/// Where the path part of a relative link leads.
struct LinkTarget {
  enum class Status { Found, NotFound, Absolute, Invalid };

  Status status;
  /// The file or folder that was found.
  std::string path{};
};

/// The folder against which the relative links of one document are resolved. It asks the file
/// system once for each path part, and so must not outlive that document's validation.
class BaseFolder {
 public:
  /// The folder of that file; the current one for a bare file name.
  explicit BaseFolder(std::string_view source_path);

  /// The path part is percent-decoded, with "+" as a space and, failing that, as itself. The
  /// result is valid until the next call.
  const LinkTarget& find(std::string_view path_part);

 private:
  LinkTarget lookUp(std::string_view path_part) const;

  std::string prefix_;  // empty, or ends with "/"
  text::StringSet pathParts_;
  std::vector<LinkTarget> targets_;  // by the number of the path part
};

}  // namespace vostrela::markdown
