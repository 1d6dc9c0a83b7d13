# Writes HEADER, which holds the text of SOURCE as the string view NAME.
file(READ "${SOURCE}" text)
file(WRITE "${HEADER}" "#pragma once\n#include <string_view>\n"
                       "inline constexpr std::string_view ${NAME} = R\"embedded(${text})embedded\";\n")
