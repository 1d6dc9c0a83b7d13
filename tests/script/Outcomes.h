#pragma once

#include <string>

#include "json/Writer.h"
#include "script/Engine.h"

namespace script {

inline const std::string kOutOfStatements = "Statement limit of 1000000 exceeded";

/// An outcome in one line, so that a table compares all of it.
inline std::string describe(const Outcome& outcome) {
  switch (outcome.status) {
    case Status::Returned: return json::write_compact(outcome.result.root());
    case Status::LoadFailed: return "load: " + outcome.error;
    case Status::NotCallable: return "not callable";
    case Status::CallFailed: return "call: " + outcome.error;
  }
  return "";
}

}  // namespace script
