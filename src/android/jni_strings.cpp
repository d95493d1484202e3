/*
 * Converts text and byte arrays between Java and C++. Both string directions pass through a Java
 * byte[] and name the charset explicitly. Each JNI step that can throw is followed by
 * clearException() before the next one, since most JNI calls are not allowed while an exception is
 * pending.
 */
#include "android/jni_strings.h"

#include <limits>

#include "android/jni_env.h"

namespace bridge {
namespace {

// Plain ASCII, which is the same in modified UTF-8, so NewStringUTF can take it.
constexpr const char* kCharset = "UTF-8";

// Deletes a local reference when it goes out of scope: conversions run in
// loops on threads that may not return to Java for a long time.
template <typename T>
class LocalRef {
public:
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    T get() const { return ref_; }

private:
    JNIEnv* env_;
    T ref_;
};

}  // namespace

// An empty array gives an empty string, which differs from the none of a null array.
std::optional<std::string> bytesFromJava(JNIEnv* env, jbyteArray bytes) {
    if (!bytes) return std::nullopt;
    const jsize length = env->GetArrayLength(bytes);
    std::string out(static_cast<std::size_t>(length), '\0');
    if (length > 0) env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(out.data()));
    if (clearException(env)) return std::nullopt;
    return out;
}

// The result counts bytes, not Java chars: "é" is one char and comes back as the two bytes C3 A9.
std::optional<std::string> utf8FromJava(JNIEnv* env, jstring text) {
    if (!text) return std::string();
    LocalRef stringClass(env, env->GetObjectClass(text));
    const jmethodID getBytes = env->GetMethodID(stringClass.get(), "getBytes", "(Ljava/lang/String;)[B");
    if (clearException(env) || !getBytes) return std::nullopt;
    LocalRef charset(env, env->NewStringUTF(kCharset));
    if (clearException(env) || !charset.get()) return std::nullopt;
    LocalRef bytes(env, static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, charset.get())));
    if (clearException(env)) return std::nullopt;
    return bytesFromJava(env, bytes.get());
}

jstring javaFromUtf8(JNIEnv* env, const std::string& text) {
    // jsize is a signed 32-bit type, so a size above 2147483647 would not survive the cast below.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) return nullptr;
    const auto length = static_cast<jsize>(text.size());
    LocalRef bytes(env, env->NewByteArray(length));
    if (clearException(env) || !bytes.get()) return nullptr;
    env->SetByteArrayRegion(bytes.get(), 0, length, reinterpret_cast<const jbyte*>(text.data()));
    if (clearException(env)) return nullptr;

    // A system class, so it is found even on a thread attached from native code.
    LocalRef stringClass(env, env->FindClass("java/lang/String"));
    if (clearException(env) || !stringClass.get()) return nullptr;
    const jmethodID init = env->GetMethodID(stringClass.get(), "<init>", "([BLjava/lang/String;)V");
    if (clearException(env) || !init) return nullptr;
    LocalRef charset(env, env->NewStringUTF(kCharset));
    if (clearException(env) || !charset.get()) return nullptr;
    // Not held in a LocalRef, which would delete it on return; the caller owns this reference.
    auto result = static_cast<jstring>(env->NewObject(stringClass.get(), init, bytes.get(), charset.get()));
    if (clearException(env)) return nullptr;
    return result;
}

}  // namespace bridge
