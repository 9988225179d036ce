/*
 * Reads a file into one string and hands it to the text box. The constructor starts the base with
 * an empty text, then picks the loader by whether a key was given. Both loaders record the file
 * name, put a message in place of the text when reading fails, and end in Show.
 */
#include "frontend/AFileView.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/base/GameFiles.h"
#include "engine/datafile/EncryptedFile.h"
#include "frontend/AScrollText.h"

namespace {

constexpr char InvalidFile[] = "Invalid file";
constexpr char InvalidFileName[] = "Invalid file name";

// The next word separated by white space; false at the end of the file.
bool ReadWord(std::FILE* file, std::string* word)
{
    word->clear();
    int c = std::fgetc(file);
    while (c != EOF && std::isspace(c))
        c = std::fgetc(file);
    while (c != EOF && !std::isspace(c)) {
        word->push_back(static_cast<char>(c));
        c = std::fgetc(file);
    }
    // A last word that runs up to the end of the file still counts as read; the call after it
    // finds nothing and answers false.
    return !word->empty();
}

}  // namespace

AFileView::AFileView(OEngine* owner, int x, int y, int z, int width, const OClip* upClip, const OClip* downClip,
                     const OClip* thumbClip, const OClip* trackClip, const OClip* frameClip, std::string file,
                     std::string fileKey, const OTextStyle* style, TextAlignMode mode, bool shadow, int shadowColour,
                     int marginTop, int marginLeft, int marginBottom, int marginRight)
    : ATextBox(owner, x, y, z, width, upClip, downClip, thumbClip, trackClip, frameClip, "", style, mode, shadow,
               shadowColour, marginTop, marginLeft, marginBottom, marginRight)
{
    if (!fileKey.empty())
        LoadEncrypted(std::move(file), std::move(fileKey));
    else
        LoadPlain(std::move(file));
    pixelMode = 1;
}

AFileView::~AFileView() = default;

void AFileView::Show(std::string shown)
{
    // The alignment mode given to the constructor reaches only the base's empty text; what a file
    // holds is set justified, with the style and shadow the box already has.
    SetText(std::move(shown), TextAlignMode::Justify, &text->style, text->shadow != 0, text->shadowStyle.textColour);
}

void AFileView::LoadEncrypted(std::string file, std::string fileKey)
{
    fileName = std::move(file);
    key = std::move(fileKey);
    std::string contents;
    if (!ReadEncryptedFile(fileName.c_str(), contents, key.c_str()))
        contents = InvalidFile;
    // Each newline becomes one space, so a blank line leaves two in a row, where LoadPlain would
    // collapse them.
    std::replace(contents.begin(), contents.end(), '\n', ' ');
    Show(std::move(contents));
}

void AFileView::LoadPlain(std::string file)
{
    if (file.empty())
        file = InvalidFileName;  // then looked for like any other name
    std::string contents;
    // A folder is no text file (opening one for reading fails elsewhere too).
    std::FILE* in = GameFiles::IsRegularFile(file) ? GameFiles::Open(file, "r") : nullptr;
    if (in) {
        std::string word;
        for (;;) {
            const bool read = ReadWord(in, &word);
            // Only a whole word counts as a break: "a <br> b" is split, while "a<br>b" stays as
            // written.
            if (word == "\\n" || word == "<br>")
                word = "\n";
            contents += word;
            contents += ' ';
            if (!read)
                break;
        }
        std::fclose(in);
        key.clear();
    } else {
        contents = InvalidFileName;
    }
    fileName = std::move(file);
    Show(std::move(contents));
}
