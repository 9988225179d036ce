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

std::string Below(int number, const std::vector<int>& figures, int earlier, const char* why)
{
    return Name(number) + ": difficulty " + std::to_string(figures[static_cast<size_t>(number)]) + " is not above " +
           Name(earlier) + "'s " + std::to_string(figures[static_cast<size_t>(earlier)]) + " (" + why + ")";
}

}  // namespace

std::vector<std::string> LevelCurve::Check(const std::vector<int>& figures)
{
    std::vector<std::string> problems;
    const int count = static_cast<int>(figures.size());
    auto at = [&](int n) { return figures[static_cast<size_t>(n)]; };
    for (int n = 1; n < count; ++n) {
        if (!LevelEpisodes::Opens(n) && at(n) <= at(n - 1))
            problems.push_back(Below(n, figures, n - 1, "the figure rises within an episode"));
        if (LevelEpisodes::Opens(n) && at(n) <= at(n - LevelEpisodes::kLength))
            problems.push_back(Below(n, figures, n - LevelEpisodes::kLength, "each episode opens above the last"));
        if (LevelEpisodes::IsExam(n, count) && n >= LevelEpisodes::kLength) {
            const int lastExam = (LevelEpisodes::EpisodeOf(n) - 1) * LevelEpisodes::kLength + LevelEpisodes::kLength - 1;
            if (at(n) <= at(lastExam))
                problems.push_back(Below(n, figures, lastExam, "each exam is harder than the last"));
        }
    }
    return problems;
}
