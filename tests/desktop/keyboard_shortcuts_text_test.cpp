#include "text/keyboard_shortcuts.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Every key line in both languages names a key and says what it does; the
// keys are the same in both.
TEST(KeyboardShortcutTextTest, BothLanguagesListTheSameKeys) {
    for (int line = 1; line < texts::kKeyboardShortcutLines; ++line) {
        const std::string en = texts::keyboardShortcutLine(0, line),
                          ja = texts::keyboardShortcutLine(1, line);
        const auto enTab = en.find('\t'), jaTab = ja.find('\t');
        ASSERT_NE(enTab, std::string::npos) << line;
        ASSERT_NE(jaTab, std::string::npos) << line;
        EXPECT_GT(en.size(), enTab + 1) << line;
        EXPECT_GT(ja.size(), jaTab + 1) << line;
        if (line != 1 && line != 5) {  // arrows, space
            EXPECT_EQ(en.substr(0, enTab), ja.substr(0, jaTab)) << line;
        }
    }
    EXPECT_STREQ(texts::keyboardShortcutLine(0, texts::kKeyboardShortcutLines), "");
    EXPECT_STREQ(texts::keyboardShortcutLine(1, -1), "");
}

}  // namespace
