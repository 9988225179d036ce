#pragma once

#include <string>

#include "tools/art/Canvas.h"

// The one look of the program's interface: dark panels, bright blue
// buttons with white bold labels, a gold rim under the mouse, a darker,
// sunken face while pressed.
class UiStyle {
public:
    // The colour of every fully transparent pixel of interface art, and the
    // colour key of its frames, so that pixel-exact controls hit by shape.
    static constexpr int kKeyColour = 0xFF00FF;

    static constexpr int kPanel = 0x0E1424;
    static constexpr int kPanelEdge = 0x2A3A5C;
    static constexpr int kGold = 0xFFD447;
    static constexpr int kLabel = 0xFFFFFF;
    static constexpr int kTitleTop = 0xFFE77A;
    static constexpr int kTitleBottom = 0xFF8A1E;
    static constexpr int kTick = 0x6CFF7A;

    enum class Look { Normal, Pressed, Hover };

    // A labelled push-button face filling the canvas.
    static void DrawButton(Canvas& canvas, const std::string& label, Look look);
    // A check-box face: the box at the left, the label beside it.
    static void DrawCheckBox(Canvas& canvas, const std::string& label, Look look, bool checked);
    // The rounded face of a button without a label.
    static void DrawFace(Canvas& canvas, double x, double y, double w, double h, double radius, Look look);
    // A title lettering centred in the canvas: gold gradient, dark outline.
    static void DrawTitle(Canvas& canvas, const std::string& text, double maxSize);
};
