/*
 * Reads a JSON recipe file into a RecipeBook, checking it on the way. loadRecipes parses the text
 * and walks the sounds, and readLayer fills and checks each layer. Optional fields that are
 * missing or of the wrong type keep the defaults of their structs, while a missing file name or
 * layer type and values out of range stop the load at the first error. The synthesizer divides by
 * several of these values, so it relies on the checks made here.
 */
#include "recipe.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <fstream>
#include <iterator>

namespace soundgen {

namespace {

using Value = rapidjson::Value;

// A key with a non-number, such as "gain": "2", gives the fallback just like a missing key. The
// object test must come before this call, since HasMember needs an object.
double number(const Value& o, const char* key, double fallback) {
    return o.HasMember(key) && o[key].IsNumber() ? o[key].GetDouble() : fallback;
}

bool readLayer(const Value& v, Layer& layer, std::string& error) {
    if (!v.IsObject() || !v.HasMember("type") || !v["type"].IsString()) {
        error = "a layer needs a \"type\" (noise or tone)";
        return false;
    }
    std::string type = v["type"].GetString();
    if (type == "noise") {
        layer.kind = Layer::Kind::Noise;
    } else if (type == "tone") {
        layer.kind = Layer::Kind::Tone;
    } else {
        error = "unknown layer type \"" + type + "\"";
        return false;
    }
    // Each field passes its present value as the fallback, so the defaults stay in the Layer
    // struct alone.
    layer.start = number(v, "start", layer.start);
    layer.attack = number(v, "attack", layer.attack);
    layer.decay = number(v, "decay", layer.decay);
    layer.hold = number(v, "hold", layer.hold);
    layer.gain = number(v, "gain", layer.gain);
    layer.pan = number(v, "pan", layer.pan);
    layer.freq = number(v, "freq", layer.freq);
    layer.freqEnd = number(v, "freqEnd", layer.freqEnd);
    layer.glide = number(v, "glide", layer.glide);
    layer.q = number(v, "q", layer.q);
    // The cast drops the fraction: 2.9 becomes 2, and 0.9 becomes 0, which the check below
    // refuses.
    layer.repeat = static_cast<int>(number(v, "repeat", layer.repeat));
    layer.interval = number(v, "interval", layer.interval);
    layer.jitter = number(v, "jitter", layer.jitter);
    layer.repeatGain = number(v, "repeatGain", layer.repeatGain);
    if (v.HasMember("filter") && v["filter"].IsString()) layer.filter = v["filter"].GetString();
    if (v.HasMember("harmonics") && v["harmonics"].IsArray()) {
        // Removes the default single partial, so the list replaces it instead of adding to it; an
        // empty array leaves a tone without partials, which is silent.
        layer.harmonics.clear();
        for (const auto& h : v["harmonics"].GetArray()) {
            if (h.IsNumber()) layer.harmonics.push_back(h.GetDouble());
        }
    }
    // The synthesizer divides by decay in the envelope, by freq in the glide and by q in the
    // filter, so zero must not get through.
    if (layer.decay <= 0.0 || layer.freq <= 0.0 || layer.repeat < 1 || layer.q <= 0.0) {
        error = "a layer needs decay > 0, freq > 0, q > 0 and repeat >= 1";
        return false;
    }
    // Checked for tones as well, though only noise is filtered. The filter code treats an unknown
    // name as a bandpass, so a typing error would go unnoticed without this.
    if (layer.filter != "bandpass" && layer.filter != "lowpass" && layer.filter != "highpass") {
        error = "unknown filter \"" + layer.filter + "\"";
        return false;
    }
    return true;
}

}  // namespace

bool loadRecipes(const std::string& path, RecipeBook& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseCommentsFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        error = path + ": JSON error at offset " + std::to_string(doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    // Cleared only after a successful parse. A failure before this point leaves the caller's book
    // alone, while a later one leaves the sounds read so far, so use the book only when true is
    // returned.
    out = RecipeBook{};
    out.quality = number(doc, "quality", out.quality);
    if (!doc.HasMember("sounds") || !doc["sounds"].IsArray()) {
        error = path + ": \"sounds\" must be an array";
        return false;
    }
    for (const auto& s : doc["sounds"].GetArray()) {
        Sound sound;
        if (!s.IsObject() || !s.HasMember("file") || !s["file"].IsString()) {
            error = path + ": every sound needs a \"file\"";
            return false;
        }
        sound.file = s["file"].GetString();
        sound.sampleRate = static_cast<int>(number(s, "sampleRate", sound.sampleRate));
        sound.channels = static_cast<int>(number(s, "channels", sound.channels));
        sound.length = number(s, "length", sound.length);
        sound.peak = number(s, "peak", sound.peak);
        sound.fadeOut = number(s, "fadeOut", sound.fadeOut);
        sound.seed = static_cast<unsigned>(number(s, "seed", sound.seed));
        if (sound.channels < 1 || sound.channels > 2 || sound.length <= 0.0 || sound.sampleRate < 8000 ||
            sound.peak <= 0.0 || sound.peak > 1.0) {
            error = path + ": " + sound.file +
                    ": needs 1 or 2 channels, a length, a rate "
                    ">= 8000 and a peak in (0, 1]";
            return false;
        }
        if (s.HasMember("layers") && s["layers"].IsArray()) {
            for (const auto& l : s["layers"].GetArray()) {
                // A new Layer for each entry, so no setting carries over from the layer before.
                Layer layer;
                if (!readLayer(l, layer, error)) {
                    // readLayer gives the bare reason; the path and the sound's file name are put
                    // in front of it here.
                    error = path + ": " + sound.file + ": " + error;
                    return false;
                }
                sound.layers.push_back(layer);
            }
        }
        // A sound without layers is accepted and renders as silence.
        out.sounds.push_back(std::move(sound));
    }
    return true;
}

}  // namespace soundgen
