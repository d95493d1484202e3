// One frame of a game-sized scene at 1280 x 720: headless update plus an
// offscreen draw. A table of 52 cards (each a face with rank, suit and
// picture on it, as the game builds them), a full-screen backdrop, and
// header-sized labels; one card follows a "finger" every frame, so every
// frame changes (and draws the tiles the card left and reached).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/engine.h"
#include "engine/sdl/backend.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// RGBA pixels: an opaque gradient, or a rounded card with transparent corners.
std::vector<std::uint8_t> pixels(int w, int h, bool rounded, std::uint8_t tone) {
    std::vector<std::uint8_t> p(static_cast<std::size_t>(w) * h * 4);
    const int r = rounded ? std::min(w, h) / 8 : 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* q = &p[(static_cast<std::size_t>(y) * w + x) * 4];
            q[0] = static_cast<std::uint8_t>(tone + x % 64);
            q[1] = static_cast<std::uint8_t>(tone + y % 64);
            q[2] = tone;
            bool inside = true;
            const int cx = x < r ? r : (x >= w - r ? w - r - 1 : x),
                      cy = y < r ? r : (y >= h - r ? h - r - 1 : y);
            if (r && (x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) inside = false;
            q[3] = inside ? 255 : 0;
        }
    return p;
}

struct Table {
    Ref<Scene> scene;
    std::vector<Ref<Sprite>> cards;
    Ref<Label> time;
    std::unique_ptr<sdl::Backend> backend;
};

Table buildTable() {
    Director& d = Director::getInstance();
    d.end();
    d.setWinSize({kWidth, kHeight});
    d.setContentScaleFactor(640.0f / kHeight);
    const float ppp = d.getPixelsPerPoint();

    Table t;
    t.backend = sdl::Backend::createOffscreen(kWidth, kHeight);
    t.scene = Scene::create();
    d.runWithScene(t.scene);

    // Backdrop drawn at asset resolution, shown full screen.
    const int bw = static_cast<int>(kWidth * ppp), bh = static_cast<int>(kHeight * ppp);
    Ref<Sprite> backdrop =
        Sprite::createWithTexture(Texture::createFromPixels("bg", bw, bh, pixels(bw, bh, false, 40)));
    backdrop->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    Ref<Node> backdropContainer = Node::create();
    backdropContainer->addChild(backdrop);
    t.scene->addChild(backdropContainer, -100);

    // Card parts, each its own frame as on a card sheet.
    Ref<Texture> front = Texture::createFromPixels("front", 240, 336, pixels(240, 336, true, 200));
    Ref<Texture> back = Texture::createFromPixels("back", 240, 336, pixels(240, 336, true, 90));
    Ref<Texture> rank = Texture::createFromPixels("rank", 40, 48, pixels(40, 48, true, 10));
    Ref<Texture> suit = Texture::createFromPixels("suit", 40, 40, pixels(40, 40, true, 120));
    Ref<Texture> picture = Texture::createFromPixels("picture", 160, 200, pixels(160, 200, true, 150));
    const float cardScale = ((kWidth - 4 * 15.0f) / 10) / (240 / ppp);
    const float cw = 240 / ppp * cardScale, ch = 336 / ppp * cardScale;
    const float margin = (kWidth - cw * 10) / 14;
    int id = 0;
    auto addCard = [&](float x, float y, bool faceUp, int z) {
        Ref<Sprite> c = Sprite::createWithTexture(faceUp ? front : back);
        c->setScale(cardScale);
        c->setPosition(x, y);
        if (faceUp) {
            const Size s = c->getContentSize();
            Ref<Sprite> r = Sprite::createWithTexture(rank), su = Sprite::createWithTexture(suit),
                        p = Sprite::createWithTexture(picture);
            r->setPosition(s.width * 0.25f, s.height - 16);
            r->setScale(0.9f);
            su->setPosition(s.width * 0.75f, s.height - 16);
            su->setScale(0.9f);
            p->setPosition(s.width / 2, s.height * 0.4f);
            p->setScale(0.9f);
            c->addChild(r);
            c->addChild(su);
            c->addChild(p);
        }
        t.scene->addChild(c, z);
        t.cards.push_back(c);
        ++id;
    };
    const float x0 = margin + cw / 2 + cw + 3 * margin;
    const float top = kHeight - (kHeight / 10.0f + ch / 2);
    for (int col = 0; col < 7; ++col)
        for (int k = 0; k <= col; ++k) addCard(x0 + (cw + margin) * col, top - k * ch / 10, k == col, k + 1);
    for (int k = 0; k < 24; ++k) addCard(kWidth - cw / 2 - margin, kHeight / 2.0f, false, k + 1);

    // The header: three captions and three values.
    const float size = 50 / d.getContentScaleFactor() * 0.5f;
    const char* texts[6] = {"SCORE", "1,250", "TIME", "0:00", "MOVES", "42"};
    Ref<Layer> header = Layer::create();
    for (int i = 0; i < 6; ++i) {
        Ref<Label> l = Label::createWithTTF(texts[i], kFont, size);
        l->setAnchorPoint({0, 0.5f});
        l->setPosition(kWidth * (0.05f + 0.15f * static_cast<float>(i)), kHeight - 30.0f);
        header->addChild(l);
        if (i == 3) t.time = l;
    }
    t.scene->addChild(header, 999);
    return t;
}

void BM_UpdateAndDrawFrame(benchmark::State& state) {
    Table t = buildTable();
    Director& d = Director::getInstance();
    Sprite* dragged = t.cards[6 * 7 / 2 + 6];  // the top card of the last column
    const Vec2 home = dragged->getPosition();
    // The game's first frames: decoding, then (a transform asked for twice) the
    // scaled copies. Measured apart from the steady frames that follow.
    auto timed = [&] {
        const auto start = std::chrono::steady_clock::now();
        t.backend->drawScene();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    state.counters["first_frame_ms"] = timed();
    state.counters["second_frame_ms"] = timed();
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ++frame;
        dragged->setPosition(home + Vec2(static_cast<float>(frame % 200), -static_cast<float>(frame % 120)));
        if (frame % 60 == 0) {  // the clock label ticks once a second
            char buf[16];
            std::snprintf(buf, sizeof buf, "%d:%02d", frame / 3600, frame / 60 % 60);
            t.time->setString(buf);
        }
        d.step(1.0f / 60.0f);
        const bool drawn = t.backend->render();
        benchmark::DoNotOptimize(drawn);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["worst_ms"] = ms.back();
    }
    d.end();
}
BENCHMARK(BM_UpdateAndDrawFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

// Every card turning and growing each frame, as a victory's scatter: no
// scaled copy fits, so every card is sampled straight from its texture.
void BM_TurningAndGrowingCards(benchmark::State& state) {
    Table t = buildTable();
    Director& d = Director::getInstance();
    std::vector<Vec2> home;
    for (Sprite* c : t.cards) home.push_back(c->getPosition());
    const float base = t.cards[0]->getScale();
    t.backend->drawScene();
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ++frame;
        for (std::size_t i = 0; i < t.cards.size(); ++i) {
            const float phase = static_cast<float>(frame + 7 * static_cast<int>(i)) / 60.0f;
            t.cards[i]->setRotation(std::fmod(phase * 90.0f, 360.0f));
            t.cards[i]->setScale(base * (1.0f + 1.5f * (1.0f + std::sin(phase))));  // up to 4x
            t.cards[i]->setPosition(home[i] + Vec2(80 * std::cos(phase), 60 * std::sin(2 * phase)));
        }
        d.step(1.0f / 60.0f);
        benchmark::DoNotOptimize(t.backend->render());
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["worst_ms"] = ms.back();
    }
    d.end();
}
BENCHMARK(BM_TurningAndGrowingCards)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
