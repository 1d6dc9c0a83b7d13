#pragma once

#include <chrono>

#include "tembra/Capability.h"
#include "tembra/engine/exposes/Router.h"
#include "tembra/engine/exposes/control/OperationMetrics.h"
#include "tembra/engine/exposes/control/TraceRingBuffer.h"

namespace tembra::engine {

/// Answers for as long as the process does.
class HealthLiveResource : public ServerResource {
 public:
  Response handle(const Request& request, const PathVariables& variables) const override;
};

/// Says whether all servers have started and none is stopping.
class HealthReadyResource : public ServerResource {
 public:
  explicit HealthReadyResource(const Capability& capability) : capability_(capability) {}

  Response handle(const Request& request, const PathVariables& variables) const override;

 private:
  const Capability& capability_;
};

/// The capability's name, version, uptime and adapters.
class StatusResource : public ServerResource {
 public:
  explicit StatusResource(const Capability& capability) : capability_(capability) {}

  Response handle(const Request& request, const PathVariables& variables) const override;

 private:
  const Capability& capability_;
  const std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
};

/// The metrics, for Prometheus to scrape.
class MetricsResource : public ServerResource {
 public:
  explicit MetricsResource(const OperationMetrics& metrics) : metrics_(metrics) {}

  Response handle(const Request& request, const PathVariables& variables) const override;

 private:
  const OperationMetrics& metrics_;
};

/// The latest traces, newest first.
class TracesResource : public ServerResource {
 public:
  explicit TracesResource(const TraceRingBuffer& traces) : traces_(traces) {}

  Response handle(const Request& request, const PathVariables& variables) const override;

 private:
  const TraceRingBuffer& traces_;
};

/// Whether script steps may run, and in which languages.
class ScriptingResource : public ServerResource {
 public:
  explicit ScriptingResource(const spec::ScriptingManagementSpec& settings) : settings_(settings) {}

  Response handle(const Request& request, const PathVariables& variables) const override;

 private:
  const spec::ScriptingManagementSpec& settings_;
};

}  // namespace tembra::engine
