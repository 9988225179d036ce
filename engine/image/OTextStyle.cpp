#include "engine/OTextStyle.h"

OTextStyle CurrentTextStyle;
