# A build from nothing (scripts/test's) compiles the program's sources 24 to a unit, so that the headers the
# files share are compiled once, not once a file: the libraries take less than half the time (on two cores
# 24 to a unit builds them in 371 s, eight to a unit in 423 s, 48 no faster). What a file declares outside a
# function then reaches the files after it in its unit, so no source opens a namespace for the whole file
# (`using namespace` at file scope: a file that does is compiled alone, see below) and the helpers, constants
# and types a file keeps to itself are named apart from every other file's of its library. src/restore/
# compiles the main program's files it shares alone (its SKIP_UNITY_BUILD_INCLUSION). The test programs follow
# the same rules, sixteen to a unit (tests/CMakeLists.txt). Off for an everyday build, where a change
# recompiles one file rather than a unit.
option(VORANTIK_UNITY_BUILD "Compile the sources in units of many files" OFF)
if(VORANTIK_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 24)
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
