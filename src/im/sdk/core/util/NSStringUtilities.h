#pragma once
// Small text utilities of the IM SDK: repetition, call-site labels, MD5 digests, the host of a
// URL, HTML escaping, a random letter string, URL encoding, masking of telephone numbers and
// counting of visible characters. Pure functions of their input (except the random string),
// callable on any thread. Text is UTF-8; lengths and positions are in UTF-16 units.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

// --- Created ---
// `count` components with the separator between two of them; "" for count 0.
std::string stringByRepeatCompent(std::string_view component, std::string_view separator,
                                  std::uint64_t count);
// "[<3> <4>]:<5>" from the elements at positions 3, 4 and 5 of a call-stack array of more than
// five elements; "" for anything else.
std::string jw_stringByCallstackSymbols(const plat::Value& symbols);

// --- md5 ---
// MD5 of the text's bytes up to the first zero byte, as 32 lower-case hex digits; nothing for "".
std::optional<std::string> md5String32(std::string_view text);
// Bytes 4 to 11 of that digest as 16 upper-case hex digits; nothing for "".
std::optional<std::string> md5String16(std::string_view text);
// MD5 of all the bytes as 32 lower-case hex digits.
std::string getMd5ValueFromData(std::string_view bytes);

// --- URLString ---
// The host of an absolute URL; nothing for "", for text that is no URL, or a URL without host.
std::optional<std::string> hostForURLString(std::string_view text);

// --- html ---
// Space, double quote, ampersand, less-than, greater-than and apostrophe as "&nbsp;", "&quot;",
// "&amp;", "&lt;", "&gt;", "&#39;"; everything else unchanged.
std::string escapeHTML(std::string_view text);
// "&lt;", "&gt;", "&quot;", "&#39;", "&amp;", "&hellip;" and "&nbsp;" (as a plain space) decoded,
// case-sensitively; any other ampersand stays as it is.
std::string unescapeHTML(std::string_view text);

// --- trait ---
// 16 to 62 random lower-case letters. The generator is the function's own, seeded with the
// current whole second, so two calls within one second give the same text: a label, never a
// secret. The process's C random generator is left alone.
std::string blowFishString();

// --- urlEncode ---
// Every byte of the UTF-8 form percent-encoded except letters, digits, "-", "." and "_"; "" for
// bytes that are no valid UTF-8.
std::string URLEncodedString(std::string_view text);

// --- glossTelephone ---
// "" stays ""; 1 to 10 characters give nothing; a longer text has the 5 characters from position
// length - 8 replaced by "*****" (an 11-digit mobile number keeps its first and last 3 digits).
std::optional<std::string> stringByGlossTelephone(std::string_view text);

// --- WrodCount ---
// The number of characters a reader sees (grapheme clusters: a letter with its combining marks,
// an emoji sequence); 0 for "" and for bytes that are no valid UTF-8.
std::uint64_t characterCount(std::string_view text);
