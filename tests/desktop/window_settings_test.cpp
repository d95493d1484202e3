/*
 * Takes a window placement through text and back in memory, hands the parser texts it must refuse,
 * then changes the process's environment to see which path the settings get.
 */
#include "desktop/window_settings.h"

#include <gtest/gtest.h>
#include <cstdlib>

namespace {

TEST(WindowSettingsTest, WhatIsWrittenReadsBackAndTheFolderFollowsTheEnvironment) {
    engine::sdl::WindowPlacement p;
    p.width = 1000;
    p.height = 640;
    p.positioned = true;
    p.x = -20;
    p.y = 30;
    p.fullscreen = true;
    auto back = parseWindowSettings(formatWindowSettings(p));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 1000);
    EXPECT_EQ(back->height, 640);
    EXPECT_TRUE(back->positioned);
    EXPECT_EQ(back->x, -20);
    EXPECT_EQ(back->y, 30);
    EXPECT_TRUE(back->fullscreen);
    p.positioned = false;
    back = parseWindowSettings(formatWindowSettings(p));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->positioned);

    // One broken rule loses the whole record: y=3 without an x is refused although both sizes are
    // sound, and so is width=5 with a space after it.
    for (const char* bad : {"", "width=10\n", "width=0\nheight=5\n", "width=99999\nheight=5\n",
                            "width=5\nheight=5\nfullscreen=2\n", "width=5\nheight=5\ncolour=3\n",
                            "width=5 \nheight=5\n", "width=5\nheight=5\ny=3\n",
                            "width=5\nheight=5\nx=-2147483648\ny=0\n", "width=5\nheight=5\nx=0\ny=100001\n"})
        EXPECT_FALSE(parseWindowSettings(bad)) << bad;

    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied before the first setenv, because the pointers from getenv may stop being valid once
    // the environment changes; afterwards they are only tested for null.
    const std::string saved = oldConfig ? oldConfig : "", savedHome = oldHome ? oldHome : "";
    setenv("XDG_CONFIG_HOME", "/tmp/c", 1);
    EXPECT_EQ(windowSettingsPath(), "/tmp/c/verdanell/window.conf");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(windowSettingsPath(), "/home/p/.config/verdanell/window.conf");
    if (oldConfig) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
