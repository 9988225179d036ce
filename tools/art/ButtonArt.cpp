// The 27 shared button clips "clp/but0.clp" .. "clp/but26.clp".
//
// Buttons are containers of three looks (Normal, Pressed, Hover); check
// boxes of six (Unchecked, Checked, PressedUnchecked, PressedChecked,
// HoverUnchecked, HoverChecked); the help view's scroll track is a plain
// frame clip. Every look is masked with soft edges and keyed with the
// interface key colour around its shape.
//
// Sizes follow the screens that place them: the main menu stacks 14 items
// with 16-pixel gaps under its title in 600 pixels, so its items are
// 200 x 20; the confirmations' buttons are 100 x 30; the help scroll bar is
// 24 pixels wide: the help view scales the track into a copy with a
// one-pixel border and sets the arrows and the thumb one pixel in, so they
// cover the groove exactly.

#include <cmath>
#include <string>
#include <vector>

#include "uikit/ButtonClipIndex.h"
#include "tools/art/Canvas.h"
#include "tools/art/ClipWriter.h"
#include "tools/core/DataSet.h"
#include "tools/core/Producers.h"
#include "tools/art/UiStyle.h"

namespace {

using Look = UiStyle::Look;
constexpr Look kLooks[] = {Look::Normal, Look::Pressed, Look::Hover};

enum class Kind { Button, CheckBox, ScoreBox, ArrowUp, ArrowDown, Thumb, Track };

struct ButtonEntry {
    int index;
    Kind kind;
    const char* label;
    int width;
    int height;
};

constexpr ButtonEntry kButtons[] = {
    {ButtonClipIndex::NewGame, Kind::Button, "New game", 200, 20},
    {ButtonClipIndex::LoadGame, Kind::Button, "Load game", 200, 20},
    {ButtonClipIndex::Top10, Kind::Button, "Top 10", 200, 20},
    {ButtonClipIndex::WebLink, Kind::Button, "Web site", 200, 20},
    {ButtonClipIndex::SaveGame, Kind::Button, "Save game", 200, 20},
    {ButtonClipIndex::Help, Kind::Button, "Help", 200, 20},
    {ButtonClipIndex::Exit, Kind::Button, "Exit", 200, 20},
    {ButtonClipIndex::ScoreBox, Kind::ScoreBox, "", 330, 34},
    {ButtonClipIndex::Demo, Kind::Button, "Demo", 200, 20},
    {ButtonClipIndex::FullScreenBox, Kind::CheckBox, "Full screen", 200, 20},
    {ButtonClipIndex::SoundBox, Kind::CheckBox, "Sound", 200, 20},
    {ButtonClipIndex::CustomLevelsBox, Kind::CheckBox, "Custom levels", 200, 20},
    {ButtonClipIndex::ScrollUp, Kind::ArrowUp, "", 24, 22},
    {ButtonClipIndex::ScrollDown, Kind::ArrowDown, "", 24, 22},
    {ButtonClipIndex::Unused14, Kind::Button, "Previous", 100, 30},
    {ButtonClipIndex::Unused15, Kind::Button, "Next", 100, 30},
    {ButtonClipIndex::Yes, Kind::Button, "OK", 100, 30},
    {ButtonClipIndex::No, Kind::Button, "Cancel", 100, 30},
    {ButtonClipIndex::ClearTop10, Kind::Button, "Clear table", 200, 20},
    {ButtonClipIndex::ScrollThumb, Kind::Thumb, "", 24, 40},
    {ButtonClipIndex::LevelEditor, Kind::Button, "Level editor", 200, 20},
    {ButtonClipIndex::Unused21, Kind::Button, "Continue", 200, 20},
    {ButtonClipIndex::CornerLink, Kind::Button, "Home page", 110, 18},
    {ButtonClipIndex::Ok, Kind::Button, "OK", 200, 20},
    {ButtonClipIndex::SendReport, Kind::Button, "Send score", 200, 20},
    {ButtonClipIndex::ScrollTrack, Kind::Track, "", 24, 120},
    {ButtonClipIndex::SlideShow, Kind::Button, "Slide show", 200, 20},
};

Raster ButtonLook(const ButtonEntry& entry, Look look)
{
    Canvas canvas(entry.width, entry.height);
    UiStyle::DrawButton(canvas, entry.label, look);
    return canvas.Masked(UiStyle::kKeyColour);
}

Raster CheckBoxLook(const ButtonEntry& entry, Look look, bool checked)
{
    Canvas canvas(entry.width, entry.height);
    UiStyle::DrawCheckBox(canvas, entry.label, look, checked);
    return canvas.Masked(UiStyle::kKeyColour);
}

// The inset box behind the game-over score and name entry: near black
// inside, so the entry's text (0xF87E6F on 0x0A0A0A) reads on it.
Raster ScoreBoxLook(const ButtonEntry& entry, Look look)
{
    Canvas canvas(entry.width, entry.height);
    cairo_t* cr = canvas.Context();
    const double w = entry.width;
    const double h = entry.height;
    canvas.RoundedRectangle(0.5, 0.5, w - 1, h - 1, 6);
    canvas.SetVerticalGradient(0, 0x050505, h, 0x141414);
    cairo_fill_preserve(cr);
    canvas.SetColour(look == Look::Hover ? UiStyle::kGold : look == Look::Pressed ? 0x8FB7FF : 0x4D6FA8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    canvas.RoundedRectangle(3, 3, w - 6, h - 6, 4);
    canvas.SetColour(0x000000, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return canvas.Masked(UiStyle::kKeyColour);
}

Raster ArrowLook(const ButtonEntry& entry, Look look, bool up)
{
    Canvas canvas(entry.width, entry.height);
    cairo_t* cr = canvas.Context();
    const double w = entry.width;
    const double h = entry.height;
    UiStyle::DrawFace(canvas, 0, 0, w, h, 5, look);
    const double shift = look == Look::Pressed ? 1 : 0;
    const double tip = up ? h * 0.28 : h * 0.72;
    const double base = up ? h * 0.68 : h * 0.32;
    cairo_move_to(cr, w / 2 + shift, tip + shift);
    cairo_line_to(cr, w * 0.78 + shift, base + shift);
    cairo_line_to(cr, w * 0.22 + shift, base + shift);
    cairo_close_path(cr);
    canvas.SetColour(look == Look::Hover ? UiStyle::kGold : UiStyle::kLabel);
    cairo_fill(cr);
    return canvas.Masked(UiStyle::kKeyColour);
}

Raster ThumbLook(const ButtonEntry& entry, Look look)
{
    Canvas canvas(entry.width, entry.height);
    cairo_t* cr = canvas.Context();
    const double w = entry.width;
    const double h = entry.height;
    UiStyle::DrawFace(canvas, 0, 0, w, h, 6, look);
    // Three grip lines across the middle.
    for (int i = -1; i <= 1; ++i) {
        const double y = std::floor(h / 2) + 4 * i + 0.5;
        cairo_move_to(cr, w * 0.28, y);
        cairo_line_to(cr, w * 0.72, y);
    }
    canvas.SetColour(look == Look::Hover ? UiStyle::kGold : 0xDDE8FF, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return canvas.Masked(UiStyle::kKeyColour);
}

// The groove the help view's scroll bar runs in. The view stretches it to
// its own height without the mask, so it is opaque edge to edge: square
// corners, and side edges only (nothing across that stretching would blur).
Raster TrackLook(const ButtonEntry& entry)
{
    Canvas canvas(entry.width, entry.height);
    cairo_t* cr = canvas.Context();
    const double w = entry.width;
    const double h = entry.height;
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* groove = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(groove, 0, 0.02, 0.04, 0.10);
    cairo_pattern_add_color_stop_rgb(groove, 0.5, 0.09, 0.13, 0.24);
    cairo_pattern_add_color_stop_rgb(groove, 1, 0.02, 0.04, 0.10);
    cairo_set_source(cr, groove);
    cairo_fill(cr);
    cairo_pattern_destroy(groove);
    cairo_move_to(cr, 0.5, 0);
    cairo_line_to(cr, 0.5, h);
    cairo_move_to(cr, w - 0.5, 0);
    cairo_line_to(cr, w - 0.5, h);
    canvas.SetColour(UiStyle::kPanelEdge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return canvas.Flattened(0);
}

std::string ClipOf(const ButtonEntry& entry)
{
    std::vector<Raster> looks;
    switch (entry.kind) {
    case Kind::Button:
        for (Look look : kLooks)
            looks.push_back(ButtonLook(entry, look));
        break;
    case Kind::CheckBox:
        // Unchecked, Checked, PressedUnchecked, PressedChecked, HoverUnchecked, HoverChecked.
        for (Look look : kLooks)
            for (bool checked : {false, true})
                looks.push_back(CheckBoxLook(entry, look, checked));
        break;
    case Kind::ScoreBox:
        for (Look look : kLooks)
            looks.push_back(ScoreBoxLook(entry, look));
        break;
    case Kind::ArrowUp:
    case Kind::ArrowDown:
        for (Look look : kLooks)
            looks.push_back(ArrowLook(entry, look, entry.kind == Kind::ArrowUp));
        break;
    case Kind::Thumb:
        for (Look look : kLooks)
            looks.push_back(ThumbLook(entry, look));
        break;
    case Kind::Track: {
        // A frame clip on a surface of its own: the help view scales its frame.
        ClipWriter writer;
        writer.SetSharedSurface(false);
        writer.AddSequence({{writer.AddImage(TrackLook(entry)), kNoColourKey}});
        return writer.Bytes();
    }
    }
    return ClipWriter::Looks(looks, UiStyle::kKeyColour);
}

}  // namespace

void ProduceButtons(DataSet& out)
{
    for (const ButtonEntry& entry : kButtons)
        out.Add("clp/but" + std::to_string(entry.index) + ".clp", ClipOf(entry));
}
