/*
 * Works out where each named item can be tapped and whether it shows, in the order given; the
 * items must not be null.
 */
#include "shell/named_item.h"

#include "engine/director.h"

std::vector<ItemPlacement> placeItems(const std::vector<NamedItem>& items) {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    std::vector<ItemPlacement> out;
    out.reserve(items.size());
    for (const NamedItem& named : items) {
        engine::MenuItem* item = named.item;
        const engine::Size size = item->getContentSize();
        const engine::Vec2 centre = item->convertToWorldSpace({size.width / 2, size.height / 2});
        ItemPlacement p;
        p.callback = named.callback;
        p.caption = named.caption;
        p.x = centre.x;
        // World y grows upwards, the result's y downwards: in a window 960 high, a centre at 900
        // becomes 60.
        p.y = win.height - centre.y;
        p.enabled = item->isEnabled();
        const bool onScreen = centre.x >= 0 && centre.x <= win.width && centre.y >= 0 && centre.y <= win.height;
        p.visible = item->isEffectivelyVisible() && onScreen;
        out.push_back(std::move(p));
    }
    return out;
}
