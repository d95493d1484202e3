#pragma once
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/layer.h"

// A strip across the table that tells the player, for a few seconds, of
// something they would otherwise never see (a file that could not be read
// or saved). It takes no touches: the game goes on under it.
class NoticeLine : public engine::Node {
public:
    static constexpr float kHoldSeconds = 8.0f;
    static constexpr float kFadeSeconds = 1.0f;

    static engine::Ref<NoticeLine> create();
    bool init() override;

    // Shows the lines (one notice each) over the text shown so far, for kHoldSeconds.
    void show(const std::vector<std::string>& lines);
    // The text on screen; empty once it has faded.
    std::string getText() const;

private:
    void layOut();

    engine::Ref<engine::ColorLayer> strip_;
    engine::Ref<engine::Label> label_;
};
