// A reader of the manuals' HTML for their tests: every file a page names
// (src, srcset, href, poster, object data, CSS url() and @import, in any
// case of tags and attributes, quoted either way or not at all), the
// in-page links and ids, the data-screen sections and what each picture
// stands inside, the tags left open or closed out of turn, and the French
// punctuation that wants a no-break space beside it. Plain functions on
// the text: no file is read here, the caller looks the names up. Any
// thread; nothing is kept between calls.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kxtest {

// A file name as the page writes it, entities decoded.
struct ManualName
{
    std::string value;
    size_t line;
    // Shown as a picture (img, source, a CSS url, or a picture file's
    // extension).
    bool picture;
    // Inside an element with a data-screen attribute, or in the page's
    // head where no screen is shown.
    bool placed;
};

struct ManualLine
{
    std::string value;
    size_t line;
};

struct ManualReading
{
    std::vector<ManualName> names;
    // The ids the "#id" links ask for.
    std::vector<ManualLine> anchors;
    std::vector<ManualLine> ids;
    std::vector<ManualLine> screens;
    // The <img> tags, with or without a src.
    size_t images = 0;
    bool hasHtml = false;
    // What the reading itself found wrong: tags or attributes left open,
    // elements closed out of turn or never, an <img> without its src.
    std::vector<std::string> faults;
};

ManualReading ReadManual(const std::string& text);

// Each ':' ';' '?' '!' of the text (outside tags, comments, styles,
// scripts and code) without a no-break space (U+00A0 or U+202F) right
// before it, but for URLs and times, and each opening quote without one
// after it, each closing quote without one before it; one fault per
// place, with its line.
std::vector<std::string> FrenchPunctuationFaults(const std::string& text);

} // namespace kxtest
