/*
 * Walks the levels once in order, comparing each figure with those of earlier levels and
 * collecting a message for each rule broken. A level's index in the vector is its number, so the
 * list has to be complete and sorted from level 0. One level can give several messages, and an
 * empty result means the curve holds.
 */
#include "tools/levels/LevelCurve.h"

#include <cstdio>

#include "tools/levels/LevelEpisodes.h"

namespace {

std::string Name(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "lev%04d.txt", number);
    return name;
}

}  // namespace

std::vector<std::string> LevelCurve::Check(const std::vector<LevelDifficulty>& levels)
{
    std::vector<std::string> problems;
    const int count = static_cast<int>(levels.size());
    auto at = [&](int n) { return levels[static_cast<size_t>(n)].figure; };
    auto below = [&](int n, int earlier, const char* why) {
        problems.push_back(Name(n) + ": difficulty " + std::to_string(at(n)) + " is not above " + Name(earlier) + "'s " +
                           std::to_string(at(earlier)) + " (" + why + ")");
    };
    for (int n = 0; n < count; ++n) {
        const int route = levels[static_cast<size_t>(n)].route;
        if (route < kShortestRoute)
            problems.push_back(Name(n) + ": the way to the exit is " + std::to_string(route) + " steps (at least " +
                               std::to_string(kShortestRoute) + ")");
        // Level 0 is checked for its route only: at(n - 1) would read before the start of the
        // vector.
        if (n == 0)
            continue;
        const bool exam = LevelEpisodes::IsExam(n, count);
        // A level that does not rise at all gets this message alone; the exam step is tested only
        // on one that does. After a figure of 50, an exam of 55 rises but stays under 1.2 * 50 =
        // 60 and is reported.
        if (!LevelEpisodes::Opens(n) && at(n) <= at(n - 1))
            below(n, n - 1, "the figure rises within an episode");
        else if (!LevelEpisodes::Opens(n) && exam && at(n) < kExamStep * at(n - 1)) {
            char step[80];
            std::snprintf(step, sizeof step, " is less than %g times ", kExamStep);
            problems.push_back(Name(n) + ": difficulty " + std::to_string(at(n)) + step + Name(n - 1) + "'s " +
                               std::to_string(at(n - 1)) + " (an exam is a step up)");
        }
        if (LevelEpisodes::Opens(n) && at(n) <= at(n - LevelEpisodes::kLength))
            below(n, n - LevelEpisodes::kLength, "each episode opens above the last");
        if (exam && n >= LevelEpisodes::kLength) {
            // The last level of the episode before this one; the test above keeps the first
            // episode out, which has no earlier exam.
            const int lastExam = (LevelEpisodes::EpisodeOf(n) - 1) * LevelEpisodes::kLength + LevelEpisodes::kLength - 1;
            if (at(n) <= at(lastExam))
                below(n, lastExam, "each exam is harder than the last");
        }
    }
    return problems;
}
