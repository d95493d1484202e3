/*
 * Turns image file names into shared textures whose size is known from the first 24 bytes of the
 * PNG, before anything is decoded. TextureCache::get() resolves the name, builds the texture and
 * records a raw pointer, so only references held elsewhere keep it alive. cacheKey_ ties the two
 * together: it names the map entry while there is one, and the destructor uses it to take that
 * entry out. Code that drops the entry of a live texture must clear or replace its key.
 */
#include "engine/texture.h"

#include <cstdio>
#include <fstream>

#include "engine/director.h"
#include "engine/files.h"

namespace engine {

bool readPngSize(const std::string& fullPath, int& width, int& height) {
    std::ifstream in(fullPath, std::ios::binary);
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[i] != sig[i]) return false;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
    // PNG integers are big-endian: the bytes 00 00 01 00 give 256 on any host.
    auto be32 = [&](int o) {
        return (static_cast<unsigned>(h[o]) << 24) | (static_cast<unsigned>(h[o + 1]) << 16) |
               (static_cast<unsigned>(h[o + 2]) << 8) | static_cast<unsigned>(h[o + 3]);
    };
    const unsigned w = be32(16), hgt = be32(20);
    if (w == 0 || hgt == 0 || w > 65535 || hgt > 65535) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(hgt);
    return true;
}

Ref<Texture> Texture::createFromFile(const std::string& fullPath) {
    int w = 0, h = 0;
    if (!readPngSize(fullPath, w, h)) return nullptr;
    Ref<Texture> t(new Texture);
    t->path_ = fullPath;
    t->width_ = w;
    t->height_ = h;
    return t;
}

Ref<Texture> Texture::createFromPixels(const std::string& name, int width, int height,
                                       std::vector<std::uint8_t> rgba) {
    // Multiplied as size_t so that large sides do not overflow int; a 2 x 3 image needs exactly 24
    // bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return nullptr;
    Ref<Texture> t(new Texture);
    t->path_ = name;
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(rgba);
    return t;
}

Texture::~Texture() {
    if (!cacheKey_.empty()) TextureCache::getInstance().forget(cacheKey_, this);
}

Size Texture::getContentSize() const {
    const float ppp = Director::getInstance().getPixelsPerPoint();
    return {static_cast<float>(width_) / ppp, static_cast<float>(height_) / ppp};
}

TextureCache& TextureCache::getInstance() {
    // Never deleted, so a texture destroyed during program exit can still call forget().
    static TextureCache* cache = new TextureCache;
    return *cache;
}

Ref<Texture> TextureCache::get(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return Ref<Texture>(it->second);
    const std::string full = Files::fullPath(file);
    Ref<Texture> t = full.empty() ? nullptr : Texture::createFromFile(full);
    if (!t) {
        // The first failure creates a false entry and prints; later calls look for the file again
        // but stay quiet.
        if (!reportedMissing_[file])
            std::fprintf(stderr, "engine: image \"%s\" is missing or not a PNG\n", file.c_str());
        reportedMissing_[file] = true;
        return nullptr;
    }
    t->cacheKey_ = file;
    textures_[file] = t;
    return t;
}

Ref<Texture> TextureCache::prefetch(const std::string& file, float nodeScale, bool turnedClockwise) {
    Ref<Texture> t = get(file);
    // A node scale of 1 at 2 pixels per point gives a hint of 0.5.
    if (t && decodeAhead_ && !t->backendData)
        decodeAhead_(*t, {nodeScale / Director::getInstance().getPixelsPerPoint(), turnedClockwise});
    return t;
}

void TextureCache::add(const std::string& name, Ref<Texture> texture) {
    if (!texture) return;
    remove(name);
    // A texture has one key, so adding it under a new name ends the old one.
    if (!texture->cacheKey_.empty()) textures_.erase(texture->cacheKey_);
    texture->cacheKey_ = name;
    textures_[name] = texture;
}

void TextureCache::forget(const std::string& key, const Texture* texture) {
    auto it = textures_.find(key);
    // The pointer must match, or a dying texture could erase a newer one stored under its name.
    if (it != textures_.end() && it->second == texture) textures_.erase(it);
}

bool TextureCache::has(const std::string& file) const { return textures_.count(file) != 0; }

void TextureCache::remove(const std::string& file) {
    auto it = textures_.find(file);
    if (it == textures_.end()) return;
    it->second->cacheKey_.clear();
    textures_.erase(it);
}

void TextureCache::clear() {
    for (auto& kv : textures_) kv.second->cacheKey_.clear();
    textures_.clear();
    reportedMissing_.clear();
}

}  // namespace engine
