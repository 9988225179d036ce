#include "frontend/AHelpPageWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/controls/OClipButton.h"
#include "frontend/AFileView.h"
#include "frontend/AScrollText.h"
#include "engine/image/DibSection.h"
#include "engine/image/OBitmap.h"
#include "engine/image/OBitmapData.h"
#include "platform/VirtualKeys.h"
#include "tests/frontend/FrontEndScreenFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

class AHelpPageWndTest : public FrontEndScreenTest {
protected:
    void SetUp() override
    {
        FrontEndScreenTest::SetUp();
        help = std::make_unique<AHelpPageWnd>(&window, 0, 0, 800, 600, nullptr);
        help->Init();
        HelpScreen = help.get();
        GameIsCurrent();
    }
    void TearDown() override
    {
        HelpScreen = nullptr;
        help.reset();
        FrontEndScreenTest::TearDown();
    }
    int OkPlace() const
    {
        for (size_t i = 0; i < help->controls.size(); ++i) {
            if (help->controls[i] == help->okButton)
                return static_cast<int>(i);
        }
        return -1;
    }

    std::unique_ptr<AHelpPageWnd> help;
};

TEST_F(AHelpPageWndTest, ShowsTheHelpTextInPixelStepsOf15WithOkLast)
{
    const AFileView& view = *help->fileView;
    EXPECT_EQ(view.fileName, "help.dat");
    EXPECT_NE(view.text->fullText, "Invalid file");
    EXPECT_EQ(view.pixelMode, 1);
    EXPECT_EQ(view.step, 15);
    EXPECT_EQ(view.x, 70);
    EXPECT_EQ(view.width, 800 - 140);
    ASSERT_EQ(help->controls.size(), 4u);
    EXPECT_EQ(OkPlace(), 3);
    EXPECT_EQ(help->okButton->y, 600 - help->okButton->height - 30);
    EXPECT_EQ(help->title->y, 20);
}

TEST_F(AHelpPageWndTest, EscGoesToTheTextViewAndPageDownScrolls)
{
    OpenHelp();
    ASSERT_EQ(CurrentScreen, help.get());
    EXPECT_EQ(help->dim, 1);  // straight over the game screen
    EXPECT_EQ(help->selected, OkPlace());

    help->OnKeyDown(VK_ESCAPE, 0);
    EXPECT_EQ(CurrentScreen, help.get());
    help->OnKeyDown(VK_NEXT, 0);
    EXPECT_EQ(help->fileView->position, help->fileView->text->height);

    // The arrows move the dialog's selection, not the text.
    help->OnKeyDown(VK_UP, 0);
    EXPECT_EQ(help->selected, OkPlace() - 1);
    EXPECT_EQ(help->fileView->position, help->fileView->text->height);
    help->OnKeyUp(VK_UP, 0);

    help->OnKeyDown(VK_DOWN, 0);
    help->OnKeyDown(VK_RETURN, 0);  // OK
    EXPECT_EQ(CurrentScreen, game.get());
}

TEST_F(AHelpPageWndTest, EnterOnTheDownButtonScrollsOneStep)
{
    OpenHelp();
    help->selected = OkPlace() - 2;  // after up: down, then the thumb
    ASSERT_EQ(help->controls[static_cast<size_t>(help->selected)], help->fileView->downButton);
    help->OnKeyDown(VK_RETURN, 0);
    EXPECT_EQ(help->fileView->position, 15);
    help->Update(30);
    EXPECT_EQ(help->fileView->position, 15);  // no repeat after the click
}

TEST_F(AHelpPageWndTest, EveryOpeningStartsAtTheTopWithOkSelected)
{
    OpenHelp();
    help->OnKeyDown(VK_NEXT, 0);
    help->OnKeyDown(VK_UP, 0);
    help->OnOk();
    ASSERT_EQ(CurrentScreen, game.get());

    OEngine menu(&window, 0, 0, 800, 600);
    menu.Activate(&CurrentScreen);
    OpenHelp();
    EXPECT_EQ(help->dim, 0);  // over the main menu, which already darkened the game
    EXPECT_EQ(help->fileView->position, 0);
    EXPECT_EQ(help->selected, OkPlace());
    help->Close(0);
    menu.Close(1);
}

// The words of the key-table row whose picture is name, as the help text
// gives them: from the picture's reference to the row's line break.
std::vector<std::string> RowWords(const std::string& text, const std::string& name)
{
    const std::string reference = "<pic_center_" + name + ">";
    const size_t start = text.find(reference);
    if (start == std::string::npos)
        return {};
    const size_t from = start + reference.size();
    std::istringstream row(text.substr(from, text.find("<br>", from) - from));
    std::vector<std::string> words;
    for (std::string word; row >> word;)
        words.push_back(word);
    return words;
}

// Nothing of the picture reaches its right edge: a key cap cut there would
// not fit the strip.
bool RightEdgeClear(const OBitmap& picture)
{
    const OBitmapData& d = *picture.data;
    const int c = d.width - 1;
    for (int row = 0; row < d.height; ++row) {  // bottom-up, as stored
        if (d.mask && d.mask[static_cast<size_t>(row) * static_cast<size_t>(d.width) + static_cast<size_t>(c)] == 255)
            continue;
        const uint8_t* p = picture.Pixels() + static_cast<ptrdiff_t>(row) * d.surface->stride + 3 * c;
        if (picture.colourKey >= 0 && (p[2] << 16 | p[1] << 8 | p[0]) == picture.colourKey)
            continue;
        return false;
    }
    return true;
}

// The key table: each row's keys are one picture of the strip's width and
// its words the column beside it. A row whose keys outgrow the strip, or
// whose words outgrow the view's width and wrap under the keys, breaks the
// table.
TEST_F(AHelpPageWndTest, EveryRowOfTheKeyTableFitsItsWidth)
{
    const AScrollText& text = *help->fileView->text;
    int rows = 0;
    for (const AScrollString* line : text.lines) {
        const auto picture = std::find_if(line->words.begin(), line->words.end(), [](const AScrollWord* word) {
            return word->isPicture && word->text.rfind("key", 0) == 0;
        });
        if (picture == line->words.end())
            continue;
        const std::string name = (*picture)->text;
        SCOPED_TRACE(name);
        ++rows;
        std::vector<std::string> shown;
        for (auto word = picture + 1; word != line->words.end(); ++word)
            shown.push_back((*word)->text);
        const std::vector<std::string> words = RowWords(text.fullText, name);
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(shown, words) << "the row's words do not fit beside its keys";
        const OBitmap* keys = text.pictures.at(name);
        EXPECT_TRUE(RightEdgeClear(*keys)) << "the keys do not fit their strip of " << keys->data->width;
    }
    EXPECT_EQ(rows, 11);
}

TEST_F(AHelpPageWndTest, TicksKeepTheGameShownBeneath)
{
    OpenHelp();
    game->present = 0;
    help->Update(30);
    EXPECT_EQ(game->present, 1);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
