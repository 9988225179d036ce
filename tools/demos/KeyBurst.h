#pragma once

#include <cstddef>
#include <deque>

class BattleField;

// The most key presses within any stretch of window steps: a person
// presses a few keys in a third of a second, a program at the keys many.
class KeyBurst {
public:
    // Steps of 30 ms.
    static constexpr int ThirdOfASecond = 10;

    explicit KeyBurst(int window = ThirdOfASecond) : window(window) {}

    // The field's presses (its demo's keys) up to the step it has just
    // played, as they were recorded or as they are played back.
    void Observe(const BattleField& field);
    // A press at the tick; ticks come in order.
    void Press(int tick);

    int Most() const { return most; }
    // The tick of the first press of the first burst of Most presses.
    int MostFrom() const { return mostFrom; }

private:
    int window;
    std::deque<int> recent;  // the ticks of the presses in the window
    std::size_t seen = 0;    // of the field's presses
    int most = 0;
    int mostFrom = -1;
};
