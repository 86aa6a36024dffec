#pragma once
// What a log line may show of a request: log folders are packed and uploaded for diagnosis, so
// secrets in addresses and field names are masked before they are written.

#include <string>
#include <string_view>

inline constexpr const char* ZXULogMask = "***";

// Whether a field (header, query item or JSON key) of that name may carry a secret: its name holds
// "token", "secret", "password", "passwd", "pwd", "session", "key", "auth" or "sign", or is
// "code" or ends in "_code" / "-code" (any case).
bool zxu_isSecretName(std::string_view name);

// The address with the segment after every "/tokens/" or "/refresh_tokens/" masked: token
// resources carry the token itself in their path.
std::string zxu_maskedTokenPath(std::string_view url);

// The address as a log may show it: token path segments masked, and the values of query items
// whose names look secret. The rest (other items, the fragment) stays as it was.
std::string zxu_maskedURL(std::string_view url);
