target_sources(pomrel_core PRIVATE
    framework/core/Archive.cpp
    framework/core/Document.cpp
    framework/core/File.cpp
    framework/core/FileError.cpp
    framework/core/FileSystem.cpp
    framework/core/Path.cpp
)
