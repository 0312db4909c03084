#include "encoding/GSMCharSet.h"

#include <cstring>

namespace Encoding {

namespace {

const int c_nEscapeChars = 10;
const int c_nWideSlots = 64;
const int c_nGreekPairs = 72;
const uint8_t c_ucEscape = 0x1B;

const GsmUnicodeChar c_EscapeTable[c_nEscapeChars] = {
    {0x0A, 0x000C}, {0x14, 0x005E}, {0x28, 0x007B}, {0x29, 0x007D}, {0x2F, 0x005C},
    {0x3C, 0x005B}, {0x3D, 0x007E}, {0x3E, 0x005D}, {0x40, 0x007C}, {0x65, 0x20AC},
};

// {replacement, source}
const UniCodeToGsmChar c_GreekPairs[c_nGreekPairs] = {
    {0x0041, 0x03B1}, {0x0041, 0x0391}, {0x0041, 0x03AC}, {0x0041, 0x0386},
    {0x0042, 0x03B2}, {0x0042, 0x0392},
    {0x0393, 0x03B3}, {0x0393, 0x0393},
    {0x0394, 0x03B4}, {0x0394, 0x0394},
    {0x0045, 0x03B5}, {0x0045, 0x0395}, {0x0045, 0x03AD}, {0x0045, 0x0388},
    {0x005A, 0x03B6}, {0x005A, 0x0396},
    {0x0048, 0x03B7}, {0x0048, 0x0397}, {0x0048, 0x03AE}, {0x0048, 0x0389},
    {0x0398, 0x03B8}, {0x0398, 0x0398},
    {0x0049, 0x03B9}, {0x0049, 0x0399}, {0x0049, 0x03AF}, {0x0049, 0x038A},
    {0x0049, 0x03CA}, {0x0049, 0x03AA}, {0x0049, 0x0390},
    {0x004B, 0x03BA}, {0x004B, 0x039A},
    {0x039B, 0x03BB}, {0x039B, 0x039B},
    {0x004D, 0x03BC}, {0x004D, 0x039C},
    {0x004E, 0x03BD}, {0x004E, 0x039D},
    {0x039E, 0x03BE}, {0x039E, 0x039E},
    {0x004F, 0x03BF}, {0x004F, 0x039F}, {0x004F, 0x03CC}, {0x004F, 0x038C},
    {0x03A0, 0x03C0}, {0x03A0, 0x03A0},
    {0x0050, 0x03C1}, {0x0050, 0x03A1},
    {0x03A3, 0x03C3}, {0x03A3, 0x03C2}, {0x03A3, 0x03A3},
    {0x0054, 0x03C4}, {0x0054, 0x03A4},
    {0x0059, 0x03C5}, {0x0059, 0x03A5}, {0x0059, 0x03CD}, {0x0059, 0x038E},
    {0x0059, 0x03CB}, {0x0059, 0x03AB}, {0x0059, 0x03B0},
    {0x03A6, 0x03C6}, {0x03A6, 0x03A6},
    {0x0058, 0x03C7}, {0x0058, 0x03A7},
    {0x03A8, 0x03C8}, {0x03A8, 0x03A8},
    {0x03A9, 0x03C9}, {0x03A9, 0x03A9}, {0x03A9, 0x03CE}, {0x03A9, 0x038F},
    {0x0020, 0x0060}, {0x0020, 0x0384}, {0x0020, 0x0385},
};

} // namespace

// The default alphabet. 0x09 reads as the small c with cedilla, as phones
// show it; 0x1B is the escape and holds no character.
const uint16_t GSMCharSet::m_GsmDefaultTable[128] = {
    0x0040, 0x00A3, 0x0024, 0x00A5, 0x00E8, 0x00E9, 0x00F9, 0x00EC,
    0x00F2, 0x00E7, 0x000A, 0x00D8, 0x00F8, 0x000D, 0x00C5, 0x00E5,
    0x0394, 0x005F, 0x03A6, 0x0393, 0x039B, 0x03A9, 0x03A0, 0x03A8,
    0x03A3, 0x0398, 0x039E, 0x0000, 0x00C6, 0x00E6, 0x00DF, 0x00C9,
    0x0020, 0x0021, 0x0022, 0x0023, 0x00A4, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x00A1, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x00C4, 0x00D6, 0x00D1, 0x00DC, 0x00A7,
    0x00BF, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x00E4, 0x00F6, 0x00F1, 0x00FC, 0x00E0,
};

GSMCharSet::GSMCharSet()
    : m_pGreekChars(new UniCodeToGsmChar[c_nGreekPairs]),
      m_nGreekChars(0),
      m_bTranslated(0),
      m_pEscapeChars(new GsmUnicodeChar[c_nEscapeChars]),
      m_pLatinToGsm(new int8_t[256]),
      m_pWideChars(new GsmUnicodeChar[c_nWideSlots]),
      m_nWideChars(0)
{
    for (int i = 0; i < c_nEscapeChars; ++i)
        m_pEscapeChars.get()[i] = c_EscapeTable[i];

    std::memset(m_pLatinToGsm, -1, 256);
    GsmUnicodeChar* wide = m_pWideChars.get();
    for (int i = 0; i < c_nWideSlots; ++i) {
        wide[i].gsm = -1;
        wide[i].unicode = 0;
    }

    for (int code = 0; code < 128; ++code) {
        // The escape holds no character: giving it U+0000 would turn a NUL
        // in the text into a lone escape.
        if (code == c_ucEscape)
            continue;
        const uint16_t ch = m_GsmDefaultTable[code];
        if (ch <= 0xFF) {
            m_pLatinToGsm[ch] = static_cast<int8_t>(code);
        } else if (m_nWideChars < c_nWideSlots) {
            wide[m_nWideChars].gsm = static_cast<int8_t>(code);
            wide[m_nWideChars].unicode = ch;
            ++m_nWideChars;
        }
    }
    for (int i = 0; i < c_nEscapeChars; ++i) {
        const GsmUnicodeChar& e = c_EscapeTable[i];
        if (e.unicode <= 0xFF) {
            m_pLatinToGsm[e.unicode] = static_cast<int8_t>(-e.gsm);
        } else if (m_nWideChars < c_nWideSlots) {
            wide[m_nWideChars].gsm = static_cast<int8_t>(-e.gsm);
            wide[m_nWideChars].unicode = e.unicode;
            ++m_nWideChars;
        }
    }

    UniCodeToGsmChar* greek = m_pGreekChars.get();
    for (int i = 0; i < c_nGreekPairs; ++i)
        greek[i] = c_GreekPairs[i];
    m_nGreekChars = c_nGreekPairs;
    m_bTranslated = 0;
}

GSMCharSet::~GSMCharSet()
{
    delete[] m_pLatinToGsm;
}

void GSMCharSet::AddTranslateTable(TranslateTable::TT type)
{
    GsmTranslationTable* table = new GsmTranslationTable;
    table->type = type;
    m_vTranslateTables.push_back(Toolkit::smart_ptr<GsmTranslationTable>(table));
}

void GSMCharSet::ClearTranslateTable()
{
    m_vTranslateTables.clear();
}

bool GSMCharSet::FindTable(TranslateTable::TT type) const
{
    for (const auto& table : m_vTranslateTables)
        if (table && table->type == type)
            return true;
    return false;
}

int8_t GSMCharSet::UnicodeToGsm(uint16_t ch) const
{
    if (ch <= 0xFF) {
        if (ch == 0x00A8)
            return 0x20;
        return m_pLatinToGsm[ch];
    }
    const GsmUnicodeChar* wide = m_pWideChars.get();
    for (int i = 0; i < m_nWideChars; ++i)
        if (wide[i].unicode == ch)
            return wide[i].gsm;
    return Translate(ch);
}

int8_t GSMCharSet::CodeOf(uint32_t ch) const
{
    if (ch > 0xFFFF)
        return -1;
    return UnicodeToGsm(static_cast<uint16_t>(ch));
}

int8_t GSMCharSet::Translate(uint16_t ch) const
{
    if (!FindTable(TranslateTable::Greek))
        return -1;
    const uint16_t r = GreekToUnicode(ch);
    if (r == 0xFFFF)
        return -1;
    m_bTranslated = 1;
    if (r < 0x100)
        return static_cast<int8_t>(r);
    // Replacements above U+00FF are Greek capitals of the wide table; they
    // never translate again.
    return UnicodeToGsm(r);
}

uint16_t GSMCharSet::GreekToUnicode(uint16_t ch) const
{
    if (m_nGreekChars <= 0)
        return 0xFFFF;
    const UniCodeToGsmChar* greek = m_pGreekChars.get();
    for (int i = 0; i < m_nGreekChars; ++i)
        if (greek[i].unicode == ch)
            return greek[i].gsm;
    return 0xFFFF;
}

uint16_t GSMCharSet::FindUnicodeCharFromEscapeChar(uint8_t code) const
{
    const GsmUnicodeChar* escapes = m_pEscapeChars.get();
    for (int i = 0; i < c_nEscapeChars; ++i)
        if (static_cast<uint8_t>(escapes[i].gsm) == code)
            return escapes[i].unicode;
    return 0;
}

TString<char> GSMCharSet::UnicodeToGsmString(const TString<wchar_t>& text) const
{
    TString<char> out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        const int8_t g = CodeOf(static_cast<uint32_t>(c));
        if (g == -1)
            continue;
        if (g >= 0) {
            out.push_back(static_cast<char>(g));
        } else {
            out.push_back(static_cast<char>(c_ucEscape));
            out.push_back(static_cast<char>(-g));
        }
    }
    return out;
}

TString<wchar_t> GSMCharSet::GsmToUnicode(const TString<char>& codes) const
{
    return GsmToUnicode(reinterpret_cast<const unsigned char*>(codes.data()),
                        static_cast<unsigned int>(codes.size()));
}

TString<wchar_t> GSMCharSet::GsmToUnicode(const unsigned char* codes, unsigned int count) const
{
    TString<wchar_t> out;
    if (!codes)
        return out;
    out.reserve(count);
    for (unsigned int i = 0; i < count; ++i) {
        const unsigned char b = codes[i];
        if (b >= 0x80)
            continue;
        if (b == c_ucEscape) {
            if (i + 1 >= count)
                break;
            const uint16_t ext = FindUnicodeCharFromEscapeChar(codes[i + 1]);
            if (ext != 0) {
                out.push_back(static_cast<wchar_t>(ext));
                ++i;
            }
            // A code missing from the extension table reads as the default
            // alphabet's: only the escape is dropped.
            continue;
        }
        out.push_back(static_cast<wchar_t>(m_GsmDefaultTable[b]));
    }
    return out;
}

bool GSMCharSet::GetGsmBytes(const unsigned char* wide, unsigned int byteLength, unsigned int* count,
                             unsigned char** buffer)
{
    m_bTranslated = 0;
    if (byteLength < 2 || !wide || !count)
        return false;

    const bool writing = buffer && *buffer && static_cast<int>(*count) > 0;
    const unsigned int capacity = writing ? *count : 0;
    unsigned char* out = writing ? *buffer : nullptr;
    if (writing)
        std::memset(out, 0, capacity);

    unsigned int used = 0;
    for (unsigned int offset = 0; offset + 1 < byteLength; offset += 4) {
        uint32_t ch = wide[offset] | (static_cast<uint32_t>(wide[offset + 1]) << 8);
        if (offset + 3 < byteLength)
            ch |= (static_cast<uint32_t>(wide[offset + 2]) << 16) | (static_cast<uint32_t>(wide[offset + 3]) << 24);
        const int8_t g = CodeOf(ch);
        if (g == -1)
            continue;
        const unsigned int size = g >= 0 ? 1 : 2;
        if (writing) {
            // The capacity comes from the caller; a code pair that would not
            // fit whole is not started.
            if (used + size > capacity)
                break;
            if (g >= 0) {
                out[used] = static_cast<unsigned char>(g);
            } else {
                out[used] = c_ucEscape;
                out[used + 1] = static_cast<unsigned char>(-g);
            }
        }
        used += size;
    }
    if (!writing)
        *count = used;
    return true;
}

} // namespace Encoding
