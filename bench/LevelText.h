#pragma once

#include <string>

// The text of a large level as the editor writes it: 10 x 10 rooms
// (151 x 111 cells), a hundred monsters with their settings.
std::string LargeLevelText();
