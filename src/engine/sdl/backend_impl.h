#pragma once
// Internal to the SDL backend.
#include <SDL.h>
#include <SDL_ttf.h>

#include <condition_variable>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/canvas.h"
#include "engine/node.h"
#include "engine/sdl/backend.h"
#include "engine/sdl/frame_renderer.h"
#include "engine/sdl/image_decode.h"
#include "engine/sdl/pixel_image.h"
#include "engine/texture.h"

namespace engine::sdl {

class TextureStore;
class WorkerPool;

// How an upright draw maps its texture region to the screen box: a quarter
// turn clockwise (done after the flips), then mirror flags.
enum Orientation { kTurn = 1, kFlipH = 2, kFlipV = 4 };

// An engine texture decoded for drawing, at the size it is drawn at (and
// turned, when it is only ever drawn turned), with copies pre-scaled to the
// other sizes it is drawn at while they stay put (blitted 1:1, fast, and
// filtered once instead of every frame).
struct TextureHandle : Texture::BackendData {
    struct Key {
        IntRect src;
        int w = 0, h = 0;
        int orientation = 0;
        bool operator==(const Key&) const = default;
    };
    struct Scaled {
        Key key;
        std::unique_ptr<PixelImage> image;
        std::uint64_t lastUsed = 0;
    };
    TextureStore* store = nullptr;            // null once the backend is gone, or until a store adopts it
    std::unique_ptr<PixelImage> image;        // null until decoded, or when it cannot be
    DecodeForm form;                          // how image holds the texture
    int textureWidth = 0, textureHeight = 0;  // the texture's own pixels
    // A form other than form asked for, and the frame it was last asked for.
    DecodeForm wanted;
    std::uint64_t wantedFrame = 0;
    bool hasWanted = false;
    std::uint64_t lastDrawn = 0;  // the last frame that drew it
    bool released = false;        // image let go after going undrawn; decoded again when drawn
    // A decode started ahead of the first draw (decodeAhead), not yet adopted by a store.
    std::future<DecodedImage> pending;
    std::vector<Scaled> scaled;
    // Transforms asked for without a copy yet, and the frame they were last asked for.
    std::vector<std::pair<Key, std::uint64_t>> asked;
    // The part of the whole decode (pixels of form's size) that image holds;
    // empty: all of it. A sheet whose draws keep to a few of its frames, or a
    // picture larger than the window, keeps only the part it shows.
    IntRect crop;
    // The part of the whole decode that frames since the last rest showed.
    IntRect shown;
    bool keepWhole = false;  // a draw reached past its crop once: not cropped again
    ~TextureHandle() override;

    // Where a position in texture pixels lies in image.
    Vec2 toImage(Vec2 texel) const;
    // The pixels of the whole decode that draws of the given texture pixels
    // read, with a margin for filtering; empty when texels is.
    IntRect decodedPart(const IntRect& texels) const;
};

// The form a frame asks of a texture: the largest size any draw shows it at,
// and the texture pixels its draws show on screen.
struct DecodeWish {
    const Texture* texture = nullptr;
    DecodeForm form;
    IntRect texels;
};

// Decodes engine textures and keeps their scaled copies within a memory budget.
class TextureStore {
public:
    TextureStore() = default;
    ~TextureStore();
    // Null when the image cannot be decoded (one stderr line, once).
    TextureHandle* handleFor(const Texture& t);
    // True when t has not been decoded (or tried) by this store yet.
    bool needsDecode(const Texture& t) const;
    // Decodes those of the wished textures that need it, on pool's threads and
    // the caller's (the caller's alone when pool is null), so that handleFor
    // finds them. One decoded in another form is decoded again in the wished
    // one when this frame and the one before it asked for it (a size that
    // changes every frame, as in an animation, is drawn from what there is).
    void decodeAll(const std::vector<DecodeWish>& wishes, WorkerPool* pool, std::uint64_t frame);
    // The copy of src, turned by orientation (see Orientation) and scaled to
    // w x h on screen. A transform first asked for in this frame gets no copy
    // (null: draw it directly), since one that changes every frame (a card
    // growing as it flies) would build a copy per frame; one asked for again
    // in the next frame gets its copy. Null too when it cannot be made.
    const PixelImage* transformedCopy(TextureHandle& h, const IntRect& src, int w, int h2, int orientation,
                                      std::uint64_t frame);
    // Frees scaled copies not used in this frame while over the budget, and
    // the images of textures no frame has drawn for a while (a sheet that
    // something hidden still holds).
    void endFrame(std::uint64_t frame);
    void forget(TextureHandle* h);
    // For a frame drawn without decodeAll (nodes drawn again over the last
    // frame): notes the parts shown, or says false when a draw reached past
    // the part of an image kept (the frame must be drawn whole instead).
    bool noteShown(const std::vector<DecodeWish>& wishes, std::uint64_t frame);
    // The screen stands still: images keep only the part the frames since
    // the last rest showed (drawn past it, they are decoded whole once more),
    // those no frame drew since the rest before let go of their pixels until
    // they are drawn again, and copies the last frame did not draw go.
    void keepShownParts();
    // Decoded textures (not those that could not be).
    std::size_t count() const;
    std::size_t scaledBytes() const { return scaledBytes_; }

private:
    void decodeWished(std::vector<DecodeWish> wishes, WorkerPool* pool, std::uint64_t frame);
    TextureHandle* install(const Texture& t, DecodedImage decoded, const DecodeForm& form);
    // Frees h's image and copies for a decode in another form.
    void drop(TextureHandle& h);
    // Keeps only the part of h's image that its last draw showed, when that saves enough.
    void cropToShown(TextureHandle& h);
    // Takes over a handle decoded ahead, waiting for its decode to end.
    TextureHandle* adopt(const Texture& t, TextureHandle& h);
    void report(const Texture& t, const std::string& error);
    std::unique_ptr<PixelImage> makeCopy(const PixelImage& image, const TextureHandle::Key& key);
    std::unordered_set<TextureHandle*> handles_;
    std::unordered_set<std::string> reported_;
    std::size_t scaledBytes_ = 0;
    std::uint64_t frame_ = 0;      // the frame being drawn
    std::uint64_t restFrame_ = 0;  // frame_ at the last keepShownParts
};

// Rendered lines of TrueType text, white, tinted when drawn.
class TextStore {
public:
    TextStore() = default;
    ~TextStore();
    struct Entry {
        std::unique_ptr<PixelImage> image;
        int w = 0, h = 0;
        int ascent = 0;  // of the font at the rendered size
        std::uint64_t lastUsed = 0;
    };
    // Null when the font cannot be opened or the text not rendered.
    const Entry* get(const std::string& fontPath, int pixelSize, std::string_view utf8, std::uint64_t frame);
    // Lets go of lines the frame did not draw, beyond a small reserve.
    void endFrame(std::uint64_t frame);
    // At rest: lets go of every line lastFrame did not draw.
    void letGoOfUndrawn(std::uint64_t lastFrame);
    std::size_t count() const { return entries_.size(); }
    std::size_t openFonts() const { return fonts_.size(); }

private:
    struct OpenFont {
        TTF_Font* font = nullptr;
        int pixelSize = 0;  // the size it is set to now
    };
    // The file's one open face, set to pixelSize.
    TTF_Font* font(const std::string& path, int pixelSize);
    std::unordered_map<std::string, OpenFont> fonts_;
    std::unordered_map<std::string, Entry> entries_;
};

// Walks a frame's scene first to collect the textures it will draw and the
// form each is drawn in, so those not decoded (or decoded at another size) can
// be decoded together instead of one by one as the draw reaches them. Draws
// nothing.
class DecodeProbe : public Canvas {
public:
    // width x height: the screen, in pixels.
    DecodeProbe(int width, int height);
    void drawTexture(const Texture& texture, const TexturedQuad& quad, Color4B tint) override;
    void fillQuad(const Vec2 (&)[4], Color4B) override {}
    void drawTextLine(const TrueTypeFont&, std::string_view, Size, const Affine&, Color4B) override {}
    void pushClip(const Vec2 (&)[4]) override {}
    void popClip() override {}
    // The form each drawn texture is wished in.
    std::vector<DecodeWish> wishes() const;

private:
    struct Seen {
        const Texture* texture;
        float scale;     // the largest screen pixels per texture pixel of its draws
        bool upright;    // some draw is not a plain quarter turn clockwise
        IntRect texels;  // the texture pixels its draws show on screen
    };
    // The texture pixels of q that land on screen.
    IntRect shownTexels(const TexturedQuad& q) const;
    std::vector<Seen> seen_;
    int width_, height_;
    float largestScale_;  // screen pixels per texture pixel a texture is decoded at, at most
};

// Turns what the scene model asks for into the frame's draw commands.
// Where a node's own drawing went in the frame's commands, and how it drew.
struct NodeDraw {
    const Node* node = nullptr;
    std::size_t first = 0, count = 0;  // its commands
    Affine world;
    float opacity = 1;
    IntRect clip;
};

class SdlCanvas : public Canvas {
public:
    // With a probe, the draw tells it every texture it is asked for, and
    // leaves out those that would have to be decoded first (skipped()), so
    // that they can be decoded together before the frame is drawn again.
    SdlCanvas(FrameRenderer& frame, TextureStore& textures, TextStore& texts, int width, int height,
              std::uint64_t frameNumber, DecodeProbe* probe = nullptr);
    void drawTexture(const Texture& texture, const TexturedQuad& quad, Color4B tint) override;
    void fillQuad(const Vec2 (&corner)[4], Color4B color) override;
    void drawTextLine(const TrueTypeFont& font, std::string_view utf8, Size lineBox,
                      const Affine& lineToWorld, Color4B color) override;
    void pushClip(const Vec2 (&corner)[4]) override;
    void popClip() override;
    void beginNode(const Node& node, const Affine& world, float opacity) override;
    void endNode() override;

    std::size_t drawCalls() const { return drawCalls_; }
    bool skipped() const { return skipped_; }
    // Notes there what each node's own drawing added; a node that draws
    // others from its own drawing leaves them unrecorded (nestedDraws()).
    void recordNodes(std::vector<NodeDraw>* records) { records_ = records; }
    bool nestedDraws() const { return nested_; }
    // Draws one node again as the walk drew it, its commands added in place of the old ones.
    void drawAgain(Node& node, const NodeDraw& how);

private:
    IntRect clip() const { return clips_.empty() ? IntRect{0, 0, width_, height_} : clips_.back(); }
    // Pixels the screen quad may touch, within the clip; empty when none.
    IntRect reach(const float (&screen)[4][2]) const;
    // True when the clip hides the whole line, so it need not be rendered.
    bool lineHidden(Size lineBox, const Affine& lineToWorld) const;
    void drawImage(const PixelImage& image, TextureHandle* h, const Vec2 (&corner)[4], const Vec2 (&texel)[4],
                   Color4B tint);
    void drawMapped(const PixelImage* image, const float (&screen)[4][2], const Vec2 (&texel)[4],
                    Color4B tint, const IntRect& box);

    FrameRenderer& frame_;
    TextureStore& textures_;
    TextStore& texts_;
    int width_, height_;
    std::uint64_t frameNumber_;
    std::vector<IntRect> clips_;
    std::size_t drawCalls_ = 0;
    DecodeProbe* probe_;
    bool skipped_ = false;
    std::vector<NodeDraw>* records_ = nullptr;
    std::size_t open_ = SIZE_MAX;  // the record of the node drawing now
    bool nested_ = false;
};

struct Backend::Impl {
    SDL_Window* window = nullptr;
    SDL_Surface* surface =
        nullptr;  // offscreen: the frame; window: the frame when the window's format is not ours
    std::unique_ptr<FrameRenderer> renderer;
    std::unique_ptr<TextureStore> textures;
    std::unique_ptr<TextStore> texts;
    bool ttfStarted = false, videoStarted = false;
    bool minimized = false;
    bool exposed = true;  // the window needs a full redraw
    bool mouseDown = false;
    std::function<void(float, float)> pressHook;
    std::uint64_t frame = 0;
    int width = 0, height = 0;
    float pixelsPerUnit = 1;    // drawn pixels per window-manager unit
    WindowPlacement placement;  // the last one outside fullscreen; x, y: the frame's top left
    // Leaving fullscreen: the placement to go back to; notes wait until the
    // window has its size again (a display server alone may keep the full one).
    std::optional<WindowPlacement> returning;
    SDL_Surface* lastShown = nullptr;  // the window's surface that the last frame was copied into
    // Each node's own drawing in the last frame's commands, in their order
    // (valid while drawnNodesValid).
    std::vector<NodeDraw> drawnNodes;
    bool drawnNodesValid = false;
    std::string pendingIcon;  // given to the window once its first frame is shown
    // Offscreen waits end early on wake(), which another thread calls.
    std::mutex wakeLock;
    std::condition_variable wakeSignal;
    bool woken = false;

    ~Impl();
    static bool startFonts();
    static void makeRenderer(Impl& impl);
    // Size in drawn pixels and the pixel ratio, from the window.
    void readWindowSize();
    // Notes the size and place outside fullscreen and maximised.
    void notePlacement();
    // Moves and shrinks the window, frame and all, onto the usable area of
    // the screen it mostly lies on, when it is not wholly on one.
    void keepOnScreen();
    // keepOnScreen once the window manager has framed a new window (or has
    // not within a second); called with each look at the events.
    void checkFrameOnce();
    Uint64 frameCheckUntil = 0;  // SDL ticks; 0 = done
    // Hands the window manager the icon, if it is still to be given.
    void giveIcon();
    void dispatchTouch(TouchPhase phase, float x, float y);
    // The surface the frame is drawn into (null when there is none).
    SDL_Surface* target();
    // Draws the running scene; whole: every tile, not only those that changed.
    // redrawn: the nodes whose pictures alone changed since the last frame
    // (null: anything may have changed).
    void draw(bool whole, const std::vector<Ref<Node>>* redrawn = nullptr);
    // Draws the last frame's commands again with the nodes' own drawn anew;
    // false, drawing nothing, when it cannot (one not drawn last time, or a
    // texture to decode first).
    bool drawAgain(const std::vector<Ref<Node>>& redrawn, const PixelTarget& pixels);
    // Shows what the last draw changed in the window.
    void present(SDL_Surface* drawn);
};

}  // namespace engine::sdl
