#pragma once
// Who a MAC-signed request names: the id of its "Authorization" value,
//
//   MAC id="<access token>",nonce="<nonce>",mac="<signature>"
//
// the part that stays the same across one session's requests, while the nonce and the signature
// change with each.

#include <optional>
#include <string>
#include <string_view>

// The access token a MAC "Authorization" value names; nothing for any other value.
std::optional<std::string> zxu_macAuthorizationId(std::string_view value);
