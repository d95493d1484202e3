#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The Java package of the app's classes, written once in the form that JNI
// export names use (dots as underscores). Its parts must hold no '_', '$' or
// non-ASCII letter, which JNI would escape in export names.
#define VERDANELL_JAVA_PACKAGE org_verdanell_app

#define VERDANELL_JNI_CAT_(a, b) a##b
#define VERDANELL_JNI_CAT(a, b) VERDANELL_JNI_CAT_(a, b)
#define VERDANELL_JNI_STR_(x) #x
#define VERDANELL_JNI_STR(x) VERDANELL_JNI_STR_(x)

// Export name of a native method of a class in the package:
// Java_org_verdanell_app_<cls>_<method>.
#define VERDANELL_JNI_METHOD(cls, method) \
    VERDANELL_JNI_CAT(VERDANELL_JNI_CAT(Java_, VERDANELL_JAVA_PACKAGE), _##cls##_##method)

namespace bridge {

namespace detail {
inline constexpr std::string_view kMangledPackage = VERDANELL_JNI_STR(VERDANELL_JAVA_PACKAGE);

constexpr std::array<char, kMangledPackage.size() + 2> slashedPackage() {
    std::array<char, kMangledPackage.size() + 2> out{};
    for (std::size_t i = 0; i < kMangledPackage.size(); ++i)
        out[i] = kMangledPackage[i] == '_' ? '/' : kMangledPackage[i];
    out[kMangledPackage.size()] = '/';
    return out;
}
inline constexpr auto kSlashedPackage = slashedPackage();
}  // namespace detail

// "org/verdanell/app/": the prefix of the class names given to FindClass.
inline constexpr std::string_view kJavaPackage{detail::kSlashedPackage.data()};

// The activity class whose static methods the game calls.
inline std::string activityClassName() { return std::string(kJavaPackage) + "MainActivityGPGS"; }

}  // namespace bridge
