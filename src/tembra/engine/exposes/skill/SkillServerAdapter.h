#pragma once

#include "tembra/engine/exposes/ServerAdapter.h"
#include "tembra/engine/exposes/skill/SkillResources.h"

namespace tembra::engine {

/// Hands out agent skills, each a folder of files.
class SkillServerAdapter : public ServerAdapter {
 public:
  /// Throws InvalidArgumentError for a skill with an unusable name or without a folder.
  SkillServerAdapter(Capability& capability, const spec::SkillServerSpec& spec);

  void start() override;

  const spec::SkillServerSpec& getSkillServerSpec() const { return spec_; }

 private:
  static Skills validateSkills(const spec::SkillServerSpec& spec);

  const spec::SkillServerSpec& spec_;
  const Skills skills_;
};

}  // namespace tembra::engine
