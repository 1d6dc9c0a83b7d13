#pragma once

#include <optional>
#include <string>

#include "json/Tree.h"

// How references reach the files around a schema. Nothing is ever fetched from the network.
namespace vostrela::jsonschema {

std::string file_uri_of(const std::string& path);

/// The file that a "file:" URI names, with or without its ".json"; nothing for any other URI.
/// Throws InvalidArgumentError when it is there but cannot be read.
std::optional<json::Tree> read_referenced_file(const std::string& uri);

}  // namespace vostrela::jsonschema
