#pragma once
// Internal to the SDL backend.
#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/canvas.h"
#include "engine/sdl/backend.h"
#include "engine/texture.h"

namespace engine::sdl {

class TextureStore;

// How an upright draw maps its texture region to the screen box: a quarter
// turn clockwise (done after the flips), then mirror flags.
enum Orientation { kTurn = 1, kFlipH = 2, kFlipV = 4 };

// An engine texture uploaded to the renderer, with copies pre-scaled to the
// sizes it is drawn at (a software renderer blits those 1:1, fast, and they
// are filtered once instead of every frame).
struct TextureHandle : Texture::BackendData {
    struct Scaled {
        SDL_Rect src;
        int w = 0, h = 0;
        int orientation = 0;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    TextureStore* store = nullptr;  // null once the backend is gone
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool opaque = false;            // every pixel has alpha 255
    std::vector<Scaled> scaled;
    ~TextureHandle() override;
};

// Uploads engine textures and keeps their scaled copies within a memory budget.
class TextureStore {
public:
    explicit TextureStore(SDL_Renderer* r) : renderer_(r) {}
    ~TextureStore();
    // Null when the image cannot be decoded (one stderr line).
    TextureHandle* handleFor(const Texture& t);
    // The copy of src, turned by orientation (see Orientation) and scaled to
    // w x h on screen, made on first use; null when it cannot be made.
    SDL_Texture* transformedCopy(TextureHandle& h, const SDL_Rect& src, int w, int h2, int orientation,
                                 std::uint64_t frame);
    // Frees scaled copies not used in this frame while over the budget.
    void endFrame(std::uint64_t frame);
    void forget(TextureHandle* h);
    std::size_t count() const { return handles_.size(); }

private:
    void freeScaled(TextureHandle::Scaled& s);
    SDL_Renderer* renderer_;
    std::unordered_set<TextureHandle*> handles_;
    std::unordered_set<std::string> reported_;
    std::size_t scaledBytes_ = 0;
};

// Rendered lines of TrueType text, white, colour-modulated when drawn.
class TextStore {
public:
    explicit TextStore(SDL_Renderer* r) : renderer_(r) {}
    ~TextStore();
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int ascent = 0;  // of the font at the rendered size
        std::uint64_t lastUsed = 0;
    };
    // Null when the font cannot be opened or the text not rendered.
    const Entry* get(const std::string& fontPath, int pixelSize, std::string_view utf8, std::uint64_t frame);
    void endFrame(std::uint64_t frame);
    std::size_t count() const { return entries_.size(); }

private:
    TTF_Font* font(const std::string& path, int pixelSize);
    SDL_Renderer* renderer_;
    struct FontFile {
        std::vector<std::uint8_t> bytes;
    };
    std::map<std::string, std::shared_ptr<FontFile>> files_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> entries_;
};

// Draws what the scene model asks for onto the renderer's current target.
class SdlCanvas : public Canvas {
public:
    SdlCanvas(SDL_Renderer* r, TextureStore& textures, TextStore& texts, int width, int height,
              std::uint64_t frame);
    void drawTexture(const Texture& texture, const TexturedQuad& quad, Color4B tint) override;
    void fillQuad(const Vec2 (&corner)[4], Color4B color) override;
    void drawTextLine(const TrueTypeFont& font, std::string_view utf8, Size lineBox, const Affine& lineToWorld,
                      Color4B color) override;
    void pushClip(const Vec2 (&corner)[4]) override;
    void popClip() override;

    std::size_t drawCalls() const { return drawCalls_; }

private:
    SDL_FPoint toScreen(Vec2 p) const { return {p.x, static_cast<float>(height_) - p.y}; }
    bool visible(const SDL_FRect& box) const;
    void drawHandle(TextureHandle& h, const Vec2 (&corner)[4], const Vec2 (&texel)[4], Color4B tint);

    SDL_Renderer* renderer_;
    TextureStore& textures_;
    TextStore& texts_;
    int width_, height_;
    std::uint64_t frame_;
    std::vector<SDL_Rect> clips_;
    std::size_t drawCalls_ = 0;
};

struct Backend::Impl {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen target
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextureStore> textures;
    std::unique_ptr<TextStore> texts;
    bool ttfStarted = false, videoStarted = false;
    bool minimized = false;
    bool exposed = true;       // the window needs a full redraw
    bool mouseDown = false;
    std::uint64_t frame = 0;
    int width = 0, height = 0;

    ~Impl();
    void dispatchTouch(TouchPhase phase, float x, float y);
};

}  // namespace engine::sdl
