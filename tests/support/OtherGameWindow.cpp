#include "tests/support/OtherGameWindow.h"

#include "game/CustomLevelSet.h"

OtherGameWindow::OtherGameWindow()
    : HoldingProcess([] {
          // What this process held it shares with the test: a window of its
          // own holds nothing.
          CustomLevelSet::LeaveEditing();
          return CustomLevelSet::OpenForEditing();
      })
{
}
