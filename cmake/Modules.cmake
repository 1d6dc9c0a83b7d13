# Adds each folder below `parent` that has a CMakeLists.txt, so a new one needs no edit elsewhere.
function(add_every_subdirectory parent)
  cmake_path(ABSOLUTE_PATH parent NORMALIZE)
  file(GLOB lists CONFIGURE_DEPENDS "${parent}/*/CMakeLists.txt")
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    add_subdirectory("${folder}")
  endforeach()
endfunction()

# The static library vostrela_<name> of one folder of src/.
function(vostrela_module name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LINKS")
  add_library(vostrela_${name} STATIC ${ARG_SOURCES})
  target_include_directories(vostrela_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(vostrela_${name} PUBLIC ${ARG_LINKS})
endfunction()
