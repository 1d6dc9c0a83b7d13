#pragma once

#include <string>

#include "tembra/spec/SpecNode.h"

// The members that consumed and exposed HTTP resources write alike.
namespace tembra::spec {

inline std::string read_method(const SpecNode& node) {
  return node.oneOf({"GET", "HEAD", "POST", "PUT", "PATCH", "DELETE", "OPTIONS"}).value_or("GET");
}

inline std::string read_resource_path(const SpecNode& node) {
  std::string path = node.requiredText();
  if (!path.starts_with('/') || path.find_first_of("?#") != std::string::npos) {
    node.fail("must begin with \"/\" and have no query string");
  }
  return path;
}

}  // namespace tembra::spec
