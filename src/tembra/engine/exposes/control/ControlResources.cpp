/*
 * Builds the answers of the control server's endpoints. The resources keep references to the
 * capability, the metrics, the traces or the settings and read them on each request, so an answer
 * shows the state of that moment. The helpers turn records into JSON values with the builder of
 * the calling handle(), which wraps the finished object in a response. Metrics go round these
 * helpers, as their text and media type come from the metrics code.
 */
#include "tembra/engine/exposes/control/ControlResources.h"

#include <ctime>

#include "tembra/engine/scripting/ScriptStepExecutor.h"
#include "tembra/engine/util/OptionalValues.h"

namespace tembra::engine {
namespace {

using namespace std::chrono_literals;

struct Language {
  std::string_view name;
  bool hasEngine;
};

// The scripting endpoint lists these in this order, also the ones without an engine, which it
// reports as not available.
constexpr Language kSupportedLanguages[] = {
    {"javascript", true}, {"python", false}, {"groovy", false}};

// The status code says the same as the body, so a probe that looks only at the code sees 503 for
// "DOWN".
Response health(bool is_up) {
  json::Builder builder;
  return json_response(builder.object({{"status", builder.string(is_up ? "UP" : "DOWN")}}),
                       is_up ? 200 : 503);
}

// The first division is between integers and drops what is below a microsecond, which leaves at
// most three decimals: 1,234,567 ns become 1234 and then 1.234.
json::Value milliseconds_of(std::chrono::nanoseconds duration) {
  return json::Value::decimal(static_cast<double>(duration / 1us) / 1000);
}

// RFC 3339, in UTC and to the millisecond.
std::string timestamp_of(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm parts{};
  char written[32];
  // gmtime_r fills the caller's own `parts`, where gmtime would share one buffer among the threads
  // that answer requests. The text takes 20 characters for a year of four digits, so it fits with
  // its final null.
  std::strftime(written, sizeof written, "%FT%T.", ::gmtime_r(&seconds, &parts));
  const auto fraction = time.time_since_epoch() / 1ms % 1000;
  // Adding 1000 and cutting off the first digit keeps the leading zeros: 7 becomes "1007" and then
  // "007".
  return written + std::to_string(1000 + fraction).substr(1) + 'Z';
}

// A step only records whether it failed, so this maps the flag to the outcome names that
// operations use.
json::Value describe_step(json::Builder& builder, const StepRecord& step) {
  return builder.object({
      {"name", builder.string(step.name)},
      {"type", builder.string(step.type)},
      {"outcome", builder.string(name_of(step.failed ? Outcome::Failed : Outcome::Succeeded))},
      {"durationMs", milliseconds_of(step.duration)},
  });
}

json::Value describe_trace(json::Builder& builder, const TraceSummary& trace) {
  std::vector<json::Value> steps;
  for (const StepRecord& step : trace.steps) steps.push_back(describe_step(builder, step));
  const OperationRecord& operation = trace.operation;
  return builder.object({
      {"id", json::Value::integer(trace.id)},
      {"namespace", builder.string(operation.exposeNamespace)},
      {"operation", builder.string(operation.name)},
      {"outcome", builder.string(name_of(operation.outcome))},
      {"startedAt", builder.string(timestamp_of(operation.startedAt))},
      {"durationMs", milliseconds_of(operation.duration)},
      {"steps", builder.array(steps)},
  });
}

// The spec's port only tells whether there is one; the number comes from the adapter, because the
// system may have chosen it. A server on standard input and output gets an empty value for both
// address and port.
json::Value describe_server(json::Builder& builder, const ServerAdapter& server) {
  const spec::ServerSpec& spec = server.getSpec();
  return builder.object({
      {"role", builder.string("server")},
      {"type", builder.string(spec.type)},
      {"namespace", builder.string(spec.namespaceName)},
      {"address", spec.port ? builder.string(spec.address) : json::Value()},
      {"port", spec.port ? json::Value::integer(server.getPort()) : json::Value()},
  });
}

// Without its address, which may hold a secret.
json::Value describe_client(json::Builder& builder, const ClientAdapter& client) {
  return builder.object({
      {"role", builder.string("client")},
      {"type", builder.string(client.getSpec().type)},
      {"namespace", builder.string(client.getSpec().namespaceName)},
  });
}

}  // namespace

// Being able to answer is the whole test, so this looks at no state and never gives 503.
Response HealthLiveResource::handle(const Request&, const PathVariables&) const {
  return health(true);
}

Response HealthReadyResource::handle(const Request&, const PathVariables&) const {
  return health(capability_.isServing());
}

Response StatusResource::handle(const Request&, const PathVariables&) const {
  json::Builder builder;
  std::vector<json::Value> adapters;
  for (const auto& client : capability_.getClientAdapters()) {
    adapters.push_back(describe_client(builder, *client));
  }
  for (const auto& server : capability_.getServerAdapters()) {
    adapters.push_back(describe_server(builder, *server));
  }
  const spec::InfoSpec& info = capability_.getSpec().info;
  // The uptime counts from the construction of this resource, in whole seconds: 59.9 s give 59. It
  // uses the steady clock, so setting the system's time does not change it.
  return json_response(builder.object({
      {"name", optional_value(builder, info.name)},
      {"version", optional_value(builder, info.version)},
      {"uptimeSeconds", json::Value::integer((std::chrono::steady_clock::now() - began_) / 1s)},
      {"adapters", builder.array(adapters)},
  }));
}

Response MetricsResource::handle(const Request&, const PathVariables&) const {
  return {200, {{"Content-Type", std::string(metrics::kMediaType)}}, metrics_.write()};
}

Response TracesResource::handle(const Request&, const PathVariables&) const {
  json::Builder builder;
  std::vector<json::Value> traces;
  for (const TraceSummary& trace : traces_.newestFirst()) {
    traces.push_back(describe_trace(builder, trace));
  }
  return json_response(builder.object({{"traces", builder.array(traces)}}));
}

Response ScriptingResource::handle(const Request&, const PathVariables&) const {
  json::Builder builder;
  std::vector<json::Value> languages;
  for (const Language& language : kSupportedLanguages) {
    languages.push_back(builder.object({{"name", builder.string(language.name)},
                                        {"available", json::Value::boolean(language.hasEngine)}}));
  }
  // A missing reason is what "enabled" means here, so the two members cannot contradict each
  // other.
  const auto reason = ScriptStepExecutor::scriptingDisabledReason(settings_);
  return json_response(builder.object({
      {"enabled", json::Value::boolean(!reason)},
      {"reason", optional_value(builder, reason)},
      {"languages", builder.array(languages)},
  }));
}

}  // namespace tembra::engine
