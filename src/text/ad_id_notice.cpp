/*
 * Holds the advertising identifier notice as one flat array, the five English lines first and the
 * five Japanese ones after them. Line n of the Japanese text is therefore entry 5 + n, and its
 * heading is entry 5. The text is written in a private constant whose length the compiler counts,
 * checked, and then copied into the table that other code reads.
 */
#include "text/text_tables.h"

namespace {

// How the advertising identifier of the device is used: a heading and four
// paragraphs, shown with the licence agreement.
constexpr auto kAdIdNotice = std::to_array<const char*>({
    // English
    "Usage of Android Advertising ID:\n",
    "This app uses the Android Advertising ID, a resettable identifier provided by the Android system, to show advertisements and recommended apps and to measure how well they work.",
    "The Advertising ID is not linked to your name, e-mail address, phone number or any other information that identifies you personally, and it is not combined with such information.",
    "The Advertising ID is used only for advertising and analytics, in line with the Google Play Developer Program Policies, and it may be shared with our advertising partners for these purposes only.",
    "You can reset your Advertising ID, or opt out of interest-based advertising, at any time in the Google settings of your device. The app respects these settings.",

    // Japanese
    "Android 広告 IDの利用について：\n",
    "本アプリは、広告およびおすすめアプリの表示と、その効果の測定のために、Androidシステムが提供するリセット可能な識別子である Android 広告 ID を利用します。",
    "Android 広告 ID は、お客様の氏名、メールアドレス、電話番号など個人を特定できる情報とは関連付けられず、これらの情報と組み合わせて利用されることもありません。",
    "Android 広告 ID は、Google Play デベロッパー プログラム ポリシーに従い、広告および分析の目的にのみ利用され、これらの目的に限り広告配信事業者と共有されることがあります。",
    "お客様は、端末の Google 設定から、いつでも Android 広告 ID をリセットし、またはインタレスト ベース広告をオプトアウトすることができます。本アプリはこれらの設定に従います。",
});
// Only the total of ten is compared. A paragraph added to one language needs its counterpart in
// the other and a new line count, or the second block no longer starts where the count says.
static_assert(kAdIdNotice.size() == texts::kLanguages * texts::kAdIdNoticeLines);

}  // namespace

const std::array<const char*, texts::kLanguages * texts::kAdIdNoticeLines> adIdNoticeTable = kAdIdNotice;
