/*
 * Checks how key names such as "ctrl+z" are read, both directly and as the argument of a script's
 * key command. A table drives the direct test: a name gives either nothing or a lower-case key
 * with its modifier flags. The script test shows that the same names are checked while the script
 * is parsed, so a bad one fails before anything is played.
 */
#include "desktop/key_name.h"
#include "desktop/script.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyNameTest, NamesWithModifiersAndUnknownKeys) {
    struct Case {
        const char* text;
        bool valid;
        const char* name;
        bool ctrl, shift;
    };
    // Modifiers may come in any order and case, so "Ctrl+N" gives n with ctrl set. A modifier
    // without a key, an unknown modifier and an unknown key are all refused.
    const Case cases[] = {
        {"escape", true, "escape", false, false},
        {"ctrl+z", true, "z", true, false},
        {"Ctrl+N", true, "n", true, false},
        {"shift+ctrl+enter", true, "enter", true, true},
        {"f11", true, "f11", false, false},
        {"space", true, "space", false, false},
        {"h", true, "h", false, false},
        {"ctrl+", false, "", false, false},
        {"f12", false, "", false, false},
        {"alt+z", false, "", false, false},
        {"", false, "", false, false},
        {"zz", false, "", false, false},
        {"PageUp", true, "pageup", false, false},
        {"pagedown", true, "pagedown", false, false},
        {"home", true, "home", false, false},
        {"shift+end", true, "end", false, true},
    };
    for (const Case& c : cases) {
        auto key = parseKeyName(c.text);
        // ASSERT stops the test on a mismatch; the fields below are then read only where a key was
        // expected and found.
        ASSERT_EQ(key.has_value(), c.valid) << c.text;
        if (!key) continue;
        EXPECT_EQ(key->name, c.name) << c.text;
        EXPECT_EQ(key->ctrl, c.ctrl) << c.text;
        EXPECT_EQ(key->shift, c.shift) << c.text;
    }
}

TEST(KeyNameTest, AScriptNamesOneKnownKeyPerLine) {
    std::string error;
    auto script = parseScript("key ctrl+z\nkey escape\n", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands.size(), 2u);
    EXPECT_EQ(script->commands[0].kind, ScriptCommand::Kind::Key);
    // The command keeps the key's text as written, in path, and not the parsed key.
    EXPECT_EQ(script->commands[0].path, "ctrl+z");
    // No key, an unknown key and two keys: all get the same message.
    for (const char* bad : {"key\n", "key f12\n", "key a b\n"}) {
        EXPECT_FALSE(parseScript(bad, error)) << bad;
        EXPECT_NE(error.find("1: key wants"), std::string::npos) << error;
    }
}

}  // namespace
