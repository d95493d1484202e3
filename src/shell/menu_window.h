#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/nine_slice_sprite.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "shell/named_item.h"
#include "shell/window_owner.h"

// The base of every window over the card table: the stretchable window
// background, the open flag, the background's rectangle for hit tests, a
// modal touch handler and two row builders. A window never closes itself; it
// asks its owner (goBack, switchState).
class MenuWindow : public engine::Layer {
public:
    // The owner is not retained; it outlives its windows.
    explicit MenuWindow(WindowOwner* owner) : owner_(owner) {}

    // Clears the cross-promotion reference; subclasses build their contents after it.
    bool init() override;
    void update(float) override {}
    // The windows' updates watch what changes only through calls on the game
    // thread (the sign-in state), and a frame follows each frame that changed
    // anything: no frames of their own. A window that builds over frames says so.
    double secondsUntilUpdateMatters() const override { return engine::kNoDeadline; }

    virtual bool getOpen() { return open_; }
    virtual void setOpen(bool open) { open_ = open; }
    // Accepts every touch and does nothing: the window swallows it.
    virtual bool TouchesBegan(engine::Touch* touch, engine::TouchEvent* event);

    // The class name, for state dumps.
    virtual const char* getClassName() const { return "MenuWindow"; }
    // The buttons as built last, with their handler names.
    const std::vector<NamedItem>& getItems() const { return items_; }
    // The pictures and marks beside the buttons, as built last.
    const std::vector<NamedFrame>& getFrames() const { return frames_; }

    static engine::Ref<engine::NineSliceSprite> makeUIWindow(const std::string& frameName);
    static engine::Ref<engine::NineSliceSprite> makeUIWindow(const std::string& frameName,
                                                             engine::Rect capInsets);
    // The background's rectangle in the window's space.
    engine::Rect getBGRect() const;
    // A row with a check box at its right end and the caption running to its left.
    engine::Ref<engine::Node> createCheckbox(engine::Ref<engine::Sprite>& outBox, const std::string& text,
                                             engine::Size size, bool ticked, float scale);
    // An icon (on its glow) at the left and the caption ending at the right edge.
    engine::Ref<engine::Node> createPauseButton(const std::string& iconFrame, const std::string& text,
                                                float height);

    // A swallowing single-touch listener whose touch-began is TouchesBegan.
    void listenSwallowing();

    // The ad network's app-list button. Every window asks for it as the last
    // step of building itself; it appears once the list is available (at
    // once, or when the network answers), on the window built last.
    void checkAppliLinkReady();
    // Builds the button in the screen's top-right corner when the list is available.
    void addApplilinkButton();
    void adRecommendClicked();
    // The app list could not be shown.
    void adListError();
    engine::Node* getAdButton() const { return adBadge_; }

    WindowOwner* getOwner() const { return owner_; }
    engine::Menu* getMenu() const { return menu_; }
    engine::NineSliceSprite* getBackground() const { return background_; }

protected:
    // A menu item of the node that calls fn, recorded under the handler's name.
    engine::Ref<engine::MenuItem> makeItem(engine::Ref<engine::Node> image, const std::string& callback,
                                           const std::string& caption, std::function<void()> fn);
    // Records a picture (or, inside, a mark on the window) under a name.
    void nameForLayout(engine::Ref<engine::Node> node, const std::string& name, bool inside = false) {
        frames_.push_back({std::move(node), name, inside});
    }

    WindowOwner* owner_;
    engine::Ref<engine::Menu> menu_;
    engine::Ref<engine::NineSliceSprite> background_;
    engine::Ref<engine::TouchListener> touchListener_;
    bool open_ = false;
    float fontSize_ = 0;
    float spacing_ = 0;
    // The small menu of the cross-promotion button, and the button's sprite
    // (none until the button is added).
    engine::Ref<engine::Node> adButton_, adBadge_;
    std::vector<NamedItem> items_;
    std::vector<NamedFrame> frames_;
};
