# Precompiled headers. Most of a source file's compile time is spent reading Qt's headers again; each library
# precompiles the Qt headers its files use most, and the programs built on it with the same flags reuse one
# precompiled header rather than each making its own. VORANTIK_PCH=OFF builds without them (which shows a
# file that compiles only because the precompiled header brought in a header it forgot).
option(VORANTIK_PCH "Build with precompiled Qt headers" ON)

# ccache caches a file compiled with a precompiled header only when told to disregard the header's defines and
# time macros; CI may use no ccache at all, so this is set for ccache where ccache is the compiler launcher.
if(VORANTIK_PCH)
  foreach(lang C CXX)
    if(CMAKE_${lang}_COMPILER_LAUNCHER MATCHES "ccache" AND NOT CMAKE_${lang}_COMPILER_LAUNCHER MATCHES "SLOPPINESS")
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CMAKE_${lang}_COMPILER_LAUNCHER})
    endif()
  endforeach()
endif()

set(VORANTIK_PCH_CORE <QString> <QStringList> <QList> <QHash> <QVariant> <QDate> <QDateTime> <QRegularExpression>
  <QSqlDatabase> <QSqlQuery> <QSqlError> <QSqlRecord> <optional> <functional> <memory> <algorithm>)
set(VORANTIK_PCH_UI ${VORANTIK_PCH_CORE} <QWidget> <QApplication> <QDialog> <QLabel> <QLineEdit> <QPushButton>
  <QComboBox> <QRadioButton> <QDateEdit> <QGroupBox> <QGridLayout> <QVBoxLayout> <QHBoxLayout> <QAction>
  <QToolBar> <QKeyEvent> <QStyle>)
set(VORANTIK_PCH_TESTS <QTest> <QSignalSpy> <QTemporaryDir> <QFile> <QDir> <QSettings> <QPointer>)

# Gives target its own precompiled header of the listed headers.
function(vorantik_precompile target)
  if(VORANTIK_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# Compiles target with the precompiled header of from, which has the same compile flags and defines. Such a
# program's files include their own moc output, which leaves the file moc's outputs are compiled in empty (or
# nearly): it is compiled without the header, in a hundredth of the time (loading it takes 1.7 s).
function(vorantik_precompile_reuse target from)
  if(VORANTIK_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()
