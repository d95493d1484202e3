// The shell for scripts: finding its buttons, showing a popup.
#include "desktop/host.h"

#include "game/solitaire.h"
#include "shell/footer.h"
#include "shell/menu_window.h"
#include "shell/named_item.h"
#include "shell/yes_or_no.h"

std::optional<std::pair<float, float>> DesktopHost::itemPoint(const std::string& callback, int nth,
                                                              std::string& available) {
    Solitaire* g = game();
    if (!g) return std::nullopt;
    // The popup covers the window, which covers the footer.
    std::vector<const std::vector<NamedItem>*> layers;
    if (YesOrNo* popup = g->getPopup(); popup && popup->getParent()) layers.push_back(&popup->getItems());
    if (MenuWindow* window = g->getOpenWindow(); window && window->getParent())
        layers.push_back(&window->getItems());
    layers.push_back(&g->getFooter()->getItems());
    int seen = 0;
    for (const auto* items : layers) {
        for (const ItemPlacement& p : placeItems(*items)) {
            if (!p.visible || !p.enabled) continue;
            if (p.callback == callback && ++seen == nth) return std::make_pair(p.x, p.y);
            if (!available.empty()) available += ", ";
            available += p.callback + (p.caption.empty() ? "" : " (" + p.caption + ")");
        }
    }
    return std::nullopt;
}

void DesktopHost::showPopup(int type) {
    inputSinceRest_ = true;
    // The script's reader let only the numbers of popup types through.
    if (Solitaire* g = game()) g->createYesNoPopup(static_cast<PopupType>(type));
}
