#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tembra/spec/exposes/ServerCallSpec.h"
#include "tembra/spec/exposes/ServerSpec.h"

namespace tembra::spec {

struct McpToolHintsSpec {
  std::optional<bool> readOnly;
  std::optional<bool> destructive;
  std::optional<bool> idempotent;
  std::optional<bool> openWorld;

  void setReadOnly(std::optional<bool> value) { readOnly = value; }
  void setDestructive(std::optional<bool> value) { destructive = value; }
  void setIdempotent(std::optional<bool> value) { idempotent = value; }
  void setOpenWorld(std::optional<bool> value) { openWorld = value; }

  bool operator==(const McpToolHintsSpec&) const = default;
};

struct McpServerToolSpec : ServerCallSpec {
  std::optional<std::string> label;
  McpToolHintsSpec hints;
};

/// Its content is `text`, the files below `location`, or what its steps make.
struct McpServerResourceSpec : ServerCallSpec {
  /// A template when it holds a "{name}".
  std::string uri;
  std::optional<std::string> label;
  std::optional<std::string> mimeType;
  std::optional<std::string> text;
  std::optional<std::string> location;

  bool isTemplate() const { return uri.find('{') != std::string::npos; }
};

struct McpPromptArgumentSpec {
  std::string name;
  std::optional<std::string> description;
  bool required = false;
};

struct McpPromptMessageSpec {
  std::string role;
  std::string text;
};

/// It has `messages`, or one message of the user in the file `location`.
struct McpServerPromptSpec {
  std::string name;
  std::optional<std::string> label;
  std::optional<std::string> description;
  std::vector<McpPromptArgumentSpec> arguments;
  std::vector<McpPromptMessageSpec> messages;
  std::optional<std::string> location;
};

/// A Model Context Protocol server.
struct McpServerSpec : ServerSpec {
  std::shared_ptr<ServerSpec> clone() const override {
    return std::make_shared<McpServerSpec>(*this);
  }

  std::vector<McpServerToolSpec> tools;
  std::vector<McpServerResourceSpec> resources;
  std::vector<McpServerPromptSpec> prompts;

  static std::shared_ptr<McpServerSpec> read(const SpecNode& node);
};

}  // namespace tembra::spec
