#pragma once
#include <functional>
#include <vector>

#include "engine/label.h"
#include "engine/layer.h"

namespace engine {

// A pushable entry of a Menu. Anchor (0.5, 0.5); its content size is its image's.
class MenuItem : public Node {
public:
    using Callback = std::function<void()>;

    MenuItem();
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    // A disabled item ignores touches and shows its disabled image.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    // Touch feedback (finger down on the item / moved off it) and the push.
    virtual void selected();
    virtual void unselected();
    virtual void activate();

protected:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item showing a node (a sprite, a layer of several sprites, ...): the
// normal node always, the selected / disabled node instead when given.
class MenuItemSprite : public MenuItem {
public:
    static Ref<MenuItemSprite> create(Ref<Node> normal, Callback cb);
    static Ref<MenuItemSprite> create(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled, Callback cb);
    bool initWithNodes(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled, Callback cb);

    Node* getNormalImage() const { return normal_; }
    void setNormalImage(Ref<Node> image);
    void setSelectedImage(Ref<Node> image);
    void setDisabledImage(Ref<Node> image);

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

private:
    void placeImage(Node* image);
    void updateImages();
    Ref<Node> normal_, selected_, disabled_;
};

// An item showing a label; grey while disabled.
class MenuItemLabel : public MenuItem {
public:
    static Ref<MenuItemLabel> create(Ref<Label> label, Callback cb);
    bool initWithLabel(Ref<Label> label, Callback cb);
    Label* getLabel() const { return label_; }
    void setString(const std::string& text);
    void setEnabled(bool enabled) override;

private:
    Ref<Label> label_;
    Color3B enabledColor_;
};

// Holds menu items as children and pushes the one the touch began on when
// it ends over it. Swallows touches that hit an enabled, visible item.
// Position (0, 0), anchor (0, 0).
class Menu : public Layer {
public:
    static Ref<Menu> create();
    static Ref<Menu> create(const std::vector<Ref<MenuItem>>& items);
    bool init() override;

    void addItem(Ref<MenuItem> item) { addChild(item); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The topmost enabled, visible item under the world point, or null.
    MenuItem* itemAt(Vec2 world) const;

private:
    bool touchBegan(Vec2 world);
    void touchMoved(Vec2 world);
    void touchEnded(Vec2 world);
    void touchCancelled();
    bool enabled_ = true;
    Ref<MenuItem> tracked_;
};

}  // namespace engine
