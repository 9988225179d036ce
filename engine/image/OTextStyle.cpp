/*
 * Defines the one shared text style, starting with its member defaults.
 */
#include "engine/image/OTextStyle.h"

OTextStyle CurrentTextStyle;
