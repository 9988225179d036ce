#pragma once

#include "frontend/AFramedWnd.h"

class OClip;

// The yes/no box that confirms clearing the top-10 table, and that the level
// editor borrows for its delete and shrink commands: yes closes with 0, no
// with 1. 290 x 170.
class AClearTop10Wnd : public AFramedWnd {
public:
    OClipButton* yesButton;  // the control list owns both after Init
    OClipButton* noButton;

    AClearTop10Wnd(OWindow* window, int x, int y, int width, int height);
    ~AClearTop10Wnd() override;

    bool Init() override;
    void OnOk() override;
    void OnCancel() override;

    // Shows the shared background entry as the question: "Clear the top
    // 10?" (BackgroundClipIndex::ClearTop10Title) or the editor's "Are you
    // sure?" (BackgroundClipIndex::AreYouSureTitle). Call while closed.
    void AskWithTitle(int backgroundIndex);
    int TitleIndex() const { return titleIndex; }

private:
    int titleIndex;
    OClip* frame = nullptr;
};
