#pragma once
// Tests on text and conversions: emptiness, digits and numbers, characters as a reader counts
// them, masked phone numbers, Mandarin in Latin letters, IPv4 addresses.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

// zxu_isEmptyShouldTrimBlankCharacter(text, true).
bool zxu_isEmpty(std::string_view text);
// True for "", and with trimming also for text of white space and line ends only.
bool zxu_isEmptyShouldTrimBlankCharacter(std::string_view text, bool trim);

// True for null and for text that is empty (after trimming when asked); other values are
// present, so they answer false.
bool zxu_stringIsEmpty(const plat::Value& object, bool trimBlankCharacter = true);
bool zxu_stringIsEmpty(const std::string& text, bool trimBlankCharacter = true);
bool zxu_stringIsEmpty(const char* text, bool trimBlankCharacter = true);  // nullptr: true

// Every character is a decimal digit of any script; "" answers true.
bool zxu_stringIsInteger(std::string_view text);
// The number the device locale's decimal format reads from the whole text (grouping separators
// accepted), its integer part; 0 for text that is not a number and for negative numbers, the
// type's largest value for numbers beyond it.
std::uint32_t zxu_unsignedIntValue(std::string_view text);
std::uint64_t zxu_unsignedLongLongValue(std::string_view text);
// Composed character sequences: an emoji or a letter with its combining marks counts once.
std::size_t zxu_characterCount(std::string_view text);

// For more than 10 digits, the 5 characters that start 8 before the end become "*****"
// ("12345678901" -> "123*****901"); anything else gives "".
std::string zxu_stringByGlossTelephone(std::string_view text);

// Mandarin in toneless Latin syllables separated by blanks ("中国" -> "zhong guo"); other text
// is kept.
std::string zxu_pinyinString(std::string_view text);
// The first letter of each syllable of the toned transcription, joined ("中国" -> "zg").
std::string zxu_pinyinFirstLetter(std::string_view text);
// A sort key: each Chinese character by itself as its toneless lower-case reading with "ü" as
// "v", every other character unchanged, nothing between them ("2班" -> "2ban", "Zhang" stays).
std::string zxu_pinyinKey(std::string_view text);

// Whether the system's IPv4 parser (inet_aton) accepts the text.
bool zxu_stringIsIPV4(std::string_view text);
// An accepted address in 10.0.0.0/8, 172.16.0.0/12 or 192.168.0.0/16.
bool zxu_stringIsInternalIPV4(std::string_view text);
