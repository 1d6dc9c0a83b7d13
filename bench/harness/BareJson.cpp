/*
 * Feeds the text to rapidjson's event reader with a handler that discards the events.
 */
#include <rapidjson/reader.h>

#include "harness/Bare.h"

bool bench::parse_json(const std::string& text) {
  rapidjson::BaseReaderHandler<> handler;
  rapidjson::StringStream stream(text.c_str());
  return !rapidjson::Reader().Parse(stream, handler).IsError();
}
