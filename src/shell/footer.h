#pragma once
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "shell/named_item.h"
#include "shell/window_owner.h"
#include "text/text_id.h"

// The bar of icon buttons along the bottom of the screen. What it holds
// follows the owner's state; during play it slides away two seconds after
// its last use and comes back when the player taps the table.
class Footer : public engine::Layer {
public:
    // The owner is not retained; it outlives the footer.
    static engine::Ref<Footer> create(WindowOwner* owner);
    explicit Footer(WindowOwner* owner) : owner_(owner) {}

    // Builds the bar and the buttons for the owner's state.
    bool init() override;
    void populate();

    virtual bool getShown() { return shown_; }
    virtual void setShown(bool v) { shown_ = v; }
    // Clock time (ms) of the last show or button push.
    virtual double getTimeOut() { return timeOut_; }
    virtual void setTimeOut(double v) { timeOut_ = v; }
    virtual bool getHintUsed() { return hintUsed_; }
    virtual void setHintUsed(bool v) { hintUsed_ = v; }
    virtual bool getUndoUsed() { return undoUsed_; }
    virtual void setUndoUsed(bool v) { undoUsed_ = v; }

    // Slides the bar in (0.25 s) and stamps the time-out.
    void show();
    // Slides the bar below the screen's bottom edge (0.25 s).
    void hide();
    // The caption labels of the mode, null where it has none (home: three, pause: the second).
    engine::Label* getCaption(int i) const { return i >= 0 && i < 3 ? captions_[i].get() : nullptr; }
    // The captions show fully for 0.5 s again, then fade out over 2 s.
    void refadeText();
    // The game's pause and its end: the auto-hide counts from here again.
    void pause();
    void resume();

    // A mouse pointer rests in the bar's band (from the bottom of the screen
    // to the bar's top): the bar shows, and stays while it is held there; its
    // two seconds count from the moment the pointer leaves. Touch has no such state.
    void setPointerOver(bool over);
    bool isHeld() const { return pointerOver_; }
    // The band's height in screen points.
    float bandHeight() const;
    // In place at once, for a click that lands while the bar still slides in.
    void showAtOnce();

    // A plain node twice the size of a sprite of the frame, the sprite centred in it.
    static engine::Ref<engine::Node> createFooterButton(const std::string& frameName);
    void positionIcons(const std::vector<engine::Ref<engine::MenuItem>>& items);

    // The game mode's auto-complete item: enabled and visible, or neither.
    void setAutoCompleteShown(bool shown);
    engine::MenuItem* getAutoCompleteItem() const { return autoComplete_; }
    // "home", "game", "pause", "back", "settings", "results" or "none".
    const std::string& getMode() const { return mode_; }
    const std::vector<NamedItem>& getItems() const { return items_; }
    engine::Sprite* getBar() const { return bar_; }

    // Button handlers.
    void undoPushed();
    void pausePushed();
    void hintPushed();
    void autoCompletePushed();
    void statsPushed();
    void settingsPushed();
    void stylePushed();
    void backPushed();

private:
    engine::Ref<engine::MenuItem> iconItem(const std::string& frame, const std::string& callback,
                                           void (Footer::*handler)());
    void buildGame();
    void buildHome();
    void buildPause();
    void buildSingle(const std::string& frame);
    engine::Ref<engine::Label> caption(texts::TextId text);
    void fadeLater(engine::Label* label);
    void placeBesideIcon(engine::Label* label, const engine::MenuItem* icon) const;
    float captionFloor(const engine::Label* label) const;
    // Height of the bar's frame before scaling, in points.
    float barFrameHeight() const;
    void stamp();

    WindowOwner* owner_;
    engine::Ref<engine::Sprite> bar_;
    engine::Ref<engine::Menu> menu_;
    engine::Ref<engine::MenuItem> autoComplete_;
    bool shown_ = false;
    double timeOut_ = 0;
    bool hintUsed_ = false;
    bool undoUsed_ = false;
    bool pointerOver_ = false;
    engine::Ref<engine::Label> captions_[3];
    std::string mode_ = "none";
    std::vector<NamedItem> items_;
};
