/*
 * Checks the shared CommonData object against the preference store behind it: which values survive
 * a new process, which belong to one account and which live in memory only. Where persistence
 * matters, a test writes through one instance, calls restart() and reads through the next.
 * Account-bound values depend on the last-login entry in UserDefaults, so setAccount() or
 * clearAccount() changes what the same object answers, without a restart. The remaining tests
 * cover avatar addresses, the comparison of project ids and the user record taken from the account
 * client.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "appframework/TextDigest.h"
#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "platform/base/SharedInstance.h"
#include "platform/files/UserDefaults.h"

namespace {

class CommonDataTest : public ElearningCoreTest {
 protected:
  static void clearAccount() {
    EXPECT_TRUE(plat::UserDefaults::standard()->removeObject(BaseModel::kLastLoginAccountKey));
  }
  // A new process: the shared object is made again, the stored keys stay.
  static std::shared_ptr<CommonData> restart() {
    // Callers must go on with the returned pointer: one taken earlier still refers to the old
    // object and its in-memory fields.
    plat::SharedInstance<CommonData>::reset();
    return CommonData::sharedInstance();
  }
  // courseType is a number among strings, so the round trip through the store also shows that
  // value types are kept.
  static std::shared_ptr<ContinueStudyInfo> course(const std::string& id) {
    return appfw::ActiveObject::fromDictionaryAs<ContinueStudyInfo>(plat::Value::dictionary(
        {{"courseId", id}, {"courseType", 2}, {"chapterId", "c9"}, {"fileId", "f1"}}));
  }
};

TEST_F(CommonDataTest, SharedFlagsStartAsOnAFreshInstallationAndOutliveTheProcess) {
  auto data = CommonData::sharedInstance();
  EXPECT_EQ(data, CommonData::sharedInstance());
  EXPECT_TRUE(data->isFirstRunApp());
  EXPECT_FALSE(data->hasUserLogin());
  EXPECT_FALSE(data->isDownloadInAllNetwork());
  EXPECT_TRUE(data->isShowContinueStudyInfo);
  EXPECT_FALSE(data->getLastLoginUserId());
  EXPECT_FALSE(data->m_HaveNewVersion);

  data->setNoFirstRunApp();
  data->setIsDownloadInAllNetwork(true);
  // The switch is stored as the number 1 or 0, not as a boolean; switching it off writes 0 and
  // does not remove the key.
  EXPECT_EQ(plat::UserDefaults::standard()->objectForKey(CommonData::kDownloadNoWifiKey), plat::Value(1));
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(true, CommonData::kUserLoginKey));
  data->setLastLoginUserId("host-7");
  // The setter fills thirdUid in memory as well; after the restart below the field is empty until
  // something sets it again.
  EXPECT_EQ(data->thirdUid, "host-7");

  data = restart();
  EXPECT_FALSE(data->isFirstRunApp());
  EXPECT_TRUE(data->hasUserLogin());
  EXPECT_TRUE(data->isDownloadInAllNetwork());
  EXPECT_FALSE(data->thirdUid);
  data->setIsDownloadInAllNetwork(false);
  EXPECT_EQ(plat::UserDefaults::standard()->objectForKey(CommonData::kDownloadNoWifiKey), plat::Value(0));
  EXPECT_FALSE(data->isDownloadInAllNetwork());
}

TEST_F(CommonDataTest, TheLastTargetAndTheCourseToContinueBelongToTheAccount) {
  setAccount("ann");
  auto data = CommonData::sharedInstance();
  // The two keys join their parts in opposite order: account first for the target, account last
  // for the course. A changed order or separator would give another digest, and entries already
  // stored would no longer be found.
  EXPECT_EQ(data->getLastStudyTargetIdKey(), appfw::md5Upper("ann&lastUserTrain"));
  EXPECT_EQ(data->getSaveUserContinueStudyInfoKey(), appfw::md5Upper("ContinueStudyInfo&ann"));
  EXPECT_TRUE(data->getLastStudyTargetId().isNull());
  EXPECT_FALSE(data->getUserContinueStudyInfo());

  data->setLastStudyTargetId(12);
  data->setUserContinueStudyInfo(course("c1"));

  // Read back at the next start, for the same account only.
  data = restart();
  EXPECT_EQ(data->getLastStudyTargetId(), plat::Value(12));
  // The field is read with no getUserContinueStudyInfo() call since the restart, so the new
  // instance has already loaded the course by itself.
  ASSERT_TRUE(data->continueStudyInfo);
  EXPECT_EQ(data->continueStudyInfo->courseId(), "c1");
  EXPECT_EQ(data->continueStudyInfo->courseType(), plat::Value(2));
  EXPECT_EQ(data->continueStudyInfo->fileId(), "f1");

  setAccount("bob");
  // The same object now answers for bob: the key is built from the current account at each call.
  EXPECT_TRUE(data->getLastStudyTargetId().isNull());
  EXPECT_FALSE(data->getUserContinueStudyInfo());
  // The getter also replaces the field, so a lookup that finds nothing drops ann's course from
  // memory.
  EXPECT_FALSE(data->continueStudyInfo);

  // Emptying the field leaves the stored entry as it was.
  setAccount("ann");
  ASSERT_TRUE(data->getUserContinueStudyInfo());
  data->setUserContinueStudyInfo(nullptr);
  EXPECT_FALSE(data->continueStudyInfo);
  ASSERT_TRUE(data->getUserContinueStudyInfo());
  EXPECT_EQ(data->continueStudyInfo->chapterId(), "c9");

  // Without an account the keys still name one place.
  clearAccount();
  // A missing account enters the digest as the text "(null)".
  EXPECT_EQ(data->getLastStudyTargetIdKey(), appfw::md5Upper("(null)&lastUserTrain"));
  data->setLastStudyTargetId("t-x");
  EXPECT_EQ(data->getLastStudyTargetId(), plat::Value("t-x"));
  // A null target reads back as null, unlike the course above, whose stored entry outlives a null.
  data->setLastStudyTargetId(plat::Value());
  EXPECT_TRUE(data->getLastStudyTargetId().isNull());
}

TEST_F(CommonDataTest, QuestionAvatarsKeepWholeAddressesAndResolveStoredPaths) {
  AppConfig::shareInstance()->userLogoUrlBase = "https://cdn.example/logo/";
  const auto data = CommonData::sharedInstance();
  const struct {
    const char* logo;
    const char* expected;
  } cases[] = {
      {"http://a.example/u/1.png", "http://a.example/u/1.png"},
      {"https://a.example/u/1.png", "https://a.example/u/1.png"},
      {"/upload/2016/7.jpg", "https://cdn.example/logo/7.jpg"},
      {"7.jpg", "https://cdn.example/logo/7.jpg"},
      {"upload/dir/", "https://cdn.example/logo/dir"},
      {"", "https://cdn.example/logo/"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(data->getFullQAUserLogo(c.logo), c.expected) << c.logo;
}

TEST_F(CommonDataTest, LoginReportsAreRememberedPerAccountForTheRunOnly) {
  auto data = CommonData::sharedInstance();
  // With no account there is nothing to file the report under, so the call leaves the dictionary
  // empty.
  data->saveUserAddLoginLogSuccess();
  EXPECT_TRUE(data->addUserLoginLogDic.empty());
  EXPECT_FALSE(data->isUserAddLoginLogSuccess());

  setAccount("ann");
  EXPECT_FALSE(data->isUserAddLoginLogSuccess());
  data->saveUserAddLoginLogSuccess();
  EXPECT_TRUE(data->isUserAddLoginLogSuccess());
  setAccount("bob");
  EXPECT_FALSE(data->isUserAddLoginLogSuccess());

  // Back to ann, whose report was remembered, so that the false answer comes from the restart and
  // not from the account.
  setAccount("ann");
  EXPECT_FALSE(restart()->isUserAddLoginLogSuccess());
}

TEST_F(CommonDataTest, CustomerProjectsAreRecognisedByTheTrimmedProjectId) {
  const auto config = AppConfig::shareInstance();
  const auto data = CommonData::sharedInstance();
  config->projectId = "";
  EXPECT_FALSE(data->isCustomOr3rdPartAcount());  // unconfigured customer ids match nothing

  config->projectId_ZUQ = "123";
  config->projectId_Tolm = "777";
  config->projectId = " 123 \n";
  EXPECT_TRUE(data->isCustomOr3rdPartAcount());
  config->projectId = "\t777";
  EXPECT_TRUE(data->isCustomOr3rdPartAcount());
  // "1234" begins with the configured "123": the whole id has to match, not a prefix.
  config->projectId = "1234";
  EXPECT_FALSE(data->isCustomOr3rdPartAcount());
}

TEST_F(CommonDataTest, TheUserComesFromTheAccountClient) {
  const auto data = CommonData::sharedInstance();
  EXPECT_FALSE(data->getUserInfo());
  OZBUserObject user;
  user.userID = 42;
  user.userName = "ann";
  ASSERT_TRUE(OZBSDK::saveUserInfo(user));
  // The same object had no user a moment ago, so the user is not fixed when CommonData is made.
  ASSERT_TRUE(data->getUserInfo());
  EXPECT_EQ(data->getUserInfo()->userID, 42);
}

}  // namespace
