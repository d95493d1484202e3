#pragma once
#include <string>

#include "engine/label.h"
#include "engine/node.h"

// Small pieces the record windows share.
namespace record_windows {

// Ranks and captions in the windows' accent colour.
inline constexpr engine::Color3B kAccent{1, 250, 195};

// A TrueType label in the language's font.
engine::Ref<engine::Label> label(const std::string& text, float size, engine::Vec2 anchor);
// A label of text from players or the network, in the font chain that draws any of our scripts.
engine::Ref<engine::Label> playerTextLabel(const std::string& text, float size, engine::Vec2 anchor);
// Cuts the label's text to at most maxWidth, ending it with an ellipsis, at
// the size it has.
void cutToWidth(engine::Label* label, float maxWidth);
// Shrinks the node so that it is at most maxWidth wide (never enlarges it).
void fitWidth(engine::Node* node, float maxWidth);
// The sprite of the frame at the height (at least a finger's), in a node as
// large as it is drawn, so a menu item of it is hit where it shows.
engine::Ref<engine::Node> iconOfHeight(const std::string& frame, float height);
// The size of a window frame: a share of the screen's width and height.
engine::Size frameSize(float widthShare, float heightShare);

}  // namespace record_windows
