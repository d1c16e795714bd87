# The framework layer over Qt and the program's user interface.
#
# Each area lists its sources in its own file:
#   POMREL_FRAMEWORK_UI_SOURCES  -> pomrel_framework (framework/ui; core + Qt)
#   POMREL_PROGRAM_SOURCES       -> pomrel_program (app/, editor/, preview/, dialogs/, resources/)
# The executable itself is made in UiShell.cmake.
set(POMREL_FRAMEWORK_UI_SOURCES framework/ui/Platform.cpp framework/ui/Text.cpp)
set(POMREL_PROGRAM_SOURCES)

include(cmake/UiShell.cmake OPTIONAL)
include(cmake/UiDialogs.cmake OPTIONAL)
include(cmake/UiPicture.cmake OPTIONAL)

add_library(pomrel_framework STATIC ${POMREL_FRAMEWORK_UI_SOURCES})
target_include_directories(pomrel_framework PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(pomrel_framework PUBLIC pomrel_core Qt6::Widgets)

if(POMREL_PROGRAM_SOURCES)
    add_library(pomrel_program STATIC ${POMREL_PROGRAM_SOURCES})
    target_link_libraries(pomrel_program PUBLIC pomrel_framework)
endif()

if(COMMAND pomrel_add_executable)
    pomrel_add_executable()
endif()
