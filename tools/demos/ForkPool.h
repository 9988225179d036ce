#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

// Runs jobs in child processes, several at once: the game keeps one
// process-wide random generator, so two plays can share a process only one
// after the other. Each child takes the next job not yet taken and writes
// its result into memory the children share with the parent; a job's
// result depends on the job alone, never on which child ran it or when.
class ForkPool {
public:
    // The cores this process may run on.
    static int Cores();

    // The result of every job 0 .. count - 1, work(job) run in one of at
    // most workers children. Throws std::runtime_error when a child cannot
    // be started, fails (its job threw: the job and what it said, or it
    // died) or left a job undone.
    template <typename Result>
    static std::vector<Result> Map(int count, int workers, const std::function<Result(int job)>& work)
    {
        static_assert(std::is_trivially_copyable_v<Result>, "results cross process boundaries as bytes");
        std::vector<Result> results(static_cast<size_t>(count));
        Run(count, workers, sizeof(Result), results.data(),
            [&work](int job, void* into) { *static_cast<Result*>(into) = work(job); });
        return results;
    }

private:
    static void Run(int count, int workers, size_t resultSize, void* results,
                    const std::function<void(int job, void* into)>& work);
};
