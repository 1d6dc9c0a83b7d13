# Generates the name-to-factory table from the registration lists in `folder`.
#
# The line io.vostrela.foo.Bar stands for the class vostrela::foo::Bar, declared in src/foo/Bar.h
# and built into the library vostrela_foo. The table is an object library that each executable
# links: spi calls it and it calls the validators, which as static libraries would be a cycle.
function(vostrela_service_table target folder)
  cmake_path(ABSOLUTE_PATH folder)
  file(GLOB lists CONFIGURE_DEPENDS "${folder}/*")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lists})
  set(includes "")
  set(entries "")
  set(libraries vostrela_spi)
  foreach(list IN LISTS lists)
    file(STRINGS "${list}" classes REGEX "^[^#]" ENCODING UTF-8)
    foreach(class IN LISTS classes)
      if(NOT class MATCHES "^io\\.vostrela\\.(([a-z]+)\\.[A-Za-z0-9.]+)$")
        message(FATAL_ERROR "${list}: '${class}' is not a class name below io.vostrela")
      endif()
      list(APPEND libraries vostrela_${CMAKE_MATCH_2})
      string(REPLACE "." "/" header "${CMAKE_MATCH_1}")
      string(REPLACE "." "::" type "${CMAKE_MATCH_1}")
      string(APPEND includes "#include \"${header}.h\"\n")
      string(APPEND entries "      {\"${class}\", make_service<vostrela::${type}>},\n")
    endforeach()
  endforeach()
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ServiceTable.cpp.in" ServiceTable.cpp @ONLY)
  add_library(${target} OBJECT "${CMAKE_CURRENT_BINARY_DIR}/ServiceTable.cpp")
  target_link_libraries(${target} PUBLIC ${libraries})
endfunction()
