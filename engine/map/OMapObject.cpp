#include "engine/OMapObject.h"

OMapObject::~OMapObject() = default;
