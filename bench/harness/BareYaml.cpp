/*
 * Pulls libyaml's events one by one until the stream ends, and keeps none of them.
 */
#include <yaml.h>

#include "harness/Bare.h"

bool bench::parse_yaml(const std::string& text) {
  yaml_parser_t parser;
  yaml_parser_initialize(&parser);
  yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()),
                               text.size());
  bool ended = false;
  // A fault makes yaml_parser_parse return 0, which leaves the loop with ended still false.
  for (yaml_event_t event; !ended && yaml_parser_parse(&parser, &event);) {
    ended = event.type == YAML_STREAM_END_EVENT;
    yaml_event_delete(&event);
  }
  yaml_parser_delete(&parser);
  return ended;
}
