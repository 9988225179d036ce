#include "frontend/ADiscardEditsWnd.h"

#include <utility>

#include "uikit/BackgroundClipIndex.h"

ADiscardEditsWnd::~ADiscardEditsWnd() = default;

bool ADiscardEditsWnd::Init()
{
    AClearTop10Wnd::Init();
    AskWithTitle(BackgroundClipIndex::AreYouSureTitle);
    return true;
}

void ADiscardEditsWnd::OnOk()
{
    // Closed first: what goes on may close the screen beneath too.
    const std::function<void()> then = std::exchange(onYes, nullptr);
    Close(0);
    if (then)
        then();
}

void ADiscardEditsWnd::OnCancel()
{
    onYes = nullptr;
    Close(1);
}
