#pragma once

class OConfig;

// Whether the main configuration can run the play field: each of the
// fifteen difficulty lists holds at least 9 entries, and no speed lets a
// mover skip a cell centre in one step (the hero's fastest, 3 x "pmspd",
// and every monster base speed at most half a 48-pixel cell). The game
// treats a configuration that fails as unreadable.
bool IsPlayableMainConfig(OConfig& config);
