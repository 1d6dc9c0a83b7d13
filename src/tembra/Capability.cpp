#include "tembra/Capability.h"

#include <cstdlib>

#include "errors/Errors.h"
#include "tembra/engine/aggregates/AggregateRefResolver.h"
#include "tembra/engine/consumes/ClientAdapters.h"
#include "tembra/engine/exposes/ServerAdapters.h"
#include "tembra/engine/imports/ImportResolver.h"
#include "tembra/engine/util/BindingResolver.h"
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

}  // namespace

Capability::Capability(spec::TembraSpec spec, const std::string& directory,
                       const engine::TunnelProviders& tunnel_providers)
    : spec_(std::move(spec)) {
  engine::resolve_imports(spec_, directory);
  engine::AggregateRefResolver::resolve(spec_);
  bindings_ = engine::BindingResolver::resolve(spec_.binds, *this);
  scriptingSpec_ = scripting_spec_of(spec_.capability);
  clientAdapters_ = engine::make_client_adapters(*this, tunnel_providers);
  for (const auto& aggregate : spec_.capability.aggregates)
    aggregates_.emplace_back(*aggregate, *this);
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

const engine::AggregateFlow& Capability::lookupFlow(std::string_view name) const {
  for (const engine::Aggregate& aggregate : aggregates_) {
    const std::string prefix = aggregate.getNamespace() + '/';
    if (!name.starts_with(prefix)) continue;
    if (const auto* flow = aggregate.findFlow(name.substr(prefix.size()))) return *flow;
  }
  throw errors::InvalidArgumentError("Unknown aggregate function: " + std::string(name));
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
