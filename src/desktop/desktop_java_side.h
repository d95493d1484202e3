#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "android/java_side.h"

// The Java side on the desktop, where there is no JVM: the language comes
// from the host, links open in the desktop's browser, and everything that
// needs the game service or the ad network gives its default.
namespace desktop {

class DesktopJavaSide final : public bridge::JavaSide {
public:
    // Starts argv[0], searched on PATH, with argv and no shell; true when it
    // started. The default reaps the child in the background.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    // lang: the code the host was given ("ja", "en", or "" for none).
    explicit DesktopJavaSide(std::string lang, Spawner spawner = spawnDetached);

    std::string getLang() override { return lang_; }
    // Runs "xdg-open url" for an address that isOpenableUrl accepts; false
    // (and a message on stderr) when refused or when it could not start.
    bool openURL(const std::string& url) override;

    // An http:// or https:// address with a host, made only of printable
    // ASCII without spaces: nothing that a program could take for an option,
    // a second argument or a local file.
    static bool isOpenableUrl(std::string_view url);

    static bool spawnDetached(const std::vector<std::string>& argv);

private:
    std::string lang_;
    Spawner spawner_;
};

// The language part of a POSIX locale name ("ja_JP.UTF-8" -> "ja"); "" for
// the C and POSIX locales and for an empty name.
std::string localeLanguage(std::string_view locale);

// The desktop's message language from LC_ALL, LC_MESSAGES and LANG, in the
// order the C library reads them; "" when none is set.
std::string systemLanguage();

}  // namespace desktop
