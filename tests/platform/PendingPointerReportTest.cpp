/*
 * Checks how an X11 pointer report is paired with the SDL event that follows it. Hold keeps a
 * report together with its window, and Take hands it back if the next SDL event fits, dropping it
 * either way.
 */
#include "platform/PendingPointerReport.h"

#include <gtest/gtest.h>

namespace ZORBLAT2_TEST_FILE {

namespace {

// X11's report is held until SDL's next mouse event, which it belongs to
// when that is SDL's event of the same report.
TEST(PendingPointerReportTest, AReportBelongsToSdlsNextMouseEventOfTheSameReport)
{
    using Kind = X11PointerEvent::Kind;
    // Made-up addresses that serve only as identities; nothing may read through them.
    PlatformWindow* const ours = reinterpret_cast<PlatformWindow*>(0x10);
    PlatformWindow* const other = reinterpret_cast<PlatformWindow*>(0x20);
    struct Case {
        const char* event;
        Kind report;
        PlatformWindow* reportedTo;
        Uint32 sdlType;
        PlatformWindow* sdlIn;
        int sdlX, sdlY;
        bool belongs;
    };
    // Window and kind must agree. A motion must also be at the reported place, 50, 60, but a
    // button need not: a press at 7, 8 still takes the report.
    const Case cases[] = {
        {"a motion to the report's place", Kind::Motion, ours, SDL_MOUSEMOTION, ours, 50, 60, true},
        {"a motion SDL made up elsewhere", Kind::Motion, ours, SDL_MOUSEMOTION, ours, 7, 8, false},
        {"a motion in another window", Kind::Motion, ours, SDL_MOUSEMOTION, other, 50, 60, false},
        {"a press at SDL's last motion", Kind::Button, ours, SDL_MOUSEBUTTONDOWN, ours, 7, 8, true},
        {"a release", Kind::Button, ours, SDL_MOUSEBUTTONUP, ours, 50, 60, true},
        {"a press after a motion report", Kind::Motion, ours, SDL_MOUSEBUTTONDOWN, ours, 50, 60, false},
        {"a motion after a button report", Kind::Button, ours, SDL_MOUSEMOTION, ours, 50, 60, false},
        {"any event after a report to no window of ours", Kind::Motion, nullptr, SDL_MOUSEMOTION, nullptr, 50,
         60, false},
    };
    for (const Case& c : cases) {
        PendingPointerReport pending;
        X11PointerEvent report;
        report.kind = c.report;
        report.x = 50;
        report.y = 60;
        report.screenX = 150;
        report.screenY = 160;
        // A report to none of our windows is refused, and Take then finds nothing even when its
        // own window is null too.
        EXPECT_EQ(pending.Hold(report, c.reportedTo), c.reportedTo != nullptr) << c.event;
        SDL_Event e{};
        e.type = c.sdlType;
        // SDL_Event is a union, so the place goes into the member that belongs to the type.
        if (c.sdlType == SDL_MOUSEMOTION) {
            e.motion.x = c.sdlX;
            e.motion.y = c.sdlY;
        } else {
            e.button.x = c.sdlX;
            e.button.y = c.sdlY;
        }
        const std::optional<X11PointerEvent> own = pending.Take(e, c.sdlIn);
        ASSERT_EQ(own.has_value(), c.belongs) << c.event;
        if (own) {
            // The SDL event was given no screen position, so this value can only have come from
            // the held report.
            EXPECT_EQ(own->screenX, 150) << c.event;
            EXPECT_EQ(own->x, 50) << c.event;
        }
        // It belonged to that event only.
        EXPECT_FALSE(pending.Take(e, c.sdlIn).has_value()) << c.event;
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
