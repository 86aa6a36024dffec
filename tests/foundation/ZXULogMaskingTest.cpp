/*
 * Pins down, by exact strings, what may appear in a log once secrets are masked. zxu_isSecretName
 * is tested alone first, on names that must match and on near misses. zxu_maskedURL and
 * zxu_maskedBody are then run on whole addresses and bodies, where a secret's value turns into ***
 * while its name and the text around it stay. A failed check prints the input, so a new case needs
 * only a new row.
 */
#include "foundation/ZXULogMasking.h"

#include <gtest/gtest.h>

namespace {

TEST(ZXULogMaskingTest, SecretNamesAreRecognisedInAnyCase) {
  for (const char* name : {"token",
                           "access_token",
                           "X-Auth-Date",
                           "Session",
                           "apiKey",
                           "client_secret",
                           "PASSWORD",
                           "sign",
                           "signature",
                           "pwd",
                           "user_passwd",
                           "code",
                           "sms_code",
                           "Verify-Code",
                           "smsCode",
                           "mobile_code",
                           "verify_code",
                           "new_password",
                           "third_access_token",
                           "mac_key",
                           "mac",
                           "verifycode",
                           "AccessToken",
                           "MacKey",
                           "appclient",
                           "Set-Cookie",
                           "vorg"})
    EXPECT_TRUE(zxu_isSecretName(name)) << name;
  // Near misses that a plain substring or suffix test would get wrong. "code" and "sms_code" are
  // secret, yet "errorCode", "error_code", "terminal_code" and "zipcode" are not; "keyword" begins
  // with "key" and "author" with "auth".
  for (const char* name :
       {"uid", "offset", "$limit", "dentryId", "Accept-Encoding", "zipcode", "barcode", "nonce", "",
        "errorCode", "statusCode", "keyword", "error_code", "terminal_code", "author"})
    EXPECT_FALSE(zxu_isSecretName(name)) << name;
}

TEST(ZXULogMaskingTest, AddressesLoseTheirSecretsAndKeepTheRest) {
  struct Case {
    const char* url;
    const char* logged;
  };
  // A query field is cut at its first "=", so "key=a=b" becomes "key=***" with no "=b" left over.
  // An empty value is masked too ("sign=" gives "sign=***"), while "x" and "1001", which have no
  // "=", stay as they are. "ab%2Fc" counts as one path segment because the escaped slash is not
  // decoded before the split.
  const Case cases[] = {
      {"https://uc.example/v0.93/tokens/ab%2Fc/actions/valid",
       "https://uc.example/v0.93/tokens/***/actions/valid"},
      {"https://uc.example/v0.93/refresh_tokens/r1", "https://uc.example/v0.93/refresh_tokens/***"},
      {"https://uc.example/tokens/t1/actions/refresh?persist=1",
       "https://uc.example/tokens/***/actions/refresh?persist=1"},
      // Only a whole "tokens" segment carries a token; "/third_tokens" is a plain resource.
      {"https://uc.example/third_tokens", "https://uc.example/third_tokens"},
      {"https://cs.example/d?dentryId=1&session=s1&Access_Token=t1#top",
       "https://cs.example/d?dentryId=1&session=***&Access_Token=***#top"},
      {"https://cs.example/d?sign=&x&key=a=b", "https://cs.example/d?sign=***&x&key=***"},
      {"https://im.example/7/menus?1001", "https://im.example/7/menus?1001"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zxu_maskedURL(c.url), c.logged) << c.url;
}

}  // namespace

TEST(ZXULogMaskingTest, BodiesLoseTheValuesOfSecretKeysAtAnyDepth) {
  struct Case {
    const char* body;
    const char* logged;
  };
  // A body that parses as JSON is written out anew with its keys in sorted order, which is why
  // "uid" moves behind "access_token" in the first row. A secret key loses its whole value, even
  // an object such as {"id":"s"}. Text that does not parse, like the rows cut short, keeps its
  // order and is masked in place.
  const Case cases[] = {
      {R"({"uid":7,"access_token":"t1","user":{"name":"a","password":"p"},"list":[{"mac_key":"k"},1]})",
       R"({"access_token":"***","list":[{"mac_key":"***"},1],"uid":7,"user":{"name":"a","password":"***"}})"},
      {R"([{"session":{"id":"s"}}])", R"([{"session":"***"}])"},
      {"uid=7&sms_code=1234&next=x", "uid=7&sms_code=***&next=x"},
      // Cut short: every secret field is masked to its end, whatever stood after it.
      {R"({"user_id":7,"access_token":"AT1","refresh_token":"RT1","mac_key":"MK)",
       R"({"user_id":7,"access_token":"***","refresh_token":"***","mac_key":"***)"},
      {R"({"uid":7,"session":{"id":"s1","k":[1,)", R"({"uid":7,"session":***)"},
      {R"({"error":"bad field token=t1, try again","code":12)",
       R"({"error":"bad field token=***, try again","code":***)"},
      // Other text: names bare or quoted, then ":" or "=", and token paths.
      {"{broken json token=1", "{broken json token=***"},
      {"it's no answer: access_token = a1, 'mac_key': 'k2' and /tokens/t3/actions/valid",
       "it's no answer: access_token = ***, 'mac_key': '***' and /tokens/***/actions/valid"},
      {"HTTP/1.1 401\r\nAuthorization: MAC id=\"t1\",mac=\"m1\"\r\nsession: s1 s2\r\nX: 1",
       "HTTP/1.1 401\r\nAuthorization: ***\r\nsession: ***\r\nX: 1"},
      {"plain text, encoding: utf-8, zipcode=123", "plain text, encoding: utf-8, zipcode=123"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zxu_maskedBody(c.body), c.logged) << c.body;
}
