#pragma once

#include "engine/clip/OClip.h"
#include "frontend/AFramedWnd.h"

class AClipNum;
class OClipEdit;
class TScoresTable;

// The end of a game: how it ended (lost or the level set completed), the
// total score in digits and, when the score may enter the top 10, a name
// entry. OK with a name entry adds the player's row to the table and opens
// the top 10; without one it leads back to the main menu. Esc adds nothing.
class AGameOverWnd : public AFramedWnd {
public:
    OClip* gameOverPicture = nullptr;  // frame 1 with a name entry, frame 0 without
    OClip* scoreBox;                   // behind the score digits
    OClipButton* okControl;            // the control list owns it after Init
    AClipNum* scoreDigits = nullptr;   // made anew by every opening; owned
    OClipEdit* nameEdit = nullptr;     // only while a qualified game over is shown
    OClip* namePrompt = nullptr;       // only with the name entry
    OClip* resultPicture;              // frame 0 the game ended, frame 1 the set was completed

    // The longest name the entry takes, and the longest one stored.
    static constexpr int NameEntryLength = 50;
    static constexpr int StoredNameLength = 15;

    AGameOverWnd(OWindow* window, int x, int y, int width, int height);
    ~AGameOverWnd() override;

    void OnChildClosed(OEngine* child, int result) override;
    // Decides whether the score qualifies (TopTenQualified), lays the dialog
    // out for it and plays the game-over sound.
    void Activate(OEngine** current) override;
    bool Init() override;
    void OnOk() override;
    void OnCancel() override;

    // The entry test: the comparison row is the eleventh row of mode "0"
    // from the top, or, with fewer, the lowest row of the whole table; an
    // empty table compares with 0, the fillers' score. A score qualifies
    // unless it is lower, or below 1, or the custom set is played.
    static bool Qualifies(const TScoresTable& table, int score, bool customMode);

private:
    void RemoveNameEntry();
    void ShowNameEntry(double y0);
    void PlaceScore(double y);
    int CentredX(const OClip* clip) const;

    OClip digitClip;  // "clp/num.clp", the digits' pattern
};
