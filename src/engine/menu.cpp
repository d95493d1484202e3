/*
 * Turns touches into presses of menu items. A Menu registers one swallowing listener; a touch that
 * begins on an item is tracked, moving it shifts the highlight to whichever item lies beneath, and
 * lifting it activates the tracked item. The touch handlers share that tracked item as their only
 * record of the press. Items hold the enabled and selected state and the callback, and the sprite
 * and label kinds mirror the state in their child nodes.
 */
#include "engine/menu.h"

#include "engine/touch.h"

namespace engine {

// --- MenuItem ------------------------------------------------------------------

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

void MenuItem::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // A disabled item loses its highlight, so it does not look pressed when enabled again.
    if (!enabled_) selected_ = false;
    markSceneChanged();
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    Callback cb = callback_;  // the callback may replace or free this item
    cb();
}

// --- MenuItemSprite --------------------------------------------------------------

Ref<MenuItemSprite> MenuItemSprite::create(Ref<Node> normal, Callback cb) {
    return create(std::move(normal), nullptr, nullptr, std::move(cb));
}

Ref<MenuItemSprite> MenuItemSprite::create(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled,
                                           Callback cb) {
    Ref<MenuItemSprite> item = make<MenuItemSprite>();
    item->initWithNodes(std::move(normal), std::move(selected), std::move(disabled), std::move(cb));
    return item;
}

bool MenuItemSprite::initWithNodes(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled, Callback cb) {
    setCallback(std::move(cb));
    setNormalImage(std::move(normal));
    setSelectedImage(std::move(selected));
    setDisabledImage(std::move(disabled));
    return normal_ != nullptr;
}

// Aligns the picture's bottom-left corner with the item's, whatever anchor it came with.
void MenuItemSprite::placeImage(Node* image) {
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    addChild(image);
}

void MenuItemSprite::setNormalImage(Ref<Node> image) {
    // The old picture must leave the children before its pointer is replaced, or it would remain
    // as a child that updateImages() no longer hides.
    if (normal_) removeChild(normal_);
    normal_ = std::move(image);
    if (normal_) {
        placeImage(normal_);
        // Only the normal picture sets the item's size, so the touch area stays the same while
        // another state is shown.
        setContentSize(normal_->getContentSize());
    }
    updateImages();
}

void MenuItemSprite::setSelectedImage(Ref<Node> image) {
    if (selected_) removeChild(selected_);
    selected_ = std::move(image);
    if (selected_) placeImage(selected_);
    updateImages();
}

void MenuItemSprite::setDisabledImage(Ref<Node> image) {
    if (disabled_) removeChild(disabled_);
    disabled_ = std::move(image);
    if (disabled_) placeImage(disabled_);
    updateImages();
}

void MenuItemSprite::updateImages() {
    // The fallback: a state without a picture of its own shows the normal one. Here selected_ is a
    // picture; the pressed flag is read through isSelected().
    Node* shown = normal_;
    if (!isEnabled() && disabled_)
        shown = disabled_;
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_;
    for (Node* n : {normal_.get(), selected_.get(), disabled_.get()})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::setEnabled(bool enabled) {
    // The base changes the state first, because updateImages() reads it.
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

// --- MenuItemLabel ---------------------------------------------------------------

Ref<MenuItemLabel> MenuItemLabel::create(Ref<Label> label, Callback cb) {
    Ref<MenuItemLabel> item = make<MenuItemLabel>();
    item->initWithLabel(std::move(label), std::move(cb));
    return item;
}

bool MenuItemLabel::initWithLabel(Ref<Label> label, Callback cb) {
    setCallback(std::move(cb));
    label_ = std::move(label);
    if (!label_) return false;
    enabledColor_ = label_->getColor();
    label_->setAnchorPoint({0, 0});
    label_->setPosition(0, 0);
    addChild(label_);
    // The item has to match its text's size, since touches are tested against the item.
    setContentSize(label_->getContentSize());
    return true;
}

void MenuItemLabel::setString(const std::string& text) {
    if (!label_) return;
    label_->setString(text);
    setContentSize(label_->getContentSize());
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Only a real change may pass: disabling twice would save the grey as the enabled colour. The
    // test needs the old state, so the base call comes last.
    if (label_ && enabled != isEnabled()) {
        // Saved at this moment so that a colour given to the label after init is the one restored.
        if (!enabled) enabledColor_ = label_->getColor();
        label_->setColor(enabled ? enabledColor_ : Color3B{126, 126, 126});
    }
    MenuItem::setEnabled(enabled);
}

// --- Menu ------------------------------------------------------------------------

Ref<Menu> Menu::create() {
    Ref<Menu> m = make<Menu>();
    m->init();
    return m;
}

Ref<Menu> Menu::create(const std::vector<Ref<MenuItem>>& items) {
    Ref<Menu> m = create();
    for (const Ref<MenuItem>& item : items) m->addItem(item);
    return m;
}

bool Menu::init() {
    Layer::init();
    Ref<TouchListener> l = TouchListener::create();
    l->setSwallowTouches(true);
    // The handlers capture this without owning it, so the listener must not call them once the
    // menu is gone.
    l->onTouchBegan = [this](Touch* t, TouchEvent*) { return touchBegan(t->getLocation()); };
    l->onTouchMoved = [this](Touch* t, TouchEvent*) { touchMoved(t->getLocation()); };
    l->onTouchEnded = [this](Touch* t, TouchEvent*) { touchEnded(t->getLocation()); };
    l->onTouchCancelled = [this](Touch*, TouchEvent*) { touchCancelled(); };
    removeTouchListeners();  // init may run again
    addTouchListener(l);
    return true;
}

// Only touchBegan() checks this flag, so a press already under way carries on.
void Menu::setEnabled(bool enabled) { enabled_ = enabled; }

MenuItem* Menu::itemAt(Vec2 world) const {
    const auto& children = getChildren();
    // Goes from last to first, so of two overlapping items the later child gets the touch.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isEnabled() || !item->isVisible()) continue;
        if (item->containsWorldPoint(world) && item->isWorldPointUnclipped(world)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Vec2 world) {
    // Returning false leaves the touch unclaimed for other listeners.
    if (!enabled_ || !isEffectivelyVisible()) return false;
    MenuItem* item = itemAt(world);
    if (!item) return false;
    tracked_ = item;
    item->selected();
    return true;
}

void Menu::touchMoved(Vec2 world) {
    MenuItem* item = itemAt(world);
    // Also returns when both are null, as when the finger moves over empty space.
    if (item == tracked_.get()) return;
    if (tracked_) tracked_->unselected();
    // May become null off the items; the touch is still followed, and sliding onto an item selects
    // it.
    tracked_ = item;
    if (tracked_) tracked_->selected();
}

void Menu::touchEnded(Vec2 world) {
    // The local reference keeps the item alive while its callback runs, even if that removes it
    // from the menu. The tracked item is cleared first, so the callback finds no press in
    // progress.
    Ref<MenuItem> item = std::move(tracked_);
    tracked_ = nullptr;
    if (!item) return;
    item->unselected();
    // Pushed only when the touch ends on it and it is still part of this menu.
    if (item->getParent() == this && item->isEnabled() && item->isVisible() &&
        item->containsWorldPoint(world))
        item->activate();
}

// Drops the highlight without activating anything.
void Menu::touchCancelled() {
    if (tracked_) tracked_->unselected();
    tracked_ = nullptr;
}

}  // namespace engine
