#include "desktop/asset_location.h"

#include <filesystem>

namespace {

// Every assets folder holds the menu sheet the game cannot start without.
constexpr const char* kWitness = "menu.plist";

}  // namespace

std::string assetsBesideBinary(const std::string& binary) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path prefix = fs::path(binary).parent_path().parent_path();
    for (const fs::path& candidate : {prefix / VERDANELL_INSTALLED_ASSETS, prefix / "assets"})
        if (fs::is_regular_file(candidate / kWitness, ec)) return candidate.string();
    return {};
}

std::string assetsBesideBinary() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : assetsBesideBinary(self.string());
}
