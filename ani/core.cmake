# core sources of ani/ (no Qt)
target_sources(pomrel_core PRIVATE
    ani/AniCursor.cpp
    ani/AniFrame.cpp
    ani/AniImage.cpp
    ani/RiffReader.cpp
    ani/RiffWriter.cpp
)
