# QScintilla ships neither a CMake package nor a pkg-config file on Debian.
find_path(QSCI_INCLUDE_DIR NAMES Qsci/qsciscintilla.h PATH_SUFFIXES qt6 REQUIRED)
find_library(QSCI_LIBRARY NAMES qscintilla2_qt6 REQUIRED)
add_library(QScintilla::QScintilla SHARED IMPORTED)
set_target_properties(QScintilla::QScintilla PROPERTIES
  IMPORTED_LOCATION "${QSCI_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${QSCI_INCLUDE_DIR}"
  INTERFACE_COMPILE_DEFINITIONS QSCINTILLA_DLL)
