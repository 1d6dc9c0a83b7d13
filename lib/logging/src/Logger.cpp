#include "logging/Logger.h"

#include <spdlog/details/log_msg.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <memory>
#include <string>

#include "text/Utf8.h"

namespace logging {
namespace {

spdlog::sinks::sink& standard_error() {
  // Never destroyed: a thread may still log while the process ends.
  static spdlog::sinks::sink* const sink = [] {
    auto* made = new spdlog::sinks::stderr_sink_mt;
    made->set_formatter(std::make_unique<spdlog::pattern_formatter>(
        "%Y-%m-%dT%H:%M:%S.%eZ [%l] %n: %v", spdlog::pattern_time_type::utc));
    return made;
  }();
  return *sink;
}

void write(std::string_view name, spdlog::level::level_enum level, std::string_view message) {
  // Messages quote outside input, which must not be able to forge a record or steer a terminal,
  // nor make the log grow by its size.
  std::string line;
  if (message.size() <= Logger::kMaxMessageSize) {
    text::append_printable(line, message);
  } else {
    text::append_printable(line, text::abbreviate(message, Logger::kMaxMessageSize));
    line += " (cut from " + std::to_string(message.size()) + " bytes)";
  }
  standard_error().log({name, level, line});
}

}  // namespace

void Logger::info(std::string_view message) const { write(name_, spdlog::level::info, message); }

void Logger::warn(std::string_view message) const { write(name_, spdlog::level::warn, message); }

void Logger::error(std::string_view message) const { write(name_, spdlog::level::err, message); }

}  // namespace logging
