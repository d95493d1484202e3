#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <set>

#include "engine/sdl/backend.h"
#include "engine/sdl/backend_impl.h"
#include "engine_fixture.h"
#include "test_pictures.h"

using namespace engine;
using namespace enginetest;

namespace {

// A 4 x 4 PNG in four 2 x 2 quadrants.
std::string writeQuadrants(const std::filesystem::path& dir) {
    const std::string path = (dir / "quad.png").string();
    enginetest::writeQuadrantPng(path, 4, 4);
    return path;
}

class BackendTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend_ = sdl::Backend::createOffscreen(200, 100);
        ASSERT_TRUE(backend_);
        writeQuadrants(dir_);
        sprite_ = Sprite::createWithFile("quad.png");
        ASSERT_FALSE(sprite_->isEmpty());
        sprite_->setScale(10);  // 40 x 40 points = pixels
        sprite_->setPosition(100, 50);
        scene_->addChild(sprite_);
    }
    void TearDown() override {
        sprite_ = nullptr;
        backend_.reset();
        EngineTest::TearDown();
    }
    // Engine point (y up) to the screen pixel read back (y down).
    Color4B at(float x, float y) {
        return backend_->readPixel(static_cast<int>(x), 100 - 1 - static_cast<int>(y));
    }

    std::unique_ptr<sdl::Backend> backend_;
    Ref<Sprite> sprite_;
};

}  // namespace

TEST_F(BackendTest, DrawsSpritesWithAnchorScaleAndRotation) {
    backend_->drawScene();
    // Centred on (100, 50): x 80..120, y 30..70; red is the top-left quadrant.
    EXPECT_TRUE(near(at(90, 60), kRed));
    EXPECT_TRUE(near(at(110, 60), kGreen));
    EXPECT_TRUE(near(at(90, 40), kBlue));
    EXPECT_TRUE(near(at(110, 40), kWhite));
    EXPECT_TRUE(near(at(78, 50), {0, 0, 0, 255}));

    sprite_->setRotation(90);  // clockwise: the top-left goes to the top right
    backend_->drawScene();
    EXPECT_TRUE(near(at(110, 60), kRed));
    EXPECT_TRUE(near(at(110, 40), kGreen));
    EXPECT_TRUE(near(at(90, 60), kBlue));

    sprite_->setRotation(0);
    sprite_->setScale(20, 5);  // 80 x 20: x 60..140, y 40..60
    backend_->drawScene();
    EXPECT_TRUE(near(at(65, 55), kRed));
    EXPECT_TRUE(near(at(135, 45), kWhite));
    EXPECT_TRUE(near(at(100, 62), {0, 0, 0, 255}));
}

TEST_F(BackendTest, OpacityIsInheritedAndColourTints) {
    Ref<Node> parent = Node::create();
    scene_->addChild(parent);
    sprite_->removeFromParent(false);
    parent->addChild(sprite_);
    parent->setOpacity(128);
    sprite_->setColor({0, 255, 0});  // white becomes green, red becomes black
    backend_->drawScene();
    EXPECT_TRUE(near(at(110, 40), {0, 128, 0, 255}));
    EXPECT_TRUE(near(at(90, 60), {0, 0, 0, 255}));
}

TEST_F(BackendTest, ColourLayersAndNineSliceWindowsFillTheirBoxes) {
    scene_->removeAllChildren();
    Ref<SpriteFrame> f = SpriteFrame::createWithTexture(TextureCache::getInstance().get("quad.png"));
    Ref<NineSliceSprite> win = NineSliceSprite::createWithFrame(f, {1, 1, 2, 2});
    win->setContentSize({100, 60});
    win->setPosition(100, 50);  // x 50..150, y 20..80
    scene_->addChild(win);
    Ref<ColorLayer> veil = ColorLayer::create({0, 0, 0, 128}, {20, 20});
    veil->setPosition(140, 70);  // over the window's top-right corner
    scene_->addChild(veil);
    backend_->drawScene();
    EXPECT_TRUE(near(at(50.5f, 79.5f), kRed));  // the 1-point corner keeps its colour
    EXPECT_TRUE(near(at(149.5f, 20.5f), kWhite));
    EXPECT_TRUE(near(at(145, 75), {0, 128, 0, 255}, 12));  // green edge under half black
}

TEST_F(BackendTest, DrawsOnlyChangedFramesAndSavesScreenshots) {
    EXPECT_TRUE(backend_->render());
    EXPECT_FALSE(backend_->render());
    sprite_->setPositionX(101);
    EXPECT_TRUE(backend_->render());
    EXPECT_FALSE(backend_->render());
    EXPECT_TRUE(backend_->render(true));

    const std::string shot = (dir_ / "shot.png").string();
    ASSERT_TRUE(backend_->saveScreenshot(shot));
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 200);
    EXPECT_EQ(s->h, 100);
    SDL_FreeSurface(s);
    EXPECT_FALSE(backend_->saveScreenshot((dir_ / "no" / "such" / "dir.png").string()));
}

TEST_F(BackendTest, TrueTypeTextLandsInsideItsLabel) {
    scene_->removeAllChildren();
    Ref<Label> l = Label::createWithTTF("HHHH", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 30);
    l->setPosition(100, 50);
    l->setColor({255, 255, 0});
    scene_->addChild(l);
    backend_->drawScene();
    const Size s = l->getContentSize();
    int lit = 0, outside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const Color4B c = backend_->readPixel(x, y);
            if (c.r < 128) continue;
            const float ex = static_cast<float>(x), ey = 100.0f - static_cast<float>(y);
            const bool inside =
                std::fabs(ex - 100) <= s.width / 2 + 1 && std::fabs(ey - 50) <= s.height / 2 + 1;
            (inside ? lit : outside)++;
            EXPECT_LT(c.b, 64);  // tinted yellow
        }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(outside, 0);
}

// The backend has started the font library; the store is used on its own.
TEST_F(BackendTest, TextStoreOpensAFileOnceAndRendersEverySizeItIsAskedFor) {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    sdl::TextStore store;
    std::vector<int> heights;
    for (int size : {12, 30, 18, 30, 12}) {
        const auto* e = store.get(dejavu, size, "Hg " + std::to_string(size), 1);
        ASSERT_TRUE(e) << size;
        heights.push_back(e->h);
        EXPECT_GT(e->ascent, size / 2) << size;
    }
    EXPECT_EQ(store.openFonts(), 1u);
    // A size set again after another gives the same lines as the first time.
    EXPECT_LT(heights[0], heights[2]);
    EXPECT_LT(heights[2], heights[1]);
    EXPECT_EQ(heights[0], heights[4]);
    EXPECT_EQ(heights[1], heights[3]);
}

TEST_F(BackendTest, TextStoreLetsGoOfWhatAFrameNoLongerDrawsBeyondASmallReserve) {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    sdl::TextStore store;
    // A closed window's lines: far more pixels than the reserve.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(store.get(dejavu, 40, "A window's line " + std::to_string(i), 1));
    const auto* kept = store.get(dejavu, 20, "still shown", 1);
    const auto* small = store.get(dejavu, 10, "shown a frame ago", 1);
    store.endFrame(1);
    EXPECT_EQ(store.count(), 102u);
    EXPECT_EQ(store.get(dejavu, 20, "still shown", 2), kept);
    EXPECT_EQ(store.get(dejavu, 10, "shown a frame ago", 2), small);
    store.endFrame(2);
    EXPECT_LT(store.count(), 40u);
    EXPECT_GT(store.count(), 2u);  // the reserve keeps some
    EXPECT_EQ(store.get(dejavu, 20, "still shown", 3), kept);
    store.endFrame(3);
    // Undrawn lines within the reserve stay, until long unused.
    EXPECT_EQ(store.get(dejavu, 10, "shown a frame ago", 4), small);
    store.endFrame(1000);
    EXPECT_EQ(store.count(), 0u);
}

TEST_F(BackendTest, InjectedTouchesUseTopLeftWindowPixels) {
    Vec2 got(-1, -1);
    Ref<TouchListener> l = TouchListener::create();
    l->onTouchBegan = [&](Touch* t, TouchEvent*) {
        got = t->getLocation();
        return true;
    };
    sprite_->addTouchListener(l);
    backend_->injectTouch(sdl::TouchPhase::Began, 10, 10);
    EXPECT_EQ(got, Vec2(10, 90));
    backend_->injectTouch(sdl::TouchPhase::Ended, 10, 10);
}

TEST_F(BackendTest, ScrollViewClipsWhatLiesOutsideIt) {
    sprite_->removeFromParent(false);
    Ref<ScrollView> view = ScrollView::create({200, 30});  // y 0..30
    scene_->addChild(view);
    view->getContainer()->addChild(sprite_);  // y 30..70: all outside
    backend_->drawScene();
    EXPECT_TRUE(near(at(90, 60), {0, 0, 0, 255}));
    sprite_->setPositionY(20);  // y 0..40: the lower part shows
    backend_->drawScene();
    EXPECT_TRUE(near(at(90, 10), kBlue));
    EXPECT_TRUE(near(at(90, 35), {0, 0, 0, 255}));
}

TEST_F(BackendTest, TexturesOutliveTheBackendAndUploadAgain) {
    backend_->drawScene();
    EXPECT_EQ(backend_->getTextureCount(), 1u);
    backend_.reset();  // the sprite and its texture stay
    backend_ = sdl::Backend::createOffscreen(200, 100);
    backend_->drawScene();
    EXPECT_TRUE(near(at(90, 60), kRed));
    backend_->resize(300, 150);
    EXPECT_EQ(backend_->getWidth(), 300);
    backend_->drawScene();
    EXPECT_TRUE(near(backend_->readPixel(90, 150 - 61), kRed));
}

// Pre-scaled copies: only for a transform asked for two frames running, so a
// card that shrinks every frame never builds one; a kept copy is reused, a
// quarter-turned copy takes the source's bottom-left to its top left, and a
// large enlarged one is never made (it would only repeat its source's pixels).
TEST(TextureStoreTest, CopiesOnlyTransformsThatStayPut) {
    constexpr int kSide = 40;
    std::vector<std::uint8_t> rgba(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const Color4B c =
                y < kSide / 2 ? (x < kSide / 2 ? kRed : kGreen) : (x < kSide / 2 ? kBlue : kWhite);
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * kSide + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    Ref<Texture> t = Texture::createFromPixels("quadrants", kSide, kSide, rgba);
    sdl::TextureStore store;
    sdl::TextureHandle* h = store.handleFor(*t);
    ASSERT_TRUE(h);
    const sdl::IntRect all{0, 0, kSide, kSide};
    for (std::uint64_t frame = 1; frame <= 5; ++frame) {
        const int size = 30 - static_cast<int>(frame);
        EXPECT_EQ(store.transformedCopy(*h, all, size, size, 0, frame), nullptr);
        store.endFrame(frame);
    }
    EXPECT_EQ(store.scaledBytes(), 0u);

    EXPECT_EQ(store.transformedCopy(*h, all, 20, 20, 0, 10), nullptr);
    store.endFrame(10);
    const sdl::PixelImage* copy = store.transformedCopy(*h, all, 20, 20, 0, 11);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->width(), 20);
    store.endFrame(11);
    EXPECT_EQ(store.transformedCopy(*h, all, 20, 20, 0, 12), copy);

    // Asked for twice in one frame (cards sharing a face): copied at once.
    EXPECT_EQ(store.transformedCopy(*h, all, 40, 40, sdl::kTurn, 12), nullptr);
    const sdl::PixelImage* turned = store.transformedCopy(*h, all, 40, 40, sdl::kTurn, 12);
    ASSERT_TRUE(turned);
    auto colour = [](std::uint32_t p) {
        return Color4B{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                       static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
    };
    EXPECT_TRUE(near(colour(turned->row(5)[5]), kBlue));
    EXPECT_TRUE(near(colour(turned->row(5)[34]), kRed));
    EXPECT_TRUE(near(colour(turned->row(34)[34]), kGreen));
    EXPECT_GT(store.scaledBytes(), 0u);

    for (std::uint64_t frame = 13; frame <= 15; ++frame) {
        EXPECT_EQ(store.transformedCopy(*h, all, 400, 400, 0, frame), nullptr);
        store.endFrame(frame);
    }
}

TEST(TextureStoreTest, CopiesAFrameNoLongerDrawsAreLetGoBeyondAReserve) {
    constexpr int kSide = 512;
    std::vector<std::uint8_t> rgba(kSide * kSide * 4, 200);
    Ref<Texture> t = Texture::createFromPixels("plain", kSide, kSide, rgba);
    sdl::TextureStore store;
    sdl::TextureHandle* h = store.handleFor(*t);
    ASSERT_TRUE(h);
    const sdl::IntRect all{0, 0, kSide, kSide};
    // A window's parts: eight copies of 300 x 300, each asked for in two frames.
    std::uint64_t frame = 1;
    for (int i = 0; i < 8; ++i, frame += 2) {
        store.transformedCopy(*h, all, 300 + i, 300, 0, frame);
        store.endFrame(frame);
        ASSERT_TRUE(store.transformedCopy(*h, all, 300 + i, 300, 0, frame + 1)) << i;
        store.endFrame(frame + 1);
    }
    const std::size_t reserve = 512u << 10, largest = 307u * 300u * 4u;
    EXPECT_GE(store.scaledBytes(), largest);
    EXPECT_LE(store.scaledBytes(), reserve + largest);  // the older ones went as the newer were drawn
    // The window closes: nothing is drawn but the reserve.
    store.endFrame(frame);
    EXPECT_GT(store.scaledBytes(), 0u);
    EXPECT_LE(store.scaledBytes(), reserve);
    // The last one drawn is the one kept.
    EXPECT_TRUE(store.transformedCopy(*h, all, 307, 300, 0, frame + 1));
}

namespace {

// RGBA with detail everywhere, opaque, or a card with clear corners.
std::vector<std::uint8_t> picture(int w, int h, int tone, bool rounded) {
    std::vector<std::uint8_t> p(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* q = &p[(static_cast<std::size_t>(y) * w + x) * 4];
            const bool corner = rounded && (x < 2 || x >= w - 2) && (y < 2 || y >= h - 2);
            q[0] = static_cast<std::uint8_t>(tone + x * 3), q[1] = static_cast<std::uint8_t>(tone + y * 5);
            q[2] = static_cast<std::uint8_t>(x ^ y), q[3] = corner ? 0 : 255;
        }
    return p;
}

// A 320 x 200 table drawn frame after frame: a backdrop, two cards (one
// turned), a text label and a translucent veil.
class PartialRedrawTest : public EngineTest {
protected:
    static constexpr int kW = 320, kH = 200;
    void SetUp() override {
        EngineTest::SetUp();
        Director::getInstance().setWinSize({kW, kH});
        backend_ = sdl::Backend::createOffscreen(kW, kH);
        ASSERT_TRUE(backend_);
        Ref<Sprite> backdrop =
            Sprite::createWithTexture(Texture::createFromPixels("bg", kW, kH, picture(kW, kH, 30, false)));
        backdrop->setPosition(kW / 2.0f, kH / 2.0f);
        scene_->addChild(backdrop, -100);
        face_ = Texture::createFromPixels("face", 30, 40, picture(30, 40, 120, true));
        card_ = Sprite::createWithTexture(face_);
        card_->setPosition(100, 100);  // pixels x 85..115, y 80..120 from the top
        scene_->addChild(card_, 1);
        turned_ =
            Sprite::createWithTexture(Texture::createFromPixels("back", 30, 40, picture(30, 40, 60, true)));
        turned_->setPosition(120, 110);
        turned_->setRotation(30);
        scene_->addChild(turned_, 2);
        label_ = Label::createWithTTF("1:23", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20);
        label_->setPosition(260, 170);
        scene_->addChild(label_, 3);
        veil_ = ColorLayer::create({0, 0, 0, 100}, {80, 50});
        veil_->setPosition(200, 20);
        scene_->addChild(veil_, 4);
        ASSERT_TRUE(backend_->render());
    }
    void TearDown() override {
        card_ = turned_ = nullptr;
        label_ = nullptr;
        veil_ = nullptr;
        face_ = nullptr;
        backend_.reset();
        EngineTest::TearDown();
    }
    std::vector<std::uint32_t> frame() const {
        std::vector<std::uint32_t> px;
        for (int y = 0; y < backend_->getHeight(); ++y)
            for (int x = 0; x < backend_->getWidth(); ++x) {
                const Color4B c = backend_->readPixel(x, y);
                px.push_back(static_cast<std::uint32_t>(c.r) << 16 | c.g << 8 | c.b);
            }
        return px;
    }
    std::size_t drawnPixels() const {
        std::size_t n = 0;
        for (const sdl::PixelBox& b : backend_->getLastDrawnAreas())
            n += static_cast<std::size_t>(b.width) * b.height;
        return n;
    }
    // Tiles (column, row) the last draw drew.
    std::set<std::pair<int, int>> drawnTiles() const {
        std::set<std::pair<int, int>> tiles;
        constexpr int kTw = sdl::FrameRenderer::kTileWidth, kTh = sdl::FrameRenderer::kTileHeight;
        for (const sdl::PixelBox& b : backend_->getLastDrawnAreas())
            for (int ty = b.y / kTh; ty <= (b.y + b.height - 1) / kTh; ++ty)
                for (int tx = b.x / kTw; tx <= (b.x + b.width - 1) / kTw; ++tx) tiles.insert({tx, ty});
        return tiles;
    }

    std::unique_ptr<sdl::Backend> backend_;
    Ref<Texture> face_;
    Ref<Sprite> card_, turned_;
    Ref<Label> label_;
    Ref<ColorLayer> veil_;
};

}  // namespace

// Each change drawn over the last frame gives the frame drawn whole, and
// draws less than the whole unless the surface is new.
TEST_F(PartialRedrawTest, ChangedFramesEqualFramesDrawnWhole) {
    struct Step {
        const char* name;
        std::function<void()> apply;
        bool whole = false;
    };
    Ref<Texture> other = Texture::createFromPixels("other", 30, 40, picture(30, 40, 200, true));
    const Step steps[] = {
        {"move a card", [&] { card_->setPosition(60, 70); }},
        {"change a label's text", [&] { label_->setString("4:56"); }},
        {"fade a card", [&] { card_->setOpacity(150); }},
        {"tint a turned card",
         [&] {
             turned_->setColor({255, 128, 0});
         }},
        {"turn it further", [&] { turned_->setRotation(47); }},
        {"scale a card", [&] { card_->setScale(1.4f); }},
        {"move its anchor",
         [&] {
             card_->setAnchorPoint({0, 0});
         }},
        {"hide the label", [&] { label_->setVisible(false); }},
        {"show it again", [&] { label_->setVisible(true); }},
        {"remove the veil", [&] { veil_->removeFromParent(); }},
        {"add a veil",
         [&] {
             Ref<ColorLayer> v = ColorLayer::create({0, 0, 255, 90}, {60, 50});
             v->setPosition(40, 40);
             scene_->addChild(v, 5);
         }},
        {"raise a card over another",
         [&] {
             card_->setPosition(115, 105);
             card_->setLocalZOrder(3);
         }},
        {"new pixels in a texture",
         [&] {
             auto* h = dynamic_cast<sdl::TextureHandle*>(face_->backendData.get());
             ASSERT_TRUE(h && h->image);
             for (int x = 0; x < 30; ++x) h->image->row(20)[x] = 0xFFFF00FFu;
             h->image->scanOpacity();
             Director::getInstance().markSceneChanged();  // nothing in the scene model saw it
         }},
        {"another texture", [&] { card_->setFrame(SpriteFrame::createWithTexture(other)); }},
        {"resize",
         [&] {
             backend_->resize(260, 180);
             Director::getInstance().setWinSize({260, 180});
         },
         true},
        {"move after the resize", [&] { card_->setPosition(150, 60); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.apply();
        ASSERT_TRUE(backend_->render());
        const std::size_t drawn = drawnPixels(),
                          all = static_cast<std::size_t>(backend_->getWidth()) * backend_->getHeight();
        if (step.whole)
            EXPECT_EQ(drawn, all);
        else
            EXPECT_LT(drawn, all / 2);
        // A texture drawn at a new size is decoded again at it a frame later:
        // that frame, too, is drawn over the last one.
        for (int settle = 0; settle < 2; ++settle) {
            Director::getInstance().markSceneChanged();
            ASSERT_TRUE(backend_->render());
        }
        const std::vector<std::uint32_t> settled = frame();
        backend_->drawScene();
        const std::vector<std::uint32_t> whole = frame();
        ASSERT_EQ(settled.size(), whole.size());
        int differing = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) differing += settled[i] != whole[i];
        EXPECT_EQ(differing, 0);
    }
}

// The frame that decodes a texture again in another form draws from the new
// pixels, not from those it let go of (too large to be enlarged by a copy,
// the picture is sampled from its decoded pixels).
TEST_F(PartialRedrawTest, TheFrameThatDecodesATextureAgainDrawsFromItsNewPixels) {
    Ref<Texture> large = Texture::createFromPixels("large", 300, 240, picture(300, 240, 90, false));
    Ref<Sprite> poster = Sprite::createWithTexture(large);
    poster->setPosition(kW / 2.0f, kH / 2.0f);
    poster->setScale(0.5f);
    scene_->addChild(poster, 10);
    auto decodedWidth = [&] {
        const auto* h = dynamic_cast<const sdl::TextureHandle*>(large->backendData.get());
        return h && h->image ? h->image->width() : 0;
    };
    for (int i = 0; i < 3; ++i) {
        Director::getInstance().markSceneChanged();
        ASSERT_TRUE(backend_->render());
    }
    ASSERT_EQ(decodedWidth(), 150);
    poster->setScale(1);
    ASSERT_TRUE(backend_->render());  // one frame at a size is no reason yet
    ASSERT_EQ(decodedWidth(), 150);
    Director::getInstance().markSceneChanged();
    ASSERT_TRUE(backend_->render());
    ASSERT_EQ(decodedWidth(), 300);
    const std::vector<std::uint32_t> drawn = frame();
    backend_->drawScene();
    EXPECT_EQ(drawn, frame());
}

// A frame walks the scene once when it has nothing to decode, and again
// after decoding what a new picture needs, which it then shows.
TEST_F(PartialRedrawTest, AFrameWalksTheSceneAgainOnlyAfterDecoding) {
    struct Counting : Node {
        int draws = 0;
        void draw(engine::Canvas&, const Affine&, float) override { ++draws; }
    };
    Ref<Counting> counter = make<Counting>();
    scene_->addChild(counter);
    card_->setPosition(60, 70);
    ASSERT_TRUE(backend_->render());
    EXPECT_EQ(counter->draws, 1);
    Ref<Sprite> fresh =
        Sprite::createWithTexture(Texture::createFromPixels("fresh", 30, 40, picture(30, 40, 200, true)));
    fresh->setPosition(250, 60);
    scene_->addChild(fresh, 6);
    ASSERT_TRUE(backend_->render());
    EXPECT_EQ(counter->draws, 3);
    const std::vector<std::uint32_t> drawn = frame();
    backend_->drawScene();
    EXPECT_EQ(drawn, frame());
}

// An animation's next frame, the same size as the last, is drawn over the
// last frame without walking the scene: only that sprite's draws are made
// again, only its box is drawn, and the frame equals the frame drawn whole.
// Anything else changed with it, or a picture to decode first, walks it all.
TEST_F(PartialRedrawTest, AnAnimationsNextFrameDrawsThatSpriteAlone) {
    struct Counting : Node {
        int draws = 0;
        void draw(engine::Canvas&, const Affine&, float) override { ++draws; }
    };
    Ref<Counting> counter = make<Counting>();
    scene_->addChild(counter);
    ASSERT_TRUE(backend_->render());
    const Ref<SpriteFrame> first = card_->getFrame();
    const Ref<SpriteFrame> second = SpriteFrame::createWithTexture(
        Texture::createFromPixels("second", 30, 40, picture(30, 40, 200, true)));
    const Ref<SpriteFrame> turnedFirst = turned_->getFrame();
    struct Step {
        const char* name;
        std::function<void()> apply;
        bool walks;
    };
    const Step steps[] = {
        {"a frame not decoded yet", [&] { card_->setFrame(second); }, true},
        {"the first frame again", [&] { card_->setFrame(first); }, false},
        {"the second, decoded now", [&] { card_->setFrame(second); }, false},
        {"a turned sprite's next frame", [&] { turned_->setFrame(second); }, false},
        {"two sprites at once",
         [&] {
             card_->setFrame(first);
             turned_->setFrame(turnedFirst);
         },
         false},
        {"a frame and a move",
         [&] {
             card_->setFrame(second);
             card_->setPosition(150, 60);
         },
         true},
        {"a frame of another size",
         [&] {
             card_->setFrame(SpriteFrame::createWithTexture(
                 Texture::createFromPixels("small", 20, 20, picture(20, 20, 60, true))));
         },
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const int before = counter->draws;
        step.apply();
        ASSERT_TRUE(backend_->render());
        EXPECT_EQ(counter->draws > before, step.walks);
        // The card's 30 x 40, the turned one's box across its tiles.
        if (!step.walks) {
            EXPECT_LT(drawnPixels(), static_cast<std::size_t>(kW) * kH / 6);
        }
        const std::vector<std::uint32_t> drawn = frame();
        backend_->drawScene();
        EXPECT_EQ(drawn, frame());
    }
}

TEST_F(PartialRedrawTest, AnUnchangedFrameDrawsNoTile) {
    Director::getInstance().markSceneChanged();
    EXPECT_TRUE(backend_->render());
    EXPECT_TRUE(backend_->getLastDrawnAreas().empty());
    card_->setPosition(140, 20);  // and back before the next frame
    card_->setPosition(100, 100);
    EXPECT_TRUE(backend_->render());
    EXPECT_TRUE(backend_->getLastDrawnAreas().empty());
    EXPECT_TRUE(backend_->render(true));  // forced (a screenshot): all of it
    EXPECT_EQ(drawnPixels(), static_cast<std::size_t>(kW) * kH);
}

TEST_F(PartialRedrawTest, ADraggedCardDrawsOnlyTheTilesOfItsOldAndNewPlace) {
    turned_->removeFromParent();
    ASSERT_TRUE(backend_->render());
    card_->setPosition(230, 60);  // pixels x 215..245, y 120..160 from the top
    ASSERT_TRUE(backend_->render());
    // Tiles of 64 x 16: the old place in column 1, rows 5..7; the new one in column 3, rows 7..9.
    const std::set<std::pair<int, int>> want = {{1, 5}, {1, 6}, {1, 7}, {3, 7}, {3, 8}, {3, 9}};
    EXPECT_EQ(drawnTiles(), want);
}

// A cap whose edge falls on half a pixel is blitted while the stretched middle
// is sampled: both must agree on which pixel the edge belongs to, or what lies
// below shows through a 1-pixel seam.
TEST_F(BackendTest, NineSliceCapsMeetTheStretchedMiddleWithoutASeam) {
    scene_->removeAllChildren();
    scene_->addChild(ColorLayer::create({255, 0, 255, 255}, {200, 100}));
    Ref<SpriteFrame> f = SpriteFrame::createWithTexture(TextureCache::getInstance().get("quad.png"));
    for (const float left : {50.5f, 50.25f, 50.75f, 51.0f}) {
        SCOPED_TRACE(left);
        Ref<NineSliceSprite> win = NineSliceSprite::createWithFrame(f, {1, 1, 2, 2});
        win->setContentSize({100, 61});
        win->setPosition(left + 50, 50.5f);
        scene_->addChild(win);
        backend_->drawScene();
        for (const float y : {21.0f, 50.0f, 79.0f})
            for (int x = static_cast<int>(std::ceil(left)); x < static_cast<int>(left) + 100; ++x)
                ASSERT_FALSE(near(at(static_cast<float>(x), y), {255, 0, 255, 255}, 0))
                    << "x " << x << " y " << y;
        win->removeFromParent();
    }
}
