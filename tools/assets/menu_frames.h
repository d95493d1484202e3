// Drawers for the menu sheet's frames, one per recipe "kind", painted in a menu look's colours.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "canvas.h"
#include "recipe.h"

namespace assetgen {

// Card art and backdrops that theme pictures need, drawn once per run of the menu job.
class ThemeArt {
public:
    explicit ThemeArt(const Recipes& r) : recipes_(r) {}
    // A small scene of the theme: its backdrop with a fan of its cards; framed in the look's colour.
    std::unique_ptr<Canvas> picture(const std::string& theme, const MenuLook& look, int w, int h);
    const Recipes& recipes() const { return recipes_; }

private:
    const Recipes& recipes_;
    std::map<std::string, std::unique_ptr<Canvas>> scenes_;  // theme + size -> unframed scene
};

// Returns null for an unknown kind. `index` is the frame number of animated kinds.
std::unique_ptr<Canvas> drawMenuFrame(const MenuFrame& frame, const MenuLook& look, ThemeArt& art,
                                      int index = 0);

// The arrow file of the custom-theme menu (points right).
std::unique_ptr<Canvas> drawThemeArrow(const MenuLook& look, int w, int h);

}  // namespace assetgen
