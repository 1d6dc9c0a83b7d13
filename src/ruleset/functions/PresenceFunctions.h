#pragma once

#include "ruleset/RuleFunction.h"

namespace vostrela::ruleset::functions {

/// Rejects what is missing, null, false, zero or empty.
class TruthyFunction final : public RuleFunction {
 public:
  Messages evaluate(json::Value value, json::Value options) const override;
  std::string name() const override { return "truthy"; }
};

/// Accepts exactly what "truthy" rejects.
class FalsyFunction final : public RuleFunction {
 public:
  Messages evaluate(json::Value value, json::Value options) const override;
  std::string name() const override { return "falsy"; }
};

/// Rejects the missing value only; null is defined.
class DefinedFunction final : public RuleFunction {
 public:
  Messages evaluate(json::Value value, json::Value options) const override;
  std::string name() const override { return "defined"; }
};

/// Accepts the missing value only.
class UndefinedFunction final : public RuleFunction {
 public:
  Messages evaluate(json::Value value, json::Value options) const override;
  std::string name() const override { return "undefined"; }
};

}  // namespace vostrela::ruleset::functions
