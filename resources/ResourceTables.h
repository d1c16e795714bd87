#pragma once

// The parts of RegisterResources, one per kind of resource.

void RegisterMenus();
void RegisterStrings();
void RegisterImages();
void RegisterCursors();
void RegisterHelpTopics();
