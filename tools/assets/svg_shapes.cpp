/*
 * Keeps the text of SVG shapes in memory and renders them through librsvg into a box.
 * loadSvgSources has to run before the first drawSvg, which looks names up without a lock; parsing
 * and rendering then take turns under one mutex.
 */
#include "svg_shapes.h"

#include <librsvg/rsvg.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace assetgen {

namespace {
std::map<std::string, std::string> sources;  // name -> SVG text, filled once before drawing starts
std::mutex svgMutex;
}  // namespace

bool loadSvgSources(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream f(entry.path(), std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        // The key is the file name without its extension, so heart.svg is found as "heart".
        sources[entry.path().stem().string()] = ss.str();
    }
    if (ec || sources.empty()) {
        error = "no SVG sources in " + dir;
        return false;
    }
    return true;
}

bool drawSvg(cairo_t* cr, const std::string& name, const Box& box, const std::string& css) {
    auto it = sources.find(name);
    if (it == sources.end()) return false;
    std::lock_guard lock(svgMutex);
    GError* err = nullptr;
    // A fresh handle per call keeps one call's stylesheet from carrying over to the next.
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(it->second.data()),
                                                   it->second.size(), &err);
    if (!handle) {
        if (err) g_error_free(err);
        return false;
    }
    bool ok = true;
    if (!css.empty() &&
        !rsvg_handle_set_stylesheet(handle, reinterpret_cast<const guint8*>(css.data()), css.size(), &err))
        ok = false;
    const RsvgRectangle viewport{box.x, box.y, box.w, box.h};
    // Skipped after a failed stylesheet, because err is then set and GLib expects it null on
    // entry.
    if (ok && !rsvg_handle_render_document(handle, cr, &viewport, &err)) ok = false;
    if (err) g_error_free(err);
    g_object_unref(handle);
    return ok;
}

const char* suitShape(int suit) {
    static const char* names[] = {"diamond", "club", "heart", "spade"};
    // The mask keeps the index in 0..3: suit 5 gives "club".
    return names[suit & 3];
}

}  // namespace assetgen
