#pragma once
#include <string>

#include "engine/label.h"
#include "engine/layer.h"

// The button of every window: a stretchable background with a centred
// caption, as a push button, a two-state selector (toggle) or the shining
// daily-challenge button. Wrapped in a menu item to be pushed.
class MenuButton : public engine::Layer {
public:
    // size width 0: sized from the caption. fontSize 0: from the button's height.
    static engine::Ref<MenuButton> create(const std::string& text, engine::Size size, bool selected,
                                          float fontSize, bool toggle, bool challenge);
    static MenuButton* createAndAssign(engine::Ref<MenuButton>& out, const std::string& text,
                                       engine::Size size, bool selected, float fontSize, bool toggle);

    using engine::Layer::init;
    bool init(const std::string& text, engine::Size size, float fontSize, bool toggle, bool challenge);

    // Ignored while disabled.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return !disabled_; }
    void resize(engine::Size size);

    engine::Label* getCaption() const { return caption_; }
    engine::Node* getBackground() const { return background_; }
    bool isToggle() const { return toggle_; }
    bool isChallenge() const { return challenge_; }

private:
    // Shows the frame on the background and gives it the button's drawn size again.
    void showFrame(const std::string& frameName);
    // A caption wider than the background is made smaller, so no text runs out of the button.
    void fitCaption();

    engine::Ref<engine::Node> background_;
    engine::Ref<engine::Label> caption_;
    bool selected_ = false;
    bool toggle_ = false;
    bool challenge_ = false;
    bool disabled_ = false;
};
