// The app's own start-up joins the user centre's sign-in to IM: a sign-in through the user
// centre against a loopback server ends with the IM client signed in to the scripted IM server,
// through the IM component's sign-in event, and the sign-out stops it.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/KQPAppStartup.h"
#include "app/KQPSessionBridge.h"
#include "container/ContainerFixture.h"
#include "container/KQPComponentManager.h"
#include "container/KQPWendel.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/ui/component/IMSComponent.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/Bundle.h"
#include "platform/notify/Reachability.h"
#include "support/FakeImServer.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/ShippedTexts.h"
#include "usercenter/sdk/UCDaoHelper.h"
#include "usercenter/sdk/UCEnvironment.h"
#include "usercenter/sdk/UCManager.h"

namespace {

// Must match the user_id in the scripted token response, since the IM client is expected to end up
// with that id.
constexpr std::uint64_t kUid = 1001;

// Starts the container with the IM component in its constructor, so the test body begins with a
// running app and nobody signed in. The user centre, the REST services and the IM server are all
// local.
class KQPIMSignInTest : public ::testing::Test {
 protected:
  // The addresses are set before the container is initialized, so the IM component never starts
  // with other hosts.
  KQPIMSignInTest() {
    UCManager::resetForTesting();
    plat::Reachability::resetShared();
    plat::Reachability::shared()->startMonitoring();
    UCEnvironment::setServiceURLs(plat::Value::dictionary({
        {UCEnvironment::kCustomUserCenterServerURLKey, uc.baseUrl() + "/uc"},
        {UCEnvironment::kCustomCSsessionServerURLKey, "http://127.0.0.1:1"},
        {UCEnvironment::kCustomAvatarServerURLKey, "http://127.0.0.1:1"},
        {UCEnvironment::kCustomAvatarCDNServerURLKey, "http://127.0.0.1:1"},
        {UCEnvironment::kCustomAvatarInstanceKey, "cscommon"},
    }));
    // The path is built from the API version in use, so it follows a version change. The token
    // expires long after the server_time in the same response, which keeps the session valid
    // during the test.
    uc.respond("POST", "/uc/" + UCEnvironment::currentAPIVersion() + "/tokens", 201,
               R"({"user_id": 1001, "access_token": "acc-1", "refresh_token": "ref-1", "mac_key": "mk-1",
                   "mac_algorithm": "hmac-sha-256", "expires_at": "2099-02-15T08:00:00.000+08:00",
                   "server_time": "2027-01-15T08:00:00.000+08:00"})");
    // Hosts are set for production only, so the container has to come up in that environment to
    // reach the local servers. The empty fallback list leaves the client no other IM host.
    IMEnvironment::setImsHost(IMEnvironment::kProduction, {"http://127.0.0.1", im.port()});
    IMEnvironment::setFallbackHosts(IMEnvironment::kProduction, {});
    for (const auto service :
         {IMEnvironment::Service::Friends, IMEnvironment::Service::Groups, IMEnvironment::Service::CoreTool,
          IMEnvironment::Service::OfficialAccounts, IMEnvironment::Service::Agent,
          IMEnvironment::Service::Tool, IMEnvironment::Service::QRCode, IMEnvironment::Service::UserCenter})
      IMEnvironment::setServiceHost(service, IMEnvironment::kProduction, rest.baseUrl());

    const std::string im = R"({"namespace": "zad.av.uvariz", "name": "ed"})";
    // The user centre's data definitions ship with the app.
    std::filesystem::copy(campus::test::shippedResources() + "/UCSDKBundle.bundle",
                          f.resources() + "/UCSDKBundle.bundle", std::filesystem::copy_options::recursive);
    // Paths looked up before the copy would miss the bundle just added, so they are forgotten once
    // it is in place.
    plat::Bundle::forgetSubBundlePaths();
    f.writeConfig(R"({"stage": "release", "env": 8})");
    f.writeDeclarations(R"([{"component": )" + im + R"(, "ios": "IMSComponent"}])",
                        R"([{"component": )" + im + R"(, "properties": [], "event": []}])");
    // The declarations name the component's class as text, "IMSComponent", so the classes are
    // registered before the container initializes.
    KQPAppStartup::registerClasses();
    KQPSessionBridge::install();
    auto container = KQPWendel::instance();
    container->initialize();
    const auto manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
    EXPECT_TRUE(support::runUntilFinished(manager->initializeQueue()));
    // EXPECT is used because ASSERT macros can't be used in a constructor; a failed start is
    // recorded and the test body still runs.
    EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, [] {
      return std::dynamic_pointer_cast<IMSComponent>(
                 KQPWendel::instance()->getComponent(IMSComponent::kComponentId)) != nullptr;
    }));
  }
  ~KQPIMSignInTest() override {
    // IM stops first, while the fake server and the manual clock still exist. Settling after this
    // and again after the resets lets the work each step queued finish before more shared state is
    // cleared.
    IMSManager::currentManager().terminateIM();
    time.settle();
    plat::ResetRegistry::runAll();
    time.settle();
    UCManager::resetForTesting();
    plat::Bundle::forgetSubBundlePaths();
    ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
    plat::Reachability::resetShared();
  }

  // Status 1 and status 4 both count as connected. Being static, it can be passed directly as the
  // condition to wait for.
  static bool connected() {
    const auto status = IMSManager::currentManager().imstatus();
    return status == 1 || status == 4;
  }

  // Members are built in this order and destroyed in reverse, so the servers are up before the
  // constructor asks for their addresses and are gone before the clock and the container fixture.
  ContainerFixture f;
  ManualClockScope time;
  LoopbackHttpServer uc;
  LoopbackHttpServer rest;
  FakeImServer im;
};

TEST_F(KQPIMSignInTest, SigningInThroughTheUserCentreStartsIMForTheUser) {
  // Both callbacks set done, so a refused sign-in ends the wait at once instead of running into
  // the timeout; signedIn then tells the two apart.
  bool done = false, signedIn = false;
  KQPSessionBridge::login(
      "alice", "s3cret-pass", [&](const auto&) { done = signedIn = true; },
      [&](const plat::Error&) { done = true; });
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return done; }));
  ASSERT_TRUE(signedIn);

  // The server must have received the authentication request before the client's own status is
  // trusted as proof of a sign-in.
  ASSERT_TRUE(im.waitForRequests(FakeImServer::kAuthMethod, 1, std::chrono::seconds(10)));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, connected, std::chrono::seconds(10)))
      << "status " << IMSManager::currentManager().imstatus();
  EXPECT_EQ(IMSManager::currentManager().currentUid(), kUid);

  KQPSessionBridge::announceSignOut();
  EXPECT_TRUE(im.waitForClientGone(std::chrono::seconds(10)));
  // Read without another wait, so the status must already have left 1 and 4 when the server sees
  // the client go.
  EXPECT_FALSE(connected());
}

}  // namespace
