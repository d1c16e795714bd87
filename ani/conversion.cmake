target_sources(pomrel_core PRIVATE ani/DocAniConversion.cpp)
