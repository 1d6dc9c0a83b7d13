#include "tembra/Capability.h"

#include <algorithm>
#include <cstdlib>

#include "errors/Errors.h"
#include "tembra/engine/exposes/ServerAdapters.h"
#include "tembra/engine/util/StopSignals.h"

namespace tembra {
namespace {

// Where several control servers disagree, the one that forbids scripts wins.
spec::ScriptingManagementSpec scripting_spec_of(const spec::CapabilitySpec& capability) {
  for (const auto& server : capability.exposes) {
    const auto* control = dynamic_cast<const spec::ControlServerSpec*>(server.get());
    if (control && !control->scripting.enabled) return control->scripting;
  }
  return {};
}

void require_supported(const spec::TembraSpec& spec) {
  if (!spec.binds.empty() || !spec.capability.consumes.empty() ||
      !spec.capability.aggregates.empty() ||
      std::ranges::any_of(spec.capability.exposes, &spec::ServerSpec::isImport)) {
    throw errors::RuntimeError("Imports, bindings, consumers and aggregates are not available yet");
  }
}

}  // namespace

Capability::Capability(spec::TembraSpec spec, const std::string& /*directory*/)
    : spec_(std::move(spec)) {
  require_supported(spec_);
  scriptingSpec_ = scripting_spec_of(spec_.capability);
  serverAdapters_ = engine::make_server_adapters(*this);
}

Capability::~Capability() { stopServers(); }

void Capability::start() {
  const engine::StopSignals signals;
  for (const auto& adapter : clientAdapters_) adapter->start();
  for (const auto& adapter : serverAdapters_) adapter->start();
  if (serverAdapters_.empty()) return;

  serving_ = true;
  stopRequested_.waitOrReadable(signals.descriptor());
  stopServers();
}

void Capability::stop() { stopRequested_.set(); }

void Capability::onServerEnded() {
  if (++endedServers_ == serverAdapters_.size()) stop();
}

std::shared_ptr<engine::StepHandlerRegistry> Capability::getStepHandlerRegistry() const {
  const std::lock_guard lock(registryMutex_);
  return stepHandlerRegistry_;
}

void Capability::setStepHandlerRegistry(std::shared_ptr<engine::StepHandlerRegistry> registry) {
  const std::lock_guard lock(registryMutex_);
  stepHandlerRegistry_.swap(registry);
}

std::optional<std::string> Capability::getVariable(const std::string& name) const {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return value;
}

void Capability::addAdapter(std::unique_ptr<engine::ClientAdapter> adapter) {
  clientAdapters_.push_back(std::move(adapter));
}

void Capability::addAdapter(std::unique_ptr<engine::ServerAdapter> adapter) {
  serverAdapters_.push_back(std::move(adapter));
}

void Capability::stopServers() {
  serving_ = false;
  for (const auto& adapter : serverAdapters_) adapter->stop();
}

}  // namespace tembra
