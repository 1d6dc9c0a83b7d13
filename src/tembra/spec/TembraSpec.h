#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tembra/spec/aggregates/AggregateSpec.h"
#include "tembra/spec/consumes/ClientSpec.h"
#include "tembra/spec/exposes/ServerSpec.h"
#include "tembra/spec/util/BindingSpec.h"

namespace tembra::spec {

struct InfoSpec {
  std::optional<std::string> name;
  std::optional<std::string> label;
  std::optional<std::string> description;
  std::optional<std::string> version;
  std::vector<std::string> tags;
};

struct CapabilitySpec {
  std::vector<std::shared_ptr<ClientSpec>> consumes;
  std::vector<std::shared_ptr<ServerSpec>> exposes;
  std::vector<std::shared_ptr<AggregateSpec>> aggregates;
};

/// A capability specification. Copies share the entries of the sections.
struct TembraSpec {
  InfoSpec info;
  /// Its consumers begin with those that the document declares at the top level.
  CapabilitySpec capability;
  std::vector<std::shared_ptr<BindingSpec>> binds;

  /// What a reading does with a member that the model does not know. A user's document refuses
  /// it, since a misspelt member would leave its default in force. The program's own document
  /// skips it, so that `serve` starts whatever that document holds; its tests read it strictly.
  enum class UnknownMembers : std::uint8_t {
    Refuse,
    Skip,
  };

  /// Takes paths relative to `directory`. Texts are read as written, and numbers and flags by
  /// YAML's types. Throws IoError.
  static TembraSpec read(std::string_view yaml, std::string_view directory = "",
                         UnknownMembers unknown = UnknownMembers::Refuse);

  /// The same for a file, with paths relative to it.
  static TembraSpec load(const std::string& path);
};

}  // namespace tembra::spec
