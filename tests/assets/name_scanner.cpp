/*
 * Turns C++ text into a flat token list and picks out the string literals that look like asset
 * names. scanSource joins each literal with its neighbours in a + chain into one regex, then
 * decides from the file extension, the enclosing calls or the closeness to a known frame name
 * whether to report it. resolves later matches that regex against a set of names. There is no real
 * parsing: the helpers look only at nearby tokens, so they depend on how tokenize splits the text,
 * above all on qualified names being one token.
 */
#include "name_scanner.h"

#include <algorithm>
#include <cctype>

namespace {

// Ident also covers numbers, as tokenize takes any run of letters and digits. Punct is a single
// character, and a lone ' stands for a whole character literal.
struct Token {
    enum Kind { Literal, Ident, Punct } kind;
    std::string text;  // literal contents without quotes (escapes kept)
    int line;
};

std::vector<Token> tokenize(const std::string& s) {
    std::vector<Token> out;
    int line = 1;
    // The loop has no step of its own, so each branch must move i forward.
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') ++i;
        } else if (s.compare(i, 2, "/*") == 0) {
            const size_t end = s.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? s.size() : end + 2;
            line += static_cast<int>(std::count(s.begin() + i, s.begin() + stop, '\n'));
            i = stop;
        } else if (c == '#' && (out.empty() || out.back().line != line)) {
            // Preprocessor line: #include "x.h" is not an asset name.
            while (i < s.size() && s[i] != '\n') ++i;
        } else if (c == 'R' && i + 1 < s.size() && s[i + 1] == '"') {
            const size_t open = s.find('(', i);
            // A raw string ends only at its own delimiter: for R"x(abc)x" this is )x" and the
            // token text is abc. Quotes and backslashes inside have no special meaning.
            const std::string delim = ")" + s.substr(i + 2, open - i - 2) + "\"";
            const size_t end = s.find(delim, open);
            const size_t stop = end == std::string::npos ? s.size() : end + delim.size();
            out.push_back({Token::Literal,
                           s.substr(open + 1, (end == std::string::npos ? s.size() : end) - open - 1), line});
            line += static_cast<int>(std::count(s.begin() + i, s.begin() + stop, '\n'));
            i = stop;
        } else if (c == '"' || c == '\'') {
            size_t j = i + 1;
            std::string text;
            while (j < s.size() && s[j] != c && s[j] != '\n') {
                // A backslash is copied together with the character after it, so an escaped quote
                // does not end the literal.
                if (s[j] == '\\' && j + 1 < s.size()) text += s[j++];
                text += s[j++];
            }
            if (c == '"') {
                // Adjacent literals are one string: "a" "b".
                if (!out.empty() && out.back().kind == Token::Literal && out.back().text != "'")
                    out.back().text += text;
                else
                    out.push_back({Token::Literal, text, line});
            } else {
                // The character itself is dropped, so '(' or ';' in the source cannot upset the
                // bracket counting in enclosingCalls and skipOperand.
                out.push_back({Token::Punct, "'", line});
            }
            i = j + 1;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            // Colons belong to the run, which makes std::string or Sprite::create one token. The
            // wrapper checks below compare against that whole text.
            size_t j = i;
            while (j < s.size() &&
                   (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_' || s[j] == ':'))
                ++j;
            out.push_back({Token::Ident, s.substr(i, j - i), line});
            i = j;
        } else {
            out.push_back({Token::Punct, std::string(1, c), line});
            ++i;
        }
    }
    return out;
}

bool hasAssetExtension(const std::string& s) {
    for (const char* ext : {".png", ".plist", ".fnt", ".ttf"}) {
        const std::string e = ext;
        // The size test comes first because the unsigned subtraction would wrap for a string
        // shorter than the extension.
        if (s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

// Spaces, backslashes and most punctuation rule a string out, which drops messages and escaped
// text. The percent sign is allowed for formats such as dailyChallenge%d.
bool nameLike(const std::string& s) {
    if (s.empty() || s.size() > 80) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '/' || c == '-' ||
               c == '%';
    });
}

// Makes literal text match itself inside a regex. For example card%02d.png becomes card.*\.png,
// while a percent sign with no conversion letter after it is kept as a plain character.
std::string escapeRegex(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '%') {  // printf conversions such as %d or %02d stand for any text
            size_t j = i + 1;
            while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == 'l')) ++j;
            if (j < s.size() && std::string("dsiuxf").find(s[j]) != std::string::npos) {
                out += ".*";
                // i now stands on the conversion letter, and the loop's own step moves past it.
                i = j;
                continue;
            }
        }
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return out;
}

// The names of the calls whose argument lists hold token i, innermost first.
std::vector<std::string> enclosingCalls(const std::vector<Token>& t, size_t i) {
    std::vector<std::string> calls;
    int depth = 0;
    // Walks backwards. From "x" in f(a, g("x")) it meets the bracket of g and then that of f,
    // giving g, f. A closing bracket on the way raises depth, so calls that ended before the token
    // are passed over.
    for (size_t k = i; k-- > 0;) {
        if (t[k].kind != Token::Punct) continue;
        if (t[k].text == ")") {
            ++depth;
        } else if (t[k].text == "(") {
            if (depth > 0) {
                --depth;
            } else if (k > 0 && t[k - 1].kind == Token::Ident) {
                calls.push_back(t[k - 1].text);
            }
        } else if (depth == 0 && (t[k].text == ";" || t[k].text == "{" || t[k].text == "}")) {
            // A statement or block edge outside any skipped brackets means no further call can
            // hold the token.
            break;
        }
    }
    return calls;
}

// A loose test by substring, ignoring case: Sprite::createWithSpriteFrameName matches through
// "frame". New keys must be in lower case, since only the name is lowered.
bool frameCall(const std::string& name) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* key :
         {"frame", "sprite", "uiwindow", "footerbutton", "pausebutton", "texture", "image", "plist"})
        if (lower.find(key) != std::string::npos) return true;
    return false;
}

// Index of the token after the operand that starts at i (balanced brackets, stops at + , ; ) etc.).
size_t skipOperand(const std::vector<Token>& t, size_t i) {
    // Starting at f in f(x + 1) + "b", the first + is at depth 1 and is skipped, so the result is
    // the index of the second. If nothing ends the operand, the result is t.size().
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (t[i].kind != Token::Punct) continue;
        const std::string& p = t[i].text;
        if (p == "(" || p == "[")
            ++depth;
        else if (p == ")" || p == "]") {
            // This bracket was opened before the operand, so it closes the surrounding call.
            if (depth == 0) return i;
            --depth;
        } else if (depth == 0 &&
                   (p == "+" || p == "," || p == ";" || p == "}" || p == "{" || p == "?" || p == ":"))
            return i;
    }
    return i;
}

// A literal wrapped as std::string("x"): the tokens around it that belong to the wrapper.
size_t afterWrapped(const std::vector<Token>& t, size_t i) {
    // For a wrapped literal the result lies past the closing bracket, otherwise just past the
    // literal. It can equal t.size(), so callers check it before indexing.
    if (i >= 2 && t[i - 1].text == "(" && t[i - 2].kind == Token::Ident &&
        (t[i - 2].text == "std::string" || t[i - 2].text == "string") && i + 1 < t.size() &&
        t[i + 1].text == ")")
        return i + 2;
    return i + 1;
}
// Gives the index of the std::string token for a wrapped literal, so the caller can look for a +
// in front of the wrapper.
size_t beforeWrapped(const std::vector<Token>& t, size_t i) {
    if (afterWrapped(t, i) == i + 2) return i - 2;
    return i;
}

// A piece that names are built from elsewhere ("black_" + rank), not a name of its own.
bool isFragment(const std::string& s, const std::set<std::string>& names) {
    // Only strictly longer names count, as a prefix or a suffix: "_large" is a fragment of
    // "club_large", but a full name is not a fragment of itself.
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) {
        return n.size() > s.size() &&
               (n.compare(0, s.size(), s) == 0 || n.compare(n.size() - s.size(), s.size(), s) == 0);
    });
}

}  // namespace

// Levenshtein distance with two rows, where prev[j] is the cost of turning the part of a handled
// so far into the first j characters of b. "card_glw" to "card_glow" costs 1, and the swapped
// letters in "card_bakc" cost 2.
int editDistance(const std::string& a, const std::string& b) {
    std::vector<int> prev(b.size() + 1), cur(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) prev[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        cur[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // A change of case alone still counts, but less than a different letter.
            const int sub = same ? (a[i - 1] == b[j - 1] ? 0 : 1) : 1;
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + sub});
        }
        // The finished row becomes prev, which is why the result is read from there. With an empty
        // a the loop never runs and the result is b.size().
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

std::vector<NameReference> scanSource(const std::string& file, const std::string& text,
                                      const std::set<std::string>& frameNames) {
    const std::vector<Token> t = tokenize(text);
    std::vector<NameReference> refs;
    // Marks literals already taken into a chain, so that they are not reported a second time on
    // their own.
    std::vector<bool> used(t.size(), false);
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind != Token::Literal || used[i]) continue;
        // Walk back to the start of a concatenation chain that this literal belongs to.
        size_t start = beforeWrapped(t, i);
        bool precededByOperand = start > 0 && t[start - 1].text == "+";
        // Build the chain forwards: literal parts, and ".*" for every other operand.
        std::string pattern = precededByOperand ? ".*" : "";
        std::string shown, lastLiteral;
        size_t k = i;
        bool chained = precededByOperand;
        // For "cards_" + theme + ".plist" the first pass adds cards_, turns theme into a wildcard
        // and jumps to the last literal. The second pass adds \.plist and stops, leaving
        // cards_.*\.plist.
        while (true) {
            used[k] = true;
            pattern += escapeRegex(t[k].text);
            shown += (shown.empty() ? "\"" : " + \"") + t[k].text + "\"";
            lastLiteral = t[k].text;
            size_t after = afterWrapped(t, k);
            if (after >= t.size() || t[after].text != "+") break;
            chained = true;
            size_t operand = after + 1;
            if (operand < t.size() && t[operand].kind == Token::Literal) {
                k = operand;
                continue;
            }
            if (operand + 2 < t.size() && (t[operand].text == "std::string" || t[operand].text == "string") &&
                t[operand + 1].text == "(" && t[operand + 2].kind == Token::Literal) {
                // Jumping to the literal inside the wrapper keeps its text in the pattern instead
                // of a wildcard. afterWrapped then steps over the closing bracket.
                k = operand + 2;
                continue;
            }
            const size_t end = skipOperand(t, operand);
            pattern += ".*";
            shown += " + ...";
            // The name now ends in unknown text, so no literal may vouch for its extension unless
            // another one follows.
            lastLiteral.clear();
            if (end < t.size() && t[end].text == "+" && end + 1 < t.size()) {
                size_t n = end + 1;
                if (n + 2 < t.size() && (t[n].text == "std::string" || t[n].text == "string") &&
                    t[n + 1].text == "(")
                    n += 2;
                if (t[n].kind == Token::Literal) {
                    k = n;
                    continue;
                }
            }
            // Two non-literal operands in a row also end the chain: "a" + x + y + "b" gives a.*
            // here, and "b" later starts its own reference as .*b.
            break;
        }
        // Collapse repeated wildcards.
        for (size_t p; (p = pattern.find(".*.*")) != std::string::npos;) pattern.erase(p, 2);

        NameReference ref{file, t[i].line, shown, pattern, false, false};
        const std::string& first = t[i].text;
        const bool isFile = hasAssetExtension(lastLiteral.empty() ? "" : lastLiteral) ||
                            (!chained && hasAssetExtension(first));
        const auto calls = enclosingCalls(t, i);
        const bool inFrameCall = std::any_of(calls.begin(), calls.end(), frameCall);
        // Only the first and last literals are checked; those in the middle of a chain are not.
        const bool allNameLike = nameLike(first) && (lastLiteral.empty() || nameLike(lastLiteral));
        if (isFile && allNameLike) {
            ref.isFile = true;
            refs.push_back(ref);
        } else if (inFrameCall && allNameLike) {
            refs.push_back(ref);
        } else if (!chained && nameLike(first) && first.size() >= 6 && !frameNames.count(first) &&
                   !isFragment(first, frameNames)) {
            // Reached only by unchained names of six characters or more, because two edits are
            // enough to turn one short word into another, such as "lock" into "back". The first
            // close name in set order is reported and the search stops.
            for (const auto& name : frameNames) {
                if (editDistance(first, name) <= 2 && std::abs(int(first.size()) - int(name.size())) <= 2) {
                    ref.nearMiss = true;
                    ref.text += " (did you mean \"" + name + "\"?)";
                    refs.push_back(ref);
                    break;
                }
            }
        }
    }
    return refs;
}

bool resolves(const NameReference& ref, const std::set<std::string>& names) {
    if (ref.nearMiss) return false;
    std::string pattern = ref.pattern;
    // "assets/fonts/X.ttf" names the file fonts/X.ttf below the assets root on every platform.
    const std::string prefix = "assets/";
    // The prefix can be compared with the pattern directly because escapeRegex leaves letters and
    // slashes unchanged.
    if (ref.isFile && pattern.rfind(prefix, 0) == 0) pattern = pattern.substr(prefix.size());
    const std::regex re(pattern);
    // regex_match must cover the whole name, so "card_bac" does not resolve to "card_back".
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return std::regex_match(n, re); });
}
