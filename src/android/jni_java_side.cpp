/*
 * Carries each JavaSide call to a static Java method. A method builds a StaticCall, which finds
 * the env, opens a local reference frame and looks up class and method; if it is ready, the Java
 * method is called, the exception state is checked and the result is converted before the frame
 * closes. Void methods with plain arguments share callVoid(). The calls share only the VM, the
 * class name and the class reference, all set in the constructor and unchanged until destruction.
 */
#include "android/jni_java_side.h"

#include <utility>

#include "android/jni_env.h"
#include "android/jni_strings.h"

namespace bridge {
namespace {

// Room for the local references of one call; the frame grows if needed.
constexpr jint kLocalFrame = 16;

// A jvalue is a union without type information, so the member filled must match the signature: i
// for "I", z for "Z", l for an object.
jvalue intArg(int value) {
    jvalue v;
    v.i = value;
    return v;
}

jvalue boolArg(bool value) {
    jvalue v;
    v.z = value ? JNI_TRUE : JNI_FALSE;
    return v;
}

jvalue objectArg(jobject value) {
    jvalue v;
    v.l = value;
    return v;
}

}  // namespace

// One static call: the thread's env, a local frame that frees every local
// reference made during the call, and the class and method looked up now.
class JniJavaSide::StaticCall {
public:
    // Each failure returns early with method_ still null. env_ stays set only when the frame was
    // pushed, because the destructor uses it to decide whether there is a frame to pop.
    StaticCall(const JniJavaSide& side, const char* name, const char* signature) {
        env_ = threadEnv(side.vm_);
        if (!env_) return;
        if (env_->PushLocalFrame(kLocalFrame) != JNI_OK) {
            clearException(env_);
            env_ = nullptr;
            return;
        }
        // Without the kept class, FindClass makes a local reference, which lives in the frame and
        // goes with it.
        class_ = side.class_ ? side.class_ : env_->FindClass(side.className_.c_str());
        if (clearException(env_) || !class_) return;
        method_ = env_->GetStaticMethodID(class_, name, signature);
        if (clearException(env_)) method_ = nullptr;
    }

    // Runs after the caller's return value has been built, so results must already be C++ values:
    // a jstring or array from this call is invalid once the frame is popped.
    ~StaticCall() {
        if (!env_) return;
        clearException(env_);
        env_->PopLocalFrame(nullptr);
    }

    StaticCall(const StaticCall&) = delete;
    StaticCall& operator=(const StaticCall&) = delete;

    // method_ is set last, so this one test covers a missing env, frame, class or method.
    bool ready() const { return method_ != nullptr; }
    JNIEnv* env() const { return env_; }
    jclass cls() const { return class_; }
    jmethodID method() const { return method_; }

private:
    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID method_ = nullptr;
};

// FindClass gives a local reference, valid only on this thread and for a limited time; the global
// one can be used from any thread until the destructor deletes it. No frame is open here, so the
// local one is deleted by hand.
JniJavaSide::JniJavaSide(JavaVM* vm, std::string className) : vm_(vm), className_(std::move(className)) {
    JNIEnv* env = threadEnv(vm_);
    if (!env) return;
    jclass local = env->FindClass(className_.c_str());
    if (clearException(env) || !local) return;
    class_ = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
}

JniJavaSide::~JniJavaSide() {
    if (!class_) return;
    if (JNIEnv* env = threadEnv(vm_)) env->DeleteGlobalRef(class_);
}

// args may be null only for a signature without parameters. The exception check after the call is
// what tells a finished method from one that threw.
bool JniJavaSide::callVoid(const char* name, const char* signature, const jvalue* args) {
    StaticCall call(*this, name, signature);
    if (!call.ready()) return false;
    call.env()->CallStaticVoidMethodA(call.cls(), call.method(), args);
    return !clearException(call.env());
}

std::string JniJavaSide::getLang() {
    StaticCall call(*this, "getLang", "()Ljava/lang/String;");
    if (!call.ready()) return {};
    auto code = static_cast<jstring>(call.env()->CallStaticObjectMethodA(call.cls(), call.method(), nullptr));
    if (clearException(call.env())) return {};
    // A null Java string and a failed conversion both end as "".
    return utf8FromJava(call.env(), code).value_or(std::string());
}

bool JniJavaSide::login() { return callVoid("login", "()V"); }

bool JniJavaSide::logout() { return callVoid("logout", "()V"); }

bool JniJavaSide::isLoggedIn() {
    StaticCall call(*this, "isLoggedIn", "()Z");
    if (!call.ready()) return false;
    const jboolean state = call.env()->CallStaticBooleanMethodA(call.cls(), call.method(), nullptr);
    if (clearException(call.env())) return false;
    return state == JNI_TRUE;
}

bool JniJavaSide::showLeaderboard(int board) {
    const jvalue args[] = {intArg(board)};
    return callVoid("showLeaderboard", "(I)V", args);
}

// Returns the whole array or none: a failure at any element drops those already read, so the
// caller never gets a shortened list.
std::optional<std::vector<std::string>> JniJavaSide::loadDailyResults(int board) {
    StaticCall call(*this, "loadDailyResults", "(I)[Ljava/lang/String;");
    if (!call.ready()) return std::nullopt;
    JNIEnv* env = call.env();
    const jvalue args[] = {intArg(board)};
    auto array = static_cast<jobjectArray>(env->CallStaticObjectMethodA(call.cls(), call.method(), args));
    // A null array is no answer: the caller keeps the rows it has.
    if (clearException(env) || !array) return std::nullopt;

    const jsize length = env->GetArrayLength(array);
    std::vector<std::string> elements;
    elements.reserve(static_cast<std::size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        if (clearException(env)) return std::nullopt;
        // A null element reads as "", like a missing value in the row.
        std::optional<std::string> text = utf8FromJava(env, element);
        // The frame would free these only at the end of the call. With 3 leading elements and 100
        // rows of 3, that would hold 303 references at once instead of one.
        if (element) env->DeleteLocalRef(element);
        if (!text) return std::nullopt;
        elements.push_back(std::move(*text));
    }
    return elements;
}

bool JniJavaSide::postAchievement(int achievement) {
    const jvalue args[] = {intArg(achievement)};
    return callVoid("postAchievement", "(I)V", args);
}

bool JniJavaSide::postScore(int board, int value) {
    const jvalue args[] = {intArg(board), intArg(value)};
    return callVoid("postScore", "(II)V", args);
}

bool JniJavaSide::setNotificationsEnabled(bool enabled) {
    const jvalue args[] = {boolArg(enabled)};
    return callVoid("setNotificationsEnabled", "(Z)V", args);
}

bool JniJavaSide::initApplilink() { return callVoid("initApplilink", "()V"); }

bool JniJavaSide::checkApplilinkStatus() { return callVoid("checkApplilinkStatus", "()V"); }

bool JniJavaSide::displayApplilinkAppList() { return callVoid("displayApplilinkAppList", "()V"); }

// Does not use callVoid(), because the string argument needs the env and must be created inside
// the frame that later frees it.
bool JniJavaSide::openURL(const std::string& url) {
    StaticCall call(*this, "openURL", "(Ljava/lang/String;)V");
    if (!call.ready()) return false;
    jstring text = javaFromUtf8(call.env(), url);
    if (!text) return false;
    const jvalue args[] = {objectArg(text)};
    call.env()->CallStaticVoidMethodA(call.cls(), call.method(), args);
    return !clearException(call.env());
}

}  // namespace bridge
