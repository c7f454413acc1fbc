# A build from nothing (scripts/test's) compiles the program's sources eight to a unit, so that the headers
# eight files share are compiled once, not eight times: the libraries take less than half the time. A file is
# compiled alone where it would change the files after it in its unit: one with a `using namespace` of its own
# (found here), or one that defines a name of its own which another file of the same library defines too (the
# lists of SKIP_UNITY_BUILD_INCLUSION in src/ and src/restore/). The test programs stay file by file
# (tests/CMakeLists.txt). Off for an everyday build, where a change recompiles one file rather than eight.
option(VORANTIK_UNITY_BUILD "Compile the sources eight to a unit" OFF)
if(VORANTIK_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()

# The files given (absolute, or relative to the calling folder) that say `using namespace` outside any block: compiled alone.
function(vorantik_unity_alone_where_using)
  foreach(f ${ARGN})
    if(f MATCHES "\\.cpp$")
      cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE path)
      file(STRINGS ${path} using REGEX "^using namespace ")
      if(using)
        set_source_files_properties(${f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endif()
  endforeach()
endfunction()
