#pragma once

#include <string>

// A level file the game refuses (unreadable, not of its set, a map the tile
// map does not take) costs the player nothing: a file of the custom set is
// set aside beside itself ("custom/lev0003.cfg.bad", then ".bad.1", ...) so
// that the next start does not stop on it, and standard error names it and
// where it went. Files of the standard set belong to the data directory and
// stay.
void SetAsideRefusedLevel(const std::string& path);
