#pragma once
// An X server of the test's own (Xvfb), for runs and backends that need a
// real window. Its name is empty when Xvfb is missing or did not start.
#include <string>

#include <sys/types.h>

class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty.
    const std::string& name() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};
