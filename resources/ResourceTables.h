#pragma once

// The parts of RegisterResources, one per kind of resource.

void RegisterMenus();
void RegisterStrings();
void RegisterImages();
void RegisterCursors();
// The windows the help index names first; the topics themselves are
// filled when help is first shown.
void RegisterHelpIndex();
void RegisterHelpTopics();
