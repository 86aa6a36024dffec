// Where a credential may go: https to a service host, plain http only to an allowed loopback host.
#include "platform/net/CredentialPolicy.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/net/URLError.h"
#include "platform/net/URLRequest.h"
#include "support/PlainLoopbackCredentials.h"

namespace {

using plat::CredentialPolicy;

TEST(CredentialPolicy, HttpsToAServiceHostAndPlainHttpOnlyToAnAllowedLoopbackHost) {
  const std::vector<std::string> hosts = {"uc.example", "http://127.0.0.1:8080/v0.93", "localhost", "[::1]",
                                          "127.0.0.2"};
  const struct {
    const char* url;
    bool allowed;   // with the loopback allowance
    bool deployed;  // without it
  } cases[] = {
      {"https://uc.example/v0.93/users/1", true, true},
      {"https://UC.Example:8443/x", true, true},
      {"http://uc.example/v0.93/users/1", false, false},
      {"https://other.example/x", false, false},
      {"https://uc.example.evil/x", false, false},
      // An address entry names its port too.
      {"http://127.0.0.1:8080/v0.93/tokens", true, false},
      {"http://127.0.0.1:9090/v0.93/tokens", false, false},
      {"https://127.0.0.1:8080/x", true, true},
      {"http://localhost:1234/x", true, false},
      {"http://[::1]:1234/x", true, false},
      {"http://127.0.0.2/x", true, false},
      {"ftp://uc.example/x", false, false},
      {"not a url", false, false},
  };
  for (const auto& c : cases) {
    {
      const PlainLoopbackCredentials allowance(true);
      EXPECT_EQ(CredentialPolicy::mayCarryCredentials(c.url, hosts), c.allowed) << c.url;
    }
    const PlainLoopbackCredentials allowance(false);
    EXPECT_EQ(CredentialPolicy::mayCarryCredentials(c.url, hosts), c.deployed) << c.url;
  }
}

TEST(CredentialPolicy, LoopbackHosts) {
  for (const char* host : {"127.0.0.1", "127.255.0.9", "::1", "[::1]", "LOCALHOST"})
    EXPECT_TRUE(CredentialPolicy::isLoopbackHost(host)) << host;
  for (const char* host : {"128.0.0.1", "10.0.0.1", "::2", "localhost.example", "127.0.0.1.example", ""})
    EXPECT_FALSE(CredentialPolicy::isLoopbackHost(host)) << host;
}

// A request not marked is known by what it carries, under the one list of names.
TEST(CredentialPolicy, ARequestCarriesACredentialByItsNames) {
  struct Case {
    const char* what;
    const char* url;
    const char* type;
    const char* body;
    const char* header;
    bool carries;
  };
  const Case cases[] = {
      {"form", "http://a.example/t", "application/x-www-form-urlencoded", "username=a&verifycode=1", "",
       true},
      {"escaped form name", "http://a.example/t", "", "user%5Fpassword=x", "", true},
      {"nested json", "http://a.example/t", "application/json", R"({"a":{"b":[{"client_secret":"s"}]}})", "",
       true},
      {"multipart", "http://a.example/t", "multipart/form-data; boundary=B",
       "--B\r\nContent-Disposition: form-data; name=\"session\"\r\n\r\nx\r\n--B--", "", true},
      {"query", "http://a.example/t?uid=1&access_token=x", "", "", "", true},
      {"header", "http://a.example/t", "", "", "X-Auth-Token", true},
      {"readable names", "http://a.example/t?keyword=k&errorCode=1", "application/json",
       R"({"statusCode":1,"note":"password: is a word here"})", "Accept-Language", false},
      {"file part", "http://a.example/t", "multipart/form-data; boundary=B",
       "--B\r\nContent-Disposition: form-data; name=\"file\"; filename=\"token.txt\"\r\n\r\nx\r\n--B--", "",
       false},
  };
  for (const Case& c : cases) {
    plat::URLRequest request(c.url, "POST");
    if (*c.type) request.setValue(c.type, "Content-Type");
    if (*c.header) request.setValue("v", c.header);
    request.body.assign(c.body, c.body + std::strlen(c.body));
    EXPECT_EQ(CredentialPolicy::carriesCredential(request), c.carries) << c.what;
    // Over plain http elsewhere than loopback it is not sent; a page's own request is the page's.
    plat::Error error;
    EXPECT_EQ(CredentialPolicy::permitsRequest(request, &error), !c.carries) << c.what;
    request.mainDocumentURL = "http://a.example/page";
    EXPECT_TRUE(CredentialPolicy::permitsRequest(request, &error)) << c.what;
  }
  plat::URLRequest query("http://a.example/t?token=1");
  EXPECT_FALSE(CredentialPolicy::carriesCredential(query, /*inAddress=*/false));
  plat::Error refused;
  EXPECT_FALSE(CredentialPolicy::permitsRequest(query, &refused));
  EXPECT_EQ(refused.code, plat::kURLErrorSecureConnectionRequired);
  EXPECT_TRUE(CredentialPolicy::permitsRequest(plat::URLRequest("https://a.example/t?token=1"), &refused));
}

// A link that leaves the app keeps where it leads and loses what signs someone in, in its query
// and in its fragment alike.
TEST(CredentialPolicy, AShareableLinkKeepsItsAddressAndDropsEveryCredential) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://h/#/x?token=abc&id=1", "https://h/#/x?id=1"},
      {"https://h/p#access_token=abc", "https://h/p"},
      {"https://h/p#access_token=abc&state=s1&expires_in=60", "https://h/p#state=s1&expires_in=60"},
      {"https://h/p?sid=1&Session=2#/room/9?lang=en&SignKey=z", "https://h/p?sid=1#/room/9?lang=en"},
      {"https://h/#!/x?mac%5Fkey=1", "https://h/#!/x"},
      {"https://h/p#top", "https://h/p#top"},
      {"https://h/p#/a/b", "https://h/p#/a/b"},
      {"https://h/p#x=1&author=a", "https://h/p#x=1&author=a"},
      {"https://h/p?q=1#", "https://h/p?q=1#"},
      {"mailto://a%20b@c.com?subject=s", "mailto://a%20b@c.com?subject=s"},
      {"https://roam.example/static/message.html?conv_id=c%201&token=U0VD&lang=zh-Hans",
       "https://roam.example/static/message.html?conv_id=c%201&lang=zh-Hans"},
      {"https://a.example/p?access_token=1&Sign=2&x=3#top", "https://a.example/p?x=3#top"},
      {"https://a.example/p?a%5Ftoken=1&b=&c", "https://a.example/p?b=&c"},
      {"https://a.example/p?token=1", "https://a.example/p"},
      {"https://ann:secret@a.example:8443/p?q=1", "https://a.example:8443/p?q=1"},
      {"https://a.example/p@q?author=me&keyword=k", "https://a.example/p@q?author=me&keyword=k"},
      {"not a link?token=1", "not a link"},
      {"", ""},
      // A fragment's items end at a "?" too, wherever it stands.
      {"https://h/p#access_token=abc&state=x?b=1", "https://h/p#state=x?b=1"},
      {"https://h/p#access_token=abc&state=%2Fa?b=1", "https://h/p#state=%2Fa?b=1"},
      {"https://h/p#state=x?access_token=abc&b=1", "https://h/p#state=x&b=1"},
      {"https://h/#/x?a=1?token=abc", "https://h/#/x?a=1"},
      // A value that is an address, plain or escaped (once or twice), is read by the same rule.
      {"https://h/p?next=/x?token=abc", "https://h/p?next=/x"},
      {"https://h/p?next=/x?token=abc&id=2", "https://h/p?next=/x&id=2"},
      {"https://h/p?next=%2Fx%3Ftoken%3Dabc", "https://h/p?next=%2Fx"},
      {"https://h/p?next=%2Fx%3Fid%3D1", "https://h/p?next=%2Fx%3Fid%3D1"},
      {"https://h/p?r=https%3A%2F%2Fa.example%2Fcb%3Fcode%3D1%26state%3Ds",
       "https://h/p?r=https%3A%2F%2Fa.example%2Fcb%3Fstate%3Ds"},
      {"https://h/p?r=https%253A%252F%252Fa.example%252Fcb%253Ftoken%253D1%2526q%253D2",
       "https://h/p?r=https%253A%252F%252Fa.example%252Fcb%253Fq%253D2"},
      {"https://h/p#/x?next=%2Fy%23access_token%3Dabc", "https://h/p#/x?next=%2Fy"},
      {"https://h/p?next=https://ann:pw@a.example/", "https://h/p?next=https://a.example/"},
      {"https://h/p?next=%2Fx%3Ftoken%3Dabc%zz", "https://h/p?next=%2Fx"},
      {"https://h/p?q=a%20b&c=%E4%B8%AD", "https://h/p?q=a%20b&c=%E4%B8%AD"},
      // ";" separates items as "&" does.
      {"https://h/p?a=1;access_token=abc", "https://h/p?a=1"},
      {"https://h/p?a=1;token=abc&b=2", "https://h/p?a=1&b=2"},
      {"https://h/p#/x?a=1;token=abc", "https://h/p#/x?a=1"},
      {"https://h/p#state=s;access_token=abc", "https://h/p#state=s"},
      // An address without its scheme keeps its host and loses its user-info, plain or escaped.
      {"https://h/p?next=//alice:secret@h2/x", "https://h/p?next=//h2/x"},
      {"https://h/p?next=%2F%2Falice%3Asecret%40h2%2Fx", "https://h/p?next=%2F%2Fh2%2Fx"},
      {"https://h/p?next=//h2/x?token=abc", "https://h/p?next=//h2/x"},
      {"//alice:secret@h2/x?a=1", "//h2/x?a=1"},
      // A path parameter naming a session or a token goes; another stays.
      {"https://h/app;jsessionid=SECRET?a=1", "https://h/app?a=1"},
      {"https://h/app;jsessionid=SECRET", "https://h/app"},
      {"https://h/app;v=2;token=t/x;JSESSIONID=S;w=3#top", "https://h/app;v=2/x;w=3#top"},
      {"https://h/app;v=2", "https://h/app;v=2"},
      // A backslash reads as a slash: its user-info goes as well.
      {"https://h/p?next=\\\\alice:secret@h2/x", "https://h/p?next=\\\\h2/x"},
      {"https://h/p?next=/\\alice:secret@h2\\x", "https://h/p?next=/\\h2\\x"},
      {"https:\\\\alice:secret@h2/x", "https:\\\\h2/x"},
      {"https://h/p?next=%5C%5Calice%3Asecret%40h2%2Fx", "https://h/p?next=%5C%5Ch2%2Fx"},
      // Nested past what is read, the value goes whole.
      {"https://h/p?a=%2525252525253F&id=1", "https://h/p?id=1"},
  };
  for (const auto& [link, shared] : cases)
    EXPECT_EQ(plat::CredentialPolicy::shareableLink(link), shared) << link;
}

}  // namespace
