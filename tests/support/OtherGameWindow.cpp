#include "tests/support/OtherGameWindow.h"

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include "game/CustomLevelSet.h"

OtherGameWindow::OtherGameWindow()
{
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    pid = ::fork();
    if (pid == 0) {
        // What this process held it shares with the test: a window of its
        // own holds nothing.
        CustomLevelSet::LeaveEditing();
        const char answer = CustomLevelSet::OpenForEditing() ? 'y' : 'n';
        (void)!::write(ready[1], &answer, 1);
        for (;;)
            ::pause();
    }
    char answer = 0;
    held = pid > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
    ::close(ready[0]);
    ::close(ready[1]);
}

OtherGameWindow::~OtherGameWindow()
{
    Kill();
}

void OtherGameWindow::Kill()
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}
