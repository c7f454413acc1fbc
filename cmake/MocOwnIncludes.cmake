# moc reads every header a header includes, to learn what they define and declare: for each of the windows'
# 170 headers some 430 files, Qt's and the C++ library's, each looked for in 26 folders in turn. The C++
# library's and the system's headers declare nothing moc needs (no QObject, no Q_MOC_INCLUDE, no macro our
# headers test), so moc runs without the compiler's own include folders, which CMake adds for it. What it
# writes is the same, byte for byte (every moc file of the build compared), for a third of the CPU: some 95 s
# less in a build from nothing.
get_target_property(VORANTIK_MOC Qt6::moc IMPORTED_LOCATION)
set(VORANTIK_MOC_DROPPED "")
foreach(dir ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
  string(APPEND VORANTIK_MOC_DROPPED " -I${dir}")
endforeach()
set(VORANTIK_MOC_WRAPPER ${CMAKE_BINARY_DIR}/moc-own-includes)
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc-own-includes.in ${VORANTIK_MOC_WRAPPER} @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Every target of the folder given and the folders under it that runs moc runs it so.
function(vorantik_moc_own_includes dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(automoc ${t} AUTOMOC)
    if(automoc)
      set_target_properties(${t} PROPERTIES AUTOMOC_EXECUTABLE ${VORANTIK_MOC_WRAPPER})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(d ${subdirs})
    vorantik_moc_own_includes(${d})
  endforeach()
endfunction()
