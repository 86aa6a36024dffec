// A signed-in user's whole IM service: the real service manager and socket client against the
// scripted IM access server, the group, friend and IM tool services on a loopback REST server.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "im/sdk/contacts/IMSAppMenu.h"
#include "im/sdk/contacts/IMSContactsHosts.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/contacts/IMSMyFriends.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/contacts/IMSMyOfficialAccounts.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "im/sdk/core/connection/IMSocketClient.h"
#include "im/sdk/core/manager/IMCoreManager.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "im/sdk/core/manager/IMServiceManager.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/db/addressbook/IMGroupInfoDao.h"
#include "im/sdk/protocol/Common.pb.h"
#include "im/sdk/protocol/IMAddress.h"
#include "im/sdk/protocol/IMPlatformAuthEnvironment.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "im/sdk/protocol/IMSchemaMessage.h"
#include "im/sdk/protocol/Instant_messaging_server_methods.pb.h"
#include "im/sdk/services/IMContactsServiceLayer.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "platform/app/Application.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/URLProtocol.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "rest/NSError+VXRHelper.h"
#include "rest/VXRRestDao.h"
#include "support/FakeImServer.h"
#include "support/Gate.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCUser.h"

namespace {

constexpr std::uint64_t kUid = 1001;
constexpr std::uint32_t kLoginSecond = 1'767'600'000;
// An id the receive path counts as a server account.
constexpr const char* kServerAccount = "281474976720002";

// What the service observers are told on the main queue.
class Observer : public IMSObserver {
 public:
  void onConnectionStatusChange(std::int64_t status) override {
    std::lock_guard lock(mutex);
    statuses.push_back(status);
  }
  void onMessageReceived(const Message& message) override {
    std::lock_guard lock(mutex);
    received.push_back(message);
  }
  // The received system notices of that type.
  std::vector<Message> notices(std::int64_t type) {
    std::lock_guard lock(mutex);
    std::vector<Message> found;
    for (const auto& m : received) {
      const auto* notice = dynamic_cast<const IMSSystemMessage*>(m.get());
      if (notice && notice->notifyType() == type) found.push_back(m);
    }
    return found;
  }
  bool signedIn() {
    std::lock_guard lock(mutex);
    return !statuses.empty() && statuses.back() == 4;
  }

  std::mutex mutex;
  std::vector<std::int64_t> statuses;
  std::vector<Message> received;
};

impb::Uri point(const std::string& uid) {
  impb::UriResourceUserPoint resource;
  resource.set_uid(uid);
  resource.set_pointid(1);
  resource.set_platformtype(1);
  impb::Uri uri;
  uri.set_resourcetype(IMAddress::kResourceTypeUserPoint);
  uri.set_resourcedata(IMSchemaMessage::serialize(resource));
  return uri;
}

class IMContactsServiceLayerTest : public ::testing::Test {
 protected:
  IMContactsServiceLayerTest() {
    plat::Reachability::shared()->startMonitoring();
    IMOutPacketProtobufCreatManager::sharedManager()->setAuthEnvironment(
        std::make_shared<IMPlatformAuthEnvironment>([](const IMSigningRequest&) {
          return std::optional<IMMacCredentials>(IMMacCredentials{"token-1", "1700000000000:abcd", "mac=="});
        }));
    IMEnvironment::setImsHost(IMEnvironment::kProduction, {"http://127.0.0.1", im.port()});
    IMEnvironment::setFallbackHosts(IMEnvironment::kProduction, {});
    for (const auto service :
         {IMEnvironment::Service::Friends, IMEnvironment::Service::Groups, IMEnvironment::Service::CoreTool,
          IMEnvironment::Service::OfficialAccounts, IMEnvironment::Service::Agent,
          IMEnvironment::Service::Tool, IMEnvironment::Service::QRCode, IMEnvironment::Service::UserCenter})
      IMEnvironment::setServiceHost(service, IMEnvironment::kProduction, rest.baseUrl());
    IMSocketClient::install();
    IMContactsServiceLayer::install();

    answer("/v0.2/sync/entities/1001", R"({"group_rev":50})");
    answer("/v0.2/entities/1001/groups",
           R"({"total":1,"items":[{"group_info":{"gid":7,"gname":"Team","convid":"c7"},"member_grade":1,)"
           R"("cfg_mobile":"11"}]})");
    answer("/v0.2/api/conversations/policies/nodisturb", R"({"items":[{"convid":"c7","no_disturb":1}]})");
    answer("/v0.1/sync/revisions", R"({"tag_rev":1,"friend_rev":2,"blacklist_rev":3,"request_rev":0})");
    answer("/v0.1/tags/?", R"({"total":0,"items":[]})");
    answer("/v0.1/friends/?", R"({"total":1,"items":[{"uri":"2002","tag_id":0,"conv_id":"f2002"}]})");
    answer("/v0.1/blacklist/?", R"({"total":0,"items":[]})");
  }

  ~IMContactsServiceLayerTest() override {
    // The connection ends before anything is reset; the resets (the IM facade first, then the
    // service layer and what it was built on) may post their last words to the queues.
    IMSManager::currentManager().terminateIM();
    EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !im.hasClient(); }))
        << "the connection outlived the IM";
    plat::ResetRegistry::runAll();
    time.settle();
  }

  void answer(const std::string& path, std::string body) {
    rest.get(path, [body](const auto&, auto& response) {
      response.contentType = "application/json";
      response.body = body;
    });
  }

  void signIn() {
    auto& facade = IMSManager::currentManager();
    facade.setIMManager(kUid);
    facade.addObserver(observer);
    facade.startIM();
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return observer->signedIn(); }))
        << "no sign-in";
  }
  // Signed in, with the group list and the friends loaded.
  void signInSynced() {
    signIn();
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
      return !observer->notices(IMSMyGroups::kNoticeGroupListSynced).empty() &&
             !observer->notices(IMSMyGroups::kNoticeNoDisturbLoaded).empty() &&
             !observer->notices(IMSMyFriends::kNoticeFriends).empty();
    })) << "no sync";
  }

  // A system notice arriving live in the conversation `convId`.
  void arrive(const std::string& convId, const std::string& sender, const std::string& json,
              std::uint64_t inboxId, bool needsAck = true) {
    impb::InboxMsgArrivedNotify notice;
    *notice.mutable_senderuauri() = point(sender);
    notice.set_inboxmsgid(inboxId);
    notice.set_convmsgid(inboxId);
    notice.set_msgtime((std::uint64_t{kLoginSecond} + 10) << 32);
    notice.set_convtype(1);
    notice.set_read(false);
    notice.set_listen(false);
    notice.set_ack(needsAck);
    notice.set_content(json);
    im.sendNotice(IMProtocolMethods::kInboxMsgArrivedNotify, IMSchemaMessage::serialize(notice),
                  IMSchemaMessage::serialize(IMAddress::conversation(convId)));
  }

  std::size_t requestsTo(const std::string& path) const {
    std::size_t n = 0;
    for (const auto& request : rest.requests())
      n += request.path == path ? 1 : 0;
    return n;
  }

  TempSandbox sandbox;
  ManualClockScope time;
  FakeImServer im;
  LoopbackHttpServer rest;
  std::shared_ptr<Observer> observer = std::make_shared<Observer>();
};

}  // namespace

TEST_F(IMContactsServiceLayerTest, ASignedInUserHasGroupsAndFriends) {
  // Before anyone signs in a group object has no user and no stores.
  const auto unowned = IMSGroupObject::init(IMSGroup{7, "Team", "", "", 0, 1, 11, "c7"});
  EXPECT_EQ(unowned->uid(), 0u);
  EXPECT_FALSE(unowned->groupDB());
  EXPECT_FALSE(unowned->myGroups().lock());

  signInSynced();
  auto& facade = IMSManager::currentManager();
  const auto groups = facade.getMyGroups();
  const auto friends = facade.getMyFriends();
  ASSERT_TRUE(groups);
  ASSERT_TRUE(friends);
  EXPECT_EQ(groups, facade.currentServiceManager()->serviceLayer()->myGroups());
  EXPECT_EQ(groups->uid(), kUid);
  const auto group = groups->getGroupByGroupId(7);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->name, "Team");
  EXPECT_TRUE(friends->isMyFriend("2002"));
  // The list announcements only inform: they are not kept in any conversation.
  EXPECT_EQ(
      plat::Value::fromJSON(observer->notices(IMSMyGroups::kNoticeGroupListSynced)[0]->content)["isShow"]
          .integerValue(),
      0);

  // A group object made for the signed-in user works on that user's stores.
  const auto object = IMSGroupObject::init(*group);
  EXPECT_EQ(object->uid(), kUid);
  EXPECT_EQ(object->groupDB(), groups->groupDB());
  EXPECT_EQ(object->myGroups().lock(), groups);

  // Becoming active again brings the friends forward.
  const std::size_t before = requestsTo("/v0.1/sync/revisions");
  plat::NotificationCenter::defaultCenter()->post(plat::kApplicationDidBecomeActiveNotification);
  EXPECT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return requestsTo("/v0.1/sync/revisions") > before; }));
}

TEST_F(IMContactsServiceLayerTest, ConversationsResolveThroughTheGroupsAndTheFriends) {
  signInSynced();
  auto& facade = IMSManager::currentManager();
  const auto group = facade.getConversation("c7");
  ASSERT_TRUE(group);
  EXPECT_EQ(group->entityGroupType(), 1);
  EXPECT_EQ(group->groupId(), 7u);
  // The do-not-disturb list the group facade loaded reached the conversations.
  EXPECT_TRUE(group->isMuteNotification());
  EXPECT_EQ(facade.getConversationByGroup("7"), group);

  const auto person = facade.getConversation("f2002");
  ASSERT_TRUE(person);
  EXPECT_EQ(person->entityGroupType(), 0);
  ASSERT_TRUE(person->contactURI());
  EXPECT_EQ(person->contactURI()->uriString(), "2002");
  EXPECT_EQ(facade.getConversationByEntity(IMSURI::initWithStringUid("2002")), person);

  // Switching do-not-disturb goes to the IM tool service and is kept.
  rest.route("POST", "/v0.2/api/conversations/f2002/policies/nodisturb",
             [](const auto& request, auto& response) {
               response.contentType = "application/json";
               response.body = request.body;
             });
  std::atomic<bool> switched = false;
  person->setMuteNotification(
      true, [&](const plat::Value&) { switched = true; }, nullptr);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return switched.load(); }));
  EXPECT_TRUE(person->isMuteNotification());
  for (const auto& request : rest.requests()) {
    if (request.method == "POST") {
      EXPECT_EQ(plat::Value::fromJSON(request.body)["no_disturb"].stringValue(), "1");
    }
  }

  EXPECT_FALSE(facade.getConversationByGroup("8"));
  EXPECT_FALSE(facade.getConversationByGroup("not a number"));
}

// A chat with someone who is no friend yet needs the two-person group of the IM tool service. While
// the service holds its answer the main thread runs on; the service is asked once for two asks,
// and both are answered; then the device knows it. A refusal and an answer that knows none are told as
// failures.
TEST_F(IMContactsServiceLayerTest, AStrangersChatIsAskedOfTheServerWithoutHoldingTheMainThread) {
  signInSynced();
  const support::Gate held;
  rest.get(".*/group_p2p", [&, held](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
    const std::string to = request.param("to_uri");
    if (to == "3003") {
      held.wait();
    }
    if (to == "3004") {
      response.status = 500;
      response.contentType = "application/json";
      response.body = R"({"code":"IMCT/INTERNAL_ERROR","message":"down"})";
      return;
    }
    response.contentType = "application/json";
    response.body = to == "3003" ? R"({"total":1,"items":[{"gid":90,"convid":"p3003","member1":"1001",)"
                                   R"("member2":"3003","ctime":1}]})"
                                 : R"({"total":0,"items":[]})";
  });
  const auto asked = [&](const std::string& uri) {
    std::size_t n = 0;
    for (const auto& request : rest.requests())
      n += request.param("to_uri") == uri ? 1 : 0;
    return n;
  };
  auto& facade = IMSManager::currentManager();
  const auto stranger = IMSURI::initWithStringUid("3003");

  // The waiting form on the main thread answers what the device knows: nothing yet, unasked.
  EXPECT_FALSE(facade.getConversationByEntity(stranger));
  EXPECT_EQ(asked("3003"), 0u);

  std::vector<std::pair<std::shared_ptr<IMSConversation>, plat::Error>> answers;
  const auto record = [&](const std::shared_ptr<IMSConversation>& conversation, const plat::Error& error) {
    answers.emplace_back(conversation, error);
  };
  facade.findConversationByEntity(stranger, record);
  facade.findConversationByEntity(stranger, record);  // a second tap meanwhile
  // Held by the server: the main queue runs, the clock's settling would wait for the answer.
  ASSERT_TRUE(support::runMainUntil(support::Pump::MainQueue, [&] { return asked("3003") == 1; }));
  bool mainRan = false;
  plat::DispatchQueue::main()->async([&] { mainRan = true; });
  EXPECT_TRUE(support::runMainUntil(support::Pump::MainQueue, [&] { return mainRan; }));
  EXPECT_TRUE(answers.empty());
  held.open();
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !answers.empty(); }));
  time.settle();
  // Both asks are answered by the one lookup.
  ASSERT_EQ(answers.size(), 2u);
  ASSERT_TRUE(answers[0].first);
  EXPECT_EQ(answers[0].first->conversationID(), "p3003");
  EXPECT_EQ(answers[0].first->entityGroupType(), 0);
  EXPECT_EQ(answers[1].first, answers[0].first);
  EXPECT_FALSE(answers[1].second);
  EXPECT_EQ(asked("3003"), 1u);
  // Known now: the next ask answers at once, and so does the waiting form.
  facade.findConversationByEntity(stranger, record);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[2].first, answers[0].first);
  EXPECT_EQ(facade.getConversationByEntity(stranger), answers[0].first);
  EXPECT_EQ(asked("3003"), 1u);

  // A refusal, and a service that knows none: no conversation, with the failure to tell.
  for (const auto& [uri, code] : {std::pair<std::string, std::string>{"3004", "IMCT/INTERNAL_ERROR"},
                                  std::pair<std::string, std::string>{"3005", "IMSDK/NET_REQUEST_FAIL"}}) {
    SCOPED_TRACE(uri);
    answers.clear();
    facade.findConversationByEntity(IMSURI::initWithStringUid(uri), record);
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !answers.empty(); }));
    EXPECT_FALSE(answers[0].first);
    ASSERT_TRUE(answers[0].second);
    const auto info = vxr_VQJErrorInfo(answers[0].second);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->code, code);
    // Nothing was kept: asked again, the service is asked again.
    answers.clear();
    facade.findConversationByEntity(IMSURI::initWithStringUid(uri), record);
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !answers.empty(); }));
    EXPECT_EQ(asked(uri), 2u);
  }
}

// An official account's chat is laid out by what its partner is, which takes the agent service's
// record when the device holds none. A screen drawing the account on the main thread meanwhile
// finds it not yet classified (not an agent without a record) and is not held; the chat's lookup
// asks the service once for two asks and answers both after it answered; then the record is kept. A
// refusal and an answer without a record are told as failures, and asked again next time.
TEST_F(IMContactsServiceLayerTest, AnOfficialAccountsChatWaitsForItsAgentRecordWithoutHoldingTheMainThread) {
  answer("/v1.8/api/oas/users/1001/follows",
         R"({"items":[{"oa_id":31,"oa_name":"News","uri":281474976730005,"conv_id":9001,"type":"SUB",)"
         R"("status":"VERIFIED"},{"oa_id":32,"oa_name":"Sport","uri":281474976730006,"conv_id":9002,)"
         R"("type":"SUB","status":"VERIFIED"},{"oa_id":33,"oa_name":"Jobs","uri":281474976730007,)"
         R"("conv_id":9003,"type":"SUB","status":"VERIFIED"}]})");
  const support::Gate held;
  rest.get(".*/agents/users/.*",
           [&, held](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
             const std::string uri = request.path.substr(request.path.rfind('/') + 1);
             response.contentType = "application/json";
             if (uri == "281474976730005") {
               held.wait();
               response.body = R"({"uri":281474976730005,"agent":"PSP","agentuser":"31","cachename":"News"})";
             } else if (uri == "281474976730006") {
               response.status = 500;
               response.body = R"({"code":"IMCT/INTERNAL_ERROR","message":"down"})";
             } else {
               response.body = "{}";
             }
           });
  const auto asked = [&](const std::string& uri) {
    std::size_t n = 0;
    for (const auto& request : rest.requests())
      n += request.path.ends_with("/agents/users/" + uri) ? 1 : 0;
    return n;
  };
  signIn();
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    return !observer->notices(IMSMyOfficialAccounts::kNoticeListLoaded).empty();
  }));
  auto& facade = IMSManager::currentManager();
  const auto news = facade.getConversation("9001");
  ASSERT_TRUE(news && news->contactURI());
  const auto account = news->contactURI();

  // Drawn meanwhile: not classified yet, and not waited for.
  EXPECT_EQ(account->getURIType(), IMSURITypeUnknown);
  EXPECT_FALSE(account->agentUser());

  std::vector<std::pair<std::shared_ptr<IMSConversation>, plat::Error>> answers;
  const auto record = [&](const std::shared_ptr<IMSConversation>& conversation, const plat::Error& error) {
    answers.emplace_back(conversation, error);
  };
  facade.findConversation("9001", record);
  facade.findConversation("9001", record);  // a second tap meanwhile
  ASSERT_TRUE(support::runMainUntil(support::Pump::MainQueue, [&] { return asked("281474976730005") >= 1; }));
  bool mainRan = false;
  plat::DispatchQueue::main()->async([&] { mainRan = true; });
  EXPECT_TRUE(support::runMainUntil(support::Pump::MainQueue, [&] { return mainRan; }));
  EXPECT_TRUE(answers.empty());
  held.open();
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !answers.empty(); }));
  time.settle();
  // Both asks are answered by the one lookup.
  ASSERT_EQ(answers.size(), 2u);
  for (const auto& [found, error] : answers) {
    EXPECT_EQ(found, news);
    EXPECT_FALSE(error);
  }
  EXPECT_EQ(account->uriType(), IMSURITypeOfficialAccount);
  // Kept: the next ask answers at once, without the service.
  const std::size_t before = asked("281474976730005");
  facade.findConversation("9001", record);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[2].first, news);
  EXPECT_EQ(asked("281474976730005"), before);

  for (const auto& [convId, uri, code] :
       {std::tuple<std::string, std::string, std::string>{"9002", "281474976730006", "IMCT/INTERNAL_ERROR"},
        std::tuple<std::string, std::string, std::string>{"9003", "281474976730007", ""}}) {
    SCOPED_TRACE(uri);
    answers.clear();
    facade.findConversation(convId, record);
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !answers.empty(); }));
    EXPECT_FALSE(answers[0].first);
    ASSERT_TRUE(answers[0].second);
    // The service's own refusal keeps its code; an answer that is no agent record is a failure
    // of the answer's shape.
    if (!code.empty()) {
      const auto info = vxr_VQJErrorInfo(answers[0].second);
      ASSERT_TRUE(info);
      EXPECT_EQ(info->code, code);
    }
    const std::size_t first = asked(uri);
    answers.clear();
    facade.findConversation(convId, record);
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !answers.empty(); }));
    EXPECT_GT(asked(uri), first);
  }
}

TEST_F(IMContactsServiceLayerTest, AServerGroupNoticeChangesTheGroupAndReachesTheObservers) {
  signInSynced();
  const auto groups = IMSManager::currentManager().getMyGroups();
  const std::string renamed =
      R"({"cmd":"GRP_INFO_CHANGED","info":{"gid":7,"gname":"Renamed","convid":"c7","tag":2}})";

  // A person cannot rename the user's groups: the notice is shown as it came, nothing changes.
  arrive("c7", "2002", renamed, 500);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    std::lock_guard lock(observer->mutex);
    return !observer->received.empty() && observer->received.back()->content == renamed;
  }));
  EXPECT_EQ(groups->getGroupByGroupId(7)->name, "Team");

  arrive("c7", kServerAccount, renamed, 501);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !observer->notices(23).empty(); }));
  const auto notice = observer->notices(23)[0];
  EXPECT_EQ(notice->conversationId, "c7");
  const auto shown = plat::Value::fromJSON(notice->content);
  EXPECT_EQ(shown["gname"].stringValue(), "Renamed");
  EXPECT_EQ(shown["gid"].unsignedLongLongValue(), 7u);
  EXPECT_EQ(groups->getGroupByGroupId(7)->name, "Renamed");
  // Received notices are acknowledged to the server on the acknowledgement timer's next tick.
  time.advance(std::chrono::seconds(1));
  EXPECT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return !im.requests(IMProtocolMethods::kAckInboxMsg).empty(); }));
}

TEST_F(IMContactsServiceLayerTest, FriendNoticesPassTheGroupHandlerOnToTheFriends) {
  // The display name comes from the user centre's cache of user information.
  auto bob = std::make_shared<UCUser>();
  bob->setUid(2002);
  bob->setNickName("Bob");
  UCEUserInfoCache::sharedUserInfoCache()->updateUserInfo(bob, 2002, false);
  signInSynced();
  const auto friends = IMSManager::currentManager().getMyFriends();
  ASSERT_TRUE(friends->isMyFriend("2002"));

  arrive("c7", kServerAccount, R"({"cmd":"NTF_FRD_DELETE","uri":"2002"})", 600);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !observer->notices(5).empty(); }));
  EXPECT_FALSE(friends->isMyFriend("2002"));
  EXPECT_EQ(plat::Value::fromJSON(observer->notices(5)[0]->content)["uriName"].stringValue(), "Bob");
}

TEST_F(IMContactsServiceLayerTest, EachStartReloadsTheOfficialAccountsAndTheMenus) {
  const std::string follows = "/v1.8/api/oas/users/1001/follows";
  answer(follows, R"({"items":[{"oa_id":31,"oa_name":"News","uri":281474976730005,"conv_id":9001,)"
                  R"("type":"SUB","status":"VERIFIED"}]})");
  answer("/v0.1/menus", R"({"items":[{"name":"Vote"}]})");
  answer("/v0.1/group_menus", R"({"items":[{"name":"Poll"},{"name":"Files"}]})");
  signIn();
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    return !observer->notices(IMSMyOfficialAccounts::kNoticeListLoaded).empty();
  }));
  auto& facade = IMSManager::currentManager();
  const auto accounts = facade.getMyOfficialAccounts();
  ASSERT_TRUE(accounts);
  ASSERT_EQ(accounts->myOfficialAccounts().size(), 1u);
  EXPECT_TRUE(facade.getIMSQCode());

  // The conversation with a followed account resolves to it.
  const auto conversation = facade.getConversation("9001");
  ASSERT_TRUE(conversation);
  EXPECT_EQ(conversation->entityGroupType(), 0);
  ASSERT_TRUE(conversation->contactURI());
  EXPECT_EQ(conversation->contactURI()->uriString(), "281474976730005");

  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    const auto person = IMSAppMenu::sharedMenu().p2pMenus("1001");
    const auto group = IMSAppMenu::sharedMenu().grpMenus("1001");
    return person && group && person->size() == 1 && group->size() == 2;
  }));

  // Signing out ends the user's services; the next start loads the list again.
  facade.stopIM();
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !im.hasClient(); }));
  EXPECT_EQ(facade.managerCount(), 0u);
  facade.setIMManager(kUid);
  EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return requestsTo(follows) >= 2; }));
  EXPECT_NE(facade.getMyOfficialAccounts(), accounts);
}

TEST_F(IMContactsServiceLayerTest, OnlyAllowedEventsFromServerNoticesReachTheContainer) {
  std::mutex mutex;
  std::vector<std::string> raised;
  IMContactsServiceLayer::Settings settings;
  settings.allowedEventNames = {"refresh"};
  settings.triggerEvent = [&](const std::string& name, const plat::Value&) {
    std::lock_guard lock(mutex);
    raised.push_back(name);
  };
  IMContactsServiceLayer::install(std::move(settings));
  signInSynced();

  arrive("c7", kServerAccount, IMSMessage::composeContent("event/json", R"({"event_name":"signout"})"), 700,
         false);
  arrive("c7", kServerAccount, IMSMessage::composeContent("event/json", R"({"event_name":"refresh"})"), 701,
         false);
  // The notices are handled in order: once the allowed one is raised, the other has been passed.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    std::lock_guard lock(mutex);
    return std::find(raised.begin(), raised.end(), "refresh") != raised.end();
  }));
  std::lock_guard lock(mutex);
  EXPECT_EQ(raised, std::vector<std::string>{"refresh"});
}
