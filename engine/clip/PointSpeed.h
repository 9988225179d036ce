#pragma once

// A waypoint of a clip's path: target position, a value that travels with
// the waypoint to the handlers, and the distance covered per update step.
struct PointSpeed {
    double x = 0;
    double y = 0;
    double third = 0;
    double speed = 0;
};
