#pragma once
#include <string>

#include "engine/label.h"
#include "engine/layer.h"

// Tells the player that no web browser opened an address, and shows the
// address so it can be typed or copied by hand: a dark box across the
// middle of the screen for a while, over everything of the game.
class LinkNotice : public engine::Node {
public:
    static engine::Ref<LinkNotice> create();
    bool init() override;

    // Shows the notice for `target` on a screen of that size, in the
    // language's font, until the time runs out or hide().
    void show(const std::string& target, engine::Size screen, int lang);
    void hide();
    bool isShown() const { return isVisible(); }
    // What it says, "" while hidden.
    std::string text() const;

private:
    engine::Ref<engine::ColorLayer> box_;
    engine::Ref<engine::Label> label_;
};
