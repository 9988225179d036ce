#pragma once

// A child control of an OWindow: the target of WM_COMMAND, matched by its
// 16-bit id. The window owns and deletes its controls.
class OControl {
public:
    int id = 0;

    virtual ~OControl() = default;
};
