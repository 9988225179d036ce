#pragma once

#include <string>

// The player's data directory, where SDL's preference path puts an
// application named "zorblat2" without an organisation: $XDG_DATA_HOME/zorblat2,
// else $HOME/.local/share/zorblat2; a variable that is empty or not an
// absolute path is passed over. Computed only, never created here. Empty
// when neither is usable.
std::string PlatformDataHome();
