#pragma once

#include <string>

// The player's data directory, where SDL's preference path puts an
// application named "zorblat2" without an organisation: $XDG_DATA_HOME/zorblat2,
// else $HOME/.local/share/zorblat2. Computed only, never created here. Empty
// when neither variable is set.
std::string PlatformDataHome();
