/*
 * Defines the PackMan destructor out of line, with default behaviour.
 */
#include "game/PackMan.h"

PackMan::~PackMan() = default;
