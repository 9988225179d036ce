/*
 * Follows the end of a game from the game over dialog to the top ten and the main menu. The
 * fixture swaps the game screen for one whose end state the test chooses, and EndGame sets a score
 * and lets that screen open the dialog. The score and the table decide whether a name entry
 * appears. An OK then stores the row and leads through the top ten to the menu, or straight to the
 * menu without an entry, while Esc stores nothing and leaves the new game to the game screen's
 * next tick.
 */
#include "frontend/AGameOverWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <regex>
#include <string>

#include "engine/config/OConfig.h"
#include "engine/controls/OClipButton.h"
#include "engine/controls/OClipEdit.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "frontend/AScrollText.h"
#include "frontend/ATop10Wnd.h"
#include "uikit/UiSoundId.h"
#include "game/AClipNum.h"
#include "platform/VirtualKeys.h"
#include "tests/frontend/FrontEndScreenFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// A game screen whose game ended as told.
struct EndedGame : AGameWnd {
    explicit EndedGame(OWindow* window) : AGameWnd(window, 0, 0, 800, 600) {}
    int GetEndState() override { return endState; }
    int endState = 1;  // no lives left
};

// count rows of mode "0" scoring first, first + step, ...
void AddRows(TScoresTable& table, int count, int first, int step)
{
    // A row is one line of date, name, mode and score parted by tabs. AddRows(table, 10, 100, 100)
    // gives the scores 100 to 1000.
    for (int i = 0; i < count; ++i)
        table.AddRecord("1-1-124\tP" + std::to_string(i) + "\t0\t" + std::to_string(first + i * step));
}

void AddFillers(TScoresTable& table, int count)
{
    for (int i = 0; i < count; ++i)
        table.AddRecord("00-00-00\tNOBODY\t0\t0");
}

class AGameOverWndTest : public FrontEndScreenTest {
protected:
    void SetUp() override
    {
        FrontEndScreenTest::SetUp();
        // Takes the place of the screen held by the base fixture, so the global pointer has to be
        // set again to the new object.
        game = std::make_unique<EndedGame>(&window);
        GameScreen = game.get();
        gameOver = std::make_unique<AGameOverWnd>(&window, 0, 0, 800, 600);
        gameOver->Init();
        top10 = std::make_unique<ATop10Wnd>(&window, 0, 0, 800, 600);
        top10->Init();
        GameOverScreen = gameOver.get();
        Top10Screen = top10.get();
        GameIsCurrent();
        // Reset last, so that a 1 seen in a test comes from the opening of the dialog and not from
        // the setup.
        NewGameNeeded = 0;
    }
    void TearDown() override
    {
        // The current screen may still be the dialog or the top ten, so the pointer is cleared
        // before either is freed.
        CurrentScreen = nullptr;
        gameOver.reset();
        top10.reset();
        FrontEndScreenTest::TearDown();
    }

    // The cast holds because SetUp, like the one test that replaces the screen, puts an EndedGame
    // into game.
    EndedGame& Game() { return static_cast<EndedGame&>(*game); }

    // The game ends with this score: the game screen opens the dialog.
    void EndGame(int score)
    {
        game->score = score;
        game->ShowGameOver();
        ASSERT_EQ(CurrentScreen, gameOver.get());
        ASSERT_EQ(game->gameOverPending, 1);
    }

    // Types into the name entry through the dialog, after emptying it.
    void TypeName(const std::string& name)
    {
        ASSERT_NE(gameOver->nameEdit, nullptr);
        gameOver->nameEdit->text.clear();
        // The caret goes back together with the text, or it could stand beyond the end of the
        // emptied entry.
        gameOver->nameEdit->caret = 0;
        // The characters pass through the dialog's own handler, so its routing to the entry and
        // the length limit are tested too. The unsigned cast keeps codes above 127 from turning
        // negative.
        for (const char c : name)
            gameOver->OnChar(static_cast<unsigned char>(c), 0);
    }

    std::unique_ptr<AGameOverWnd> gameOver;
    std::unique_ptr<ATop10Wnd> top10;
};

// --- the entry test ------------------------------------------------------------

struct QualifyCase {
    const char* name;
    void (*fill)(TScoresTable& table);
    int score;
    bool custom;
    bool qualifies;
};

void PrintTo(const QualifyCase& c, std::ostream* os) { *os << c.name; }

// Equality is enough, but only above zero: 100 against an eleventh row of 100 qualifies, while 0
// against a filler of 0 does not. With eleven rows from 100 to 1100 the eleventh best is 100, so
// 99 fails.
const QualifyCase qualifyCases[] = {
    // The first game over ever: no row to compare with counts as 0.
    {"EmptyTablePositiveScore", [](TScoresTable&) {}, 1, false, true},
    {"EmptyTableScoreZero", [](TScoresTable&) {}, 0, false, false},
    // The comparison row is the eleventh, a filler: any score of 1 will do.
    {"TenPositiveRowsAndFillers", [](TScoresTable& t) { AddRows(t, 10, 100, 100), AddFillers(t, 11); }, 1, false,
     true},
    {"FillersOnlyScoreZero", [](TScoresTable& t) { AddFillers(t, 11); }, 0, false, false},
    {"BelowTheEleventhRow", [](TScoresTable& t) { AddRows(t, 11, 100, 100); }, 99, false, false},
    {"EqualToTheEleventhRow", [](TScoresTable& t) { AddRows(t, 11, 100, 100); }, 100, false, true},
    // Fewer than eleven rows of mode "0": the lowest row of any mode compares.
    {"FewRowsBelowTheLowestOfAnyMode",
     [](TScoresTable& t) { AddRows(t, 3, 500, 100), t.AddRecord("1-1-124\tEve\t1\t300"); }, 299, false, false},
    {"FewRowsEqualToTheLowestOfAnyMode",
     [](TScoresTable& t) { AddRows(t, 3, 500, 100), t.AddRecord("1-1-124\tEve\t1\t300"); }, 300, false, true},
    {"CustomSetNever", [](TScoresTable&) {}, 5000, true, false},
};

class AGameOverQualifyTest : public AGameOverWndTest, public ::testing::WithParamInterface<QualifyCase> {};

TEST_P(AGameOverQualifyTest, TheNameEntryShowsExactlyWhenTheScoreQualifies)
{
    const QualifyCase& c = GetParam();
    c.fill(game->scores);
    game->customMode = c.custom ? 1 : 0;
    EndGame(c.score);

    EXPECT_EQ(TopTenQualified, c.qualifies ? 1 : 0);
    EXPECT_EQ(gameOver->nameEdit != nullptr, c.qualifies);
    EXPECT_EQ(gameOver->namePrompt != nullptr, c.qualifies);
    // The picture's frame follows the qualification, not the way the game ended; that is shown by
    // resultPicture.
    EXPECT_EQ(gameOver->gameOverPicture->frame, c.qualifies ? 1 : 0);
    EXPECT_EQ(gameOver->controls.size(), c.qualifies ? 2u : 1u);
    EXPECT_EQ(NewGameNeeded, 1);  // set by every opening
}

INSTANTIATE_TEST_SUITE_P(Cases, AGameOverQualifyTest, ::testing::ValuesIn(qualifyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- layout --------------------------------------------------------------------

TEST_F(AGameOverWndTest, QualifiedLayoutStacksPictureScoreBoxPromptAndEntryAboveTheOkButton)
{
    EndGame(4321);
    const AGameOverWnd& d = *gameOver;
    ASSERT_NE(d.nameEdit, nullptr);
    // The lower border of the result picture, from which the score box and the prompt are
    // measured. The OK button is measured from the bottom of the window instead.
    const double y0 = d.resultPicture->y + d.resultPicture->height;
    EXPECT_EQ(d.scoreBox->y, y0 + 100);
    EXPECT_EQ(d.gameOverPicture->y, d.scoreBox->y - d.gameOverPicture->height - 30);
    EXPECT_EQ(d.namePrompt->y, y0 + 200);
    EXPECT_EQ(d.nameEdit->y, d.namePrompt->y + d.namePrompt->height + 30);
    EXPECT_EQ(d.okControl->y, 600 - d.okControl->height - 50);
    const OClip* column[] = {d.scoreBox, d.gameOverPicture, d.namePrompt, d.nameEdit, d.okControl};
    for (const OClip* clip : column)
        EXPECT_EQ(clip->x, (800 - clip->width) / 2);
    // Nothing overlaps down the column, and the entry ends above the OK button.
    EXPECT_LE(d.gameOverPicture->y + d.gameOverPicture->height, d.scoreBox->y);
    EXPECT_LE(d.scoreBox->y + d.scoreBox->height, d.namePrompt->y);
    EXPECT_LE(d.nameEdit->y + d.nameEdit->height, d.okControl->y);

    // The score in eight places on the score box; the entry after OK, focused.
    ASSERT_NE(d.scoreDigits, nullptr);
    EXPECT_EQ(d.scoreDigits->digits, 8);
    EXPECT_EQ(d.scoreDigits->x, d.scoreBox->x + 40);
    EXPECT_EQ(d.scoreDigits->y, d.scoreBox->y + 2);
    // OK has to stay control 0: it is then the selected one, and Enter confirms the dialog
    // although the typing goes to the entry.
    EXPECT_EQ(d.controls[0], d.okControl);
    EXPECT_EQ(d.controls[1], d.nameEdit);
    EXPECT_EQ(d.nameEdit->focused, 1);
    EXPECT_EQ(d.nameEdit->maxLength, AGameOverWnd::NameEntryLength);
}

TEST_F(AGameOverWndTest, UnqualifiedLayoutHasNoEntryAndTheOkButtonLower)
{
    EndGame(0);
    const AGameOverWnd& d = *gameOver;
    const double y0 = d.resultPicture->y + d.resultPicture->height;
    // Without prompt and entry the score box moves 85 further down, 185 instead of 100 below the
    // result picture, and the OK button keeps 80 instead of 50 from the bottom.
    EXPECT_EQ(d.scoreBox->y, y0 + 185);
    EXPECT_EQ(d.gameOverPicture->y, d.scoreBox->y - d.gameOverPicture->height - 50);
    EXPECT_EQ(d.okControl->y, 600 - d.okControl->height - 80);
    EXPECT_EQ(d.okControl->x, (800 - d.okControl->width) / 2);
    EXPECT_LE(d.scoreBox->y + d.scoreBox->height, d.okControl->y);
}

struct EndCase {
    const char* name;
    int endState;
    int resultFrame;
    int sound;
};

TEST_F(AGameOverWndTest, PictureAndSoundTellALostGameFromACompletedSet)
{
    const EndCase cases[] = {
        {"lost", 1, 0, UiSoundId::GameOver},
        {"set completed", 2, 1, UiSoundId::SetCompleted},
    };
    for (const EndCase& c : cases) {
        Game().endState = c.endState;
        sounds.clear();
        EndGame(0);
        EXPECT_EQ(gameOver->resultPicture->frame, c.resultFrame) << c.name;
        EXPECT_EQ(sounds, (std::vector<int>{c.sound})) << c.name;
        // Closes the dialog again, so that the next case starts from the game screen.
        gameOver->OnCancel();
    }
}

// --- the name ------------------------------------------------------------------

struct NameCase {
    const char* name;
    std::string typed;
    std::string stored;
};

TEST_F(AGameOverWndTest, TheEntryTakesFiftyCharactersAndTheTableKeepsFifteen)
{
    // The two limits work one after the other: 60 typed characters leave 50 in the entry, and 15
    // of those reach the table and the player's name. Three typed spaces are not replaced, unlike
    // a blank name met at the opening.
    const NameCase cases[] = {
        {"plain", "Ann", "Ann"},
        {"empty", "", "Anonymous"},
        {"spaces are kept as typed", "   ", "   "},
        {"long", std::string(60, 'x'), std::string(15, 'x')},
    };
    for (const NameCase& c : cases) {
        // Every case scores 1234, so the table is emptied first; otherwise the count of one row
        // and the lookup by score would meet the rows of earlier cases.
        game->scores.Clear();
        EndGame(1234);
        TypeName(c.typed);
        EXPECT_EQ(gameOver->nameEdit->text.size(), std::min<size_t>(c.typed.size(), 50)) << c.name;
        gameOver->OnKeyDown(VK_RETURN, 0);  // OK is selected

        EXPECT_EQ(game->playerName, c.stored) << c.name;
        ASSERT_EQ(game->scores.records.count(1234), 1u) << c.name;
        const TScoresTableRec& row = game->scores.records.find(1234)->second;
        EXPECT_EQ(row.name, c.stored) << c.name;
        EXPECT_EQ(row.mode, "0");
        // The date's last field has three digits and starts with 1, the same form as 124 in
        // AddRows.
        EXPECT_TRUE(std::regex_match(row.date, std::regex("[0-9]{1,2}-[0-9]{1,2}-1[0-9]{2}"))) << row.date;
        EXPECT_EQ(gameOver->nameEdit, nullptr);
        ASSERT_EQ(CurrentScreen, top10.get()) << c.name;
        top10->OnOk();
    }
}

TEST_F(AGameOverWndTest, AnEmptyOrBlankNameIsOfferedAsAnonymous)
{
    for (const char* name : {"", "    "}) {
        game->playerName = name;
        EndGame(10);
        EXPECT_EQ(gameOver->nameEdit->text, "Anonymous");
        // The replacement is written back to the game at the opening, before any OK; the Esc that
        // follows does not undo it.
        EXPECT_EQ(game->playerName, "Anonymous");
        gameOver->OnCancel();
    }
    game->playerName = "Zoe";
    EndGame(10);
    EXPECT_EQ(gameOver->nameEdit->text, "Zoe");
    EXPECT_EQ(gameOver->nameEdit->caret, 0);
}

TEST_F(AGameOverWndTest, TheNameReadFromTheOptionsFileLosesControlCharactersAndStopsAtFifty)
{
    OConfig tree;
    // The literal is split after \x7F because a hex escape takes every hex digit that follows, and
    // D is one. Tab and line break matter most here: they part the fields and rows of the table's
    // text.
    tree.SetString("Game.Options.PlayerName", "A\tB\nC\x7F" "D\x01" + std::string(60, 'z'));
    tree.SetString("Game.Scores.Table", "");
    ASSERT_TRUE(WriteEncryptedFile("Zorblat2.dat", tree.SaveToText(), optionsFileKey));
    CurrentScreen = nullptr;  // the next start's game screen takes the old one's place
    // The new screen is built, and reads the options file, before the assignment frees the old
    // one. The name is there right after construction, without a further call.
    game = std::make_unique<EndedGame>(&window);
    GameScreen = game.get();
    // The limit counts what is left after the cleaning: 4 letters and 46 of the 60 z make 50.
    const std::string expected = "ABCD" + std::string(46, 'z');
    EXPECT_EQ(game->playerName, expected);

    GameIsCurrent();
    EndGame(10);
    EXPECT_EQ(gameOver->nameEdit->text, expected);
    gameOver->OnKeyDown(VK_RETURN, 0);
    // The stored row is one well-formed line of the table's text, the best.
    EXPECT_TRUE(std::regex_search(game->scores.SaveToText(), std::regex("^[^\t\n]+\tABCDz{11}\t0\t10\n")))
        << game->scores.SaveToText();
}

// --- the end-of-game sequence ----------------------------------------------------

TEST_F(AGameOverWndTest, UnqualifiedOkLeadsToTheMainMenuAndEndsTheSequence)
{
    EndGame(0);
    gameOver->OnKeyDown(VK_RETURN, 0);
    EXPECT_EQ(CurrentScreen, game.get());
    EXPECT_EQ(Opened(), (EventLog{"options"}));
    // Still set behind the menu: leaving through OK starts no new game by itself.
    EXPECT_EQ(NewGameNeeded, 1);
    EXPECT_EQ(game->gameOverPending, 0);
    EXPECT_TRUE(game->scores.records.empty());
}

TEST_F(AGameOverWndTest, QualifiedOkAddsTheRowOpensTheTopTenAndItsCloseOpensTheMainMenu)
{
    EndGame(900);
    TypeName("Ann");
    gameOver->OnButton(gameOver->okControl);

    ASSERT_EQ(CurrentScreen, top10.get());
    EXPECT_EQ(top10->dim, 1);  // straight over the game screen
    EXPECT_EQ(game->gameOverPending, 0);  // cleared by the top 10's opening
    // The menu has to wait for the top ten to close, so nothing may have been opened yet.
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(top10->nameRows[0]->fullText, "Ann \n ");

    top10->OnOk();
    EXPECT_EQ(CurrentScreen, game.get());
    EXPECT_EQ(Opened(), (EventLog{"options"}));
}

// The row and the name reach the options file at the OK: a kill right
// after it keeps them, and Load game takes back the table the player saw.
TEST_F(AGameOverWndTest, TheRowAndTheNameSurviveAKillAfterTheOkAndLoadGame)
{
    game->playerName = "Zoe";
    // Puts the old name into the file first, so that finding Ann there later proves that the OK
    // wrote it.
    game->SaveOptions();
    EndGame(900);
    TypeName("Ann");
    gameOver->OnButton(gameOver->okControl);
    ASSERT_EQ(CurrentScreen, top10.get());

    // A second game screen stands in for the next start of the program: its constructor reads the
    // file, and it never becomes the current screen.
    const AGameWnd afterAKill(&window, 0, 0, 800, 600);
    ASSERT_FALSE(afterAKill.scores.records.empty());
    // The records are sorted by score in ascending order, so the last one is the best.
    EXPECT_EQ(afterAKill.scores.records.rbegin()->second.name, "Ann");
    EXPECT_EQ(afterAKill.scores.records.rbegin()->first, 900);
    EXPECT_EQ(afterAKill.playerName, "Ann");

    top10->OnOk();
    // Ann and her row must come back from the file; an older state there would bring back Zoe and
    // lose the row.
    game->LoadOptions(false);
    EXPECT_EQ(game->playerName, "Ann");
    OpenTop10();
    EXPECT_EQ(top10->nameRows[0]->fullText, "Ann \n ");
    EXPECT_EQ(top10->nameRows[1]->fullText, "NOBODY \n ");
}

TEST_F(AGameOverWndTest, EscAddsNoRowAndLeavesTheNewGameToTheGameScreen)
{
    EndGame(900);
    gameOver->OnKeyDown(VK_ESCAPE, 0);
    EXPECT_EQ(CurrentScreen, game.get());
    EXPECT_TRUE(game->scores.records.empty());
    EXPECT_EQ(gameOver->nameEdit, nullptr);
    // The flag tells that the score was good enough, not that a row was added, so Esc leaves it
    // set.
    EXPECT_EQ(TopTenQualified, 1);
    EXPECT_TRUE(Opened().empty());  // the new game starts at the next tick
    EXPECT_EQ(NewGameNeeded, 1);
    EXPECT_EQ(game->gameOverPending, 0);
    // One tick of the game screen takes up the request for a new game and clears it.
    game->Update(30);
    EXPECT_EQ(NewGameNeeded, 0);
}

TEST_F(AGameOverWndTest, SpaceTypesIntoTheNameInsteadOfClickingOk)
{
    EndGame(900);
    TypeName("A");
    // One press of the space bar arrives as a key and then as a character. OK is the selected
    // control, but the key must not click it while the entry is there; only the character adds the
    // space.
    gameOver->OnKeyDown(VK_SPACE, 0);
    gameOver->OnChar(' ', 0);
    gameOver->OnChar('B', 0);
    EXPECT_EQ(CurrentScreen, gameOver.get());
    EXPECT_EQ(gameOver->nameEdit->text, "A B");
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
