// TString: the system's string type. A standard basic_string with a few
// helpers and no data of its own, so it converts freely both ways.
// Narrow strings carry UTF-8, keys and AT texts; wide strings user text and
// paths. Stateless apart from the shared Empty() instance.
#pragma once

#include "toolkit/core/Export.h"

#include <cctype>
#include <cwctype>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

template <class C>
class KX_EXPORT TString : public std::basic_string<C>
{
public:
    typedef std::basic_string<C> Base;

    TString() {}
    TString(const Base& s) : Base(s) {}
    TString(Base&& s) : Base(std::move(s)) {}
    TString(const C* s)
    {
        if (s)
            Base::assign(s);
    }
    TString(const C* s, size_t n) : Base(s, n) {}
    TString(size_t n, C c) : Base(n, c) {}
    template <class It>
    TString(It first, It last) : Base(first, last) {}
    TString(std::initializer_list<C> l) : Base(l) {}

    explicit TString(int value) { FromNumber(value); }
    explicit TString(unsigned int value) { FromNumber(value); }
    explicit TString(long long value) { FromNumber(value); }
    explicit TString(unsigned long long value) { FromNumber(value); }

    TString(const TString&) = default;
    TString(TString&&) = default;
    TString& operator=(const TString&) = default;
    TString& operator=(TString&&) = default;
    TString& operator=(const Base& s) { Base::operator=(s); return *this; }
    TString& operator=(const C* s)
    {
        if (s)
            Base::assign(s);
        else
            Base::clear();
        return *this;
    }
    TString& operator=(C c) { Base::operator=(c); return *this; }

    // One shared empty string per character type, alive until exit. Defined
    // in the toolkit library only: a function-local static in a header would
    // become a unique symbol that pins every plug-in in memory.
    static const TString& Empty();

    // -1, 0 or 1; narrow bytes are lowered as signed chars, so UTF-8 lead
    // bytes sort before ASCII.
    int compareNoCase(const TString& other) const
    {
        const size_t n = this->size() < other.size() ? this->size() : other.size();
        for (size_t i = 0; i < n; ++i) {
            long a = Lower((*this)[i]);
            long b = Lower(other[i]);
            if (a != b)
                return a < b ? -1 : 1;
        }
        if (this->size() == other.size())
            return 0;
        return this->size() < other.size() ? -1 : 1;
    }

    bool Contains(const TString& other) const
    {
        return this->find(other) != Base::npos;
    }

    // Case-insensitive for the single-byte range only, as tolower folds it.
    bool HasSubstring(const TString& other) const
    {
        TString a(this->c_str()), b(other.c_str());
        for (auto& c : a) c = ByteLower(c);
        for (auto& c : b) c = ByteLower(c);
        return a.find(b) != Base::npos;
    }

    int32_t ToInt32() const { return Read<int32_t>(); }
    uint32_t ToUint32() const { return Read<uint32_t>(); }
    uint64_t ToUint64() const { return Read<uint64_t>(); }

    // Splits at any of `delimiters`; `skipEmpty` leaves out empty pieces.
    void GetTokens(const TString& delimiters, std::vector<TString>& tokens, bool skipEmpty) const
    {
        tokens.clear();
        size_t start = 0;
        for (;;) {
            size_t pos = this->find_first_of(delimiters, start);
            TString piece(this->substr(start, pos == Base::npos ? Base::npos : pos - start));
            if (!(skipEmpty && piece.empty()))
                tokens.push_back(piece);
            if (pos == Base::npos)
                break;
            start = pos + 1;
        }
    }

    // Trims blanks, tabs and `characters` at both ends, in place.
    TString& Trim(const TString& characters = TString())
    {
        TString set(characters);
        set.push_back(C(' '));
        set.push_back(C('\t'));
        size_t first = this->find_first_not_of(set);
        if (first == Base::npos) {
            this->clear();
            return *this;
        }
        size_t last = this->find_last_not_of(set);
        *this = this->substr(first, last - first + 1);
        return *this;
    }

    TString GetCharactersFromRight(unsigned int count) const
    {
        if (count >= this->size())
            return *this;
        return TString(this->substr(this->size() - count));
    }

private:
    template <class N>
    void FromNumber(N value)
    {
        std::basic_ostringstream<C> os;
        os << value;
        Base::operator=(os.str());
    }

    template <class N>
    N Read() const
    {
        N value = 0;
        std::basic_istringstream<C> is(*this);
        is >> value;
        return is.fail() ? N(0) : value;
    }

    static long Lower(char c)
    {
        const signed char s = static_cast<signed char>(c);
        // Negative values are not letters in any locale we run in, and
        // tolower() is undefined for them.
        return s < 0 ? s : static_cast<long>(std::tolower(s));
    }
    static long Lower(wchar_t c) { return static_cast<long>(static_cast<uint32_t>(std::towlower(c))); }

    static char ByteLower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
    static wchar_t ByteLower(wchar_t c)
    {
        if (c >= 0 && c < 256)
            return static_cast<wchar_t>(std::tolower(static_cast<int>(c)));
        return c;
    }
};

template <class C>
TString<C> operator+(const TString<C>& a, const TString<C>& b) { TString<C> r(a); r.append(b); return r; }
template <class C>
TString<C> operator+(const TString<C>& a, const C* b) { TString<C> r(a); r.append(b); return r; }
template <class C>
TString<C> operator+(const C* a, const TString<C>& b) { TString<C> r(a); r.append(b); return r; }
template <class C>
TString<C> operator+(const TString<C>& a, C b) { TString<C> r(a); r.push_back(b); return r; }
template <class C>
TString<C> operator+(const TString<C>& a, const std::basic_string<C>& b) { TString<C> r(a); r.append(b); return r; }
template <class C>
TString<C> operator+(const std::basic_string<C>& a, const TString<C>& b) { TString<C> r(a); r.append(b); return r; }

namespace std {
template <class C>
struct hash<TString<C>> : hash<basic_string<C>> {};
}

template <>
const TString<char>& TString<char>::Empty();
template <>
const TString<wchar_t>& TString<wchar_t>::Empty();
