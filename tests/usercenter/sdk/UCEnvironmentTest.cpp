/*
 * Exercises the static settings that turn an environment number and a version number into the user
 * centre's current URLs. Selecting a number picks a set of addresses, and the URL getters join
 * each server with a version suffix. A custom dictionary can replace the set, provided it is
 * complete. The settings are shared by the whole process, so the tests that read the starting
 * values need them unaltered by an earlier test.
 */
#include "usercenter/sdk/UCEnvironment.h"

#include <gtest/gtest.h>

#include "UCTestSupport.h"

namespace {

using Kind = UCEnvironmentKind;

// Tests here rely on the starting state without setting it themselves: environment 4 (Production),
// version number 5 and API text "v0.93".
class UCEnvironmentTest : public UserCenterTest {};

// Builds a complete, valid custom set with a different port per server, so that a mixed-up address
// shows in the expected URL. The first address has a path and a trailing slash, to check that
// joining keeps "/uc" and adds no second slash. Each call returns a new dictionary, which the
// fault test alters row by row.
plat::Value customURLs() {
  return plat::Value::dictionary({
      {UCEnvironment::kCustomUserCenterServerURLKey, "http://127.0.0.1:8001/uc/"},
      {UCEnvironment::kCustomCSsessionServerURLKey, "http://127.0.0.1:8002"},
      {UCEnvironment::kCustomAvatarServerURLKey, "http://127.0.0.1:8003"},
      {UCEnvironment::kCustomAvatarCDNServerURLKey, "http://127.0.0.1:8004"},
      {UCEnvironment::kCustomAvatarInstanceKey, "custom_instance"},
  });
}

TEST_F(UCEnvironmentTest, NumbersSelectTheirAddressSets) {
  // Where the CDN address of a row comes from under the default settings.
  enum class CDN { PreProductionAvatar, AWSAvatar, ReserveCDN, ProductionCDN };
  // The CDN is named by its source instead of by text, because it often comes from another kind's
  // addresses: number 5 is ProductionB but uses the avatar server of PreProduction.
  struct Case {
    std::int64_t number;
    Kind kind;
    CDN cdn;
    const char* instance;
  };
  // 6, 9, 15, 17 and -1 stand for numbers without an address set. They get Production's addresses,
  // yet the number reported back stays the one that was set.
  const Case cases[] = {
      {0, Kind::Development, CDN::PreProductionAvatar, "preproduction_content_cscommon"},
      {1, Kind::Debug, CDN::PreProductionAvatar, "preproduction_content_cscommon"},
      {2, Kind::PreProduction, CDN::PreProductionAvatar, "preproduction_content_cscommon"},
      {3, Kind::PressureTest, CDN::PreProductionAvatar, "preproduction_content_cscommon"},
      {4, Kind::Production, CDN::ProductionCDN, "cscommon"},
      {5, Kind::ProductionB, CDN::PreProductionAvatar, "preproduction_content_cscommon"},
      {6, Kind::Production, CDN::ProductionCDN, "cscommon"},
      {9, Kind::Production, CDN::ProductionCDN, "cscommon"},
      {10, Kind::AWS, CDN::AWSAvatar, "cscommon"},
      {15, Kind::Production, CDN::ProductionCDN, "cscommon"},
      {16, Kind::Reserve, CDN::ReserveCDN, "cscommon"},
      {17, Kind::Production, CDN::ProductionCDN, "cscommon"},
      {-1, Kind::Production, CDN::ProductionCDN, "cscommon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    UCEnvironment::setServiceEnvironment(2);  // a known avatar server before each row
    UCEnvironment::setServiceEnvironment(c.number);
    const UCEnvironmentAddresses set = UCEnvironment::addresses(c.kind);
    EXPECT_EQ(UCEnvironment::currentServiceEnvironment(), c.number);
    // Only the API URL follows the service version; the session, avatar and CDN URLs end in a
    // fixed "/v0.1".
    EXPECT_EQ(UCEnvironment::currentAPIURL(), set.apiServer + "/v0.93");
    EXPECT_EQ(UCEnvironment::currentCSsessionURL(), set.csSessionServer + "/v0.1");
    // Number 3 brings no avatar server of its own, so the one in force before it stays. Since each
    // row first selects 2, the expected value is PreProduction's avatar server, whatever the order
    // of the rows.
    const std::string avatar = c.kind == Kind::PressureTest
                                   ? UCEnvironment::addresses(Kind::PreProduction).avatarServer  // kept
                                   : set.avatarServer;
    EXPECT_EQ(UCEnvironment::currentAvatarURL(), avatar + "/v0.1");
    const std::string cdn =
        c.cdn == CDN::PreProductionAvatar ? UCEnvironment::addresses(Kind::PreProduction).avatarServer
        : c.cdn == CDN::AWSAvatar         ? UCEnvironment::addresses(Kind::AWS).avatarServer
        : c.cdn == CDN::ReserveCDN        ? UCEnvironment::addresses(Kind::Reserve).avatarCDNServer
                                          : UCEnvironment::addresses(Kind::Production).avatarCDNServer;
    EXPECT_EQ(UCEnvironment::currentAvatarCDNURL(), cdn + "/v0.1");
    EXPECT_EQ(UCEnvironment::currentAvatarInstance(), c.instance);
  }
}

TEST_F(UCEnvironmentTest, StartsOnProductionAndAddressesAreSettings) {
  EXPECT_EQ(UCEnvironment::currentServiceEnvironment(), 4);
  EXPECT_EQ(UCEnvironment::currentAPIURL(), UCEnvironment::addresses(Kind::Production).apiServer + "/v0.93");
  EXPECT_EQ(UCEnvironment::currentAvatarInstance(), "cscommon");

  // The addresses are replaced before 10 is selected. The first one shows up in the API URL and
  // the fourth in the CDN URL, so a CDN address given for AWS is used, whereas the default
  // settings answer with the AWS avatar server.
  UCEnvironment::setAddresses(Kind::AWS, {"http://127.0.0.1:9000/", "http://127.0.0.1:9001",
                                          "http://127.0.0.1:9002", "http://127.0.0.1:9003", "aws_instance"});
  UCEnvironment::setServiceEnvironment(10);
  EXPECT_EQ(UCEnvironment::currentAPIURL(), "http://127.0.0.1:9000/v0.93");  // no second "/"
  EXPECT_EQ(UCEnvironment::currentAvatarCDNURL(), "http://127.0.0.1:9003/v0.1");
  EXPECT_EQ(UCEnvironment::currentAvatarInstance(), "aws_instance");

  // A server of blanks counts as absent just as an empty one does: the getter gives nullopt
  // instead of a bare "/v0.93".
  UCEnvironment::setAddresses(Kind::Debug, {" ", "", "", "", ""});
  UCEnvironment::setServiceEnvironment(1);
  EXPECT_EQ(UCEnvironment::currentAPIURL(), std::nullopt);
  EXPECT_EQ(UCEnvironment::currentCSsessionURL(), std::nullopt);
}

// The starting text "v0.93" is not the one that number 5 maps to: setting 5 explicitly gives
// "v0.91". Numbers outside 1 to 6, here 0, 7 and -2, give "v0.3" and are still reported back
// unchanged.
TEST_F(UCEnvironmentTest, VersionNumbersSelectTheVersionText) {
  EXPECT_EQ(UCEnvironment::currentServiceVersion(), 5);
  EXPECT_EQ(UCEnvironment::currentAPIVersion(), "v0.93");
  const std::pair<std::int64_t, const char*> cases[] = {{1, "v0.6"}, {2, "v0.7"},  {3, "v0.8"},
                                                        {4, "v0.9"}, {5, "v0.91"}, {6, "v0.93"},
                                                        {0, "v0.3"}, {7, "v0.3"},  {-2, "v0.3"}};
  for (const auto& [number, text] : cases) {
    UCEnvironment::setServiceVersion(number);
    EXPECT_EQ(UCEnvironment::currentServiceVersion(), number);
    EXPECT_EQ(UCEnvironment::currentAPIURL(),
              UCEnvironment::addresses(Kind::Production).apiServer + "/" + text);
  }
}

// Setting custom URLs also switches the environment number to the custom one, INT64_MAX, so no
// separate selection is needed.
TEST_F(UCEnvironmentTest, CustomAddressesReplaceTheWholeSet) {
  UCEnvironment::setServiceURLs(customURLs());
  EXPECT_EQ(UCEnvironment::currentServiceEnvironment(), UCEnvironment::kCustomEnvironment);
  EXPECT_EQ(UCEnvironment::currentServiceEnvironment(), INT64_MAX);
  EXPECT_EQ(UCEnvironment::currentAPIURL(), "http://127.0.0.1:8001/uc/v0.93");
  EXPECT_EQ(UCEnvironment::currentCSsessionURL(), "http://127.0.0.1:8002/v0.1");
  EXPECT_EQ(UCEnvironment::currentAvatarURL(), "http://127.0.0.1:8003/v0.1");
  EXPECT_EQ(UCEnvironment::currentAvatarCDNURL(), "http://127.0.0.1:8004/v0.1");
  EXPECT_EQ(UCEnvironment::currentAvatarInstance(), "custom_instance");

  // The CDN address can be replaced on its own afterwards and takes effect at once.
  UCEnvironment::setUCServerAvatarCDNURLKey("http://127.0.0.1:8005");
  EXPECT_EQ(UCEnvironment::currentAvatarCDNURL(), "http://127.0.0.1:8005/v0.1");

  // A null value is ignored without an exception, unlike a dictionary that lacks a key.
  UCEnvironment::setServiceURLs(plat::Value());  // nothing
  EXPECT_EQ(UCEnvironment::currentAPIURL(), "http://127.0.0.1:8001/uc/v0.93");
}

// Starts from environment 2, which differs from both the default and the custom one, so a partly
// applied set would show in the checks after the exception.
TEST_F(UCEnvironmentTest, AFaultyCustomSetChangesNothing) {
  UCEnvironment::setServiceEnvironment(2);
  const auto before = UCEnvironment::currentAPIURL();
  // One fault per row: a missing key, blanks, an empty string and a number where text is needed.
  const struct {
    const char* key;
    plat::Value value;
  } faults[] = {
      {UCEnvironment::kCustomAvatarInstanceKey, plat::Value()},
      {UCEnvironment::kCustomUserCenterServerURLKey, "  "},
      {UCEnvironment::kCustomAvatarServerURLKey, ""},
      {UCEnvironment::kCustomCSsessionServerURLKey, 12},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.key);
    plat::Value urls = customURLs();
    // Null is a marker here: the key is erased, so the row tests absence and not a stored null.
    if (fault.value.isNull()) {
      urls.erase(fault.key);
    } else {
      urls[fault.key] = fault.value;
    }
    // Caught by hand because the exception's name, key and message are all checked. ADD_FAILURE
    // does not return, so the state checks below run even if nothing was thrown.
    try {
      UCEnvironment::setServiceURLs(urls);
      ADD_FAILURE() << "no exception";
    } catch (const UCEnvironmentException& e) {
      EXPECT_STREQ(e.name(), "UCEnvironmentExceptionName");
      EXPECT_EQ(e.key(), fault.key);
      EXPECT_EQ(std::string(e.what()), std::string("设定地址需要提供key为【") + fault.key + "】的值");
    }
    EXPECT_EQ(UCEnvironment::currentServiceEnvironment(), 2);
    EXPECT_EQ(UCEnvironment::currentAPIURL(), before);
    EXPECT_EQ(UCEnvironment::currentAvatarInstance(), "preproduction_content_cscommon");
  }
}

}  // namespace
