#pragma once

#include <cstdint>
#include <vector>

#include "frontend/AScrollWord.h"
#include "frontend/PictureAlign.h"
#include "frontend/TextAlignMode.h"

// One laid-out line of a text view: its words left to right (owned) and
// how it is placed when drawn.
class AScrollString {
public:
    std::vector<AScrollWord*> words;
    // Start offset plus, per word, its width and one space: what the
    // layout reached on this line.
    int naturalWidth = 0;
    int height = 0;
    TextAlignMode mode = TextAlignMode::Justify;
    PictureAlign valign = PictureAlign::Up;
    // 1: pictures are placed by valign and text sits at the top;
    // 0: text is placed by valign and pictures sit at the top.
    uint8_t alignPictures = 0;
    int indent = 0;  // added to the line's start when drawn
    int gap = 5;     // added after each word of nonzero width when drawn

    AScrollString() = default;
    AScrollString(const AScrollString&) = delete;
    AScrollString& operator=(const AScrollString&) = delete;
    virtual ~AScrollString();

    void SetLayout(int naturalWidth, int height, TextAlignMode mode, PictureAlign valign,
        uint8_t alignPictures, int indent, int gap);
};
