/*
 * Tests the QR login flow from end to end against two loopback servers, and the group QR image and
 * the JSON models beside it. A scan reports the user to the channel with a PATCH and then reads
 * the app with a GET. A confirm first clones the token at the user centre, then hands the clone to
 * the same channel path with another PATCH. Most tests sign in, set canned answers, run one of
 * these steps and count the requests that reached each server. Keychain, hosts and HTTP client are
 * shared state, which the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "container/KQPComponentBase.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "im/sdk/qrlogin/IMSQRCode.h"
#include "im/sdk/qrlogin/IMSQRCodeNetwork.h"
#include "im/sdk/qrlogin/IMSQRCodeUri.h"
#include "net/ZXURestRequestOperationManager.h"
#include "platform/files/Keychain.h"
#include "platform/image/Image.h"
#include "rest/NSError+VXRHelper.h"
#include "rest/VXRExtraErrorInfo.h"
#include "rest/VXRRestDao.h"
#include "support/PlainLoopbackCredentials.h"
#include "usercenter/sdk/UCManagerTestSupport.h"

namespace {

// Holds a letter, a digit, an underscore and a hyphen, so the ordinary tests cover each kind of
// character that a channel id may have. The path below repeats the id and has to change with it.
constexpr const char* kChannel = "ch_1-A";
constexpr const char* kChannelPath = "/v2.0/api/channels/ch_1-A";

// The closing brace sits in the conditional part, so the text is valid JSON with or without the
// mac key.
std::string cloneJSON(bool withMacKey = true) {
  return std::string(
             R"({"user_id": 1001, "access_token": "clone-acc", "expires_at": "2027-03-01T00:00:00.000+08:00",
                         "refresh_token": "clone-ref", "mac_algorithm": "hmac-sha-256",
                         "server_time": "2027-01-15T08:00:00.000+08:00")") +
         (withMacKey ? R"(, "mac_key": "clone-mac"})" : "}");
}

// The code an error carries in its server body, "" without one.
std::string codeOf(const plat::Error& error) {
  const auto body = vxr_VQJErrorInfo(error);
  return body ? body->code : std::string();
}

// The QR service over a signed-in user centre: the QR transfer service is a TLS loopback server
// with a certificate made for this test; the user centre and the group service are the plain
// loopback server of the user-centre fixture.
class IMSQRCodeTest : public UCManagerTestBase {
 protected:
  // The resets come first, because the policy must be set on the client that the test will use:
  // resetting the client after that would discard it. The qr member is already constructed when
  // this body runs, so its address is known.
  IMSQRCodeTest() {
    plat::Keychain::resetShared();
    IMSQRCodeUri::reset();
    IMSQRCodeNetwork::resetHttpClient();
    pointQRAt(qr.baseUrl());
    const int environment = KQPComponentBase::getEnvironmnent();
    IMEnvironment::setServiceHost(IMEnvironment::Service::UserCenter, environment, server.baseUrl());
    IMEnvironment::setServiceHost(IMEnvironment::Service::Groups, environment, server.baseUrl());
    // Both clients reach the TLS server only because they are told to take its test certificate.
    IMSQRCodeNetwork::httpClient()->setSecurityPolicy(plat::SecurityPolicy{true});
    VXRRestDao::vxrRestDaoManager()->setSecurityPolicy(plat::SecurityPolicy{true});
  }
  // Pending work runs first, while the hosts, the client and the qr server still exist. Only then
  // is the shared state put back.
  ~IMSQRCodeTest() override {
    plat::RunLoop::runUntilIdle();
    IMSQRCodeNetwork::resetHttpClient();
    IMSQRCodeUri::reset();
    IMEnvironment::resetSettings();
    plat::Keychain::resetShared();
  }

  static void pointQRAt(const std::string& host) {
    IMEnvironment::setServiceHost(IMEnvironment::Service::QRCode, KQPComponentBase::getEnvironmnent(), host);
  }

  // The status and body apply to both the scan report and the hand-over, as both are a PATCH on
  // the same path. The app answer is the same in each case.
  void channelAnswers(int patchStatus = 200, const std::string& patchBody = "{}") {
    qr.respond("PATCH", kChannelPath, patchStatus, patchBody);
    qr.respond("GET", std::string(kChannelPath) + "/apps", 200,
               R"({"errno": 0, "channel_id": "ch_1-A", "app_id": "desk", "app_name": "Campus Desk",
                   "icon": "https://img.example/desk.png"})");
  }
  // The path contains the access token acc-1, so this answer is found only for a session that
  // holds that token.
  void cloneAnswers(int status = 201, const std::string& body = cloneJSON()) {
    server.respond("POST", "/v0.93/tokens/acc-1/actions/clone", status, body);
  }

  // The done flag separates a finished scan with empty texts from one whose callbacks have not run
  // yet.
  struct Scan {
    bool done = false;
    std::string icon;
    std::string appName;
    std::optional<plat::Error> error;
  };
  // Turns the asynchronous scan into a plain call. The callbacks write to the local result by
  // reference, so the function waits for one of them before it returns.
  Scan scan(const IMSQRCode& service, const std::string& channel) {
    Scan result;
    service.startSQRCodeScanNetASync(
        channel,
        [&](const std::string& icon, const std::string& name) {
          result = {true, icon, name, {}};
        },
        [&](const plat::Error& error) {
          result = {true, "", "", error};
        });
    EXPECT_TRUE(support::runMainUntil([&] { return result.done; }));
    return result;
  }
  // The completion's error (nothing on success); counts the calls.
  std::optional<plat::Error> confirm(const IMSQRCode& service, const std::string& channel) {
    int calls = 0;
    std::optional<plat::Error> result;
    service.confirmSQRCodeScanNetASync(channel, [&](const std::optional<plat::Error>& error) {
      ++calls;
      result = error;
    });
    EXPECT_TRUE(support::runMainUntil([&] { return calls > 0; }));
    // Runs what is still queued after the first completion, so that a second call would be counted
    // and fail the next check.
    plat::RunLoop::runUntilIdle();
    EXPECT_EQ(calls, 1);
    return result;
  }
  // Counts everything sent to the QR server, but only the clone requests at the user centre, so
  // other traffic there, such as that of signing in, does not disturb a check for zero.
  std::size_t requestsSent() const { return qr.requestCount() + requestsTo("POST", cloneRoute()).size(); }
  static std::string cloneRoute() { return "/v0.93/tokens/acc-1/actions/clone"; }

  LoopbackHttpServer qr{LoopbackHttpServer::Transport::Https};
};

}  // namespace

TEST_F(IMSQRCodeTest, ScanTellsTheChannelAndReadsTheAppThenOnlyConfirmClonesAndHandsOverTheToken) {
  ASSERT_TRUE(signIn(1001));
  channelAnswers();
  cloneAnswers();
  const auto service = std::make_shared<IMSQRCode>();
  // Created before the scan so that it records the whole flow, including the moment when the clone
  // arrives.
  LogRecorder log;

  const Scan scanned = scan(*service, kChannel);
  ASSERT_FALSE(scanned.error.has_value()) << scanned.error->localizedDescription();
  EXPECT_EQ(scanned.icon, "https://img.example/desk.png");
  EXPECT_EQ(scanned.appName, "Campus Desk");
  ASSERT_EQ(qr.requestCount(), 2u);
  const auto report = qr.requests().at(0);
  EXPECT_EQ(report.method, "PATCH");
  // A result of 0 from rfind means the header starts with this text, so a charset may follow it.
  EXPECT_EQ(report.header("Content-Type").rfind("application/json", 0), 0u);
  EXPECT_EQ(report.header("Accept"), "application/json");
  const auto reported = plat::Value::fromJSON(report.body);
  // The scan report carries the user id as text, while the hand-over below carries it as the
  // number 1001.
  EXPECT_EQ(reported["user_id"], plat::Value("1001"));  // decimal text here
  EXPECT_TRUE(reported["nick_name"].isString());
  EXPECT_EQ(qr.requests().at(1).method, "GET");
  // Scanning alone makes no credential.
  EXPECT_TRUE(requestsTo("POST", cloneRoute()).empty());
  EXPECT_FALSE(IMSQRCodeNetwork::storedTokenClone().has_value());

  EXPECT_FALSE(confirm(*service, kChannel).has_value());
  const auto clones = requestsTo("POST", cloneRoute());
  ASSERT_EQ(clones.size(), 1u);
  const auto signature = plat::Value::fromJSON(clones[0].body);
  EXPECT_FALSE(signature["mac"].stringValue().empty());
  EXPECT_FALSE(signature["nonce"].stringValue().empty());
  EXPECT_EQ(signature["http_method"], plat::Value("POST"));
  EXPECT_EQ(signature["request_uri"], plat::Value(cloneRoute()));
  // The signed host includes the port, as the server does not listen on the default one.
  EXPECT_EQ(signature["host"], plat::Value("127.0.0.1:" + std::to_string(server.port())));

  // Two requests came from the scan, so the confirm added exactly one, the hand-over.
  ASSERT_EQ(qr.requestCount(), 3u);
  const auto handOver = qr.requests().at(2);
  EXPECT_EQ(handOver.method, "PATCH");
  EXPECT_EQ(handOver.path, kChannelPath);
  // Five fields of the clone are passed on; mac_algorithm and server_time are not. Comparing
  // parsed values makes the order of the keys irrelevant.
  EXPECT_EQ(plat::Value::fromJSON(handOver.body),
            plat::Value::fromJSON(R"({"mac_key": "clone-mac", "access_token": "clone-acc", "user_id": 1001,
                                      "refresh_token": "clone-ref", "expires_at": "2027-03-01T00:00:00.000+08:00"})"));
  // The cloned credentials went to the TLS server only, in that one request.
  for (const auto& request : server.requests())
    EXPECT_EQ(request.body.find("clone-acc"), std::string::npos) << request.path;
  // Requests 0 and 1 are the report and the app read of the scan, both sent before a clone
  // existed.
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_EQ(qr.requests().at(i).body.find("clone-"), std::string::npos);

  // The clone remains stored after it has been handed over.
  const auto kept = IMSQRCodeNetwork::storedTokenClone();
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->user_id, 1001u);
  EXPECT_EQ(kept->mac_key, "clone-mac");
  const std::string logged = log.text();
  EXPECT_NE(logged.find("Campus Desk"), std::string::npos);  // the app answer is logged, the clone not
  EXPECT_EQ(logged.find("clone-"), std::string::npos);
}

TEST_F(IMSQRCodeTest, HostileChannelIdsAreRefusedBeforeAnyRequest) {
  ASSERT_TRUE(signIn(1001));
  channelAnswers();
  cloneAnswers();
  const auto service = std::make_shared<IMSQRCode>();
  // The list pairs with the two accepted ids at the end of the test. 129 characters are one too
  // many, since 128 pass. The explicit length 3 keeps the zero byte in "a\0b"; without it the
  // string would end after "a", which is a valid id.
  const std::string hostile[] = {"",
                                 "../../tokens",
                                 "a/b",
                                 "x?y=1",
                                 "a%2Fb",
                                 "ch 1",
                                 "ch#1",
                                 "é",
                                 std::string(129, 'a'),
                                 std::string("a\0b", 3),
                                 "https://evil.example/x"};
  for (const auto& channel : hostile) {
    SCOPED_TRACE(channel);
    const Scan scanned = scan(*service, channel);
    ASSERT_TRUE(scanned.error.has_value());
    EXPECT_EQ(codeOf(*scanned.error), IMSQRCodeNetwork::kInvalidChannelCode);
    // Confirm has to check the id itself, since it can be called without a scan before it.
    const auto confirmed = confirm(*service, channel);
    ASSERT_TRUE(confirmed.has_value());
    EXPECT_EQ(codeOf(*confirmed), IMSQRCodeNetwork::kInvalidChannelCode);
    EXPECT_EQ(requestsSent(), 0u);
  }
  EXPECT_TRUE(IMSQRCodeNetwork::isValidChannelId(std::string(128, 'z')));
  EXPECT_TRUE(IMSQRCodeNetwork::isValidChannelId("Az09_-"));
}

TEST_F(IMSQRCodeTest, APlainHttpQRServiceGetsNoRequestAndNoTokenIsCloned) {
  ASSERT_TRUE(signIn(1001));
  cloneAnswers();
  pointQRAt(server.baseUrl());  // http
  // While this object lives, the plain loopback server is not accepted for credentials. In the
  // other tests the same server does receive the clone request.
  const PlainLoopbackCredentials refused(false);
  const auto service = std::make_shared<IMSQRCode>();
  // Forgets the requests made so far, so the zero below covers just the scan and the confirm.
  server.clearRequests();

  const Scan scanned = scan(*service, kChannel);
  ASSERT_TRUE(scanned.error.has_value());
  EXPECT_EQ(codeOf(*scanned.error), IMSQRCodeNetwork::kInsecureServiceCode);
  const auto confirmed = confirm(*service, kChannel);
  ASSERT_TRUE(confirmed.has_value());
  EXPECT_EQ(codeOf(*confirmed), IMSQRCodeNetwork::kInsecureServiceCode);
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(qr.requestCount(), 0u);
}

TEST_F(IMSQRCodeTest, NoTokenCloneIsAskedOfAPlainHttpUserCentre) {
  ASSERT_TRUE(signIn(1001));
  channelAnswers();
  cloneAnswers();
  const auto service = std::make_shared<IMSQRCode>();
  const PlainLoopbackCredentials refused(false);  // the TLS QR service stays acceptable
  server.clearRequests();

  // Cloning is the first step of a confirm, so its refusal also keeps the hand-over from the QR
  // server, although that one uses TLS.
  const auto confirmed = confirm(*service, kChannel);
  ASSERT_TRUE(confirmed.has_value());
  EXPECT_EQ(codeOf(*confirmed), IMSQRCodeNetwork::kInsecureServiceCode);
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(qr.requestCount(), 0u);
  EXPECT_FALSE(IMSQRCodeNetwork::storedTokenClone());
}

TEST_F(IMSQRCodeTest, ConfirmWithoutAStoredTokenFailsCleanly) {
  channelAnswers();
  cloneAnswers();
  const auto service = std::make_shared<IMSQRCode>();
  // Nobody signed in: there is no token to clone.
  const auto confirmed = confirm(*service, kChannel);
  ASSERT_TRUE(confirmed.has_value());
  EXPECT_EQ(confirmed->domain, "AddressBookErrorDomain");
  EXPECT_EQ(codeOf(*confirmed), IMSQRCodeNetwork::kRequestErrorCode);
  EXPECT_EQ(requestsSent(), 0u);

  // Signed in, but no clone kept: the hand-over alone sends no empty credentials.
  ASSERT_TRUE(signIn(1001));
  // Calls the hand-over step directly, without the clone that a confirm would make first. The
  // result is checked without running the main loop, so the completion has to be called before
  // patchConfirm returns.
  std::optional<plat::Error> handOver;
  IMSQRCodeNetwork().patchConfirm(kChannel,
                                  [&](const std::optional<plat::Error>& error) { handOver = error; });
  ASSERT_TRUE(handOver.has_value());
  EXPECT_EQ(codeOf(*handOver), IMSQRCodeNetwork::kRequestErrorCode);
  EXPECT_EQ(qr.requestCount(), 0u);
}

TEST_F(IMSQRCodeTest, WithoutNetworkEveryStepFailsAtOnceAndSendsNothing) {
  ASSERT_TRUE(signIn(1001));
  channelAnswers();
  cloneAnswers();
  const auto service = std::make_shared<IMSQRCode>();
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  // Signing in may already have sent requests, so the test compares with this count and not with
  // zero.
  const auto before = server.requestCount();

  std::vector<std::string> codes;
  const auto record = [&](const plat::Error& error) { codes.push_back(codeOf(error)); };
  service->startSQRCodeScanNetASync(kChannel, nullptr, record);
  // This completion takes an optional error, so a small adapter unwraps it. A success would make
  // value() throw, which fails the test.
  service->confirmSQRCodeScanNetASync(kChannel,
                                      [&](const std::optional<plat::Error>& e) { record(e.value()); });
  service->postTokenCloneSuccessBlock(nullptr, record);
  service->getAppinfo(kChannel, nullptr, record);
  // On the calling thread, before anything else ran.
  EXPECT_EQ(codes, std::vector<std::string>(4, IMSQRCode::kNoneNetCode));
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(qr.requestCount(), 0u);
  EXPECT_EQ(server.requestCount(), before);
}

TEST_F(IMSQRCodeTest, ChannelRefusalsCarryTheServerCodeOrTheRequestError) {
  ASSERT_TRUE(signIn(1001));
  cloneAnswers();
  const auto service = std::make_shared<IMSQRCode>();
  // Only a JSON object with a code supplies its own. Plain text and a JSON array both fall back to
  // the general request error code.
  const struct {
    int status;
    const char* body;
    const char* code;
  } cases[] = {
      {404, R"({"code": "IMT/CHANNEL_NOT_FOUND", "message": "no such channel"})", "IMT/CHANNEL_NOT_FOUND"},
      {500, "upstream broke", IMSQRCodeNetwork::kRequestErrorCode},
      {400, R"(["not", "an", "object"])", IMSQRCodeNetwork::kRequestErrorCode},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // Starts the count again for each case, so that the single request expected below is the PATCH
    // of this scan.
    qr.clearRequests();
    channelAnswers(c.status, c.body);
    const Scan scanned = scan(*service, kChannel);
    ASSERT_TRUE(scanned.error.has_value());
    EXPECT_EQ(scanned.error->domain, "AddressBookErrorDomain");
    // The same 400 is expected for the answers 404, 500 and 400, so this number does not tell the
    // HTTP status. Callers must use the code in the body to tell refusals apart.
    EXPECT_EQ(scanned.error->code, 400);
    EXPECT_EQ(codeOf(*scanned.error), c.code);
    EXPECT_EQ(qr.requestCount(), 1u);  // no application read
    EXPECT_TRUE(requestsTo("POST", cloneRoute()).empty());
  }
}

TEST_F(IMSQRCodeTest, ARefusedCloneEndsTheConfirmWithTheServerErrorAndHandsNothingOver) {
  ASSERT_TRUE(signIn(1001));
  channelAnswers();
  // The clone comes before the hand-over, so a 403 here must leave the QR server without a
  // request, even though it would have answered.
  cloneAnswers(403, errorJSON("UC/AUTH_DENIED"));
  const auto service = std::make_shared<IMSQRCode>();
  const auto confirmed = confirm(*service, kChannel);
  ASSERT_TRUE(confirmed.has_value());
  EXPECT_EQ(codeOf(*confirmed), "UC/AUTH_DENIED");
  EXPECT_EQ(qr.requestCount(), 0u);
}

TEST_F(IMSQRCodeTest, ACloneWithoutMacKeyDropsTheEarlierOne) {
  ASSERT_TRUE(signIn(1001));
  cloneAnswers();
  IMSQRCodeUri::setup();
  IMSQRCodeNetwork network;
  bool done = false;
  std::optional<plat::Error> failed;
  network.postTokenCloneSuccessBlock([&](const IMSQRCodeTokenClone&) { done = true; },
                                     [&](const plat::Error& error) { failed = error, done = true; });
  ASSERT_TRUE(support::runMainUntil([&] { return done; }));
  ASSERT_FALSE(failed.has_value()) << failed->localizedDescription() << " " << codeOf(*failed);
  // Shows that a mac key was really stored. Without this, its absence after the second clone would
  // prove nothing.
  ASSERT_EQ(IMSQRCodeNetwork::storedTokenClone().value().mac_key, "clone-mac");

  cloneAnswers(201, cloneJSON(false));
  std::optional<IMSQRCodeTokenClone> second;
  // Must be cleared before the second request, or the wait below would end at once with the flag
  // of the first.
  done = false;
  network.postTokenCloneSuccessBlock([&](const IMSQRCodeTokenClone& clone) { second = clone, done = true; },
                                     [&](const plat::Error&) { done = true; });
  ASSERT_TRUE(support::runMainUntil([&] { return done; }));
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->access_token, "clone-acc");
  EXPECT_FALSE(
      plat::Keychain::shared()->getString(IMSQRCodeNetwork::kKeychainService, "kMac_key").has_value());
  // The user id is still there, so the second clone was stored and just its missing key was taken
  // out. Keeping the old key would pair it with tokens from another clone.
  EXPECT_EQ(plat::Keychain::shared()->getString(IMSQRCodeNetwork::kKeychainService, "kUID"), "1001");
}

TEST_F(IMSQRCodeTest, GroupQRImageAsksForItsSizeAndDecodesTheAnswer) {
  // Two by three pixels with four bytes each give 24 bytes. The unequal sides let the height check
  // below notice swapped dimensions.
  const auto png = plat::Image::fromPixels(2, 3, plat::Data(2 * 3 * 4, 0xff)).encodePNG();
  const std::string pngText(png.begin(), png.end());
  const auto service = std::make_shared<IMSQRCode>();
  // A missing and an empty size both ask for 960. Image and success are separate results: an
  // answer of 200 that cannot be decoded counts as a success without an image, while a 404 gives
  // neither.
  const struct {
    std::optional<std::string> size;
    int status;
    std::string body;
    const char* sentSize;
    bool image;
    bool success;
  } cases[] = {
      {std::nullopt, 200, pngText, "960", true, true},
      {std::string(), 200, pngText, "960", true, true},
      {std::string("480"), 200, "not a picture", "480", false, true},
      {std::string("480"), 404, "{}", "480", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sentSize);
    server.clearRequests();
    // The group id is 2^53 + 1, which a double cannot represent. An id that passed through one
    // would end in 992, and this path would not match.
    server.respond("GET", "/v0.2/groups/9007199254740993/qrcode", c.status, c.body, "image/png");
    bool done = false;
    std::optional<plat::Image> image;
    bool success = false;
    service->getGroupQRCodeASync(
        9007199254740993ull, c.size,
        [&](const std::optional<plat::Image>& i, bool ok) { image = i, success = ok, done = true; });
    ASSERT_TRUE(support::runMainUntil([&] { return done; }));
    EXPECT_EQ(success, c.success);
    EXPECT_EQ(image.has_value(), c.image);
    if (image) {
      EXPECT_EQ(image->height(), 3);
    }
    ASSERT_EQ(server.requestCount(), 1u);
    // The size is read from the request that arrived, so the default is checked as it was sent.
    EXPECT_EQ(server.requests().at(0).param("size"), c.sentSize);
  }
}

TEST(IMSQRCodeModels, AppinfoAndCloneMapTheirKeysAndRefuseWrongTypes) {
  const auto info = IMSQRCodeAppinfo::fromJSON(plat::Value::fromJSON(
      R"({"errno": 7, "channel_id": "c", "app_id": "a", "app_name": "n", "icon": "i"})"));
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(*info, (IMSQRCodeAppinfo{7, "c", "a", "n", "i"}));
  // A number where text is expected refuses the whole object; it is not converted to "3".
  EXPECT_FALSE(IMSQRCodeAppinfo::fromJSON(plat::Value::fromJSON(R"({"app_name": 3})")).has_value());
  const auto clone = IMSQRCodeTokenClone::fromJSON(plat::Value::fromJSON(cloneJSON()));
  ASSERT_TRUE(clone.has_value());
  EXPECT_EQ(clone->user_id, 1001u);
  EXPECT_EQ(clone->mac_algorithm, "hmac-sha-256");
  // The same rule in the other direction: text in the numeric user_id gives no clone at all, not
  // one with id 0.
  EXPECT_FALSE(IMSQRCodeTokenClone::fromJSON(plat::Value::fromJSON(R"({"user_id": "x"})")).has_value());
}
