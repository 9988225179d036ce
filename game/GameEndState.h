#pragma once

// How the current game stands (the game screen's GetEndState); the game-over
// dialog chooses its picture and sound by it.
struct GameEndState {
    enum : int {
        Playing = 0,
        GameEnded = 1,     // no lives left
        SetCompleted = 2,  // the last level of the set was finished
    };
};
