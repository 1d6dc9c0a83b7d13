// The input is the answer of a consumed API. JSON, YAML and XML have targets of their own.

#include "harness/Conversion.h"
#include "harness/Target.h"
#include "text/Utf8.h"

void fuzz::run(std::string_view input) {
  using tembra::engine::Converter;
  using enum tembra::engine::ConversionFormat;
  const std::string payload = text::to_valid_utf8(input);
  const auto selector = input.size() % 4 == 0 ? std::optional<std::string>("t") : std::nullopt;
  for (const auto format : {CSV, TSV, PSV, HTML, MARKDOWN}) {
    convert(Converter(format, {.selector = selector}), payload);
  }
}
