# core sources of dialogs/ (no Qt)
target_sources(pomrel_core PRIVATE dialogs/Settings.cpp dialogs/ProfileFile.cpp dialogs/Numeric.cpp)
