#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "shell/menu_window.h"

// The custom combination: any of the four standard card themes with any of
// the four standard backdrops. A stored seasonal theme opens its row on a
// page of its own, left by either arrow. A touch outside the window goes back.
class CustomMenu : public MenuWindow {
public:
    static engine::Ref<CustomMenu> create(WindowOwner* owner);
    explicit CustomMenu(WindowOwner* owner);

    bool init() override;
    bool TouchesBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    const char* getClassName() const override { return "CustomMenu"; }

    // index into themeNameTable.
    void cardPushed(int index);
    void bgPushed(int index);
    // step -1 for the left arrow, +1 for the right.
    void cardArrowPushed(int step);
    void bgArrowPushed(int step);

    int getCardPage() const { return cardPage_; }
    int getBackdropPage() const { return backdropPage_; }
    engine::Sprite* getCardSelector() const { return cardSelector_; }
    engine::Sprite* getBackdropSelector() const { return backdropSelector_; }
    engine::Sprite* getPreview() const { return preview_; }
    const std::vector<engine::Ref<engine::MenuItem>>& getThumbnails(bool cards) const {
        return cards ? cardThumbs_ : backdropThumbs_;
    }

private:
    void placeFrame();
    void addRows();
    void addPreview();
    // One row of thumbnails (cards or backdrops) at height y of the window.
    void buildRow(bool cards, float y, float scale);
    // Shows the row's page: thumbnails and selector on page 0, only the arrows otherwise.
    void showPage(bool cards);

    engine::Ref<engine::Sprite> cardSelector_, backdropSelector_;
    engine::Ref<engine::Sprite> preview_;
    float columnWidth_ = 0;
    engine::Size selectorBox_;  // the selector as drawn: a card thumbnail fills it
    int cardPage_ = 0, backdropPage_ = 0;
    engine::Ref<engine::MenuItem> cardLeft_, cardRight_, backdropLeft_, backdropRight_;
    std::vector<engine::Ref<engine::MenuItem>> cardThumbs_, backdropThumbs_;
    // All of the window's items: four arrows and eight thumbnails.
    std::vector<engine::Ref<engine::MenuItem>> allItems_;
};
