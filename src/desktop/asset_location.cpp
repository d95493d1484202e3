/*
 * Finds the assets folder by testing places relative to the binary for the witness file, the
 * installed layout before the build tree's. A failure at any step ends in an empty string.
 */
#include "desktop/asset_location.h"

#include <filesystem>

namespace {

// Every assets folder holds the menu sheet the game cannot start without.
constexpr const char* kWitness = "menu.plist";

}  // namespace

bool isAssetsFolder(const std::string& dir) {
    std::error_code ec;
    return !dir.empty() && std::filesystem::is_regular_file(std::filesystem::path(dir) / kWitness, ec);
}

std::string assetsBesideBinary(const std::string& binary) {
    namespace fs = std::filesystem;
    // Two steps up: /usr/bin/verdanell gives /usr.
    const fs::path prefix = fs::path(binary).parent_path().parent_path();
    for (const fs::path& candidate : {prefix / VERDANELL_INSTALLED_ASSETS, prefix / "assets"})
        if (isAssetsFolder(candidate.string())) return candidate.string();
    return {};
}

std::string assetsBesideBinary() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : assetsBesideBinary(self.string());
}
