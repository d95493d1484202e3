// The generated sheets and images: complete, well-formed, and sized for the table layout.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "asset_index.h"
#include "parts_names.h"

namespace {

// The folder is scanned on first use and the result is kept for the whole run, so references and
// pointers into it stay valid across tests.
const AssetIndex& assets() {
    static const AssetIndex index = indexAssets(VERDANELL_TEST_ASSETS_DIR);
    return index;
}

// An unknown plist gives an empty sheet, so callers see empty names and missing frames and need no
// case of their own.
const SheetInfo& sheet(const std::string& plist) {
    static const SheetInfo empty;
    auto it = assets().sheets.find(plist);
    return it == assets().sheets.end() ? empty : it->second;
}

// Null means that the sheet or the frame is missing; tests must check the pointer before they read
// a size from it.
const FrameInfo* frame(const std::string& plist, const std::string& name) {
    const auto& frames = sheet(plist).frames;
    auto it = frames.find(name);
    return it == frames.end() ? nullptr : &it->second;
}

bool exists(const std::string& file) { return assets().files.count(file) > 0; }

}  // namespace

TEST(AssetSheets, EveryPlistParsesAndEveryFrameLiesInsideItsTexture) {
    // Without this an empty folder would pass, because the loop below would have nothing to check.
    ASSERT_FALSE(assets().sheets.empty()) << "no plist in " << VERDANELL_TEST_ASSETS_DIR;
    for (const auto& [plist, s] : assets().sheets) {
        SCOPED_TRACE(plist);
        EXPECT_EQ(s.error, "");
        EXPECT_EQ(s.format, 2);
        // Ends the whole test on failure, as the checks below need the texture's real size.
        ASSERT_TRUE(exists(s.texture)) << "texture " << s.texture;
        int w = 0, h = 0;
        ASSERT_TRUE(pngSize(assets().root + "/" + s.texture, w, h));
        EXPECT_EQ(w, s.width);
        EXPECT_EQ(h, s.height);
        EXPECT_LE(std::max(w, h), 2048);
        // Copied into a vector because the overlap check needs positions: each frame is compared
        // only with those after it, so a pair is tested once.
        std::vector<std::pair<std::string, FrameInfo>> list(s.frames.begin(), s.frames.end());
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& [name, f] = list[i];
            SCOPED_TRACE(name);
            EXPECT_GT(f.w, 0);
            EXPECT_GT(f.h, 0);
            EXPECT_GE(f.x, 0);
            EXPECT_GE(f.y, 0);
            EXPECT_LE(f.x + f.w, w);
            EXPECT_LE(f.y + f.h, h);
            // The untrimmed size, turned back when stored rotated, is the source size.
            EXPECT_EQ(f.rotated ? f.h : f.w, f.sourceW);
            // For example, a rotated frame stored 200 wide and 142 high must have a source of 142
            // by 200.
            EXPECT_EQ(f.rotated ? f.w : f.h, f.sourceH);
            EXPECT_LE(f.colorX + f.colorW, f.sourceW);
            EXPECT_LE(f.colorY + f.colorH, f.sourceH);
            for (size_t j = i + 1; j < list.size(); ++j) {
                const FrameInfo& g = list[j].second;
                // Strict comparisons let frames touch: one at x 0 with width 10 and one at x 10
                // don't overlap, since 10 < 10 is false. All four must hold, as a gap along either
                // axis keeps two frames apart.
                const bool overlap = f.x < g.x + g.w && g.x < f.x + f.w && f.y < g.y + g.h && g.y < f.y + f.h;
                EXPECT_FALSE(overlap) << name << " overlaps " << list[j].first;
            }
        }
    }
}

TEST(AssetSheets, MenuTexturesShareTheOneFrameList) {
    const SheetInfo& menu = sheet("menu.plist");
    // A missing sheet has an empty texture name, so this also stops the test when menu.plist
    // itself is absent.
    ASSERT_EQ(menu.texture, "menu.png");
    int themed = 0;
    for (const auto& file : assets().files) {
        // The underscore leaves out menu.png itself, so only the themed variants are compared with
        // it.
        if (file.rfind("menu_", 0) != 0 || file.size() < 4 || file.substr(file.size() - 4) != ".png")
            continue;
        ++themed;
        int w = 0, h = 0;
        ASSERT_TRUE(pngSize(assets().root + "/" + file, w, h)) << file;
        // The frame positions come from the one plist, so they fit a themed texture only if its
        // size is the same.
        EXPECT_EQ(w, menu.width) << file;
        EXPECT_EQ(h, menu.height) << file;
    }
    EXPECT_GE(themed, 1) << "no theme has its own menu look";
    // "modern" keeps the classic look, so loadBG has a theme without its own texture to fall back from.
    EXPECT_FALSE(exists("menu_modern.png"));
}

TEST(AssetSheets, EveryNameThePartsGiveExists) {
    // Every theme has to offer the complete list of card frames, because each theme's names are
    // looked up in that theme's own sheet.
    for (const auto& theme : kThemes)
        for (const auto& name : cardSheetFrames())
            EXPECT_NE(frame("cards_" + theme + ".plist", name), nullptr) << "cards_" << theme << ": " << name;
    for (const auto& name : menuSheetFrames())
        EXPECT_NE(frame("menu.plist", name), nullptr) << "menu: " << name;
    for (const auto& file : plainFiles()) EXPECT_TRUE(exists(file)) << file;
    // A frame name in two sheets would be dropped from the cache with the wrong sheet.
    for (const auto& name : cardSheetFrames()) EXPECT_EQ(frame("menu.plist", name), nullptr) << name;
}

TEST(AssetSheets, CardsFitSevenAcrossPortraitAndTenAcrossLandscape) {
    for (const auto& theme : kThemes) {
        SCOPED_TRACE(theme);
        const std::string plist = "cards_" + theme + ".plist";
        const FrameInfo* back = frame(plist, "card_back");
        const FrameInfo* front = frame(plist, "card_front");
        // Both pointers are read from here on, so a missing frame has to end the test at this
        // point.
        ASSERT_TRUE(back && front);
        EXPECT_EQ(back->sourceW, front->sourceW);
        EXPECT_EQ(back->sourceH, front->sourceH);
        // Texture pixels are twice the points of a 640-point short side.
        const double width = back->sourceW / 2.0, height = back->sourceH / 2.0;
        // Portrait leaves (640 - 16) / 7 = 89.14 points for a card and landscape (1136 - 60) / 10
        // = 107.6, so portrait is the tighter limit. Together with the 97 percent check, source
        // widths from 173 to 178 pixels pass: 173 / 2 is 86.5, just above 86.47.
        const double portrait = (640 - 2 * 8) / 7.0, landscape = (1136 - 4 * 15) / 10.0;
        EXPECT_LE(width, portrait);
        EXPECT_GE(width, portrait * 0.97) << "cards are needlessly small";
        EXPECT_LE(width, landscape);
        // A card 178 pixels wide may therefore be 244 to 254 pixels high.
        EXPECT_NEAR(height / width, 1.4, 0.03);
        // The empty places and the block have to share the card's outline. Source sizes are
        // compared, so it doesn't matter how a frame was turned in the texture.
        for (const char* p : {"waste_empty", "card_block", "foundation_empty", "column_empty"}) {
            const FrameInfo* f = frame(plist, p);
            ASSERT_TRUE(f) << p;
            EXPECT_EQ(f->sourceW, back->sourceW) << p;
            EXPECT_EQ(f->sourceH, back->sourceH) << p;
        }
        const FrameInfo* glow = frame(plist, "card_glow");
        ASSERT_TRUE(glow);
        // The glow has to be larger in both directions, or a card of the same size would hide it.
        EXPECT_GT(glow->sourceW, back->sourceW);
        EXPECT_GT(glow->sourceH, back->sourceH);
    }
}

namespace {

// Centre picture placement of a face-up card, bottom-up, in texture pixels (ppp: pixels per point).
struct Rect {
    // Left, bottom, right and top edge; y grows upwards, unlike the frame positions in the sheets.
    double x0, y0, x1, y1;
};
// W and H are the card's size, w and h the picture's, and rankH the height of the tallest rank.
// Suit pictures, and court pictures of themes not named below, use the default: centred under the
// rank row at 0.9 of their size. With H 250 and rankH 50 the centre is at 100.
Rect pictureRect(const std::string& theme, bool court, double W, double H, double w, double h, double rankH,
                 double ppp) {
    double cx = W / 2, cy = (H - rankH) * 0.5, s = 0.9;
    if (court && theme == "classic")
        cx = W / 2, cy = H / 2, s = 1;
    else if (court && theme == "modern")
        cy = 2 * ppp + h * 0.5, s = 0.9;
    else if (court && theme == "fantasy")
        cx = W - w * 0.25, cy = h * 0.25, s = 0.5;
    else if (court && (theme == "halloween" || theme == "christmas"))
        cy = h * 0.68 * 0.5, s = 0.68;
    // The centres above are chosen to meet the edges: a fantasy court picture ends exactly at the
    // card's right and bottom edges, as w * 0.25 is half its scaled width, and halloween and
    // christmas ones stand on the bottom edge. A modern one starts 2 points plus 5 percent of its
    // height above it.
    return {cx - w * s / 2, cy - h * s / 2, cx + w * s / 2, cy + h * s / 2};
}

}  // namespace

TEST(AssetSheets, CentrePicturesStayOnTheCardAndClearOfTheIndex) {
    // From a 640-point short side (2 pixels per point) to 1280 points (1 pixel per point).
    for (double ppp : {2.0, 1280.0 / 1080.0, 1.0}) {
        for (const auto& theme : kThemes) {
            const std::string plist = "cards_" + theme + ".plist";
            const FrameInfo* front = frame(plist, "card_front");
            ASSERT_TRUE(front) << theme;
            const double W = front->sourceW, H = front->sourceH;
            // The tallest rank of both colours sets the limit for the whole theme, so no card
            // needs a check of its own. Names without a frame are skipped.
            double rankH = 0;
            for (const auto& n : kCardNames)
                for (const char* c : {"red_", "black_"})
                    if (const FrameInfo* r = frame(plist, c + n)) rankH = std::max<double>(rankH, r->sourceH);
            // The index row: rank and suit centred 8 points + half a rank below the top edge.
            const double indexBottom = H - (8 * ppp + rankH);
            // Each suit contributes its large suit picture, placed by the default rule, and three
            // court pictures, placed by the theme's rule.
            for (const auto& s : kSuitNames) {
                std::vector<std::pair<std::string, bool>> pictures = {{s + "_large", false}};
                for (const char* c : {"jack", "queen", "king"})
                    pictures.push_back({std::string(c) + "_" + s, true});
                for (const auto& [name, court] : pictures) {
                    const FrameInfo* p = frame(plist, name);
                    ASSERT_TRUE(p) << theme << " " << name;
                    const Rect r = pictureRect(theme, court, W, H, p->sourceW, p->sourceH, rankH, ppp);
                    SCOPED_TRACE(theme + " " + name + " at " + std::to_string(ppp) + " px/pt");
                    // Half a pixel is tolerated on every side, since scaled edges rarely fall on
                    // whole pixels.
                    EXPECT_GE(r.x0, -0.5);
                    EXPECT_LE(r.x1, W + 0.5);
                    EXPECT_GE(r.y0, -0.5);
                    // With H 250 and rankH 50 the index row ends at 184 for 2 pixels per point and
                    // at 192 for 1, so the coarser scale leaves the picture less room.
                    EXPECT_LE(r.y1, indexBottom + 0.5);
                }
            }
        }
    }
}

namespace {

// Mean colour of the opaque pixels of a frame, 0..1.
bool inkColour(const std::string& plist, const std::string& name, double rgb[3]) {
    // False means a missing frame, an unreadable texture or no opaque pixel; the output array is
    // then unchanged and must not be used. The stored rectangle is scanned as it lies, as turning
    // a frame doesn't alter its mean.
    const SheetInfo& s = sheet(plist);
    const FrameInfo* f = frame(plist, name);
    if (!f) return false;
    cairo_surface_t* tex = cairo_image_surface_create_from_png((assets().root + "/" + s.texture).c_str());
    if (cairo_surface_status(tex) != CAIRO_STATUS_SUCCESS) return false;
    const unsigned char* data = cairo_image_surface_get_data(tex);
    const int stride = cairo_image_surface_get_stride(tex);
    double sum[3] = {0, 0, 0}, count = 0;
    for (int y = f->y; y < f->y + f->h; ++y)
        for (int x = f->x; x < f->x + f->w; ++x) {
            // Rows are stride bytes apart, so the row offset is added to the byte pointer before
            // the cast. Cairo keeps a pixel as one native 32-bit value with alpha in the top byte.
            const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            const int a = p >> 24;
            // Cairo multiplies colours by alpha, so soft edge pixels look darker than the ink and
            // would pull the mean down.
            if (a < 250) continue;
            sum[0] += (p >> 16) & 0xff, sum[1] += (p >> 8) & 0xff, sum[2] += p & 0xff, ++count;
        }
    cairo_surface_destroy(tex);
    // Nothing opaque was found, and the division below would have no count to divide by.
    if (count == 0) return false;
    // Divides once for the mean and once for the range: a sum of 2000 over 10 pixels is 200, which
    // becomes 0.78.
    for (int i = 0; i < 3; ++i) rgb[i] = sum[i] / count / 255;
    return true;
}

}  // namespace

TEST(AssetSheets, RedAndBlackIndicesAreClearlyApart) {
    for (const auto& theme : kThemes) {
        for (const char* rank : {"ace", "10", "queen"}) {
            SCOPED_TRACE(theme + " " + rank);
            double red[3], black[3];
            ASSERT_TRUE(inkColour("cards_" + theme + ".plist", std::string("red_") + rank, red));
            ASSERT_TRUE(inkColour("cards_" + theme + ".plist", std::string("black_") + rank, black));
            // Measures how far red stands above the stronger of the other two: 0.8, 0.1, 0.2 gives
            // 0.6 and passes, while any grey gives 0.
            EXPECT_GT(red[0] - std::max(red[1], red[2]), 0.35) << "red index is not red";
            // A weighted brightness in which green counts most and blue least. A dark red of 0.3,
            // 0, 0 comes to only 0.064 and would pass as dark, which is why the lean towards red
            // is checked separately.
            const double blackLuma = 0.2126 * black[0] + 0.7152 * black[1] + 0.0722 * black[2];
            EXPECT_LT(blackLuma, 0.25) << "black index is not dark";
            EXPECT_LT(black[0] - std::max(black[1], black[2]), 0.1) << "black index leans red";
        }
    }
}

TEST(AssetSheets, BackdropsCoverEveryScreenTheyAreShownOn) {
    struct Screen {
        int w, h;
    };
    // Screen sizes with the short side first; the scale is taken from that side.
    const Screen portraits[] = {{640, 1136}, {1080, 1920}, {1080, 2400}, {1440, 3200}, {750, 1334}};
    for (const auto& theme : kThemes) {
        SCOPED_TRACE(theme);
        int pw = 0, ph = 0;
        ASSERT_TRUE(pngSize(assets().root + "/bg_" + theme + ".png", pw, ph));
        int lw = 0, lh = 0;
        // This image is optional: a missing file just gives false, and the sizes then stay 0 and
        // unused.
        const bool hasLandscape = pngSize(assets().root + "/bg_" + theme + "Landscape.png", lw, lh);
        int iw = 0, ih = 0;
        const bool hasIpad = pngSize(assets().root + "/bg_" + theme + "ipad.png", iw, ih);
        for (const Screen& s : portraits) {
            // Points per texture pixel: short side / 1280.
            const double k = s.w / 1280.0;
            // The screen's width cancels out, so the image has to be about 1280 pixels wide
            // whatever the screen. The height depends on the proportions: 1080 by 2400 and 1440 by
            // 3200 ask for the most, about 2844 pixels.
            EXPECT_GE(pw * k, s.w - 0.5) << s.w << "x" << s.h;
            EXPECT_GE(ph * k, s.h - 0.5) << s.w << "x" << s.h;
            const double kl = s.w / 1280.0;  // the same screen turned to landscape (h x w)
            if (hasLandscape) {
                EXPECT_GE(lw * kl, s.h - 0.5);
                EXPECT_GE(lh * kl, s.w - 0.5);
            } else {  // the portrait image is turned by 90 degrees
                EXPECT_GE(ph * kl, s.h - 0.5);
                EXPECT_GE(pw * kl, s.w - 0.5);
            }
        }
        // Screens of 3:4 need less height: at 768 the scale is 0.6, so a portrait image passes
        // from 1706 pixels. An ipad image is shrunk by 0.45 as well and so has to be about 2844 by
        // 3792.
        for (const Screen& s : {Screen{768, 1024}, Screen{1536, 2048}}) {
            const double k = s.w / 1280.0;
            const double scale = hasIpad ? 0.45 : 1.0;
            EXPECT_GE((hasIpad ? iw : pw) * k * scale, s.w - 0.5);
            EXPECT_GE((hasIpad ? ih : ph) * k * scale, s.h - 0.5);
        }
        // The table's challenge overlay sits unturned on these themes' landscape images and turned
        // on the others' rotated portrait image, so which themes have one is fixed.
        const bool wantsLandscape = theme == "halloween" || theme == "christmas" || theme == "snp3";
        // Compared both ways, so a landscape image too many fails just like a missing one.
        EXPECT_EQ(hasLandscape, wantsLandscape);
        // The overlay is doubled on 3:4 screens for these two, which expects their half-size ipad image.
        if (theme == "halloween" || theme == "christmas") {
            EXPECT_TRUE(hasIpad);
        }
    }
}

TEST(AssetSheets, ThumbnailsAndThemePicturesMatchTheirSiblings) {
    int w0 = 0, h0 = 0;
    // The classic card thumbnail sets the size for all thumbnails, those of the backgrounds
    // included.
    ASSERT_TRUE(pngSize(assets().root + "/cardthumb_classic.png", w0, h0));
    for (const auto& theme : kThemes) {
        for (const char* kind : {"cardthumb_", "bgthumb_"}) {
            int w = 0, h = 0;
            ASSERT_TRUE(pngSize(assets().root + "/" + kind + theme + ".png", w, h)) << kind << theme;
            EXPECT_EQ(w, w0);
            EXPECT_EQ(h, h0);
        }
    }
    // The seasonal pictures are scaled by the classic picture's height, so they share its size.
    const FrameInfo* classic = frame("menu.plist", "classicTheme");
    // The loop below reads the size through this pointer, so a missing frame has to end the test
    // here.
    ASSERT_TRUE(classic);
    for (const char* file :
         {"halloweenTheme.png", "halloweenTheme_halloween.png", "halloweenTheme_christmas.png",
          "christmasTheme.png", "christmasTheme_halloween.png", "christmasTheme_christmas.png"}) {
        int w = 0, h = 0;
        ASSERT_TRUE(pngSize(assets().root + "/" + file, w, h)) << file;
        // The classic picture lies in a sheet and may be stored turned, so its source size is the
        // one to compare with a plain file.
        EXPECT_EQ(w, classic->sourceW) << file;
        EXPECT_EQ(h, classic->sourceH) << file;
    }
}
