#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clip/OClip.h"
#include "engine/image/OTextStyle.h"
#include "frontend/AScrollString.h"
#include "frontend/PictureAlign.h"
#include "frontend/TextAlignMode.h"

class OBitmap;

// The program's text view: a clip whose only frame is a canvas into which
// a text in the mark-up language is laid out (SetText) and drawn (Render).
//
// The mark-up: words are separated by spaces, a newline ends a paragraph.
// Tags are words in angle brackets, compared without regard to letter case
// unless noted: <br> <tab> <b> </b> <i> </i> <u> </u> <sh> </sh> <normal>
// <font_size_N> </font_size> <inverse> <left> <justify> <center> <right>
// <left_clip> <right_clip>, the picture definitions <add_jpeg_NAME_FILE>
// (prefix in small letters only) and <add_clip_NAME_FILE>, and the inline
// references <pic_up_NAME> <pic_down_NAME> <pic_center_NAME>. Picture names
// are case-sensitive. Any other word is shown as written.
//
// The box is the clip's own size (OClip::width x OClip::height).
class AScrollText : public OClip {
public:
    OBitmap* canvas = nullptr;           // the clip's only frame, owned through it
    OTextStyle style;                    // current style; tags change it
    OTextStyle shadowStyle;              // style of drop shadows
    std::map<std::string, OBitmap*> pictures;  // by name, byte order; not owned
    std::vector<OBitmap*> ownedBitmaps;  // made by the picture definitions
    std::vector<AScrollString*> lines;   // top to bottom, owned
    uint8_t shadow = 0;                  // new words get a drop shadow
    int shadowDx = 1;
    int shadowDy = 1;
    // Shadowed words are ringed by the shadow colour too, one pixel all
    // round, so they read over light and busy backdrops alike.
    uint8_t outline = 0;
    int lineSpacing = 2;
    // The texts given to SetText since its last call without append.
    std::string fullText;

    // A null style takes bold 16 point Arial, 0x004129 on 0xFFFFFF. A text
    // that is not empty is laid out with mode and drawn from line 0.
    AScrollText(const OTextStyle* style, int x, int y, int width, int height,
        const std::string& text, TextAlignMode mode, bool shadow, int shadowColour);
    ~AScrollText() override;

    // Lays the text out after the old lines (append) or in their place; does
    // not draw. The style is restored at the end; the shadow style, the
    // shadow flag and the picture definitions carry over to later calls.
    void SetText(std::string text, TextAlignMode mode, bool append);
    // style := style; shadowStyle := style with textColour := shadowColour.
    void SetStyles(const OTextStyle& style, int shadowColour);
    // Fills the canvas with the style's background colour.
    void ClearCanvas();
    void DeleteLines();
    // Canvas cleared, lines, picture names and owned pictures gone.
    void ClearAll();
    // A name already defined keeps its image. The view does not take the
    // image over.
    void AddPicture(const std::string& name, OBitmap* image);

    // Clears the canvas and draws the lines from line start, or from the
    // pixel offset start into the whole laid-out text; then makes the
    // screen repaint the view.
    void Render(int start, bool pixelMode);
    // How many lines from firstLine the box is taken to show (the text
    // box's paging in line mode).
    int LinesThatFit(int firstLine) const;
    // Sum over the lines of height + lineSpacing.
    int TotalHeight() const;

private:
    struct Paragraph;

    void Measure(const OTextStyle& with, const std::string& text, int* width, int* height);
    int SpaceWidth(const OTextStyle& with);
    int HeightOfW(const OTextStyle& with);

    void LayOutParagraph(std::string_view text, const OTextStyle& start, TextAlignMode& mode);
    // Applies a tag; false for a word that is none (it is then shown).
    bool ApplyTag(const std::string& word, const OTextStyle& start, TextAlignMode& mode);
    bool DefinePicture(const std::string& word, bool jpeg);
    void FinishLine(Paragraph& p, const OTextStyle& start, TextAlignMode mode);
    AScrollWord* NewWord(const std::string& text, int width, bool isPicture) const;

    void DrawLine(const AScrollString& line, int64_t x, int y);
    // (x, y) and (w, h): where the word goes and its extent.
    void DrawShadowed(const AScrollWord& word, int x, int y, int w, int h);
    void DrawOutline(const AScrollWord& word, int x, int y, int w, int h);
};
