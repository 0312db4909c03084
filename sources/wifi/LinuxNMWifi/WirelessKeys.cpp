#include "wifi/LinuxNMWifi/WirelessKeys.h"

#include "toolkit/data/MD5.h"

#include <glib.h>
#include <openssl/evp.h>

#include <cstring>
#include <vector>

extern "C" {

char* utils_bin2hexstr(const char* bytes, int len, int finalLen)
{
    static const char c_szDigits[] = "0123456789abcdef";
    g_return_val_if_fail(bytes != NULL, nullptr);
    g_return_val_if_fail(len > 0, nullptr);
    g_return_val_if_fail(len < 256, nullptr);

    const size_t size = static_cast<size_t>(len) * 2 + 1;
    char* text = static_cast<char*>(g_malloc0(size));
    for (int i = 0; i < len; ++i) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        text[2 * i] = c_szDigits[byte >> 4];
        text[2 * i + 1] = c_szDigits[byte & 0x0F];
    }
    if (finalLen >= 0 && static_cast<size_t>(finalLen) < size)
        text[finalLen] = '\0';
    return text;
}

char* wep128_hash(const TString<char>& key)
{
    if (key.empty())
        return nullptr;
    TString<char> repeated;
    repeated.reserve(64);
    for (size_t i = 0; i < 64; ++i)
        repeated.push_back(key[i % key.size()]);
    // Toolkit::MD5 gives the digest as 32 lower-case digits: the first 13
    // bytes are its first 26.
    const TString<char> digest = Toolkit::MD5(repeated).ToString();
    return g_strndup(digest.c_str(), 26);
}

void pbkdf2_sha1(const char* passphrase, const unsigned char* salt, size_t saltLen, unsigned int iterations,
                 unsigned char* out, size_t outLen)
{
    std::memset(out, 0, outLen);
    PKCS5_PBKDF2_HMAC_SHA1(passphrase, static_cast<int>(std::strlen(passphrase)), salt, static_cast<int>(saltLen),
                           static_cast<int>(iterations), static_cast<int>(outLen), out);
}
}

namespace LinuxNMWifi {

namespace {

TString<char> TakeGlibText(char* text)
{
    TString<char> result(text ? text : "");
    if (text) {
        // The key went through this buffer.
        std::memset(text, 0, std::strlen(text));
        g_free(text);
    }
    return result;
}

} // namespace

TString<char> WepKeyText(const TString<char>& key)
{
    switch (key.size()) {
    case 10:
    case 26:
        return key;
    case 5:
    case 13:
        return TakeGlibText(utils_bin2hexstr(key.data(), static_cast<int>(key.size()), -1));
    default:
        return TakeGlibText(wep128_hash(key));
    }
}

TString<char> DerivedPsk(const TString<char>& key, const TString<char>& ssid)
{
    if (key.size() == 64)
        return key;
    unsigned char psk[32];
    pbkdf2_sha1(key.c_str(), reinterpret_cast<const unsigned char*>(ssid.data()), ssid.size(), 4096, psk,
                sizeof psk);
    TString<char> text = TakeGlibText(utils_bin2hexstr(reinterpret_cast<const char*>(psk), sizeof psk, -1));
    std::memset(psk, 0, sizeof psk);
    return text;
}

TString<char> CutUtf8(const TString<char>& text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    // A continuation byte (10xxxxxx) right after the cut means the cut
    // falls inside a character: back up to that character's lead byte.
    size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace LinuxNMWifi
