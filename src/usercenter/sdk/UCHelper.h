#pragma once
// The salted password digest every password field carries, and the number reading of the user
// centre's answers.
//
// The digest is the MD5 (32 lower-case hex characters) of the password's first n UTF-8 bytes,
// n being the password's length in UTF-16 units, followed by the 15 salt bytes (a 4-byte and an
// 11-byte piece). The server checks exactly this form, so it stays as earlier clients sent it:
// for a password beyond ASCII only its first n bytes count. The salt is a setting shared with
// the server; its default is the one earlier clients used.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/net/URLRequest.h"

std::optional<std::string> stringByEncryptSaltMD5WithPasswordContent(
    const std::optional<std::string>& password);

// The salt in use: the pieces set, else the defaults.
std::string uc_passwordSalt();
// Both pieces at once; a first piece of other than 4 bytes or a second of other than 11 is
// refused (false, the salt unchanged).
bool uc_setPasswordSalt(const std::string& first, const std::string& second);
void uc_resetPasswordSalt();

// A number as it is; a text that is a decimal number (blanks around it allowed) as that number;
// null for anything else.
plat::Value uc_numberFromatWithObject(const plat::Value& object);

// The hosts a request that carries a password (in any form), an SMS code or a token in its body or
// address may go to: the current API address (over https; plain http only to loopback while
// plat::CredentialPolicy allows it).
std::vector<std::string> uc_credentialHosts();
// The request hook that marks such a request for those hosts: the loading system then refuses
// every hop elsewhere (plat::URLRequest::credentialHosts) and sends nothing there.
std::function<void(plat::URLRequest&)> uc_carriesCredential();

// An argument that is given and not blank.
bool uc_hasText(const std::optional<std::string>& text);
