#pragma once
#include <functional>
#include <string>

// What the Java side's native methods do in the game. The records subsystem
// registers the handlers; the bridge only forwards, so it needs nothing of the
// game. The Java side calls the native methods on the game thread, and the
// handlers run there, on the caller's stack.
namespace bridge {

struct NativeHandlers {
    // setNewsFeed of either activity class: the feed's bytes, unchanged.
    std::function<void(std::string json)> newsFeed{};
    // Applilink.updateJNI
    std::function<void(int status, int unreadCount)> applilinkUpdate{};
    // Applilink.fireCallbackJNI
    std::function<void()> applilinkFireCallback{};
    // Applilink.adListErrorJNI
    std::function<void()> applilinkAdListError{};
};

// Replaces every handler; an empty member drops its native call.
void setNativeHandlers(NativeHandlers handlers);

// Entry points of the native methods. A handler that throws ends the process
// here rather than unwinding into the JVM.
void dispatchNewsFeed(std::string json) noexcept;
void dispatchApplilinkUpdate(int status, int unreadCount) noexcept;
void dispatchApplilinkFireCallback() noexcept;
void dispatchApplilinkAdListError() noexcept;

}  // namespace bridge
