#pragma once
#include <jni.h>

#include <string>

#include "android/java_side.h"

namespace bridge {

// The Java side reached through JNI: each call looks the static method up by
// name and JNI signature, and any failure (class or method missing, a Java
// exception) is cleared and gives the default. Usable from any thread; a
// thread new to the JVM is attached.
class JniJavaSide final : public JavaSide {
public:
    // className in JNI form, e.g. activityClassName(). Construct it on a
    // thread whose class loader sees the app's classes (JNI_OnLoad's): the
    // class found then is kept, because a thread attached from native code
    // sees only the system classes. When it is not found then, every call
    // looks it up again.
    JniJavaSide(JavaVM* vm, std::string className);
    ~JniJavaSide() override;
    JniJavaSide(const JniJavaSide&) = delete;
    JniJavaSide& operator=(const JniJavaSide&) = delete;

    std::string getLang() override;
    bool login() override;
    bool logout() override;
    bool isLoggedIn() override;
    bool showLeaderboard(int board) override;
    std::optional<std::vector<std::string>> loadDailyResults(int board) override;
    bool postAchievement(int achievement) override;
    bool postScore(int board, int value) override;
    bool setNotificationsEnabled(bool enabled) override;
    bool initApplilink() override;
    bool checkApplilinkStatus() override;
    bool displayApplilinkAppList() override;
    bool openURL(const std::string& url) override;

private:
    class StaticCall;
    bool callVoid(const char* name, const char* signature, const jvalue* args = nullptr);

    JavaVM* vm_;
    std::string className_;
    jclass class_ = nullptr;  // global reference
};

}  // namespace bridge
