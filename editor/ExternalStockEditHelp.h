#pragma once

// The part of the program's resources that goes with handing stocks to an
// editor: the built-in stock editor's own (its help topic among them) and
// the help of the editor settings, which leads to it.

void RegisterExternalStockEditResources();
