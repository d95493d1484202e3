#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>

#include "engine/sdl/backend.h"
#include "engine/sdl/image_decode.h"
#include "engine_fixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// A w x h picture in the given SDL format with every pixel different,
// alpha sweeping 0..255 when the format has it, written as real assets are.
std::string writeGradient(const std::filesystem::path& path, int w, int h, Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<Uint8>(x * 7 + y);
            p[1] = static_cast<Uint8>(y * 5 + 3 * x);
            p[2] = static_cast<Uint8>(255 - x * 3);
            p[3] = static_cast<Uint8>((x + y * w) * 255 / (w * h - 1));
        }
    SDL_Surface* out = format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, format, 0);
    EXPECT_EQ(IMG_SavePNG(out, path.string().c_str()), 0) << SDL_GetError();
    if (out != s) SDL_FreeSurface(out);
    SDL_FreeSurface(s);
    return path.string();
}

// What the SDL_image path made of the file before: the reference.
std::unique_ptr<sdl::PixelImage> throughSdlImage(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    EXPECT_TRUE(s) << SDL_GetError();
    auto image = sdl::PixelImage::fromSurface(s);
    SDL_FreeSurface(s);
    return image;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class ImageDecodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("verdanell_decode_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

}  // namespace

// Straight alpha (every level), opaque RGB like the backdrops, and a BMP that
// SDL itself reads: the same premultiplied words as SDL_image gives.
TEST_F(ImageDecodeTest, DecodesToTheSamePremultipliedPixelsAsSdlImage) {
    const struct {
        const char* name;
        Uint32 format;
        bool opaque;
    } cases[] = {{"rgba.png", SDL_PIXELFORMAT_RGBA32, false}, {"rgb.png", SDL_PIXELFORMAT_RGB24, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeGradient(dir_ / c.name, 37, 23, c.format);
        const auto want = throughSdlImage(path);
        const sdl::DecodedImage got = sdl::decodeImageFile(path);
        ASSERT_TRUE(want && got.image) << got.error;
        ASSERT_EQ(got.image->width(), 37);
        ASSERT_EQ(got.image->height(), 23);
        EXPECT_EQ(got.image->opaque(), c.opaque);
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x)
                ASSERT_EQ(got.image->row(y)[x], want->row(y)[x]) << "at " << x << "," << y;
    }

    SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(bmp, nullptr, 0xFF336699u);
    const std::string bmpPath = (dir_ / "plain.bmp").string();
    ASSERT_EQ(SDL_SaveBMP(bmp, bmpPath.c_str()), 0);
    SDL_FreeSurface(bmp);
    const sdl::DecodedImage fromBmp = sdl::decodeImageFile(bmpPath);
    ASSERT_TRUE(fromBmp.image) << fromBmp.error;
    EXPECT_EQ(fromBmp.image->row(1)[2], 0xFF336699u);
}

// Chunk checksums are not checked (our build writes the files), but a file
// cut short or missing fails with a reason instead of a half picture.
TEST_F(ImageDecodeTest, IgnoresChecksumsButRefusesDamagedFiles) {
    const std::string path = writeGradient(dir_ / "a.png", 16, 16, SDL_PIXELFORMAT_RGBA32);
    const std::string bytes = readAll(path);
    const auto want = throughSdlImage(path);

    std::string badCrc = bytes;
    badCrc[29] = static_cast<char>(badCrc[29] ^ 0x5A);  // the header chunk's CRC
    writeAll(path, badCrc);
    const sdl::DecodedImage relaxed = sdl::decodeImageFile(path);
    ASSERT_TRUE(relaxed.image) << relaxed.error;
    EXPECT_EQ(relaxed.image->row(15)[15], want->row(15)[15]);

    for (const std::size_t keep : {std::size_t{12}, std::size_t{40}, bytes.size() - 30}) {
        SCOPED_TRACE(keep);
        writeAll(path, bytes.substr(0, keep));
        const sdl::DecodedImage cut = sdl::decodeImageFile(path);
        EXPECT_FALSE(cut.image);
        EXPECT_FALSE(cut.error.empty());
    }
    const sdl::DecodedImage missing = sdl::decodeImageFile((dir_ / "none.png").string());
    EXPECT_FALSE(missing.image);
    EXPECT_FALSE(missing.error.empty());
}

// A first frame with several undecoded textures decodes them together and
// draws each in its place; one that cannot be decoded is reported once, is
// not tried again on the next frame, and does not stop the others.
class FirstFrameTest : public EngineTest {};

TEST_F(FirstFrameTest, DecodesEveryTextureItDraws) {
    auto backend = sdl::Backend::createOffscreen(200, 100);
    ASSERT_TRUE(backend);
    const Color4B colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    for (int i = 0; i < 4; ++i) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20 + i, 20, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colours[i].r, colours[i].g, colours[i].b, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / ("t" + std::to_string(i) + ".png")).string().c_str()), 0);
        SDL_FreeSurface(s);
        Ref<Sprite> sprite = Sprite::createWithFile("t" + std::to_string(i) + ".png");
        ASSERT_FALSE(sprite->isEmpty());
        sprite->setPosition(25.0f + 50.0f * static_cast<float>(i), 50);
        scene_->addChild(sprite);
    }
    // Its header reads, its pixels do not.
    const std::string good = readAll((dir_ / "t0.png").string());
    writeFile("broken.png", good.substr(0, good.size() - 20));
    Ref<Sprite> broken = Sprite::createWithFile("broken.png");
    ASSERT_FALSE(broken->isEmpty());
    broken->setPosition(100, 90);
    scene_->addChild(broken);

    ::testing::internal::CaptureStderr();
    backend->drawScene();
    backend->drawScene();
    const std::string log = ::testing::internal::GetCapturedStderr();
    for (int i = 0; i < 4; ++i) {
        const Color4B c = backend->readPixel(25 + 50 * i, 49);
        EXPECT_EQ(c.r, colours[i].r) << i;
        EXPECT_EQ(c.g, colours[i].g) << i;
        EXPECT_EQ(c.b, colours[i].b) << i;
    }
    EXPECT_EQ(backend->getTextureCount(), 4u);
    EXPECT_EQ(backend->readPixel(100, 9).r, 0);
    EXPECT_NE(log.find("broken.png"), std::string::npos) << log;
    EXPECT_EQ(log.find("broken.png"), log.rfind("broken.png")) << log;
}

// A texture decoded ahead (while the scene is still being made) is drawn
// from that decode, the same as one decoded at its first draw; one that
// cannot be decoded is reported once; one let go before it was ever drawn
// takes its decoding thread's result down with it.
TEST_F(FirstFrameTest, DrawsWhatWasDecodedAhead) {
    for (const char* name : {"ahead.png", "plain.png", "dropped.png"}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / name).string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    const std::string good = readAll((dir_ / "plain.png").string());
    writeFile("cut.png", good.substr(0, good.size() - 20));

    auto& cache = TextureCache::getInstance();
    cache.setDecodeAhead(sdl::decodeAhead);
    Ref<Texture> ahead = cache.prefetch("ahead.png");
    Ref<Texture> cut = cache.prefetch("cut.png");
    ASSERT_TRUE(ahead && cut);
    EXPECT_TRUE(ahead->backendData);
    EXPECT_TRUE(cache.prefetch("dropped.png"));  // let go at once
    cache.setDecodeAhead(nullptr);

    auto backend = sdl::Backend::createOffscreen(100, 40);
    ASSERT_TRUE(backend);
    const char* files[] = {"ahead.png", "plain.png", "cut.png"};
    for (int i = 0; i < 3; ++i) {
        Ref<Sprite> sprite = Sprite::createWithFile(files[i]);
        sprite->setPosition(15.0f + 35.0f * static_cast<float>(i), 20);
        scene_->addChild(sprite);
    }
    ahead.reset();
    cut.reset();  // the sprites hold them now

    ::testing::internal::CaptureStderr();
    backend->drawScene();
    backend->drawScene();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(backend->readPixel(15, 20), backend->readPixel(50, 20));
    EXPECT_EQ(backend->readPixel(15, 20).g, 200);
    EXPECT_EQ(backend->getTextureCount(), 2u);
    EXPECT_NE(log.find("cut.png"), std::string::npos) << log;
    EXPECT_EQ(log.find("cut.png"), log.rfind("cut.png")) << log;
}
