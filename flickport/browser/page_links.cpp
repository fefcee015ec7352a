/*
 * Pulls frame and media addresses out of HTML in one forward scan, without running anything.
 * ScanPageLinks jumps from one '<' to the next, skips comments, reads each tag with ReadTag, and
 * steps over the content of raw-text elements to their end tag. Attribute values arrive already
 * decoded by DecodeHtmlText. ResolveLink resolves them with libcurl's URL parser against the
 * current base and keeps only http and https results, minus any fragment. AddOnce keeps each
 * address once, in the order first seen.
 */
#include "browser/page_links.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <memory>

#include "base/ascii_case.h"

namespace flickport {
namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Writes one code point as UTF-8; zero, values above 0x10FFFF and surrogates become U+FFFD.
// Example: 20013 (0x4E2D) takes the three-byte branch and gives E4, B8 (0x80|0x38), AD
// (0x80|0x2D).
void AppendUtf8(std::string& out, unsigned long cp)
{
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

struct Tag {
    std::string name;                              // lower case; "/name" for an end tag
    std::map<std::string, std::string> attributes; // names lower case, values decoded
    bool complete = false;                         // its '>' was found
};

// Reads the tag that starts at html[at] == '<'; at moves past its '>'.
Tag ReadTag(std::string_view html, std::size_t& at)
{
    Tag tag;
    std::size_t i = at + 1;
    const auto nameStart = i;
    // The name runs to whitespace, '>' or a '/' after its first character, so "</p>" yields "/p"
    // and "<br/>" yields "br".
    while (i < html.size() && !IsSpace(html[i]) && html[i] != '>' && !(html[i] == '/' && i > nameStart))
        ++i;
    tag.name = ToLowerAscii(html.substr(nameStart, i - nameStart));
    while (i < html.size() && html[i] != '>') {
        if (IsSpace(html[i]) || html[i] == '/') {
            ++i;
            continue;
        }
        const auto attrStart = i;
        while (i < html.size() && !IsSpace(html[i]) && html[i] != '=' && html[i] != '>' && html[i] != '/')
            ++i;
        std::string name = ToLowerAscii(html.substr(attrStart, i - attrStart));
        while (i < html.size() && IsSpace(html[i]))
            ++i;
        std::string value;
        if (i < html.size() && html[i] == '=') {
            ++i;
            while (i < html.size() && IsSpace(html[i]))
                ++i;
            // A quoted value may hold '>' and spaces. An unclosed quote takes the rest of the
            // text, which leaves i at the end, so the tag counts as incomplete.
            if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
                const char quote = html[i++];
                const auto end = html.find(quote, i);
                const auto stop = end == std::string_view::npos ? html.size() : end;
                value = DecodeHtmlText(html.substr(i, stop - i));
                i = stop == html.size() ? stop : stop + 1;
            } else {
                // An unquoted value ends only at whitespace or '>', so slashes stay in it, as in
                // src=/ads/box.
                const auto valueStart = i;
                while (i < html.size() && !IsSpace(html[i]) && html[i] != '>')
                    ++i;
                value = DecodeHtmlText(html.substr(valueStart, i - valueStart));
            }
        }
        // emplace keeps the first of repeated attributes; an attribute without '=' gets an empty
        // value.
        tag.attributes.emplace(std::move(name), std::move(value));
    }
    tag.complete = i < html.size();
    at = tag.complete ? i + 1 : i;
    return tag;
}

// Elements whose content is text, not markup.
constexpr std::array kRawTextElements = {"script", "style", "textarea", "title", "xmp"};

// Param names whose value a player loads.
constexpr std::array kMediaParams = {"movie", "src", "url", "filename", "data"};

// A missing attribute gives an empty string, which ResolveLink turns into nullopt.
std::string Attribute(const Tag& tag, const char* name)
{
    const auto it = tag.attributes.find(name);
    return it == tag.attributes.end() ? std::string() : std::string(Trim(it->second));
}

void AddOnce(std::vector<std::string>& list, std::optional<std::string> url)
{
    if (url && std::find(list.begin(), list.end(), *url) == list.end())
        list.push_back(std::move(*url));
}

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

} // namespace

std::string DecodeHtmlText(std::string_view text)
{
    // Never destroyed: a page thread may still read it while the process exits.
    static const auto& named = *new std::map<std::string, std::string, std::less<>>{
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"},
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A reference needs a ';' at most 10 characters after the '&'. Otherwise the '&' is copied
        // as text and the scan goes on from the next character.
        const auto semi = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
        if (semi == std::string_view::npos || semi - i > 10) {
            out += text[i];
            continue;
        }
        const std::string_view ref = text.substr(i + 1, semi - i - 1);
        // "&#;" is too short for this branch. Empty, non-digit or overflowing digits fail the
        // check below, so the '&' is kept as text.
        if (ref.size() > 1 && ref[0] == '#') {
            const bool hex = ref[1] == 'x' || ref[1] == 'X';
            const std::string_view digits = ref.substr(hex ? 2 : 1);
            unsigned long cp = 0;
            const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
            if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty()) {
                AppendUtf8(out, cp);
                i = semi;
                continue;
            }
        } else if (const auto it = named.find(ToLowerAscii(ref)); it != named.end()) {
            out += it->second;
            i = semi;
            continue;
        }
        out += text[i];
    }
    return out;
}

std::optional<std::string> ResolveLink(std::string_view base, std::string_view ref)
{
    const std::string reference(Trim(ref));
    // Empty references, and ones holding NUL, CR or LF, are refused before parsing.
    if (reference.empty() || reference.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos)
        return std::nullopt;
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(base).c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    char* scheme = nullptr;
    char* full = nullptr;
    std::optional<std::string> result;
    // The scheme is compared case-insensitively; any other scheme, such as file or javascript,
    // gives nullopt.
    if (curl_url_get(url.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        (ToLowerAscii(scheme) == "http" || ToLowerAscii(scheme) == "https") &&
        curl_url_get(url.get(), CURLUPART_URL, &full, 0) == CURLUE_OK) {
        std::string text = full;
        if (const auto hash = text.find('#'); hash != std::string::npos)
            text.erase(hash); // a fragment never travels to a server
        result = std::move(text);
    }
    curl_free(scheme);
    curl_free(full);
    return result;
}

PageLinks ScanPageLinks(std::string_view html, std::string_view pageUrl)
{
    PageLinks links;
    std::string base(pageUrl);
    std::size_t at = 0;
    while ((at = html.find('<', at)) != std::string_view::npos) {
        // A comment without "-->" ends the scan, since at moves to the end of the text.
        if (html.substr(at, 4) == "<!--") {
            const auto end = html.find("-->", at + 4);
            at = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        const Tag tag = ReadTag(html, at);
        if (!tag.complete)
            break; // a tag cut off by the end of the text makes no element
        // Raw-text content is skipped to the first "</name" in any case. With none, the rest of
        // the text is ignored, so a lone "<script>" yields nothing.
        if (std::find(kRawTextElements.begin(), kRawTextElements.end(), tag.name) != kRawTextElements.end()) {
            const std::string close = "</" + tag.name;
            const auto end = FindNoCase(html, close, at);
            at = end == std::string_view::npos ? html.size() : end;
            continue;
        }
        // Resolution uses base as it stands now, so a base tag affects only the tags after it.
        const auto resolve = [&](const char* attribute) { return ResolveLink(base, Attribute(tag, attribute)); };
        if (tag.name == "base") {
            // Only an http or https href replaces the base, and it is itself resolved against the
            // previous base.
            if (auto href = resolve("href"))
                base = *href;
        } else if (tag.name == "frame" || tag.name == "iframe") {
            AddOnce(links.frames, resolve("src"));
        } else if (tag.name == "embed" || tag.name == "video" || tag.name == "audio" || tag.name == "source") {
            AddOnce(links.media, resolve("src"));
        } else if (tag.name == "object") {
            // Both an object's data and the value of each matching param are collected.
            AddOnce(links.media, resolve("data"));
        } else if (tag.name == "param") {
            const std::string name = ToLowerAscii(Attribute(tag, "name"));
            if (std::find(kMediaParams.begin(), kMediaParams.end(), name) != kMediaParams.end())
                AddOnce(links.media, resolve("value"));
        }
    }
    return links;
}

} // namespace flickport
