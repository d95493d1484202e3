// Every frame and file name that the game's code uses exists in the generated assets, so a
// renamed frame fails here and not on a player's screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "asset_index.h"
#include "name_scanner.h"

namespace fs = std::filesystem;

TEST(SourceNames, EveryAssetNameInTheGameCodeExists) {
    const AssetIndex index = indexAssets(VERDANELL_TEST_ASSETS_DIR);
    std::set<std::string> names = index.frameNames();
    // Copied before the file names are added: the scanner is given frame names alone, while a
    // reference may resolve to either a frame or a file.
    const std::set<std::string> frames = names;
    names.insert(index.files.begin(), index.files.end());
    int scanned = 0, references = 0;
    for (const char* dir : {"src/game", "src/shell", "src/records"}) {
        const fs::path root = fs::path(VERDANELL_TEST_SOURCE_DIR) / dir;
        std::error_code ec;
        // A source folder that isn't there is skipped, not counted as a failure.
        if (!fs::exists(root, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc"))
                continue;
            std::ifstream f(entry.path());
            std::stringstream ss;
            ss << f.rdbuf();
            ++scanned;
            // Paths are made relative to the source root, so a failure message names the file the
            // same way on every machine.
            const std::string rel = fs::relative(entry.path(), VERDANELL_TEST_SOURCE_DIR).string();
            for (const auto& ref : scanSource(rel, ss.str(), frames)) {
                ++references;
                // EXPECT and not ASSERT, so one run lists every unresolved name with its file and
                // line.
                EXPECT_TRUE(resolves(ref, names))
                    << ref.file << ":" << ref.line << ": no asset matches " << ref.text;
            }
        }
    }
    // The counts go into the test report as properties and show how much the scan covered.
    RecordProperty("sources", scanned);
    RecordProperty("references", references);
}
