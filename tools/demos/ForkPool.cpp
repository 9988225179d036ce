/*
 * Forks children that draw job numbers from a counter in shared memory and write their results
 * into fixed slots there. The parent waits for the children, looks for failures and undone jobs,
 * and only then copies the bytes out in job order. Faults are gathered in one string and thrown
 * after the memory is unmapped.
 */
#include "tools/demos/ForkPool.h"

#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// The memory the children share: the next job to take and what the first
// job that threw said, then per job its result and a done flag after it.
struct Shared {
    std::atomic<int> next{0};
    std::atomic<bool> faulted{false};
    char fault[512] = {};
};

constexpr size_t Align = alignof(std::max_align_t);

// Rounds up to a multiple of Align: with an alignment of 16, 16 stays 16 and 17 becomes 32.
size_t Aligned(size_t bytes) { return (bytes + Align - 1) / Align * Align; }

}  // namespace

int ForkPool::Cores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask counts the cores allowed to this process, which may be fewer than those
    // online; the online count is the fallback when the call fails.
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

void ForkPool::Run(int count, int workers, size_t resultSize, void* results,
                   const std::function<void(int job, void* into)>& work)
{
    if (count <= 0)
        return;
    workers = std::clamp(workers, 1, count);
    // The extra byte is the done flag, at offset resultSize; rounding keeps the next slot aligned
    // for its result.
    const size_t slot = Aligned(resultSize + 1);
    const size_t head = Aligned(sizeof(Shared));
    const size_t bytes = head + slot * static_cast<size_t>(count);
    // Mapped before the first fork so that parent and children see the same pages. Anonymous
    // memory starts zeroed, which the done flags rely on.
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::runtime_error("no shared memory for the children's results");
    auto* shared = new (memory) Shared;
    auto* slots = static_cast<unsigned char*>(memory) + head;  // zero: no job done

    std::vector<pid_t> children;
    std::string fault;
    for (int w = 0; w < workers; ++w) {
        const pid_t child = fork();
        // Children already started go on with the jobs and are still waited for below.
        if (child < 0) {
            fault = "cannot start a child process";
            break;
        }
        if (child == 0) {
            int status = 0;
            int job = -1;
            try {
                // The atomic add gives a job number to one child only; a number of count or more
                // tells the child to stop.
                for (job = shared->next.fetch_add(1); job < count; job = shared->next.fetch_add(1)) {
                    unsigned char* into = slots + slot * static_cast<size_t>(job);
                    work(job, into);
                    // Set only after work returns, so a job that threw or whose child died stays
                    // marked undone.
                    into[resultSize] = 1;
                }
            } catch (const std::exception& thrown) {
                status = 1;
                // Only the first child to swap the flag writes the message, so two cannot mix
                // their texts.
                if (!shared->faulted.exchange(true))
                    std::snprintf(shared->fault, sizeof shared->fault, "job %d failed: %s", job, thrown.what());
            } catch (...) {
                status = 1;
            }
            _exit(status);  // no exit handlers, no flush of the parent's buffers
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        pid_t waited = 0;
        // A signal can interrupt the wait without the child having ended, so it is tried again.
        do {
            waited = waitpid(child, &status, 0);
        } while (waited < 0 && errno == EINTR);
        if (waited < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            fault = "a child process failed";
    }
    // What the job that threw said names the cause.
    if (!fault.empty() && shared->faulted.load())
        fault = shared->fault;
    for (int job = 0; job < count && fault.empty(); ++job) {
        const unsigned char* from = slots + slot * static_cast<size_t>(job);
        if (!from[resultSize])
            fault = "job " + std::to_string(job) + " was left undone";
        else
            std::memcpy(static_cast<unsigned char*>(results) + resultSize * static_cast<size_t>(job), from, resultSize);
    }
    shared->~Shared();
    munmap(memory, bytes);
    if (!fault.empty())
        throw std::runtime_error(fault);
}
