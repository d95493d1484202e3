/*
 * Reads three JSON files from one directory into a Recipes value and checks them. loadRecipes runs
 * loadThemes, loadMenu and loadFonts in turn, stops at the first that fails, and then checks the
 * names that link themes to menu looks. Each loader parses its file into a document and pulls
 * values out through a Reader, which remembers the first problem and hands back a default so
 * reading can go on. The loaders therefore decide on success only at their end, from the Reader's
 * error.
 */
#include "recipe.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {

namespace {

using Value = rapidjson::Value;

// Typed access to JSON members. The where argument is the path of the parent and serves only for
// messages, so a bad value reads like "themes.json: card.width must be a positive integer".
struct Reader {
    std::string file;
    std::string error;

    bool fail(const std::string& what) {
        // Only the first error is kept; later ones are often just its consequences.
        if (error.empty()) error = file + ": " + what;
        return false;
    }
    // The pointer leads into the parsed document and is valid only while that document lives
    // unchanged. A value that isn't an object counts as lacking the member.
    const Value* member(const Value& v, const char* key, const std::string& where) {
        if (!v.IsObject() || !v.HasMember(key)) {
            fail(where + "." + key + " is missing");
            return nullptr;
        }
        return &v[key];
    }
    std::string str(const Value& v, const char* key, const std::string& where) {
        const Value* m = member(v, key, where);
        if (!m) return {};
        if (!m->IsString()) fail(where + "." + key + " must be a string");
        return m->IsString() ? m->GetString() : "";
    }
    int num(const Value& v, const char* key, const std::string& where) {
        const Value* m = member(v, key, where);
        if (!m) return 0;
        // Zero is refused as well, so sizes, and also a font's outline and padding, must be at
        // least 1. A negative number is recorded as an error but still returned, so the result can
        // be used only after the error check.
        if (!m->IsInt() || m->GetInt() <= 0) fail(where + "." + key + " must be a positive integer");
        return m->IsInt() ? m->GetInt() : 0;
    }
    // There is no silent default: leaving the member out is an error, not false.
    bool flag(const Value& v, const char* key, const std::string& where) {
        const Value* m = member(v, key, where);
        if (!m) return false;
        if (!m->IsBool()) fail(where + "." + key + " must be true or false");
        return m->IsBool() && m->GetBool();
    }
    Color color(const Value& v, const char* key, const std::string& where) {
        const std::string s = str(v, key, where);
        // An empty string is what str returns after recording a missing or mistyped member, so it
        // gets no second message. Only the leading # and the length are checked, and strings of
        // nine characters pass too.
        if (!s.empty() && (s[0] != '#' || (s.size() != 7 && s.size() != 9)))
            fail(where + "." + key + " must be #rrggbb");
        return Color::parse(s);
    }
    std::array<int, 2> pair(const Value& v, const char* key, const std::string& where) {
        const Value* m = member(v, key, where);
        if (!m) return {};
        if (!m->IsArray() || m->Size() != 2 || !(*m)[0].IsInt() || !(*m)[1].IsInt() ||
            (*m)[0].GetInt() <= 0 || (*m)[1].GetInt() <= 0) {
            fail(where + "." + key + " must be [width, height]");
            // A bad pair comes back as two zeros.
            return {};
        }
        return {(*m)[0].GetInt(), (*m)[1].GetInt()};
    }
};

bool parseFile(const std::string& path, rapidjson::Document& doc, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    // Parse copies the strings into doc, unlike rapidjson's in-place parsing, so the text buffer
    // may go when this function returns.
    doc.Parse(ss.str().c_str());
    if (doc.HasParseError() || !doc.IsObject()) {
        error = path + ": not a JSON object (offset " + std::to_string(doc.GetErrorOffset()) + ")";
        return false;
    }
    return true;
}

// Decodes UTF-8 into code points; invalid bytes are skipped.
std::vector<unsigned> codepointsOf(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        // The lead byte gives the length of the sequence. A continuation byte or an impossible
        // lead gives 0, and the loop then moves on by a single byte, as it does for a sequence cut
        // off by the end of the text.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For the bytes C3 A9 the length is 2
        // and the mask 0x1F, which leaves 3; shifting by 6 and adding 0x29 gives 0xE9. A single
        // byte is taken whole, since the mask for length 1 would drop a bit.
        unsigned cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

bool loadThemes(const std::string& dir, Recipes& r, std::string& error) {
    rapidjson::Document doc;
    if (!parseFile(dir + "/themes.json", doc, error)) return false;
    Reader rd{"themes.json", {}};
    const Value* card = rd.member(doc, "card", "");
    if (card) {
        // The values are matched to the fields by position, so this order must follow the
        // declaration. A braced list is evaluated from left to right, so the first bad member in
        // this order is the one reported.
        r.card = {rd.num(*card, "width", "card"),     rd.num(*card, "height", "card"),
                  rd.num(*card, "radius", "card"),    rd.num(*card, "rank_height", "card"),
                  rd.num(*card, "suit_size", "card"), rd.num(*card, "large_size", "card")};
    }
    const Value* themes = rd.member(doc, "themes", "");
    if (themes && themes->IsObject()) {
        for (auto it = themes->MemberBegin(); it != themes->MemberEnd(); ++it) {
            Theme t;
            // The member name is the theme's name, and themes keep the order of the file.
            t.name = it->name.GetString();
            const std::string w = "themes." + t.name;
            const Value& tv = it->value;
            if (const Value* c = rd.member(tv, "card", w)) {
                const std::string cw = w + ".card";
                t.card.face = rd.color(*c, "face", cw);
                t.card.edge = rd.color(*c, "edge", cw);
                t.card.red = rd.color(*c, "red", cw);
                t.card.black = rd.color(*c, "black", cw);
                t.card.faceStyle = rd.str(*c, "face_style", cw);
                t.card.rankFont = rd.str(*c, "rank_font", cw);
                if (const Value* b = rd.member(*c, "back", cw)) {
                    t.card.back = {rd.str(*b, "style", cw + ".back"), rd.color(*b, "base", cw + ".back"),
                                   rd.color(*b, "accent", cw + ".back"), rd.color(*b, "edge", cw + ".back")};
                }
                if (const Value* k = rd.member(*c, "court", cw)) {
                    const std::string kw = cw + ".court";
                    t.card.court = {rd.str(*k, "style", kw),       rd.num(*k, "width", kw),
                                    rd.num(*k, "height", kw),      rd.color(*k, "primary", kw),
                                    rd.color(*k, "secondary", kw), rd.color(*k, "gold", kw),
                                    rd.color(*k, "skin", kw),      rd.color(*k, "hair", kw)};
                }
            }
            if (const Value* b = rd.member(tv, "backdrop", w)) {
                t.backdrop.style = rd.str(*b, "style", w + ".backdrop");
                t.backdrop.landscape = rd.flag(*b, "landscape", w + ".backdrop");
                t.backdrop.ipad = rd.flag(*b, "ipad", w + ".backdrop");
                const Value* cols = rd.member(*b, "colors", w + ".backdrop");
                if (cols && cols->IsArray())
                    for (const auto& c : cols->GetArray())
                        if (c.IsString()) t.backdrop.colors.push_back(Color::parse(c.GetString()));
                // Entries that aren't strings were passed over above, so they don't count towards
                // the three.
                if (t.backdrop.colors.size() < 3) rd.fail(w + ".backdrop.colors needs three colours");
            }
            // Only the name of the look is stored; the looks aren't loaded yet, so loadRecipes
            // checks it later.
            t.menuLook = rd.str(tv, "menu", w);
            r.themes.push_back(t);
        }
    }
    if (const Value* s = rd.member(doc, "backdrop_sizes", "")) {
        r.portrait = rd.pair(*s, "portrait", "backdrop_sizes");
        r.landscape = rd.pair(*s, "landscape", "backdrop_sizes");
        r.ipad = rd.pair(*s, "ipad", "backdrop_sizes");
    }
    // Data read so far stays in r even on failure; the false result tells the caller not to use
    // it.
    error = rd.error;
    return error.empty();
}

bool loadMenu(const std::string& dir, Recipes& r, std::string& error) {
    rapidjson::Document doc;
    if (!parseFile(dir + "/menu.json", doc, error)) return false;
    Reader rd{"menu.json", {}};
    // Every look must define all of these colours, since rd.color records an error for a missing
    // one. A new key here therefore has to be added to every look in menu.json.
    static const char* kLookColors[] = {"window",      "window_edge", "panel", "accent", "button",
                                        "button_down", "disabled",    "icon",  "disc",   "disc_alt",
                                        "glow",        "text",        "gold"};
    if (const Value* looks = rd.member(doc, "looks", ""); looks && looks->IsObject()) {
        for (auto it = looks->MemberBegin(); it != looks->MemberEnd(); ++it) {
            MenuLook look;
            look.name = it->name.GetString();
            const std::string w = "looks." + look.name;
            look.texture = rd.str(it->value, "texture", w);
            for (const char* key : kLookColors) look.colors[key] = rd.color(it->value, key, w);
            r.looks.push_back(look);
        }
    }
    if (const Value* frames = rd.member(doc, "frames", ""); frames && frames->IsObject()) {
        for (auto it = frames->MemberBegin(); it != frames->MemberEnd(); ++it) {
            MenuFrame f;
            f.name = it->name.GetString();
            const std::string w = "frames." + f.name;
            f.kind = rd.str(it->value, "kind", w);
            const auto size = rd.pair(it->value, "size", w);
            f.width = size[0];
            f.height = size[1];
            // Keeps every string, integer and boolean of the frame as text for MenuFrame::param,
            // so 12 becomes "12" and true becomes "true". That includes kind. The size array and
            // fractional numbers are left out, and param returns its fallback for them.
            for (auto m = it->value.MemberBegin(); m != it->value.MemberEnd(); ++m) {
                const std::string key = m->name.GetString();
                if (m->value.IsString())
                    f.params[key] = m->value.GetString();
                else if (m->value.IsInt())
                    f.params[key] = std::to_string(m->value.GetInt());
                else if (m->value.IsBool())
                    f.params[key] = m->value.GetBool() ? "true" : "false";
            }
            r.menuFrames.push_back(f);
        }
    }
    if (const Value* files = rd.member(doc, "files", "")) {
        r.themePictureSize = rd.pair(*files, "theme_picture_size", "files");
        r.thumbnailSize = rd.pair(*files, "thumbnail_size", "files");
        r.arrowSize = rd.pair(*files, "arrow_size", "files");
        // Both members are required and have the same shape, a map from name to string; only the
        // target differs.
        for (const char* key : {"seasonal", "seasonal_looks"}) {
            const Value* m = rd.member(*files, key, "files");
            if (!m || !m->IsObject()) continue;
            auto& target = std::string(key) == "seasonal" ? r.seasonal : r.seasonalLooks;
            for (auto it = m->MemberBegin(); it != m->MemberEnd(); ++it)
                if (it->value.IsString()) target[it->name.GetString()] = it->value.GetString();
        }
    }
    error = rd.error;
    return error.empty();
}

bool loadFonts(const std::string& dir, Recipes& r, std::string& error) {
    rapidjson::Document doc;
    if (!parseFile(dir + "/fonts.json", doc, error)) return false;
    Reader rd{"fonts.json", {}};
    if (const Value* d = rd.member(doc, "drawing_fonts", ""); d && d->IsArray())
        for (const auto& v : d->GetArray())
            if (v.IsString()) r.drawingFonts.push_back(v.GetString());
    if (const Value* t = rd.member(doc, "ttf", ""); t && t->IsArray())
        for (const auto& v : t->GetArray())
            r.ttf.push_back({rd.str(v, "source", "ttf"), rd.str(v, "name", "ttf")});
    if (const Value* b = rd.member(doc, "bitmap", ""); b && b->IsArray()) {
        for (const auto& v : b->GetArray()) {
            BitmapFontRecipe f;
            f.name = rd.str(v, "name", "bitmap");
            const std::string w = "bitmap." + f.name;
            f.source = rd.str(v, "source", w);
            f.size = rd.num(v, "size", w);
            f.outline = rd.num(v, "outline", w);
            f.padding = rd.num(v, "padding", w);
            // The set merges overlapping ranges and the extra characters and sorts them: [65, 67]
            // and [66, 68] give 65 to 68, each once.
            std::set<unsigned> cps;
            if (const Value* ranges = rd.member(v, "ranges", w); ranges && ranges->IsArray()) {
                for (const auto& range : ranges->GetArray()) {
                    if (!range.IsArray() || range.Size() != 2 || !range[0].IsUint() || !range[1].IsUint() ||
                        range[0].GetUint() > range[1].GetUint()) {
                        rd.fail(w + ".ranges must hold [first, last] pairs");
                        continue;
                    }
                    // The last value belongs to the range, so [32, 126] adds 95 code points.
                    for (unsigned c = range[0].GetUint(); c <= range[1].GetUint(); ++c) cps.insert(c);
                }
            }
            for (unsigned c : codepointsOf(rd.str(v, "extra", w))) cps.insert(c);
            f.codepoints.assign(cps.begin(), cps.end());
            r.bitmapFonts.push_back(f);
        }
    }
    error = rd.error;
    return error.empty();
}

}  // namespace

// An unknown key gives a default Color and no error.
Color MenuLook::color(const std::string& key) const {
    auto it = colors.find(key);
    return it == colors.end() ? Color{} : it->second;
}

// The fallback applies only when the key is absent; an empty value that is present is returned as
// it is.
std::string MenuFrame::param(const std::string& key, const std::string& fallback) const {
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
}

// Searches in file order and returns the first match or null. The pointer leads into the themes
// vector, so adding themes or assigning the Recipes invalidates it.
const Theme* Recipes::theme(const std::string& name) const {
    for (const auto& t : themes)
        if (t.name == name) return &t;
    return nullptr;
}

const MenuLook* Recipes::look(const std::string& name) const {
    for (const auto& l : looks)
        if (l.name == name) return &l;
    return nullptr;
}

bool loadRecipes(const std::string& dir, Recipes& out, std::string& error) {
    // Starts from an empty value because the loaders append to its lists; loading twice into the
    // same object would otherwise double them.
    out = Recipes{};
    if (!loadThemes(dir, out, error) || !loadMenu(dir, out, error) || !loadFonts(dir, out, error))
        return false;
    // This check needs both files, so it can run only after loadThemes and loadMenu have
    // succeeded.
    for (const auto& t : out.themes)
        if (!out.look(t.menuLook)) {
            error = "themes.json: theme " + t.name + " names the unknown menu look " + t.menuLook;
            return false;
        }
    if (!out.look("classic")) {
        error = "menu.json: the classic look (menu.png) is required";
        return false;
    }
    return true;
}

}  // namespace assetgen
