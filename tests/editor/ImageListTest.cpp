/*
 * Tests the scrolling grid of thumbnails: paging, hit testing, the selection marker and what is
 * left on the screen afterwards. MakeList builds a list over images that the fixture owns, and
 * each test drives it through OnButton and HitTest or through clicks on the screen. Expected
 * positions follow from the grid's corner, the cell size and the centring of smaller clips in
 * their cells. A list must be gone before MakeList shrinks the images or a test deletes one, so
 * lists are kept local or reset first.
 */
#include "editor/ImageList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "engine/image/OBitmap.h"
#include "engine/screen/OEngine.h"
#include "tests/support/ClipFixtures.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// Thumbnails of 20 x 20 in cells of 30 x 30; the grid's rectangle at (100, 40).
class ImageListTest : public ::testing::Test {
protected:
    ImageListTest()
    {
        AddLooks(buttonLook, 3, 16, 16);
        AddSolidFrame(markerLook, 24, 24, 0xFF0000);
    }
    ~ImageListTest() override
    {
        // The list shows copies and leaves the originals to the fixture. An entry that a test set
        // to null is harmless to delete.
        for (OClip* image : images)
            delete image;
    }

    std::unique_ptr<ImageList> MakeList(int count, int width, int height, int cell = 30)
    {
        // Images are kept between calls and only trimmed or added at the end, so an entry changed
        // by a test stays as it is when the count is the same.
        while (static_cast<int>(images.size()) > count) {
            delete images.back();
            images.pop_back();
        }
        for (int i = static_cast<int>(images.size()); i < count; ++i) {
            auto* image = new OClip(static_cast<DibSection*>(nullptr));
            // Each image gets its own shade, 0x010101 for the first and 0x020202 for the second,
            // so that they can be told apart.
            AddSolidFrame(*image, 20, 20, 0x010101 * (i + 1));
            images.push_back(image);
        }
        return std::make_unique<ImageList>(&screen, images, &buttonLook, &buttonLook, &markerLook, 100, 40, width,
                                           height, cell, cell);
    }

    bool OnScreen(const OClip* clip) const
    {
        return std::find(screen.clips.begin(), screen.clips.end(), clip) != screen.clips.end();
    }

    OEngine screen{nullptr, 0, 0, 800, 600};
    std::vector<OClip*> images;
    OClip buttonLook;
    OClip markerLook;
};

TEST_F(ImageListTest, ButtonsScrollByOneRowAndStopAtTheEnds)
{
    struct Case {
        int count, width, height;
        std::vector<bool> presses;  // true: next, false: previous
        std::vector<int> firsts;    // first after each press
    };
    // A press moves by a row but not past the last full page. With 10 images in 3 x 3 the first
    // press would go to 3 and stops at 10 - 9 = 1; going back from 1 stops at 0.
    const Case cases[] = {
        {10, 90, 90, {true, true, false, false}, {1, 1, 0, 0}},        // 3 x 3: the last page stays full
        {5, 90, 90, {true, false}, {0, 0}},                            // fewer than a page never scrolls
        {4, 30, 30, {true, true, true, true, false, false, false, false}, {1, 2, 3, 3, 2, 1, 0, 0}},  // 1 x 1
    };
    for (const Case& c : cases) {
        auto list = MakeList(c.count, c.width, c.height);
        for (size_t i = 0; i < c.presses.size(); ++i) {
            list->OnButton(c.presses[i] ? list->nextButton : list->prevButton);
            EXPECT_EQ(list->first, c.firsts[i]) << c.count << " images, press " << i;
            // A page holds fewer clips only when the images run out: 5 images on a page of 9 show
            // 5.
            EXPECT_EQ(list->shown->size(), static_cast<size_t>(std::min(c.count - list->first, list->Page())));
        }
    }
}

TEST_F(ImageListTest, PageShowsCopiesCentredInTheirCells)
{
    auto list = MakeList(10, 90, 90);
    list->OnButton(list->nextButton);  // first 1: images 1..9
    ASSERT_EQ(list->shown->size(), 9u);
    for (size_t k = 0; k < 9; ++k) {
        const OClip* clip = (*list->shown)[k];
        EXPECT_TRUE(OnScreen(clip));
        EXPECT_NE(clip, images[k + 1]);  // a copy, not the caller's image
        EXPECT_EQ(clip->frames[0]->data, images[k + 1]->frames[0]->data) << k;
        // A 20-pixel image in a 30-pixel cell starts (30 - 20) / 2 = 5 in. For k = 4, column 1 of
        // row 1, that gives (135, 75).
        EXPECT_DOUBLE_EQ(clip->x, 100 + 5 + 30.0 * static_cast<double>(k % 3)) << k;
        EXPECT_DOUBLE_EQ(clip->y, 40 + 5 + 30.0 * static_cast<double>(k / 3)) << k;
        EXPECT_DOUBLE_EQ(clip->z, 0.0);
    }
    // The buttons beside the grid, in front of everything.
    EXPECT_DOUBLE_EQ(list->prevButton->x, 190);
    // The buttons stand at the grid's right edge, 100 + 90 = 190, one level with its top and the
    // other 30 above its bottom.
    EXPECT_DOUBLE_EQ(list->prevButton->y, 40);
    EXPECT_DOUBLE_EQ(list->nextButton->y, 40 + 90 - 30);
    EXPECT_DOUBLE_EQ(list->nextButton->z, -10000.0);
}

TEST_F(ImageListTest, HitTestSelectsTheCellUnderThePoint)
{
    auto list = MakeList(7, 90, 90);  // a part page: cells 7 and 8 are empty
    EXPECT_FALSE(list->marker->visible);

    // The edge shared by cells 0 and 1 belongs to the lower index.
    EXPECT_TRUE(list->HitTest(130, 50));
    EXPECT_EQ(list->selected, 0);
    EXPECT_TRUE(list->HitTest(131, 50));
    EXPECT_EQ(list->selected, 1);

    EXPECT_TRUE(list->HitTest(100 + 45, 40 + 45));  // cell 4
    EXPECT_EQ(list->selected, 4);
    EXPECT_TRUE(list->marker->visible);
    // Cell 4 is column 1 of row 1, and (30 - 24) / 2 = 3 centres the marker, so it stands at (133,
    // 73).
    EXPECT_DOUBLE_EQ(list->marker->x, 100 + 30 + 3);  // 24-pixel marker in a 30-pixel cell
    EXPECT_DOUBLE_EQ(list->marker->y, 40 + 30 + 3);
    // Smaller z is nearer the front: the marker lies over the thumbnails at 0 and under the
    // buttons at -10000.
    EXPECT_DOUBLE_EQ(list->marker->z, -500.0);

    // Beyond the last image and outside the grid nothing is hit.
    EXPECT_FALSE(list->HitTest(100 + 75, 40 + 75));
    EXPECT_FALSE(list->HitTest(99, 50));
    EXPECT_EQ(list->selected, 4);
}

TEST_F(ImageListTest, MarkerFollowsTheSelectionAcrossPagesUntilHidden)
{
    auto list = MakeList(8, 30, 30);  // one cell
    ASSERT_TRUE(list->HitTest(110, 50));
    EXPECT_EQ(list->selected, 0);
    // With one cell to a page this shows image 1. Image 0 stays selected but is out of sight, so
    // its marker hides until the page returns.
    list->OnButton(list->nextButton);
    EXPECT_FALSE(list->marker->visible);
    list->OnButton(list->prevButton);
    EXPECT_TRUE(list->marker->visible);

    list->HideMarker();
    // The presses take first from 0 to 1, back to 0, and then against the stop. Image 0 is on show
    // again, yet a marker hidden by HideMarker does not return with it.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(list->marker->visible) << list->first;
        list->OnButton(i == 0 ? list->nextButton : list->prevButton);
    }
    EXPECT_FALSE(list->marker->visible);
}

TEST_F(ImageListTest, HiddenButtonsTakeNoClicksButThumbnailsStillSelect)
{
    auto list = MakeList(12, 90, 90);
    const int bx = static_cast<int>(list->nextButton->x) + 5;
    const int by = static_cast<int>(list->nextButton->y) + 5;
    screen.OnLButtonDown(bx, by);
    // The screen reports which control was clicked, and the test hands that to the list. With 12
    // images the page moves a full row, to 3.
    OClipControl* clicked = screen.OnLButtonUp(bx, by);
    EXPECT_EQ(clicked, list->nextButton);
    list->OnButton(clicked);
    EXPECT_EQ(list->first, 3);

    list->HideButtons();
    screen.OnLButtonDown(bx, by);
    clicked = screen.OnLButtonUp(bx, by);
    // The screen now finds no control at the same point, so the list is handed null and stays
    // where it is.
    EXPECT_EQ(clicked, nullptr);
    list->OnButton(clicked);
    EXPECT_EQ(list->first, 3);
    EXPECT_TRUE(list->HitTest(105, 45));
    // The selection counts through all images, not within the page: cell 0 of a page starting at 3
    // is image 3.
    EXPECT_EQ(list->selected, 3);
}

TEST_F(ImageListTest, OtherControlsAreIgnored)
{
    auto list = MakeList(12, 90, 90);
    // A button the list did not create, and then null, must both leave the page alone.
    OClipButton stranger;
    list->OnButton(&stranger);
    list->OnButton(nullptr);
    EXPECT_EQ(list->first, 0);
}

TEST_F(ImageListTest, ANullImageKeepsItsCellEmpty)
{
    // This first list serves only to fill the images. It is destroyed at once, so no list exists
    // while one of them is deleted and set to null.
    MakeList(3, 90, 90).reset();
    delete images[1];
    images[1] = nullptr;
    auto list = MakeList(3, 90, 90);
    // The null image still takes an entry in shown, though not on the screen. The third image
    // therefore stays in column 2, and a click on the empty cell selects index 1.
    ASSERT_EQ(list->shown->size(), 3u);
    EXPECT_FALSE(OnScreen((*list->shown)[1]));
    EXPECT_TRUE(OnScreen((*list->shown)[2]));
    EXPECT_DOUBLE_EQ((*list->shown)[2]->x, 100 + 60 + 5);
    EXPECT_TRUE(list->HitTest(100 + 45, 50));
    EXPECT_EQ(list->selected, 1);
}

TEST_F(ImageListTest, DeletingTheListClearsTheScreen)
{
    auto list = MakeList(12, 90, 90);
    list->ShowMarker();
    EXPECT_EQ(screen.controls.size(), 2u);
    // Nine thumbnails, the marker and two buttons; the buttons count both as clips and as
    // controls.
    EXPECT_EQ(screen.clips.size(), 9u + 1 + 2);
    list.reset();
    EXPECT_TRUE(screen.clips.empty());
    EXPECT_TRUE(screen.controls.empty());
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
