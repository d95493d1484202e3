/*
 * Connects the application's life-cycle events to the director, the game scene and the sound
 * manager. Each handler looks the game up afresh through gameLayer() and does without it when
 * there is none. The content scale follows from the window's short side in three places: before
 * the launch, at the launch and on a size change.
 */
#include "app/app_delegate.h"

#include "engine/director.h"
#include "engine/scene.h"
#include "engine/view.h"
#include "game/solitaire.h"
#include "records/header.h"
#include "shell/footer.h"
#include "shell/menu_window.h"
#include "sound/facade/dnsound_manager.h"

#include <algorithm>

namespace {

// Assets are made for a screen whose short side is 640 points.
float contentScaleFor(float width, float height) { return 640.0f / std::min(width, height); }

// The launch and a size change both call this, so whichever comes first makes the view and the
// other keeps it.
void ensureView() {
    auto& director = engine::Director::getInstance();
    if (!director.getView()) director.setView(engine::View::create("My Game", director.getWinSize()));
}

}  // namespace

// The game is taken to be the last child of the running scene; a last child of another type gives
// null through the cast.
Solitaire* AppDelegate::gameLayer() {
    auto* scene = engine::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<Solitaire*>(scene->getChildren().back().get());
}

std::vector<engine::Ref<engine::Texture>> AppDelegate::decodeFirstImagesAhead(int width, int height) {
    auto& director = engine::Director::getInstance();
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    director.setWinSize({w, h});
    // At 1280x720 the short side is 720, so the scale is 640 / 720, about 0.889.
    director.setContentScaleFactor(contentScaleFor(w, h));
    return Solitaire::decodeThemeImagesAhead();
}

bool AppDelegate::applicationDidFinishLaunching() {
    ensureView();
    auto& director = engine::Director::getInstance();
    auto size = director.getView()->getFrameSize();
    director.setContentScaleFactor(contentScaleFor(size.width, size.height));
    director.setAnimationInterval(1.0 / 60.0);
    director.runWithScene(Solitaire::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance().stopAnimation();
    // A game that is already paused is left alone, so pause() does not run a second time.
    if (Solitaire* game = gameLayer(); game && !game->getPaused()) game->pause();
    DNSoundManager::getInstance()->suspend();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance().startAnimation();
    if (Solitaire* game = gameLayer()) {
        // The open window, the header and the footer build themselves again.
        if (game->getOpenWindow() && game->getHeader() && game->getFooter()) {
            game->getOpenWindow()->init();
            game->getHeader()->init();
            game->getFooter()->init();
        }
        game->resume();
    }
    DNSoundManager::getInstance()->resume();
}

void AppDelegate::applicationScreenSizeChanged(int width, int height) {
    ensureView();
    auto& director = engine::Director::getInstance();
    auto* view = director.getView();
    view->setViewport({0, 0, static_cast<float>(width), static_cast<float>(height)});
    view->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    view->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height));
    // A turned phone keeps its short side; a desktop window need not, and
    // everything is sized from the short side as at the launch.
    const float scale = contentScaleFor(static_cast<float>(width), static_cast<float>(height));
    Solitaire* game = gameLayer();
    // Turning 720x1280 to 1280x720 gives exactly the same scale, so only the redraw below runs; a
    // desktop window shortened to 600 points high goes through here.
    if (scale != director.getContentScaleFactor()) {
        director.setContentScaleFactor(scale);
        if (game) game->contentScaleChanged();
    }
    if (game) game->redraw(false);
}
