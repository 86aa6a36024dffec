// The MAC signature: the signed content, the header and JSON forms, every algorithm, and the
// address pieces it is made of. Expected digests were computed with
// `printf '%s' "<content>" | openssl dgst -<hash> -hmac secret-mac-key -binary | base64`.
#include <gtest/gtest.h>

#include <regex>

#include "platform/base/Value.h"
#include "rest/NSURL+VXRHelper.h"
#include "rest/RestTestSupport.h"
#include "rest/VXRHMACEncryptStrategy.h"
#include "rest/VXRSecurityChannel.h"
#include "support/ManualClockFixture.h"

namespace {

constexpr const char* kKey = "secret-mac-key";
constexpr const char* kToken = "tok123";

plat::URLRequest request(const std::string& url, const std::string& method = "GET") {
  return plat::URLRequest(url, method);
}

TEST(VXRSecurityChannel, SignsNonceMethodUriAndHostEachOnItsLine) {
  const std::string nonce = "1402876800000:abcdEFGH";
  EXPECT_EQ(VXRSecurityChannel::signedContent(request("https://a.b/x/y?q=1"), nonce),
            "1402876800000:abcdEFGH\nGET\n/x/y?q=1\na.b\n");
  EXPECT_EQ(
      VXRSecurityChannel::generateHMACContentWithRequest(request("https://a.b/x/y?q=1"), kKey, nonce, kToken,
                                                         VXRHMACAlgorithmSHA256, 0),
      "MAC "
      "id=\"tok123\",nonce=\"1402876800000:abcdEFGH\",mac=\"QkJ53n4st61+mhj8P37kI3LA6DNg8Wv3WzfWkWMKHc4=\"");

  // Sent to a resolved address: the "Host" header names the host that is signed.
  auto resolved = request("https://203.0.113.7/x/y?q=1", "POST");
  resolved.setValue("real.host", "Host");
  EXPECT_EQ(VXRSecurityChannel::generateHMACContentWithRequest(resolved, kKey, std::string("n1"), kToken,
                                                               VXRHMACAlgorithmSHA256, 0),
            "MAC id=\"tok123\",nonce=\"n1\",mac=\"92NrNpdk8G+wQtT9T2JU7FyNOUxd8HqcNLlSyggtPEA=\"");
  resolved.setValue("  ", "Host");
  EXPECT_EQ(VXRSecurityChannel::signedContent(resolved, "n"), "n\nPOST\n/x/y?q=1\n203.0.113.7\n");
}

TEST(VXRSecurityChannel, EveryAlgorithmAndTheJsonForm) {
  const auto bare = request("https://a.b:8443");  // a bare host with a port: "/" and "a.b:8443"
  const struct {
    std::uint32_t algorithm;
    const char* mac;
  } cases[] = {
      {VXRHMACAlgorithmSHA1, "Mogo2nuRZEXo+ifYaREFXaHr6AI="},
      {VXRHMACAlgorithmMD5, "3uJ9FJi+hHF0NX1X/pGnNA=="},
      {VXRHMACAlgorithmSHA256, "VXMObJmuAMpJssCiaSKWOXXrQoB5yaD4ZMp6E8Mnel8="},
      {VXRHMACAlgorithmSHA384, "x9elK7d2laHpB/1fpDq0hANAKUNjvu8DY31QG9rm06MwSmRfLkqQNGYVtNwZ6BE/"},
      {VXRHMACAlgorithmSHA512,
       "70671I9Sbjw/sY/2Ab5CIfF8DnPHak4vxA/Zfze8O8umrAglY4CtV4NXR+8RrY9hk4SFAYCIatzJo5q56yO+Zw=="},
      {VXRHMACAlgorithmSHA224, "esT3pewO9KfcNnKIdTUEljddOxfCplzBG4/yQA=="},
  };
  for (const auto& c : cases) {
    const auto json = VXRSecurityChannel::generateHMACContentWithRequest(bare, kKey, std::string("n1"),
                                                                         kToken, c.algorithm, 1);
    ASSERT_TRUE(json) << c.algorithm;
    EXPECT_EQ(plat::Value::fromJSON(*json),
              plat::Value::dictionary({{"id", kToken}, {"nonce", "n1"}, {"mac", c.mac}}))
        << c.algorithm;
    EXPECT_NE(json->find('\n'), std::string::npos) << "pretty-printed";
  }
}

TEST(VXRSecurityChannel, NothingWithoutKeyTokenOrKnownAlgorithmAndTheKeyIsNeverLogged) {
  const auto r = request("https://a.b/x");
  LogCapture log;
  EXPECT_FALSE(VXRSecurityChannel::generateHMACContentWithRequest(r, "", std::string("n"), kToken, 2, 0));
  EXPECT_FALSE(VXRSecurityChannel::generateHMACContentWithRequest(r, kKey, std::string("n"), "", 2, 0));
  EXPECT_TRUE(log.lines().empty()) << "missing credentials are silent";
  EXPECT_FALSE(VXRSecurityChannel::generateHMACContentWithRequest(r, kKey, std::string("n"), kToken, 9, 0));
  EXPECT_FALSE(VXRSecurityChannel::generateHMACContentWithRequest(
      request("https://a.b/tokens/tk1/actions/valid?access_token=tk2&page=1"), kKey, std::string("n"), kToken,
      9, 0));
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].flag, ZXULogFlagError);
  EXPECT_NE(lines[0].message.find("发现mac签名异常:nonce(n)"), std::string::npos) << lines[0].message;
  for (const auto& line : lines) {
    EXPECT_EQ(line.message.find(kKey), std::string::npos) << "the key leaked into the log";
    EXPECT_EQ(line.message.find("tk1"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find("tk2"), std::string::npos) << line.message;
  }
  EXPECT_NE(lines[1].message.find("/tokens/***/actions/valid?access_token=***&page=1"), std::string::npos)
      << lines[1].message;
}

TEST(VXRSecurityChannel, AMadeNonceIsTheWallClockMillisecondsAndEightRandomCharacters) {
  ManualClockScope time;
  time.clock().setWallTime(std::chrono::system_clock::time_point(std::chrono::milliseconds(1402876800123)));
  const auto header = VXRSecurityChannel::generateHMACContentWithRequest(request("https://a.b/"), kKey,
                                                                         std::nullopt, kToken, 2, 0);
  ASSERT_TRUE(header);
  EXPECT_TRUE(std::regex_match(
      *header,
      std::regex(R"(MAC id="tok123",nonce="1402876800123:[A-Za-z0-9]{8}",mac="[A-Za-z0-9+/]{43}=")")))
      << *header;
  EXPECT_NE(VXRSecurityChannel::makeNonce(), VXRSecurityChannel::makeNonce());
}

TEST(VXRHelperURL, HostAndUriAsTheyAreSigned) {
  const struct {
    const char* url;
    const char* host;
    const char* uri;
  } cases[] = {
      {"https://a.b:8443/x/y?q=1", "a.b:8443", "/x/y?q=1"},
      {"https://a.b/x#frag", "a.b", "/x#frag"},
      {"https://a.b", "a.b", "/"},
      {"http://A.B/Path", "A.B", "/Path"},
      {"http://[::1]:8080/v", "[::1]:8080", "/v"},
      {"not a url", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vxr_resourceHost(c.url), c.host) << c.url;
    EXPECT_EQ(vxr_resourceURI(c.url), c.uri) << c.url;
  }
}

TEST(VXRHMACEncryptContext, StrategiesRefuseEmptyInputAndAContextWithoutOneAnswersNothing) {
  const VXRHMACEncryptContext context(std::make_shared<VXRHMACEncryptStrategySHA256>());
  EXPECT_EQ(context.encryptHMACWithContent("c", "k")->size(), 32u);
  EXPECT_FALSE(context.encryptHMACWithContent("", "k"));
  EXPECT_FALSE(context.encryptHMACWithContent("c", ""));
  EXPECT_FALSE(VXRHMACEncryptContext().encryptHMACWithContent("c", "k"));
  EXPECT_FALSE(VXRHMACEncryptStrategy::strategyForAlgorithm(6));
}

class NoAuthHandler : public ZXUHTTPRequestHandleDelegate {
 public:
  std::optional<long long> handleNoAuthorization(const plat::URLRequest& request) override {
    urls.push_back(request.url);
    return 1;
  }
  std::vector<std::string> urls;
};

TEST_F(RestTest, RefusedRequestsAreHandedToThePool) {
  auto handler = std::make_shared<NoAuthHandler>();
  ZXUHTTPRequestHandlePool::sharedPool().addHandler(handler);
  VXRSecurityChannel::handleNoAuthorization(plat::URLRequest("https://a.b/x"));
  EXPECT_EQ(handler->urls, std::vector<std::string>{"https://a.b/x"});
}

}  // namespace
