/*
 * Reads the list of skills of a skill server; a skill must have a name, while its description and
 * location may be left out and then stay absent.
 */
#include "tembra/spec/exposes/skill/SkillServerSpec.h"

namespace tembra::spec {
namespace {

SkillSpec read_skill(const SpecNode& node) {
  return {
      .name = node["name"].requiredText(),
      .description = node["description"].text(),
      .location = node["location"].path(),
  };
}

}  // namespace

std::shared_ptr<SkillServerSpec> SkillServerSpec::read(const SpecNode& node) {
  auto server = std::make_shared<SkillServerSpec>();
  server->skills = node["skills"].namedList(read_skill);
  return server;
}

}  // namespace tembra::spec
