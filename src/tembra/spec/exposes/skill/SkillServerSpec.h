#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tembra/spec/exposes/ServerSpec.h"

namespace tembra::spec {

struct SkillSpec {
  std::string name;
  std::optional<std::string> description;
  /// The folder of its files.
  std::optional<std::string> location;
};

/// A server of agent skills.
struct SkillServerSpec : ServerSpec {
  std::shared_ptr<ServerSpec> clone() const override {
    return std::make_shared<SkillServerSpec>(*this);
  }

  std::vector<SkillSpec> skills;

  static std::shared_ptr<SkillServerSpec> read(const SpecNode& node);
};

}  // namespace tembra::spec
