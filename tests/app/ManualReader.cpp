// The manuals' HTML read as a browser reads the parts they use: tags and
// their attributes, raw <style>/<script> text, comments, and the end tags
// HTML lets a page leave out (p, li, td...).
#include "ManualReader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <utility>

namespace kxtest {
// Named, not anonymous: the test programs are built as unity files, where
// other tests' helpers of the same names would meet these.
namespace manualhtml {

// One piece of the page: a run of text, a tag, or the unparsed content of a style or script
// element. Tokens hold offsets into the page's text rather than copies of it, so they mean
// something only beside the very string they were cut from.
struct Token
{
    enum Kind { Text, Tag, Raw };
    Kind kind = Text;
    std::string name;  // a tag's, lower case
    bool closing = false;
    bool selfClosing = false;
    std::vector<std::pair<std::string, std::string>> attributes;  // names lower case, values as written
    // For a tag this is the offset of its '<', from which its line is counted; `to` stays 0 there,
    // as only text and raw content have a range.
    size_t from = 0;
    size_t to = 0;  // the text's or the raw content's bytes
};

// Elements that have no content: StartTag never puts them on the open stack, and EndTag passes
// over a stray end tag such as </br> without a fault.
const std::set<std::string> c_voidElements = {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                              "link", "meta", "param", "source", "track", "wbr"};
// Elements whose end tag a page may leave out.
const std::set<std::string> c_optionalEnd = {"html", "head", "body", "p", "li", "dt", "dd", "tr", "td",
                                             "th", "thead", "tbody", "tfoot", "option", "colgroup", "caption"};
// Starting one of these ends an open <p>.
const std::set<std::string> c_closesParagraph = {"address", "article", "aside", "blockquote", "div", "dl",
                                                 "fieldset", "figure", "footer", "form", "h1", "h2", "h3",
                                                 "h4", "h5", "h6", "header", "hr", "main", "nav", "ol",
                                                 "p", "pre", "section", "table", "ul"};
// FrenchFaults leaves out the text inside these, since punctuation in code does not follow French
// spacing.
const std::set<std::string> c_codeElements = {"code", "pre", "kbd", "samp"};
// Compared with a lowered path, so an entry added here must be lower case and keep its dot.
const char* const c_pictureExtensions[] = {".png", ".jpg", ".jpeg", ".gif", ".svg", ".webp", ".avif", ".bmp", ".ico"};

// Changes bytes in place and keeps the length, so an offset found in the lowered copy is good in
// the original too; Tokenize and CssNames rely on that. The cast to unsigned char is needed
// because std::tolower is undefined for negative values, which UTF-8 bytes can be where char is
// signed.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A fixed set rather than std::isspace, which also takes the vertical tab and depends on the
// locale. No-break spaces are not in it; IsBlank adds those.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string Trim(const std::string& text)
{
    size_t from = 0, to = text.size();
    while (from < to && IsSpace(text[from]))
        ++from;
    while (to > from && IsSpace(text[to - 1]))
        --to;
    return text.substr(from, to - from);
}

// Turns byte offsets into line numbers counted from 1. The newlines' offsets are gathered once, in
// rising order, so that each lookup can be a binary search.
class Lines
{
public:
    explicit Lines(const std::string& text)
    {
        for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
            m_breaks.push_back(at);
    }
    size_t Of(size_t offset) const
    {
        return 1 + static_cast<size_t>(std::lower_bound(m_breaks.begin(), m_breaks.end(), offset) - m_breaks.begin());
    }

private:
    std::vector<size_t> m_breaks;
};

// The lead byte tells the length and each byte after it carries six bits. 0xAB takes the second
// branch and gives C2 AB; 0x2009 takes the third and gives E2 80 89.
void AppendUtf8(uint32_t code, std::string& out)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The entity at `at` ("&amp;", "&#160;", "&#x202F;"...) appended to `out`
// as UTF-8; the bytes it takes, 0 when there is none.
size_t DecodeEntity(const std::string& text, size_t at, std::string& out)
{
    // The limit of 10 keeps a bare '&' in running text from pairing with a distant ';'. It also
    // leaves at most nine characters for the name, so the number std::stoul reads below is at most
    // eight decimal or seven hexadecimal digits and fits 32 bits.
    const size_t end = text.find(';', at);
    if (text[at] != '&' || end == std::string::npos || end - at > 10 || end == at + 1)
        return 0;
    const std::string name = text.substr(at + 1, end - at - 1);
    static const std::pair<const char*, uint32_t> named[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}, {"thinsp", 0x2009},
        {"laquo", 0xAB}, {"raquo", 0xBB}};
    // A name outside the table gets 0 further down, and both callers then copy its characters as
    // they were written.
    for (const auto& n : named)
        if (name == n.first) {
            AppendUtf8(n.second, out);
            return end - at + 1;
        }
    if (name[0] != '#' || name.size() < 2)
        return 0;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string digits = name.substr(hex ? 2 : 1);
    // std::stoul would throw on no digits and stop quietly at a wrong one, so both are turned away
    // first. "&#160;" comes here with the digits "160", appends C2 A0 and returns 6.
    if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
        return 0;
    AppendUtf8(static_cast<uint32_t>(std::stoul(digits, nullptr, hex ? 16 : 10)), out);
    return end - at + 1;
}

// Used for attribute values. Each turn either skips a whole entity or copies one byte, so an '&'
// that starts no known entity comes through unchanged.
std::string DecodeEntities(const std::string& text)
{
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const size_t taken = DecodeEntity(text, at, out);
        if (taken)
            at += taken;
        else
            out += text[at++];
    }
    return out;
}

// The attributes of the tag whose name ends before `at`, up to its '>'
// (returned, npos when it never comes). A quoted value that runs past its
// line is taken as left open.
size_t ReadAttributes(const std::string& text, size_t at, Token& tag, const Lines& lines,
                      std::vector<std::string>& faults)
{
    while (at < text.size()) {
        while (at < text.size() && IsSpace(text[at]))
            ++at;
        if (at >= text.size())
            break;
        if (text[at] == '>')
            return at;
        if (text[at] == '/') {
            tag.selfClosing = text.compare(at, 2, "/>") == 0;
            ++at;
            continue;
        }
        const size_t nameFrom = at;
        while (at < text.size() && !IsSpace(text[at]) && text[at] != '=' && text[at] != '>' && text[at] != '/')
            ++at;
        const std::string name = Lower(text.substr(nameFrom, at - nameFrom));
        // Looks past spaces for a '=' without moving `at`, because in "<input disabled value=x>"
        // the space after the first name leads to another attribute, not to a value. An attribute
        // without '=' keeps an empty value.
        size_t look = at;
        while (look < text.size() && IsSpace(text[look]))
            ++look;
        std::string value;
        if (look < text.size() && text[look] == '=') {
            at = look + 1;
            while (at < text.size() && IsSpace(text[at]))
                ++at;
            if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
                const size_t end = text.find(text[at], at + 1);
                // When no newline follows, find gives npos, which is never below `end`, so the
                // value counts as closed. Otherwise the missing quote would swallow markup up to
                // the next quote somewhere below; reading resumes at the next '>' instead, and
                // this attribute and the rest of its tag are dropped.
                if (end == std::string::npos || text.find('\n', at) < end) {
                    faults.push_back(name + " left open at line " + std::to_string(lines.Of(nameFrom)));
                    const size_t close = text.find('>', at);
                    return close;
                }
                value = text.substr(at + 1, end - at - 1);
                at = end + 1;
            } else {
                // An unquoted value ends at a space or '>' only, not at '/', so href=pages/a.html
                // keeps its whole path.
                const size_t from = at;
                while (at < text.size() && !IsSpace(text[at]) && text[at] != '>')
                    ++at;
                value = text.substr(from, at - from);
            }
        }
        tag.attributes.emplace_back(name, DecodeEntities(value));
    }
    return std::string::npos;
}

// Cuts the page into tokens in page order; comments and <!...> declarations leave none. Something
// left open to the end of the page is a fault and ends the reading there, but the tokens found so
// far are still returned, so the walk may go on to report the elements that this left unclosed.
std::vector<Token> Tokenize(const std::string& text, const Lines& lines, std::vector<std::string>& faults)
{
    std::vector<Token> tokens;
    for (size_t at = 0; at < text.size();) {
        const bool tagStart = text[at] == '<' && at + 1 < text.size() &&
                              (std::isalpha(static_cast<unsigned char>(text[at + 1])) || text[at + 1] == '/' ||
                               text[at + 1] == '!');
        if (!tagStart) {
            // Searching from at + 1 guarantees progress when the text itself starts with a '<'
            // that opens no tag: "a < b" becomes the two text tokens "a " and "< b".
            const size_t end = std::min(text.find('<', at + 1), text.size());
            Token t;
            t.from = at;
            t.to = end;
            tokens.push_back(t);
            at = end;
            continue;
        }
        const bool comment = text.compare(at, 4, "<!--") == 0;
        // For a tag this only establishes that some '>' follows. Its real end is what
        // ReadAttributes returns, since a quoted value such as title="a>b" may hold a '>' of its
        // own.
        const size_t end = comment ? text.find("-->", at) : text.find('>', at);
        if (end == std::string::npos) {
            faults.push_back(text.substr(at, 8) + " left open at line " + std::to_string(lines.Of(at)));
            break;
        }
        if (text[at + 1] == '!') {
            at = end + (comment ? 3 : 1);
            continue;
        }
        Token tag;
        tag.kind = Token::Tag;
        tag.from = at;
        tag.closing = text[at + 1] == '/';
        size_t nameEnd = at + (tag.closing ? 2 : 1);
        while (nameEnd < text.size() && (std::isalnum(static_cast<unsigned char>(text[nameEnd])) || text[nameEnd] == '-'))
            ++nameEnd;
        tag.name = Lower(text.substr(at + (tag.closing ? 2 : 1), nameEnd - at - (tag.closing ? 2 : 1)));
        const size_t close = ReadAttributes(text, nameEnd, tag, lines, faults);
        if (close == std::string::npos) {
            faults.push_back("<" + tag.name + " left open at line " + std::to_string(lines.Of(at)));
            break;
        }
        at = close + 1;
        tokens.push_back(tag);
        // The content must not be read as markup: a '<' in a script would look like a tag. The raw
        // token is pushed right after its start tag, and Read depends on that order to tell a
        // style sheet from a script. Without an end tag the content runs to the end of the page.
        if (!tag.closing && (tag.name == "style" || tag.name == "script")) {
            const size_t rawEnd = std::min(Lower(text).find("</" + tag.name, at), text.size());
            Token raw;
            raw.kind = Token::Raw;
            raw.from = at;
            raw.to = rawEnd;
            tokens.push_back(raw);
            at = rawEnd;
        }
    }
    return tokens;
}

bool IsPictureFile(const std::string& name)
{
    // A query or fragment is cut off first, so "Img.PNG?v=2" is judged as "img.png". A path that
    // is nothing but an extension does not count, because it must be longer than the extension.
    const std::string path = Lower(name.substr(0, name.find_first_of("?#")));
    for (const char* extension : c_pictureExtensions) {
        const std::string e = extension;
        if (path.size() > e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0)
            return true;
    }
    return false;
}

// The URLs of a style sheet or style attribute, url(...) and
// @import "...", each with its offset in `css`.
std::vector<std::pair<std::string, size_t>> CssNames(const std::string& css)
{
    std::vector<std::pair<std::string, size_t>> names;
    // The search runs on the lowered copy, as CSS keywords may be in either case, while the names
    // are cut from `css` so that they keep their own.
    const std::string lower = Lower(css);
    for (size_t at = lower.find("url("); at != std::string::npos; at = lower.find("url(", at + 1)) {
        const size_t end = css.find(')', at);
        if (end == std::string::npos)
            break;
        std::string value = Trim(css.substr(at + 4, end - at - 4));
        if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
            value = value.substr(1, value.size() - 2);
        names.emplace_back(value, at);
    }
    for (size_t at = lower.find("@import"); at != std::string::npos; at = lower.find("@import", at + 1)) {
        const size_t quote = css.find_first_of("\"'", at);
        const size_t stop = css.find_first_of(";\n", at);
        if (quote == std::string::npos || quote > stop)
            continue;  // an @import url(...) is counted above
        const size_t end = css.find(css[quote], quote + 1);
        if (end != std::string::npos)
            names.emplace_back(css.substr(quote + 1, end - quote - 1), quote);
    }
    return names;
}

std::vector<std::string> SrcsetNames(const std::string& srcset)
{
    std::vector<std::string> names;
    size_t from = 0;
    while (from <= srcset.size()) {
        const size_t comma = std::min(srcset.find(',', from), srcset.size());
        const std::string candidate = Trim(srcset.substr(from, comma - from));
        names.push_back(candidate.substr(0, candidate.find_first_of(" \t\n")));
        from = comma + 1;
    }
    return names;
}

// The walk over the tags: the open elements, and what each tag names.
class ManualWalk
{
public:
    ManualWalk(const std::string& text, const Lines& lines, ManualReading& reading)
        : m_text(text), m_lines(lines), m_reading(reading)
    {
    }

    void StartTag(const Token& tag)
    {
        const size_t line = m_lines.Of(tag.from);
        // Must come before anything asks what is open: an element that this tag ends must not
        // count as the tag's parent, or its data-screen would still cover the new one.
        CloseImplied(tag.name);
        bool screen = false;
        for (const auto& attribute : tag.attributes)
            if (attribute.first == "data-screen") {
                m_reading.screens.push_back({attribute.second, line});
                screen = true;
            }
        if (tag.name == "html")
            m_reading.hasHtml = true;
        if (tag.name == "head")
            m_inHead = true;
        // A page may leave out </head>, so the start of the body ends the head as well.
        if (tag.name == "body")
            m_inHead = false;
        if (tag.name == "img")
            CountImage(tag, line);
        // True for a tag in the head, one that carries data-screen itself, or one inside an
        // element that does. The tag is not on the stack yet, hence the separate look at `screen`.
        const bool placed = m_inHead || screen || ScreenOpen();
        for (const auto& attribute : tag.attributes)
            NameFiles(tag.name, attribute.first, attribute.second, line, placed);
        if (!tag.selfClosing && c_voidElements.count(tag.name) == 0)
            m_open.push_back({tag.name, line, screen});
    }

    void EndTag(const Token& tag)
    {
        const size_t line = m_lines.Of(tag.from);
        if (tag.name == "html")
            m_closedHtml = true;
        if (tag.name == "head")
            m_inHead = false;
        // Finds the innermost open element of this name; k is its position counted from 1, and 0
        // means there is none. With html, body, div, b open, </div> gives k = 3: the b at index 3
        // is reported, and the resize leaves html and body.
        size_t k = m_open.size();
        while (k > 0 && m_open[k - 1].name != tag.name)
            --k;
        // The stack stays as it is here. In "<p><div></div></p>" the div has already ended the
        // paragraph, so the last </p> is reported as closing nothing.
        if (k == 0) {
            if (c_voidElements.count(tag.name) == 0)
                Fault("</" + tag.name + "> at line " + std::to_string(line) + " closes nothing");
            return;
        }
        for (size_t j = k; j < m_open.size(); ++j)
            if (c_optionalEnd.count(m_open[j].name) == 0)
                Fault("<" + m_open[j].name + "> of line " + std::to_string(m_open[j].line) + " is closed by </" +
                      tag.name + "> at line " + std::to_string(line));
        m_open.resize(k - 1);
    }

    void StyleSheet(const Token& raw)
    {
        // The offset inside the sheet is added to the sheet's own, so that the line is the page's.
        // Pictures are told by their extension here, since a sheet may also name fonts or other
        // sheets, and the names always count as placed.
        for (const auto& name : CssNames(m_text.substr(raw.from, raw.to - raw.from)))
            m_reading.names.push_back({name.first, m_lines.Of(raw.from + name.second), IsPictureFile(name.first), true});
    }

    void End()
    {
        for (const Open& open : m_open)
            if (c_optionalEnd.count(open.name) == 0)
                Fault("<" + open.name + "> of line " + std::to_string(open.line) + " is never closed");
        // StartTag sets hasHtml on <html>; clearing it here makes it true only for a page that has
        // both <html> and </html>.
        if (!m_closedHtml)
            m_reading.hasHtml = false;
    }

private:
    struct Open
    {
        std::string name;
        size_t line;
        bool screen;
    };

    void Fault(const std::string& fault) { m_reading.faults.push_back(fault); }

    bool ScreenOpen() const
    {
        // Any open ancestor counts, not just the nearest, so everything nested below a data-screen
        // element belongs to it.
        return std::any_of(m_open.begin(), m_open.end(), [](const Open& o) { return o.screen; });
    }

    // Pops the elements a start tag ends without their end tags: the
    // nearest open one of `ends`, unless one of `stops` is nearer.
    void CloseUpTo(const std::set<std::string>& ends, const std::set<std::string>& stops)
    {
        // Searches from the innermost element outwards. What was opened inside the element found
        // is popped with it, without a fault. For a new li in "<li>a<ul><li>" the ul is met first
        // and stops the search, so the outer item stays open.
        for (size_t k = m_open.size(); k > 0; --k) {
            if (stops.count(m_open[k - 1].name))
                return;
            if (ends.count(m_open[k - 1].name)) {
                m_open.resize(k - 1);
                return;
            }
        }
    }

    void CloseImplied(const std::string& name)
    {
        // Only a paragraph that is the innermost open element is ended; with an inline element
        // still open inside it, the stack is left alone.
        if (c_closesParagraph.count(name) && !m_open.empty() && m_open.back().name == "p")
            m_open.pop_back();
        if (name == "li")
            CloseUpTo({"li"}, {"ul", "ol"});
        if (name == "dt" || name == "dd")
            CloseUpTo({"dt", "dd"}, {"dl"});
        if (name == "tr")
            CloseUpTo({"tr"}, {"table", "thead", "tbody", "tfoot"});
        if (name == "td" || name == "th")
            CloseUpTo({"td", "th"}, {"tr", "table"});
    }

    void CountImage(const Token& tag, size_t line)
    {
        ++m_reading.images;
        const bool src = std::any_of(tag.attributes.begin(), tag.attributes.end(),
                                     [](const std::pair<std::string, std::string>& a) { return a.first == "src"; });
        if (!src)
            Fault("an <img> without a src at line " + std::to_string(line));
    }

    void NameFiles(const std::string& element, const std::string& attribute, const std::string& value, size_t line,
                   bool placed)
    {
        const bool shown = element == "img" || element == "source" || element == "video";
        if (attribute == "id")
            m_reading.ids.push_back({value, line});
        // A link within the page is recorded without its '#', in the form the ids have, and is not
        // a file name, hence the return.
        if (attribute == "href" && !value.empty() && value[0] == '#') {
            m_reading.anchors.push_back({value.substr(1), line});
            return;
        }
        if (attribute == "src" || attribute == "href" || attribute == "poster" ||
            (attribute == "data" && element == "object"))
            m_reading.names.push_back({Trim(value), line, shown || attribute == "poster" || IsPictureFile(value), placed});
        if (attribute == "srcset")
            for (const std::string& name : SrcsetNames(value))
                m_reading.names.push_back({name, line, true, placed});
        // Every URL in a style attribute is marked as a picture, whatever its extension, unlike
        // those of a style sheet.
        if (attribute == "style")
            for (const auto& name : CssNames(value))
                m_reading.names.push_back({name.first, line, true, placed});
    }

    const std::string& m_text;
    const Lines& m_lines;
    ManualReading& m_reading;
    std::vector<Open> m_open;
    bool m_inHead = false;
    bool m_closedHtml = false;
};

// Looks at the bytes that end just before `at`: C2 A0 is U+00A0, the no-break space, and E2 80 AF
// is U+202F, the narrow one. The length checks keep the subtraction from wrapping near the start.
bool IsNoBreakSpaceBefore(const std::string& text, size_t at)
{
    return (at >= 2 && text.compare(at - 2, 2, "\xC2\xA0") == 0) || (at >= 3 && text.compare(at - 3, 3, "\xE2\x80\xAF") == 0);
}

bool IsBlank(const std::string& text, size_t at)
{
    // A scan to the left meets a no-break space at its last byte, which the test at at + 1
    // catches; a scan to the right meets a narrow one at its first byte, which the last test
    // catches.
    return IsSpace(text[at]) || IsNoBreakSpaceBefore(text, at + 1) ||
           (at + 3 <= text.size() && text.compare(at, 3, "\xE2\x80\xAF") == 0);
}

// A URL (its word holds "://" or starts with a mail or web scheme) or a
// time or ratio between digits, where the sign takes no space.
bool IsUrlOrTime(const std::string& text, size_t at)
{
    // Covers "12:30" and "16:9". Otherwise the whole word around the sign is gathered, up to a
    // blank on either side, and judged as an address.
    if (at > 0 && at + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[at - 1])) &&
        std::isdigit(static_cast<unsigned char>(text[at + 1])))
        return true;
    size_t from = at, to = at;
    while (from > 0 && !IsBlank(text, from - 1))
        --from;
    while (to < text.size() && !IsBlank(text, to))
        ++to;
    const std::string word = Lower(text.substr(from, to - from));
    return word.find("://") != std::string::npos || word.compare(0, 7, "mailto:") == 0 || word.compare(0, 4, "www.") == 0;
}

std::string Context(const std::string& text, size_t at)
{
    // Goes back 24 bytes, then further while on a UTF-8 continuation byte (10xxxxxx), so that the
    // quotation does not begin in the middle of a character. The byte at `at` is the last one
    // included.
    size_t from = at > 24 ? at - 24 : 0;
    while (from > 0 && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80)
        --from;
    std::string context = text.substr(from, at + 1 - from);
    std::replace(context.begin(), context.end(), '\n', ' ');
    return context;
}

ManualReading Read(const std::string& text)
{
    ManualReading reading;
    const Lines lines(text);
    const std::vector<Token> tokens = Tokenize(text, lines, reading.faults);
    ManualWalk walk(text, lines, reading);
    for (size_t k = 0; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        // Text tokens are passed over, as only tags and style sheets matter to this reading. The
        // tokenizer's faults are already in the list, so the walk's follow them and the whole is
        // not in line order.
        if (t.kind == Token::Tag && t.closing)
            walk.EndTag(t);
        else if (t.kind == Token::Tag)
            walk.StartTag(t);
        else if (t.kind == Token::Raw && k > 0 && tokens[k - 1].name == "style")
            walk.StyleSheet(t);
    }
    walk.End();
    return reading;
}

// First flattens the page into the text a reader meets, then checks the spacing around signs in
// that. Tags add nothing to it, so a word and a sign in different elements are judged together:
// "mot<b>:</b>" is read as "mot:". The tokenizer's faults are dropped here; ReadManual reports
// them.
std::vector<std::string> FrenchFaults(const std::string& text)
{
    const Lines lines(text);
    std::vector<std::string> ignored;
    // The words as a reader sees them, one line number per byte; code
    // stands as one "x".
    std::string words;
    std::vector<size_t> wordLines;
    int code = 0;
    for (const Token& t : Tokenize(text, lines, ignored)) {
        if (t.kind == Token::Tag && c_codeElements.count(t.name)) {
            // The depth is raised inside the condition, so every start tag counts but only the
            // outermost adds an "x": <pre><code> gives one. The "x" stands in as the character
            // before, so a sign right after the code is still checked.
            if (!t.closing && code++ == 0) {
                words += 'x';
                wordLines.push_back(lines.Of(t.from));
            } else if (t.closing && code > 0) {
                --code;
            }
        }
        // A picture's alt and a title are read aloud or shown as text too.
        if (t.kind == Token::Tag && !t.closing)
            for (const auto& attribute : t.attributes)
                if (attribute.first == "alt" || attribute.first == "title") {
                    // The \x01 on each side keeps the value apart from the words around it, so
                    // that a sign at its start is not judged by the character before the tag.
                    words += "\x01" + attribute.second + "\x01";
                    wordLines.resize(words.size(), lines.Of(t.from));
                }
        if (t.kind != Token::Text || code > 0)
            continue;
        for (size_t at = t.from; at < t.to;) {
            const size_t taken = DecodeEntity(text, at, words);
            if (!taken)
                words += text[at];
            // Fills in the line for just the bytes added in this turn, keeping both sequences the
            // same length: "&nbsp;" takes six bytes of the page but adds two to `words`.
            wordLines.resize(words.size(), lines.Of(at));
            at += taken ? taken : 1;
        }
    }
    std::vector<std::string> faults;
    // Starts at 1 because each sign is judged by the byte before it.
    for (size_t at = 1; at < words.size(); ++at) {
        const char sign = words[at];
        if (std::string(":;?!").find(sign) == std::string::npos || IsNoBreakSpaceBefore(words, at))
            continue;
        // The order of the cases matters. A plain space or line break is a fault even between
        // digits, as in "12 : 30"; in "?!" the second sign needs no space of its own, as the first
        // has been judged; addresses and times are excused only after that.
        const char before = words[at - 1];
        std::string what;
        if (before == ' ')
            what = "a plain space";
        else if (before == '\n' || before == '\r' || before == '\t')
            what = "a line break";
        else if ((sign == '?' || sign == '!') && (before == '?' || before == '!'))
            continue;
        else if (IsUrlOrTime(words, at))
            continue;
        else
            what = "no no-break space";
        faults.push_back("line " + std::to_string(wordLines[at]) + ": " + what + " before \"" + sign + "\" in \"" +
                         Context(words, at) + "\"");
    }
    // Quotes hold their words with no-break spaces, or they come apart from
    // them at the end of a line.
    const std::string opening = "\xC2\xAB", closing = "\xC2\xBB";
    for (size_t at = words.find(opening); at != std::string::npos; at = words.find(opening, at + 2))
        if (!IsNoBreakSpaceBefore(words, at + 4) && !IsNoBreakSpaceBefore(words, at + 5))
            faults.push_back("line " + std::to_string(wordLines[at]) + ": no no-break space after \"" + opening +
                             "\" in \"" + Context(words, at + 1) + "\"");
    for (size_t at = words.find(closing); at != std::string::npos; at = words.find(closing, at + 2))
        if (!IsNoBreakSpaceBefore(words, at))
            faults.push_back("line " + std::to_string(wordLines[at]) + ": no no-break space before \"" + closing +
                             "\" in \"" + Context(words, at + 1) + "\"");
    return faults;
}

} // namespace manualhtml

ManualReading ReadManual(const std::string& text)
{
    return manualhtml::Read(text);
}

std::vector<std::string> FrenchPunctuationFaults(const std::string& text)
{
    return manualhtml::FrenchFaults(text);
}

} // namespace kxtest
