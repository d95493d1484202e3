#include "engine/sdl/frame_renderer.h"

#include <algorithm>
#include <cstring>

#include "engine/sdl/worker_pool.h"

namespace engine::sdl {

DrawCommand DrawCommand::fill(const IntRect& box, Color4B colour) {
    DrawCommand c;
    c.kind = Kind::Fill;
    c.box = box;
    c.color = premultiplied(colour);
    if (colour.a == 255) c.opaque = box;
    return c;
}

DrawCommand DrawCommand::blit(const IntRect& box, const PixelImage& image, const IntRect& src, int x, int y,
                              Color4B tint) {
    DrawCommand c;
    c.kind = Kind::Blit;
    const IntRect part = src.intersect({0, 0, image.width(), image.height()});
    c.dx = x - src.x0;
    c.dy = y - src.y0;
    const IntRect placed{part.x0 + c.dx, part.y0 + c.dy, part.x1 + c.dx, part.y1 + c.dy};
    c.box = box.intersect(placed);
    c.image = &image;
    c.tint = Modulation::of(tint);
    const int margin = tint.a == 255 && !part.empty() ? image.opaqueMargin(part) : -1;
    if (margin >= 0)
        c.opaque =
            IntRect{placed.x0 + margin, placed.y0 + margin, placed.x1 - margin, placed.y1 - margin}.intersect(
                c.box);
    return c;
}

DrawCommand DrawCommand::quad(const IntRect& box, const AffineDraw& affine) {
    DrawCommand c;
    c.kind = Kind::Affine;
    c.box = box;
    c.affine = affine;
    return c;
}

namespace {

// Whether two blits of one image put the same image pixels over `area`: an
// animation's frames cut from one sheet mostly repeat each other. `image` is
// the current frame's; the same stamp says it is the one both cut from.
bool sameSource(const PixelImage& image, const DrawCommand& a, const DrawCommand& b, const IntRect& area) {
    if (a.dx == b.dx && a.dy == b.dy) return true;
    const std::size_t bytes = static_cast<std::size_t>(area.width()) * sizeof(std::uint32_t);
    for (int y = area.y0; y < area.y1; ++y)
        if (std::memcmp(image.row(y - a.dy) + (area.x0 - a.dx), image.row(y - b.dy) + (area.x0 - b.dx),
                        bytes) != 0)
            return false;
    return true;
}

// Whether blits of two images put the same pixels over `area`; b is the last
// frame's, read from what it kept of them.
bool sameImagePixels(const DrawCommand& a, const DrawCommand& b, const IntRect& area) {
    if (!(a.tint == b.tint) || !b.pixels.held()) return false;
    const std::size_t bytes = static_cast<std::size_t>(area.width()) * sizeof(std::uint32_t);
    for (int y = area.y0; y < area.y1; ++y)
        if (std::memcmp(a.image->row(y - a.dy) + (area.x0 - a.dx), b.pixels.row(y - b.dy) + (area.x0 - b.dx),
                        bytes) != 0)
            return false;
    return true;
}

// Whether a and b, each drawn over the same pixels, leave the same pixels in
// tile. Opaque parts only decide what is culled, which the bins show. a is
// this frame's command, b the last frame's.
bool samePixels(const DrawCommand& a, const DrawCommand& b, const IntRect& tile) {
    const IntRect area = a.box.intersect(tile);
    if (a.kind != b.kind || area != b.box.intersect(tile)) return false;
    if (a.stamp != b.stamp) return a.kind == DrawCommand::Kind::Blit && sameImagePixels(a, b, area);
    switch (a.kind) {
    case DrawCommand::Kind::Fill: return a.color == b.color;
    case DrawCommand::Kind::Blit: return a.tint == b.tint && sameSource(*a.image, a, b, area);
    case DrawCommand::Kind::Affine: {
        const AffineDraw &p = a.affine, &q = b.affine;
        return p.color == q.color && p.tint == q.tint && p.s == q.s && p.t == q.t && p.u == q.u &&
               p.v == q.v && p.texels == q.texels;
    }
    }
    return false;
}

// Whether a and b are the same draw: the same pixels over the same box, and
// the same part of it opaque (what they cull is the same too).
bool sameCommand(const DrawCommand& a, const DrawCommand& b) {
    if (a.kind != b.kind || a.box != b.box || a.opaque != b.opaque || a.stamp != b.stamp) return false;
    switch (a.kind) {
    case DrawCommand::Kind::Fill: return a.color == b.color;
    case DrawCommand::Kind::Blit: return a.dx == b.dx && a.dy == b.dy && a.tint == b.tint;
    case DrawCommand::Kind::Affine: {
        const AffineDraw &p = a.affine, &q = b.affine;
        return p.color == q.color && p.tint == q.tint && p.s == q.s && p.t == q.t && p.u == q.u &&
               p.v == q.v && p.texels == q.texels && p.opaqueS == q.opaqueS && p.opaqueT == q.opaqueT;
    }
    }
    return false;
}

}  // namespace

FrameRenderer::FrameRenderer(int workers) {
    if (workers > 0) pool_ = std::make_unique<WorkerPool>(workers);
}

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::begin(const PixelTarget& target, bool keep) {
    const bool sameTarget = target.pixels == target_.pixels && target.pitch == target_.pitch &&
                            target.width == target_.width && target.height == target_.height;
    target_ = target;
    commands_.clear();
    tilesX_ = (target.width + kTileWidth - 1) / kTileWidth;
    tilesY_ = (target.height + kTileHeight - 1) / kTileHeight;
    const std::size_t tiles = static_cast<std::size_t>(tilesX_) * static_cast<std::size_t>(tilesY_);
    keep_ = keep && sameTarget && finished_;
    if (!sameTarget || tiles_.size() != tiles) {
        tiles_.clear();
        for (int ty = 0; ty < tilesY_; ++ty)
            for (int tx = 0; tx < tilesX_; ++tx)
                tiles_.push_back(
                    IntRect{tx * kTileWidth, ty * kTileHeight, (tx + 1) * kTileWidth, (ty + 1) * kTileHeight}
                        .intersect(target.bounds()));
    }
    bins_.resize(tiles);
    lastBins_.resize(tiles);
}

void FrameRenderer::add(const DrawCommand& command) {
    if (command.box.intersect(target_.bounds()).empty()) return;
    commands_.push_back(command);
    DrawCommand& c = commands_.back();
    c.box = c.box.intersect(target_.bounds());
    const PixelImage* image = c.kind == DrawCommand::Kind::Blit     ? c.image
                              : c.kind == DrawCommand::Kind::Affine ? c.affine.image
                                                                    : nullptr;
    c.stamp = image ? image->stamp() : ImageStamp{};
    if (c.kind == DrawCommand::Kind::Blit && c.image->bytes() <= kSnapshotBytes)
        c.pixels = c.image->snapshot();
}

void FrameRenderer::binTiles(const std::vector<DrawCommand>& commands, const TileSpan& span,
                             std::vector<std::vector<std::uint32_t>>& bins) const {
    for (int ty = span.ty0; ty <= span.ty1; ++ty)
        for (int tx = span.tx0; tx <= span.tx1; ++tx)
            bins[static_cast<std::size_t>(ty) * tilesX_ + tx].clear();
    for (std::size_t index = 0; index < commands.size(); ++index) {
        const DrawCommand& c = commands[index];
        const int tx0 = std::max(span.tx0, c.box.x0 / kTileWidth),
                  tx1 = std::min(span.tx1, (c.box.x1 - 1) / kTileWidth);
        const int ty0 = std::max(span.ty0, c.box.y0 / kTileHeight),
                  ty1 = std::min(span.ty1, (c.box.y1 - 1) / kTileHeight);
        for (int ty = ty0; ty <= ty1; ++ty)
            for (int tx = tx0; tx <= tx1; ++tx) {
                const auto t = static_cast<std::size_t>(ty) * tilesX_ + tx;
                auto& bin = bins[t];
                // Whatever came before lies under it.
                if (culling_ && hidesTile(c, tiles_[t])) bin.clear();
                bin.push_back(static_cast<std::uint32_t>(index));
            }
    }
}

bool FrameRenderer::hidesTile(const DrawCommand& c, const IntRect& tile) const {
    if (c.kind != DrawCommand::Kind::Affine) return !c.opaque.empty() && c.opaque.contains(tile);
    const AffineDraw& a = c.affine;
    if (a.opaqueS < 0 || !c.box.contains(tile)) return false;
    // The opaque part is convex: the tile is inside when its corner pixels are.
    const double xs[2] = {tile.x0 + 0.5, tile.x1 - 0.5}, ys[2] = {tile.y0 + 0.5, tile.y1 - 0.5};
    for (double x : xs)
        for (double y : ys) {
            const double s = a.s.at(x, y), t = a.t.at(x, y);
            if (s < a.opaqueS || s > 1 - a.opaqueS || t < a.opaqueT || t > 1 - a.opaqueT) return false;
        }
    return true;
}

void FrameRenderer::draw(const DrawCommand& c, const IntRect& area) const {
    switch (c.kind) {
    case DrawCommand::Kind::Fill: fillRect(target_, area, c.color); break;
    case DrawCommand::Kind::Blit: blitImage(target_, area, *c.image, c.dx, c.dy, c.tint); break;
    case DrawCommand::Kind::Affine: drawAffine(target_, area, c.affine); break;
    }
}

void FrameRenderer::drawTile(int index) const {
    const IntRect& part = damage_[static_cast<std::size_t>(index)];
    for (std::uint32_t i : bins_[static_cast<std::size_t>(index)]) {
        const DrawCommand& c = commands_[i];
        draw(c, c.box.intersect(part));
    }
}

IntRect FrameRenderer::redrawnPart(int index) const {
    const IntRect& tile = tiles_[static_cast<std::size_t>(index)];
    IntRect part = damage_[static_cast<std::size_t>(index)];
    // A sampled row steps its texel position from where its span starts, so a
    // span started elsewhere than a whole tile's would round some pixels the
    // other way; rows stand on their own.
    for (std::uint32_t i : bins_[static_cast<std::size_t>(index)]) {
        const DrawCommand& c = commands_[i];
        if (c.kind == DrawCommand::Kind::Affine && c.affine.image && !c.box.intersect(part).empty()) {
            part.x0 = tile.x0;
            part.x1 = tile.x1;
            break;
        }
    }
    return part;
}

bool FrameRenderer::tileUnchanged(int index) const {
    const auto& now = bins_[static_cast<std::size_t>(index)];
    const auto& then = lastBins_[static_cast<std::size_t>(index)];
    if (now.size() != then.size()) return false;
    const IntRect& tile = tiles_[static_cast<std::size_t>(index)];
    for (std::size_t k = 0; k < now.size(); ++k)
        if (!samePixels(commands_[now[k]], lastCommands_[then[k]], tile)) return false;
    return true;
}

void FrameRenderer::markDamage(const IntRect& box, TileSpan& span) {
    // A draw may hang past the screen's edges: only the tiles it covers on screen count.
    const IntRect onScreen = box.intersect(target_.bounds());
    if (onScreen.empty()) return;
    const int tx0 = onScreen.x0 / kTileWidth, tx1 = (onScreen.x1 - 1) / kTileWidth;
    const int ty0 = onScreen.y0 / kTileHeight, ty1 = (onScreen.y1 - 1) / kTileHeight;
    span = {std::min(span.tx0, tx0), std::min(span.ty0, ty0), std::max(span.tx1, tx1),
            std::max(span.ty1, ty1)};
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) {
            const auto t = static_cast<std::size_t>(ty) * tilesX_ + tx;
            const IntRect part = box.intersect(tiles_[t]);
            IntRect& d = damage_[t];
            d = d.empty() ? part
                          : IntRect{std::min(d.x0, part.x0), std::min(d.y0, part.y0), std::max(d.x1, part.x1),
                                    std::max(d.y1, part.y1)};
        }
}

FrameRenderer::TileSpan FrameRenderer::findDamage() {
    // A pixel that no changed command covers, in this frame or the last, has
    // the same commands in the same order over it, and so keeps its value.
    // Most frames change a few commands in the middle of the list (a node
    // that moved, one added or gone).
    const std::size_t now = commands_.size(), then = lastCommands_.size();
    std::size_t head = 0;
    while (head < now && head < then && sameCommand(commands_[head], lastCommands_[head])) ++head;
    std::size_t tail = 0;
    while (head + tail < now && head + tail < then &&
           sameCommand(commands_[now - 1 - tail], lastCommands_[then - 1 - tail]))
        ++tail;
    damage_.assign(tiles_.size(), IntRect{});
    TileSpan span{tilesX_, tilesY_, -1, -1};
    for (std::size_t i = head; i + tail < now; ++i) markDamage(commands_[i].box, span);
    for (std::size_t i = head; i + tail < then; ++i) markDamage(lastCommands_[i].box, span);
    return span;
}

void FrameRenderer::finish() {
    const int tiles = tilesX_ * tilesY_;
    dirty_.clear();
    if (keep_) {
        // Only the tiles around the damage need their commands, this
        // frame's and the last one's.
        const TileSpan span = findDamage();
        if (span.tx0 <= span.tx1) {
            binTiles(commands_, span, bins_);
            binTiles(lastCommands_, span, lastBins_);
        }
        for (int i = 0; i < tiles; ++i) {
            IntRect& part = damage_[static_cast<std::size_t>(i)];
            if (part.empty()) continue;
            if (tileUnchanged(i)) {
                part = {};
                continue;
            }
            part = redrawnPart(i);
            dirty_.push_back(i);
        }
    } else {
        binTiles(commands_, {0, 0, tilesX_ - 1, tilesY_ - 1}, bins_);
        damage_ = tiles_;
        for (int i = 0; i < tiles; ++i) dirty_.push_back(i);
    }
    const int count = static_cast<int>(dirty_.size());
    if (pool_ && count >= minSharedTiles_) {
        // A job is a row's worth of tiles: enough jobs to even out, few enough to hand out cheaply.
        const int jobs = (count + tilesX_ - 1) / tilesX_;
        const std::function<void(int)> job = [this, count](int j) {
            const int end = std::min(count, (j + 1) * tilesX_);
            for (int k = j * tilesX_; k < end; ++k) drawTile(dirty_[static_cast<std::size_t>(k)]);
        };
        pool_->run(jobs, job);
    } else {
        for (int i : dirty_) drawTile(i);
    }
    tilesDrawn_ = dirty_.size();
    noteDrawnAreas();
    // This frame is the next one's comparison; the one before is cleared by begin.
    std::swap(commands_, lastCommands_);
    commands_.clear();
    finished_ = true;
}

void FrameRenderer::noteDrawnAreas() {
    drawn_.clear();
    // Runs of tiles in a row whose drawn parts meet, then runs of the same
    // width stacked one under the other.
    std::size_t rowStart = 0;  // the first box that may grow into the current row
    for (std::size_t k = 0; k < dirty_.size();) {
        const int ty = dirty_[k] / tilesX_;
        IntRect run = damage_[static_cast<std::size_t>(dirty_[k])];
        std::size_t end = k + 1;
        for (; end < dirty_.size() && dirty_[end] == dirty_[end - 1] + 1 && dirty_[end] / tilesX_ == ty;
             ++end) {
            const IntRect& next = damage_[static_cast<std::size_t>(dirty_[end])];
            if (next.x0 != run.x1 || next.y0 != run.y0 || next.y1 != run.y1) break;
            run.x1 = next.x1;
        }
        k = end;
        // Only a box that reached the bottom of the row of tiles above can grow.
        while (rowStart < drawn_.size() && drawn_[rowStart].y1 < ty * kTileHeight) ++rowStart;
        auto above = std::find_if(
            drawn_.begin() + static_cast<std::ptrdiff_t>(rowStart), drawn_.end(),
            [&](const IntRect& r) { return r.y1 == run.y0 && r.x0 == run.x0 && r.x1 == run.x1; });
        if (above != drawn_.end())
            above->y1 = run.y1;
        else
            drawn_.push_back(run);
    }
    if (drawn_.size() > kMaxAreas) {
        IntRect all = drawn_.front();
        for (const IntRect& r : drawn_)
            all = {std::min(all.x0, r.x0), std::min(all.y0, r.y0), std::max(all.x1, r.x1),
                   std::max(all.y1, r.y1)};
        drawn_.assign(1, all);
    }
}

}  // namespace engine::sdl
