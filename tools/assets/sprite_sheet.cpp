/*
 * Packs drawn frames into one texture and describes their places in a property list. writeSheet
 * runs the whole path: it reads each canvas's size, has layoutSheet place them, copies the pixels
 * with composeSheet, then saves the picture and the text from plistText. The SheetLayout ties
 * these steps together, since pixels and plist both take their rectangles from it.
 */
#include "sprite_sheet.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace assetgen {

// Transparent pixels between frames, so linear filtering never bleeds a neighbour in.
constexpr int kPadding = 2;

bool layoutSheet(const std::map<std::string, PackRect>& sizes, int maxSide, SheetLayout& out,
                 std::string& error) {
    // The two vectors run in parallel: places[i] belongs to list[i], so names[i] must be the key
    // of the same frame.
    std::vector<PackRect> list;
    std::vector<std::string> names;
    for (const auto& [name, r] : sizes) {
        names.push_back(name);
        list.push_back(r);
    }
    PackResult packed = packRects(list, kPadding, maxSide);
    if (!packed.ok) {
        error = "frames do not fit into " + std::to_string(maxSide) + "x" + std::to_string(maxSide);
        return false;
    }
    out.width = packed.width;
    out.height = packed.height;
    out.frames.clear();
    for (size_t i = 0; i < names.size(); ++i) out.frames[names[i]] = packed.places[i];
    return true;
}

bool composeSheet(const SheetLayout& layout, const std::map<std::string, std::unique_ptr<Canvas>>& frames,
                  Canvas& texture, std::string& error) {
    // The layout decides what is painted: a slot without a canvas is an error, a canvas without a
    // slot is ignored. On an error the earlier frames are already in the texture.
    for (const auto& [name, rect] : layout.frames) {
        auto it = frames.find(name);
        if (it == frames.end()) {
            error = "frame " + name + " was not drawn";
            return false;
        }
        if (it->second->width() != rect.w || it->second->height() != rect.h) {
            error = "frame " + name + " has the wrong size for its slot";
            return false;
        }
        // SOURCE copies pixels with their alpha instead of blending. Beyond the frame's surface
        // the source is transparent, so without the clip each paint would erase the frames placed
        // before it.
        cairo_save(texture.cr());
        cairo_rectangle(texture.cr(), rect.x, rect.y, rect.w, rect.h);
        cairo_clip(texture.cr());
        cairo_set_operator(texture.cr(), CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(texture.cr(), it->second->surface(), rect.x, rect.y);
        cairo_paint(texture.cr());
        cairo_restore(texture.cr());
    }
    return true;
}

// Frames are neither trimmed nor rotated, so the offset is zero and the source size equals the
// slot. A 30x40 frame at 10,20 gives {{10,20},{30,40}}.
std::string plistText(const SheetLayout& layout, const std::string& textureFileName) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (const auto& [name, r] : layout.frames) {
        o << "\t\t<key>" << name << "</key>\n\t\t<dict>\n"
          << "\t\t\t<key>frame</key>\n\t\t\t<string>{{" << r.x << "," << r.y << "},{" << r.w << "," << r.h
          << "}}</string>\n"
          << "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n"
          << "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
          << "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{0,0},{" << r.w << "," << r.h
          << "}}</string>\n"
          << "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{" << r.w << "," << r.h << "}</string>\n"
          << "\t\t</dict>\n";
    }
    o << "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n"
      << "\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
      << "\t\t<key>realTextureFileName</key>\n\t\t<string>" << textureFileName << "</string>\n"
      << "\t\t<key>size</key>\n\t\t<string>{" << layout.width << "," << layout.height << "}</string>\n"
      << "\t\t<key>textureFileName</key>\n\t\t<string>" << textureFileName << "</string>\n"
      << "\t</dict>\n</dict>\n</plist>\n";
    return o.str();
}

bool writeTextFile(const std::string& path, const std::string& text) {
    // The text takes its final name only after a full flush, so a failed write leaves an earlier
    // file in place. The inner block closes the stream before the rename.
    const std::string temp = path + ".part";
    {
        std::ofstream f(temp, std::ios::binary);
        f << text;
        if (!f.flush()) {
            std::remove(temp.c_str());
            return false;
        }
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

bool writeSheet(const std::string& dir, const std::string& name,
                const std::map<std::string, std::unique_ptr<Canvas>>& frames, int maxSide,
                std::string& error) {
    std::map<std::string, PackRect> sizes;
    for (const auto& [n, c] : frames) sizes[n] = {0, 0, c->width(), c->height()};
    SheetLayout layout;
    if (!layoutSheet(sizes, maxSide, layout, error)) {
        error = name + ": " + error;
        return false;
    }
    Canvas texture(layout.width, layout.height);
    if (!composeSheet(layout, frames, texture, error)) return false;
    // A failed picture stops the condition at once, so no plist is written for it.
    if (!texture.writePng(dir + "/" + name + ".png") ||
        !writeTextFile(dir + "/" + name + ".plist", plistText(layout, name + ".png"))) {
        error = "cannot write " + dir + "/" + name;
        return false;
    }
    return true;
}

}  // namespace assetgen
