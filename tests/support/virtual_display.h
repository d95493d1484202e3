#pragma once
// An X server of the test's own (Xvfb), for runs and backends that need a
// real window, with or without a window manager (openbox) on it. Its name
// is empty when Xvfb is missing or did not start.
#include <string>

#include <sys/types.h>

class VirtualDisplay {
public:
    enum class Manager { None, Openbox };
    explicit VirtualDisplay(Manager manager = Manager::None);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty.
    const std::string& name() const { return display_; }
    // True when the window manager asked for runs and manages the screen.
    bool managed() const { return managerPid_ > 0; }

private:
    void startManager();

    pid_t pid_ = -1;
    pid_t managerPid_ = -1;
    std::string display_;
};
