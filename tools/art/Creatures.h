#pragma once

#include "tools/art/Canvas.h"

// The game's characters and items as drawn in pictures: the hero, a green
// round creature with an antenna; monsters, spiky blobs; goodies, glowing
// orbs; keys. Each is drawn centred on (cx, cy) with the given radius.
class Creatures {
public:
    static void Hero(Canvas& canvas, double cx, double cy, double radius);
    static void Monster(Canvas& canvas, double cx, double cy, double radius, int colour);
    static void Goodie(Canvas& canvas, double cx, double cy, double radius);
    static void Key(Canvas& canvas, double cx, double cy, double radius, int colour);
};
