#pragma once
// The game's one door to the sound engine: load the sound table and wait for
// its sounds, play the game's sounds, stop them, follow the app to the
// background and back.

#include "sound/facade/game_sound.h"

struct AAssetManager;

// The facade's published interface, kept although DNSoundManager is its one
// implementation and every caller goes through getInstance().
class IDNSoundManager {
public:
    virtual ~IDNSoundManager() = default;
    virtual bool init(const char* path) = 0;
    virtual bool isActive() = 0;
    virtual int loadAll() = 0;
    virtual int getNumLoading() = 0;
    virtual bool isLoadingDone() = 0;
    virtual int play(int index) = 0;
    virtual int play(const char* name) = 0;
    virtual int end() = 0;
    virtual void suspend() = 0;
    virtual void resume() = 0;
    virtual int stop(int label) = 0;
    virtual int stopBGM() = 0;
    virtual int stopSE() = 0;
    virtual int getLabelNum() = 0;
    virtual bool loadSdtBlock(const char* path) = 0;
};

class DNSoundManager : public IDNSoundManager {
public:
    // Made on first use, never destroyed.
    static DNSoundManager* getInstance();
    // The asset manager the table and sound files are read through. The host
    // (or the Java bridge on a device) sets it before the game scene is made.
    static void setAssetManager(AAssetManager* manager);

    // How long loadSdtBlock waits for the sound thread, and then for every
    // sound to be decoded, before it gives up (ms). Given up on an engine
    // still starting, the load is queued by the first play that finds it running.
    static constexpr int kStartWaitMs = 5000;
    static constexpr int kLoadWaitMs = 10000;
    // Tests shorten the first wait; 0 restores kStartWaitMs.
    static void setStartWaitMs(int ms);

    bool init(const char* path) override;
    bool isActive() override;
    int loadAll() override;
    int getNumLoading() override;
    bool isLoadingDone() override;
    // 0 and nothing queued while the player has switched sound off.
    int play(int index) override;
    // Does not ask the sound switch: the game's own sounds all go through
    // play(index), and callers by name (tools, tests) keep this long-standing form.
    int play(const char* name) override;
    int play(GameSound sound) { return play(static_cast<int>(sound)); }
    int end() override;
    void suspend() override;
    void resume() override;
    int stop(int label) override;
    int stopBGM() override;
    int stopSE() override;
    int getLabelNum() override;
    bool loadSdtBlock(const char* path) override;

private:
    DNSoundManager() = default;
};
