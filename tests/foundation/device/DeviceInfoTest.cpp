#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/categories/ZXUDataEncrypt.h"
#include "foundation/device/ZXUBundleProduct.h"
#include "foundation/device/ZXUDeviceHelper.h"
#include "foundation/device/ZXUDeviceIdentifier.h"
#include "foundation/device/ZXUSystemInfo.h"
#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/files/Bundle.h"
#include "platform/media/AudioSession.h"

namespace {

class DeviceInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    plat::Device::reset();
    plat::Bundle::resetMain();
    plat::Application::resetShared();
    ZXUSystemInfo::resetAppIdentifierCache();
  }
  static void setFacts(const std::function<void(plat::DeviceFacts&)>& change) {
    auto facts = plat::Device::current();
    change(facts);
    plat::Device::set(facts);
  }
  static void setScreen(double width, double height, double scale) {
    setFacts([&](auto& f) {
      f.screenWidth = width;
      f.screenHeight = height;
      f.screenScale = scale;
    });
  }
};

TEST_F(DeviceInfoTest, AddressesForDiallingMessagesAndMail) {
  struct Case {
    bool (*open)(const std::optional<std::string>&);
    std::optional<std::string> text;
    bool opened;
    const char* address;  // what the application was asked to open, nullptr for nothing
  } cases[] = {
      {zxu_dialPhone, "tel://1", true, "tel://1"},
      {zxu_dialPhone, "123", true, "tel://123"},
      {zxu_dialPhone, "+86 138-0000", true, "tel://+86%20138-0000"},
      {zxu_dialPhone, "", false, nullptr},
      {zxu_dialPhone, std::nullopt, false, nullptr},
      {zxu_sendSMS, "10086", true, "sms://10086"},
      {zxu_sendEMail, "a b@c.com", true, "mailto://a%20b@c.com"},
      {zxu_sendEMail, "", true, "mailto://"},  // 9 characters pass the length test
  };
  for (const auto& c : cases) {
    plat::Application::resetShared();
    EXPECT_EQ(c.open(c.text), c.opened) << c.text.value_or("(none)");
    const auto opened = plat::Application::shared().openedURLs();
    if (c.address) {
      EXPECT_EQ(opened, std::vector<std::string>{c.address});
    } else {
      EXPECT_TRUE(opened.empty()) << c.text.value_or("(none)");
    }
  }
  plat::Application::shared().setCanOpenScheme("tel", false);
  EXPECT_FALSE(zxu_dialPhone("123"));
}

TEST_F(DeviceInfoTest, CameraPermission) {
  using Auth = plat::DeviceFacts::CameraAuthorization;
  for (const auto& [auth, expected] :
       {std::pair{Auth::Authorized, true}, std::pair{Auth::NotDetermined, true},
        std::pair{Auth::Restricted, true}, std::pair{Auth::Denied, false}}) {
    setFacts([&](auto& f) { f.cameraAuthorization = auth; });
    EXPECT_EQ(zxu_canAccessCamera(), expected) << static_cast<int>(auth);
  }
  setFacts([](auto& f) { f.hasCameraAuthorizationQuery = false; });
  EXPECT_TRUE(zxu_canAccessCamera());
}

TEST_F(DeviceInfoTest, Identifiers) {
  setFacts([](auto& f) { f.identifierForVendor = "A1B2C3D4-0000-4000-8000-000000000001"; });
  plat::Bundle::main().setBundleIdentifier("com.jw.test");
  EXPECT_EQ(zxu_uniqueGlobalDeviceIdentifier(), zxu_md5String("A1B2C3D4-0000-4000-8000-000000000001"));
  EXPECT_EQ(zxu_uniqueDeviceIdentifier(), zxu_md5String("A1B2C3D4-0000-4000-8000-000000000001com.jw.test"));
  EXPECT_EQ(zxu_uniqueGlobalDeviceIdentifier()->size(), 32u);

  // Without a vendor identifier the address of "en0" is the source (Linux machines rarely have
  // one; then there is no global identifier and the per-application one digests "(null)").
  setFacts([](auto& f) { f.identifierForVendor.clear(); });
  if (const auto en0 = macaddress("en0")) {
    EXPECT_EQ(zxu_uniqueGlobalDeviceIdentifier(), zxu_md5String(*en0));
  } else {
    EXPECT_FALSE(zxu_uniqueGlobalDeviceIdentifier());
    EXPECT_EQ(zxu_uniqueDeviceIdentifier(), zxu_md5String("(null)com.jw.test"));
  }
  EXPECT_EQ(macaddress("lo"), "00:00:00:00:00:00");
}

TEST_F(DeviceInfoTest, VersionNumbers) {
  const std::pair<const char*, std::int64_t> cases[] = {
      {"2.3.1", 2030100},   {"2.3", 2030000},   {"2", 2000000},
      {"10.1.2", 10010200}, {"1.0.0", 1000000}, {"3.10", 3100000},
      {"1.2.3.4", 1020304}, {"2.x.1", 2000100}, {"0.0", 0},
      {"a.b", 0},           {"-1", 0},          {"", 0},
  };
  for (const auto& [version, expected] : cases) {
    plat::Bundle::main().setShortVersion(version);
    EXPECT_EQ(zxu_applicationVersionInt(), expected) << version;
  }
  plat::Bundle::main().setShortVersion("3.0.0");
  plat::Bundle::main().setBuild("300");
  EXPECT_EQ(zxu_shortVersionString(), "3.0.0");
  EXPECT_EQ(zxu_versionString(), "300");
  EXPECT_EQ(ZXUSystemInfo::appShortVersion(), "3.0.0");
  EXPECT_EQ(ZXUSystemInfo::appVersion(), "300");
}

TEST_F(DeviceInfoTest, DisplayNameFallsBackInOrder) {
  auto& bundle = plat::Bundle::main();
  EXPECT_EQ(zxu_displayNameString(), "campus");  // the bundle name alone
  bundle.setLocalizedStrings("InfoPlist", plat::Value::dictionary({{"CFBundleName", "Campus (localised)"}}));
  EXPECT_EQ(zxu_displayNameString(), "Campus (localised)");
  bundle.setInfoDictionaryValue("CFBundleDisplayName", "Campus Display");
  EXPECT_EQ(zxu_displayNameString(), "Campus Display");
  bundle.setLocalizedStrings("InfoPlist", plat::Value::dictionary({{"CFBundleDisplayName", "校园"}}));
  EXPECT_EQ(zxu_displayNameString(), "校园");
}

TEST_F(DeviceInfoTest, SystemAndApplicationFacts) {
  setFacts([](auto& f) {
    f.systemName = "iOS";
    f.systemVersion = "9.3";
    f.model = "iPod touch";
  });
  EXPECT_EQ(ZXUSystemInfo::OSVersion(), "iOS 9.3");
  EXPECT_EQ(ZXUSystemInfo::deviceModel(), "iPod touch");
  EXPECT_TRUE(ZXUSystemInfo::isDevicePhone());
  EXPECT_FALSE(ZXUSystemInfo::isDevicePad());
  setFacts([](auto& f) { f.model = "IPAD"; });
  EXPECT_TRUE(ZXUSystemInfo::isDevicePad());
  EXPECT_EQ(ZXUSystemInfo::singleton(), ZXUSystemInfo::singleton());

  plat::Bundle::main().setBundleIdentifier("com.jw.first");
  EXPECT_EQ(ZXUSystemInfo::appIdentifier(), "com.jw.first");
  plat::Bundle::main().setBundleIdentifier("com.jw.second");
  EXPECT_EQ(ZXUSystemInfo::appIdentifier(), "com.jw.first");  // kept from the first read

  EXPECT_FALSE(ZXUSystemInfo::appSchema());
  plat::Bundle::main().setInfoDictionaryValue(
      "CFBundleURLTypes",
      plat::Value::array({
          plat::Value::dictionary(
              {{"CFBundleURLName", "weixin"}, {"CFBundleURLSchemes", plat::Value::array({""})}}),
          plat::Value::dictionary(
              {{"CFBundleURLName", "main"}, {"CFBundleURLSchemes", plat::Value::array({"campus"})}}),
          plat::Value::dictionary(
              {{"CFBundleURLName", "qq"}, {"CFBundleURLSchemes", plat::Value::array({"tencent1"})}}),
      }));
  EXPECT_EQ(ZXUSystemInfo::appSchema(), "campus");  // the first non-empty first scheme
  EXPECT_EQ(ZXUSystemInfo::appSchema("qq"), "tencent1");
  EXPECT_FALSE(ZXUSystemInfo::appSchema("weixin"));
  EXPECT_FALSE(ZXUSystemInfo::appSchema("none"));
}

TEST_F(DeviceInfoTest, ScreenClasses) {
  struct Case {
    const char* model;
    double width, height, scale;
    bool phoneOnly;
    bool phone35, phoneRetina35, phoneRetina4, pad, padRetina;
  } cases[] = {
      {"iPhone", 320, 480, 1, true, true, false, false, false, false},
      {"iPhone", 320, 480, 2, true, false, true, false, false, false},
      {"iPhone", 320, 568, 2, true, false, false, true, false, false},
      {"iPhone", 568, 320, 2, true, false, false, true, false, false},  // landscape
      {"iPhone", 375, 667, 2, true, false, false, false, false, false},
      {"iPad", 768, 1024, 1, true, true, false, false, true, false},    // phone app, scaled
      {"iPad", 768, 1024, 1, false, false, false, false, true, false},  // universal app
      {"iPad", 768, 1024, 2, true, false, true, false, false, true},
      {"iPad", 320, 568, 2, true, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    setFacts([&](auto& f) { f.model = c.model; });
    setScreen(c.width, c.height, c.scale);
    plat::Bundle::main().setInfoDictionaryValue("LSRequiresIPhoneOS", c.phoneOnly);
    const std::string label = std::string(c.model) + " " + std::to_string(c.width) + "x" +
                              std::to_string(c.height) + "@" + std::to_string(c.scale) +
                              (c.phoneOnly ? " phone-only" : "");
    EXPECT_EQ(ZXUSystemInfo::isPhone35(), c.phone35) << label;
    EXPECT_EQ(ZXUSystemInfo::isPhoneRetina35(), c.phoneRetina35) << label;
    EXPECT_EQ(ZXUSystemInfo::isPhoneRetina4(), c.phoneRetina4) << label;
    EXPECT_EQ(ZXUSystemInfo::isPhone(), c.phone35 || c.phoneRetina35 || c.phoneRetina4) << label;
    EXPECT_EQ(ZXUSystemInfo::isPad(), c.pad) << label;
    EXPECT_EQ(ZXUSystemInfo::isPadRetina(), c.padRetina) << label;
  }
  setScreen(320, 568, 2);
  EXPECT_TRUE(ZXUSystemInfo::isScreenSize(1136, 640));
  setFacts([](auto& f) { f.screenHasCurrentMode = false; });
  EXPECT_FALSE(ZXUSystemInfo::isScreenSize(640, 1136));
}

}  // namespace

namespace {

class DeviceAudioTest : public ::testing::Test {
 protected:
  DeviceAudioTest() {
    plat::AudioSession::resetShared();
    session = plat::AudioSession::sharedInstance();
  }
  ~DeviceAudioTest() override { plat::AudioSession::resetShared(); }
  std::shared_ptr<plat::AudioSession> session;
};

TEST_F(DeviceAudioTest, RecordPermissionFollowsTheUsersAnswer) {
  using Permission = plat::AudioSession::RecordPermission;
  session->setRecordPermission(Permission::Granted);
  EXPECT_TRUE(zxu_canRecord());
  session->setRecordPermission(Permission::Denied);
  EXPECT_FALSE(zxu_canRecord());

  // Not asked yet: asking happens here, and a refusal is answered at once.
  session->setRecordPermission(Permission::Undetermined);
  session->setPermissionAnswer(false);
  EXPECT_FALSE(zxu_canRecord());
  EXPECT_EQ(session->recordPermission(), Permission::Denied);
  session->setRecordPermission(Permission::Undetermined);
  session->setPermissionAnswer(true);
  EXPECT_TRUE(zxu_canRecord());
  EXPECT_EQ(session->recordPermission(), Permission::Granted);
}

TEST_F(DeviceAudioTest, OnlyWiredHeadphonesCountAsAHeadset) {
  EXPECT_FALSE(zxu_isHeadsetPluggedIn());
  session->setAttachedOutput(plat::AudioSession::kPortHeadphones);
  EXPECT_TRUE(zxu_isHeadsetPluggedIn());
  session->setAttachedOutput(plat::AudioSession::kPortBluetoothA2DP);
  EXPECT_FALSE(zxu_isHeadsetPluggedIn());
  session->setAttachedOutput("");
  EXPECT_FALSE(zxu_isHeadsetPluggedIn());
}

}  // namespace
