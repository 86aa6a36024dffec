/*
 * Scripts the SDK through plain fields and writes down many of its calls as short strings that
 * tests compare in order. Lookups answer at once on the caller's thread, while adding, removing
 * and muting answer later through the main queue, so a test has to settle before it checks their
 * outcome. The fixture installs a fresh double and recording loaders for each test and takes them
 * away afterwards.
 */
#pragma once
// The person chat settings page's and the roaming page's tests: a scripted double of what they
// ask of the IM SDK (friends, blacklist, policies, the conversation's server and store calls),
// recorded name and avatar loads, and helpers to read what the page shows.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/chatsettings/ChatSettingsTestSupport.h"
#include "im/ui/chatsettings/PersonChatSDK.h"
#include "im/ui/groups/GroupUserLoaders.h"
#include "platform/dispatch/DispatchQueue.h"

// The mutex covers only `calls` and `observers`. The scripted fields are read without it, so set
// them before the action that uses them.
class FakePersonChatSDK : public PersonChatSDK {
 public:
  void addObserver(const std::shared_ptr<IMSObserver>& observer) override {
    std::lock_guard lock(mutex);
    // Held weakly, so the double never keeps a closed page alive.
    observers.push_back(observer);
  }
  void getBlackList(const std::function<void(const std::vector<std::string>&)>& success,
                    const Failure& failure) override {
    // Recorded before the answer, because the success block may make the next request at once and
    // the order of the list matters.
    note("blackList");
    blackListError ? failure(*blackListError) : success(blackList);
  }
  void getFriendList(const std::function<void(const std::vector<IMSFriend>&)>& success,
                     const Failure& failure) override {
    note("friendList");
    friendListError ? failure(*friendListError) : success(friends);
  }
  // Only records the request: `friends` isn't changed here or in removeFriend(), so a test edits
  // the list itself when the relation should change.
  void addFriend(const IMSFriendRequest& request, const Done& success, const Failure& failure) override {
    note("addFriend " + request.requestUri + " note=" + request.note);
    answer(success, failure);
  }
  void removeFriend(const std::string& uri, const Done& success, const Failure& failure) override {
    note("removeFriend " + uri);
    answer(success, failure);
  }
  void getOrgPolicy(const std::function<void(const std::vector<IMSOrgPolicy>&)>& success,
                    const Failure&) override {
    note("orgPolicy");
    success(policies);
  }
  std::optional<std::uint64_t> userOrganizationId(std::uint64_t uid, plat::Error* error) override {
    note("userInfo " + std::to_string(uid));
    // A scripted error wins over `peerOrg`. The caller may pass null for `error` and then learns
    // of the failure from the empty result alone.
    if (userError) {
      if (error) *error = *userError;
      return std::nullopt;
    }
    return peerOrg;
  }
  std::uint64_t currentOrganizationId() override { return myOrg; }
  bool updateConversationConfig(const std::shared_ptr<IMSConversation>&) override {
    note("saveConfig");
    return !refuseConfig;
  }
  // The store refuses the settings write (as a full disk does).
  bool refuseConfig = false;
  void setMuteNotification(const std::shared_ptr<IMSConversation>& conversation, bool mute,
                           const Done& success, const Failure& failure) override {
    note(std::string("mute ") + (mute ? "on" : "off"));
    // The flag changes before the success block is queued, so that block already sees the new
    // state; with a write error it stays untouched.
    if (!writeError) conversation->setIsMuteNotification(mute);
    answer(success, failure);
  }
  bool setAllMessagesRead(const std::shared_ptr<IMSConversation>&) override {
    note("read");
    return readOk;
  }
  bool deleteAllMessages(const std::shared_ptr<IMSConversation>&) override {
    note("delete");
    return deleteOk;
  }
  std::vector<IMSMessage::Ptr> getAllPictureMessage(const std::shared_ptr<IMSConversation>&) override {
    // Not recorded, so reading the pictures never shows up in takeCalls().
    return pictures;
  }
  std::string tmpPath() override { return tmp; }

  void answer(const Done& success, const Failure& failure) {
    // Copied when the call is made, so an answer already queued keeps its outcome if the test
    // changes `writeError` afterwards.
    const auto error = writeError;
    plat::DispatchQueue::main()->async([success, failure, error] { error ? failure(*error) : success(); });
  }
  void note(const std::string& call) {
    std::lock_guard lock(mutex);
    calls.push_back(call);
  }
  // Hands over the calls since the last take and leaves the list empty, so each expectation covers
  // only one step.
  std::vector<std::string> takeCalls() {
    std::lock_guard lock(mutex);
    return std::exchange(calls, {});
  }
  void notify(const std::function<void(IMSObserver&)>& call) {
    std::vector<std::weak_ptr<IMSObserver>> all;
    {
      std::lock_guard lock(mutex);
      // Copied under the lock and called outside it. An observer may call back into the double, as
      // a friend notice leads to note(), which would lock the same non-recursive mutex again.
      all = observers;
    }
    for (const auto& weak : all)
      if (const auto observer = weak.lock()) call(*observer);
  }

  std::mutex mutex;
  std::vector<std::string> calls;
  std::vector<std::weak_ptr<IMSObserver>> observers;
  std::vector<std::string> blackList;
  std::vector<IMSFriend> friends;
  std::vector<IMSOrgPolicy> policies;
  // The first three belong to one lookup each; `writeError` is shared by adding, removing and
  // muting.
  std::optional<plat::Error> blackListError, friendListError, userError, writeError;
  std::uint64_t peerOrg = 7, myOrg = 7;
  bool readOk = true, deleteOk = true;
  std::vector<IMSMessage::Ptr> pictures;
  std::string tmp;
};

class PersonChatTest : public ChatSettingsTest {
 protected:
  void SetUp() override {
    // The base goes first, since the temporary path below is taken from its sandbox.
    ChatSettingsTest::SetUp();
    fake = std::make_shared<FakePersonChatSDK>();
    fake->tmp = sandbox.path("tmp/im/1001");
    PersonChatSDK::setShared(fake);
    auto& loaders = GroupUserLoaders::shared();
    // These blocks capture the fixture, so TearDown() has to reset the loaders before it is
    // destroyed.
    loaders.setTextWithUid = [this](const std::shared_ptr<plat::Label>& label, std::uint64_t uid) {
      label->setText("name of " + std::to_string(uid));
      loads.push_back("name " + std::to_string(uid));
    };
    loaders.cancelCurrentTextLoad = [](const plat::Label&) {};
    loaders.setImageWithUid = [this](const std::shared_ptr<CircleAvatarView>&, std::uint64_t uid) {
      loads.push_back("avatar " + std::to_string(uid));
    };
  }
  void TearDown() override {
    PersonChatSDK::setShared(nullptr);
    GroupUserLoaders::reset();
    ChatSettingsTest::TearDown();
  }
  // Lets queued and background work, and the answers on their way, run to the end.
  void settle() {
    // One pass may queue more work, so the UI is settled again until nothing is left; if that
    // state isn't reached, the test fails here.
    EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
      ui->settle();
      return support::nothingLeftToRun();
    }));
  }
  static IMSFriend friendOf(const std::string& uri) {
    IMSFriend f;
    f.uri = uri;
    return f;
  }
  static plat::Error error(const std::string& code) { return HTTPOperationHelper::errorWithCode(code); }

  std::shared_ptr<FakePersonChatSDK> fake;
  // Name and avatar loads in order, such as "name 2002"; its growth shows that the page has
  // reloaded.
  std::vector<std::string> loads;
};
