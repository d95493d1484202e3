#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/sdl/backend.h"
#include "engine/sdl/backend_impl.h"
#include "engine/sdl/image_decode.h"
#include "engine_fixture.h"
#include "test_pictures.h"

using namespace engine;
using namespace enginetest;

namespace {

// 64 x 32 pixels in four 32 x 16 quadrants, and a sheet naming each quadrant.
void writeQuadrantSheet(const std::filesystem::path& dir) {
    ASSERT_TRUE(enginetest::writeQuadrantPng((dir / "quads.png").string(), 64, 32)) << SDL_GetError();
    std::string plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>)";
    const char* frames[][2] = {{"tl", "{{0,0},{32,16}}"},
                               {"tr", "{{32,0},{32,16}}"},
                               {"bl", "{{0,16},{32,16}}"},
                               {"br", "{{32,16},{32,16}}"}};
    for (const auto& f : frames)
        plist += std::string("<key>") + f[0] + "</key><dict><key>frame</key><string>" + f[1] +
                 "</string><key>rotated</key><false/></dict>";
    plist +=
        "</dict><key>metadata</key><dict><key>textureFileName</key><string>quads.png</string></dict></dict></"
        "plist>";
    std::ofstream(dir / "quads.plist", std::ios::binary) << plist;
}

Color4B colourOf(std::uint32_t p) {
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
}

// The backend's decode of a texture (null before its first draw).
const sdl::PixelImage* decodedImage(const Texture* t) {
    const auto* h = t ? dynamic_cast<const sdl::TextureHandle*>(t->backendData.get()) : nullptr;
    return h ? h->image.get() : nullptr;
}

// The test fixture's content scale makes one texture pixel one point, so a
// sprite's scale is the size its texture is drawn at.
class TextureMemoryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writeQuadrantSheet(dir_);
        backend_ = sdl::Backend::createOffscreen(200, 100);
        ASSERT_TRUE(backend_);
    }
    void TearDown() override {
        backend_.reset();
        EngineTest::TearDown();
    }
    Ref<Sprite> show(Ref<Sprite> sprite, float x, float y, float scale) {
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        scene_->addChild(sprite);
        return sprite;
    }
    // Engine point (y up) to the pixel read back (y down).
    Color4B at(float x, float y) {
        return backend_->readPixel(static_cast<int>(x), backend_->getHeight() - 1 - static_cast<int>(y));
    }
    std::unique_ptr<sdl::Backend> backend_;
};

}  // namespace

// A texture is decoded at the size its draws show it, and its sheet's frames
// still cut the right pictures out of the smaller image; a larger window
// (the layout scales the sprites up) decodes it again at the larger size once
// the new size has held for two frames, and a smaller one lets it shrink back.
TEST_F(TextureMemoryTest, DecodedSizeFollowsTheDrawnSizeAndGrowsOnAResize) {
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSheet("quads.plist"));
    Ref<Sprite> whole = show(Sprite::createWithFile("quads.png"), 50, 50, 0.5f);
    Ref<Sprite> frame = show(Sprite::createWithFrameName("tr"), 150, 50, 0.5f);
    const Texture* texture = whole->getFrame()->getTexture();
    ASSERT_EQ(texture, frame->getFrame()->getTexture());

    auto expectPictures = [&](float scale) {
        const float qx = 8 * scale, qy = 4 * scale;  // quarter-quadrant offsets from the centre
        EXPECT_TRUE(near(at(50 - 2 * qx, 50 + qy), kRed));
        EXPECT_TRUE(near(at(50 + 2 * qx, 50 + qy), kGreen));
        EXPECT_TRUE(near(at(50 - 2 * qx, 50 - qy), kBlue));
        EXPECT_TRUE(near(at(50 + 2 * qx, 50 - qy), kWhite));
        for (float dx : {-12 * scale, 0.0f, 12 * scale})
            for (float dy : {-6 * scale, 0.0f, 6 * scale})
                EXPECT_TRUE(near(at(150 + dx, 50 + dy), kGreen)) << dx << "," << dy;
        EXPECT_TRUE(near(at(150 + 17 * scale, 50), {0, 0, 0, 255}));  // nothing of the sheet beside the frame
    };

    backend_->drawScene();
    const sdl::PixelImage* image = decodedImage(texture);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 32);
    EXPECT_EQ(image->height(), 16);
    expectPictures(0.5f);
    EXPECT_EQ(texture->getContentSize(), Size(64, 32));  // points stay as designed

    backend_->resize(400, 200);
    whole->setScale(1);
    frame->setScale(1);
    backend_->drawScene();
    EXPECT_EQ(decodedImage(texture)->width(), 32);  // one frame at a size is no reason yet
    backend_->drawScene();
    EXPECT_EQ(decodedImage(texture)->width(), 64);
    EXPECT_EQ(decodedImage(texture)->height(), 32);
    expectPictures(1);

    // Drawn larger than its pixels: never decoded past them.
    whole->setScale(1.5f);
    backend_->drawScene();
    backend_->drawScene();
    EXPECT_EQ(decodedImage(texture)->width(), 64);

    whole->setScale(0.25f);
    frame->setScale(0.25f);
    backend_->drawScene();
    backend_->drawScene();
    EXPECT_EQ(decodedImage(texture)->width(), 16);
}

// A picture only ever drawn turned a quarter clockwise (a portrait backdrop
// on a landscape screen) is decoded turned, and still lands the right way up.
TEST_F(TextureMemoryTest, APictureDrawnTurnedIsDecodedTurned) {
    Ref<Sprite> sprite = show(Sprite::createWithFile("quads.png"), 100, 50, 0.5f);
    sprite->setRotation(90);
    backend_->drawScene();
    const sdl::PixelImage* image = decodedImage(sprite->getFrame()->getTexture());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 16);
    EXPECT_EQ(image->height(), 32);
    // Turned clockwise: the top left goes to the top right, the bottom left to the top left.
    EXPECT_TRUE(near(at(104, 58), kRed));
    EXPECT_TRUE(near(at(104, 42), kGreen));
    EXPECT_TRUE(near(at(96, 58), kBlue));
    EXPECT_TRUE(near(at(96, 42), kWhite));
}

// Removing a sheet (a theme that is gone) frees its texture in the backend;
// adding it again, when the theme comes back, decodes it again.
TEST_F(TextureMemoryTest, AReleasedSheetFreesItsTextureAndLoadsAgain) {
    auto& frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames.addSheet("quads.plist"));
    Ref<Sprite> sprite = show(Sprite::createWithFrameName("br"), 100, 50, 1);
    backend_->drawScene();
    EXPECT_EQ(backend_->getTextureCount(), 1u);

    sprite->removeFromParent();
    sprite.reset();
    frames.removeSheet("quads.plist");
    backend_->drawScene();
    EXPECT_EQ(backend_->getTextureCount(), 0u);
    EXPECT_FALSE(TextureCache::getInstance().has("quads.png"));

    ASSERT_TRUE(frames.addSheet("quads.plist"));
    sprite = show(Sprite::createWithFrameName("br"), 100, 50, 1);
    backend_->drawScene();
    EXPECT_EQ(backend_->getTextureCount(), 1u);
    EXPECT_TRUE(near(at(100, 50), kWhite));
}

// Shrinking averages the pixels each decoded pixel covers (halving: exactly
// the 2 x 2 block), with no shift of half a pixel and no ringing.
TEST_F(TextureMemoryTest, DecodingSmallerAveragesTheCoveredPixels) {
    constexpr int kW = 40, kH = 24;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    auto value = [](int x, int y, int c) { return static_cast<Uint8>((x * 37 + y * 91 + c * 53) % 251); };
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = value(x, y, 0), p[1] = value(x, y, 1), p[2] = value(x, y, 2), p[3] = 255;
        }
    const std::string path = (dir_ / "noise.png").string();
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);

    for (bool turned : {false, true}) {
        sdl::DecodedImage d = sdl::decodeImageFile(path, {0.5f, turned});
        ASSERT_TRUE(d.image) << d.error;
        ASSERT_EQ(d.image->width(), turned ? kH / 2 : kW / 2);
        ASSERT_EQ(d.image->height(), turned ? kW / 2 : kH / 2);
        EXPECT_TRUE(d.image->opaque());
        for (int oy = 0; oy < kH / 2; ++oy)
            for (int ox = 0; ox < kW / 2; ++ox) {
                // Turned clockwise: source block (ox, oy) sits at column (rows - 1 - oy), row ox.
                const std::uint32_t p = turned ? d.image->row(ox)[kH / 2 - 1 - oy] : d.image->row(oy)[ox];
                const Color4B got = colourOf(p);
                const std::uint8_t channel[3] = {got.r, got.g, got.b};
                for (int c = 0; c < 3; ++c) {
                    const int sum = value(2 * ox, 2 * oy, c) + value(2 * ox + 1, 2 * oy, c) +
                                    value(2 * ox, 2 * oy + 1, c) + value(2 * ox + 1, 2 * oy + 1, c);
                    ASSERT_NEAR(channel[c], sum / 4.0, 2.0)
                        << "turned " << turned << " at " << ox << "," << oy;
                }
            }
    }

    // A file that breaks off part way fails cleanly in any form.
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    writeFile("cut.png", bytes.substr(0, bytes.size() * 2 / 3));
    for (bool turned : {false, true}) {
        sdl::DecodedImage d = sdl::decodeImageFile((dir_ / "cut.png").string(), {0.5f, turned});
        EXPECT_FALSE(d.image);
        EXPECT_FALSE(d.error.empty());
    }
}

// A texture that something hidden still holds (a closed popup keeping an old
// theme's frames) lets go of its pixels once no frame has drawn it for a
// while, and is decoded again when it shows.
TEST_F(TextureMemoryTest, ATextureLeftUndrawnLetsGoOfItsPixelsUntilItShows) {
    Ref<Sprite> hidden = show(Sprite::createWithFile("quads.png"), 100, 50, 1);
    backend_->drawScene();
    EXPECT_EQ(backend_->getTextureCount(), 1u);
    hidden->setVisible(false);
    for (int i = 0; i < 100; ++i) backend_->drawScene();
    EXPECT_EQ(backend_->getTextureCount(), 1u);  // a short while: kept for its return
    for (int i = 0; i < 600; ++i) backend_->drawScene();
    EXPECT_EQ(backend_->getTextureCount(), 0u);
    hidden->setVisible(true);
    backend_->drawScene();
    EXPECT_EQ(backend_->getTextureCount(), 1u);
    EXPECT_TRUE(near(at(110, 45), kWhite));
}

// At rest, a texture no frame drew since the rest before lets go of its
// pixels at once (one drawn since, as on the way out of a window, is kept).
TEST_F(TextureMemoryTest, AtRestATextureNotDrawnSinceTheRestBeforeLetsGoOfItsPixels) {
    Ref<Sprite> hidden = show(Sprite::createWithFile("quads.png"), 100, 50, 1);
    backend_->drawScene();
    backend_->atRest();
    backend_->drawScene();
    hidden->setVisible(false);
    backend_->drawScene();
    backend_->atRest();
    EXPECT_EQ(backend_->getTextureCount(), 1u);
    backend_->drawScene();
    backend_->atRest();
    EXPECT_EQ(backend_->getTextureCount(), 0u);
    hidden->setVisible(true);
    backend_->drawScene();
    EXPECT_EQ(backend_->getTextureCount(), 1u);
    EXPECT_TRUE(near(at(110, 45), kWhite));
}

namespace {

// A 512 x 256 picture of noise, and a sheet of two frames far apart in it.
void writeNoiseSheet(const std::filesystem::path& dir) {
    constexpr int kW = 512, kH = 256;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(s);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<Uint8>((x * 37 + y * 91 + c * 53) % 251);
            p[3] = static_cast<Uint8>(128 + (x + y) % 128);
        }
    ASSERT_EQ(IMG_SavePNG(s, (dir / "noise.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    std::ofstream(dir / "noise.plist", std::ios::binary) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>near</key><dict><key>frame</key><string>{{16,16},{64,48}}</string><key>rotated</key><false/></dict>
<key>far</key><dict><key>frame</key><string>{{400,180},{64,48}}</string><key>rotated</key><false/></dict>
</dict><key>metadata</key><dict><key>textureFileName</key><string>noise.png</string></dict></dict></plist>)";
}

}  // namespace

// At rest a decoded image keeps only the part the frames since the last rest
// showed: a sheet of which one frame shows, a picture larger than the screen.
// What shows stays pixel for pixel the same; a draw past the part kept
// decodes the image whole again, drawn as before, and it then stays whole.
TEST_F(TextureMemoryTest, AtRestAnImageKeepsOnlyThePartShownAndGrowsBackWhenDrawnPast) {
    writeNoiseSheet(dir_);
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSheet("noise.plist"));
    auto screen = [&] {
        std::vector<std::uint32_t> px;
        for (int y = 0; y < backend_->getHeight(); ++y)
            for (int x = 0; x < backend_->getWidth(); ++x) {
                const Color4B c = backend_->readPixel(x, y);
                px.push_back(static_cast<std::uint32_t>(c.r) << 24 | c.g << 16 | c.b << 8 | c.a);
            }
        return px;
    };

    Ref<Sprite> nearFrame = show(Sprite::createWithFrameName("near"), 50, 50, 1);
    Ref<Sprite> farFrame = show(Sprite::createWithFrameName("far"), 150, 50, 1);
    const Texture* sheet = nearFrame->getFrame()->getTexture();
    backend_->drawScene();
    const std::vector<std::uint32_t> both = screen();
    backend_->atRest();  // both frames shown: nothing worth leaving out
    EXPECT_EQ(decodedImage(sheet)->width(), 512);
    farFrame->setVisible(false);
    backend_->drawScene();
    const std::vector<std::uint32_t> one = screen();

    backend_->atRest();
    ASSERT_TRUE(decodedImage(sheet));
    EXPECT_LT(decodedImage(sheet)->width() * decodedImage(sheet)->height(), 512 * 256 / 4);
    backend_->drawScene();
    EXPECT_EQ(screen(), one);

    farFrame->setVisible(true);
    backend_->drawScene();
    EXPECT_EQ(decodedImage(sheet)->width(), 512);
    EXPECT_EQ(screen(), both);
    farFrame->setVisible(false);
    backend_->drawScene();
    backend_->atRest();
    EXPECT_EQ(decodedImage(sheet)->width(), 512);

    // The whole picture, most of it off screen, and partly off its left edge.
    nearFrame->removeFromParent();
    farFrame->removeFromParent();
    std::filesystem::copy_file(dir_ / "noise.png", dir_ / "picture.png");
    Ref<Sprite> picture = show(Sprite::createWithFile("picture.png"), 150, 40, 1);
    const Texture* file = picture->getFrame()->getTexture();
    backend_->drawScene();
    const std::vector<std::uint32_t> shown = screen();
    backend_->atRest();
    ASSERT_TRUE(decodedImage(file));
    // The screen's part, rounded out to whole blocks.
    EXPECT_LE(decodedImage(file)->width(), backend_->getWidth() + 32);
    EXPECT_LE(decodedImage(file)->height(), backend_->getHeight() + 32);
    backend_->drawScene();
    EXPECT_EQ(screen(), shown);

    // Turned a quarter (decoded turned, as a portrait backdrop in landscape).
    picture->removeFromParent();
    std::filesystem::copy_file(dir_ / "noise.png", dir_ / "turned.png");
    Ref<Sprite> turned = show(Sprite::createWithFile("turned.png"), 60, 30, 1);
    turned->setRotation(90);
    backend_->drawScene();
    const std::vector<std::uint32_t> turnedShown = screen();
    backend_->atRest();
    ASSERT_TRUE(decodedImage(turned->getFrame()->getTexture()));
    EXPECT_LT(decodedImage(turned->getFrame()->getTexture())->height(), 512);
    backend_->drawScene();
    EXPECT_EQ(screen(), turnedShown);
}
