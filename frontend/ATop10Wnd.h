#pragma once

#include "frontend/AFramedWnd.h"

class AScrollText;

// The ten best rows of the standard level set, with filler rows of
// "NOBODY" below them. While a listed score is at least 1 it offers to
// clear the table (after a yes/no question) and to report the best row to
// the score-report page; the report button exists only while that page's
// address is a web address.
class ATop10Wnd : public AFramedWnd {
public:
    static constexpr int Rows = 10;

    OClipButton* okControl;               // the control list owns it after Init
    OClipButton* reportButton = nullptr;  // null while absent
    OClipButton* clearButton = nullptr;   // null while absent
    AScrollText* nameRows[Rows] = {};     // row 0 at the top; in the display list
    AScrollText* scoreRows[Rows] = {};

    ATop10Wnd(OWindow* window, int x, int y, int width, int height);
    ~ATop10Wnd() override;

    void OnButton(OClipButton* button) override;
    void OnChildClosed(OEngine* child, int result) override;
    // Adds eleven fillers, so that ten rows are always listed.
    void Activate(OEngine** current) override;
    bool Init() override;
    void OnOk() override;
    void OnCancel() override;

    // Lists the best rows of mode "0" and builds or removes the clear and
    // report buttons by the scores listed.
    void RefreshRows();
    // Every row of mode "0" goes; eleven fillers take their place.
    void ClearTable();
    // Opens the score-report page with the best row encoded, then closes.
    void SendReport();

private:
    void RemoveButtons();
};
