#pragma once
#include <jni.h>

#include <optional>
#include <string>

// Text across JNI as real UTF-8. The JNI "UTF" calls use modified UTF-8,
// which writes characters outside the BMP (emoji in player names) as two
// 3-byte halves and which Android's checked JNI rejects when it is handed
// real 4-byte sequences; so text goes through String's own UTF-8 codec.
namespace bridge {

// A null string reads as "". None (exception cleared) when Java fails.
std::optional<std::string> utf8FromJava(JNIEnv* env, jstring text);

// A new local reference; malformed bytes become U+FFFD. Null (exception
// cleared) when Java fails.
jstring javaFromUtf8(JNIEnv* env, const std::string& text);

// The bytes of a byte[], unchanged. None for a null array.
std::optional<std::string> bytesFromJava(JNIEnv* env, jbyteArray bytes);

}  // namespace bridge
