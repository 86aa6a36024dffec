// The sign-in request: uid, platform, credentials, the device description and the device name.
#include <gtest/gtest.h>

#include <map>

#include "im/sdk/protocol/IMAuthRequestFiller.h"
#include "im/sdk/protocol/IMPlatformAuthEnvironment.h"
#include "im/sdk/protocol/User_access_server_client_methods.pb.h"
#include "platform/app/Device.h"
#include "platform/files/Bundle.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/Reachability.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"

namespace {

class FakeEnvironment : public IMAuthEnvironment {
 public:
  std::optional<IMMacCredentials> credentials = IMMacCredentials{"token", "1700000000000:abcd1234", "m/ac=="};
  std::string bundle = "com.example.campus";
  std::string device = "Campus Device";
  std::string version = "2.3.1";
  IMNetworkStatus network = IMNetworkStatus::WIFI;
  std::map<std::string, plat::Value> defaults;
  std::vector<IMSigningRequest> signed_;

  std::optional<IMMacCredentials> macCredentials(const IMSigningRequest& request) override {
    signed_.push_back(request);
    return credentials;
  }
  std::string bundleIdentifier() const override { return bundle; }
  std::string deviceName() const override { return device; }
  std::string shortVersion() const override { return version; }
  IMNetworkStatus networkStatus() const override { return network; }
  plat::Value userDefault(const std::string& key) const override {
    auto it = defaults.find(key);
    return it == defaults.end() ? plat::Value() : it->second;
  }
  void setUserDefault(const std::string& key, const plat::Value& value) override { defaults[key] = value; }
};

class IMAuthRequestFillerTest : public ManualClockTest {
 protected:
  void SetUp() override {
    time.clock().setWallTime(std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000250)));
  }
  std::shared_ptr<FakeEnvironment> environment = std::make_shared<FakeEnvironment>();
  IMAuthRequestFiller filler{environment, "im.sign.test"};
};

TEST_F(IMAuthRequestFillerTest, FillsUidPlatformCredentialsAndDeviceDescription) {
  auto request = filler.authRequest(1);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->uid(), "1");
  EXPECT_EQ(request->platformtype(), 2u);

  ASSERT_EQ(environment->signed_.size(), 1u);
  EXPECT_EQ(environment->signed_[0].method, "POST");
  EXPECT_EQ(environment->signed_[0].url(), "http://im.sign.test/id=1");

  // Taken as values from the signer: a mac holding "mac=", "=" padding or "/" comes through whole.
  plat::Error error;
  EXPECT_EQ(plat::Value::fromJSON(request->authdata(), &error),
            plat::Value::dictionary(
                {{"access_token", "token"}, {"nonce", "1700000000000:abcd1234"}, {"mac", "m/ac=="}}))
      << request->authdata();
  EXPECT_EQ(request->authdata().find('\\'), std::string::npos);

  EXPECT_EQ(plat::Value::fromJSON(request->logininfo()),
            plat::Value::dictionary({{"device_name", "com.example.campus.Campus Device@1700000000.25"},
                                     {"network_type", "WIFI"},
                                     {"version", "2.3.1"},
                                     {"encrypt", "0"}}));
}

TEST_F(IMAuthRequestFillerTest, WritesUidsAtAndAboveTwoToTheSixtyThirdUnsigned) {
  EXPECT_EQ(filler.authRequest(9223372036854775808u)->uid(), "9223372036854775808");
  EXPECT_EQ(filler.authRequest(18446744073709551615u)->uid(), "18446744073709551615");
  EXPECT_EQ(environment->signed_.back().requestUri, "/id=18446744073709551615");
}

TEST_F(IMAuthRequestFillerTest, MakesTheDeviceNameOnceAndKeepsIt) {
  const std::string first = filler.deviceName();
  EXPECT_EQ(first, "com.example.campus.Campus Device@1700000000.25");
  EXPECT_EQ(environment->defaults[IMAuthRequestFiller::kDeviceNameKey], plat::Value(first));

  time.advance(std::chrono::seconds(90));
  environment->device = "Renamed";
  EXPECT_EQ(plat::Value::fromJSON(filler.authRequest(5)->logininfo())["device_name"], plat::Value(first));
  EXPECT_TRUE(filler.isOwnDevice(first));
  EXPECT_FALSE(filler.isOwnDevice("com.example.campus.Other@1.5"));
  EXPECT_FALSE(filler.isOwnDevice(""));

  environment->defaults.clear();  // a reinstallation loses the user defaults
  EXPECT_EQ(filler.deviceName(), "com.example.campus.Renamed@1700000090.25");
  EXPECT_FALSE(filler.isOwnDevice(first));
}

TEST_F(IMAuthRequestFillerTest, DescribesNetworkVersionAndNamelessDevices) {
  const std::pair<IMNetworkStatus, const char*> networks[] = {{IMNetworkStatus::NotReachable, "NotReachable"},
                                                              {IMNetworkStatus::WWAN, "WWAN"},
                                                              {IMNetworkStatus::WIFI, "WIFI"},
                                                              {IMNetworkStatus::Unknown, "unknown"}};
  for (auto [status, text] : networks) {
    environment->network = status;
    EXPECT_EQ(plat::Value::fromJSON(filler.loginInfo())["network_type"], plat::Value(text));
  }
  environment->version = "";
  environment->device = "";
  environment->defaults.clear();
  plat::Value info = plat::Value::fromJSON(filler.loginInfo());
  EXPECT_EQ(info["version"], plat::Value("unknown"));
  EXPECT_EQ(info["device_name"], plat::Value("com.example.campus.unknown@1700000000.25"));
}

TEST_F(IMAuthRequestFillerTest, SendsNoSignInWithoutCredentials) {
  environment->credentials.reset();
  plat::Error error;
  EXPECT_EQ(filler.authRequest(1, &error), nullptr);
  EXPECT_EQ(error.domain, IMAuthRequestFiller::kErrorDomain);
  EXPECT_EQ(error.code, IMAuthRequestFiller::kErrorNoCredentials);

  environment->credentials = IMMacCredentials{"", "n", "m"};
  EXPECT_EQ(filler.authRequest(1), nullptr);
  environment->credentials = IMMacCredentials{"t", "n", "m\xff"};
  EXPECT_EQ(filler.authRequest(1), nullptr);
  EXPECT_TRUE(environment->defaults.empty());  // nothing of the sign-in was made
}

TEST_F(IMAuthRequestFillerTest, SignsInWithAnEmptyDescriptionWhenItCannotBeWritten) {
  environment->device = "bad\xff";
  auto request = filler.authRequest(1);
  ASSERT_NE(request, nullptr);
  EXPECT_TRUE(request->has_logininfo());
  EXPECT_EQ(request->logininfo(), "");
}

TEST(IMPlatformAuthEnvironment, DescribesThePlatformAndKeepsTheNameInTheUserDefaults) {
  TempSandbox sandbox;
  ManualClockScope time;
  time.clock().setWallTime(std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)));
  plat::Bundle::main().setBundleIdentifier("com.example.campus");
  plat::Bundle::main().setShortVersion("4.5");
  plat::DeviceFacts facts;
  facts.name = "Lab Phone";
  plat::Device::set(facts);
  plat::Reachability::shared()->startMonitoring();
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWWAN);

  std::vector<IMSigningRequest> signed_;
  auto environment = std::make_shared<IMPlatformAuthEnvironment>([&](const IMSigningRequest& request) {
    signed_.push_back(request);
    return std::optional<IMMacCredentials>(IMMacCredentials{"t", "n", "m"});
  });
  IMAuthRequestFiller filler(environment);
  auto request = filler.authRequest(42);
  plat::Device::reset();
  ASSERT_NE(request, nullptr);
  ASSERT_EQ(signed_.size(), 1u);
  EXPECT_EQ(signed_[0].host, IMAuthRequestFiller::kDefaultSigningHost);
  EXPECT_EQ(plat::Value::fromJSON(request->logininfo()),
            plat::Value::dictionary({{"device_name", "com.example.campus.Lab Phone@1700000000"},
                                     {"network_type", "WWAN"},
                                     {"version", "4.5"},
                                     {"encrypt", "0"}}));
  // Written to the store's file at once: a store read afresh from it knows the name.
  plat::UserDefaults reread(plat::UserDefaults::standard()->path());
  EXPECT_EQ(reread.stringForKey(IMAuthRequestFiller::kDeviceNameKey),
            "com.example.campus.Lab Phone@1700000000");
}

}  // namespace
