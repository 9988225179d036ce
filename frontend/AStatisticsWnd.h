#pragma once

#include <cstdint>

#include "frontend/AFramedWnd.h"

class AScrollText;

// The statistics of the level just finished: six labelled values, shown at
// each level end. Any key or click closes it (with 0; Esc with 1).
class AStatisticsWnd : public AFramedWnd {
public:
    OClipButton* okControl;  // the control list owns it after Init
    AScrollText* timeLabel = nullptr;
    AScrollText* levelScoreLabel = nullptr;
    AScrollText* totalScoreLabel = nullptr;
    AScrollText* bulletsLabel = nullptr;
    AScrollText* timeBonusLabel = nullptr;
    AScrollText* monstersLabel = nullptr;
    AScrollText* levelScoreValue = nullptr;
    AScrollText* totalScoreValue = nullptr;
    AScrollText* bulletsValue = nullptr;
    AScrollText* timeValue = nullptr;
    AScrollText* monstersValue = nullptr;
    AScrollText* timeBonusValue = nullptr;
    // Written by the opener before each opening.
    int32_t levelScore = 0;
    int32_t bulletsFired = 0;
    int32_t monstersKilled = 0;
    int32_t timeMs = 0;
    int32_t timeBonus = 0;

    AStatisticsWnd(OWindow* window, int x, int y, int width, int height);
    ~AStatisticsWnd() override;

    OClipControl* OnRButtonDown(int x, int y) override;
    OClipControl* OnLButtonDown(int x, int y) override;
    int OnKeyDown(int virtualKey, int modifiers) override;
    // Shows the opener's values and the game screen's total score.
    void Activate(OEngine** current) override;
    bool Init() override;
    void OnOk() override;
    void OnCancel() override;
};
