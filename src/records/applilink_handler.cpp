/*
 * Holds the last answer about the app list and at most one request waiting on it. updateJNI() only
 * stores an answer; the waiting request runs through fireCallback(), which the Java side triggers
 * separately.
 */
#include "records/applilink_handler.h"

#include "android/java_bridge.h"

#include <utility>

ApplilinkHandler* ApplilinkHandler::getInstance() {
    static ApplilinkHandler* instance = [] {
        auto* handler = new ApplilinkHandler;
        // Runs inside the static's initialiser, so it happens once even when several threads make
        // the first call.
        handler->init();
        return handler;
    }();
    return instance;
}

void ApplilinkHandler::init() {
    status_ = kNoAnswerYet;
    unread_ = kUnreadUnknown;
    waiting_ = nullptr;
    bridge::initApplilink();
}

void ApplilinkHandler::fireWhenReady(std::function<void()> request) {
    waiting_ = std::move(request);
    if (status_ == kAvailable)
        fireCallback();
    else if (status_ != kNoAnswerYet)
        getAppListStatus();
}

void ApplilinkHandler::fireCallback() {
    if (!waiting_) return;
    // Dropped before it runs: the request may ask for another.
    std::function<void()> request = std::exchange(waiting_, nullptr);
    request();
}

void ApplilinkHandler::getAppListStatus() { bridge::checkApplilinkStatus(); }
void ApplilinkHandler::displayAppList() { bridge::displayApplilinkAppList(); }

void ApplilinkHandler::updateJNI(int status, int unreadCount) {
    status_ = status;
    unread_ = unreadCount;
}
