#pragma once

// What each entry of BackgroundClips is.
struct BackgroundClipIndex {
    enum : int {
        Top10Title = 0,
        Unused1 = 1,
        NamePrompt = 2,
        GameOverPicture = 3,     // frame 0 without, frame 1 with the name entry
        PauseSideOverlay = 4,    // right-hand picture of the pause pair
        AttractOverlay = 5,      // left-hand picture of the attract pair
        HelpTitle = 6,
        PauseOverlay = 7,        // left-hand picture of the pause pair
        TitleFrame = 8,          // the rule under every dialog title
        MenuTitle = 9,
        AreYouSureTitle = 10,    // the clear confirmation's title when the level editor asks
        GameOverTitle = 11,
        ClearTop10Title = 12,
        ExitTitle = 13,
        RestartTitle = 14,
        ResultPicture = 15,      // frame 0 the game ended, frame 1 the level set was completed
        DiscardEditsTitle = 16,  // the level editor's question before unsaved edits are lost
        Unused17 = 17,
        Unused18 = 18,
        AttractSideOverlay = 19, // right-hand picture of the attract pair
        StatisticsTitle = 20,
        Count = 21,
    };
};
