#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An independent reading of the clip file layout, for checking what the
// data builder writes: header, image records with their data, sequences of
// frame records. Walk fails (ok false, with the reason) on anything that
// does not add up, including bytes left over at the end.
struct WalkedImage {
    int width = 0;
    int height = 0;
    int kind = 0;
    std::vector<uint8_t> pixels;  // raw kinds: BGR, top row first
    std::string jpeg;             // JPEG kinds: the deciphered JPEG file
    int decodedLength = 0;
    int storedLength = 0;
    std::vector<uint8_t> mask;    // kinds 4, 5, 6, 26

    int ColourAt(int x, int y) const;
};

struct WalkedFrame {
    int xOffset, yOffset, imageIndex, colourKey, frameAction, actionArg1, actionArg2;
};

struct WalkedClip {
    bool ok = false;
    std::string error;
    int imageCount = 0;
    int sequenceCount = 0;
    int32_t surface = 0;
    std::vector<WalkedImage> images;
    std::vector<std::vector<WalkedFrame>> sequences;
};

WalkedClip WalkClipFile(const std::string& bytes);
