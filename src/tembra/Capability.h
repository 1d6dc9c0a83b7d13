#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "json/Tree.h"
#include "tembra/engine/OperationObserver.h"
#include "tembra/engine/aggregates/Aggregate.h"
#include "tembra/engine/consumes/ClientAdapter.h"
#include "tembra/engine/consumes/tunnel/TunnelBootstrap.h"
#include "tembra/engine/exposes/ServerAdapter.h"
#include "tembra/engine/step/StepHandlerRegistry.h"
#include "tembra/engine/util/signals/Event.h"
#include "tembra/spec/TembraSpec.h"
#include "tembra/spec/exposes/control/ControlServerSpec.h"
#include "tembra/spec/util/ExecutionContext.h"

namespace tembra {

/// The running form of a capability specification. Once it is constructed only the step handler
/// registry is ever replaced, so any thread may read the rest without a lock.
class Capability : public spec::ExecutionContext {
 public:
  /// Assembles a capability with its step handlers.
  class Builder {
   public:
    virtual ~Builder() = default;

    virtual std::unique_ptr<Capability> build() = 0;

   protected:
    std::shared_ptr<engine::StepHandlerRegistry> registry_ =
        std::make_shared<engine::StepHandlerRegistry>();
  };

  /// Imports are looked for in `directory`. Throws for a document that cannot run.
  explicit Capability(spec::TembraSpec spec, const std::string& directory = "",
                      const engine::TunnelProviders& tunnel_providers = {});
  ~Capability() override;

  /// Starts the clients, then the servers, and returns when all servers have stopped: by
  /// themselves, through `stop`, or on SIGINT or SIGTERM. Throws what an adapter's start throws.
  void start();

  /// Makes `start` stop the servers and return. For any thread.
  void stop();

  /// Whether every adapter has started and none has been told to stop.
  bool isServing() const { return serving_; }

  /// A server reports that it has ended without being told to.
  void onServerEnded();

  /// For adapters, while they are constructed. The observer must live as long as they do.
  void addObserver(engine::OperationObserver& observer) { observers_.push_back(&observer); }
  std::span<engine::OperationObserver* const> getObservers() const { return observers_; }

  const spec::TembraSpec& getSpec() const { return spec_; }
  const auto& getServerAdapters() const { return serverAdapters_; }
  const auto& getClientAdapters() const { return clientAdapters_; }
  /// An object from each key to its value.
  json::Value getBindings() const { return bindings_.root(); }
  const spec::ScriptingManagementSpec& getScriptingSpec() const { return scriptingSpec_; }

  /// By "namespace/function". Throws InvalidArgumentError when there is none.
  const engine::AggregateFlow& lookupFlow(std::string_view name) const;

  /// Null until one is set.
  std::shared_ptr<engine::StepHandlerRegistry> getStepHandlerRegistry() const;
  void setStepHandlerRegistry(std::shared_ptr<engine::StepHandlerRegistry> registry);

  /// A variable of the process's environment.
  std::optional<std::string> getVariable(const std::string& name) const override;

 protected:
  void addAdapter(std::unique_ptr<engine::ClientAdapter> adapter);
  void addAdapter(std::unique_ptr<engine::ServerAdapter> adapter);

 private:
  void stopServers();

  spec::TembraSpec spec_;
  json::Tree bindings_;
  spec::ScriptingManagementSpec scriptingSpec_;
  std::vector<engine::OperationObserver*> observers_;

  mutable std::mutex registryMutex_;
  std::shared_ptr<engine::StepHandlerRegistry> stepHandlerRegistry_;

  engine::Event stopRequested_;
  std::atomic<std::size_t> endedServers_ = 0;
  std::atomic<bool> serving_ = false;

  // Last, so that they go before everything they refer to.
  std::vector<std::unique_ptr<engine::ClientAdapter>> clientAdapters_;
  std::vector<engine::Aggregate> aggregates_;
  std::vector<std::unique_ptr<engine::ServerAdapter>> serverAdapters_;
};

}  // namespace tembra
