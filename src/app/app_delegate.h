#pragma once
#include "engine/application.h"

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
};
