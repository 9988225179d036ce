/*
 * Shows how a game ended and asks for the player's name when the score can enter the top 10. Init
 * builds the lasting clips once; each Activate then tests the score against the game screen's
 * table, picks one of two layouts and makes the digits anew. The presence of nameEdit carries that
 * decision on to OnOk, which either stores a row and opens the top 10 or just closes. Positions
 * are chained, so a clip must be placed before those measured from it.
 */
#include "frontend/AGameOverWnd.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "engine/controls/OClipButton.h"
#include "engine/controls/OClipEdit.h"
#include "frontend/SharedClipCopies.h"
#include "uikit/BackgroundClipIndex.h"
#include "uikit/BackgroundClips.h"
#include "uikit/ButtonClipIndex.h"
#include "uikit/ButtonClips.h"
#include "uikit/Screens.h"
#include "uikit/UiSoundId.h"
#include "uikit/UiSounds.h"
#include "game/AClipNum.h"
#include "game/AGameWnd.h"
#include "game/TScoresTable.h"

namespace {

constexpr char DigitClipFile[] = "clp/num.clp";
constexpr char ShownMode[] = "0";
constexpr char NoName[] = "Anonymous";
constexpr int ComparisonRow = 11;  // the eleventh, not the tenth
constexpr int TitleY = 20;
constexpr int FrameGap = 10;
constexpr int ResultGap = 40;
constexpr int Places = 8;
constexpr int DigitsLeft = 40;
constexpr int DigitsTop = 2;
constexpr int DigitSpacing = 10;
constexpr double ScoreBoxDepth = 2.0;
constexpr double PictureDepth = -10.0;
constexpr double EntryDepth = -2.0;
constexpr double OkDepth = -4.0;
constexpr int SetCompleted = 2;  // GameEndState

// An empty name counts as blank too, while a name holding a tab does not.
bool Blank(const std::string& name) { return name.find_first_not_of(' ') == std::string::npos; }

// Day, month (1 to 12) and years since 1900, in local time.
std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Three 32-bit numbers and two dashes take at most 35 characters, so the text fits.
    char date[48];
    std::snprintf(date, sizeof date, "%d-%d-%d", local.tm_mday, local.tm_mon + 1, local.tm_year);
    return date;
}

}  // namespace

AGameOverWnd::AGameOverWnd(OWindow* window, int x, int y, int width, int height)
    : AFramedWnd(window, x, y, width, height, nullptr, nullptr, nullptr),
      scoreBox(new OClip),
      okControl(new OClipButton),
      resultPicture(new OClip)
{
}

AGameOverWnd::~AGameOverWnd()
{
    // The digits were built with the address of digitClip, a member destroyed only after this
    // body, so they go first.
    delete scoreDigits;
    scoreDigits = nullptr;
}

// The result is cut to whole pixels: a clip 301 wide in a dialog 800 wide gets x 249. A clip wider
// than the dialog gets a negative x.
int AGameOverWnd::CentredX(const OClip* clip) const { return (initialRect.width - clip->width) / 2; }

bool AGameOverWnd::Init()
{
    okButton = CopyButtonClip(okControl, ButtonClipIndex::Yes);
    okControl->pixelExact = 1;
    title = CopyBackground(BackgroundClipIndex::GameOverTitle);
    AFramedWnd::Init();
    // Set after the base Init, which places the title itself; the frame and the result picture are
    // measured down from this y.
    title->y = TitleY;

    OClip* frame = CopyBackground(BackgroundClipIndex::TitleFrame);
    frame->x = CentredX(frame);
    frame->y = title->y + title->height + FrameGap;
    AddClip(frame);

    resultPicture->CopyFrom(BackgroundClips.at(BackgroundClipIndex::ResultPicture));
    resultPicture->x = CentredX(resultPicture);
    resultPicture->y = frame->y + frame->height + ResultGap;
    resultPicture->z = 0;
    AddClip(resultPicture);

    gameOverPicture = CopyBackground(BackgroundClipIndex::GameOverPicture);
    scoreBox->CopyFrom(ButtonClips.at(ButtonClipIndex::ScoreBox));
    scoreBox->z = ScoreBoxDepth;
    AddClip(gameOverPicture);
    AddClip(scoreBox);

    // Without the digit clip the score shows no digits; the rest works.
    digitClip.Load(DigitClipFile);
    // Only a placeholder showing 0: PlaceScore replaces it at the first opening.
    scoreDigits = new AClipNum(this, &digitClip, 0, Places, 0, 0, DigitSpacing, 0);
    return true;
}

bool AGameOverWnd::Qualifies(const TScoresTable& table, int score, bool customMode)
{
    if (customMode || score < 1)
        return false;
    int compared = 0;  // the fillers' score when there is no row at all
    int shownRows = 0;
    // With rows of mode "0" at 1200, 1100 and so on down to 100, the eleventh is 200, so a score
    // of 200 qualifies and 199 does not. With just 900, 500 and 300 the walk runs out and 300 is
    // the bar.
    for (auto it = table.records.rbegin(); it != table.records.rend(); ++it) {
        compared = it->first;  // with fewer than eleven: the lowest row, whatever its mode
        if (it->second.mode == ShownMode && ++shownRows == ComparisonRow)
            break;
    }
    return score >= compared;
}

void AGameOverWnd::PlaceScore(double y)
{
    // The digits are offset from the box, so the box is placed first: at x 250 and y 400 it puts
    // them at 290 and 402.
    scoreBox->x = CentredX(scoreBox);
    scoreBox->y = y;
    scoreBox->z = ScoreBoxDepth;
    delete scoreDigits;
    scoreDigits = new AClipNum(this, &digitClip, GameScreen ? GameScreen->score : 0, Places, scoreBox->x + DigitsLeft,
                               scoreBox->y + DigitsTop, DigitSpacing, 0);
}

void AGameOverWnd::RemoveNameEntry()
{
    // The pointers are cleared because they also serve as flags: nameEdit tells OnOk whether a
    // name was asked for, and both tell ShowNameEntry what to build.
    if (nameEdit) {
        DeleteControl(nameEdit);
        nameEdit = nullptr;
    }
    if (namePrompt) {
        DeleteClip(namePrompt);
        namePrompt = nullptr;
    }
}

void AGameOverWnd::ShowNameEntry(double y0)
{
    if (!namePrompt) {
        namePrompt = CopyBackground(BackgroundClipIndex::NamePrompt);
        AddClip(namePrompt);
    }
    namePrompt->x = CentredX(namePrompt);
    namePrompt->y = y0 + 200;
    namePrompt->z = EntryDepth;

    // An edit left from an earlier opening is reused; its place, focus and text are set below
    // every time.
    if (!nameEdit) {
        nameEdit = new OClipEdit;
        nameEdit->CopyFrom(ButtonClips.at(ButtonClipIndex::ScoreBox));
        nameEdit->style.textColour = 0xF87E6F;
        nameEdit->style.backgroundColour = 0x0A0A0A;
        nameEdit->style.bits = 0;
        nameEdit->style.pointSize = 13;
        std::snprintf(nameEdit->style.faceName, sizeof nameEdit->style.faceName, "%s", "Arial");
        nameEdit->marginX = 5;
        nameEdit->marginY = 5;
        nameEdit->boxWidth = nameEdit->width - 15;
        nameEdit->boxHeight = nameEdit->height - 7;
        AddControl(nameEdit);  // after the OK button
    }
    nameEdit->x = CentredX(nameEdit);
    nameEdit->y = namePrompt->y + namePrompt->height + 30;
    nameEdit->z = EntryDepth;
    nameEdit->maxLength = NameEntryLength;
    nameEdit->SetFocus(true);

    if (GameScreen) {
        // The replacement is written to the game screen itself, not just shown in the edit.
        if (Blank(GameScreen->playerName))
            GameScreen->playerName = NoName;
        nameEdit->text = GameScreen->playerName.substr(0, NameEntryLength);
    }
    nameEdit->RenderText();
    nameEdit->SetFocus(true);  // the caret goes to the start
}

void AGameOverWnd::Activate(OEngine** current)
{
    NewGameNeeded = 1;
    const int endState = GameScreen ? GameScreen->GetEndState() : 0;
    // End state 1 selects frame 0, and end state 2 frame 1.
    resultPicture->SetFrame(endState - 1, -1);

    const double y0 = resultPicture->y + resultPicture->height;
    const bool qualified =
        GameScreen && Qualifies(GameScreen->scores, GameScreen->score, GameScreen->PlayedCustomSet());
    if (qualified) {
        // The picture is measured from scoreBox->y, so the score is placed before it. With y0 at
        // 250 and a picture 60 high, the box lies at 350 and the picture at 260; the other layout
        // gives 435 and 325.
        PlaceScore(y0 + 100);
        okControl->x = CentredX(okControl);
        okControl->y = initialRect.height - okControl->height - 50;
        okControl->z = OkDepth;
        ShowNameEntry(y0);
        gameOverPicture->x = CentredX(gameOverPicture);
        gameOverPicture->y = scoreBox->y - gameOverPicture->height - 30;
        gameOverPicture->z = PictureDepth;
        gameOverPicture->SetFrame(1, -1);
        TopTenQualified = 1;
    } else {
        // An entry left from an earlier opening would make OnOk store a row for a score that did
        // not qualify.
        RemoveNameEntry();
        PlaceScore(y0 + 185);
        gameOverPicture->x = CentredX(gameOverPicture);
        gameOverPicture->y = scoreBox->y - gameOverPicture->height - 50;
        gameOverPicture->z = PictureDepth;
        gameOverPicture->SetFrame(0, -1);
        okControl->x = CentredX(okControl);
        okControl->y = initialRect.height - okControl->height - 80;
        okControl->z = OkDepth;
        TopTenQualified = 0;
    }
    AFramedWnd::Activate(current);
    UiSounds.Play(endState == SetCompleted ? UiSoundId::SetCompleted : UiSoundId::GameOver, false);
}

void AGameOverWnd::OnOk()
{
    if (nameEdit) {
        // Copied before RemoveNameEntry deletes the control holding the text. The shortened name
        // also becomes playerName, so the next entry starts with it.
        std::string name = nameEdit->text.substr(0, StoredNameLength);
        if (name.empty())
            name = NoName;
        RemoveNameEntry();
        if (GameScreen) {
            GameScreen->playerName = name;
            char score[16];
            // Padded on the left to seven places: 1234 gets three spaces before it.
            std::snprintf(score, sizeof score, "%7d", GameScreen->score);
            GameScreen->scores.AddRecord(Today() + '\t' + name + '\t' + ShownMode + '\t' + score);
            GameScreen->SaveScores();
        }
        Close(0);
        OpenTop10();
        return;
    }
    Close(0);
    // Set after Close, so the request stands whatever closing did to the flag.
    NewGameNeeded = 1;
    if (GameScreen)
        GameScreen->gameOverPending = 0;
}

void AGameOverWnd::OnCancel()
{
    // The typed text goes with the control; neither the table nor playerName takes it.
    RemoveNameEntry();
    Close(1);
    NewGameNeeded = 1;
    if (GameScreen)
        GameScreen->gameOverPending = 0;
}

void AGameOverWnd::OnChildClosed(OEngine*, int result) { Close(result); }
