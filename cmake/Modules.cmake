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

# The static library of one folder of lib/. LINKS are its own business; its headers need EXPOSES.
function(vostrela_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LINKS;EXPOSES")
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC include)
  target_link_libraries(${name} PUBLIC ${ARG_EXPOSES} PRIVATE ${ARG_LINKS})
endfunction()

# Every shared library costs start-up time in every run, so a package is used in one of two ways.

# The target `name` has only the headers of a pkg-config module, for a library that dynlib opens.
function(vostrela_header_package name module)
  pkg_check_modules(${name} REQUIRED ${module})
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} INTERFACE ${${name}_INCLUDE_DIRS})
endfunction()

# The target `name` has the headers and the static archive of a pkg-config module.
function(vostrela_static_package name module archive)
  vostrela_header_package(${name} ${module})
  find_library(${name}_ARCHIVE ${archive} REQUIRED)
  target_link_libraries(${name} INTERFACE "${${name}_ARCHIVE}")
endfunction()
