// The analytics component as the container runs it: the package's start, and the four events
// as feature components send them, read from the package's record.
#include "components/analytics/DAComponent.h"

#include <gtest/gtest.h>

#include "container/ContainerFixture.h"
#include "container/KQPComponentManager.h"
#include "container/KQPWendel.h"
#include "platform/app/UsageStatistics.h"
#include "platform/base/ClassFactory.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"

namespace {

using plat::Value;
using Calls = std::vector<plat::UsageStatistics::Call>;

// Brings the component up through the container and judges it by the calls recorded in
// UsageStatistics. That record is static and would carry over between tests, so the constructor
// clears it. It also registers the class under the name the declarations use, which lets the
// container create the component from text.
class DAComponentTest : public ::testing::Test {
 protected:
  DAComponentTest() {
    plat::UsageStatistics::reset();
    plat::ClassFactory::shared().registerClass<DAComponent>("DAComponent");
  }

  // Takes the component's properties as JSON array text and pastes it into the declaration. The
  // files must be written before initialize(), and the manager's queue must finish before events
  // are sent.
  void start(const std::string& properties) {
    const std::string id = R"({"namespace": "com.jw.varrok.wendel", "name": "data_analytics"})";
    f.writeConfig(R"({"stage": "dev", "env": 8})");
    f.writeDeclarations(
        R"([{"component": )" + id + R"(, "ios": "DAComponent"}])",
        R"([{"component": )" + id + R"(, "properties": )" + properties + R"(, "event": []}])");
    KQPWendel::instance()->initialize();
    auto manager = std::dynamic_pointer_cast<KQPComponentManager>(KQPWendel::instance()->getProtocol("cmp"));
    // A failed ASSERT returns from start() alone; the calling test carries on.
    ASSERT_TRUE(support::runUntilFinished(manager->initializeQueue()));
    plat::UsageStatistics::reset();  // only what the events make
  }
  // Sends through the container, as a feature component would, instead of calling a handler
  // directly.
  static void send(const char* event, const Value& name, const Value& param) {
    KQPWendel::instance()->triggerEvent(
        {}, event,
        Value::dictionary({{DACEventHandlerAnalyticsDataOperationNameParamKey, name},
                           {DACEventHandlerAnalyticsDataOperationParamParamKey, param}}));
  }
  // Gives the recorded operation names in call order, for tests where the arguments do not matter.
  static std::vector<std::string> operations() {
    std::vector<std::string> out;
    for (const auto& call : plat::UsageStatistics::calls())
      out.push_back(call.operation);
    return out;
  }

  ContainerFixture f;
  ManualClockScope time;
};

TEST_F(DAComponentTest, StartsThePackageOnlyWithAnAppKeyAndAlwaysSetsItUp) {
  KQPWendel::resetInstance();
  f.writeConfig(R"({"stage": "dev", "env": 8})");
  // Three cases: a key with a channel, a key of two blanks, and no properties. A blank key counts
  // as no key.
  for (
      const auto& [properties, started] : std::vector<std::pair<std::string, bool>>{
          {R"([{"name": "stats_app_key_ios", "value": "key-1"}, {"name": "stats_channel_id_ios", "value": "ch"}])",
           true},
          {R"([{"name": "stats_app_key_ios", "value": "  "}])", false},
          {"[]", false}}) {
    // Each case needs a new container to read its own declarations, and a cleared record so that
    // isStarted() does not carry over from the case before.
    KQPWendel::resetInstance();
    plat::UsageStatistics::reset();
    const std::string id = R"({"namespace": "com.jw.varrok.wendel", "name": "data_analytics"})";
    f.writeDeclarations(
        R"([{"component": )" + id + R"(, "ios": "DAComponent"}])",
        R"([{"component": )" + id + R"(, "properties": )" + properties + R"(, "event": []}])");
    KQPWendel::instance()->initialize();
    // Read straight after initialize(), with no queue run, so both the start and the set-up must
    // have happened inside that call.
    const auto calls = plat::UsageStatistics::calls();
    EXPECT_EQ(plat::UsageStatistics::isStarted(), started) << properties;
    if (started) {
      // The start comes first, ahead of the set-up calls, and carries the key and channel from the
      // properties.
      EXPECT_EQ(calls.front().arguments, Value::array({"key-1", 1, "ch"}));
    }
    std::vector<std::string> setUp;
    // Leaves "start" out, so one expected list of set-up calls fits the cases with and without a
    // key.
    for (const auto& call : calls)
      if (call.operation != "start") setUp.push_back(call.operation);
    EXPECT_EQ(setUp, (std::vector<std::string>{"setAppVersion", "setEncryptEnabled", "setLogEnabled"}));
  }
  // Without a key, events still reach the package.
  send(DACEventWriteAnalyticsDataKey, "login", Value::dictionary({{"k", "v"}}));
  EXPECT_EQ(plat::UsageStatistics::calls().back().operation, "event");
}

TEST_F(DAComponentTest, OperationEventsTurnTheirParameterIntoAttributes) {
  start("[]");
  // A dictionary goes through as it is, while a plain value is wrapped under "param": "campus
  // news" becomes {"param": "campus news"}.
  send(DACEventWriteAnalyticsDataKey, "open", Value::dictionary({{"page", "home"}}));
  send(DACEventWriteAnalyticsDataKey, "search", "campus news");
  send(DACEventWriteAnalyticsDataKey, "count", 7);
  send(DACEventWriteAnalyticsDataKey, "nothing", Value());  // no parameter: nothing
  const Calls calls = plat::UsageStatistics::calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].arguments, Value::array({"open", Value::dictionary({{"page", "home"}})}));
  EXPECT_EQ(calls[1].arguments, Value::array({"search", Value::dictionary({{"param", "campus news"}})}));
  // The number is wrapped too, but as its text description, not as a number.
  EXPECT_EQ(calls[2].arguments[1]["param"], Value(7).description());
}

TEST_F(DAComponentTest, PageViewsNeedADictionaryAndAKnownName) {
  start("[]");
  // One dictionary serves three operations; logPageView passes on both the name and the seconds.
  const Value page = Value::dictionary({{"page_name", "chat_list"}, {"seconds", 12}});
  send(DACEventPageLogAnalyticsDataKey, "begin_log_page_view", page);
  send(DACEventPageLogAnalyticsDataKey, "end_log_page_view", page);
  send(DACEventPageLogAnalyticsDataKey, "log_page_view", page);
  send(DACEventPageLogAnalyticsDataKey, "log_page_view", "chat_list");  // not a dictionary
  // An unknown name is dropped even with a valid dictionary, so five events leave three calls.
  send(DACEventPageLogAnalyticsDataKey, "other", page);
  EXPECT_EQ(operations(), (std::vector<std::string>{"beginLogPageView", "endLogPageView", "logPageView"}));
  EXPECT_EQ(plat::UsageStatistics::calls().back().arguments, Value::array({"chat_list", 12}));
}

TEST_F(DAComponentTest, TimedEventsTakeDictionaryAttributesOnly) {
  start("[]");
  send(DACEventTimeLogAnalyticsDataKey, "play",
       Value::dictionary({{"attributes", Value::dictionary({{"id", "v1"}})}, {"durations", 30}}));
  // Attributes that are not a dictionary are replaced by a null value, but the event and its
  // duration of 5 are still recorded.
  send(DACEventTimeLogAnalyticsDataKey, "play", Value::dictionary({{"attributes", "v1"}, {"durations", 5}}));
  const Calls calls = plat::UsageStatistics::calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].arguments, Value::array({"play", Value::dictionary({{"id", "v1"}}), 30}));
  EXPECT_EQ(calls[1].arguments, Value::array({"play", Value(), 5}));
}

TEST_F(DAComponentTest, ARegisteredMapperRewritesEveryLaterOperation) {
  start("[]");
  // The mapper copies its parameter and adds the operation's name, which leaves a visible mark
  // wherever it has been applied.
  const auto mapper =
      std::make_shared<DACAnalyticsMapperBlock>([](const std::string& name, const Value& param) {
        Value out = param;
        out.set("mapped_by", name);
        return out;
      });
  KQPWendel::instance()->triggerEvent(
      {}, DACEventRegisterHandlerKey,
      Value::dictionary({{DACEventRegisterHandlerHandlerParamKey, Value(mapper)}}));
  // The text is wrapped before the mapper sees it, so the result holds both "param" and
  // "mapped_by".
  send(DACEventWriteAnalyticsDataKey, "open", "x");
  // The mapper's extra key does not show up here, because a page view passes on just the fields it
  // reads, in this case the page name.
  send(DACEventPageLogAnalyticsDataKey, "begin_log_page_view", Value::dictionary({{"page_name", "a"}}));
  // The mapper marks the outer dictionary, not the attributes inside it, so the recorded
  // attributes stay empty.
  send(DACEventTimeLogAnalyticsDataKey, "play", Value::dictionary({{"attributes", Value::dictionary()}}));
  Calls calls = plat::UsageStatistics::calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].arguments[1], Value::dictionary({{"param", "x"}, {"mapped_by", "open"}}));
  EXPECT_EQ(calls[1].arguments, Value::array({"a"}));
  EXPECT_EQ(calls[2].arguments[1], Value::dictionary());  // the mapped "attributes"

  // Something that is not a mapper leaves it; a missing one clears it.
  KQPWendel::instance()->triggerEvent({}, DACEventRegisterHandlerKey,
                                      Value::dictionary({{DACEventRegisterHandlerHandlerParamKey, "nope"}}));
  // The text "nope" was not accepted as a mapper, so the earlier one still marks this event.
  send(DACEventWriteAnalyticsDataKey, "open", "y");
  EXPECT_EQ(plat::UsageStatistics::calls().back().arguments[1]["mapped_by"], "open");
  // A registration without the handler key removes the mapper, and the next event is recorded with
  // "param" alone.
  KQPWendel::instance()->triggerEvent({}, DACEventRegisterHandlerKey, Value::dictionary());
  send(DACEventWriteAnalyticsDataKey, "open", "z");
  EXPECT_EQ(plat::UsageStatistics::calls().back().arguments[1], Value::dictionary({{"param", "z"}}));
}

// These handlers are built directly, without the container. The page handler's operation name
// follows the last setIsAppear() call, while the event handler has its name from construction.
TEST(DACHandlers, PageAppearanceNamesItsOperation) {
  DACPageAppearAnalyticsHandler handler;
  handler.setIsAppear(true);
  EXPECT_EQ(handler.operationName, "viewWillAppear");
  handler.setIsAppear(false);
  EXPECT_EQ(handler.operationName, "viewWillDisappear");
  EXPECT_EQ(DACEventAnalyticsHandler().operationName, "event");
}

}  // namespace
