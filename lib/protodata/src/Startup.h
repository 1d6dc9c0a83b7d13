#pragma once

namespace protodata {

/// Runs libprotobuf's static initialisers, once. Nothing of that library may be used before.
void start_protobuf();

}  // namespace protodata
