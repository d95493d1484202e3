#pragma once
#include <vector>

#include "engine/application.h"
#include "engine/ref.h"
#include "engine/texture.h"

class Solitaire;

// The application object: sets the view up and runs the one game scene.
class AppDelegate : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationScreenSizeChanged(int width, int height) override;

    // The game layer of the running scene, or null.
    static Solitaire* gameLayer();

    // Before the launch, on a window of width x height: starts decoding the
    // stored theme's images in the form the first frame draws them, with the
    // content scale the launch sets. The caller holds them until the scene
    // is made, which then finds them decoding.
    static std::vector<engine::Ref<engine::Texture>> decodeFirstImagesAhead(int width, int height);
};
