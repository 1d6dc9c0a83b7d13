#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jwt {

/// The public signing keys of a JSON Web Key Set (RFC 7517), for any number of threads. libcjose is
/// opened with the first key.
class KeySet {
 public:
  /// Keeps RSA keys of 2048 bits or more and P-256 keys, and skips all others. Throws IoError for a
  /// text that is no key set or leaves no key.
  explicit KeySet(std::string json);

  bool has(std::string_view key_id) const;

  /// Whether a key that suits the algorithm, and has the id if one is given, signed the token with
  /// a signature of that key's size.
  bool verifies(std::string_view token, std::string_view algorithm,
                std::optional<std::string_view> key_id) const;

 private:
  class Key;

  std::vector<std::shared_ptr<const Key>> keys_;
};

}  // namespace jwt
