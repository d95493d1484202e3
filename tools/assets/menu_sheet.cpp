/*
 * Builds the menu textures with their shared frame list, and the menu's separate image files. For
 * the sheets, drawLook paints the recipe's frames in the classic look, their sizes fix the layout,
 * and each look is then composed into those slots. This works because a frame's size comes from
 * the recipe and not from the look. Both builders stop at the first failure and return false with
 * the reason in error.
 */
#include "menu_sheet.h"

#include <cstdlib>

#include "card_sheet.h"
#include "menu_frames.h"
#include "sprite_sheet.h"

namespace assetgen {

namespace {

// Frame names of one recipe entry: animated kinds expand to name + 0 .. name + (count - 1).
std::vector<std::pair<std::string, int>> frameNames(const MenuFrame& f) {
    // A count that is missing, zero or not a number gives one frame with the plain name. "shine"
    // with count 3 gives shine0, shine1 and shine2.
    const int count = std::atoi(f.param("count", "0").c_str());
    if (count <= 0) return {{f.name, 0}};
    std::vector<std::pair<std::string, int>> names;
    for (int i = 0; i < count; ++i) names.push_back({f.name + std::to_string(i), i});
    return names;
}

bool drawLook(const Recipes& r, const MenuLook& look, ThemeArt& art, FrameSet& out, std::string& error) {
    for (const MenuFrame& f : r.menuFrames) {
        for (const auto& [name, index] : frameNames(f)) {
            auto c = drawMenuFrame(f, look, art, index);
            if (!c) {
                error = "menu frame " + f.name + " has the unknown kind " + f.kind;
                return false;
            }
            // Frames are keyed by name, so a repeated name keeps the canvas drawn last.
            out[name] = std::move(c);
        }
    }
    return true;
}

}  // namespace

bool buildMenuSheets(const Recipes& r, const std::string& outDir, std::string& error) {
    // Belongs to this call alone: the two builders may run on different threads, and the scene
    // cache has no lock.
    ThemeArt art(r);
    // The recipes must contain a look named "classic"; it is used without a test.
    const MenuLook* classic = r.look("classic");
    FrameSet frames;
    if (!drawLook(r, *classic, art, frames, error)) return false;
    std::map<std::string, PackRect> sizes;
    for (const auto& [name, c] : frames) sizes[name] = {0, 0, c->width(), c->height()};
    SheetLayout layout;
    if (!layoutSheet(sizes, 2048, layout, error)) return false;
    // Every look is painted into the same slots, since the game keeps one frame list for all.
    for (const MenuLook& look : r.looks) {
        FrameSet lookFrames;
        // The classic look is known by its address and not drawn again; its lookFrames stays empty
        // and the frames from above are used.
        if (&look != classic && !drawLook(r, look, art, lookFrames, error)) return false;
        Canvas texture(layout.width, layout.height);
        if (!composeSheet(layout, &look == classic ? frames : lookFrames, texture, error)) return false;
        if (!texture.writePng(outDir + "/" + look.texture)) {
            error = "cannot write " + look.texture;
            return false;
        }
    }
    if (!writeTextFile(outDir + "/menu.plist", plistText(layout, classic->texture))) {
        error = "cannot write menu.plist";
        return false;
    }
    return true;
}

bool buildMenuFiles(const Recipes& r, const std::string& outDir, std::string& error) {
    ThemeArt art(r);
    const int w = r.themePictureSize[0], h = r.themePictureSize[1];
    for (const auto& [prefix, theme] : r.seasonal) {
        // Checked here because picture returns an empty canvas for an unknown theme, which would
        // be written as a blank file.
        if (!r.theme(theme)) {
            error = "seasonal picture " + prefix + " names the unknown theme " + theme;
            return false;
        }
        for (const auto& [suffix, lookName] : r.seasonalLooks) {
            const MenuLook* look = r.look(lookName);
            if (!look) {
                error = "seasonal look " + lookName + " is not in menu.json";
                return false;
            }
            const std::string file = prefix + suffix + ".png";
            if (!art.picture(theme, *look, w, h)->writePng(outDir + "/" + file)) {
                error = "cannot write " + file;
                return false;
            }
        }
    }
    if (!drawThemeArrow(*r.look("classic"), r.arrowSize[0], r.arrowSize[1])
             ->writePng(outDir + "/theme_arrow.png")) {
        error = "cannot write theme_arrow.png";
        return false;
    }
    return true;
}

}  // namespace assetgen
