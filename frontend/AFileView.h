#pragma once

#include <string>

#include "frontend/ATextBox.h"

// A text box whose text comes from a file, read once when it is built: from
// the enciphered container when given a key ("Invalid file" when that fails),
// from a plain text file otherwise ("Invalid file name" when it does not
// open). Shown justified, in pixel mode.
class AFileView : public ATextBox {
public:
    std::string fileName;
    std::string key;  // empty for a plain file

    AFileView(OEngine* owner, int x, int y, int z, int width, const OClip* upClip, const OClip* downClip,
              const OClip* thumbClip, const OClip* trackClip, const OClip* frameClip, std::string fileName,
              std::string key, const OTextStyle* style, TextAlignMode mode, bool shadow, int shadowColour,
              int marginTop, int marginLeft, int marginBottom, int marginRight);
    ~AFileView() override;

    // Newlines of an enciphered text count as spaces: only the mark-up breaks lines.
    void LoadEncrypted(std::string fileName, std::string key);
    // All white space collapses; the words "\n" (backslash, n) and "<br>" break lines.
    void LoadPlain(std::string fileName);

private:
    void Show(std::string text);
};
