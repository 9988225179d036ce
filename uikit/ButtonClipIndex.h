#pragma once

// What each entry of ButtonClips is. Buttons have three looks (ButtonState),
// the check boxes six (CheckBoxState); the scroll track is a frame clip.
struct ButtonClipIndex {
    enum : int {
        NewGame = 0,
        LoadGame = 1,
        Top10 = 2,
        WebLink = 3,
        SaveGame = 4,
        Help = 5,
        Exit = 6,
        ScoreBox = 7,          // game over: behind the score digits and the name entry
        Demo = 8,
        FullScreenBox = 9,
        SoundBox = 10,
        CustomLevelsBox = 11,
        ScrollUp = 12,
        ScrollDown = 13,
        Unused14 = 14,
        Unused15 = 15,
        Yes = 16,              // OK / yes of the confirmations and of game over
        No = 17,               // cancel / no of the confirmations
        ClearTop10 = 18,
        ScrollThumb = 19,
        LevelEditor = 20,
        Unused21 = 21,
        CornerLink = 22,       // main menu: web link at the bottom right
        Ok = 23,               // OK of help, top 10 and statistics; resume in the main menu
        SendReport = 24,
        ScrollTrack = 25,
        SlideShow = 26,
        Count = 27,
    };
};
