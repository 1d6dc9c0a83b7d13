#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "schema/Program.h"

namespace jsonstructure {

/// The longest chain of bases, and of schemas that hand the same value on to each other.
inline constexpr std::size_t kMaxChainLength = 200;

/// Does what needs every node to be read: merges add-ins and bases, and looks for cycles.
void link(Program& program, std::span<const std::string_view> add_ins, Problems& problems);

}  // namespace jsonstructure
