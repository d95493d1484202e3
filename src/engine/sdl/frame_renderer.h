#pragma once
// Internal to the SDL backend: a frame's draws, collected first and then
// drawn tile by tile, so that what a later opaque draw hides is never drawn
// and tiles can be shared out among threads.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sdl/raster.h"

namespace engine::sdl {

class WorkerPool;

struct DrawCommand {
    enum class Kind : std::uint8_t { Fill, Blit, Affine };
    Kind kind = Kind::Fill;
    IntRect box;  // the pixels it may touch: within the screen and the clip
    // Fill: a premultiplied colour over the box.
    std::uint32_t color = 0;
    // Blit: pixel (x, y) takes image pixel (x - dx, y - dy), tinted.
    const PixelImage* image = nullptr;
    int dx = 0, dy = 0;
    Modulation tint;
    // Fill and Blit: the part of the box left fully opaque (empty if none).
    IntRect opaque;
    // Affine; its own opaque fractions tell what it hides.
    AffineDraw affine;

    static DrawCommand fill(const IntRect& box, Color4B colour);
    // The src part of image with its top-left pixel at (x, y), cut to box.
    static DrawCommand blit(const IntRect& box, const PixelImage& image, const IntRect& src, int x, int y,
                            Color4B tint);
    static DrawCommand quad(const IntRect& box, const AffineDraw& affine);
};

class FrameRenderer {
public:
    // workers: threads besides the caller's that draw tiles (0: the caller alone).
    explicit FrameRenderer(int workers);
    ~FrameRenderer();

    void begin(const PixelTarget& target);
    // Images the command points to must live until finish() returns.
    void add(const DrawCommand& command);
    // Draws the commands added since begin, in order, skipping what is hidden.
    void finish();
    std::size_t commandCount() const { return commands_.size(); }
    // Off: every command is drawn in full (the reference the tests compare against).
    void setCulling(bool on) { culling_ = on; }

    // The threads that draw tiles, free for other batches between frames; null when none.
    WorkerPool* workers() const { return pool_.get(); }

    static constexpr int kTileWidth = 64, kTileHeight = 16;

private:
    bool hidesTile(const DrawCommand& c, const IntRect& tile) const;
    void drawTile(int index) const;
    void draw(const DrawCommand& c, const IntRect& area) const;

    PixelTarget target_;
    std::vector<DrawCommand> commands_;
    std::vector<std::vector<std::uint32_t>> bins_;  // command indices per tile, in order
    int tilesX_ = 0, tilesY_ = 0;
    bool culling_ = true;
    std::unique_ptr<WorkerPool> pool_;
};

}  // namespace engine::sdl
