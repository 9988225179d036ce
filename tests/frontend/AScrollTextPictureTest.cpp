/*
 * Writes clip and JPEG files into a scratch folder, has tags in the text define pictures from
 * them, and checks the bitmaps that the view then holds. The folder is made the working directory
 * first, because the tags name files relative to it, and the files must be there before SetText,
 * which reads them. A file that is refused or cannot be decoded shows up as a red square of 10 by
 * 10 pixels, so size and colour tell the outcomes apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/AScrollText.h"
#include "tests/frontend/ScrollTextFixture.h"
#include "tests/support/ClipFileWriter.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/PixelAccess.h"
#include "tests/support/ScratchDir.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

using Pictures = ScrollTextTest;

constexpr int kWhite = 0xFFFFFF;
constexpr int kGreen = 0x00FF00;
constexpr int kBlue = 0x0000FF;
constexpr int kRed = 0xFF0000;
constexpr int kYellow = 0xFFFF00;

// A raw clip image of one colour whose top-left pixel, the frame's colour
// key, is green.
ClipImageEntry Keyed(int width, int height, int colour)
{
    ClipImageEntry e = ClipImageEntry::Raw(width, height, colour);
    e.SetPixel(0, 0, kGreen);
    return e;
}

// Runs a test in the folder that holds its pictures: texts name them relative
// to the working directory.
class WorkingDirectory {
public:
    // The old folder is stored before the change and put back by the destructor, even when a
    // failed ASSERT leaves the test early. Declare it after the ScratchDir: locals are destroyed
    // in reverse order, so the process has left the folder before that object goes.
    explicit WorkingDirectory(const std::string& dir) : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous); }

private:
    std::filesystem::path previous;
};

const OBitmap& Defined(const AScrollText& view, const std::string& name)
{
    auto found = view.pictures.find(name);
    // A function that returns a value cannot use ASSERT, so a missing name is recorded as a
    // failure and an empty bitmap is returned. It is static so that the reference outlives the
    // call.
    EXPECT_NE(found, view.pictures.end()) << name;
    static const OBitmap none;
    return found == view.pictures.end() ? none : *found->second;
}

TEST_F(Pictures, ClipFileGivesACopyOfItsFirstFrameImage)
{
    ScratchDir dir;
    ClipFileWriter frames;  // one sequence: a frame clip
    frames.images = {Keyed(6, 4, kBlue), Keyed(5, 3, kYellow)};
    // The last number of a frame picks the image. The first frame here has 1, so the result is the
    // yellow 5 by 3 image and not the blue one stored first.
    frames.sequences = {{{0, 0, 1}, {0, 0, 0}}};
    ClipFileWriter container;  // several sequences: the first child's first frame
    container.images = {Keyed(6, 4, kBlue), Keyed(5, 3, kYellow)};
    container.sequences = {{{0, 0, 0}, {0, 0, 1}}, {{0, 0, 1}}};
    // Without any sequence the first image is taken: 7 by 2, yellow.
    ClipFileWriter imagesOnly;
    imagesOnly.images = {Keyed(7, 2, kYellow), Keyed(5, 3, kBlue)};
    const struct {
        const char* file;
        const ClipFileWriter& writer;
        int width, height, colour;
    } cases[] = {
        {"frame_clip.clp", frames, 5, 3, kYellow},
        {"con_tainer.clp", container, 6, 4, kBlue},
        {"images.clp", imagesOnly, 7, 2, kYellow},
    };
    WorkingDirectory cwd(dir.Path());
    for (const auto& c : cases) {
        dir.Write(c.file, c.writer.Bytes());
        auto view = View(300, 40);
        view->SetText(std::string("<ADD_CLIP_pic_") + c.file + "> <pic_up_pic>", TextAlignMode::Left, false);
        EXPECT_EQ(Flat(*view), (std::vector<std::string>{"", "[pic]"})) << c.file;
        const OBitmap& image = Defined(*view, "pic");
        ASSERT_EQ(image.data->width, c.width) << c.file;
        ASSERT_EQ(image.data->height, c.height) << c.file;
        EXPECT_EQ(PixelAt(image, 1, 1), c.colour) << c.file;
        // The green key pixel comes out as white, while its neighbour at (1, 1) keeps the colour
        // of the image.
        EXPECT_EQ(PixelAt(image, 0, 0), kWhite) << "the frame's key colour is not copied: " << c.file;
        EXPECT_EQ(image.data->surface->users, 1) << "a surface of its own";
        EXPECT_EQ(view->lines[0]->words[1]->width, c.width);
    }
}

TEST_F(Pictures, JpegFileIsDecodedAndDrawnInline)
{
    ScratchDir dir;
    JpegPicture picture(12, 8, kBlue);
    picture.FillRect(6, 0, 12, 8, kYellow);
    dir.Write("my_photo.jpg", EncodeJpeg(picture));
    // Begins with the bytes of a real JPEG, so it is the decoding that fails.
    dir.Write("broken.jpg", "\xFF\xD8\xFF not a picture");

    WorkingDirectory cwd(dir.Path());
    auto view = View(300, 40);
    view->SetText("<add_jpeg_photo_my_photo.jpg> <add_jpeg_bad_broken.jpg> <pic_up_photo> <pic_up_bad>",
        TextAlignMode::Left, false);
    ASSERT_EQ(Flat(*view), (std::vector<std::string>{"", "[photo]", "[bad]"}));
    const OBitmap& photo = Defined(*view, "photo");
    ASSERT_EQ(photo.data->width, 12);
    ASSERT_EQ(photo.data->height, 8);
    // JPEG changes colours slightly, hence the tolerance of 24. The columns 1 and 10 lie well away
    // from the edge between the halves at column 6.
    EXPECT_TRUE(NearColour(PixelAt(photo, 1, 4), kBlue, 24));
    EXPECT_TRUE(NearColour(PixelAt(photo, 10, 4), kYellow, 24));
    const OBitmap& bad = Defined(*view, "bad");
    ASSERT_EQ(bad.data->width, 10);
    EXPECT_EQ(PixelAt(bad, 5, 5), kRed);

    // On the canvas, after the empty word: at column 0, at the top (the
    // line's alignment is Up and the picture is lower than the text).
    view->Render(0, false);
    EXPECT_TRUE(NearColour(PixelAt(*view->canvas, 1, 4), kBlue, 24));
    EXPECT_TRUE(NearColour(PixelAt(*view->canvas, 10, 7), kYellow, 24));
    // The photo is 12 wide and starts at column 0, since the empty word adds no gap. One gap later
    // the red square covers ten columns, up to badLeft + 9.
    const int badLeft = 12 + view->lines[0]->gap;
    EXPECT_EQ(PixelAt(*view->canvas, badLeft, 0), kRed);
    EXPECT_EQ(PixelAt(*view->canvas, badLeft + 9, 9), kRed);
    EXPECT_NE(PixelAt(*view->canvas, badLeft - 1, 0), kRed);
}

// Each name leads to something that exists, so a red square means that the name was refused and
// not that nothing was found.
TEST_F(Pictures, OnlyRelativeNamesOfRegularFilesWithoutParentStepsAreOpened)
{
    ScratchDir dir;
    std::filesystem::create_directories(dir.File("data/sub/folder.clp"));
    ClipFileWriter clip;
    clip.images = {Keyed(6, 4, kBlue)};
    clip.sequences = {{{0, 0, 0}}};
    dir.Write("outside.clp", clip.Bytes());
    dir.Write("data/sub/inside.clp", clip.Bytes());
    WorkingDirectory cwd(dir.File("data"));

    const struct {
        const char* file;
        bool opened;
    } cases[] = {
        {"sub/inside.clp", true},
        {"../outside.clp", false},
        {"sub/../../outside.clp", false},
        {"sub/folder.clp", false},
        {nullptr, false},  // the absolute name of a file that exists
    };
    for (const auto& c : cases) {
        // The scratch folder is known just at run time, so the absolute name is put together here.
        const std::string file = c.file ? c.file : dir.File("outside.clp");
        auto view = View(300, 40);
        view->SetText("<add_clip_pic_" + file + ">", TextAlignMode::Left, false);
        const OBitmap& image = Defined(*view, "pic");
        EXPECT_EQ(image.data->width, c.opened ? 6 : 10) << file;
        EXPECT_EQ(PixelAt(image, 1, 1), c.opened ? kBlue : kRed) << file;
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
