#include "android/native_handlers.h"

#include <utility>

namespace bridge {
namespace {

// Never destroyed: the Java side may call in while the process exits.
NativeHandlers& handlers() {
    static NativeHandlers* h = new NativeHandlers;
    return *h;
}

// Runs a copy, so a handler may replace the handlers while it runs.
template <typename Handler, typename... Args>
void run(const Handler& handler, Args&&... args) {
    if (!handler) return;
    Handler copy = handler;
    copy(std::forward<Args>(args)...);
}

}  // namespace

void setNativeHandlers(NativeHandlers h) { handlers() = std::move(h); }

void dispatchNewsFeed(std::string json) noexcept { run(handlers().newsFeed, std::move(json)); }

void dispatchApplilinkUpdate(int status, int unreadCount) noexcept {
    run(handlers().applilinkUpdate, status, unreadCount);
}

void dispatchApplilinkFireCallback() noexcept { run(handlers().applilinkFireCallback); }

void dispatchApplilinkAdListError() noexcept { run(handlers().applilinkAdListError); }

}  // namespace bridge
