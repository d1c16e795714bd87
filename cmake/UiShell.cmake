# The application shell: our framework over Qt, the main frame, the
# document window and its panes, the resources, and the executable.
list(APPEND POMREL_FRAMEWORK_UI_SOURCES
    framework/ui/CmdTarget.cpp
    framework/ui/CmdTarget.h
    framework/ui/CreateContext.h
    framework/ui/DocTemplate.cpp
    framework/ui/DocTemplate.h
    framework/ui/DocumentUi.cpp
    framework/ui/DocumentUi.h
    framework/ui/FileMessages.cpp
    framework/ui/FileMessages.h
    framework/ui/FrameBase.cpp
    framework/ui/FrameBase.h
    framework/ui/FrameWnd.cpp
    framework/ui/FrameWnd.h
    framework/ui/FrameworkIds.h
    framework/ui/Help.cpp
    framework/ui/Help.h
    framework/ui/MDIChildWnd.cpp
    framework/ui/MDIChildWnd.h
    framework/ui/MDIFrameWnd.cpp
    framework/ui/MDIFrameWnd.h
    framework/ui/MenuBuilder.cpp
    framework/ui/MenuBuilder.h
    framework/ui/RecentFileList.cpp
    framework/ui/RecentFileList.h
    framework/ui/Resources.cpp
    framework/ui/Resources.h
    framework/ui/SplitterWnd.cpp
    framework/ui/SplitterWnd.h
    framework/ui/StatusBar.cpp
    framework/ui/StatusBar.h
    framework/ui/ToolBar.cpp
    framework/ui/ToolBar.h
    framework/ui/View.cpp
    framework/ui/View.h
    framework/ui/WinApp.cpp
    framework/ui/WinApp.h
)
list(APPEND POMREL_PROGRAM_SOURCES
    app/MainFrame.cpp
    app/MainFrame.h
    app/SettingsCommands.cpp
    app/VornakApp.cpp
    app/VornakApp.h
    editor/2SplitterView.cpp
    editor/2SplitterView.h
    editor/VornakView.cpp
    editor/VornakView.h
    preview/AniScreenWnd.h
    preview/AniboxView.cpp
    preview/AniboxView.h
    resources/HelpTopics.cpp
    resources/Images.cpp
    resources/Menus.cpp
    resources/Resource.h
    resources/ResourceTables.h
    resources/Resources.cpp
    resources/Strings.cpp
)

function(pomrel_add_executable)
    add_executable(pomrel app/main.cpp)
    target_link_libraries(pomrel PRIVATE pomrel_program)
    set_target_properties(pomrel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/app)

    if(POMREL_BUILD_BENCH)
        # Start-up of the editor against a bare Qt window, both started as
        # child processes on the offscreen platform.
        add_executable(pomrel-bare-window bench/BareWindow.cpp)
        target_link_libraries(pomrel-bare-window PRIVATE Qt6::Widgets)
        add_executable(pomrel-startup-bench bench/StartupBench.cpp)
        target_link_libraries(pomrel-startup-bench PRIVATE Qt6::Core)
        target_compile_definitions(pomrel-startup-bench PRIVATE
            POMREL_EDITOR_PATH="$<TARGET_FILE:pomrel>"
            POMREL_BARE_WINDOW_PATH="$<TARGET_FILE:pomrel-bare-window>")
        add_dependencies(pomrel-startup-bench pomrel pomrel-bare-window)
        set_target_properties(pomrel-bare-window pomrel-startup-bench PROPERTIES
            RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    endif()
endfunction()
