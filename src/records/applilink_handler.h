#pragma once
#include <functional>

// The ad network's app list as the game sees it: whether the list is
// available, how many of its entries are unread, and one request that waits
// until the network has answered. Native calls of the Java side set the state.
class ApplilinkHandler {
public:
    enum Status {
        kNoAnswerYet = 0,
        kAvailable = 1,
        // any other value: not available
    };
    static constexpr int kUnreadUnknown = -1;

    // Made on first use: no answer, count unknown, then the Java side starts the network.
    static ApplilinkHandler* getInstance();
    virtual ~ApplilinkHandler() = default;

    virtual int getUnreadAdCount() const { return unread_; }
    virtual void setUnreadAdCount(int count) { unread_ = count; }
    virtual int getStatus() const { return status_; }
    virtual void setStatus(int status) { status_ = status; }

    void init();
    // The request replaces any waiting one; it runs at once when the list is
    // available, waits while the network has not answered, and otherwise asks
    // the network again.
    void fireWhenReady(std::function<void()> request);
    // Runs the waiting request, if any, once.
    void fireCallback();
    void getAppListStatus();
    void displayAppList();

    // The native calls of the Java side.
    void updateJNI(int status, int unreadCount);
    void fireCallbackJNI() { fireCallback(); }

private:
    int status_ = kNoAnswerYet;
    int unread_ = kUnreadUnknown;
    std::function<void()> waiting_;
};
