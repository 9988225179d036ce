/*
 * Fills ten pairs of text views from the game screen's score table and arranges the buttons to
 * suit what is listed. Init creates the views once; RefreshRows rewrites them on each activation
 * and after the table is cleared. Clearing takes two steps: the button opens a question, and
 * OnChildClosed acts on its answer. The report and clear pointers double as state, since null
 * means the button is absent, so deleting either button must also reset its pointer.
 */
#include "frontend/ATop10Wnd.h"

#include <cstdio>
#include <string>

#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "engine/image/OTextStyle.h"
#include "frontend/AScrollText.h"
#include "frontend/ScoreReport.h"
#include "frontend/SharedClipCopies.h"
#include "frontend/WebAddresses.h"
#include "uikit/BackgroundClipIndex.h"
#include "uikit/ButtonClipIndex.h"
#include "uikit/ButtonClips.h"
#include "uikit/Screens.h"
#include "game/AGameWnd.h"

namespace {

constexpr char ShownMode[] = "0";
constexpr char OpeningFiller[] = "00-00-00\tNOBODY\t0\t0";
constexpr char ClearedFiller[] = "USD\tNOBODY\t0\t0";
constexpr int Fillers = 11;
constexpr int TitleY = 20;
constexpr int FrameGap = 10;
constexpr int RowsTop = 118;
constexpr int RowPitch = 40;
constexpr int RowHeight = 37;
constexpr int NameX = 60;
constexpr int NameWidth = 480;
constexpr int ScoreWidth = 200;
constexpr int ScoreRightMargin = 260;  // the score column starts 260 from the right
constexpr double RowDepth = -300.0;    // in front of everything
constexpr int ButtonSideMargin = 60;
constexpr int ButtonBottomMargin = 30;
constexpr double ButtonDepth = -40.0;

OTextStyle RowStyle()
{
    OTextStyle style;
    style.textColour = 0xF87E6F;
    style.backgroundColour = 0x323232;
    style.bits = 0;
    style.charset = 1;
    style.pointSize = 18;
    std::snprintf(style.faceName, sizeof style.faceName, "%s", "arial");
    return style;
}

void Show(AScrollText* view, const std::string& text, TextAlignMode mode)
{
    view->ClearAll();
    view->SetText(text, mode, false);
    view->Render(0, false);
}

void AddFillers(TScoresTable& table, const char* line)
{
    for (int i = 0; i < Fillers; ++i)
        table.AddRecord(line);
}

}  // namespace

ATop10Wnd::ATop10Wnd(OWindow* window, int x, int y, int width, int height)
    : AFramedWnd(window, x, y, width, height, nullptr, nullptr, nullptr), okControl(new OClipButton)
{
}

ATop10Wnd::~ATop10Wnd() = default;

bool ATop10Wnd::Init()
{
    okButton = CopyButtonClip(okControl, ButtonClipIndex::Ok);
    title = CopyBackground(BackgroundClipIndex::Top10Title);
    AFramedWnd::Init();
    title->y = TitleY;
    OClip* frame = CopyBackground(BackgroundClipIndex::TitleFrame);
    frame->x = (initialRect.width - frame->width) / 2;
    frame->y = title->y + title->height + FrameGap;
    AddClip(frame);

    const OTextStyle style = RowStyle();
    for (int i = 0; i < Rows; ++i) {
        // Rows are 40 apart and 37 high, leaving a gap of 3; the last starts at 118 + 9 * 40 =
        // 478.
        const int y = RowsTop + RowPitch * i;
        nameRows[i] = new AScrollText(&style, NameX, y, NameWidth, RowHeight, "", TextAlignMode::LeftClip, true, 0);
        // In a window 800 wide the scores start at 540, just where the names end (60 + 480), and
        // reach 740.
        scoreRows[i] = new AScrollText(&style, initialRect.width - ScoreRightMargin, y, ScoreWidth, RowHeight, "",
                                       TextAlignMode::RightClip, true, 0);
        for (AScrollText* view : {nameRows[i], scoreRows[i]}) {
            view->shadowDx = 2;
            view->shadowDy = 2;
            view->outline = 1;  // reads over every theme's floor
            view->z = RowDepth;
            AddClip(view);
        }
    }
    return true;
}

void ATop10Wnd::Activate(OEngine** current)
{
    // Added before RefreshRows so that the listing already includes them.
    if (GameScreen)
        AddFillers(GameScreen->scores, OpeningFiller);
    RefreshRows();
    AFramedWnd::Activate(current);
    if (GameScreen)
        GameScreen->gameOverPending = 0;
}

void ATop10Wnd::RefreshRows()
{
    // Becomes true once a listed score reaches 1. Without a game screen it stays false, the row
    // views keep their text and the extra buttons go.
    bool shown = false;
    if (GameScreen) {
        const TScoresTable& table = GameScreen->scores;
        int k = 0;
        // Walks the records from the end, where the highest scores are. Records of other modes are
        // skipped without using up a row, because k advances only when one is shown.
        for (auto it = table.records.rbegin(); it != table.records.rend() && k < Rows; ++it) {
            if (it->second.mode != ShownMode)
                continue;
            char score[16];
            // Pads to eight characters, so 1250 gets four leading spaces. The longest int takes 11
            // characters and fits the buffer.
            std::snprintf(score, sizeof score, "%8d", it->first);
            if (it->first >= 1)
                shown = true;
            Show(nameRows[k], it->second.name + " \n ", TextAlignMode::LeftClip);
            Show(scoreRows[k], std::string(score) + " \n ", TextAlignMode::Right);
            ++k;
        }
    }

    const int buttonY = initialRect.height - okControl->height - ButtonBottomMargin;
    // Nothing worth clearing or reporting: OK stands alone in the middle.
    if (!shown) {
        RemoveButtons();
        okControl->x = (initialRect.width - okControl->width) / 2;
        okControl->y = buttonY;
        okControl->z = ButtonDepth;
        return;
    }
    // The report button's place, also while it is absent: OK stays centred.
    const OClip* reportLook = ButtonClips.at(ButtonClipIndex::SendReport);
    const int reportX = ButtonSideMargin;
    const int reportWidth = reportLook->width;
    // Built only when absent, so a second refresh while the window is open reuses the buttons
    // already in the control list.
    if (!clearButton) {
        clearButton = CopyButtonClip(new OClipButton, ButtonClipIndex::ClearTop10);
        clearButton->x = initialRect.width - clearButton->width - ButtonSideMargin;
        clearButton->y = buttonY;
        clearButton->z = ButtonDepth;
        AddControl(clearButton);
        if (IsWebAddress(ScoreReportAddress)) {
            reportButton = CopyButtonClip(new OClipButton, ButtonClipIndex::SendReport);
            reportButton->x = reportX;
            reportButton->y = buttonY;
            reportButton->z = ButtonDepth;
            AddControl(reportButton);
        }
    }
    okControl->y = buttonY;
    okControl->z = ButtonDepth;
    // Centres OK in the gap between the two buttons. With a report button 120 wide at 60, the
    // clear button at 620 and OK 100 wide, (60 + 620 - 100) / 2 + 60 = 350, so its middle is at
    // 400, halfway between 180 and 620.
    okControl->x = (reportX + static_cast<int>(clearButton->x) - okControl->width) / 2 + reportWidth / 2;
}

void ATop10Wnd::RemoveButtons()
{
    if (reportButton)
        DeleteControl(reportButton);
    if (clearButton)
        DeleteControl(clearButton);
    // Reset so that a repeated call deletes nothing twice and RefreshRows knows to build the
    // buttons anew.
    reportButton = nullptr;
    clearButton = nullptr;
}

void ATop10Wnd::OnButton(OClipButton* button)
{
    AFramedWnd::OnButton(button);
    // An absent button's pointer is null too, so a null argument would otherwise match it and send
    // a report.
    if (!button)
        return;
    if (button == reportButton) {
        SendReport();
    } else if (button == clearButton) {
        HideAll();
        RedrawAll();
        // Only opens the question; the table is untouched until OnChildClosed receives result 0.
        OpenClearTop10();
    }
}

void ATop10Wnd::OnChildClosed(OEngine* child, int result)
{
    AFramedWnd::OnChildClosed(child, result);
    if (child == ClearTop10Screen && result == 0) {
        ClearTable();
        RefreshRows();
    }
}

void ATop10Wnd::ClearTable()
{
    if (GameScreen) {
        // The fillers go in before the save, so the stored table contains them as well.
        GameScreen->ClearScores(ShownMode);
        AddFillers(GameScreen->scores, ClearedFiller);
        GameScreen->SaveScores();
    }
    RefreshRows();
}

void ATop10Wnd::SendReport()
{
    // With no game screen or an empty report no page is opened, but the window still closes.
    const std::string text = GameScreen ? ScoreReportText(GameScreen->scores) : std::string();
    if (!text.empty())
        OpenWebPage(ScoreReportAddress + EncodeScoreReport(text));
    Close(0);
}

void ATop10Wnd::OnOk()
{
    // Removed before closing, so the next activation decides afresh which buttons to build.
    RemoveButtons();
    Close(0);
}

void ATop10Wnd::OnCancel()
{
    RemoveButtons();
    Close(1);
}
