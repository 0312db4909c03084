// GSMCharSet: text to and from the GSM 7-bit default alphabet (one unpacked
// code per byte, 0x1B before each code of the extension table), with an
// optional Greek transliteration for letters the alphabet lacks.
// Packing septets into octets belongs to the PDU coders, not here.
// No lock: the translate-table list and the translated flag change while an
// instance is used, so each owner (a PDU coder, a contacts adapter) keeps its
// own and uses it from one thread at a time.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <cstdint>
#include <vector>

namespace Encoding {

struct KX_EXPORT TranslateTable
{
    enum TT : int
    {
        Greek = 1
    };
};

struct KX_EXPORT GsmUnicodeChar
{
    // Negative: the negated code of an extension character; -1: empty slot.
    int8_t gsm;
    uint16_t unicode;
};

struct KX_EXPORT UniCodeToGsmChar
{
    // The replacement, a character the alphabet can encode.
    uint16_t gsm;
    uint16_t unicode;
};

struct KX_EXPORT GsmTranslationTable
{
    TranslateTable::TT type;
};

class KX_EXPORT GSMCharSet
{
public:
    GSMCharSet();
    ~GSMCharSet();

    // Switches a translate table on; a kind already present is added again.
    void AddTranslateTable(TranslateTable::TT type);
    void ClearTranslateTable();
    bool FindTable(TranslateTable::TT type) const;

    // 0..127 a plain code, -1 none, other negative values the negated code of
    // an extension character.
    int8_t UnicodeToGsm(uint16_t ch) const;
    // The code through the Greek translation (when switched on), -1 for none.
    int8_t Translate(uint16_t ch) const;
    // The replacement of a Greek source character, 0xFFFF for none.
    uint16_t GreekToUnicode(uint16_t ch) const;
    // The character of an extension code, 0 for none.
    uint16_t FindUnicodeCharFromEscapeChar(uint8_t code) const;

    // Unpacked codes of the text; characters without a code are left out.
    TString<char> UnicodeToGsmString(const TString<wchar_t>& text) const;
    TString<wchar_t> GsmToUnicode(const TString<char>& codes) const;
    TString<wchar_t> GsmToUnicode(const unsigned char* codes, unsigned int count) const;

    // `wide` holds 4 little-endian bytes per character, `byteLength` bytes.
    // With *buffer set and *count above 0 writes at most *count codes into
    // *buffer (a code pair is never cut); otherwise stores the number of
    // codes the text needs in *count. False for fewer than 2 bytes.
    bool GetGsmBytes(const unsigned char* wide, unsigned int byteLength, unsigned int* count,
                     unsigned char** buffer);

    // Whether the last counting or writing pass replaced a character through
    // a translate table (1) or not (0).
    int GetTranslated() const { return m_bTranslated; }

    static const uint16_t m_GsmDefaultTable[128];

private:
    GSMCharSet(const GSMCharSet&) = delete;
    GSMCharSet& operator=(const GSMCharSet&) = delete;

    // The code of one full character value; values above U+FFFF have none.
    int8_t CodeOf(uint32_t ch) const;

    Toolkit::smart_ptr<UniCodeToGsmChar, Toolkit::smart_ptr_array_policy> m_pGreekChars;
    int16_t m_nGreekChars;
    mutable int m_bTranslated;
    Toolkit::smart_ptr<GsmUnicodeChar, Toolkit::smart_ptr_array_policy> m_pEscapeChars;
    int8_t* m_pLatinToGsm;
    Toolkit::smart_ptr<GsmUnicodeChar, Toolkit::smart_ptr_array_policy> m_pWideChars;
    int16_t m_nWideChars;
    std::vector<Toolkit::smart_ptr<GsmTranslationTable>> m_vTranslateTables;
};

} // namespace Encoding
