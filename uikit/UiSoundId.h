#pragma once

// The front end's sounds in UiSounds; played without interrupt.
struct UiSoundId {
    enum : int {
        Click = 0,           // a dialog control released, Enter or Space in a dialog
        SetCompleted = 1,    // game over after the level set was completed
        GameOver = 2,        // any other game over
        SelectionMoved = 3,  // hover change, Up or Down in a dialog
    };
};
