#include <algorithm>
#include <cstdio>
#include <future>
#include <system_error>
#include <thread>

#include "engine/sdl/backend_impl.h"
#include "engine/sdl/image_scaler.h"
#include "engine/sdl/raster.h"
#include "engine/sdl/worker_pool.h"

namespace engine::sdl {
namespace {

// Scaled copies kept beyond the current frame stay under this many bytes:
// images are decoded at the size most of their draws show them, so copies
// are the odd sizes (a nine-slice's stretched parts, a picture shown larger).
constexpr std::size_t kScaledBudgetBytes = 4u << 20;
// Of those, copies the last frame did not draw keep at most this many bytes.
constexpr std::size_t kUndrawnScaledBudgetBytes = 512u << 10;
// A scaled copy unused for this many frames is freed even under the budget.
constexpr std::uint64_t kScaledMaxIdleFrames = 600;
// A decoded texture no frame has drawn for this many frames lets go of its
// pixels (a hidden window or popup may hold an old theme's sheet).
constexpr std::uint64_t kDecodedMaxIdleFrames = 600;
// Enlarged copies up to this many pixels are made (a button's parts), larger ones not.
constexpr long long kMaxEnlargedCopyPixels = 64LL << 10;
// Larger copies are not worth their memory: such draws are sampled directly.
constexpr long long kMaxCopyPixels = 16LL << 20;
// A decoded image whose draws leave at least kMinCropBytes of it unshown
// keeps only the part they show (a landscape window shows a turned backdrop's
// middle; the table shows a few frames of the menu sheet).
constexpr std::size_t kMinCropBytes = 256u << 10;
// Pixels kept beyond what draws show (filter taps, rounding), and the block
// a crop's edges are rounded out to.
constexpr int kCropMargin = 2;
constexpr int kCropAlign = 16;

DecodedImage decode(const Texture& t, const DecodeForm& form) {
    if (const auto* px = t.getPixels()) {
        DecodedImage out;
        out.image = PixelImage::fromRgba(px->data(), t.getPixelWidth(), t.getPixelHeight());
        if (!out.image)
            out.error = SDL_GetError();
        else if (!form.isIdentity())
            out.image = ImageScaler::scale(*out.image, form);
        return out;
    }
    return decodeImageFile(t.getPath(), form);
}

// A decode this much larger than asked for is kept: a window that shows a
// sheet a little smaller (the help's icons) does not decode it again on the
// way in and out.
constexpr float kLargestSpareScale = 1 / 0.85f;

// Forms that decode to the same pixels (scales differ by float noise from frame to frame).
bool sameDecode(const DecodeForm& a, const DecodeForm& b, const Texture& t) {
    const int w = t.getPixelWidth(), h = t.getPixelHeight();
    return a.turned == b.turned && a.decodedWidth(w, h) == b.decodedWidth(w, h) &&
           a.decodedHeight(w, h) == b.decodedHeight(w, h);
}

// Whether the decode in form `have` serves draws that wish for `wish`.
bool serves(const DecodeForm& have, const DecodeForm& wish, const Texture& t) {
    if (sameDecode(have, wish, t)) return true;
    return have.turned == wish.turned && have.scale > wish.scale &&
           have.scale <= wish.scale * kLargestSpareScale;
}

DecodeForm formOf(const TextureDrawHint& hint) {
    DecodeForm form;
    form.scale = hint.pixelScale > 0 && hint.pixelScale < 1 ? hint.pixelScale : 1;
    form.turned = hint.turnedClockwise;
    return form;
}

}  // namespace

void decodeAhead(const Texture& t, const TextureDrawHint& hint) {
    if (t.backendData || t.getPixels()) return;
    auto h = std::make_unique<TextureHandle>();
    std::promise<DecodedImage> result;
    h->pending = result.get_future();
    h->form = formOf(hint);
    try {
        // Detached: the result lives in the future's shared state, so a texture
        // let go before its decode ends neither waits for it nor loses memory.
        std::thread([path = t.getPath(), form = h->form, result = std::move(result)]() mutable {
            result.set_value(decodeImageFile(path, form));
        }).detach();
    } catch (const std::system_error&) {
        return;  // no thread to spare: the first draw decodes it
    }
    t.backendData = std::move(h);
}

Vec2 TextureHandle::toImage(Vec2 texel) const {
    if (!image || textureWidth <= 0 || textureHeight <= 0) return texel;
    const float w = static_cast<float>(textureWidth), h = static_cast<float>(textureHeight);
    const auto iw = static_cast<float>(form.decodedWidth(textureWidth, textureHeight));
    const auto ih = static_cast<float>(form.decodedHeight(textureWidth, textureHeight));
    const auto cx = static_cast<float>(crop.x0), cy = static_cast<float>(crop.y0);
    // Turned a quarter clockwise: the texture's left edge is the image's top.
    if (form.turned) return {(h - texel.y) * (iw / h) - cx, texel.x * (ih / w) - cy};
    return {texel.x * (iw / w) - cx, texel.y * (ih / h) - cy};
}

IntRect TextureHandle::decodedPart(const IntRect& texels) const {
    if (texels.empty() || textureWidth <= 0 || textureHeight <= 0) return {};
    const int iw = form.decodedWidth(textureWidth, textureHeight),
              ih = form.decodedHeight(textureWidth, textureHeight);
    const double sx = static_cast<double>(form.turned ? ih : iw) / textureWidth;
    const double sy = static_cast<double>(form.turned ? iw : ih) / textureHeight;
    double x0 = texels.x0 * sx, x1 = texels.x1 * sx, y0 = texels.y0 * sy, y1 = texels.y1 * sy;
    if (form.turned) {
        // Texture row y is image column (height - y) * scale, its column x image row x * scale.
        const double cx0 = (textureHeight - texels.y1) * sy, cx1 = (textureHeight - texels.y0) * sy;
        x0 = cx0, x1 = cx1, y0 = texels.x0 * sx, y1 = texels.x1 * sx;
    }
    // Filtering reads a pixel beyond each edge; edges fall on whole blocks of
    // kCropAlign, so the halved levels a small draw samples are those of the whole.
    auto down = [](double v) {
        return (static_cast<int>(std::floor(v)) - kCropMargin) / kCropAlign * kCropAlign;
    };
    auto up = [](double v) {
        return (static_cast<int>(std::ceil(v)) + kCropMargin + kCropAlign - 1) / kCropAlign * kCropAlign;
    };
    return IntRect{std::max(0, down(x0)), std::max(0, down(y0)), std::min(iw, up(x1)), std::min(ih, up(y1))};
}

TextureHandle::~TextureHandle() {
    if (store) store->forget(this);
}

TextureStore::~TextureStore() {
    for (TextureHandle* h : handles_) {
        h->scaled.clear();
        h->image.reset();
        h->store = nullptr;  // the engine texture may outlive the backend
    }
}

void TextureStore::forget(TextureHandle* h) {
    drop(*h);
    handles_.erase(h);
}

std::size_t TextureStore::count() const {
    return static_cast<std::size_t>(std::count_if(
        handles_.begin(), handles_.end(), [](const TextureHandle* h) { return h->image != nullptr; }));
}

bool TextureStore::needsDecode(const Texture& t) const {
    const auto* h = dynamic_cast<const TextureHandle*>(t.backendData.get());
    return !h || h->store != this;
}

TextureHandle* TextureStore::handleFor(const Texture& t) {
    auto* h = dynamic_cast<TextureHandle*>(t.backendData.get());
    if (h && h->store == this && h->released) install(t, decode(t, h->form), h->form);
    if (h && h->store == this) return h->image ? h : nullptr;
    h = h && h->pending.valid() ? adopt(t, *h) : install(t, decode(t, {}), {});
    return h->image ? h : nullptr;
}

void TextureStore::decodeAll(const std::vector<DecodeWish>& wishes, WorkerPool* pool, std::uint64_t frame) {
    frame_ = frame;
    decodeWished(wishes, pool, frame);
    // Noted once the decodes are done, in the pixels of the form they ended in.
    for (const DecodeWish& w : wishes)
        if (auto* h = dynamic_cast<TextureHandle*>(w.texture->backendData.get()); h && h->store == this)
            h->shown = h->shown.united(h->decodedPart(w.texels));
}

void TextureStore::decodeWished(std::vector<DecodeWish> wishes, WorkerPool* pool, std::uint64_t frame) {
    std::erase_if(wishes, [&](const DecodeWish& w) {
        auto* h = dynamic_cast<TextureHandle*>(w.texture->backendData.get());
        if (!h || h->store != this) return false;
        h->lastDrawn = frame;
        if (h->released) return false;
        const IntRect part = h->decodedPart(w.texels);
        if (h->image && !h->crop.empty() && !part.empty() && !h->crop.contains(part)) {
            // A draw reaches past what was kept: decoded whole again at once,
            // as it is drawn, and kept whole from now on.
            h->keepWhole = true;
            h->hasWanted = false;
            return false;
        }
        if (!h->image || serves(h->form, w.form, *w.texture)) {
            h->hasWanted = false;
            return true;
        }
        const bool steady =
            h->hasWanted && sameDecode(h->wanted, w.form, *w.texture) && h->wantedFrame + 1 == frame;
        h->wanted = w.form;
        h->wantedFrame = frame;
        h->hasWanted = true;
        return !steady;
    });
    if (wishes.empty()) return;
    // Largest first, so the longest decode does not start last.
    std::sort(wishes.begin(), wishes.end(), [](const DecodeWish& a, const DecodeWish& b) {
        return static_cast<long long>(a.texture->getPixelWidth()) * a.texture->getPixelHeight() >
               static_cast<long long>(b.texture->getPixelWidth()) * b.texture->getPixelHeight();
    });
    // Those decoding ahead already are waited for once the rest are done.
    std::vector<const Texture*> ahead;
    std::erase_if(wishes, [&](const DecodeWish& w) {
        const auto* h = dynamic_cast<const TextureHandle*>(w.texture->backendData.get());
        if (!h || !h->pending.valid()) return false;
        ahead.push_back(w.texture);
        return true;
    });
    // What is decoded again lets go of its old pixels first, so the two never
    // take memory at once.
    for (const DecodeWish& w : wishes)
        if (auto* h = dynamic_cast<TextureHandle*>(w.texture->backendData.get()); h && h->store == this)
            drop(*h);
    std::vector<DecodedImage> decoded(wishes.size());
    const std::function<void(int)> job = [&](int i) {
        decoded[i] = decode(*wishes[i].texture, wishes[i].form);
    };
    if (pool && wishes.size() > 1)
        pool->run(static_cast<int>(wishes.size()), job);
    else
        for (std::size_t i = 0; i < wishes.size(); ++i) job(static_cast<int>(i));
    for (const Texture* t : ahead) adopt(*t, static_cast<TextureHandle&>(*t->backendData));
    for (std::size_t i = 0; i < wishes.size(); ++i)
        install(*wishes[i].texture, std::move(decoded[i]), wishes[i].form);
}

void TextureStore::drop(TextureHandle& h) {
    for (auto& s : h.scaled) scaledBytes_ -= s.image->bytes();
    h.scaled.clear();
    h.asked.clear();
    h.image.reset();
    h.crop = {};
    h.hasWanted = false;
}

bool TextureStore::noteShown(const std::vector<DecodeWish>& wishes, std::uint64_t frame) {
    for (const DecodeWish& w : wishes) {
        const auto* h = dynamic_cast<const TextureHandle*>(w.texture->backendData.get());
        if (!h || h->store != this) continue;
        const IntRect part = h->decodedPart(w.texels);
        if (h->image && !h->crop.empty() && !part.empty() && !h->crop.contains(part)) return false;
    }
    for (const DecodeWish& w : wishes)
        if (auto* h = dynamic_cast<TextureHandle*>(w.texture->backendData.get()); h && h->store == this) {
            h->shown = h->shown.united(h->decodedPart(w.texels));
            h->lastDrawn = frame;
        }
    return true;
}

void TextureStore::keepShownParts() {
    for (TextureHandle* h : handles_) {
        if (h->image && h->lastDrawn < restFrame_) {
            // Not drawn since the rest before (the cards at the home screen).
            drop(*h);
            h->released = true;
        } else {
            std::erase_if(h->scaled, [&](const TextureHandle::Scaled& s) {
                if (s.lastUsed + 1 == frame_) return false;
                scaledBytes_ -= s.image->bytes();
                return true;
            });
            cropToShown(*h);
        }
        h->shown = {};
    }
    restFrame_ = frame_;
}

void TextureStore::cropToShown(TextureHandle& h) {
    if (h.keepWhole || !h.image || !h.crop.empty() || h.shown.empty()) return;
    const IntRect part = h.shown.intersect({0, 0, h.image->width(), h.image->height()});
    const auto whole = static_cast<long long>(h.image->width()) * h.image->height();
    const auto kept = static_cast<long long>(part.width()) * part.height();
    if (part.empty() || static_cast<std::size_t>(whole - kept) * 4 < kMinCropBytes) return;
    h.image->crop(part);
    h.crop = part;
    // Copies and asks name their source in the image's pixels, which moved.
    auto moved = [&](IntRect& src) {
        src = {src.x0 - part.x0, src.y0 - part.y0, src.x1 - part.x0, src.y1 - part.y0};
        return IntRect{0, 0, h.image->width(), h.image->height()}.contains(src);
    };
    std::erase_if(h.scaled, [&](TextureHandle::Scaled& s) {
        if (moved(s.key.src)) return false;
        scaledBytes_ -= s.image->bytes();
        return true;
    });
    std::erase_if(h.asked, [&](auto& a) { return !moved(a.first.src); });
}

void TextureStore::report(const Texture& t, const std::string& error) {
    if (reported_.insert(t.getPath()).second)
        std::fprintf(stderr, "engine: cannot decode image \"%s\": %s\n", t.getPath().c_str(), error.c_str());
}

TextureHandle* TextureStore::adopt(const Texture& t, TextureHandle& h) {
    DecodedImage decoded = h.pending.get();
    if (!decoded.image) report(t, decoded.error);
    h.image = std::move(decoded.image);
    h.lastDrawn = frame_;
    h.textureWidth = t.getPixelWidth();
    h.textureHeight = t.getPixelHeight();
    h.store = this;
    handles_.insert(&h);
    return &h;
}

TextureHandle* TextureStore::install(const Texture& t, DecodedImage decoded, const DecodeForm& form) {
    // One that cannot be decoded keeps an empty handle, so it is not read
    // again on every frame that shows it.
    if (!decoded.image) report(t, decoded.error);
    auto* h = dynamic_cast<TextureHandle*>(t.backendData.get());
    if (!h || h->store != this) {
        auto made = std::make_unique<TextureHandle>();
        h = made.get();
        h->store = this;
        handles_.insert(h);
        t.backendData = std::move(made);
    }
    h->image = std::move(decoded.image);
    h->form = form;
    h->crop = {};
    h->shown = {};  // in the pixels of the form it had
    h->released = false;
    h->lastDrawn = frame_;
    h->textureWidth = t.getPixelWidth();
    h->textureHeight = t.getPixelHeight();
    return h;
}

std::unique_ptr<PixelImage> TextureStore::makeCopy(const PixelImage& image, const TextureHandle::Key& key) {
    const auto x0 = static_cast<float>(key.src.x0), x1 = static_cast<float>(key.src.x1);
    const auto y0 = static_cast<float>(key.src.y0), y1 = static_cast<float>(key.src.y1);
    // The picture's corners bl, br, tr, tl in texels, mirrored as asked.
    float left = x0, right = x1, top = y0, bottom = y1;
    if (key.orientation & kFlipH) std::swap(left, right);
    if (key.orientation & kFlipV) std::swap(top, bottom);
    const float texel[4][2] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    const auto w = static_cast<float>(key.w), h = static_cast<float>(key.h);
    // Where they land in the copy; a quarter turn clockwise takes bl to the top left.
    const float upright[4][2] = {{0, h}, {w, h}, {w, 0}, {0, 0}};
    const float turned[4][2] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
    AffineDraw draw;
    if (!mapQuad(key.orientation & kTurn ? turned : upright, texel, &image, {255, 255, 255, 255}, draw))
        return nullptr;
    auto copy = std::make_unique<PixelImage>(key.w, key.h);
    const PixelTarget target{copy->data(), key.w, key.w, key.h};
    drawAffine(target, target.bounds(), draw);
    copy->scanOpacity();
    return copy;
}

const PixelImage* TextureStore::transformedCopy(TextureHandle& h, const IntRect& src, int w, int hgt,
                                                int orientation, std::uint64_t frame) {
    const TextureHandle::Key key{src, w, hgt, orientation};
    for (auto& s : h.scaled) {
        if (s.key == key) {
            s.lastUsed = frame;
            return s.image.get();
        }
    }
    if (w <= 0 || hgt <= 0 || static_cast<long long>(w) * hgt > kMaxCopyPixels) return nullptr;
    // An enlarged copy holds nothing its source lacks, often many times its
    // size (a window's stretched middle): a large one is not made, such
    // draws sample the source (small ones are, a blit is cheaper every frame).
    if (static_cast<long long>(w) * hgt >
        std::max(kMaxEnlargedCopyPixels, static_cast<long long>(src.width()) * src.height()))
        return nullptr;
    auto asked = std::find_if(h.asked.begin(), h.asked.end(), [&](const auto& a) { return a.first == key; });
    if (asked == h.asked.end() || asked->second + 1 < frame) {
        if (asked == h.asked.end())
            h.asked.emplace_back(key, frame);
        else
            asked->second = frame;
        return nullptr;
    }
    h.asked.erase(asked);
    std::unique_ptr<PixelImage> copy = makeCopy(*h.image, key);
    if (!copy) return nullptr;
    scaledBytes_ += copy->bytes();
    h.scaled.push_back({key, std::move(copy), frame});
    return h.scaled.back().image.get();
}

void TextureStore::endFrame(std::uint64_t frame) {
    frame_ = frame + 1;
    const bool over = scaledBytes_ > kScaledBudgetBytes;
    // Copies this frame did not draw, the most recently drawn first: beyond a
    // small reserve they go, so a closed window's parts are let go at once.
    std::vector<std::pair<std::uint64_t, TextureHandle::Scaled*>> undrawn;
    std::size_t undrawnBytes = 0;
    for (TextureHandle* h : handles_) {
        if (h->image && h->lastDrawn + kDecodedMaxIdleFrames < frame) {
            drop(*h);
            h->released = true;
            continue;
        }
        std::erase_if(h->scaled, [&](const TextureHandle::Scaled& s) {
            if (s.lastUsed == frame || (!over && s.lastUsed + kScaledMaxIdleFrames >= frame)) return false;
            scaledBytes_ -= s.image->bytes();
            return true;
        });
        for (auto& s : h->scaled) {
            if (s.lastUsed == frame) continue;
            undrawn.emplace_back(s.lastUsed, &s);
            undrawnBytes += s.image->bytes();
        }
        // Asked for in this frame: a copy is made if asked for again in the next one.
        std::erase_if(h->asked, [&](const auto& a) { return a.second != frame; });
    }
    if (undrawnBytes <= kUndrawnScaledBudgetBytes) return;
    std::sort(undrawn.begin(), undrawn.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::size_t kept = 0;
    for (auto& [lastUsed, s] : undrawn) {
        const std::size_t b = s->image->bytes();
        if (kept + b <= kUndrawnScaledBudgetBytes) {
            kept += b;
            continue;
        }
        scaledBytes_ -= b;
        s->image.reset();
    }
    for (TextureHandle* h : handles_)
        std::erase_if(h->scaled, [](const TextureHandle::Scaled& s) { return !s.image; });
}

}  // namespace engine::sdl
