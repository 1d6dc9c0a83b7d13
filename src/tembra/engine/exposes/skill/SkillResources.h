#pragma once

#include <cstddef>
#include <vector>

#include "tembra/engine/exposes/Router.h"
#include "tembra/engine/util/ServedDirectory.h"
#include "tembra/spec/exposes/skill/SkillServerSpec.h"

namespace tembra::engine {

struct Skill {
  const spec::SkillSpec& spec;
  ServedDirectory directory;
};

using Skills = std::vector<Skill>;

/// The names and descriptions of all skills.
class CatalogResource : public ServerResource {
 public:
  explicit CatalogResource(const Skills& skills) : skills_(skills) {}

  Response handle(const Request& request, const PathVariables& variables) const override;

 private:
  const Skills& skills_;
};

/// A resource of the skill that the path's first variable names. Files are read at each request.
class SkillServerResource : public ServerResource {
 public:
  /// For one file, and for all the files of a download together.
  static constexpr std::size_t kMaxSize = std::size_t{64} << 20;

  explicit SkillServerResource(const Skills& skills) : skills_(skills) {}

  Response handle(const Request& request, const PathVariables& variables) const final;

 private:
  virtual Response get(const Skill& skill, const PathVariables& variables) const = 0;

  const Skills& skills_;
};

/// A skill's name and description, and the paths of its other resources.
class DetailResource : public SkillServerResource {
  using SkillServerResource::SkillServerResource;
  Response get(const Skill& skill, const PathVariables& variables) const override;
};

/// The list of a skill's files.
class ContentsResource : public SkillServerResource {
  using SkillServerResource::SkillServerResource;
  Response get(const Skill& skill, const PathVariables& variables) const override;
};

/// The file that the path's second variable names.
class FileResource : public SkillServerResource {
  using SkillServerResource::SkillServerResource;
  Response get(const Skill& skill, const PathVariables& variables) const override;
};

/// All of a skill's files as a zip archive.
class DownloadResource : public SkillServerResource {
  using SkillServerResource::SkillServerResource;
  Response get(const Skill& skill, const PathVariables& variables) const override;
};

}  // namespace tembra::engine
