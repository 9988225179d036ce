/*
 * Defines the map object's virtual destructor out of line, with default member cleanup.
 */
#include "engine/map/OMapObject.h"

OMapObject::~OMapObject() = default;
