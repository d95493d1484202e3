#include "desktop/data_folder.h"

#include <climits>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The longest name the game writes in the folder (a statistics file set
// aside under a numbered name, or a temporary beside one), with room to spare.
constexpr std::size_t kLongestFileName = 64;

// Folders whose contents are the system's, not files: saving there would
// write into devices or kernel settings.
constexpr const char* kSystemFolders[] = {"/dev", "/proc", "/sys"};

bool isWithin(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p)
        if (p == path.end() || *p != *f) return false;
    return true;
}

}  // namespace

std::string refusedDataFolder(const std::string& dir) {
    std::error_code ec;
    const fs::path absolute =
        fs::absolute(dir.empty() ? fs::path(".") : fs::path(dir), ec).lexically_normal();
    if (ec) return ec.message();
    if (absolute.native().size() + 1 + kLongestFileName >= PATH_MAX)
        return "the path is longer than the system takes";
    for (const auto& part : absolute)
        if (part.native().size() > NAME_MAX) return "a folder name in it is longer than the system takes";
    // Through links too: a link to the root is the root.
    fs::path real = fs::weakly_canonical(absolute, ec);
    if (ec) real = absolute;
    if (!real.empty() && real.native().back() == '/' && real != real.root_path()) real = real.parent_path();
    if (real == real.root_path()) return "it is the root of the system";
    for (const char* folder : kSystemFolders)
        if (isWithin(real, folder)) return std::string("it is in ") + folder + ", the system's own";
    return {};
}
