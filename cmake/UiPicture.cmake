# The picture control, its metafile player and the picture resource, and the
# drawing of stocks on the screen.
list(APPEND POMREL_PROGRAM_SOURCES
    dialogs/MetaFileMapping.cpp
    dialogs/MetaFileMapping.h
    dialogs/MetaFilePlayer.cpp
    dialogs/MetaFilePlayer.h
    dialogs/MetaFileRecords.h
    dialogs/ResourceMetaFile.cpp
    dialogs/ResourceMetaFile.h
    dialogs/ZarnMetaFileStatic.cpp
    dialogs/ZarnMetaFileStatic.h
    document/StockDraw.cpp
    document/StockDraw.h
    resources/picture.qrc
)
