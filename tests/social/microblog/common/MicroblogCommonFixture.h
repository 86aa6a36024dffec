#pragma once
// A fresh container over a temporary sandbox and resources folder, with a fixture microblog
// bundle (texts that show where their numbers go), the microblog skin (15-point fonts, a colour),
// a smiley catalogue whose known tips are "微笑" and "大哭", the device in Shanghai on a manual
// clock, and stand-ins for the components the helper talks to: the favourites component (it
// answers what the test sets), the analytics recorder and the web page component (it records the
// addresses it is asked for).

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "container/ContainerFixture.h"
#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "foundation/ZXUSandbox.h"
#include "foundation/audio/ZXUAudioPlayer.h"
#include "foundation/categories/ZXUCalendar.h"
#include "foundation/categories/ZXUDateCreated.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/LocalizedStrings.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "uikit/smiley/QYVSmileyManager.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

// What the stand-in components heard, shared with the test (they run on background queues).
struct ComponentRecord {
  // Guards the fields below. A test that reads `pages` or sets an answer directly has to lock it
  // itself.
  std::mutex mutex;
  std::vector<std::pair<std::string, plat::Value>> events;  // name, parameter
  std::vector<std::string> pages;                           // addresses asked of the web page component
  plat::Value saveAnswer;                                   // null: no answer
  plat::Value deleteAnswer;
  plat::Value batchAnswer;  // "collection_batch_get_event"

  // Returns copies, so the caller can examine them without the lock. Do not call it while holding
  // the mutex: it locks it again, and a std::mutex cannot be locked twice by one thread.
  std::vector<std::pair<std::string, plat::Value>> heard(const std::string& name) {
    std::lock_guard lock(mutex);
    std::vector<std::pair<std::string, plat::Value>> out;
    for (const auto& event : events)
      if (event.first == name) out.push_back(event);
    return out;
  }
};

// One record for the whole process. The components are registered by class and created by the
// container, so a test has no instance to which it could give a record of its own.
inline ComponentRecord& componentRecord() {
  static ComponentRecord record;
  return record;
}

// The favourites component and the analytics recorder ("t.favorites").
class StandInComponent : public KQPComponentBase {
 public:
  static const plat::SelectorTable& classSelectors() {
    // Built once and chained to the base class's table, so the inherited selectors still work. The
    // handler names in the declarations match these without the ending: "save" belongs to
    // "save:param:".
    static const auto table = plat::SelectorTable::of<StandInComponent>(
        &KQPComponentBase::classSelectors(), {{"save:param:", &StandInComponent::save},
                                              {"remove:param:", &StandInComponent::remove},
                                              {"analytics:param:", &StandInComponent::analytics},
                                              {"batch:param:", &StandInComponent::batch},
                                              {"praised:param:", &StandInComponent::praised}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

 private:
  plat::Value save(const plat::Value&, const plat::Value& p) {
    return note("save", p, &ComponentRecord::saveAnswer);
  }
  // Recorded as "delete", although the handler is called "remove"; tests must ask for the recorded
  // name.
  plat::Value remove(const plat::Value&, const plat::Value& p) {
    return note("delete", p, &ComponentRecord::deleteAnswer);
  }
  plat::Value analytics(const plat::Value&, const plat::Value& p) { return note("analytics", p, nullptr); }
  plat::Value praised(const plat::Value&, const plat::Value& p) { return note("praised", p, nullptr); }
  plat::Value batch(const plat::Value&, const plat::Value& p) {
    return note("batch", p, &ComponentRecord::batchAnswer);
  }
  // `answer` is a pointer to the member that holds the reply, or null for events that give none.
  // The event is stored and the reply read under one lock, so a reply set after the event was sent
  // comes too late.
  plat::Value note(const std::string& name, const plat::Value& p, plat::Value ComponentRecord::*answer) {
    std::lock_guard lock(componentRecord().mutex);
    componentRecord().events.emplace_back(name, p);
    return answer ? componentRecord().*answer : plat::Value();
  }
};

// The web page component: records the addresses it is asked to open.
class StandInWebComponent : public KQPComponentBase {
 public:
  // Only notes the address and shows no page; an address without text is stored as an empty
  // string.
  void goPage(const plat::Value&, const std::shared_ptr<KQPPageUri>& uri) override {
    std::lock_guard lock(componentRecord().mutex);
    componentRecord().pages.push_back(uri->url().value_or(""));
  }
};

// The IM component: answers every page address with the test's picker page, and records them.
struct IMPickerRecord {
  plat::ViewControllerPtr picker;
  std::vector<std::string> addresses;
};
inline IMPickerRecord& imPickerRecord() {
  static IMPickerRecord record;
  return record;
}
class StandInIMComponent : public KQPComponentBase {
 public:
  // The address is recorded even if no picker is set, in which case there is no page to return.
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override {
    imPickerRecord().addresses.push_back(uri->url().value_or(""));
    return imPickerRecord().picker ? std::make_shared<KQPPageWrapper>(imPickerRecord().picker) : nullptr;
  }
};

class MicroblogCommonTest : public ::testing::Test {
 protected:
  // `withIM`: the IM component (its picker pages) is installed as well.
  explicit MicroblogCommonTest(bool withIM = false) {
    {
      std::lock_guard lock(componentRecord().mutex);
      componentRecord().events.clear();
      componentRecord().pages.clear();
      componentRecord().saveAnswer = plat::Value();
      componentRecord().deleteAnswer = plat::Value();
      componentRecord().batchAnswer = plat::Value();
    }
    imPickerRecord() = IMPickerRecord();
    // Changes a copy of the current facts, so the rest of the device description stays as it was.
    auto facts = plat::Device::current();
    facts.timeZone = "Asia/Shanghai";
    facts.preferredLanguages = {"zh-Hans-CN"};
    plat::Device::set(facts);
    // A key that is missing here shows up as the key itself, and some tests expect exactly that as
    // the hint text. Adding an entry can therefore change what they see.
    f.write("MicroBlogComponentBundle.bundle/zh-Hans.lproj/Localizable.strings", R"strings(
"MicroBlogComponent.commonTitle" = "微博";
"MicroBlogCommon.UnknowError" = "unknown(%@)";
"SquareComponent_Request_Failed" = "request failed";
"NSURLErrorDomain" = "no connection";
"MBLOG/MICROBLOG_NOT_FOUND" = "post gone";
"MicroBlogEditDecorator.networkError" = "network error";
"MicroBlogEditDecorator.textElementTitle" = "全文";
"MicroBlogEditDecorator.linkElementTitle" = "网页链接";
"MicroBlogEditDecorator.dateformatter1" = "yyyy-MM-dd HH:mm";
"MicroBlogEditDecorator.dateformatter2" = "MM-dd HH:mm";
"MicroBlogEditDecorator.dateformatter3" = "Y";
"MicroBlogEditDecorator.dateformatter4" = "T";
"MicroBlogEditDecorator.dateformatter5" = "%d m";
"MicroBlogEditDecorator.dateformatter6" = "now";
"MicroBlogDetailViewController.countConversion1" = "%lld万";
"MicroBlogDetailViewController.countConversion2" = "%.1f万";
"MicroBlogDetailViewController.countConversion3" = "%lld亿";
"MicroBlogDetailViewController.countConversion4" = "%.1f亿";
"MicroBlogViewController.DropDown1" = "广场";
"MicroBlogViewController.DropDown2" = "关注";
"MicroblogHotListViewController_Title" = "热门";
"MicroblogViewController_Menu_More_ORG" = "切换组织";
"Microblog_Common_No_Data_Now" = "暂无数据";
"Microblog_Forward_Tip" = "post deleted";
"AtMyReplyViewController.loadData" = "root loading";
"AtMyReplyViewController.uiRootMicroblog1" = "root gone";
"Microblog_ShareWeibo_TipText" = "shared a page";
"MicroblogMsgCommentInfo_Tip" = "on %@'s post: ";
"MicroblogSelectAtPersonMethods_title" = "选择 提醒";
)strings");
    std::string fonts;
    // The four keys get the same size, so text measures alike under each of them.
    for (const char* key : {"character_2", "character_3", "character_12", "character_13"})
      fonts += std::string("<key>") + key + "</key><integer>15</integer>";
    f.write("rar.od.irodov.weibo_skin.bundle/font.plist", plist("<dict>" + fonts + "</dict>"));
    f.write("rar.od.irodov.weibo_skin.bundle/color.plist",
            plist("<dict><key>color_3</key><string>#3366CC</string></dict>"));
    f.write("default_skin.bundle/color.plist",
            plist("<dict><key>color_1</key><string>#112233</string></dict>"));
    // The same text stands for every language and for the id, so a tip is found whatever language
    // a test sets.
    const auto tip = [](const char* def) {
      return std::string("<tip><def>") + def + "</def><cn>" + def + "</cn><tw>" + def + "</tw><en>" + def +
             "</en><ID>" + def + "</ID></tip>";
    };
    f.write("QYVSmileyBundle.bundle/QYV_sys_smiley.xml",
            R"(<root><group id="sys" ext="png"><smiley id="1" filename="smile">)" + tip("微笑") +
                R"(</smiley><smiley id="2" filename="cry">)" + tip("大哭") + "</smiley></group></root>");
    // Present but empty, so that the two tips above are the only ones in the written catalogues.
    f.write("QYVSmileyBundle.bundle/QYV_cos_smiley.xml", "<root/>");
    f.write("QYVSmileyBundle.bundle/QYV_cat_smiley.xml", "<root/>");
    // These resets follow the writing of the files, so that the next use reads the new ones and
    // not what an earlier test left in memory.
    plat::LocalizedStrings::clearCache();
    QYVSmileyManager::resetInstance();
    ZXUSandbox::resetShared();
    setLanguage("zh-Hans");
    startContainer(withIM);
  }
  ~MicroblogCommonTest() override {
    // Signs out, so the user of one test is not still signed in during the next.
    UCManager::setCurrentUser(nullptr);
    imPickerRecord() = IMPickerRecord();
    // The shared player is not in the reset registry; dropped here so it never outlives the
    // notification centre it observes.
    ZXUAudioPlayer::resetSharedInstance();
    QYVSmileyManager::resetInstance();
    plat::Device::reset();
  }

  static std::string plist(const std::string& body) {
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0">)" + body + "</plist>";
  }

  // The classes are registered first because the declarations below refer to them by name only.
  // With `withIM` false the IM class is registered too but no component uses it.
  void startContainer(bool withIM) {
    auto& factory = plat::ClassFactory::shared();
    factory.registerClass<StandInComponent>("TestMicroblogStandIn");
    factory.registerClass<StandInWebComponent>("TestMicroblogWeb");
    factory.registerClass<StandInIMComponent>("TestMicroblogIM");
    f.writeConfig(R"({"stage": "release", "env": 5})");
    const auto handler = [](const char* event, const char* method) {
      return std::string(R"({"name": ")") + event +
             R"(", "handlers": [{"component": {"namespace": "t", "name": "favorites"}, "handler": ")" +
             method + R"(", "sync": 1}]})";
    };
    // Both pieces begin with their own comma, so an empty one leaves the surrounding list valid.
    // The component has to appear in both declarations or in neither.
    const std::string im =
        withIM ? R"(, {"component": {"namespace": "zad.av.uvariz", "name": "ed"}, "ios": "TestMicroblogIM"})"
               : "";
    const std::string imBuild =
        withIM ? R"(, {"component": {"namespace": "zad.av.uvariz", "name": "ed"}})" : "";
    // The first list names the class behind each component, the second the events each one
    // handles. Praise and withdrawal both go to "praised", so a test finds the two under one name.
    f.writeDeclarations(
        R"([{"component": {"namespace": "t", "name": "favorites"}, "ios": "TestMicroblogStandIn"},
            {"component": {"namespace": "com.jw.vqj", "name": "webviewcomponent"}, "ios": "TestMicroblogWeb"})" +
            im + "]",
        R"([{"component": {"namespace": "t", "name": "favorites"}, "event": [)" +
            handler("collection_save_event", "save") + "," + handler("collection_delete_event", "remove") +
            "," + handler("wendel_data_analytics_event", "analytics") + "," +
            handler("collection_batch_get_event", "batch") + "," +
            handler("microblog_praise_microblog", "praised") + "," +
            handler("microblog_cancelPraise_microblog", "praised") +
            R"(]}, {"component": {"namespace": "com.jw.vqj", "name": "webviewcomponent"}})" + imBuild + "]");
    container = KQPWendel::instance();
    container->initialize();
    auto manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
    // The wait makes sure that the components are ready before a test sends its first event. A
    // failed ASSERT_TRUE returns from the function it stands in, so this has to be a void function
    // and not the constructor; the constructor itself carries on.
    ASSERT_TRUE(support::runUntilFinished(manager->initializeQueue()));
  }

  // Lasts until the end of the test, when the destructor clears the current user.
  static void signIn(std::uint64_t uid) {
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    auto current = std::make_shared<UCCurrentUser>();
    current->setUser(user);
    UCManager::setCurrentUser(current);
  }
  // Stored as a list with one entry. The constructor sets "zh-Hans" before the container starts.
  static void setLanguage(const std::string& language) {
    EXPECT_TRUE(plat::UserDefaults::standard()->setObject(plat::Value::array({language}), "AppleLanguages"));
  }
  // The clock at a wall time in Shanghai.
  void setNow(int year, int month, int day, int hour, int minute, int second = 0) {
    // The parts are read as Shanghai time: 12:00 on a December day puts the clock at 04:00 UTC.
    const plat::Date at = zxu_currentCalendar().dateFromComponents(year, month, day, hour, minute, second);
    time.clock().setWallTime(std::chrono::system_clock::time_point(
        std::chrono::milliseconds(static_cast<long long>(at.secondsSince1970 * 1000))));
  }
  // An ISO 8601 text of a Shanghai wall time.
  static std::string iso(int year, int month, int day, int hour, int minute, int second = 0) {
    // Uses the same calendar as setNow, so a text and a clock made from the same numbers mean the
    // same moment.
    return zxu_ISO8601DateFormatter().stringFromDate(
        zxu_currentCalendar().dateFromComponents(year, month, day, hour, minute, second));
  }
  std::string documents() const { return ZXUSandbox::sharedInstance()->docPath(); }
  // For uid 9 this is the documents path followed by "/rar.od.irodov.weibo/9".
  std::string userFolder(std::uint64_t uid) const {
    return documents() + "/rar.od.irodov.weibo/" + std::to_string(uid);
  }

  // Members are destroyed in reverse order, so the container reference goes first, then the clock,
  // and the fixture that holds the files last.
  ContainerFixture f;
  ManualClockScope time;
  std::shared_ptr<KQPWendel> container;
};
