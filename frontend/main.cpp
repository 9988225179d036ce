#include "frontend/OMainWindow.h"

// The command line is not used.
int main()
{
    return RunMainWindow();
}
