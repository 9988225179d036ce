#pragma once

// Where a frame of frameWidth x frameHeight lands when shown scaled, aspect
// kept, centred on an output of outputWidth x outputHeight; and the way back
// for mouse positions.
struct FullScreenMapping {
    int frameWidth = 0;
    int frameHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;

    // The frame's rectangle on the output.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;

    // Output pixel -> frame pixel (outside the frame gives values outside it).
    void ToFrame(int outX, int outY, int* frameX, int* frameY) const;
    // The frame column or row shown at an output column or row.
    int FrameColumn(int outX) const;
    int FrameRow(int outY) const;
    // First output column or row that shows frame column or row f.
    int OutputColumn(int f) const;
    int OutputRow(int f) const;
};
