#pragma once

#include <vector>

class OClip;
class OClipCheckBox;
class OClipControl;
class OEngine;

// A row of check-box segments holding a small number: value v shows the
// segments 0 .. v checked. Not a control itself: its segments are controls
// of one screen, and its owner hands it the control a click released on.
class AProgressBar {
public:
    OEngine* engine;                       // not owned
    std::vector<OClipCheckBox*> segments;  // left to right; owned
    int value = 0;                         // index of the last checked segment
    int x;
    int y;
    int z;                                 // depth of every segment

    // count segments copied from segmentLook (which stays the caller's), each
    // gap pixels right of the one before; none is checked until SetValue.
    AProgressBar(OEngine* engine, int count, int x, int y, int z, int gap, const OClip* segmentLook);
    AProgressBar(const AProgressBar&) = delete;
    AProgressBar& operator=(const AProgressBar&) = delete;

    // True when the control is one of the segments, which then sets the value.
    virtual bool OnButton(OClipControl* control);
    virtual ~AProgressBar();

    // Refuses (changes nothing) a value that names no segment.
    void SetValue(unsigned value);
};
