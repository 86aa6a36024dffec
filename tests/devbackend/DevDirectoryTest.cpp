// Friend and group writes through the client's own calls over real sockets, seen from the other
// side through the IM access server (raw IM connections) and the services' lists; refusals that
// change nothing; and the state across a restart and a reset.
#include "devbackend/DevDirectory.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <mutex>

#include "DevBackendFixture.h"
#include "RawImClient.h"
#include "container/KQPComponentBase.h"
#include "devbackend/DevAvatars.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/contacts/IMSMyFriends.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/contacts/MyFriendCoreMessageHandle.h"
#include "im/sdk/contacts/MyFriendsUri.h"
#include "im/sdk/contacts/MyGroupsCoreMessageHandle.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "im/sdk/db/addressbook/IMGroupDataBaseManager.h"
#include "im/sdk/db/addressbook/IMGroupInfoDao.h"
#include "im/sdk/db/addressbook/IMGroupMemberDao.h"
#include "im/sdk/services/IMContactsServiceLayer.h"
#include "rest/VXRExtraErrorInfo.h"
#include "support/TempSandbox.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

constexpr std::uint64_t kAlice = 1001, kBob = 1002, kCarol = 1003, kDave = 1004, kErin = 1005;

// The shipped seed's school asks for every friendship to be approved; these walks are of a school
// that lets its people befriend at once, as the client asks.
DevSeed seedWithoutApproval() {
  auto seed = *DevSeed::load(DevSeed::defaultPath());
  seed.friendPolicies.clear();
  return seed;
}

class DevDirectoryTest : public DevBackendTest {
 protected:
  DevDirectoryTest() : DevBackendTest(seedWithoutApproval()) {
    // What the app does with the endpoints file and at the IM services' set-up.
    const auto endpoints = plat::Value::fromJSON(backend.endpoints());
    const auto environment = KQPComponentBase::getEnvironmnent();
    IMEnvironment::setServiceHost(IMEnvironment::Service::Groups, environment,
                                  endpoints["im_services"]["groups"].stringValue());
    IMEnvironment::setServiceHost(IMEnvironment::Service::Friends, environment,
                                  endpoints["im_services"]["friends"].stringValue());
    MyFriendsUri::setup();
    IMContactsServiceLayer::registerSigningHosts();
  }
  ~DevDirectoryTest() override {
    time.settle();
    UCDelegateObject::singleton()->addServiceHostSource(IMContactsServiceLayer::kSigningHostSourceName,
                                                        nullptr);
    IMEnvironment::resetSettings();
  }

  void signInAs(const std::string& name) {
    // The previous user's work after its sign-in finishes before the next user signs in.
    time.settle();
    plat::Error error;
    ASSERT_TRUE(signIn(name, name + "-pass", &error)) << name << ": " << error.localizedDescription();
  }

  std::unique_ptr<RawImClient> imAs(std::uint64_t uid) {
    auto client = std::make_unique<RawImClient>(backend.im().port());
    const auto answer = client->answer(client->signIn(
        uid, RawImClient::credentials(backend.sessions().issue(uid), backend.sessions().now())));
    EXPECT_TRUE(answer && answer->errCode == 0);
    return client;
  }

  // The pushed messages and notices whose content holds `needle`: as soon as `wanted` are there,
  // or after `bound` (with `wanted` 0, to see that none comes). The bound is generous: a busy
  // machine may take seconds to push.
  static std::size_t pushed(RawImClient& client, const std::string& needle, std::size_t wanted = 1,
                            std::chrono::milliseconds bound = std::chrono::seconds(30)) {
    std::size_t count = 0;
    support::runMainUntil(
        support::Pump::None,
        [&] {
          count = 0;
          for (const auto& notice :
               client.notices(DevImWire::kInboxNoticeMethod, 0, std::chrono::milliseconds(0)))
            if (notice.find(needle) != std::string::npos) ++count;
          return wanted > 0 && count >= wanted;
        },
        bound);
    return count;
  }

  // The pushed notice holding `needle` as the client's conversation layer builds it: the content
  // parsed, the sender and time from the inbox entry.
  static std::shared_ptr<IMSMessage> noticeMessage(RawImClient& client, const std::string& needle) {
    for (const auto& payload :
         client.notices(DevImWire::kInboxNoticeMethod, 0, std::chrono::milliseconds(0))) {
      const auto content = DevImWire::bytesField(payload, 11).value_or("");
      if (content.find(needle) == std::string::npos) continue;
      auto message = IMSMessage::messageWithText(content);
      if (!message) return nullptr;
      // The sender's address holds its point, which holds the uid text.
      const auto address = DevImWire::bytesField(payload, 1).value_or("");
      const auto point = DevImWire::bytesField(address, 6).value_or("");
      message->sender = IMSURI::initWithStringUid(DevImWire::bytesField(point, 1).value_or(""));
      message->sender->getAgentUser();  // classifies the sender, as the conversation layer does
      message->time = DevImWire::numberField(payload, 4).value_or(0);
      return message;
    }
    return nullptr;
  }

  std::uint16_t contentPort() {
    const auto base = backend.content().baseUrl();
    return static_cast<std::uint16_t>(std::stoi(base.substr(base.rfind(':') + 1)));
  }

  // A request to one of the services signed with the signed-in user's key.
  httplib::Result call(std::uint16_t port, const std::string& method, const std::string& target,
                       const std::string& body = {}) {
    return signedCall(port, method, target, body);
  }

  // Waits for one of a client call's two callbacks; the failure's server code, "" on success.
  template <class Start>
  std::string outcome(Start start) {
    bool done = false;
    std::string code;
    start([&] { done = true; },
          [&](const plat::Error& error) {
            const auto body = VXRExtraErrorInfo::fromError(error);
            code = body ? body->code : "failed without a server code";
            done = true;
          });
    EXPECT_TRUE(support::runMainUntil([&] { return done; }));
    return code;
  }

  // Alice's new group with bob and carol, made through the client's group facade.
  IMSGroup aliceCreatesAGroup() {
    signInAs("alice");
    const auto groups = groupsOf(kAlice);
    IMSGroup made;
    EXPECT_EQ(outcome([&](auto done, auto failed) {
                groups->createGroup(
                    "Study group", "", 1, 0, {"1002", "1003"},
                    [&, done](const IMSGroup& g) {
                      made = g;
                      done();
                    },
                    failed);
              }),
              "");
    return made;
  }

  // The client's facades of one user, without stores or a first sync: only their writes are used.
  static std::shared_ptr<IMSMyGroups> groupsOf(std::uint64_t uid) {
    IMSMyGroups::Sources sources;
    sources.uid = uid;
    return std::make_shared<IMSMyGroups>(std::move(sources));
  }
  static std::shared_ptr<IMSMyFriends> friendsOf(std::uint64_t uid) {
    IMSMyFriends::Sources sources;
    sources.uid = uid;
    return std::make_shared<IMSMyFriends>(std::move(sources));
  }

  static std::vector<std::uint64_t> sorted(std::vector<std::uint64_t> list) {
    std::ranges::sort(list);
    return list;
  }
};

TEST_F(DevDirectoryTest, AGroupAliceCreatesCarriesHerMessageToEachMemberOnce) {
  auto bob = imAs(kBob);
  auto carol = imAs(kCarol);
  auto dave = imAs(kDave);
  const auto group = aliceCreatesAGroup();
  ASSERT_NE(group.groupId, 0u);
  EXPECT_EQ(group.role, DevDirectory::kGradeOwner);
  EXPECT_EQ(backend.directory().members(group.convId), (std::vector<std::uint64_t>{kAlice, kBob, kCarol}));
  // It has a picture, as the seeded groups do.
  EXPECT_TRUE(backend.content().entryAt(DevAvatars::groupPicturePath(group.groupId)));
  // Both invited members are told, with the group and who was invited.
  EXPECT_EQ(pushed(*bob, "GRP_CREATED", 1), 1u);
  EXPECT_EQ(pushed(*carol, "GRP_CREATED", 1), 1u);

  auto alice = imAs(kAlice);
  const auto sent = alice->answer(alice->send(group.convId, "hello study group", 1));
  ASSERT_TRUE(sent && sent->errCode == 0);
  EXPECT_EQ(pushed(*bob, "hello study group", 1), 1u);
  EXPECT_EQ(pushed(*carol, "hello study group", 1), 1u);
  EXPECT_EQ(pushed(*dave, "hello study group", 0, std::chrono::milliseconds(200)), 0u);
  // Her own copy, from the point that sent it, for her other points.
  EXPECT_EQ(pushed(*alice, "hello study group", 1), 1u);
  EXPECT_EQ(pushed(*bob, "hello study group", 0, std::chrono::milliseconds(0)), 1u);  // still once
  EXPECT_EQ(pushed(*carol, "hello study group", 0, std::chrono::milliseconds(0)), 1u);

  // Bob's group list and increment name it; a new member is invited through the group object.
  signInAs("bob");
  const auto list = call(backend.groups().port(), "GET", "/v0.2/entities/1002/groups/");
  ASSERT_TRUE(list);
  EXPECT_NE(list->body.find(group.convId), std::string::npos) << list->body;
  const auto increment = call(backend.groups().port(), "GET", "/v0.2/sync/entities/1002/groups?rev=1");
  ASSERT_TRUE(increment);
  EXPECT_NE(increment->body.find("\"action\":1"), std::string::npos) << increment->body;
  const auto object = IMSGroupObject::create(group, kBob, nullptr, nullptr, {});
  plat::Value invited = plat::Value::array();
  invited.push_back(static_cast<unsigned long long>(kDave));
  EXPECT_EQ(outcome([&](auto done, auto failed) {
              object->inviteMembers(
                  invited, [done](const plat::Value&) { done(); }, failed);
            }),
            "");
  EXPECT_EQ(pushed(*dave, "GRP_MB_ADDED", 1), 1u);
  // The detail it carries has the name the lists file the group by.
  EXPECT_EQ(pushed(*dave, "full_sequencer", 1), 1u);
  EXPECT_EQ(sorted(backend.directory().members(group.convId)),
            (std::vector<std::uint64_t>{kAlice, kBob, kCarol, kDave}));
}

TEST_F(DevDirectoryTest, ARemovedMemberNoLongerReceivesNorSends) {
  const auto group = aliceCreatesAGroup();
  auto carol = imAs(kCarol);
  const auto owner = IMSGroupObject::create(group, kAlice, nullptr, nullptr, {});
  EXPECT_EQ(outcome([&](auto done, auto failed) {
              owner->removeMember(
                  "1003", [done](std::uint64_t) { done(); }, failed);
            }),
            "");
  EXPECT_EQ(pushed(*carol, "NTF_GRP_MB_DELETED", 1), 1u);
  EXPECT_EQ(backend.directory().members(group.convId), (std::vector<std::uint64_t>{kAlice, kBob}));

  auto alice = imAs(kAlice);
  auto bob = imAs(kBob);
  const auto sent = alice->answer(alice->send(group.convId, "after carol left", 2));
  ASSERT_TRUE(sent && sent->errCode == 0);
  EXPECT_EQ(pushed(*bob, "after carol left", 1), 1u);
  EXPECT_EQ(pushed(*carol, "after carol left", 0, std::chrono::milliseconds(200)), 0u);
  const auto refused = carol->answer(carol->send(group.convId, "still here?", 3));
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->errCode, 0);
  // Carol's increment drops the group; her list no longer holds it.
  signInAs("carol");
  const auto increment = call(backend.groups().port(), "GET", "/v0.2/sync/entities/1003/groups?rev=1");
  ASSERT_TRUE(increment);
  EXPECT_NE(increment->body.find("\"action\":3"), std::string::npos) << increment->body;

  // Bob quits; then alice renames and dismisses, and bob (no member now) is told nothing more.
  signInAs("bob");
  const auto groups = groupsOf(kBob);
  EXPECT_EQ(outcome([&](auto done, auto failed) {
              groups->quitGroup(
                  group.groupId, [done](std::uint64_t) { done(); }, failed);
            }),
            "");
  EXPECT_EQ(backend.directory().members(group.convId), (std::vector<std::uint64_t>{kAlice}));
  signInAs("alice");
  const auto renamed = call(backend.groups().port(), "PATCH", "/v0.2/groups/" + std::to_string(group.groupId),
                            R"({"gname": "Renamed"})");
  ASSERT_TRUE(renamed);
  EXPECT_EQ(renamed->status, 200) << renamed->body;
  EXPECT_EQ(backend.directory().group(group.groupId)->name, "Renamed");
  const auto mine = groupsOf(kAlice);
  EXPECT_EQ(outcome([&](auto done, auto failed) {
              mine->dismissGroup(
                  group.groupId, [done](std::uint64_t) { done(); }, failed);
            }),
            "");
  EXPECT_FALSE(backend.directory().group(group.groupId));
  EXPECT_TRUE(backend.directory().members(group.convId).empty());
  // A new group takes neither the dismissed one's id nor its conversation.
  DevDirectory::Group next;
  ASSERT_FALSE(backend.directory().createGroup(kAlice, "Next", "", 1, 0, {kBob}, &next));
  EXPECT_NE(next.gid, group.groupId);
  EXPECT_NE(next.conversationId, group.convId);
}

TEST_F(DevDirectoryTest, ARefusedWriteAnswersTheClientsCodeAndChangesNothing) {
  const auto group = aliceCreatesAGroup();
  const auto before = backend.directory().members(group.convId);
  const auto port = backend.groups().port();
  const auto gid = std::to_string(group.groupId);
  struct Case {
    const char* name;
    const char* user;
    std::string method, target, body;
    int status;
    std::string code;
  };
  const Case cases[] = {
      {"an outsider invites", "erin", "POST", "/v0.2/groups/" + gid + "/invitees", R"({"uris":["1005"]})",
       403, "IMG/NOT_MEMBER_DENIED"},
      {"a member removes", "bob", "DELETE", "/v0.2/groups/" + gid + "/members/1003", "", 403,
       "IMG/NOT_ADMIN_DENIED"},
      {"a member dismisses", "bob", "DELETE", "/v0.2/groups/" + gid, "", 403, "IMG/NOT_ADMIN_DENIED"},
      {"a member renames", "carol", "PATCH", "/v0.2/groups/" + gid, R"({"gname":"Mine"})", 403,
       "IMG/NOT_ADMIN_DENIED"},
      {"another user's entity quits", "bob", "DELETE", "/v0.2/entities/1003/groups/" + gid, "", 403,
       "IMG/FORBIDDEN"},
      {"the owner quits", "alice", "DELETE", "/v0.2/entities/1001/groups/" + gid, "", 400,
       "IMG/INVALID_ARGUMENT"},
      {"an unknown invitee", "alice", "POST", "/v0.2/groups/" + gid + "/invitees", R"({"uris":["9999"]})",
       400, "IMG/INVALID_ARGUMENT"},
      {"a member invited again", "alice", "POST", "/v0.2/groups/" + gid + "/invitees", R"({"uris":["1002"]})",
       400, "IMG/MEMBER_DUPLICATE"},
      {"a malformed body", "alice", "POST", "/v0.2/groups/" + gid + "/invitees", "{not json", 400,
       "IMG/INVALID_ARGUMENT"},
      {"an empty name", "alice", "PATCH", "/v0.2/groups/" + gid, R"({"gname":"  "})", 400,
       "IMG/INVALID_ARGUMENT"},
      {"an unknown group", "alice", "DELETE", "/v0.2/groups/999999", "", 404, "IMG/GROUP_NOT_FOUND"},
      {"a group without a name", "alice", "POST", "/v0.2/groups/", R"({"members":["1002"]})", 400,
       "IMG/INVALID_ARGUMENT"},
      // A change is kept whole or refused whole: the name beside a bad field stays as it was.
      {"a field the service does not know", "alice", "PATCH", "/v0.2/groups/" + gid,
       R"({"gname":"Mine","colour":"red"})", 400, "IMG/INVALID_ARGUMENT"},
      {"a request policy out of range", "alice", "PATCH", "/v0.2/groups/" + gid,
       R"({"gname":"Mine","request_policy":7})", 400, "IMG/INVALID_ARGUMENT"},
      {"an invite policy as text", "alice", "PATCH", "/v0.2/groups/" + gid,
       R"({"gname":"Mine","invite_policy":"1"})", 400, "IMG/INVALID_ARGUMENT"},
      {"an empty change", "alice", "PATCH", "/v0.2/groups/" + gid, "{}", 400, "IMG/INVALID_ARGUMENT"},
      {"a member hands the group over", "bob", "PUT", "/v0.2/groups/" + gid + "/owner", R"({"uri":"1002"})",
       403, "IMG/NOT_ADMIN_DENIED"},
      {"the group handed to an outsider", "alice", "PUT", "/v0.2/groups/" + gid + "/owner",
       R"({"uri":"1005"})", 404, "IMG/MEMBER_NOT_FOUND"},
      {"a member makes an administrator", "bob", "POST", "/v0.2/groups/" + gid + "/admins",
       R"({"uris":["1003"]})", 403, "IMG/NOT_ADMIN_DENIED"},
      {"the owner made an administrator", "alice", "POST", "/v0.2/groups/" + gid + "/admins",
       R"({"uris":["1001"]})", 400, "IMG/ADMIN_DUPLICATE"},
  };
  const auto friendsPort = backend.friends().port();
  for (const auto& c : cases) {
    signInAs(c.user);
    const auto result = call(port, c.method, c.target, c.body);
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->status, c.status) << c.name << " " << result->body;
    EXPECT_NE(result->body.find("\"" + c.code + "\""), std::string::npos) << c.name << " " << result->body;
    EXPECT_EQ(backend.directory().members(group.convId), before) << c.name;
    EXPECT_EQ(backend.directory().group(group.groupId)->name, "Study group") << c.name;
  }
  EXPECT_EQ(backend.directory().groupsOf(kErin).size(), 1u);  // the seeded one only

  // Friendships: only one's own, and only real users.
  signInAs("erin");
  const auto friendsBefore = backend.directory().friendshipsOf(kAlice).size();
  const auto unfriend = call(friendsPort, "DELETE", "/v0.1/friends/1002");  // alice's friend, not erin's
  ASSERT_TRUE(unfriend);
  EXPECT_NE(unfriend->body.find("IMF/FRIEND_NOT_FOUND"), std::string::npos);
  const auto approve = call(friendsPort, "PATCH", "/v0.1/requests/1001?approval=0", R"({"tag_id":1})");
  ASSERT_TRUE(approve);
  EXPECT_NE(approve->body.find("IMF/REQUEST_NOT_FOUND"), std::string::npos);
  const auto self = call(friendsPort, "POST", "/v0.1/requests/?policy=friend_without_approval",
                         R"({"uri":"1005","tag_id":1})");
  ASSERT_TRUE(self);
  EXPECT_EQ(self->status, 400);
  EXPECT_EQ(backend.directory().friendshipsOf(kAlice).size(), friendsBefore);
  EXPECT_EQ(backend.directory().friendshipsOf(kErin).size(), 1u);
}

TEST_F(DevDirectoryTest, ANewFriendshipGivesAConversationBothChatInAndEndsForBoth) {
  auto dave = imAs(kDave);
  signInAs("carol");
  const auto carolsFriends = friendsOf(kCarol);
  EXPECT_EQ(outcome([&](auto done, auto failed) {
              carolsFriends->addFriend(IMSFriendRequest{1, "1004", "hi"}, done, failed);
            }),
            "");
  const auto friendships = backend.directory().friendshipsOf(kDave);
  const auto made = std::ranges::find_if(friendships, [](const auto& f) { return f.first == kCarol; });
  ASSERT_NE(made, friendships.end());
  EXPECT_EQ(pushed(*dave, "NTF_FRD_WITHOUT_APPROVAL", 1), 1u);

  auto carol = imAs(kCarol);
  ASSERT_EQ(carol->answer(carol->send(made->conversationId, "hello dave", 1))->errCode, 0);
  EXPECT_EQ(pushed(*dave, "hello dave", 1), 1u);
  ASSERT_EQ(dave->answer(dave->send(made->conversationId, "hello carol", 1))->errCode, 0);
  EXPECT_EQ(pushed(*carol, "hello carol", 1), 1u);
  // Dave's friend list holds carol now, and his revision moved, so his client reloads it.
  signInAs("dave");
  const auto list = call(backend.friends().port(), "GET", "/v0.1/friends/");
  ASSERT_TRUE(list);
  EXPECT_NE(list->body.find(made->conversationId), std::string::npos) << list->body;
  const auto revisions = call(backend.friends().port(), "GET", "/v0.1/sync/revisions");
  EXPECT_EQ(plat::Value::fromJSON(revisions->body)["friend_rev"].unsignedLongLongValue(),
            backend.directory().friendRevision(kDave));
  EXPECT_GT(backend.directory().friendRevision(kDave), DevDirectory::kSeedRevision);
  // The IM tool service places the new conversation, so dave's client keeps its messages.
  const auto pair = call(contentPort(), "GET", "/v0.1/group_p2p?convid=" + made->conversationId);
  ASSERT_TRUE(pair);
  EXPECT_NE(pair->body.find("\"member1\":\"1003\""), std::string::npos) << pair->body;

  // A person has one chat with another: the friendship took the pair's own conversation.
  EXPECT_EQ(made->conversationId, DevDirectory::strangerConversation(kCarol, kDave));

  // Dave ends it through his client and carol is told; the pair's chat stays theirs, as any two
  // users of the campus have one, and made again the friendship keeps it, history and all.
  const auto davesFriends = friendsOf(kDave);
  EXPECT_EQ(outcome([&](auto done, auto failed) { davesFriends->removeFriend("1003", done, failed); }), "");
  EXPECT_EQ(pushed(*carol, "NTF_FRD_DELETE", 1), 1u);
  EXPECT_EQ(carol->answer(carol->send(made->conversationId, "are you there", 2))->errCode, 0);
  DevFriendship again;
  ASSERT_FALSE(backend.directory().requestFriend(kCarol, kDave, 1, "", true, &again));
  EXPECT_EQ(again.conversationId, made->conversationId);
  EXPECT_EQ(again.pairGroupId, made->pairGroupId);
  // A seeded friendship's conversation is the pair's too, ended or not.
  ASSERT_FALSE(backend.directory().removeFriend(kAlice, kBob));
  ASSERT_FALSE(backend.directory().requestFriend(kAlice, kBob, 1, "", true, &again));
  EXPECT_EQ(again.conversationId, "c-alice-bob");
}

// The owner changes every field of the detail in one change, makes bob an administrator, who then
// changes the detail too, takes it back, and hands the group to bob: every member is told each
// grade, and each one's list and the member records read the new ones.
TEST_F(DevDirectoryTest, TheOwnerChangesTheDetailNamesAdministratorsAndHandsTheGroupOver) {
  const auto group = aliceCreatesAGroup();
  const auto port = backend.groups().port();
  const std::string at = "/v0.2/groups/" + std::to_string(group.groupId);
  auto carol = imAs(kCarol);
  signInAs("alice");
  const auto changed = call(port, "PATCH", at,
                            R"({"gname":"Readers","introduction":"Books on Fridays","request_policy":2,)"
                            R"("invite_policy":1})");
  ASSERT_TRUE(changed);
  ASSERT_EQ(changed->status, 200) << changed->body;
  const auto answer = nlohmann::json::parse(changed->body);
  EXPECT_EQ(answer["introduction"], "Books on Fridays");
  EXPECT_EQ(answer["request_policy"], 2);
  EXPECT_EQ(answer["invite_policy"], 1);
  auto g = backend.directory().group(group.groupId);
  EXPECT_EQ(g->name, "Readers");
  EXPECT_EQ(g->introduction, "Books on Fridays");
  EXPECT_EQ(g->requestPolicy, DevDirectory::kPolicyApproval);
  EXPECT_EQ(g->invitePolicy, 1);
  EXPECT_EQ(pushed(*carol, R"("introduction":"Books on Fridays")"), 1u);
  // One field alone keeps the others.
  ASSERT_EQ(call(port, "PATCH", at, R"({"invite_policy":0})")->status, 200);
  EXPECT_EQ(backend.directory().group(group.groupId)->introduction, "Books on Fridays");

  const auto gradeOf = [&](const char* uid) {
    return nlohmann::json::parse(call(port, "GET", at + "/members/" + uid)->body).value("grade", 0);
  };
  ASSERT_EQ(call(port, "POST", at + "/admins", R"({"uris":["1002"]})")->status, 200);
  EXPECT_EQ(gradeOf("1002"), DevDirectory::kGradeAdmin);
  EXPECT_EQ(pushed(*carol, R"("member_grade":2,"members":["1002"])"), 1u);
  signInAs("bob");
  EXPECT_EQ(call(port, "PATCH", at, R"({"introduction":"Books and films"})")->status, 200);
  EXPECT_EQ(call(port, "DELETE", at + "/members/1001")->status, 403);  // not the owner
  signInAs("alice");
  ASSERT_EQ(call(port, "DELETE", at + "/admins/1002")->status, 200);
  EXPECT_EQ(gradeOf("1002"), DevDirectory::kGradeMember);
  EXPECT_EQ(call(port, "DELETE", at + "/admins/1002")->status, 404);

  ASSERT_EQ(call(port, "PUT", at + "/owner", R"({"uri":"1002"})")->status, 200);
  g = backend.directory().group(group.groupId);
  EXPECT_EQ(g->members.front(), kBob);
  EXPECT_EQ(gradeOf("1001"), DevDirectory::kGradeMember);
  EXPECT_EQ(gradeOf("1002"), DevDirectory::kGradeOwner);
  EXPECT_EQ(pushed(*carol, R"("member_grade":3,"members":["1002"])"), 1u);
  EXPECT_EQ(pushed(*carol, R"("member_grade":1,"members":["1001"])"), 1u);
  const auto mine = backend.directory().groupChangesSince(kAlice, 0);
  ASSERT_FALSE(mine.empty());
  EXPECT_EQ(mine.back().grade, DevDirectory::kGradeMember);
  EXPECT_EQ(call(port, "PUT", at + "/owner", R"({"uri":"1003"})")->status, 403);  // no longer hers
}

// A notice of one's own doing reaches one as read, so it counts as unread only for the others: the
// adder's friend notice of an add made at once, the owner's of a member she invited.
TEST_F(DevDirectoryTest, TheNoticesOfOnesOwnWriteArriveRead) {
  auto alice = imAs(kAlice);
  auto dave = imAs(kDave);
  ASSERT_FALSE(backend.directory().requestFriend(kAlice, kDave, 1, "", true));
  const auto readMark = [](RawImClient& client, const std::string& needle) -> std::optional<std::uint64_t> {
    EXPECT_EQ(pushed(client, needle), 1u) << needle;
    for (const auto& payload : client.notices(DevImWire::kInboxNoticeMethod, 0, std::chrono::milliseconds(0)))
      if (payload.find(needle) != std::string::npos) return DevImWire::numberField(payload, 6).value_or(0);
    return std::nullopt;
  };
  EXPECT_EQ(readMark(*alice, "NTF_FRD_WITHOUT_APPROVAL"), 1u);
  EXPECT_EQ(readMark(*dave, "NTF_FRD_WITHOUT_APPROVAL"), 0u);
  DevDirectory::Group made;
  ASSERT_FALSE(backend.directory().createGroup(kAlice, "Readers", "", 1, 0, {kBob}, &made));
  ASSERT_FALSE(backend.directory().invite(kAlice, made.gid, {kDave}));
  EXPECT_EQ(readMark(*alice, "GRP_MB_ADDED"), 1u);
  EXPECT_EQ(readMark(*dave, "GRP_MB_ADDED"), 0u);
}

// Leaving an account is told to the one who left, by the account in their conversation, so the
// app takes its row away; leaving it again tells nothing more.
TEST_F(DevDirectoryTest, LeavingAnAccountIsToldToTheOneWhoLeft) {
  auto alice = imAs(kAlice);
  ASSERT_TRUE(backend.directory().follows(kAlice, 7001));
  ASSERT_FALSE(backend.directory().unfollow(kAlice, 7001));
  EXPECT_EQ(pushed(*alice, R"("cmd":"OA_UNSUBSCRIBE","oa_id":7001)"), 1u);
  ASSERT_FALSE(backend.directory().unfollow(kAlice, 7001));
  EXPECT_EQ(pushed(*alice, "OA_UNSUBSCRIBE", 2, std::chrono::seconds(2)), 1u);
}

// A group's new picture is news to its members, as a group notice they reload it on; only the
// group's own picture file names the group.
TEST_F(DevDirectoryTest, AGroupsNewPictureIsToldToItsMembers) {
  const auto group = aliceCreatesAGroup();
  const std::string path = DevAvatars::groupPicturePath(group.groupId);
  const auto slash = path.rfind('/');
  EXPECT_EQ(DevAvatars::groupOf(path.substr(0, slash), path.substr(slash + 1)), group.groupId);
  EXPECT_FALSE(DevAvatars::groupOf(path.substr(0, slash), "other.jpg"));
  EXPECT_FALSE(DevAvatars::groupOf("/elsewhere/1", path.substr(slash + 1)));
  auto carol = imAs(kCarol);
  backend.directory().groupPictureChanged(group.groupId);
  EXPECT_EQ(pushed(*carol, R"("cmd":"GRP_ICON_CHANGED","gid":)" + std::to_string(group.groupId)), 1u);
}

// A join as the group's request policy says: one joins an open group at once and every member is
// told who came; a group that asks for approval keeps the request for its owner, who lets the
// applicant in; a closed group turns one away. A member reads another's record.
TEST_F(DevDirectoryTest, AJoinFollowsTheGroupsRequestPolicy) {
  auto& d = backend.directory();
  DevDirectory::Group open, asks, closed;
  ASSERT_FALSE(d.createGroup(kAlice, "Open", "", DevDirectory::kPolicyAnyone, 0, {kBob}, &open));
  ASSERT_FALSE(d.createGroup(kAlice, "Asks", "", DevDirectory::kPolicyApproval, 0, {kBob}, &asks));
  ASSERT_FALSE(d.createGroup(kAlice, "Closed", "", DevDirectory::kPolicyNobody, 0, {kBob}, &closed));
  auto alice = imAs(kAlice);
  auto bob = imAs(kBob);
  auto dave = imAs(kDave);
  const auto join = [&](const DevDirectory::Group& g, const std::string& body) {
    return call(backend.groups().port(), "POST", "/v0.2/groups/" + std::to_string(g.gid) + "/requests/",
                body);
  };
  signInAs("dave");
  const auto joined = join(open, R"({"note":""})");
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->status, 200);
  EXPECT_EQ(nlohmann::json::parse(joined->body)["result"], DevDirectory::kJoined);
  EXPECT_EQ(d.group(open.gid)->members.back(), kDave);
  EXPECT_EQ(pushed(*bob, R"("members":["1004"],"operator":"1004","type":2)"), 1u);
  const auto again = join(open, "{}");
  EXPECT_EQ(again->status, 400);
  EXPECT_NE(again->body.find("IMG/MEMBER_DUPLICATE"), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(join(closed, "{}")->body)["result"], DevDirectory::kJoinRefused);

  ASSERT_FALSE(d.addAdmins(kAlice, asks.gid, {kBob}));
  EXPECT_EQ(nlohmann::json::parse(join(asks, R"({"note":"let me in"})")->body)["result"],
            DevDirectory::kJoinWaiting);
  EXPECT_EQ(d.group(asks.gid)->members.size(), 2u);
  // The owner and the administrator each read it with the group agent, where they answer it.
  EXPECT_EQ(pushed(*alice, "NTF_GRP_REQUEST"), 1u);
  EXPECT_EQ(pushed(*alice, "gntf-1001"), 1u);
  EXPECT_EQ(pushed(*bob, "gntf-1002"), 1u);
  const std::string requests = "/v0.2/groups/" + std::to_string(asks.gid) + "/requests";
  EXPECT_EQ(call(backend.groups().port(), "GET", requests + "?$offset=0&$limit=20")->status, 403);
  signInAs("alice");
  const auto waiting = call(backend.groups().port(), "GET", requests + "?$offset=0&$limit=20");
  ASSERT_TRUE(waiting);
  const auto page = nlohmann::json::parse(waiting->body);
  ASSERT_EQ(page["items"].size(), 1u) << waiting->body;
  EXPECT_EQ(page["items"][0]["uri"], "1004");
  EXPECT_EQ(page["items"][0]["note"], "let me in");
  ASSERT_EQ(call(backend.groups().port(), "PATCH", requests + "/1004", R"({"agree":1})")->status, 200);
  EXPECT_EQ(d.group(asks.gid)->members.back(), kDave);
  EXPECT_EQ(pushed(*dave, "NTF_GRP_REQUEST_ACCEPTED"), 1u);
  // The members read it as his joining, not as an invitation.
  EXPECT_EQ(pushed(*bob, R"("members":["1004"],"operator":"1001","type":2)"), 1u);
  EXPECT_EQ(call(backend.groups().port(), "PATCH", requests + "/1004", R"({"agree":1})")->status, 404);
  // The administrator turns one down, who is told with the group agent: he is no member.
  auto erin = imAs(kErin);
  signInAs("erin");
  ASSERT_EQ(join(asks, "{}")->status, 200);
  signInAs("bob");
  ASSERT_EQ(call(backend.groups().port(), "PATCH", requests + "/1005", R"({"agree":0})")->status, 200);
  EXPECT_EQ(pushed(*erin, "NTF_GRP_REQUEST_REFUSED"), 1u);
  EXPECT_EQ(pushed(*erin, "gntf-1005"), 1u);
  const auto after = d.group(asks.gid)->members;
  EXPECT_EQ(std::count(after.begin(), after.end(), kErin), 0);

  // A member's record, as the group's settings read it; a stranger's is no member's.
  const std::string members = "/v0.2/groups/" + std::to_string(asks.gid) + "/members/";
  const auto record = call(backend.groups().port(), "GET", members + "1004");
  ASSERT_TRUE(record);
  ASSERT_EQ(record->status, 200) << record->body;
  EXPECT_EQ(nlohmann::json::parse(record->body)["uri"], "1004");
  EXPECT_EQ(nlohmann::json::parse(call(backend.groups().port(), "GET", members + "1001")->body)["grade"],
            DevDirectory::kGradeOwner);
  EXPECT_EQ(call(backend.groups().port(), "GET", members + "1005")->status, 404);
}

TEST_F(DevDirectoryTest, AFriendRequestWaitsForTheOtherSidesAnswer) {
  auto erin = imAs(kErin);
  signInAs("bob");
  const auto asked =
      call(backend.friends().port(), "POST", "/v0.1/requests/", R"({"uri":"1005","message":"hi"})");
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->status, 200) << asked->body;
  EXPECT_EQ(pushed(*erin, "NTF_FRD_REQUEST", 1), 1u);
  EXPECT_EQ(backend.directory().friendshipsOf(kErin).size(), 1u);  // not yet
  signInAs("erin");
  // The notice's conversation is erin's with the system account, which her client can place.
  const auto place =
      call(contentPort(), "GET", "/v0.1/group_p2p?convid=" + DevDirectory::noticeConversation(kErin));
  ASSERT_TRUE(place);
  EXPECT_NE(place->body.find("\"member2\":\"281474976720002\""), std::string::npos) << place->body;
  const auto pending = call(backend.friends().port(), "GET", "/v0.1/requests/");
  ASSERT_TRUE(pending);
  EXPECT_NE(pending->body.find("\"1002\""), std::string::npos) << pending->body;
  const auto erinsFriends = friendsOf(kErin);
  EXPECT_EQ(outcome([&](auto done, auto failed) {
              erinsFriends->approveFriendRequest("1002", true, 1, done, failed);
            }),
            "");
  EXPECT_EQ(backend.directory().friendshipsOf(kErin).size(), 2u);
  EXPECT_TRUE(backend.directory().requestsTo(kErin).empty());
  EXPECT_EQ(pushed(*erin, "FRD_APPROVAL", 1), 1u);
}

TEST_F(DevDirectoryTest, TheNoticesAreTheOnesTheClientsHandlersApply) {
  auto bob = imAs(kBob);
  const auto group = aliceCreatesAGroup();
  ASSERT_EQ(pushed(*bob, "GRP_CREATED", 1), 1u);
  const auto created = noticeMessage(*bob, "GRP_CREATED");
  ASSERT_TRUE(created);
  EXPECT_EQ(created->messageType, IMSMessageTypeSystem);
  const auto database = std::make_shared<IMGroupDataBaseManager>();
  ASSERT_TRUE(database->setupDatabase(sandbox.path("Documents/im/1002")));
  const auto groupDB = std::make_shared<IMGroupInfoDao>();
  groupDB->setDatabaseSource(database);
  const auto memberDB = std::make_shared<IMGroupMemberDao>();
  memberDB->setDatabaseSource(database);
  MyGroupsCoreMessageHandle::Sources sources;
  sources.uid = kBob;
  sources.groupDB = groupDB;
  sources.memberDB = memberDB;
  sources.authTime = [] { return std::uint64_t{1}; };
  MyGroupsCoreMessageHandle groups(sources);
  const auto shown = groups.handleGrpMessage(created);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->ext["notifyType"].integerValue(), MyGroupsCoreMessageHandle::kGroupCreated);
  const auto stored = groupDB->getGroupByGroupId(group.groupId);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->convId, group.convId);
  EXPECT_EQ(stored->role, DevDirectory::kGradeMember);

  // Removed: the group leaves bob's table.
  const auto owner = IMSGroupObject::create(group, kAlice, nullptr, nullptr, {});
  ASSERT_EQ(outcome([&](auto done, auto failed) {
              owner->removeMember(
                  "1002", [done](std::uint64_t) { done(); }, failed);
            }),
            "");
  ASSERT_EQ(pushed(*bob, "NTF_GRP_MB_DELETED", 1), 1u);
  const auto removed = groups.handleGrpMessage(noticeMessage(*bob, "NTF_GRP_MB_DELETED"));
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->ext["notifyType"].integerValue(), MyGroupsCoreMessageHandle::kRemovedFromGroup);
  EXPECT_FALSE(groupDB->getGroupByGroupId(group.groupId));

  // A friendship made without approval names the new friend to the friend handler.
  auto erin = imAs(kErin);
  signInAs("bob");
  const auto bobsFriends = friendsOf(kBob);
  ASSERT_EQ(outcome([&](auto done, auto failed) {
              bobsFriends->addFriend(IMSFriendRequest{1, "1005", ""}, done, failed);
            }),
            "");
  ASSERT_EQ(pushed(*erin, "NTF_FRD_WITHOUT_APPROVAL", 1), 1u);
  MyFriendCoreMessageHandle::Sources friendSources;
  friendSources.uid = kErin;
  friendSources.authTime = [] { return std::uint32_t{1}; };
  MyFriendCoreMessageHandle friends(friendSources);
  const auto collected = friends.handleFrdSystemMessage(noticeMessage(*erin, "NTF_FRD_WITHOUT_APPROVAL"));
  ASSERT_TRUE(collected);
  EXPECT_EQ(collected->ext["notifyType"].integerValue(), MyFriendCoreMessageHandle::kFriendCollected);
  EXPECT_EQ(plat::Value::fromJSON(collected->content)["uri"].stringValue(), "1002");
}

// Where the organisation's policy asks for approval, a friendship the client asks to make at once
// waits as a request for the other side's answer; refused, it is gone, and only an accepted one
// makes the friendship.
TEST(DevDirectoryApproval, AFriendshipWaitsForTheAnswerWhereThePolicyAsksForIt) {
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  ASSERT_FALSE(seed.friendPolicies.empty());
  DevDirectory directory(seed);
  const auto friends = [&] { return directory.friendshipsOf(kDave).size(); };
  const auto before = friends();
  ASSERT_FALSE(directory.requestFriend(kAlice, kDave, 1, "from 1A", true));
  EXPECT_EQ(friends(), before);
  ASSERT_EQ(directory.requestsTo(kDave).size(), 1u);
  EXPECT_EQ(directory.requestsTo(kDave)[0].note, "from 1A");
  ASSERT_FALSE(directory.answerRequest(kDave, kAlice, false));
  EXPECT_TRUE(directory.requestsTo(kDave).empty());
  EXPECT_EQ(friends(), before);
  ASSERT_FALSE(directory.requestFriend(kAlice, kDave, 1, "", true));
  DevFriendship made;
  ASSERT_FALSE(directory.answerRequest(kDave, kAlice, true, &made));
  EXPECT_EQ(friends(), before + 1);
  EXPECT_TRUE(directory.requestsTo(kDave).empty());
  EXPECT_FALSE(made.conversationId.empty());
}

TEST(DevDirectoryState, SurvivesARestartAndResetRestoresTheSeed) {
  TempSandbox sandbox;
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  DevBackend::Options options;
  options.dataFolder = sandbox.path("data");
  std::string conversation;
  {
    DevBackend backend(seed, options);
    DevDirectory::Group made;
    ASSERT_FALSE(backend.directory().createGroup(kAlice, "Kept", "", 1, 0, {kBob}, &made));
    conversation = made.conversationId;
    ASSERT_FALSE(backend.directory().removeFriend(kAlice, kCarol));
    ASSERT_FALSE(backend.directory().quit(kBob, 5001));
  }
  {
    DevBackend backend(seed, options);
    EXPECT_EQ(backend.directory().members(conversation), (std::vector<std::uint64_t>{kAlice, kBob}));
    // The friendship is gone; the pair keeps its chat, as any two users of the campus do.
    const auto friendships = backend.directory().friendshipsOf(kAlice);
    EXPECT_TRUE(std::ranges::none_of(friendships,
                                     [](const auto& f) { return f.second == kCarol || f.first == kCarol; }));
    EXPECT_EQ(backend.directory().members("g-class-1a"), (std::vector<std::uint64_t>{kAlice, kCarol, kDave}));
    EXPECT_GT(backend.directory().groupRevision(kBob), DevDirectory::kSeedRevision);
  }
  options.reset = true;
  DevBackend backend(seed, options);
  EXPECT_TRUE(backend.directory().members(conversation).empty());
  EXPECT_EQ(backend.directory().friendshipsOf(kAlice).size(), 2u);
  EXPECT_EQ(backend.directory().members("g-class-1a"),
            (std::vector<std::uint64_t>{kAlice, kBob, kCarol, kDave}));
  EXPECT_EQ(backend.directory().groupRevision(kBob), DevDirectory::kSeedRevision);
}

// A group's notices (the owner writes, members read, the newest is the group's notice) and the
// accounts' followers are kept across a restart like the rest of the state.
TEST(DevDirectoryState, NoticesAndFollowsAreCheckedAndKept) {
  TempSandbox sandbox;
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  DevBackend::Options options;
  options.dataFolder = sandbox.path("data");
  constexpr std::uint64_t kNews = 7001;
  {
    DevBackend backend(seed, options);
    auto& d = backend.directory();
    DevDirectory::GroupNotice first, second;
    ASSERT_FALSE(d.postNotice(kAlice, 5001, "Bring your sports kit on Friday", "t1", &first));
    ASSERT_FALSE(d.postNotice(kAlice, 5001, "The trip starts at eight sharp", "t2", &second));
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(d.group(5001)->notices.front().content, "The trip starts at eight sharp");
    ASSERT_FALSE(d.changeNotice(kAlice, 5001, first.id, "Bring your sports kit on Monday"));
    ASSERT_FALSE(d.deleteNotice(kAlice, 5001, second.id));
    struct Refused {
      const char* what;
      DevDirectory::Outcome outcome;
      const char* code;
    };
    std::vector<DevDirectory::GroupNotice> read;
    for (const auto& [what, outcome, code] : std::vector<Refused>{
             {"a member who does not own it", d.postNotice(kBob, 5001, "Not mine to write", "t"),
              "IMG/NOT_ADMIN_DENIED"},
             {"an empty notice", d.postNotice(kAlice, 5001, "  \n", "t"), "IMG/INVALID_ARGUMENT"},
             {"no such notice", d.deleteNotice(kAlice, 5001, 999), "IMG/NOTICE_NOT_FOUND"},
             {"not a member reads", d.notices(kErin, 5001, &read), "IMG/NOT_MEMBER_DENIED"},
             {"no such account", d.follow(kAlice, 4242), "IMP/OA_NOT_FOUND"}}) {
      ASSERT_TRUE(outcome) << what;
      EXPECT_EQ(outcome->code, code) << what;
    }
    ASSERT_FALSE(d.notices(kBob, 5001, &read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.front().content, "Bring your sports kit on Monday");

    ASSERT_TRUE(d.follows(kAlice, kNews));
    ASSERT_FALSE(d.unfollow(kAlice, kNews));
    ASSERT_FALSE(d.unfollow(kAlice, kNews));  // leaving twice changes nothing
    ASSERT_FALSE(d.unfollow(kErin, kNews));
    ASSERT_FALSE(d.follow(kErin, kNews));
    ASSERT_FALSE(d.follow(kErin, kNews));  // following twice too
    const auto account = std::find_if(seed.officialAccounts.begin(), seed.officialAccounts.end(),
                                      [](const auto& a) { return a.id == kNews; });
    ASSERT_NE(account, seed.officialAccounts.end());
    const auto members = d.members(account->conversationId);
    EXPECT_EQ(std::count(members.begin(), members.end(), kAlice), 0);
    EXPECT_EQ(std::count(members.begin(), members.end(), kErin), 1);
  }
  DevBackend backend(seed, options);
  auto& d = backend.directory();
  ASSERT_EQ(d.group(5001)->notices.size(), 1u);
  EXPECT_EQ(d.group(5001)->notices.front().content, "Bring your sports kit on Monday");
  EXPECT_FALSE(d.follows(kAlice, kNews));
  EXPECT_TRUE(d.follows(kErin, kNews));
}

// Besides friends, a user has a conversation of their own with the file assistant and one with
// any other user of the campus; nobody else is in either.
TEST(DevDirectoryState, TheFileAssistantAndStrangersHaveConversationsOfTheirOwn) {
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  DevDirectory d(seed);
  EXPECT_EQ(d.members(DevDirectory::fileAssistantConversation(kAlice)), (std::vector<std::uint64_t>{kAlice}));
  EXPECT_EQ(d.members(DevDirectory::strangerConversation(kErin, kBob)),
            (std::vector<std::uint64_t>{kBob, kErin}));
  for (const std::string other : {"fa-4242", "p2p-1005-1002", "p2p-1002-4242", "p2p-1002", "p2p-1002-1002"})
    EXPECT_TRUE(d.members(other).empty()) << other;
}

TEST(DevDirectoryState, AnUnreadableStateFileStopsTheStartAndIsLeftAsItWas) {
  TempSandbox sandbox;
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  const std::string state = sandbox.path("contacts-state.json");
  for (const std::string broken : {"{not json", R"({"version": 1})",
                                   R"({"version": 1, "revision": 2, "friendships": [{"first": 1001,
                                   "second": 4242, "conversation": "x"}], "requests": [], "groups": [],
                                   "revisions": {}, "group_changes": {}})"}) {
    std::ofstream(state, std::ios::binary | std::ios::trunc) << broken;
    EXPECT_THROW(DevDirectory(seed, state), std::runtime_error) << broken;
    std::ifstream in(state, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), broken);
  }
}

}  // namespace

namespace {

// What a group's end or a member's removal or leaving tells the person it is about goes to that
// person's chat with the group agent: the group's own chat goes with the group on her side, so a
// line in it would never be read. The remaining members read theirs in the group's chat.
TEST(DevDirectoryNotices, TheOneRemovedLeavingOrWhoseGroupEndsIsToldWithTheGroupAgent) {
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  DevDirectory d(seed);
  std::vector<DevDirectory::Notice> told;
  d.setNoticeSink([&](const std::vector<DevDirectory::Notice>& notices) {
    told.insert(told.end(), notices.begin(), notices.end());
  });
  const auto whereTold = [&](std::uint64_t uid, const std::string& command) -> std::optional<std::string> {
    for (const auto& n : told)
      if (n.uid == uid && nlohmann::json::parse(n.body).value("cmd", "") == command) return n.conversationId;
    return std::nullopt;
  };
  const auto classChat = d.group(5001)->conversationId;
  const auto withAgent = [](std::uint64_t uid) { return DevDirectory::groupNoticeConversation(uid); };
  ASSERT_FALSE(d.removeMember(kAlice, 5001, kDave));
  EXPECT_EQ(whereTold(kDave, "NTF_GRP_MB_DELETED"), withAgent(kDave));
  EXPECT_EQ(whereTold(kBob, "GRP_MB_DELETED"), classChat);
  ASSERT_FALSE(d.quit(kCarol, 5001));
  EXPECT_EQ(whereTold(kCarol, "NTF_GRP_MB_EXIT"), withAgent(kCarol));
  EXPECT_EQ(whereTold(kBob, "GRP_MB_EXIT"), classChat);
  ASSERT_FALSE(d.dismiss(kAlice, 5001));
  for (const auto member : {kAlice, kBob})
    EXPECT_EQ(whereTold(member, "NTF_GRP_DISMISSED"), withAgent(member)) << member;
}

}  // namespace
