#pragma once

#include <memory>
#include <string>

#include "tembra/spec/SpecNode.h"

namespace tembra::spec {

/// One step of an operation. Later steps find its output under its name.
struct OperationStepSpec {
  virtual ~OperationStepSpec() = default;

  std::string type;
  std::string name;

  static std::shared_ptr<const OperationStepSpec> read(const SpecNode& node);
};

struct OperationStepCallSpec : OperationStepSpec {
  /// A consumed operation as "namespace/resource/operation", or the name of a step handler.
  std::string call;
  /// An object of templates, or the missing value.
  json::Tree inputParameters;

  bool callsHandler() const { return call.find('/') == std::string::npos; }
};

/// Finds the entries of the array that the step `source` gave whose `member` has the `value`.
struct OperationStepLookupSpec : OperationStepSpec {
  /// What a scalar constant finds besides the text of its spelling.
  enum class Constant {
    /// A template, a mapping, a list or a flag, compared as it stands once filled.
    None,
    /// Nothing: a text finds texts only.
    Text,
    /// The numbers of its value.
    Number,
  };

  std::string source;
  std::string member;
  /// A constant or a template; a scalar constant as written.
  json::Tree value;
  Constant constant = Constant::None;
  /// Of a number constant: its value, its digits read as decimals.
  json::Tree number;
};

}  // namespace tembra::spec
