/*
 * Scans an asset folder into an index of relative file names and parsed sheet plists, and reads
 * image sizes straight from PNG headers. The walk hands each plist to the parser, which notes
 * problems in the sheet's error text instead of stopping, with a later problem replacing an
 * earlier one. Plist dictionaries hold a key and its value as neighbouring elements, so the parser
 * steps from key to key and takes the next sibling as the value.
 */
#include "asset_index.h"

#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

std::set<std::string> AssetIndex::frameNames() const {
    std::set<std::string> names;
    for (const auto& [plist, sheet] : sheets)
        for (const auto& [name, frame] : sheet.frames) names.insert(name);
    return names;
}

namespace {
// All four numbers must convert: "{{2,4},{142,200}}" gives 2, 4, 142 and 200. A partial match
// returns false but has already written the numbers it read.
bool rect(const char* s, int& x, int& y, int& w, int& h) {
    return std::sscanf(s, "{{%d,%d},{%d,%d}}", &x, &y, &w, &h) == 4;
}
bool pair(const char* s, int& a, int& b) { return std::sscanf(s, "{%d,%d}", &a, &b) == 2; }
}  // namespace

SheetInfo parsePlist(const std::string& path) {
    SheetInfo info;
    info.plist = fs::path(path).filename().string();
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) {
        info.error = "not XML";
        return info;
    }
    // In pugixml a missing child is a null node that can still be queried, so a wrong structure
    // passes through here and is caught by the name check below.
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames, meta;
    for (pugi::xml_node k = root.child("key"); k; k = k.next_sibling("key")) {
        const std::string key = k.text().get();
        if (key == "frames") frames = k.next_sibling();
        if (key == "metadata") meta = k.next_sibling();
    }
    if (std::string(frames.name()) != "dict" || std::string(meta.name()) != "dict") {
        info.error = "frames or metadata dictionary missing";
        return info;
    }
    for (pugi::xml_node k = meta.child("key"); k; k = k.next_sibling("key")) {
        const std::string key = k.text().get();
        pugi::xml_node v = k.next_sibling();
        if (key == "format") info.format = v.text().as_int();
        if (key == "textureFileName") info.texture = v.text().get();
        if (key == "size" && !pair(v.text().get(), info.width, info.height)) info.error = "bad metadata size";
    }
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node d = k.next_sibling();
        FrameInfo f;
        // Counts the keys that were present and readable; the five are frame, rotated,
        // sourceColorRect, sourceSize and offset. A boolean is stored in the element's name, so
        // rotated counts as one whether it is true or false.
        int fields = 0;
        for (pugi::xml_node e = d.child("key"); e; e = e.next_sibling("key")) {
            const std::string key = e.text().get();
            pugi::xml_node v = e.next_sibling();
            if (key == "frame")
                fields += rect(v.text().get(), f.x, f.y, f.w, f.h);
            else if (key == "rotated")
                fields += (f.rotated = std::string(v.name()) == "true", 1);
            else if (key == "sourceColorRect")
                fields += rect(v.text().get(), f.colorX, f.colorY, f.colorW, f.colorH);
            else if (key == "sourceSize")
                fields += pair(v.text().get(), f.sourceW, f.sourceH);
            else if (key == "offset") {
                // The offset is read only to prove that it is there and well-formed; its values
                // are dropped.
                int ox, oy;
                fields += pair(v.text().get(), ox, oy);
            }
        }
        if (fields != 5) info.error = "frame " + std::string(k.text().get()) + " lacks a field";
        // An incomplete frame is stored too, so lookups still find it while the error text reports
        // the problem.
        info.frames[k.text().get()] = f;
    }
    return info;
}

bool pngSize(const std::string& path, int& w, int& h) {
    std::ifstream f(path, std::ios::binary);
    // These 24 bytes reach just past the height: the signature is first, the width starts at byte
    // 16 and the height at 20. A shorter file gives false and leaves both outputs untouched.
    unsigned char head[24];
    if (!f.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (head[i] != sig[i]) return false;
    // PNG numbers have their highest byte first: 00 00 08 00 gives 8 << 8, which is 2048.
    auto be = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    w = be(16);
    h = be(20);
    return true;
}

AssetIndex indexAssets(const std::string& root) {
    AssetIndex index;
    index.root = root;
    std::error_code ec;
    // With the error code a missing root yields an end iterator, so the index stays empty instead
    // of an exception being thrown.
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
         ++it) {
        if (!it->is_regular_file()) continue;
        // The relative path is the key for files and sheets alike, so a plist in a subfolder is
        // found only with its folder name in front.
        const std::string rel = fs::relative(it->path(), root).generic_string();
        index.files.insert(rel);
        if (it->path().extension() == ".plist") index.sheets[rel] = parsePlist(it->path().string());
    }
    return index;
}
