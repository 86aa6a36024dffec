#pragma once
// The person suites: the timeline fixture with stand-ins for the user, friendship, timeline and
// hot-topic services that keep each call for the test to answer, and a stand-in component for
// the send-flower button, the chat and the avatar receivers.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../timeline/MicroblogTimelineFixture.h"
#include "container/KQPComponentManager.h"
#include "platform/ui/AlertView.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/service/MicroblogConventionService.h"
#include "social/microblog/service/MicroblogFriendshipService.h"
#include "social/microblog/service/MicroblogUserService.h"
#include "support/ShippedTexts.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCEUserInfoCache.h"

// The fakes fill these fields by position, and several neighbours share one type, so a swapped
// order would still compile and put numbers in the wrong place. Add new fields at the end. Numbers
// a request does not have stay 0.
template <class T>
struct Asked {
  // Tells apart requests that share a list; some fakes also fold their text arguments into it.
  std::string what;
  std::uint64_t uid = 0;
  std::uint64_t maxid = 0;
  std::uint64_t size = 0;
  std::uint64_t orgId = 0, vOrgId = 0;
  std::function<void(const T&)> success;
  MicroblogFailure failure;
};

// The three overrides share one list, so a test sees the order of mixed requests as well as their
// number.
class FakePersonTimeline : public MicroblogTimeLineService {
 public:
  // Only the word in `what` keeps the `force` flag, and `maxid` is recorded as 0 because this
  // request has none.
  void getUserMicroBlogListFromDBWithUID(std::uint64_t uid, bool, std::uint64_t size, bool force,
                                         std::uint64_t orgId, std::uint64_t vOrgId, Page success,
                                         MicroblogFailure failure) override {
    calls.push_back(
        {force ? "forced" : "cached", uid, 0, size, orgId, vOrgId, std::move(success), std::move(failure)});
  }
  void getUserMicroBlogList(std::uint64_t uid, bool, std::uint64_t maxid, std::uint64_t size,
                            std::uint64_t orgId, std::uint64_t vOrgId, Page success,
                            MicroblogFailure failure) override {
    calls.push_back({"more", uid, maxid, size, orgId, vOrgId, std::move(success), std::move(failure)});
  }
  // The text arguments are joined with spaces: "laps" with type "2" and circle "c-17" is kept as
  // "topic laps 2 c-17". A scope that was not passed becomes "-", which keeps it apart from the
  // "0" of the square.
  void getTopicMicroBlogListWithKeyword(const std::string& keyword,
                                        const std::optional<std::string>& scopeType,
                                        const std::optional<std::string>& scopeId, bool, std::uint64_t maxid,
                                        std::uint64_t size, std::uint64_t orgId, std::uint64_t vOrgId,
                                        Page success, MicroblogFailure failure) override {
    calls.push_back({"topic " + keyword + " " + scopeType.value_or("-") + " " + scopeId.value_or("-"), 0,
                     maxid, size, orgId, vOrgId, std::move(success), std::move(failure)});
  }
  // In the order asked, so back() is the latest. A further request may move the records, so read
  // them through the list and keep no reference to one.
  std::vector<Asked<MicroblogDetailList>> calls;
};

class FakeUsers : public MicroblogUserService {
 public:
  void getUserPageInfo(std::uint64_t uid, std::uint64_t orgId, std::uint64_t vOrgId,
                       MicroblogSuccess<MicroblogUserCounterInfo> success,
                       MicroblogFailure failure) override {
    counters.push_back({"counter", uid, 0, 0, orgId, vOrgId, std::move(success), std::move(failure)});
  }
  void getUserCircleListWithHostNew(const std::string& host, bool, std::int64_t, std::int64_t limit,
                                    const std::optional<std::string>& direction,
                                    MicroblogSuccess<MicroblogServiceInfoList> success,
                                    MicroblogFailure failure) override {
    circles.push_back({host + " " + std::to_string(limit) + " " + direction.value_or(""), 0, 0, 0, 0, 0,
                       std::move(success), std::move(failure)});
  }
  std::vector<Asked<MicroblogUserCounterInfo>> counters;
  std::vector<Asked<MicroblogServiceInfoList>> circles;
};

// Follow and unfollow need a list each because their successes deliver different types, an
// optional idol and a list of idols. The following and fans requests deliver the same type, so
// they share `lists` and differ in `what`.
class FakeFriendships : public MicroblogFriendshipService {
 public:
  void followUser(std::uint64_t uid, std::uint64_t orgId, std::uint64_t vOrgId,
                  MicroblogSuccess<std::optional<MicroblogIdol>> success, MicroblogFailure failure) override {
    follows.push_back({"follow", uid, 0, 0, orgId, vOrgId, std::move(success), std::move(failure)});
  }
  void unFollowUser(std::uint64_t uid, std::uint64_t orgId, std::uint64_t vOrgId, Idols success,
                    MicroblogFailure failure) override {
    unfollows.push_back({"unfollow", uid, 0, 0, orgId, vOrgId, std::move(success), std::move(failure)});
  }
  void getFollowingList(std::uint64_t uid, bool, std::uint64_t maxid, std::uint64_t size, std::uint64_t orgId,
                        std::uint64_t vOrgId, Rows success, MicroblogFailure failure) override {
    lists.push_back({"following", uid, maxid, size, orgId, vOrgId, std::move(success), std::move(failure)});
  }
  void getFansList(std::uint64_t uid, bool, std::uint64_t maxid, std::uint64_t size, std::uint64_t orgId,
                   std::uint64_t vOrgId, Rows success, MicroblogFailure failure) override {
    lists.push_back({"fans", uid, maxid, size, orgId, vOrgId, std::move(success), std::move(failure)});
  }
  std::vector<Asked<std::optional<MicroblogIdol>>> follows;
  std::vector<Asked<std::vector<MicroblogIdol>>> unfollows;
  std::vector<Asked<std::vector<MicroblogFriendshipUserInfo>>> lists;
};

class FakeHotTopics : public MicroblogConventionService {
 public:
  // The page number is stored in `uid`, which this request has no other use for, so a test reads
  // it from there.
  void getHotTopicList(bool isNeedCount, std::uint64_t page, std::uint64_t size, std::uint64_t orgId,
                       std::uint64_t vOrgId, MicroblogSuccess<MicroblogTopicList> success,
                       MicroblogFailure failure) override {
    calls.push_back({isNeedCount ? "count" : "no count", page, 0, size, orgId, vOrgId, std::move(success),
                     std::move(failure)});
  }
  std::vector<Asked<MicroblogTopicList>> calls;
};

// What the stand-in receivers heard, and the button the flower event answers (none: no answer).
struct PersonEvents {
  std::vector<std::pair<std::string, plat::Value>> heard;
  plat::ViewPtr flowerButton;
  // `name` is the short word the receiver notes, such as "refresh", and not the name of the event
  // that led to it.
  std::size_t count(const std::string& name) const {
    std::size_t n = 0;
    for (const auto& e : heard)
      if (e.first == name) ++n;
    return n;
  }
};
// Being inline, this gives every test file that includes the header the same object within one
// program.
inline PersonEvents& personEvents() {
  static PersonEvents events;
  return events;
}

class StandInPersonReceivers : public KQPComponentBase {
 public:
  // Passing the base's table keeps the base's selectors working beside these four. The word before
  // the first colon is the method name PersonTest gives to registerEvent(), so "button" there and
  // "button:param:" here must change together.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<StandInPersonReceivers>(
        &KQPComponentBase::classSelectors(), {{"button:param:", &StandInPersonReceivers::button},
                                              {"refresh:param:", &StandInPersonReceivers::refresh},
                                              {"chat:param:", &StandInPersonReceivers::chat},
                                              {"avatar:param:", &StandInPersonReceivers::avatar}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

 private:
  // Noted before the answer is chosen, so a request that gets no button is counted too.
  plat::Value button(const plat::Value&, const plat::Value& p) {
    personEvents().heard.emplace_back("button", p);
    if (!personEvents().flowerButton) return plat::Value();
    return plat::Value::dictionary({{"flowerButtonView", plat::Value(personEvents().flowerButton)}});
  }
  plat::Value refresh(const plat::Value&, const plat::Value& p) { return note("refresh", p); }
  plat::Value chat(const plat::Value&, const plat::Value& p) { return note("chat", p); }
  plat::Value avatar(const plat::Value&, const plat::Value& p) { return note("avatar", p); }
  plat::Value note(const std::string& name, const plat::Value& p) {
    personEvents().heard.emplace_back(name, p);
    return plat::Value();
  }
};

// The IM component's presence is all the person page asks of it.
class StandInIM : public KQPComponentBase {};

class PersonTest : public MicroblogTimelineTest {
 protected:
  static constexpr std::uint64_t kMe = 7;
  static constexpr std::uint64_t kOther = 42;

  PersonTest() {
    // Cleared here as well as in the destructor, so a test does not rely on what ran before it
    // having tidied up.
    personEvents() = PersonEvents();
    // A method of its own because a fatal gtest assertion returns from the function it stands in,
    // which a constructor does not allow.
    addShippedPersonTexts();
    QYVToastHud::resetInstance();
    UCEUserInfoCache::resetSharedForTesting();
    auto manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
    // The events below find this object through the "t.person" name, so the strings must stay
    // equal.
    manager->registerComponent(std::make_shared<StandInPersonReceivers>(), "t.person");
    manager->registerEvent("event_personhome_get_button_view", "t.person", "button", true);
    manager->registerEvent("event_personhome_pullrefresh", "t.person", "refresh", true);
    manager->registerEvent("goIMChat", "t.person", "chat", true);
    manager->registerEvent("onClickPersonAvatar", "t.person", "avatar", true);
    // The fakes are default member initialisers, so they exist before this body runs. They must be
    // installed before a page is made and starts asking.
    auto services = MicroblogServiceManager::currentManager();
    services->setTimeLineService(personTimeline);
    services->setUserService(users);
    services->setFriendshipService(friendships);
    services->setMicroblogService(hotTopics);
  }
  // Queued work runs while the page and the fakes still exist; then the page is released and
  // whatever its leaving queued runs too. Only after that is the shared state reset, so late work
  // cannot fill it again.
  ~PersonTest() override {
    ui.settle();
    window->setRootViewController(nullptr);
    ui.settle();
    UCEUserInfoCache::resetSharedForTesting();
    MicroBlogComponentSettings::reset();
    personEvents() = PersonEvents();
  }

  // The fixture's bundle with the shipped Chinese texts of these pages added.
  void addShippedPersonTexts() {
    const std::string relative = "MicroBlogComponentBundle.bundle/zh-Hans.lproj/Localizable.strings";
    // A file that cannot be opened reads as an empty text; for the shipped file, the search for
    // the heading then fails the test.
    const auto read = [](const std::string& path) {
      std::ifstream in(path);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string shipped = read(campus::test::shippedResources() + "/" + relative);
    // Everything from this heading to the end of the file is taken, so the texts these pages need
    // must stay below it in the shipped file.
    const auto start = shipped.find("/* Personal home, follow lists and topics */");
    ASSERT_NE(start, std::string::npos);
    // The old content is read in full before the file is rewritten, and the line break keeps its
    // last entry apart from the heading.
    f.write(relative, read(f.resources() + "/" + relative) + "\n" + shipped.substr(start));
    // Texts may have been looked up already, and a cached table would not contain the added ones.
    plat::LocalizedStrings::clearCache();
  }
  // Kept out of the constructor so that each test chooses whether to add the component.
  void installIM() {
    auto manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
    manager->registerComponent(std::make_shared<StandInIM>(), "zad.av.uvariz.ed");
  }
  // A user the user centre already knows, with the organisation extras given.
  static std::shared_ptr<UCUser> knownUser(std::uint64_t uid,
                                           plat::Value extras = plat::Value::dictionary()) {
    // Goes into the shared cache that the constructor and destructor empty, so it lasts for one
    // test. Uid 42 gets the nickname "user 42".
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    user->setNickName("user " + std::to_string(uid));
    user->setOrgExInfo(std::move(extras));
    UCEUserInfoCache::sharedUserInfoCache()->updateUserInfo(user, uid, false);
    return user;
  }
  // Shows `page` pushed over a root page (`pushed`), or as the root of its navigation.
  void showPage(const plat::ViewControllerPtr& page, bool pushed = true) {
    if (!pushed) {
      ui.showInNavigation(page);
      ui.settle();
      return;
    }
    // An empty root lies underneath, so the page is in the pushed state and can be popped. The
    // root settles first, so its own appearance is over when the push begins.
    auto root = std::make_shared<plat::ViewController>();
    const auto navigation = ui.showInNavigation(root);
    ui.settle();
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, false);
    ui.settle();
  }
  // Steps the animations before each check, so work that waits for the end of an animation can
  // come about during the wait. The result is false if `done` never held, so tests wrap it in
  // ASSERT_TRUE.
  bool until(const std::function<bool()>& done) {
    return support::runMainUntil([&] {
      ui.runAnimations();
      return done();
    });
  }
  static std::string text(const char* key) { return MicroBlogComponentHelper::localizedString(key); }
  // Edits a copy of the current values, so settings that `change` leaves alone keep theirs.
  static void setSettings(const std::function<void(MicroBlogSettingValues&)>& change) {
    auto values = MicroBlogComponentSettings::current();
    change(values);
    MicroBlogComponentSettings::set(values);
  }
  // The code travels in an info object inside the error's dictionary, not as the error's own code,
  // which is 400 for each error made here.
  static plat::Error serverError(const std::string& code) {
    auto info = std::make_shared<VXRExtraErrorInfo>();
    info->code = code;
    info->message = code;
    return plat::Error("test", 400,
                       plat::Value::dictionary({{VXRURLStatusCodeNo2xxErrorKey, plat::Value(info)}}));
  }

  // Shared with the service manager, so the lists a test reads are the ones the pages' requests go
  // into.
  std::shared_ptr<FakePersonTimeline> personTimeline = std::make_shared<FakePersonTimeline>();
  std::shared_ptr<FakeUsers> users = std::make_shared<FakeUsers>();
  std::shared_ptr<FakeFriendships> friendships = std::make_shared<FakeFriendships>();
  std::shared_ptr<FakeHotTopics> hotTopics = std::make_shared<FakeHotTopics>();
};
