/*
 * Sets up the process-wide state that IM screens read before a test body runs, and clears the
 * user, the SDK, the screen table and the caches after it. Code under test reaches the fake SDK
 * through PublicAccountSDK's shared instance, while the test holds the same object and scripts it
 * by writing its public fields. A server operation only queues a closure, and its caller hears
 * nothing until the test runs the queue. The closure reads the answer fields at that moment, so
 * they may be set after the call but must be set before answering.
 */
#pragma once
// The shared IM screen parts' tests: the avatar addresses of the user centre on a loopback
// server, the IM skin of the shell fixture, a window with the UI driver, a signed-in user, and a
// scripted official-account SDK in place of the real one.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "container/KQPBundle.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/common/PublicAccountDataProviderAdapter.h"
#include "im/ui/common/PublicAccountSDK.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/app/Device.h"
#include "platform/files/Bundle.h"
#include "platform/image/ImageMemoryCache.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/Window.h"
#include "support/ShippedTexts.h"
#include "support/ui/UIDriver.h"
#include "usercenter/sdk/UCAvatarTestSupport.h"
#include "usercenter/sdk/UCUser.h"

inline constexpr std::uint64_t kMe = 1001;

// An empty name becomes "account 7" for id 7, and the conversation id becomes "a7". Tests rely on
// that "a" prefix to match an account with its chat.
inline IMSOfficialAccount officialAccount(std::uint64_t pspId, const std::string& name = "",
                                          std::int64_t type = IMSOfficialAccount::kTypeSubscription,
                                          bool visible = true) {
  IMSOfficialAccount account;
  account.pspId = pspId;
  account.name = name.empty() ? "account " + std::to_string(pspId) : name;
  account.type = type;
  account.isVisible = visible;
  account.converId = "a" + std::to_string(pspId);
  return account;
}

// The official-account SDK as a script: the subscribed list answers at once; server operations
// wait in `pending` until the test answers them.
class FakePublicAccountSDK : public PublicAccountSDK {
 public:
  // When false, the list and the server operations return false without calling either callback,
  // and subscribedAccount finds nothing. Conversations and message previews are still given.
  bool signedIn = true;
  std::vector<IMSOfficialAccount> subscribed;
  // Fails only the list; the queued operations use operationError instead.
  std::optional<plat::Error> listError;
  // One line per list or server operation in call order, such as "search news 0 20". A call is
  // noted before the sign-in check, so refused calls appear too; lookups of accounts and
  // conversations are not noted.
  std::vector<std::string> calls;
  std::deque<std::function<void()>> pending;
  // Keeps only the observer added last, and keeps it alive.
  std::shared_ptr<IMSObserver> observer;

  // Server answers the test gives.
  std::vector<IMSOfficialAccount> pageAnswer;
  bool pageMore = false;
  // While set, it fails every queued operation that is answered, whatever its kind.
  std::optional<plat::Error> operationError;
  // Left empty, a subscribe or collect still succeeds, but its callback receives no account.
  std::optional<IMSOfficialAccount> accountAnswer;
  std::uint64_t idAnswer = 0;

  // Each closure is moved out and removed before it runs, because its callback may queue another
  // operation. Such new operations are answered in the same loop, so a callback that always asks
  // again would keep it from ending.
  void answerAll() {
    while (!pending.empty()) {
      auto next = std::move(pending.front());
      pending.pop_front();
      next();
    }
  }

  // The callback runs before this returns true, so a caller must be ready for its answer inside
  // the call. False means that neither callback was called.
  bool getSubscribeList(const ListSuccess& success, const Failure& failure) override {
    calls.push_back("list");
    if (!signedIn) return false;
    if (listError)
      failure(*listError);
    else
      success(subscribed);
    return true;
  }
  // Gives a copy of the first account with this id, so changing the result does not change the
  // script.
  std::optional<IMSOfficialAccount> subscribedAccount(std::uint64_t pspId) override {
    if (!signedIn) return std::nullopt;
    for (const auto& account : subscribed)
      if (account.pspId == pspId) return account;
    return std::nullopt;
  }
  bool searchPublicSrvByKeyword(const std::string& keyword, std::uint32_t start, std::uint32_t size,
                                PageSuccess success, Failure failure) override {
    calls.push_back("search " + keyword + " " + std::to_string(start) + " " + std::to_string(size));
    return page(std::move(success), std::move(failure));
  }
  bool getProposeOfficialAccounts(std::uint32_t start, std::uint32_t size, PageSuccess success,
                                  Failure failure) override {
    calls.push_back("propose " + std::to_string(start) + " " + std::to_string(size));
    return page(std::move(success), std::move(failure));
  }
  bool subscribeOfficialAccount(std::uint64_t pspId, AccountSuccess success, Failure failure) override {
    calls.push_back("subscribe " + std::to_string(pspId));
    return account(std::move(success), std::move(failure));
  }
  bool collectOfficialAccount(std::uint64_t pspId, AccountSuccess success, Failure failure) override {
    calls.push_back("collect " + std::to_string(pspId));
    return account(std::move(success), std::move(failure));
  }
  bool unsubscribeOfficialAccount(std::uint64_t pspId, IdSuccess success, Failure failure) override {
    calls.push_back("unsubscribe " + std::to_string(pspId));
    return id(std::move(success), std::move(failure));
  }
  bool unCollectOfficialAccount(std::uint64_t pspId, IdSuccess success, Failure failure) override {
    calls.push_back("uncollect " + std::to_string(pspId));
    return id(std::move(success), std::move(failure));
  }
  // An empty id or "unknown" stands for a conversation that cannot be had. Otherwise each call
  // makes a new object, so two results for one id are equal by id and not by pointer.
  std::shared_ptr<IMSConversation> getConversation(const std::string& conversationId) override {
    if (conversationId.empty() || conversationId == "unknown") return nullptr;
    auto conversation = std::make_shared<IMSConversation>(conversationId);
    if (const auto contact = contacts.find(conversationId); contact != contacts.end())
      conversation->setContactURI(IMSURI::initWithStringUid(contact->second));
    return conversation;
  }
  // The partner of a conversation by its id (none by default).
  std::map<std::string, std::string> contacts;
  std::optional<std::string> lastMessagePreview(const std::string& conversationId) override {
    return "latest of " + conversationId;
  }
  void addObserver(const std::shared_ptr<IMSObserver>& o) override { observer = o; }

 private:
  // Copies the callbacks, as they run after the caller has returned, but refers to the fake itself
  // by pointer. The queue is a member of the fake and goes away with it.
  bool page(PageSuccess success, Failure failure) {
    if (!signedIn) return false;
    pending.push_back([this, success, failure] {
      if (operationError)
        failure(*operationError);
      else
        success(pageAnswer, pageMore);
    });
    return true;
  }
  // Queues in the same way as page, with accountAnswer looked up when the closure runs.
  bool account(AccountSuccess success, Failure failure) {
    if (!signedIn) return false;
    pending.push_back([this, success, failure] {
      if (operationError)
        failure(*operationError);
      else
        success(accountAnswer);
    });
    return true;
  }
  bool id(IdSuccess success, Failure failure) {
    if (!signedIn) return false;
    pending.push_back([this, success, failure] {
      if (operationError)
        failure(*operationError);
      else
        success(idAnswer);
    });
    return true;
  }
};

class CommonUITest : public UCAvatarServerTest {
 protected:
  // The comma expression resets the UI state before the window is created. The window is declared
  // ahead of the driver and is therefore ready when the driver receives it.
  CommonUITest() : window((resetUIState(), std::make_shared<plat::Window>())), ui(window) {
    window->makeKeyAndVisible();
    // Works on a copy in the sandbox, so a test can add files to the resources without touching
    // the shared fixture directory.
    resources = sandbox.path("res");
    std::filesystem::copy(campus::test::imUiFixtureDir(), resources,
                          std::filesystem::copy_options::recursive);
    plat::Bundle::main().setResourcePath(resources);
    // Has to follow the change of path: bundles and texts cached from another place would
    // otherwise still be used.
    resetResources();
    auto user = std::make_shared<UCUser>();
    user->setUid(kMe);
    auto current = UCManager::newCurrentUser();
    current->setUser(user);
    UCManager::setCurrentUser(current);
    sdk = std::make_shared<FakePublicAccountSDK>();
    PublicAccountSDK::setShared(sdk);
    // Drops an adapter left from before, so that none made for another SDK lives on beside the new
    // fake.
    PublicAccountDataProviderAdapter::resetSharedForTesting();
    IMScreens::shared() = IMScreens::placeholders();
  }
  // Detaches the pages and drains the main loop first, while the user and the SDK are still in
  // place for any work the pages left queued. Only then are those taken away.
  ~CommonUITest() override {
    window->setRootViewController(nullptr);
    plat::RunLoop::runUntilIdle();
    PublicAccountDataProviderAdapter::resetSharedForTesting();
    PublicAccountSDK::setShared(nullptr);
    IMScreens::shared() = IMScreens::placeholders();
    UCManager::setCurrentUser(nullptr);
    resetResources();
    plat::ImageMemoryCache::shared().clear();
    resetUIState();
  }
  static void resetResources() {
    IMBundleManager::reset();
    KQPBundle::reset();
    plat::LocalizedStrings::clearCache();
  }
  static void setScreenWidth(double width) {
    // Starts from the current facts and changes the width alone, so the other device facts stay as
    // they were.
    auto facts = plat::Device::current();
    facts.screenWidth = width;
    plat::Device::set(facts);
  }

  std::string resources;
  std::shared_ptr<plat::Window> window;
  UIDriver ui;
  std::shared_ptr<FakePublicAccountSDK> sdk;
};
