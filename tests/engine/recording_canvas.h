/*
 * Turns texture, fill and text draws into items appended to one public list, so a caller can check
 * their order, geometry and colour afterwards. Clip calls add no item and only move a depth
 * counter, which is back at zero once pushes and pops balance. Items hold plain pointers to
 * textures and fonts, so these must outlive any look through them.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/font.h"
#include "engine/texture.h"

namespace enginetest {

// Keeps what the scene asks to draw, in order.
class RecordingCanvas : public engine::Canvas {
public:
    struct Item {
        char kind;  // 't' texture, 'f' fill, 'l' text line
        const engine::Texture* texture = nullptr;
        engine::TexturedQuad quad;
        engine::Color4B color;
        std::string text;
        engine::Size box;
        const engine::TrueTypeFont* font = nullptr;  // of a text line
    };
    std::vector<Item> items;
    int clipDepth = 0;

    void drawTexture(const engine::Texture& t, const engine::TexturedQuad& q, engine::Color4B c) override {
        items.push_back({'t', &t, q, c, {}, {}});
    }
    void fillQuad(const engine::Vec2 (&corner)[4], engine::Color4B c) override {
        Item it{'f', nullptr, {}, c, {}, {}};
        for (int i = 0; i < 4; ++i) it.quad.corner[i] = corner[i];
        items.push_back(it);
    }
    void drawTextLine(const engine::TrueTypeFont& font, std::string_view utf8, engine::Size box,
                      const engine::Affine& toWorld, engine::Color4B c) override {
        Item it{'l', nullptr, {}, c, std::string(utf8), box, &font};
        // Only two opposite corners are filled; corners 1 and 3 keep their defaults.
        it.quad.corner[0] = toWorld.apply({0, 0});
        it.quad.corner[2] = toWorld.apply({box.width, box.height});
        items.push_back(it);
    }
    void pushClip(const engine::Vec2 (&)[4]) override { ++clipDepth; }
    void popClip() override { --clipDepth; }
};

}  // namespace enginetest
