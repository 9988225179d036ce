#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/image/OBitmap.h"
#include "engine/image/OTextStyle.h"
#include "frontend/AScrollText.h"

// Text views for the layout and rendering tests. Every test starts from the
// start-up CurrentTextStyle and leaves it as it found it.
class ScrollTextTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = CurrentTextStyle; }
    void TearDown() override { CurrentTextStyle = saved_; }

    // 12 point Arial, black on white, no style bits.
    static OTextStyle Plain(int pointSize = 12)
    {
        OTextStyle s;
        s.textColour = 0x000000;
        s.backgroundColour = 0xFFFFFF;
        s.bits = 0;
        s.pointSize = pointSize;
        return s;
    }

    struct Size {
        int w = 0;
        int h = 0;
    };

    static Size Extent(const OTextStyle& s, const std::string& text)
    {
        OBitmap probe(1, 1, nullptr);
        CurrentTextStyle = s;
        Size size;
        EXPECT_TRUE(probe.TextExtent(text.c_str(), &size.w, &size.h)) << text;
        return size;
    }

    // A word of 'i's a little wider than minWidth.
    static std::string WordWiderThan(const OTextStyle& s, int minWidth)
    {
        std::string word = "i";
        while (Extent(s, word).w <= minWidth)
            word += 'i';
        return word;
    }

    static std::unique_ptr<AScrollText> View(int width, int height, const OTextStyle& s = Plain(),
        bool shadow = false, int shadowColour = 0x808080)
    {
        return std::make_unique<AScrollText>(&s, 0, 0, width, height, "", TextAlignMode::Left, shadow, shadowColour);
    }

    // The words of each line; a picture as "[name]".
    static std::vector<std::vector<std::string>> Words(const AScrollText& view)
    {
        std::vector<std::vector<std::string>> out;
        for (const AScrollString* line : view.lines) {
            out.emplace_back();
            for (const AScrollWord* word : line->words)
                out.back().push_back(word->isPicture ? "[" + word->text + "]" : word->text);
        }
        return out;
    }

    static std::vector<std::string> Flat(const AScrollText& view)
    {
        std::vector<std::string> out;
        for (const auto& line : Words(view))
            out.insert(out.end(), line.begin(), line.end());
        return out;
    }

    // A picture of one colour that the test keeps.
    OBitmap* Picture(int width, int height, int colour)
    {
        images_.push_back(std::make_unique<OBitmap>());
        images_.back()->Create(width, height, colour, nullptr);
        return images_.back().get();
    }

private:
    OTextStyle saved_;
    std::vector<std::unique_ptr<OBitmap>> images_;
};
