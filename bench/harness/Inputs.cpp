/*
 * Writes input files and makes OpenAPI text by filling two patterns once per resource.
 * openapi_text builds a small sample to learn how many resources a size takes, then has
 * openapi_with build the real text. That text starts as YAML in each case, and the JSON layouts
 * are written from the tree that is read from it, so the three layouts hold the same description.
 * Nothing is random, so equal arguments give equal text.
 */
#include "harness/Inputs.h"

#include <fstream>

#include "json/Readers.h"
#include "json/Writer.h"

namespace bench {
namespace {

// Ends with the key "paths:", so the filled path patterns must follow directly.
constexpr std::string_view kHead = R"(openapi: 3.0.3
info:
  title: Tide stations
  version: 1.2.0
  description: Readings of the tide stations along the coast.
servers:
  - url: https://tides.example/v1
paths:
)";

// "~" stands for the resource's number, "%" for a description and "&" for the end of an id.
constexpr std::string_view kPath = R"(  /stations-~/{id}:
    parameters:
      - name: id
        in: path
        required: true
        description: The identifier that the station was given when it was set up.
        schema:
          type: string
          pattern: "^[a-z]{2}-[0-9]+$"
    get:
      operationId: get&~
      summary: Read station ~
%      tags: [stations, readings]
      parameters:
        - name: unit
          in: query
          description: The unit of all lengths in the answer. Metres are used without it.
          schema:
            type: string
            enum: [metre, foot, fathom]
      responses:
        "200":
          description: The station with its latest readings.
          content:
            application/json:
              schema:
                $ref: "#/components/schemas/Station~"
              example:
                name: Tromsø, pier ~
                depth: 12.5
                link: https://tides.example/v1/stations-~/no-1/readings?unit=metre
        "404":
          description: There is no such station, or it was taken down more than a year ago.
    put:
      operationId: put&~
      summary: Replace station ~
%      tags: [stations]
      requestBody:
        required: true
        content:
          application/json:
            schema:
              $ref: "#/components/schemas/Station~"
      responses:
        "204":
          description: The station was replaced.
)";

// Whole lines, indented like the other keys of an operation. The "%" stands at the start of a
// line, so leaving the description out does not disturb the YAML around it.
constexpr std::string_view kDescription = R"(      description: |
        Works on one station and its "latest" readings, which are taken once an hour and kept for
        a year. A caller needs the scope of the harbour that the station belongs to.
)";

// The indentation fits below the "schemas:" line that openapi_with adds.
constexpr std::string_view kSchema = R"(    Station~:
      type: object
      description: A place at which the level of the sea is measured.
      required: [name, depth]
      properties:
        name:
          type: string
          maxLength: 80
          description: The name under which the harbour office lists the station.
        depth:
          type: number
          minimum: 0
          description: The depth of the water at the lowest astronomical tide.
        levels:
          type: array
          nullable: true
          items:
            type: integer
)";

// Resource 4 gets descriptions and the id "getStation4", resource 15 gets no descriptions and
// "get_station_15". The three signs are replaced wherever they stand, so a pattern cannot use them
// as plain text.
void append_filled(std::string& out, std::string_view pattern, int number) {
  for (const char character : pattern) {
    switch (character) {
      case '~': out += std::to_string(number); break;
      case '%': out += number % 3 == 0 ? "" : kDescription; break;
      case '&': out += number % 5 == 0 ? "_station_" : "Station"; break;
      default: out += character;
    }
  }
}

// Numbers start at 1, so of n resources n / 3 lack descriptions and n / 5 have ids in snake case,
// both rounded down. The ruleset benchmark counts on that.
std::string openapi_with(int resources, Layout layout) {
  std::string yaml(kHead);
  for (int number = 1; number <= resources; ++number) append_filled(yaml, kPath, number);
  yaml += "components:\n  schemas:\n";
  for (int number = 1; number <= resources; ++number) append_filled(yaml, kSchema, number);
  if (layout == Layout::Yaml) return yaml;
  const json::Tree tree = json::read_yaml(yaml);
  return (layout == Layout::IndentedJson ? json::write_pretty : json::write_compact)(tree.root());
}

}  // namespace

std::string write_file(const std::string& name, std::string_view content) {
  // The flush brings a failed write to light while the stream's state can still be checked.
  require(!!(std::ofstream(name, std::ios::binary) << content << std::flush), "writing " + name);
  return name;
}

Files write_small_files(const std::string& extension,
                        const std::function<std::string(int)>& content) {
  Files files;
  for (int number = 0; number < kSmallFiles; ++number) {
    files.push_back(write_file("small" + std::to_string(number) + extension, content(number)));
  }
  return files;
}

std::string openapi_text(Layout layout, std::size_t size) {
  // Fifteen resources cover one full round of the variations by 3 and by 5, so their average size
  // is typical.
  constexpr int kSample = 15;
  const std::size_t each = (openapi_with(kSample, layout).size() - kHead.size()) / kSample;
  // Rounds up: if a resource took 2,500 bytes, a size of 10,000 would give five of them. A size of
  // 1 gives a single resource.
  return openapi_with(static_cast<int>(size / each) + 1, layout);
}

}  // namespace bench
