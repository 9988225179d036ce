#pragma once

// Inside the platform layer: a window's size as the X server has it. SDL
// takes a full-screen request as done at once and reports the desktop's
// size, also where no window manager answers it and the window stays as it
// was; the server knows what is really on the screen.

#include <SDL.h>

// False (nothing written) under another video driver or when the server
// cannot tell.
bool ReadX11WindowSize(SDL_Window* window, int* width, int* height);
