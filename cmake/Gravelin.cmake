# Shared compile settings and the helpers that every folder uses.

add_library(gv_warnings INTERFACE)
target_compile_options(gv_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
                                             $<$<BOOL:${GRAVELIN_WERROR}>:-Werror>)
target_compile_definitions(gv_warnings INTERFACE QT_NO_KEYWORDS QT_NO_CAST_FROM_BYTEARRAY
                                                 GV_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")

# Where the package puts the component that the office suite loads (see Suite.cpp): beside the
# architecture's libraries, not in /usr/lib itself, since it is loaded by its path and never linked.
set(GV_SUITE_INSTALL_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/gravelin)

# One precompiled header for every target built with the common flags.
add_library(gv_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(gv_pch PUBLIC Qt6::Widgets gv_warnings)
target_precompile_headers(gv_pch PUBLIC
    <QString> <QStringList> <QVariant> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo>
    <QHash> <QList> <QObject> <QWidget> <QDialog> <QLabel> <QLineEdit> <QComboBox>
    <QPushButton> <QVBoxLayout> <QHBoxLayout> <QGridLayout> <QAbstractItemModel>
    <memory> <optional> <functional> <vector> <string> <string_view> <stdexcept>)

# gravelin_library(<folder> [DEPS targets...] [NO_PCH])
# Builds every .cpp below the calling folder into the static library gv_<folder>.
function(gravelin_library folder)
    cmake_parse_arguments(ARG "NO_PCH" "" "DEPS;SOURCES_EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(ex IN LISTS ARG_SOURCES_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${ex}")
    endforeach()
    add_library(gv_${folder} STATIC ${sources})
    target_include_directories(gv_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(gv_${folder} PUBLIC Qt6::Widgets gv_warnings ${ARG_DEPS})
    if(NOT ARG_NO_PCH)
        target_precompile_headers(gv_${folder} REUSE_FROM gv_pch)
    endif()
endfunction()

# gravelin_tests(<folder> [DEPS targets...])
# One test executable per source folder, run by ctest as one entry.
function(gravelin_tests folder)
    cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
    add_executable(test_${folder} ${sources})
    target_link_libraries(test_${folder} PRIVATE gv_test_support ${ARG_DEPS})
    target_precompile_headers(test_${folder} REUSE_FROM gv_pch)
    add_test(NAME ${folder} COMMAND test_${folder})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 600)
    endif()
    set_tests_properties(${folder} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
