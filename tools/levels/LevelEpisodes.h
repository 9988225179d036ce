#pragma once

// The standard levels come in episodes of ten: each opens gently and ends
// with an exam level; the first teaches the game and keeps its monsters in
// the open.
class LevelEpisodes {
public:
    static constexpr int kLength = 10;

    static int EpisodeOf(int number) { return number / kLength; }
    static bool IsFirstEpisode(int number) { return number >= 0 && number < kLength; }
    static bool Opens(int number) { return number % kLength == 0; }
    // The last level of its episode, or the last of a set of count levels.
    static bool IsExam(int number, int count) { return number % kLength == kLength - 1 || number == count - 1; }
};
