// The generated assets folder read back for the tests: every plist parsed, every file listed.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

struct FrameInfo {
    int x = 0, y = 0, w = 0, h = 0;  // place in the texture (w x h as stored, i.e. swapped when rotated)
    bool rotated = false;
    int sourceW = 0, sourceH = 0;
    int colorX = 0, colorY = 0, colorW = 0, colorH = 0;  // sourceColorRect
};

struct SheetInfo {
    std::string plist, texture;
    int format = 0, width = 0, height = 0;  // metadata
    std::map<std::string, FrameInfo> frames;
    std::string error;  // empty when the plist parsed completely
};

struct AssetIndex {
    std::string root;
    std::set<std::string> files;               // paths relative to root, with '/'
    std::map<std::string, SheetInfo> sheets;   // by plist file name
    std::set<std::string> frameNames() const;  // union over all sheets
};

AssetIndex indexAssets(const std::string& root);
SheetInfo parsePlist(const std::string& path);

// Width and height of a PNG from its header; false when it is not a PNG.
bool pngSize(const std::string& path, int& w, int& h);
