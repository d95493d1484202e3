#pragma once
#include <string>

#include "engine/label.h"
#include "engine/sprite.h"
#include "shell/menu_window.h"

// The window of complete themes: each picture loads one theme name for the
// cards and the backdrop. The custom combination behind the last button
// stays locked until three daily challenges are won. A touch outside the
// window goes back.
class StyleMenu : public MenuWindow {
public:
    static engine::Ref<StyleMenu> create(WindowOwner* owner);
    explicit StyleMenu(WindowOwner* owner);

    bool init() override;
    bool TouchesBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    const char* getClassName() const override { return "StyleMenu"; }

    bool getOpen() override { return styleOpen_; }
    void setOpen(bool open) override { styleOpen_ = open; }

    // Loads the theme, saves it and rebuilds the window (and the footer).
    void stylePushed(const std::string& name);
    void customPushed();

    engine::Sprite* getPreview() const { return preview_; }
    // The picture of the custom button: "CustomTheme" or "lock".
    const std::string& getCustomFrame() const { return customFrame_; }
    // The theme in use: the frame around its button (null when it has none
    // shown) and its name as the window shows it.
    engine::Sprite* getActiveMark() const { return activeMark_; }
    std::string getActiveName() const { return activeName_ ? activeName_->getString() : ""; }

    // Daily wins that unlock the custom combination.
    static constexpr int kWinsToUnlock = 3;

private:
    // The theme buttons, for the menu and the mark of the one in use.
    struct Themes {
        engine::Ref<engine::MenuItem> classic, modern, fantasy, halloween, custom, special, christmas;
        float row2 = 0;
    };
    void placeFrame();
    void placePreview();
    // The title and the separator; returns the separator's foot.
    float addHeading();
    Themes addThemes(float separatorFoot);
    void markActiveTheme(const Themes& themes);
    engine::Ref<engine::MenuItem> themeButton(engine::Ref<engine::Sprite> picture, float scale,
                                              const std::string& callback, const std::string& caption,
                                              std::function<void()> fn);

    std::size_t itemIndex(const engine::MenuItem* item) const;

    bool styleOpen_ = false;
    engine::Ref<engine::Sprite> activeMark_;
    engine::Ref<engine::Label> activeName_;
    engine::Ref<engine::Sprite> preview_;
    std::string customFrame_;
};
