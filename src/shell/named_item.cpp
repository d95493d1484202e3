/*
 * Turns the engine's coordinates, whose y grows upwards, into window coordinates with the origin
 * at the top left. placeItems reports the centre of each item as its tap point and takes the box
 * size from screenRectOf. Both read the nodes as they stand at the call, so results go stale once
 * a window moves.
 */
#include "shell/named_item.h"

#include "engine/director.h"

#include <algorithm>

// All four corners are needed because a turned node's extremes can lie at any of them.
ScreenRect screenRectOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 corners[4] = {
        node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({size.width, 0}),
        node->convertToWorldSpace({size.width, size.height}), node->convertToWorldSpace({0, size.height})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const engine::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const float winHeight = engine::Director::getInstance().getWinSize().height;
    // The top edge becomes y: in a window 800 high, a maxY of 700 gives 100.
    return {minX, winHeight - maxY, maxX - minX, maxY - minY};
}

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
        p.y = win.height - centre.y;
        const ScreenRect box = screenRectOf(item);
        p.w = box.w;
        p.h = box.h;
        p.enabled = item->isEnabled();
        const bool onScreen =
            centre.x >= 0 && centre.x <= win.width && centre.y >= 0 && centre.y <= win.height;
        // The centre decides, so a button partly past the edge still counts as visible.
        p.visible = item->isEffectivelyVisible() && onScreen;
        out.push_back(std::move(p));
    }
    return out;
}
