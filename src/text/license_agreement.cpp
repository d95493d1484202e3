#include "text/text_tables.h"

namespace {

// The licence agreement shown in the help window: a title, the line naming
// the product, three preamble paragraphs, then six articles, each a heading
// followed by its paragraphs.
constexpr auto kLicenseAgreement = std::to_array<const char*>({
    // English
    "License Agreement\n",
    "This License Agreement (the \"Agreement\") applies to the game application \"Verdanell\" and to all data, images, sounds and texts that come with it (together, the \"Content\").",
    "Please read this Agreement carefully before you use the Content. By downloading, installing or using the Content, you agree to be bound by this Agreement.",
    "If you do not agree to this Agreement, do not download, install or use the Content, and delete it from your device.",
    "The publisher of the Content (the \"Publisher\") may change this Agreement when necessary. The changed Agreement takes effect when it is shown in the Content, and your further use of the Content means that you accept it.",
    "Article 1 (License to Use)",
    "1.\tThe Publisher grants you a non-exclusive, non-transferable right to use the Content on devices that you own or control, for your own personal and non-commercial use, under the terms of this Agreement.",
    "2.\tYou may not sub-license, lend, rent, sell or otherwise make the Content available to any third party.",
    "Article 2 (Ownership of Rights)",
    "All copyrights, trademarks and other intellectual property rights in the Content belong to the Publisher or to the rightful owners who license them to the Publisher. This Agreement does not transfer any of these rights to you.",
    "Article 3 (Warranty and Disclaimer)",
    "1.\tThe Content is provided \"as is\". The Publisher makes no warranty of any kind that the Content is free of errors, that it fits any particular purpose, or that it will run on every device.",
    "2.\tThe Publisher is not liable for any damage that arises from the use of the Content or from being unable to use it, including the loss of data and damage to devices, except where such liability cannot be excluded by law.",
    "3.\tThe Publisher may change, suspend or end the Content, in whole or in part, at any time without notice, and is not liable for any damage this may cause.",
    "Article 4 (Prohibitions)",
    "When you use the Content, you must not do any of the following:",
    "1.\tCopy, modify, translate or adapt the Content, in whole or in part.",
    "2.\tReverse engineer, decompile or disassemble the Content.",
    "3.\tRemove or change any notice of copyright or other rights in the Content.",
    "4.\tSell, rent, lend, distribute or transmit the Content to third parties.",
    "5.\tUse the Content for commercial purposes without the Publisher's prior written consent.",
    "6.\tInfringe the copyrights, trademarks or other rights of the Publisher or of third parties.",
    "7.\tDamage the honour, reputation or credit of the Publisher or of third parties.",
    "8.\tUse tools or methods that alter the behaviour of the Content, or cheat in scores, rankings or achievements.",
    "9.\tGain unauthorised access to the servers or networks used by the Content, or disturb their operation.",
    "10.\tSend harmful programs or data through the Content.",
    "11.\tCollect or store personal information of other users without their consent.",
    "12.\tPretend to be the Publisher or another person.",
    "13.\tUse the Content for any act that breaks the law or public order and morals.",
    "14.\tHelp or encourage any of the acts above.",
    "15.\tAny other act that the Publisher reasonably considers inappropriate.",
    "Article 5 (Governing Law)",
    "This Agreement is governed by the laws of Japan. Any dispute that arises from this Agreement or from the Content shall be brought before the court that has jurisdiction over the Publisher's place of business as the court of first instance.",
    "Article 6 (Language)",
    "This Agreement is written in Japanese and in English. If the two versions differ, the Japanese version prevails.",

    // Japanese
    "使用許諾契約書\n",
    "本使用許諾契約書（以下「本契約」）は、ゲームアプリケーション「Verdanell」およびこれに付随するデータ、画像、音声、テキスト（以下、総称して「本コンテンツ」）に適用されます。",
    "本コンテンツをご利用になる前に、本契約をよくお読みください。本コンテンツをダウンロード、インストールまたは使用した時点で、お客様は本契約に同意したものとみなされます。",
    "本契約に同意いただけない場合は、本コンテンツをダウンロード、インストールまたは使用せず、お使いの端末から削除してください。",
    "本コンテンツの提供者（以下「当社」）は、必要に応じて本契約を変更することがあります。変更後の本契約は本コンテンツ内に表示した時点で効力を生じ、その後の本コンテンツのご利用をもって、お客様は変更に同意したものとみなされます。",
    "第1条（使用許諾）",
    "1.\t当社は、お客様が所有または管理する端末において、お客様個人の非営利目的に限り、本契約に従って本コンテンツを使用する非独占的かつ譲渡不能の権利をお客様に許諾します。",
    "2.\tお客様は、本コンテンツを第三者に再許諾、貸与、賃貸、販売その他の方法で利用させることはできません。",
    "第2条（権利の帰属）",
    "本コンテンツに関する著作権、商標権その他一切の知的財産権は、当社または当社に利用を許諾した正当な権利者に帰属します。本契約は、これらの権利をお客様に移転するものではありません。",
    "第3条（保証および免責）",
    "1.\t本コンテンツは現状有姿で提供されます。当社は、本コンテンツに誤りがないこと、特定の目的に適合すること、すべての端末で動作することについて、いかなる保証も行いません。",
    "2.\t当社は、法令により免責が認められない場合を除き、本コンテンツの使用または使用できなかったことにより生じたデータの消失、端末の故障その他一切の損害について責任を負いません。",
    "3.\t当社は、事前の通知なく、本コンテンツの全部または一部を変更、中断または終了することがあり、これによって生じた損害について責任を負いません。",
    "第4条（禁止事項）",
    "お客様は、本コンテンツの使用にあたり、次の行為を行ってはなりません。",
    "1.\t本コンテンツの全部または一部を複製、改変、翻訳または翻案する行為",
    "2.\t本コンテンツをリバースエンジニアリング、逆コンパイルまたは逆アセンブルする行為",
    "3.\t本コンテンツに含まれる著作権その他の権利の表示を削除または変更する行為",
    "4.\t本コンテンツを第三者に販売、賃貸、貸与、配布または送信する行為",
    "5.\t当社の事前の書面による承諾なく、本コンテンツを営利目的で使用する行為",
    "6.\t当社または第三者の著作権、商標権その他の権利を侵害する行為",
    "7.\t当社または第三者の名誉、信用を傷つける行為",
    "8.\t本コンテンツの動作を改変するツールや方法を用いる行為、またはスコア、ランキング、実績を不正に操作する行為",
    "9.\t本コンテンツが利用するサーバーやネットワークに不正にアクセスし、またはその運営を妨害する行為",
    "10.\t本コンテンツを通じて有害なプログラムやデータを送信する行為",
    "11.\t他のお客様の個人情報を同意なく収集または蓄積する行為",
    "12.\t当社または他人になりすます行為",
    "13.\t法令または公序良俗に反する行為に本コンテンツを使用する行為",
    "14.\t前各号の行為を援助または助長する行為",
    "15.\tその他、当社が合理的に不適切と判断する行為",
    "第5条（準拠法）",
    "本契約は日本法に準拠します。本契約または本コンテンツに関して生じた紛争については、当社の所在地を管轄する裁判所を第一審の専属的合意管轄裁判所とします。",
    "第6条（言語）",
    "本契約は日本語および英語で作成されます。両者の内容に相違がある場合は、日本語版が優先します。",
});
static_assert(kLicenseAgreement.size() == texts::kLanguages * texts::kLicenseLines);

}  // namespace

// The text says that the Japanese version prevails where the two differ, so a change of wording in
// one block needs the matching change in the other. The copy is made from a compile-time constant,
// so the table is filled before any start-up code that runs in other sources can read it.
const std::array<const char*, texts::kLanguages * texts::kLicenseLines> licenseAgreementTable = kLicenseAgreement;
