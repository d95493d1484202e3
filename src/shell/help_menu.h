#pragma once
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "shell/menu_button.h"
#include "shell/menu_window.h"
#include "text/text_id.h"

// The help window: the rules and scoring, the open-source notices, or the
// terms of service, in a vertically scrolling view. A view is built last line
// first, behind a turning loader, a few milliseconds of lines per frame, so
// even the longest is ready quickly and never holds up a frame. A touch
// outside the window goes back.
class HelpMenu : public MenuWindow {
public:
    // What the window shows (getHelpMode).
    enum HelpMode { kHelpRules = 1, kHelpNotices = 2, kHelpTerms = 3 };
    // Which table the builder is reading.
    enum TextMode {
        kIdle = 0,
        kTextRules = 1,
        kTextNotices = 2,
        kTextLicense = 3,
        kTextAdIdNotice = 4,
        kTextKeys = 5
    };

    static engine::Ref<HelpMenu> create(WindowOwner* owner);
    // The desktop game has a keyboard: its keys close the rules view, above
    // the support button. Off on a device.
    static void setShowsKeys(bool shown) { showsKeys_ = shown; }
    // How long one frame may spend adding lines, in ms; at least one line is
    // added each frame, so 0 builds one line per frame.
    static constexpr double kDefaultFrameBudgetMs = 3;
    static void setFrameBudgetMs(double ms) { frameBudgetMs_ = ms; }
    explicit HelpMenu(WindowOwner* owner);

    bool init() override;
    // Adds the next lines while a view is being built.
    void update(float dt) override;
    double secondsUntilUpdateMatters() const override { return isBuilding() ? 0 : engine::kNoDeadline; }
    bool TouchesBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    const char* getClassName() const override { return "HelpMenu"; }

    virtual int getHelpMode() { return helpMode_; }
    virtual void setHelpMode(int mode) { helpMode_ = mode; }

    // Shows another view and builds it anew.
    void switchMode(int mode);
    void launchSupport();
    // Starts building the view of the help mode.
    void populate();

    // True while lines are still being added.
    bool isBuilding() const { return textMode_ != kIdle; }
    int getTextMode() const { return textMode_; }
    engine::ScrollView* getScrollView() const { return scrollView_; }
    engine::Node* getContent() const { return content_; }
    engine::Sprite* getLoader() const { return loader_; }
    float getViewHeight() const { return viewHeight_; }

private:
    static inline bool showsKeys_ = false;
    static inline double frameBudgetMs_ = kDefaultFrameBudgetMs;
    // Adds one line of the table being read; ends the build after its first.
    void addNextLine();
    // A left-aligned line wrapped to the content's width, its bottom at the cursor.
    void addLine(const char* text);
    // A heading of the rules with its bar below it.
    void addHeading(const char* text, bool first);
    // The bar and the title that end a long text.
    void addTitle(texts::TextId text);
    engine::Ref<engine::Sprite> addBar(float width, float x);
    void finishBuild();

    int helpMode_ = kHelpRules;
    int textMode_ = kIdle;
    int lineIndex_ = 0;
    float yCursor_ = 0;
    float viewHeight_ = 0;
    float contentWidth_ = 0;
    engine::Ref<engine::Node> content_;
    engine::Ref<engine::ScrollView> scrollView_;
    engine::Ref<engine::Sprite> loader_;
    engine::Ref<MenuButton> licenseButton_, termsButton_, supportButton_;
};
