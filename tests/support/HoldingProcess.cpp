/*
 * Forks a child that runs the callback, reports the outcome through a pipe and then sleeps until
 * killed.
 */
#include "tests/support/HoldingProcess.h"

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

HoldingProcess::HoldingProcess(const std::function<bool()>& take)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    pid = ::fork();
    if (pid == 0) {
        const char answer = take() ? 'y' : 'n';
        (void)!::write(ready[1], &answer, 1);
        for (;;)
            ::pause();
    }
    char answer = 0;
    held = pid > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
    ::close(ready[0]);
    ::close(ready[1]);
}

HoldingProcess::~HoldingProcess()
{
    Kill();
}

void HoldingProcess::Kill()
{
    // The guard matters: kill with -1 would signal every process it may reach. It also makes a
    // second call harmless.
    if (pid <= 0)
        return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}
