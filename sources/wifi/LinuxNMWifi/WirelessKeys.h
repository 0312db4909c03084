// The key forms NetworkManager receives: a WEP key as hexadecimal digits
// (given as digits, as 5 or 13 key bytes, or as a passphrase hashed to a
// 104-bit key) and the WPA pre-shared key of IEEE 802.11i derived from a
// passphrase (PBKDF2 with HMAC-SHA1 over the SSID, RFC 2898). Pure
// functions; any thread. Keys are secrets: nothing here logs.
#pragma once

#include "toolkit/core/TString.h"

#include <cstddef>

extern "C" {

// Lower-case hexadecimal text of `len` bytes, two digits a byte, cut at
// `finalLen` characters when that is 0 or more; g_free it. Null (with a
// GLib warning) for null bytes or a count outside 1 to 255.
char* utils_bin2hexstr(const char* bytes, int len, int finalLen);

// The 104-bit WEP key of a passphrase: MD5 over 64 bytes repeating the
// passphrase, its first 13 bytes as 26 hexadecimal digits; g_free it. Null
// for an empty passphrase.
char* wep128_hash(const TString<char>& key);

// PBKDF2-HMAC-SHA1 of the passphrase (up to its first zero byte) over the
// salt, `iterations` rounds, `outLen` bytes into `out`.
void pbkdf2_sha1(const char* passphrase, const unsigned char* salt, size_t saltLen, unsigned int iterations,
                 unsigned char* out, size_t outLen);
}

namespace LinuxNMWifi {

// "wep-key0" for a key as typed (UTF-8): 10 or 26 characters as they are,
// 5 or 13 as their bytes in hexadecimal, any other length through
// wep128_hash; empty for an empty key.
TString<char> WepKeyText(const TString<char>& key);

// "psk" for a key as typed (UTF-8): a key of 64 characters as it is, any
// other the 64 hexadecimal digits derived from it and the SSID's bytes.
TString<char> DerivedPsk(const TString<char>& key, const TString<char>& ssid);

// The SSID for a connection's name: its first `maxBytes` bytes, cut back to
// the last whole UTF-8 character (D-Bus refuses a string that is not UTF-8).
TString<char> CutUtf8(const TString<char>& text, size_t maxBytes);

} // namespace LinuxNMWifi
