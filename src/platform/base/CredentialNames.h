#pragma once
// The one list of names under which a credential travels: a field of a request's body, an item
// of its address's query, a header, or a key of a logged answer. The loading system knows by it
// that a request carries a credential, and every log masks by it.

#include <string_view>

namespace plat {

// Whether a field of that name carries a credential. The name is read as words (split at "_",
// "-", ".", blanks and case changes: "smsCode", "MacKey", "X-Auth-Date", "client_secret"), in any
// case. It is one when a word is "token", "secret", "password", "passwd", "pwd", "session",
// "auth", "authorization", "sign", "signature", "key", "mac", "cookie" or "vorg"; when it is
// "code" alone or a code of a sign-in ("sms", "verify", "mobile", "auth", "check", "valid",
// "captcha" or "login" with "code"); when the whole name, run together, ends in one of those
// words or is one of those codes ("mackey", "accesstoken", "verifycode"); or when it is
// "appclient" (the client secret's setting), or it is or ends in "sessionid" ("jsessionid"). A word that only
// begins with one
// ("keyword", "author", "tokenizer") and codes of another kind ("errorCode", "statusCode",
// "terminal_code", "zipcode") are not, and neither is a name of more than 128 bytes (no field
// of the app is named so).
bool isCredentialName(std::string_view name);
// Whether a field of that name holds what names or reaches someone or something, or signs in: a
// credential's name (isCredentialName), or one whose words hold an id ("id", "ids", "uid",
// "userId", "group_ids", "convid", "guid", "uuid") or an address ("uri", "url", "host",
// "email"; not "address", a place's text). A replaced character makes such a value a broken one,
// never one to use.
bool isIdentityOrCredentialName(std::string_view name);
// One item of form text or of an address's query or fragment ("name=value", "name"): whether its
// name, read as form text ("+" a blank, "%XX" escapes resolved), is a credential's.
bool isCredentialItem(std::string_view item);

}  // namespace plat
