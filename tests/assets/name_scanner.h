// Finds the asset names that C++ sources use: string literals that are file names
// (".png", ".plist", ".fnt", ".ttf"), literals passed to frame or sprite calls, and
// names built by concatenation ("cards_" + theme + ".plist" becomes ^cards_.*\.plist$).
#pragma once

#include <regex>
#include <set>
#include <string>
#include <vector>

struct NameReference {
    std::string file;
    int line = 0;
    std::string text;       // the literal(s) as written, for messages
    std::string pattern;    // ECMAScript regex over whole names
    bool isFile = false;    // has an asset file extension
    bool nearMiss = false;  // not an asset use by its context, but one letter or two from a frame name
};

// Scans one source text. frameNames feeds the near-miss check (may be empty).
std::vector<NameReference> scanSource(const std::string& file, const std::string& text,
                                      const std::set<std::string>& frameNames);

// True when some name matches the reference (a leading "assets/" is dropped for files).
bool resolves(const NameReference& ref, const std::set<std::string>& names);

int editDistance(const std::string& a, const std::string& b);
