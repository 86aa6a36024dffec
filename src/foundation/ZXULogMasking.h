#pragma once
// What a log line may show of a request: log folders are packed and uploaded for diagnosis, so
// secrets in addresses and field names are masked before they are written.

#include <string>
#include <string_view>

#include "platform/base/Value.h"

inline constexpr const char* ZXULogMask = "***";

// Whether a field (header, query item or JSON key) of that name may carry a secret: the one list
// of credential names the loading system knows credentials by (plat::isCredentialName).
bool zxu_isSecretName(std::string_view name);

// The address with the segment after every "/tokens/" or "/refresh_tokens/" masked: token
// resources carry the token itself in their path.
std::string zxu_maskedTokenPath(std::string_view url);

// The address as a log may show it: token path segments masked, and the values of query items
// whose names look secret. The rest (other items, the fragment) stays as it was.
std::string zxu_maskedURL(std::string_view url);

// A copy of the value with the value of every dictionary entry whose key looks secret masked, at
// any depth.
plat::Value zxu_maskedValue(const plat::Value& value);

// A body (a server's answer, a request's form) as a log may show it: JSON with the values of
// secret-looking keys masked at any depth, form text ("a=1&token=2") with the values of
// secret-looking items masked. Text that is neither (an answer cut short, an error text) has the
// value after every secret-looking name and ":" or "=" masked, quoted or bare, to its closing quote
// or bracket or to the text's end (a bare value after a bare name and ":", as in a header line, to
// the line's end), and its token path segments masked; the rest stays as it is.
std::string zxu_maskedBody(std::string_view body);
