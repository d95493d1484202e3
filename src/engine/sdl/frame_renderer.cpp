#include "engine/sdl/frame_renderer.h"

#include <algorithm>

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
        c.opaque = IntRect{placed.x0 + margin, placed.y0 + margin, placed.x1 - margin, placed.y1 - margin}.intersect(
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

FrameRenderer::FrameRenderer(int workers) {
    if (workers > 0) pool_ = std::make_unique<WorkerPool>(workers);
}

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::begin(const PixelTarget& target) {
    target_ = target;
    commands_.clear();
    tilesX_ = (target.width + kTileWidth - 1) / kTileWidth;
    tilesY_ = (target.height + kTileHeight - 1) / kTileHeight;
    bins_.resize(static_cast<std::size_t>(tilesX_) * static_cast<std::size_t>(tilesY_));
    for (auto& b : bins_) b.clear();
}

void FrameRenderer::add(const DrawCommand& command) {
    if (command.box.intersect(target_.bounds()).empty()) return;
    const auto index = static_cast<std::uint32_t>(commands_.size());
    commands_.push_back(command);
    DrawCommand& c = commands_.back();
    c.box = c.box.intersect(target_.bounds());
    const int tx0 = c.box.x0 / kTileWidth, tx1 = (c.box.x1 - 1) / kTileWidth;
    const int ty0 = c.box.y0 / kTileHeight, ty1 = (c.box.y1 - 1) / kTileHeight;
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) {
            auto& bin = bins_[static_cast<std::size_t>(ty) * tilesX_ + tx];
            const IntRect tile = IntRect{tx * kTileWidth, ty * kTileHeight, (tx + 1) * kTileWidth,
                                         (ty + 1) * kTileHeight}
                                     .intersect(target_.bounds());
            // Whatever came before lies under it.
            if (culling_ && hidesTile(c, tile)) bin.clear();
            bin.push_back(index);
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
    const int tx = index % tilesX_, ty = index / tilesX_;
    const IntRect tile =
        IntRect{tx * kTileWidth, ty * kTileHeight, (tx + 1) * kTileWidth, (ty + 1) * kTileHeight}.intersect(
            target_.bounds());
    for (std::uint32_t i : bins_[static_cast<std::size_t>(index)]) {
        const DrawCommand& c = commands_[i];
        draw(c, c.box.intersect(tile));
    }
}

void FrameRenderer::finish() {
    if (pool_ && tilesY_ > 1) {
        // A job is a row of tiles: enough jobs to even out, few enough to hand out cheaply.
        const std::function<void(int)> job = [this](int row) {
            for (int tx = 0; tx < tilesX_; ++tx) drawTile(row * tilesX_ + tx);
        };
        pool_->run(tilesY_, job);
    } else {
        for (int i = 0; i < tilesX_ * tilesY_; ++i) drawTile(i);
    }
    commands_.clear();
}

}  // namespace engine::sdl
