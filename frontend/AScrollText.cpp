#include "frontend/AScrollText.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <memory>
#include <optional>

#include "engine/base/GameFiles.h"
#include "engine/image/OBitmap.h"
#include "frontend/ToLowerCopy.h"

namespace {

constexpr int kDefaultTextColour = 0x004129;
constexpr int kStandInColour = 0xFF0000;  // a picture whose file cannot be read
constexpr int kStandInSize = 10;
constexpr int kTabSpaces = 5;
constexpr int kPictureMargin = 5;  // a leading picture's start, and the room beside it
constexpr char kNoSuchPicture[] = "NO_SUCH_PICTURE";

bool IsClipMode(TextAlignMode mode)
{
    return mode == TextAlignMode::LeftClip || mode == TextAlignMode::RightClip;
}

int ToInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// Positions handed to the drawing calls: far outside any canvas is as good
// as any further.
int ToCoordinate(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, -(int64_t{1} << 30), int64_t{1} << 30));
}

bool StartsLower(std::string_view text, std::string_view lowerPrefix)
{
    if (text.size() < lowerPrefix.size())
        return false;
    for (size_t i = 0; i < lowerPrefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != lowerPrefix[i])
            return false;
    return true;
}

// Makes every tag and every tab a word of its own and turns "<br>" into a
// line break: a tab gains a space after it, "<br>" becomes " \n", "<tab>"
// a tab and a space, '<' gains a space before it and '>' one after it. The
// character right after a '<' is passed over (only a '>' there still gains
// its space), so "<<b>" stays one word.
std::string Separated(std::string_view in)
{
    std::string out;
    out.reserve(in.size() + in.size() / 2 + 8);
    size_t i = 0;
    while (i < in.size()) {
        const char c = in[i];
        if (c == '\t') {
            out += "\t ";
            i += 1;
        } else if (c == '<' && StartsLower(in.substr(i), "<br>")) {
            out += " \n";
            i += 4;
        } else if (c == '<' && StartsLower(in.substr(i), "<tab>")) {
            out += "\t ";
            i += 5;
        } else if (c == '<') {
            out += " <";
            i += 1;
            if (i < in.size()) {
                out += in[i];
                if (in[i] == '>')
                    out += ' ';
                i += 1;
            }
        } else if (c == '>') {
            out += "> ";
            i += 1;
        } else {
            out += c;
            i += 1;
        }
    }
    return out;
}

// As the C library's atol reads it (leading white space, sign, digits up to
// the first other character), held to the range of an int.
int ReadNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t{INT_MAX} + 1);
    return ToInt(negative ? -value : value);
}

int VerticalOffset(PictureAlign valign, int lineHeight, int height)
{
    switch (valign) {
    case PictureAlign::Down:
        return lineHeight - height;
    case PictureAlign::Center:
        return (lineHeight - height) / 2;
    default:
        return 0;
    }
}

const OBitmap* FirstFrameImage(const OClip& clip)
{
    if (!clip.frames.empty())
        return clip.frames[0];
    if (!clip.sequences.empty() && clip.sequences[0] && !clip.sequences[0]->frames.empty())
        return clip.sequences[0]->frames[0];
    return nullptr;
}

// Texts name pictures of the data directory only: a relative path without
// ".." that names a regular file. Anything else shows the stand-in.
bool IsDataPicture(const std::string& file)
{
    if (file.empty() || file[0] == '/')
        return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = file.find('/', start);
        if (file.compare(start, slash == std::string::npos ? std::string::npos : slash - start, "..") == 0)
            return false;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return GameFiles::IsRegularFile(file);
}

OBitmap* LoadPicture(const std::string& file, bool jpeg)
{
    auto* image = new OBitmap();
    bool loaded = false;
    if (!IsDataPicture(file)) {
        // left as the stand-in
    } else if (jpeg) {
        loaded = image->LoadJpeg(file.c_str(), nullptr);
    } else {
        OClip clip(static_cast<DibSection*>(nullptr));
        if (clip.Load(file.c_str())) {
            const OBitmap* first = FirstFrameImage(clip);
            loaded = first && image->CopyFrom(first);
        }
    }
    if (!loaded)
        image->Create(kStandInSize, kStandInSize, kStandInColour, nullptr);
    return image;
}

int Width(const OBitmap* image)
{
    return image && image->data ? image->data->width : 0;
}

int Height(const OBitmap* image)
{
    return image && image->data ? image->data->height : 0;
}

}  // namespace

// The state of one paragraph's layout and of the line being built in it.
struct AScrollText::Paragraph {
    std::unique_ptr<AScrollString> line;
    int64_t x = 0;
    int lineHeight = 0;
    PictureAlign valign = PictureAlign::Center;
    uint8_t alignPictures = 0;
    int floatIndent = 0;  // start of the lines beside a leading picture
    int wordCount = 0;
    bool leading = false;  // the line begins with a picture

    void NewLine()
    {
        line = std::make_unique<AScrollString>();
        x = floatIndent;
        wordCount = 0;
        leading = false;
    }
};

AScrollText::AScrollText(const OTextStyle* styleIn, int left, int top, int boxWidth, int boxHeight,
    const std::string& text, TextAlignMode mode, bool shadowIn, int shadowColour)
    : OClip(static_cast<DibSection*>(nullptr))
{
    stopped = 1;
    if (styleIn) {
        style = *styleIn;
    } else {
        style = OTextStyle();
        style.bits = TextStyleBits::Bold;
        style.pointSize = 16;
        style.charset = DEFAULT_CHARSET;
        style.textColour = kDefaultTextColour;
        style.backgroundColour = 0xFFFFFF;
    }
    x = left;
    y = top;
    width = boxWidth;
    height = boxHeight;
    shadowStyle = style;
    shadowStyle.textColour = shadowColour;
    canvas = new OBitmap();
    canvas->Create(boxWidth, boxHeight, style.backgroundColour, nullptr);
    CurrentTextStyle = style;
    AddFrame(canvas);
    canvas->SetColourKey(style.backgroundColour);
    shadowDx = 1;
    shadowDy = 1;
    lineSpacing = 2;
    shadow = shadowIn ? 1 : 0;
    if (!text.empty()) {
        SetText(text, mode, false);
        Render(0, false);
    }
}

AScrollText::~AScrollText()
{
    DeleteLines();
    for (OBitmap* image : ownedBitmaps)
        delete image;
    ownedBitmaps.clear();
    pictures.clear();
}

void AScrollText::SetStyles(const OTextStyle& with, int shadowColour)
{
    style = with;
    shadowStyle = with;
    shadowStyle.textColour = shadowColour;
}

void AScrollText::ClearCanvas()
{
    canvas->fillColour = style.backgroundColour;
    canvas->Fill(nullptr);
}

void AScrollText::DeleteLines()
{
    for (AScrollString* line : lines)
        delete line;
    lines.clear();
}

void AScrollText::ClearAll()
{
    ClearCanvas();
    DeleteLines();
    pictures.clear();
    for (OBitmap* image : ownedBitmaps)
        delete image;
    ownedBitmaps.clear();
}

void AScrollText::AddPicture(const std::string& name, OBitmap* image)
{
    pictures.emplace(name, image);
}

void AScrollText::Measure(const OTextStyle& with, const std::string& text, int* w, int* h)
{
    CurrentTextStyle = with;
    *w = 0;
    *h = 0;
    canvas->TextExtent(text.c_str(), w, h);
}

int AScrollText::SpaceWidth(const OTextStyle& with)
{
    int w = 0, h = 0;
    Measure(with, " ", &w, &h);
    return w;
}

int AScrollText::HeightOfW(const OTextStyle& with)
{
    int w = 0, h = 0;
    Measure(with, "W", &w, &h);
    return h;
}

void AScrollText::SetText(std::string text, TextAlignMode mode, bool append)
{
    if (!append) {
        DeleteLines();
        fullText.clear();
    }
    fullText += text;
    if (text.empty() || text == " ")
        return;
    text += " \n";
    const OTextStyle start = style;
    TextAlignMode current = mode;
    const std::string separated = Separated(text);
    const std::string_view all(separated);
    size_t begin = 0;
    while (begin < all.size()) {
        size_t end = all.find('\n', begin);
        if (end == std::string_view::npos)
            end = all.size();
        if (end > begin)
            LayOutParagraph(all.substr(begin, end - begin), start, current);
        begin = end + 1;
    }
    style = start;
}

bool AScrollText::ApplyTag(const std::string& word, const OTextStyle& start, TextAlignMode& mode)
{
    // Every tag begins with '<'.
    if (word.empty() || word[0] != '<')
        return false;
    const std::string lower = ToLowerCopy(word);
    auto setBits = [this](int bit, bool on) {
        for (OTextStyle* s : {&style, &shadowStyle})
            s->bits = on ? (s->bits | bit) : (s->bits & ~bit);
    };
    if (lower == "<b>" || lower == "</b>") {
        setBits(TextStyleBits::Bold, lower == "<b>");
    } else if (lower == "<sh>" || lower == "</sh>") {
        shadow = lower == "<sh>" ? 1 : 0;
    } else if (lower == "<i>" || lower == "</i>") {
        setBits(TextStyleBits::Italic, lower == "<i>");
    } else if (lower == "<u>" || lower == "</u>") {
        setBits(TextStyleBits::Underline, lower == "<u>");
    } else if (lower == "<normal>") {
        style.bits = 0;
        shadowStyle.bits = 0;
    } else if (lower.compare(0, 11, "<font_size_") == 0) {
        // The number lies between the prefix and the closing character.
        const std::string_view number =
            word.size() > 12 ? std::string_view(word).substr(11, word.size() - 12) : std::string_view();
        if (int size = ReadNumber(number); size != 0) {
            style.pointSize = size;
            shadowStyle.pointSize = size;
        }
    } else if (lower == "</font_size>") {
        style.pointSize = start.pointSize;
        shadowStyle.pointSize = start.pointSize;
    } else if (lower == "<inverse>") {
        std::swap(style.textColour, style.backgroundColour);
        shadow = 0;
    } else if (lower == "<left>") {
        mode = TextAlignMode::Left;
    } else if (lower == "<right>") {
        mode = TextAlignMode::Right;
    } else if (lower == "<center>") {
        mode = TextAlignMode::Center;
    } else if (lower == "<justify>") {
        mode = TextAlignMode::Justify;
    } else if (lower == "<left_clip>") {
        mode = TextAlignMode::LeftClip;
    } else if (lower == "<right_clip>") {
        mode = TextAlignMode::RightClip;
    } else if (word.compare(0, 10, "<add_jpeg_") == 0) {
        return DefinePicture(word, true);
    } else if (lower.compare(0, 10, "<add_clip_") == 0) {
        return DefinePicture(word, false);
    } else {
        return false;
    }
    return true;
}

// <add_..._NAME_FILE>: NAME up to the first '_' after the prefix, FILE the
// rest without its last character.
bool AScrollText::DefinePicture(const std::string& word, bool jpeg)
{
    const std::string rest = word.substr(10);
    const size_t underscore = rest.find('_');
    if (underscore == std::string::npos)
        return true;
    // A name already defined is looked up before any file is cut out.
    const std::string name = rest.substr(0, underscore);
    if (name.empty() || pictures.count(name))
        return true;
    // Without the closing character there is no file to cut out: a word.
    if (underscore + 1 == rest.size())
        return false;
    const std::string file = rest.substr(underscore + 1, rest.size() - underscore - 2);
    OBitmap* image = LoadPicture(file, jpeg);
    ownedBitmaps.push_back(image);
    AddPicture(name, image);
    return true;
}

AScrollWord* AScrollText::NewWord(const std::string& text, int wordWidth, bool isPicture) const
{
    auto* word = new AScrollWord();
    word->isPicture = isPicture ? 1 : 0;
    word->text = text;
    word->style = style;
    word->shadowStyle = shadowStyle;
    word->width = wordWidth;
    word->shadow = shadow;
    return word;
}

void AScrollText::LayOutParagraph(std::string_view text, const OTextStyle& start, TextAlignMode& mode)
{
    const int box = width;
    size_t pos = 0;
    std::optional<std::string> sentBack;  // a word returned to the front of the text
    auto remains = [&] { return sentBack.has_value() || pos < text.size(); };
    auto take = [&] {
        if (sentBack) {
            std::string word = std::move(*sentBack);
            sentBack.reset();
            return word;
        }
        size_t end = text.find(' ', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string word(text.substr(pos, end - pos));
        pos = end;
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        return word;
    };

    Paragraph p;
    while (remains()) {
        p.NewLine();
        bool finished = false;
        // A line that holds no word yet always takes one: the layout
        // finishes even where the float indent or a picture leaves no room.
        while (!finished && remains() && (IsClipMode(mode) || p.x < box || p.line->words.empty())) {
            std::string word = take();
            if (ApplyTag(word, start, mode))
                continue;

            int w = 0, h = 0;
            const bool tab = word == "\t";
            Measure(style, tab ? " " : word, &w, &h);
            if (tab)
                w *= kTabSpaces;

            std::string shown = word;
            OBitmap* picture = nullptr;
            PictureAlign pictureAlign = PictureAlign::Up;
            // Only a word with a '<' in it can hold a reference.
            const std::string lower = word.find('<') == std::string::npos ? std::string() : ToLowerCopy(word);
            const bool up = lower.find("<pic_up_") != std::string::npos;
            const bool down = lower.find("<pic_down_") != std::string::npos;
            const bool center = lower.find("<pic_center_") != std::string::npos;
            // A reference too short to hold its closing character is shown
            // as written.
            const size_t cut = (up ? 8 : 0) + (down ? 10 : 0) + (center ? 12 : 0) + 1;
            if ((up || down || center) && cut <= word.size()) {
                const std::string name = word.substr(cut - 1, word.size() - cut);
                if (name.empty())
                    continue;
                auto found = pictures.find(name);
                if (found == pictures.end() || !found->second) {
                    shown = kNoSuchPicture;
                    Measure(style, shown, &w, &h);
                } else {
                    picture = found->second;
                    shown = name;
                    pictureAlign = center ? PictureAlign::Center : down ? PictureAlign::Down : PictureAlign::Up;
                }
            }

            int ownHeight = h;
            if (picture) {
                w = Width(picture);
                h = ownHeight = Height(picture);
                if (p.x + w > box && w < box && !p.line->words.empty()) {
                    sentBack = std::move(word);
                    FinishLine(p, start, mode);
                    finished = true;
                    break;
                }
                if (h < p.lineHeight)
                    p.alignPictures = 1;
                if (p.x == 0) {
                    // Text flows beside it on the following lines, which it
                    // hangs over; it does not make its own line taller.
                    p.leading = true;
                    p.floatIndent = w >= box ? 0 : w + kPictureMargin;
                    p.x = kPictureMargin;
                    h = p.lineHeight;
                }
                p.valign = pictureAlign;
                if (w >= box)
                    h = p.lineHeight;
            }

            p.lineHeight = std::max(p.lineHeight, h);
            p.wordCount += 1;
            if (IsClipMode(mode) || p.x + w <= box || (w <= box && p.line->words.empty())) {
                p.line->words.push_back(NewWord(shown, w, picture != nullptr));
                p.x += int64_t{w} + SpaceWidth(style);
            } else if (w > box) {
                // An over-wide word is a line of its own. That line is no
                // new line of the paragraph: the word sits at the left edge
                // when the line it left began with a picture.
                if (!p.line->words.empty()) {
                    FinishLine(p, start, mode);
                    p.line = std::make_unique<AScrollString>();
                }
                p.line->words.push_back(NewWord(shown, w, picture != nullptr));
                p.line->SetLayout(w, std::max(p.lineHeight, ownHeight), mode, p.valign, p.alignPictures,
                    p.leading ? 0 : p.floatIndent, SpaceWidth(start));
                lines.push_back(p.line.release());
                p.lineHeight = HeightOfW(style);
                finished = true;
            } else {
                sentBack = std::move(word);
                p.wordCount -= 1;
                FinishLine(p, start, mode);
                finished = true;
            }
        }
        if (!finished)
            FinishLine(p, start, mode);
    }
    // A paragraph's last line is never stretched.
    if (!lines.empty())
        lines.back()->gap = SpaceWidth(style);
}

void AScrollText::FinishLine(Paragraph& p, const OTextStyle& start, TextAlignMode mode)
{
    // Only tags were left after the line's last break: nothing to store.
    if (p.line->words.empty()) {
        p.line.reset();
        return;
    }
    const int indent = p.leading ? 0 : p.floatIndent;
    if (p.lineHeight == 0)
        p.lineHeight = HeightOfW(start);
    const int space = SpaceWidth(start);
    int gap = space;
    if (mode == TextAlignMode::Justify || mode == TextAlignMode::Left)
        gap = ToInt((int64_t{width} - p.x) / std::max(1, p.wordCount - 1) + space);
    p.line->SetLayout(ToInt(p.x), p.lineHeight, mode, p.valign, p.alignPictures, indent, gap);
    lines.push_back(p.line.release());
    p.lineHeight = HeightOfW(style);
}

void AScrollText::Render(int start, bool pixelMode)
{
    canvas->fillColour = style.backgroundColour;
    canvas->SetColourKey(style.backgroundColour);
    ClearCanvas();
    // The screen's next dirty-rectangle redraw repaints the view.
    drawnVisible = 0;

    const size_t count = lines.size();
    if (count == 0)
        return;
    size_t first = 0;
    int64_t top = 0;
    if (pixelMode && start != 0) {
        int64_t sum = 0;
        size_t k = 0;
        while (sum < start && k < count) {
            sum += int64_t{lines[k]->height} + lineSpacing;
            ++k;
        }
        if (start >= 1) {
            // The first line starts above the canvas by what is scrolled past.
            first = k - 1;
            sum -= int64_t{lines[first]->height} + lineSpacing;
            top = sum - start;
        }
    } else {
        if (start > static_cast<int64_t>(count) - 1)
            return;
        first = start < 0 ? 0 : static_cast<size_t>(start);
    }

    for (size_t i = first; i < count; ++i) {
        const AScrollString& line = *lines[i];
        if (line.words.empty())
            break;
        int64_t left = 0;
        if (line.mode == TextAlignMode::Right || line.mode == TextAlignMode::RightClip)
            left = std::max<int64_t>(0, int64_t{width} - line.naturalWidth);
        else if (line.mode == TextAlignMode::Center)
            left = (int64_t{width} - line.naturalWidth) / 2;
        left += line.indent;
        DrawLine(line, left, ToCoordinate(top));
        top += int64_t{lineSpacing} + line.height;
        if (top > height)
            break;
    }
}

void AScrollText::DrawLine(const AScrollString& line, int64_t left, int top)
{
    for (const AScrollWord* word : line.words) {
        if (!word->isPicture && word->text == "\t") {
            left += int64_t{kTabSpaces} * SpaceWidth(word->style);
            continue;
        }
        if (!word->isPicture) {
            int w = 0, h = 0;
            Measure(word->style, word->text, &w, &h);
            const int dy = line.alignPictures == 1 ? 0 : VerticalOffset(line.valign, line.height, h);
            if (word->shadow) {
                DrawShadowed(*word, ToCoordinate(left), ToCoordinate(int64_t{top} + dy), w, h);
            } else {
                CurrentTextStyle = word->style;
                canvas->TextOut(word->text.c_str(), ToCoordinate(left), ToCoordinate(int64_t{top} + dy));
            }
        } else {
            auto found = pictures.find(word->text);
            if (found != pictures.end() && found->second) {
                const OBitmap* picture = found->second;
                const int dy = line.alignPictures == 0 ? 0 : VerticalOffset(line.valign, line.height, Height(picture));
                canvas->Draw(picture, ToCoordinate(left), ToCoordinate(int64_t{top} + dy), nullptr);
            }
        }
        left += int64_t{word->width} + (word->width != 0 ? line.gap : 0);
    }
}

// The shadow in the shadow style at the shadow offset, then the letters over
// it without their background box: drawn into a temporary image keyed by
// that background. Only the part of the temporary over the canvas is made.
void AScrollText::DrawShadowed(const AScrollWord& word, int left, int top, int w, int h)
{
    CurrentTextStyle = word.shadowStyle;
    canvas->TextOut(word.text.c_str(), ToCoordinate(int64_t{left} + shadowDx), ToCoordinate(int64_t{top} + shadowDy));
    if (outline)
        DrawOutline(word, left, top, w, h);

    const int64_t fullWidth = int64_t{shadowDx} + w + 2;
    const int64_t fullHeight = int64_t{shadowDy} + h + 2;
    const int64_t c0 = std::max<int64_t>(0, -int64_t{left});
    const int64_t c1 = std::min<int64_t>(fullWidth, int64_t{Width(canvas)} - left);
    const int64_t r0 = std::max<int64_t>(0, -int64_t{top});
    const int64_t r1 = std::min<int64_t>(fullHeight, int64_t{Height(canvas)} - top);
    if (c1 <= c0 || r1 <= r0)
        return;
    OBitmap letters;
    if (!letters.Create(static_cast<int>(c1 - c0), static_cast<int>(r1 - r0), style.backgroundColour, nullptr))
        return;
    CurrentTextStyle = word.style;
    letters.TextOut(word.text.c_str(), static_cast<int>(-c0), static_cast<int>(-r0));
    letters.SetColourKey(word.style.backgroundColour);
    canvas->Draw(&letters, static_cast<int>(left + c0), static_cast<int>(top + r0), nullptr);
}

// The word's letters in the shadow colour, drawn at the eight places one
// pixel around its own (keyed by the background, like the letters).
void AScrollText::DrawOutline(const AScrollWord& word, int left, int top, int w, int h)
{
    if (int64_t{left} + w + 1 < 0 || int64_t{top} + h + 1 < 0 || left - 1 > Width(canvas) || top - 1 > Height(canvas))
        return;
    OBitmap ring;
    if (!ring.Create(w + 2, h + 2, word.shadowStyle.backgroundColour, nullptr))
        return;
    CurrentTextStyle = word.shadowStyle;
    ring.TextOut(word.text.c_str(), 1, 1);
    ring.SetColourKey(word.shadowStyle.backgroundColour);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0)
                canvas->Draw(&ring, ToCoordinate(int64_t{left} - 1 + dx), ToCoordinate(int64_t{top} - 1 + dy), nullptr);
}

int AScrollText::LinesThatFit(int firstLine) const
{
    const int64_t count = static_cast<int64_t>(lines.size());
    if (firstLine < 0)
        return 0;
    int64_t i = firstLine;
    int64_t sum = 0;
    while (i < count - 1 && sum + lines[i]->height < height) {
        ++i;
        sum += lines[i]->height;
    }
    return ToInt(i - firstLine);
}

int AScrollText::TotalHeight() const
{
    int64_t sum = 0;
    for (const AScrollString* line : lines)
        sum += int64_t{line->height} + lineSpacing;
    return ToInt(sum);
}
