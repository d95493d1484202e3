#pragma once
// Internal to the SDL backend: a frame's draws, collected first and then
// drawn tile by tile, so that what a later opaque draw hides is never drawn,
// tiles can be shared out among threads, a tile whose draws are those of the
// last frame is left as it is, and of another only the part that the changed
// draws cover is drawn again.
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
    // The pixels of image (Blit) or affine.image when added: the image may be
    // gone by the next frame, and another one made at its address.
    ImageStamp stamp;
    // Blit of a small image: its pixels, so that the next frame can compare
    // another image's with them (an animation's frames are images of their own).
    PixelSnapshot pixels;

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

    // keep: the target still holds the last frame this renderer drew, so only
    // the tiles whose commands differ from that frame's need drawing (a new
    // target, or one of another size, is drawn whole). A frame's first command
    // must cover the target opaquely, so a tile depends on its commands alone.
    void begin(const PixelTarget& target, bool keep = false);
    // Images the command points to must live until finish() returns.
    void add(const DrawCommand& command);
    // Draws the commands added since begin, in order, skipping what is hidden
    // and the tiles that are as they were.
    void finish();
    std::size_t commandCount() const { return commands_.size(); }
    // The commands of the last frame finished.
    const std::vector<DrawCommand>& lastCommands() const { return lastCommands_; }
    // What the last finish() drew: the changed part of each tile drawn (the
    // whole tile in a frame drawn whole), merged into a few boxes in rows top
    // to bottom (empty when no tile changed).
    const std::vector<IntRect>& drawnAreas() const { return drawn_; }
    std::size_t tilesDrawn() const { return tilesDrawn_; }
    // Off: every command is drawn in full (the reference the tests compare against).
    void setCulling(bool on) { culling_ = on; }
    // Frames with fewer tiles to draw are drawn by the caller alone (kMinSharedTiles).
    void setMinSharedTiles(int tiles) { minSharedTiles_ = tiles; }

    // The threads that draw tiles, free for other batches between frames; null when none.
    WorkerPool* workers() const { return pool_.get(); }

    static constexpr int kTileWidth = 64, kTileHeight = 16;

    // More boxes than this are presented as one box around them all.
    static constexpr std::size_t kMaxAreas = 64;
    // Fewer tiles to draw are drawn by the caller alone: waking the threads
    // would cost more than the pixels of a card or two.
    static constexpr int kMinSharedTiles = 128;
    // Images up to this size are kept for the next frame's comparison: a
    // frame of an animation or a card, not a backdrop, which would otherwise
    // outlive its theme by a frame.
    static constexpr std::size_t kSnapshotBytes = 256u << 10;

private:
    // Tiles tx0..tx1 by ty0..ty1, inclusive; empty when tx1 < tx0.
    struct TileSpan {
        int tx0, ty0, tx1, ty1;
    };
    bool hidesTile(const DrawCommand& c, const IntRect& tile) const;
    // Fills the bins of the span's tiles with the indices of the commands
    // over them, in order, leaving out what a later command hides.
    void binTiles(const std::vector<DrawCommand>& commands, const TileSpan& span,
                  std::vector<std::vector<std::uint32_t>>& bins) const;
    // True when tile's commands draw what the last frame's drew there.
    bool tileUnchanged(int index) const;
    // Notes, per tile, the part that the commands changed since the last
    // frame may have changed.
    // Returns the span of the tiles damaged.
    TileSpan findDamage();
    void markDamage(const IntRect& box, TileSpan& span);
    // The part of the tile to draw again, grown to the tile's width where a
    // sampled image covers it.
    IntRect redrawnPart(int index) const;
    void drawTile(int index) const;
    void draw(const DrawCommand& c, const IntRect& area) const;
    void noteDrawnAreas();

    PixelTarget target_;
    std::vector<DrawCommand> commands_;
    std::vector<IntRect> tiles_;  // each tile's pixels, rows top to bottom
    // Command indices per tile, in order; made in finish() for the tiles drawn.
    std::vector<std::vector<std::uint32_t>> bins_;
    // The last frame's, for the comparison: its images are not read again.
    // Its bins are made again for the tiles compared.
    std::vector<DrawCommand> lastCommands_;
    std::vector<std::vector<std::uint32_t>> lastBins_;
    bool finished_ = false;  // lastCommands_ holds a frame drawn into target_
    bool keep_ = false;
    // Per tile: the part under commands that changed (empty if none), and,
    // once the frame is drawn, the part drawn.
    std::vector<IntRect> damage_;
    std::vector<int> dirty_;  // tiles to draw in this frame
    std::vector<IntRect> drawn_;
    std::size_t tilesDrawn_ = 0;
    int tilesX_ = 0, tilesY_ = 0;
    bool culling_ = true;
    int minSharedTiles_ = kMinSharedTiles;
    std::unique_ptr<WorkerPool> pool_;
};

}  // namespace engine::sdl
