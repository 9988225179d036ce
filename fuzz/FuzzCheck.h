#pragma once

#include <cstdio>
#include <cstdlib>

#include <sanitizer/common_interface_defs.h>

// A property a fuzz target asserts: when it does not hold, the input is
// reported and kept like any crash. The message goes to the sanitizers'
// report stream, which stays open when a run closes the target's standard
// error.
[[noreturn]] inline void FuzzCheckFailed(const char* condition, const char* file, int line)
{
    char message[1024];
    std::snprintf(message, sizeof message, "%s:%d: property does not hold: %s", file, line, condition);
    __sanitizer_report_error_summary(message);
    std::abort();
}

#define FUZZ_CHECK(condition) ((condition) ? void(0) : FuzzCheckFailed(#condition, __FILE__, __LINE__))
