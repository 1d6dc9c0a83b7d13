// The input is the answer of a consumed API, to schemas that have every type.

#include "harness/Conversion.h"
#include "harness/Target.h"

void fuzz::run(std::string_view input) {
  using tembra::engine::Converter;
  using enum tembra::engine::ConversionFormat;
  static const Converter protobuf(PROTOBUF, {VOSTRELA_SOURCE_DIR "/fuzz/seeds/types.proto", "All"});
  static const Converter avro(AVRO, {VOSTRELA_SOURCE_DIR "/fuzz/seeds/types.avsc"});
  convert(protobuf, input);
  convert(avro, input);
}
