// The public-account provider: what it lists, searches and merges, the order in which clients
// and callers hear the user's operations, the server's notices, the weak client set, and the
// not-ready failure without an IM service.
#include <gtest/gtest.h>

#include <stdexcept>

#include "CommonTestSupport.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/common/PublicAccountInfoAdapter.h"
#include "im/ui/common/PublicAccountInfoCategory.h"
#include "rest/NSError+VXRHelper.h"
#include "support/LogCapture.h"

namespace {

using Client = IPublicAccountDataProviderClient;

std::string idText(std::optional<std::uint64_t> id) {
  return id ? std::to_string(*id) : "nil";
}

// Writes what it hears into a shared log.
class RecordingClient : public Client {
 public:
  RecordingClient(std::vector<std::string>& log, unsigned answers = ~0u) : log_(log), answers_(answers) {}
  unsigned answers() const override { return answers_; }
  void onPublicAccountSubscribed(const IPublicAccountInfoPtr& info, const plat::Error& error) override {
    log_.push_back("subscribed " + idText(info ? info->publicId() : std::nullopt) + (error ? " error" : ""));
  }
  void onPublicAccountUnsubscribed(std::optional<std::uint64_t> id, const plat::Error& error) override {
    log_.push_back("unsubscribed " + idText(id) + (error ? " error" : ""));
  }
  void onPublicAccountCollected(const IPublicAccountInfoPtr& info, const plat::Error& error) override {
    log_.push_back("collected " + idText(info ? info->publicId() : std::nullopt) + (error ? " error" : ""));
  }
  void onPublicAccountUncollected(std::optional<std::uint64_t> id, const plat::Error& error) override {
    log_.push_back("uncollected " + idText(id) + (error ? " error" : ""));
  }
  void onPublicAccountInfoChange(const IPublicAccountInfoPtr& info) override {
    log_.push_back("changed " + idText(info->publicId()) + " " + info->name().value_or(""));
  }
  void onPublicAccountCancel(const IPublicAccountInfoPtr& info) override {
    log_.push_back("cancel " + idText(info->publicId()));
  }
  void onPublicAccountConversationMuteSettingUpdate(const std::string& conversationId,
                                                    bool noDisburb) override {
    log_.push_back("mute " + conversationId + (noDisburb ? " on" : " off"));
  }

 private:
  std::vector<std::string>& log_;
  unsigned answers_;
};

class ThrowingClient : public Client {
 public:
  unsigned answers() const override { return kUnsubscribed; }
  void onPublicAccountUnsubscribed(std::optional<std::uint64_t>, const plat::Error&) override {
    throw std::runtime_error("client broke");
  }
};

IMSMessage::Ptr notice(std::int64_t notifyType, const plat::Value& info) {
  auto message = std::make_shared<IMSSystemMessage>();
  message->ext.set("notifyType", notifyType);
  message->content = info.toJSON();
  return message;
}

std::vector<std::uint64_t> ids(const std::vector<IPublicAccountInfoPtr>& infos) {
  std::vector<std::uint64_t> found;
  for (const auto& info : infos)
    found.push_back(info->publicId().value_or(0));
  return found;
}

class ProviderTest : public CommonUITest {
 protected:
  std::shared_ptr<PublicAccountDataProviderAdapter> provider =
      PublicAccountDataProviderAdapter::sharedInstance();
  std::vector<std::string> log;
  std::shared_ptr<RecordingClient> client = std::make_shared<RecordingClient>(log);
  IPublicAccountInfoPtr info(std::uint64_t id, const std::string& name = "") {
    return PublicAccountInfoAdapter::initWithOfficialAccount(officialAccount(id, name));
  }
  const IPublicAccountDataProvider::Failure logFailure = [this](const plat::Error& e) {
    log.push_back("failure " + vxr_errorCode(e).value_or("?"));
  };
};

TEST_F(ProviderTest, TheProviderRegistersWithIMWhenFirstUsed) {
  EXPECT_EQ(sdk->observer, provider);
  EXPECT_EQ(PublicAccountDataProviderAdapter::sharedInstance(), provider);
}

TEST_F(ProviderTest, TheListDropsOnlyInvisibleEnterpriseAccounts) {
  sdk->subscribed = {officialAccount(1, "", IMSOfficialAccount::kTypeEnterprise, true),
                     officialAccount(2, "", IMSOfficialAccount::kTypeEnterprise, false),
                     officialAccount(3, "", IMSOfficialAccount::kTypeSubscription, false),
                     officialAccount(4, "", IMSOfficialAccount::kTypeOther, true)};
  std::optional<std::vector<std::uint64_t>> listed;
  provider->getPublicAccountList([&](const auto& infos) { listed = ids(infos); }, logFailure);
  EXPECT_EQ(listed, (std::vector<std::uint64_t>{1, 3, 4}));
}

TEST_F(ProviderTest, AListFailureIsLoggedThenHandedOn) {
  LogCapture logs;
  sdk->listError = HTTPOperationHelper::errorWithCode("IMSDK/PSP_INIT");
  provider->getPublicAccountList([&](const auto&) { log.push_back("success"); }, logFailure);
  EXPECT_EQ(log, std::vector<std::string>{"failure IMSDK/PSP_INIT"});
  EXPECT_NE(logs.all().find("[zad.av.uvariz.ed.ui] getPublicAccountList error:"), std::string::npos);
}

TEST_F(ProviderTest, ABlankNameAnswersAtOnceWithNothingAndSendsNothing) {
  for (const std::string name : {"", "   ", "\t", " \t "}) {
    bool answered = false;
    provider->searchPublicAccountWithName(
        name, 0, 20,
        [&](const auto& infos, bool more) {
          answered = true;
          EXPECT_FALSE(infos.has_value());
          EXPECT_FALSE(more);
        },
        logFailure);
    EXPECT_TRUE(answered) << "[" << name << "]";
  }
  EXPECT_TRUE(sdk->calls.empty());
  provider->searchPublicAccountWithName(" news", 20, 10, nullptr, nullptr);
  EXPECT_EQ(sdk->calls, std::vector<std::string>{"search  news 20 10"});  // sent with its blank
}

TEST_F(ProviderTest, SearchAndRecommendedResultsCarryTheSubscribedCopy) {
  sdk->subscribed = {officialAccount(5, "mine")};
  sdk->pageAnswer = {officialAccount(6, "other"), officialAccount(5, "as the server has it")};
  sdk->pageMore = true;
  std::vector<IPublicAccountInfoPtr> found;
  bool more = false;
  const auto keep = [&](const auto& infos, bool hasMore) {
    found = infos.value_or(std::vector<IPublicAccountInfoPtr>{});
    more = hasMore;
  };
  for (int round = 0; round < 2; ++round) {
    if (round == 0)
      provider->searchPublicAccountWithName("a", 0, 2, keep, logFailure);
    else
      provider->getRecommendedPubliclAccounts(0, 2, keep, logFailure);
    sdk->answerAll();
    ASSERT_EQ(ids(found), (std::vector<std::uint64_t>{6, 5})) << round;
    EXPECT_EQ(found[1]->name(), std::optional<std::string>("mine")) << round;
    EXPECT_EQ(found[0]->name(), std::optional<std::string>("other")) << round;
    EXPECT_TRUE(found[1]->isEqual(*info(5, "anything")));
    EXPECT_TRUE(more);
    EXPECT_TRUE(provider->isSubscribedPublicAccount(found[1]));
    EXPECT_FALSE(provider->isSubscribedPublicAccount(found[0]));
  }
  EXPECT_FALSE(provider->isSubscribedPublicAccount(nullptr));
}

TEST_F(ProviderTest, ClientsHearFollowsBeforeTheCallerAndCollectsAfterIt) {
  provider->addClient(client);
  sdk->accountAnswer = officialAccount(7);
  sdk->idAnswer = 99;  // the server confirms another id than the one passed
  provider->subscribePublicAccount(
      info(7), [&](const auto& i) { log.push_back("block " + idText(i->publicId())); }, logFailure);
  provider->unsubscribePublicAccount(
      info(7), [&](auto id) { log.push_back("block " + idText(id)); }, logFailure);
  provider->collectPublicAccount(
      info(7), [&](const auto& i) { log.push_back("block " + idText(i->publicId())); }, logFailure);
  provider->unCollectPublicAccount(
      info(7), [&](auto id) { log.push_back("block " + idText(id)); }, logFailure);
  sdk->answerAll();
  EXPECT_EQ(log, (std::vector<std::string>{"subscribed 7", "block 7", "unsubscribed 99", "block 99",
                                           "block 7", "collected 7", "block 7", "uncollected 7"}));
  EXPECT_EQ(sdk->calls,
            (std::vector<std::string>{"subscribe 7", "unsubscribe 7", "collect 7", "uncollect 7"}));

  log.clear();
  sdk->operationError = HTTPOperationHelper::errorWithCode("IMP/REFUSED");
  provider->subscribePublicAccount(info(8), nullptr, logFailure);
  provider->unsubscribePublicAccount(info(8), nullptr, logFailure);
  provider->collectPublicAccount(info(8), nullptr, logFailure);
  provider->unCollectPublicAccount(info(8), nullptr, logFailure);
  sdk->answerAll();
  EXPECT_EQ(log,
            (std::vector<std::string>{"subscribed 8 error", "failure IMP/REFUSED", "unsubscribed 8 error",
                                      "failure IMP/REFUSED", "failure IMP/REFUSED", "collected 8 error",
                                      "failure IMP/REFUSED", "uncollected 8 error"}));
}

TEST_F(ProviderTest, ServerNoticesReachTheClientsThatAnswerThem) {
  provider->addClient(client);
  sdk->subscribed = {officialAccount(3, "three")};
  struct Case {
    std::int64_t type;
    plat::Value info;
    std::vector<std::string> heard;
  };
  using V = plat::Value;
  const std::vector<Case> cases = {
      {33, V::dictionary({{"psp_id", 3}}), {"subscribed 3"}},
      {33, V::dictionary({{"psp_id", 4}}), {}},  // not followed
      {34, V::dictionary({{"psp_id", "18446744073709551615"}}), {"unsubscribed 18446744073709551615"}},
      {34, V::dictionary({}), {}},
      {35, V::dictionary({{"psp_id", "3"}}), {"changed 3 three"}},
      {37, V::dictionary({{"psp_id", 3}}), {"cancel 3"}},
      {41, V::dictionary({{"convid", "g77"}, {"no_disturb", 1}}), {"mute g77 on"}},
      {41, V::dictionary({{"convid", "a3"}}), {"mute a3 off"}},
      {41, V::dictionary({{"no_disturb", 1}}), {}},
      {43, V::dictionary({{"psp_id", 3}}), {"collected 3"}},
      {43, V::dictionary({}), {}},
      {44, V::dictionary({{"psp_id", 3}}), {"uncollected 3"}},
      {36, V::dictionary({{"psp_id", 3}}), {}},
      {38, V::dictionary({{"psp_id", 3}}), {}},
      {39, V::dictionary({{"psp_id", 3}}), {}},
      {40, V::dictionary({{"psp_id", 3}}), {}},
      {42, V::dictionary({{"psp_id", 3}}), {}},
  };
  for (const auto& c : cases) {
    log.clear();
    provider->onMessageReceived(notice(c.type, c.info));
    EXPECT_EQ(log, c.heard) << c.type << " " << c.info.toJSON();
  }
  // Only system messages count.
  log.clear();
  auto text = std::make_shared<IMSMessage>();
  text->ext.set("notifyType", 33);
  text->content = V::dictionary({{"psp_id", 3}}).toJSON();
  provider->onMessageReceived(text);
  provider->onMessageReceived(nullptr);
  EXPECT_TRUE(log.empty());
}

TEST_F(ProviderTest, AReleasedClientHearsNothingAndAThrowingOneStopsNoOther) {
  LogCapture logs;
  auto quiet = std::make_shared<RecordingClient>(log, Client::kSubscribed);  // implements no unsubscribe
  auto thrower = std::make_shared<ThrowingClient>();
  {
    auto released = std::make_shared<RecordingClient>(log);
    provider->addClient(released);
  }
  provider->addClient(thrower);
  provider->addClient(client);
  provider->addClient(client);
  provider->addClient(quiet);
  EXPECT_EQ(provider->notifyCenter().responders().size(), 3u);

  provider->onMessageReceived(notice(34, plat::Value::dictionary({{"psp_id", 5}})));
  EXPECT_EQ(log, std::vector<std::string>{"unsubscribed 5"});
  EXPECT_NE(logs.all().find("[zad.av.uvariz.ed.ui] catch notifyServiceDelegate exception: client broke"),
            std::string::npos);

  provider->removeClient(client.get());
  log.clear();
  provider->onMessageReceived(notice(34, plat::Value::dictionary({{"psp_id", 5}})));
  EXPECT_TRUE(log.empty());
}

TEST_F(ProviderTest, WithoutAnIMServiceEveryOperationFailsAtOnceAsNotReady) {
  sdk->signedIn = false;
  provider->addClient(client);
  provider->getPublicAccountList([&](const auto&) { log.push_back("success"); }, logFailure);
  provider->searchPublicAccountWithName("a", 0, 20, nullptr, logFailure);
  provider->getRecommendedPubliclAccounts(0, 20, nullptr, logFailure);
  provider->subscribePublicAccount(info(1), nullptr, logFailure);
  provider->unsubscribePublicAccount(info(1), nullptr, logFailure);
  provider->collectPublicAccount(info(1), nullptr, logFailure);
  provider->unCollectPublicAccount(info(1), nullptr, logFailure);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "failure IMSDK/PSP_INIT", "failure IMSDK/PSP_INIT", "failure IMSDK/PSP_INIT",
                     "subscribed 1 error", "failure IMSDK/PSP_INIT", "unsubscribed 1 error",
                     "failure IMSDK/PSP_INIT", "failure IMSDK/PSP_INIT", "collected 1 error",
                     "failure IMSDK/PSP_INIT", "uncollected 1 error"}));
  EXPECT_EQ(provider->getSubscribedPublicAccountForPublicId(1), nullptr);

  // An info without an account names nothing to follow.
  sdk->signedIn = true;
  log.clear();
  const auto asked = sdk->calls.size();
  provider->subscribePublicAccount(PublicAccountInfoAdapter::initWithOfficialAccount(std::nullopt), nullptr,
                                   logFailure);
  provider->unCollectPublicAccount(nullptr, nullptr, logFailure);
  EXPECT_EQ(log, (std::vector<std::string>{"failure IMP/SERVICE_NO_PSP", "failure IMP/SERVICE_NO_PSP"}));
  EXPECT_EQ(sdk->calls.size(), asked);
}

TEST_F(ProviderTest, AnInfoReadsItsAccountAndIsEqualByPublicId) {
  auto account = officialAccount(11, "Campus News", IMSOfficialAccount::kTypeEnterprise, false);
  account.status = IMSOfficialAccount::kStatusCancelled;
  account.content = "daily";
  account.appId = "app-1";
  account.registerType = "GOVENMENT";
  const auto adapter = PublicAccountInfoAdapter::initWithOfficialAccount(account);
  EXPECT_EQ(adapter->publicId(), std::optional<std::uint64_t>(11));
  EXPECT_EQ(adapter->desc(), std::optional<std::string>("daily"));
  EXPECT_EQ(adapter->conversationId(), std::optional<std::string>("a11"));
  EXPECT_EQ(adapter->registerType(), std::optional<long>(2));
  EXPECT_TRUE(adapter->isCancel());
  EXPECT_TRUE(adapter->isEnterpriseisAccount());
  EXPECT_FALSE(adapter->isVisible());
  EXPECT_EQ(adapter->avatarUserInfo(), account);

  const std::vector<std::pair<std::string, std::optional<long>>> types = {{"PERSONAL", 1},
                                                                          {"MEDIA", 3},
                                                                          {"ENTERPRISE", 4},
                                                                          {"OTHERS", 5},
                                                                          {"EDUCATIONAL", 6},
                                                                          {"ASSOCIATION", 7},
                                                                          {"GOVERNMENT", std::nullopt},
                                                                          {"", std::nullopt}};
  for (const auto& [text, number] : types)
    EXPECT_EQ(PublicAccountInfoAdapter::registerTypeFromText(text), number) << text;

  const auto none = PublicAccountInfoAdapter::initWithOfficialAccount(std::nullopt);
  EXPECT_FALSE(none->publicId() || none->name() || none->conversationId() || none->registerType());
  EXPECT_FALSE(none->isAuth() || none->isVisible() || none->isCancel());
  EXPECT_TRUE(none->isEqual(*PublicAccountInfoAdapter::initWithOfficialAccount(std::nullopt)));
  EXPECT_TRUE(adapter->isEqual(*info(11, "another copy")));
  EXPECT_EQ(adapter->hash(), info(11)->hash());
  EXPECT_FALSE(adapter->isEqual(*info(12)));

  PublicAccountInfoCategory news("news"), same("news"), other("sport");
  EXPECT_TRUE(news == same);
  EXPECT_FALSE(news == other);
  EXPECT_EQ(news.hash(), same.hash());
}

TEST_F(ProviderTest, TheLastMessageArrivesOnTheMainQueueAndIsNotStored) {
  const auto adapter = PublicAccountInfoAdapter::initWithOfficialAccount(officialAccount(4));
  std::optional<std::string> text;
  adapter->getLastMessageWithCompletion([&](const auto& t) { text = t.value_or("nil"); });
  EXPECT_FALSE(text);
  ASSERT_TRUE(support::runMainUntil([&] { return text.has_value(); }));
  EXPECT_EQ(text, std::optional<std::string>("latest of a4"));
  EXPECT_FALSE(adapter->lastMessage());
}

}  // namespace
