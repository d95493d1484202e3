#pragma once

namespace engine {

// The app's lifecycle as the host reports it; the game's delegate derives
// from it. Exactly one exists; the host calls these on the game thread.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The delegate, or null before it is made.
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void applicationScreenSizeChanged(int width, int height) = 0;
};

}  // namespace engine
