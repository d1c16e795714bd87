# core sources of document/ (no Qt)
target_sources(pomrel_core PRIVATE
    document/ChartStep.cpp
    document/Stock.cpp
    document/StockFiles.cpp
    document/VornakDoc.cpp
)
