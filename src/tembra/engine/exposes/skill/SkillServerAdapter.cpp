/*
 * Turns the skills of a spec into served folders and routes. Skills are validated while the
 * members are initialised, before any route exists, so a bad skill stops the construction; the
 * resources then share the one list in skills_.
 */
#include "tembra/engine/exposes/skill/SkillServerAdapter.h"

#include "errors/Errors.h"
#include "logging/Logger.h"
#include "tembra/engine/util/FailureContext.h"
#include "text/Url.h"

namespace tembra::engine {
namespace {

constexpr logging::Logger kLog("SkillServerAdapter");

// The name stands as it is in paths, and in the file name of the download.
Skill validate(const spec::SkillSpec& skill) {
  const std::string& name = skill.name;
  // Encoding must change nothing: "my skill" becomes "my%20skill" and is refused. Dots survive
  // encoding, so ".." needs the test for a leading dot.
  if (name.empty() || name.starts_with('.') || text::percent_encode(name) != name) {
    throw errors::InvalidArgumentError(
        "name must be of ASCII letters, digits and \"-._~\", and not begin with \".\"");
  }
  if (!skill.location) throw errors::InvalidArgumentError("location is required");
  return {skill, ServedDirectory(*skill.location)};
}

}  // namespace

SkillServerAdapter::SkillServerAdapter(Capability& capability, const spec::SkillServerSpec& spec)
    : ServerAdapter(capability, spec), spec_(spec), skills_(validateSkills(spec)) {
  auto router = std::make_shared<Router>();
  // The resources keep references to skills_, which works because it is a const member, filled
  // before this body runs.
  router->attach("GET", "/skills", std::make_unique<CatalogResource>(skills_));
  router->attach("GET", "/skills/{name}", std::make_unique<DetailResource>(skills_));
  router->attach("GET", "/skills/{name}/contents", std::make_unique<ContentsResource>(skills_));
  // RestOfPath lets the file name hold slashes, so docs/a.md arrives as one variable.
  router->attach("GET", "/skills/{name}/contents/{file}", std::make_unique<FileResource>(skills_),
                 Router::LastVariable::RestOfPath);
  router->attach("GET", "/skills/{name}/download", std::make_unique<DownloadResource>(skills_));
  initServer(spec.address, *spec.port, buildServerChain(std::move(router)));
}

void SkillServerAdapter::start() {
  ServerAdapter::start();
  // Logged after the base has started, so a start that throws leaves no such line.
  kLog.info("Skills of \"" + spec_.namespaceName + "\": " + std::to_string(skills_.size()));
}

Skills SkillServerAdapter::validateSkills(const spec::SkillServerSpec& spec) {
  Skills skills;
  for (const spec::SkillSpec& skill : spec.skills) {
    skills.push_back(building("Skill " + skill.name, [&] { return validate(skill); }));
  }
  return skills;
}

}  // namespace tembra::engine
