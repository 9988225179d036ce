/*
 * Drives the slide show by hand and checks when slides come, where they enter from and what ends
 * the show. The fixture writes two small slide files, builds the show on the test window and makes
 * the game screen current. The tests then open the show and pass time through Update, whose
 * argument is in milliseconds, so none of them waits in real time. Ending the show, by running out
 * of slides or by input, must bring the game screen back and leave no clip in the show's list.
 */
#include "frontend/AComicsWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "engine/base/Random.h"
#include "engine/clip/OClip.h"
#include "platform/VirtualKeys.h"
#include "tests/frontend/FrontEndScreenFixture.h"
#include "tests/support/ClipFileWriter.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

constexpr int SlideWidth = 80;
constexpr int SlideHeight = 60;
constexpr int CentreX = (800 - SlideWidth) / 2;
constexpr int CentreY = (600 - SlideHeight) / 2;

std::string SlideFile(int colour)
{
    ClipFileWriter file;
    file.images.push_back(ClipImageEntry::Raw(SlideWidth, SlideHeight, colour));
    file.sequences.push_back({ClipFrameEntry{}});
    return file.Bytes();
}

// A state of the random generator whose next draw picks the edge.
uint32_t StateForEdge(int edge)
{
    // Every try overwrites the generator's state and draws from it, so the caller has to set the
    // returned state again before the draw it wants to steer.
    for (uint32_t s = 1;; ++s) {
        Random::SetState(s);
        int r = Random::Next();
        // A draw of 32767 would give 4, which is no edge, so it counts as 0. Below that the range
        // splits in four: 8191 gives 32764 / 32767 = 0, and 8192 gives 32768 / 32767 = 1.
        if (r == 32767)
            r = 0;
        if (r * 4 / 32767 == edge)
            return s;
    }
}

class AComicsWndTest : public FrontEndScreenTest {
protected:
    void SetUp() override
    {
        FrontEndScreenTest::SetUp();
        // Two small slides; the show has no third.
        data.Dir().Write("clp/sld0.clp", SlideFile(0x0000FF));
        data.Dir().Write("clp/sld1.clp", SlideFile(0xFF0000));
        data.Remove("clp/sld2.clp");
        comics = std::make_unique<AComicsWnd>(&window, 0, 0, 800, 600);
        comics->Init();
        ComicsScreen = comics.get();
        GameIsCurrent();
    }
    void TearDown() override
    {
        // The global pointer is cleared before the show is freed, and the show is freed before the
        // base fixture takes its own parts down.
        ComicsScreen = nullptr;
        comics.reset();
        FrontEndScreenTest::TearDown();
    }
    // Ticks of 30 ms until the current slide has arrived.
    void UntilArrived()
    {
        // 200 ticks make 6 seconds of show time, a bound that ends the loop if a slide never
        // arrives. A failed ASSERT leaves only this helper; the calling test runs on.
        for (int i = 0; i < 200 && comics->moving; ++i)
            comics->Update(30);
        ASSERT_EQ(comics->moving, 0);
    }
    bool Shown(const OClip* clip) const
    {
        // Compares addresses without reading the clip, so a pointer kept from an earlier slide can
        // still be asked about after the show has dropped it.
        return clip && std::find(comics->clips.begin(), comics->clips.end(), clip) != comics->clips.end();
    }

    std::unique_ptr<AComicsWnd> comics;
};

TEST_F(AComicsWndTest, EachSlideStaysTenSecondsAfterItArrivedAndTheFirstMissingOneEndsTheShow)
{
    OpenComics();
    ASSERT_EQ(CurrentScreen, comics.get());
    EXPECT_EQ(comics->dim, 1);
    comics->Update(30);  // the first slide comes at the first tick
    OClip* first = comics->currentSlide;
    ASSERT_TRUE(Shown(first));
    EXPECT_EQ(comics->slideNumber, 1);
    UntilArrived();
    EXPECT_EQ(first->x, CentreX);
    EXPECT_EQ(first->y, CentreY);

    // The stay is counted from the arrival: the ticks spent on the motion take nothing off it, and
    // at exactly 10000 ms the slide is still the current one.
    comics->Update(10000);
    EXPECT_EQ(comics->currentSlide, first);
    comics->Update(1);  // past ten seconds: the next one comes
    OClip* second = comics->currentSlide;
    ASSERT_NE(second, first);
    EXPECT_TRUE(Shown(first));  // until the new one has covered it
    UntilArrived();
    EXPECT_FALSE(Shown(first));
    EXPECT_EQ(comics->previousSlide, nullptr);

    comics->Update(10000);
    EXPECT_EQ(CurrentScreen, comics.get());
    comics->Update(1);  // no third slide
    EXPECT_EQ(CurrentScreen, game.get());
    EXPECT_TRUE(comics->clips.empty());
}

TEST_F(AComicsWndTest, SlideThatDoesNotLoadEndsTheShowAsAMissingOneDoes)
{
    data.Dir().Write("clp/sld1.clp", "qzw-anim clp but nothing after it");
    OpenComics();
    comics->Update(30);
    UntilArrived();
    comics->Update(10001);
    EXPECT_EQ(CurrentScreen, game.get());
    EXPECT_EQ(comics->moving, 0);
    EXPECT_TRUE(comics->clips.empty());
}

TEST_F(AComicsWndTest, WithoutAnySlideTheShowClosesAtItsFirstTick)
{
    // The second slide file is still there, but the show does not skip ahead to it.
    data.Remove("clp/sld0.clp");
    OpenComics();
    comics->Update(30);
    EXPECT_EQ(CurrentScreen, game.get());
}

struct EdgeCase {
    const char* name;
    int edge;
    int x;
    int y;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

// Each start lies wholly outside the 800 x 600 window while sharing one coordinate with the
// centre: from the top y is -60, so the slide's lower border is at 0, and from the right x is 800.
const EdgeCase edgeCases[] = {
    {"Bottom", 0, CentreX, 600},
    {"Top", 1, CentreX, -SlideHeight},
    {"Left", 2, -SlideWidth, CentreY},
    {"Right", 3, 800, CentreY},
};

class AComicsEdgeTest : public AComicsWndTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(AComicsEdgeTest, SlideStartsJustBeyondItsEdge)
{
    const EdgeCase& c = GetParam();
    OpenComics();
    // Set after the opening and right before the tick, so that the tick's first draw is the one
    // the state was searched for.
    Random::SetState(StateForEdge(c.edge));
    comics->Update(0);  // no motion in this tick: the start is seen as it is
    ASSERT_NE(comics->currentSlide, nullptr);
    EXPECT_EQ(comics->currentSlide->x, c.x);
    EXPECT_EQ(comics->currentSlide->y, c.y);
    ASSERT_EQ(comics->currentSlide->path.size(), 1u);
    EXPECT_EQ(comics->currentSlide->path.front().x, CentreX);
    EXPECT_EQ(comics->currentSlide->path.front().y, CentreY);
    EXPECT_EQ(comics->currentSlide->z, -10.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AComicsEdgeTest, ::testing::ValuesIn(edgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
    const char* name;
    void (*event)(AComicsWnd& c);
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// EndCase.
const EndCase endCases[] = {
    {"Key", [](AComicsWnd& c) { c.OnKeyDown('A', 0); }},
    {"Esc", [](AComicsWnd& c) { c.OnKeyDown(VK_ESCAPE, 0); }},  // closes twice
    {"LeftRelease", [](AComicsWnd& c) { c.OnLButtonUp(5, 5); }},
    {"RightPress", [](AComicsWnd& c) { c.OnRButtonDown(5, 5); }},
};

class AComicsEndTest : public AComicsWndTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AComicsEndTest, EndsTheShowAndLetsTheSlidesGo)
{
    OpenComics();
    comics->Update(30);
    ASSERT_NE(comics->currentSlide, nullptr);
    GetParam().event(*comics);
    EXPECT_EQ(CurrentScreen, game.get());
    EXPECT_EQ(comics->currentSlide, nullptr);
    EXPECT_TRUE(comics->clips.empty());

    OpenComics();  // and starts again from slide 0
    comics->Update(30);
    EXPECT_EQ(comics->slideNumber, 1);
    comics->Close(0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AComicsEndTest, ::testing::ValuesIn(endCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
