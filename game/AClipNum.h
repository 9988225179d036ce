#pragma once

#include <vector>

#include "engine/clip/OClip.h"

class OEngine;

// A non-negative number shown with one copy of a digit clip per place. The
// digit clip is a container whose sequences 0..9 animate the digits 0..9.
class AClipNum {
public:
    double x = 0;                   // left edge of the most significant place
    double y = 0;
    double z = 0;
    int digits = 0;
    uint8_t visible = 1;            // last value given to SetVisible
    std::vector<OClip*> digitClips; // most significant first; on the screen's list
    OEngine* screen = nullptr;      // not owned
    OClip digitTemplate;            // every place is rebuilt from this copy
    int spacing = 0;

    AClipNum(OEngine* screen, OClip* digitClip, int value, int digits, double x, double y, int spacing, int z);
    AClipNum(const AClipNum&) = delete;
    AClipNum& operator=(const AClipNum&) = delete;
    virtual ~AClipNum();

    // Mode 0 starts every place at its digit's first frame; any other mode
    // starts the significant places at a random frame and stills the
    // leading zeros on their last frame. Digits beyond the places are dropped.
    void SetValue(int value, int mode);
    void SetVisible(bool show);
};
