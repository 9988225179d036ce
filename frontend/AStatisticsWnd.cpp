/*
 * Builds a framed panel of text views in Init and refills the value views on each Activate. Init
 * must run first, because the views are null until then. The opener leaves its counters in the
 * public fields and Activate turns them into text, while the total is read from the game screen.
 * Keys, clicks and the OK and cancel handlers lead to Close, whose result is 1 for cancel and 0
 * otherwise.
 */
#include "frontend/AStatisticsWnd.h"

#include <cstdio>
#include <string>

#include "engine/base/Truncate.h"
#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "engine/image/OTextStyle.h"
#include "frontend/AScrollText.h"
#include "frontend/SharedClipCopies.h"
#include "uikit/BackgroundClipIndex.h"
#include "uikit/ButtonClipIndex.h"
#include "game/AGameWnd.h"

namespace {

constexpr int OkBottomMargin = 15;
constexpr double OkDepth = -4.0;
constexpr int TitleY = 20;
constexpr int FrameGap = 10;
constexpr int LabelWidth = 300;
constexpr int ValueWidth = 100;
constexpr int RowHeight = 50;

OTextStyle RowStyle()
{
    OTextStyle style;
    style.textColour = 0xF87E6F;
    style.backgroundColour = 0x323232;
    style.bits = 0;
    style.charset = 1;
    style.pointSize = 26;
    std::snprintf(style.faceName, sizeof style.faceName, "%s", "arial");
    return style;
}

std::string Number(int value) { return std::to_string(value); }

// Replaces a view's whole text: the old content is cleared first, and the new is rendered at once
// from the top.
void Show(AScrollText* view, const std::string& text)
{
    view->ClearAll();
    view->SetText(text, TextAlignMode::RightClip, false);
    view->Render(0, false);
}

}  // namespace

AStatisticsWnd::AStatisticsWnd(OWindow* window, int x, int y, int width, int height)
    : AFramedWnd(window, x, y, width, height, nullptr, nullptr, nullptr), okControl(new OClipButton)
{
}

AStatisticsWnd::~AStatisticsWnd() = default;

bool AStatisticsWnd::Init()
{
    okButton = CopyButtonClip(okControl, ButtonClipIndex::Ok);
    okControl->pixelExact = 1;
    okControl->x = (initialRect.width - okControl->width) / 2;
    okControl->y = initialRect.height - okControl->height - OkBottomMargin;
    okControl->z = OkDepth;

    title = CopyBackground(BackgroundClipIndex::StatisticsTitle);
    AFramedWnd::Init();
    // Set after the base Init so that this value stands; the frame picture below is placed from
    // it.
    title->y = TitleY;
    OClip* frame = CopyBackground(BackgroundClipIndex::TitleFrame);
    frame->x = (initialRect.width - frame->width) / 2;
    frame->y = title->y + title->height + FrameGap;
    AddClip(frame);

    const OTextStyle style = RowStyle();
    // The columns follow the frame's edges: a frame 500 wide in a window 800 wide spans 150 to
    // 650, so labels start at 150 and values fill 550 to 650.
    const int left = TruncateToPixel(frame->x);
    const int right = TruncateToPixel(frame->x + frame->width);
    struct Row {
        AScrollText** label;
        const char* text;
        AScrollText** value;
        int y;
    };
    const Row rows[] = {
        {&timeLabel, "Time:", &timeValue, 150},
        {&bulletsLabel, "Bullets fired:", &bulletsValue, 200},
        {&monstersLabel, "Monsters killed:", &monstersValue, 250},
        {&levelScoreLabel, "Level score:", &levelScoreValue, 300},
        {&timeBonusLabel, "Time bonus:", &timeBonusValue, 350},
        {&totalScoreLabel, "Total score:", &totalScoreValue, 400},
    };
    // Pointers to the members let one loop create all twelve views. The values start empty and are
    // first rendered by Activate.
    for (const Row& row : rows) {
        *row.label = new AScrollText(&style, left, row.y, LabelWidth, RowHeight, row.text, TextAlignMode::LeftClip,
                                     true, 0);
        *row.value = new AScrollText(&style, right - ValueWidth, row.y, ValueWidth, RowHeight, "",
                                     TextAlignMode::RightClip, true, 0);
        // Ringed letters read over every theme's floor.
        (*row.label)->outline = 1;
        (*row.label)->Render(0, false);
        (*row.value)->outline = 1;
        AddClip(*row.label);
        AddClip(*row.value);
    }
    return true;
}

void AStatisticsWnd::Activate(OEngine** current)
{
    // 3725000 ms gives 62 minutes and 3725 % 60 = 5 seconds, shown as "62:05".
    char time[32];
    // Minutes are not limited to 59.
    std::snprintf(time, sizeof time, "%02d:%02d", timeMs / 60000, timeMs / 1000 % 60);
    Show(timeValue, time);
    Show(bulletsValue, Number(bulletsFired));
    Show(monstersValue, Number(monstersKilled));
    Show(levelScoreValue, Number(levelScore));
    Show(totalScoreValue, Number(GameScreen ? GameScreen->score : 0));
    Show(timeBonusValue, Number(timeBonus));
    AFramedWnd::Activate(current);
}

void AStatisticsWnd::OnOk() { Close(0); }
void AStatisticsWnd::OnCancel() { Close(1); }

int AStatisticsWnd::OnKeyDown(int virtualKey, int modifiers)
{
    // The base may already have closed the window, as Esc does with 1; the check keeps a second
    // Close(0) from following it.
    AFramedWnd::OnKeyDown(virtualKey, modifiers);
    if (IsOpen())
        Close(0);
    return 0;
}

OClipControl* AStatisticsWnd::OnLButtonDown(int x, int y)
{
    // Calls OEngine directly, past any handling in AFramedWnd; wherever the press lands, the
    // window closes with 0.
    OClipControl* hit = OEngine::OnLButtonDown(x, y);
    Close(0);
    return hit;
}

OClipControl* AStatisticsWnd::OnRButtonDown(int, int)
{
    Close(0);
    return nullptr;
}
