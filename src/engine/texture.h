#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

// An image: its pixel size is known without a window (read from the PNG
// header); the backend decodes and uploads it when it is first drawn and
// keeps its own data in backendData.
class Texture : public RefCounted {
public:
    // Opaque per-backend data, freed with the texture.
    struct BackendData {
        virtual ~BackendData() = default;
    };

    // Null when the file is missing or is not a PNG.
    static Ref<Texture> createFromFile(const std::string& fullPath);
    // An in-memory image, rgba = width * height * 4 bytes, rows top to bottom.
    static Ref<Texture> createFromPixels(const std::string& name, int width, int height,
                                         std::vector<std::uint8_t> rgba);

    const std::string& getPath() const { return path_; }
    int getPixelWidth() const { return width_; }
    int getPixelHeight() const { return height_; }
    // Pixel size in points (divided by the director's pixels per point).
    Size getContentSize() const;
    // Pixels of an in-memory texture; null for a file texture.
    const std::vector<std::uint8_t>* getPixels() const { return pixels_.empty() ? nullptr : &pixels_; }

    mutable std::unique_ptr<BackendData> backendData;

    ~Texture() override;

private:
    friend class TextureCache;
    Texture() = default;
    std::string cacheKey_;
    std::string path_;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// How a texture decoded ahead will be drawn, so that it is decoded in that
// form: screen pixels per texture pixel (a node scale divided by the
// director's pixels per point), and turned a quarter clockwise or not.
struct TextureDrawHint {
    float pixelScale = 1;
    bool turnedClockwise = false;
};

// Reads a PNG's pixel size from its header; false when it is not a PNG.
bool readPngSize(const std::string& fullPath, int& width, int& height);

// Textures by file name (resolved through Files); a file is read once while
// anything holds its texture.
class TextureCache {
public:
    static TextureCache& getInstance();

    // Null (and one stderr line naming the file) when the file is missing.
    Ref<Texture> get(const std::string& file);
    // Like get(), and asks the backend to start decoding the image now, off
    // this thread, so that its first draw finds it ready. Hold the texture
    // until something that draws it does. nodeScale and the turn say how it
    // will be drawn (the backend decodes it at that size).
    Ref<Texture> prefetch(const std::string& file, float nodeScale = 1, bool turnedClockwise = false);
    // The backend's way of decoding ahead; without one prefetch() only loads.
    using DecodeAhead = void (*)(const Texture&, const TextureDrawHint&);
    void setDecodeAhead(DecodeAhead decodeAhead) { decodeAhead_ = decodeAhead; }
    // Registers an in-memory texture under a name that get() then returns.
    void add(const std::string& name, Ref<Texture> texture);
    bool has(const std::string& file) const;
    void remove(const std::string& file);
    void clear();
    std::size_t getTextureCount() const { return textures_.size(); }

private:
    friend class Texture;
    void forget(const std::string& key, const Texture* texture);
    // Not owning: a texture lives while sprites or frames use it, so the
    // pixels of an old theme are freed once nothing shows it.
    std::unordered_map<std::string, Texture*> textures_;
    std::unordered_map<std::string, bool> reportedMissing_;
    DecodeAhead decodeAhead_ = nullptr;
};

}  // namespace engine
