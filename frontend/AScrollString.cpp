/*
 * Deletes a line's words along with the line and stores the placement values that drawing later
 * reads.
 */
#include "frontend/AScrollString.h"

AScrollString::~AScrollString()
{
    for (AScrollWord* word : words)
        delete word;
}

void AScrollString::SetLayout(int naturalWidthIn, int heightIn, TextAlignMode modeIn,
    PictureAlign valignIn, uint8_t alignPicturesIn, int indentIn, int gapIn)
{
    naturalWidth = naturalWidthIn;
    height = heightIn;
    mode = modeIn;
    valign = valignIn;
    alignPictures = alignPicturesIn;
    indent = indentIn;
    // LayOutParagraph overwrites this on a paragraph's last line, which stays unstretched.
    gap = gapIn;
}
