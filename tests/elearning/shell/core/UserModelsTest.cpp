/*
 * Runs the user, account and login-report models against the loopback server and checks what they
 * send, how they turn the answer into records and what they store. A test scripts the server,
 * calls firstPage(), lets settle() empty the queues and then compares server.requests() with the
 * model's result. Answers arrive with names such as real_name and are read under recased ones such
 * as RealName. The account set in the constructor decides where cached records go; the daily login
 * report also depends on the manual clock and the device's time zone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "appframework/ObjectStore.h"
#include "appframework/TextDigest.h"
#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/account/sdk/OZBSDKSettings.h"
#include "elearning/shell/core/AccountMappingModel.h"
#include "elearning/shell/core/AddLoginInfoModel.h"
#include "elearning/shell/core/AddLoginInfoResponse.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "elearning/shell/core/GetThirdUidFromUserIdModel.h"
#include "elearning/shell/core/GetUserIdByUidModel.h"
#include "elearning/shell/core/GetUserIdFromThirdModel.h"
#include "elearning/shell/core/OZBAccountSyntonaeModel.h"
#include "elearning/shell/core/UserInfoModel.h"
#include "elearning/shell/core/UserLoginLogModel.h"
#include "elearning/shell/core/ZUQGetImImageId.h"
#include "platform/app/Device.h"
#include "platform/files/Keychain.h"
#include "platform/files/UserDefaults.h"

namespace {

using appfw::MessageState;

// A screen that reads a result of the model it observes when it hears of a success.
class Screen : public appfw::MessageResponder {
 public:
  bool respondsToApiRoutine() const override { return true; }
  // The result is read on success only, so seen keeps the value of the last success through later
  // failures. A test that needs just the states leaves read unset.
  void ApiRoutine(appfw::Message& message) override {
    states.push_back(message.state());
    if (message.succeed() && read) seen = read();
  }
  std::vector<MessageState> states;
  std::function<std::string()> read;
  std::string seen;
};

// Gives the content of the first body part with that name. The marker "<absent>" tells a part that
// was not sent from one sent empty.
std::string part(const LoopbackHttpRequest& request, const std::string& name) {
  for (const auto& p : request.parts)
    if (p.name == name) return p.content;
  return "<absent>";
}

class UserModelsTest : public ElearningCoreTest {
 protected:
  UserModelsTest() {
    serveFromLoopback();
    setAccount("ann");
  }
  // Puts the token straight into the keychain, archived as property-list text under the account
  // client's service and item name, so no sign-in call is needed and server.requests() holds only
  // the calls under test.
  static void storeToken(const std::string& access) {
    OZBTokenObject token;
    token.accessToken = access;
    token.refreshToken = "r";
    token.expireIn = 3600;
    const std::string xml = token.archive().toPropertyList();
    EXPECT_TRUE(plat::Keychain::shared()->set(OZBSDKSettings::current().keychainService,
                                              OZBSDK::kTokenItemName, plat::Data(xml.begin(), xml.end())));
  }
  // Turns a Shanghai wall-clock time into UTC by taking off eight hours. The offset may be
  // negative: hour 0 on 1 January 2025 becomes 16:00 UTC on 31 December 2024. Only the clock is
  // set here; the device's time zone has to be set separately by the test.
  void setLocalTime(int year, unsigned month, unsigned day, int hour) {
    using namespace std::chrono;
    const auto utc = sys_days(std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)) +
                     hours(hour - 8);  // the device is in Asia/Shanghai
    time.clock().setWallTime(time_point_cast<system_clock::duration>(utc));
  }

  std::shared_ptr<Screen> screen = std::make_shared<Screen>();
};

TEST_F(UserModelsTest, TheUserRecordIsReadFromTheRecasedAnswerAndCachedPerAccount) {
  server.respond(
      "POST", "/main/v1/P1/user/getuserinfo", 200,
      R"({"user_id": 5, "user_logo": "a.png", "real_name": "Ann Lee", "email": "a@x", "id_card": "110"})");
  auto model = appfw::Model::modelWithObserver<UserInfoModel>(screen);
  screen->read = [&] { return model->userInfo() ? model->userInfo()->RealName() : ""; };
  model->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_EQ(screen->states, (std::vector<MessageState>{MessageState::Sending, MessageState::Succeed}));
  EXPECT_EQ(screen->seen, "Ann Lee");  // the model had the result before the screen was told
  // Recasing drops the underscores and capitalises each word: user_id is read as UserId, id_card
  // as IdCard. The number stays a number.
  EXPECT_EQ(model->userInfo()->UserId(), plat::Value(5));
  EXPECT_EQ(model->userInfo()->IdCard(), "110");
  // For this POST the project id travels as a body part, not in the query as with the project
  // request.
  EXPECT_EQ(part(server.requests().at(0), "app_id"), "P1");

  auto again = appfw::Model::create<UserInfoModel>();
  // This key holds the class name and the account but no project id, so the record is shared by
  // all projects of an account.
  EXPECT_EQ(again->getCacheKey(), appfw::md5Upper("UserInfoModel&ann"));
  again->loadCache();
  ASSERT_TRUE(again->userInfo());
  EXPECT_EQ(again->userInfo()->UserLogo(), "a.png");
  setAccount("bob");
  again->loadCache();
  // Loading for an account without an entry clears the record that the same model held for ann, so
  // one user's data does not show under another.
  EXPECT_FALSE(again->userInfo());

  // A failure keeps what the model had.
  setAccount("ann");
  // The account is ann's again before the failing call, so the kept record is compared under the
  // account it was fetched for.
  server.respond("POST", "/main/v1/P1/user/getuserinfo", 500, "{}");
  screen->states.clear();
  model->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_EQ(screen->states.back(), MessageState::Failed);
  EXPECT_EQ(model->userInfo()->RealName(), "Ann Lee");
}

TEST_F(UserModelsTest, TheAccountOfTheServiceIsTheTraineeBaseOfTheAnswer) {
  server.respond(
      "POST", "/main/v2/user/ozbaccountsyntonae", 200,
      R"({"create_new": 1, "trainee_base": {"real_name": "Ann", "acc_solution": "uap", "user_logo": "l"}})");
  auto model = appfw::Model::modelWithObserver<OZBAccountSyntonaeModel>(screen);
  model->firstPage();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(model->accountData());
  // The record is the nested trainee_base object; create_new lies beside it in the answer and is
  // not part of the record.
  EXPECT_EQ(model->accountData()->AccSolution(), "uap");
  const auto sent = server.requests().at(0);
  // The same project id is sent under two names, projectId and app_id.
  EXPECT_EQ(part(sent, "projectId"), "P1");
  EXPECT_EQ(part(sent, "app_id"), "P1");

  auto again = appfw::Model::create<OZBAccountSyntonaeModel>();
  // A second model instance reads the record without a request, which shows that the nested object
  // was cached in a form that can be read back.
  again->loadCache();
  ASSERT_TRUE(again->accountData());
  EXPECT_EQ(again->accountData()->RealName(), "Ann");
}

TEST_F(UserModelsTest, IdMappingsAndReportsSendTheirPathsAndParameters) {
  server.respond("POST", "/main/v6/user/getuseridbyuid", 200, R"({"host_1": 91})");
  server.respond("POST", "/main/v2/user/mapping", 200, R"({"passport_pemra_user_name": "ann.lee"})");
  server.respond("POST", "/main/v6/P1/user/check", 200, R"({"anything": 1})");
  server.respond("POST", "/main/v3/P1/8/target/AddUserLoginLog", 200, R"({"result": 1})");

  auto fromThird = appfw::Model::create<GetUserIdFromThirdModel>();
  fromThird->setOpenIds("host_1");
  fromThird->firstPage();
  auto mapping = appfw::Model::create<AccountMappingModel>();
  // The slash needs no escaping here, because the key is sent as a body part and not as a path
  // segment.
  mapping->setKey("k/1");
  mapping->firstPage();
  auto check = appfw::Model::modelWithObserver<GetUserIdByUidModel>(screen);
  check->setThirdUId("t1");
  check->firstPage();
  auto report = appfw::Model::create<UserLoginLogModel>();
  report->setTargetId(8);
  report->firstPage();
  report->firstPage();  // not cancelled: both reports go
  ASSERT_TRUE(settle());

  const auto requests = server.requests();
  // One request each for the three lookups and two for the report, five in all.
  ASSERT_EQ(requests.size(), 5u);
  // Four models send independently, so the requests are grouped by path and the checks do not rely
  // on their order of arrival. A path that was never requested makes at() throw, which fails the
  // test.
  std::map<std::string, std::vector<LoopbackHttpRequest>> byPath;
  for (const auto& r : requests)
    byPath[r.target].push_back(r);
  const auto& third = byPath.at("/main/v6/user/getuseridbyuid").at(0);
  EXPECT_EQ(part(third, "openIds"), "host_1");
  EXPECT_EQ(part(third, "solutionCode"), "uapfortolm");
  const auto& map = byPath.at("/main/v2/user/mapping").at(0);
  EXPECT_EQ(part(map, "key"), "k/1");
  EXPECT_EQ(part(map, "mapping"), "5001");
  EXPECT_EQ(part(byPath.at("/main/v6/P1/user/check").at(0), "type"), "3");
  EXPECT_EQ(part(byPath.at("/main/v6/P1/user/check").at(0), "thirdUId"), "<absent>");
  ASSERT_EQ(byPath.at("/main/v3/P1/8/target/AddUserLoginLog").size(), 2u);
  EXPECT_EQ(part(byPath.at("/main/v3/P1/8/target/AddUserLoginLog").at(0), "terminalType"), "2");

  // Recasing reaches keys that are data too: the id asked for as "host_1" has to be looked up as
  // "Host1".
  EXPECT_EQ(fromThird->content()["Host1"], plat::Value(91));
  ASSERT_TRUE(mapping->mappingData());
  // The server's answer is a flat object, yet the fields are reached through Data(): the model
  // reads the whole body as the content of that member.
  ASSERT_TRUE(mapping->mappingData()->Data());
  EXPECT_EQ(mapping->mappingData()->Data()->PassportPemraUserName(), "ann.lee");
  EXPECT_EQ(screen->states.back(), MessageState::Succeed);  // the check is read by its state only
  // The answer to a report leaves no entries in the model, even on success.
  EXPECT_TRUE(report->dataArr().empty());
}

TEST_F(UserModelsTest, ThirdUidsWithAListTravelInTheQueryWithTheTokenKeptOutOfTheTrace) {
  // The token contains "&" and "=" on purpose. Unescaped, "tok&en=1" would split into the token
  // "tok" and a parameter named "en"; in the query it has to read tok%26en%3D1.
  storeToken("tok&en=1");
  server.respond("POST", "/main/v6/user/getuidbyuserid", 200, R"({"u_7": "h7"})");
  auto model = appfw::Model::create<GetThirdUidFromUserIdModel>();
  // The list mixes strings with a number and includes a space, to show that each element is turned
  // into text and escaped.
  model->setUserIdsArr(plat::Value::array({"a", 7, "c d"}));
  model->setUserIds("a,7");
  model->firstPage();
  ASSERT_TRUE(settle());
  const auto sent = server.requests().at(0);
  // Each element becomes a userIds parameter of its own, in reverse order: "a", 7, "c d" is sent
  // as "c d", 7, "a".
  EXPECT_EQ(sent.target,
            "/main/v6/user/getuidbyuserid?solutionCode=uapfortolm&accessToken=tok%26en%3D1"
            "&userIds=c%20d&userIds=7&userIds=a");
  // The text from setUserIds() still goes in the body when a list is given, while solutionCode
  // moves to the query and is missing from the body.
  EXPECT_EQ(part(sent, "userIds"), "a,7");
  EXPECT_EQ(part(sent, "solutionCode"), "<absent>");
  EXPECT_EQ(model->contentDic()["U7"], plat::Value("h7"));
  // The logged address keeps the parameter's name with an empty value.
  EXPECT_NE(joinedLog().find("accessToken=&userIds=c%20d"), std::string::npos);
  // The search is case-sensitive, so the name "accessToken" in the log does not match "tok"; only
  // the token's own text would.
  EXPECT_EQ(joinedLog().find("tok"), std::string::npos);

  // An empty list still asks by query; no list asks by parameters.
  model->setUserIdsArr(plat::Value::array());
  model->firstPage();
  model->setUserIdsArr(plat::Value());
  model->firstPage();
  ASSERT_TRUE(settle());
  const auto later = server.requests();
  ASSERT_EQ(later.size(), 3u);
  std::vector<std::string> targets = {later[1].target, later[2].target};
  // Both calls were queued together and may arrive in either order. Sorting puts the address
  // without a query first, since a string sorts before any longer one that starts with it.
  std::sort(targets.begin(), targets.end());
  EXPECT_EQ(targets[0], "/main/v6/user/getuidbyuserid");
  EXPECT_EQ(targets[1], "/main/v6/user/getuidbyuserid?solutionCode=uapfortolm&accessToken=tok%26en%3D1");
  for (const auto& r : later)
    if (r.target == "/main/v6/user/getuidbyuserid") {
      // Without a list the parameters are back in the body.
      EXPECT_EQ(part(r, "solutionCode"), "uapfortolm");
    }
}

TEST_F(UserModelsTest, TheLoginReportGoesOnceADayPerUserAndTrainWhateverItsOutcome) {
  auto facts = plat::Device::current();
  // The marker holds a local date, so the zone has to agree with the one setLocalTime() assumes.
  facts.timeZone = "Asia/Shanghai";
  plat::Device::set(facts);
  OZBUserObject user;
  user.userID = 42;
  ASSERT_TRUE(OZBSDK::saveUserInfo(user));
  server.respond("POST", "/main/v3/P1/t1/target/AddUserLoginLog", 500, "{}");
  server.respond("POST", "/main/v3/P1/t2/target/AddUserLoginLog", 200, "{}");

  // 31 December 2024 lies in the first week of 2025: the marker is the calendar date.
  setLocalTime(2024, 12, 31, 23);
  auto model = appfw::Model::create<AddLoginInfoModel>();
  model->setTrainId("t1");
  model->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requestCount(), 1u);
  // The marker's key is the user id, "aaa" and the train id: 42, "aaa" and "t1" give "42aaat1". It
  // exists although the server answered 500, because the day counts as reported once the call was
  // made.
  const auto marker = appfw::ObjectStore::readObject<AddLoginInfoResponse>("42aaat1");
  ASSERT_TRUE(marker);
  // A week-based year would give "20251231" here.
  EXPECT_EQ(marker->result(), "20241231");

  model->firstPage();  // failed, but already reported today
  model->setTrainId("t2");
  model->firstPage();  // another train goes at once
  ASSERT_TRUE(settle());
  // Two requests after three calls: the second call for t1 sent nothing, and t2 has a marker of
  // its own.
  ASSERT_EQ(server.requestCount(), 2u);
  EXPECT_EQ(server.requests().at(1).target, "/main/v3/P1/t2/target/AddUserLoginLog");
  EXPECT_EQ(part(server.requests().at(1), "terminalType"), "2");

  // One hour later by local time, but 16:00 UTC is still 31 December. A date taken in UTC would
  // repeat "20241231" and hold this report back.
  setLocalTime(2025, 1, 1, 0);
  model->setTrainId("t1");
  model->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requestCount(), 3u);
  // The new date replaces the old one under the same key, so there is one marker per user and
  // train, not one per day.
  EXPECT_EQ(appfw::ObjectStore::readObject<AddLoginInfoResponse>("42aaat1")->result(), "20250101");
}

TEST_F(UserModelsTest, AnImageAddressIsOneQueryValueAndAFailureLeavesEmptyResults) {
  server.respond("POST", "/job/v1/im_material/images", 200,
                 R"({"material_id": "m1", "source_id": "s1", "md5": "ABC"})");
  auto model = appfw::Model::create<ZUQGetImImageId>();
  // The address carries its own query and fragment. Unescaped, "&app_id=evil" would become a
  // parameter of the request itself and "#f" would be cut off as a fragment.
  model->getIMImageUrlByUrl("http://img.example/a b.png?x=1&app_id=evil#f");
  ASSERT_TRUE(settle());
  const auto sent = server.requests().at(0);
  EXPECT_EQ(sent.target,
            "/job/v1/im_material/"
            "images?image_url=http%3A%2F%2Fimg.example%2Fa%20b.png%3Fx%3D1%26app_id%3Devil%23f");
  // Decoding the parameter gives back the address character for character, and the request's own
  // app_id stays "P1" in the body.
  EXPECT_EQ(sent.param("image_url"), "http://img.example/a b.png?x=1&app_id=evil#f");
  EXPECT_EQ(part(sent, "app_id"), "P1");
  EXPECT_EQ(model->material_id(), "m1");
  EXPECT_EQ(model->source_id(), "s1");
  EXPECT_EQ(model->md5(), "ABC");

  server.respond("POST", "/job/v1/im_material/images", 500, "{}");
  model->getIMImageUrlByUrl("http://img.example/b.png");
  // Checked before the queue runs: the call itself clears the earlier "m1", so a caller cannot
  // take the previous image's id for the new one while the request is under way.
  EXPECT_EQ(model->material_id(), "");
  ASSERT_TRUE(settle());
  // The failure leaves the fields empty, unlike UserInfoModel, which keeps its last record when a
  // call fails.
  EXPECT_EQ(model->material_id(), "");
  EXPECT_EQ(model->source_id(), "");
  EXPECT_EQ(model->md5(), "");
}

}  // namespace
