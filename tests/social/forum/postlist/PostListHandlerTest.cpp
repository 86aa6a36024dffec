// The base handler's praise and comment actions on section rows, over a loopback interaction
// service, with the container's praise events caught by a component of the test.

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "PostListFixture.h"
#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPWendel.h"
#include "platform/base/ClassFactory.h"
#include "platform/ui/NavigationController.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/postlist/SectionPostSendingCellHandler.h"
#include "social/interaction/CmtIrtEnvironment.h"
#include "support/Gate.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"

namespace {

using plat::Value;

// The app's wiring of the two praise events: records each with its caller and parameters.
class PraiseListener : public KQPComponentBase {
 public:
  // Adds two methods to the base class's table. The declarations in SetUp name the handlers as
  // "praised" and "cancelled", without ":param:", and must keep matching these entries for the
  // events to arrive.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<PraiseListener>(
        &KQPComponentBase::classSelectors(),
        {{"praised:param:", &PraiseListener::praised}, {"cancelled:param:", &PraiseListener::cancelled}});
    return table;
  }
  // Lets the container, which holds components by their base type, find the methods of this class.
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  // The event's name is not among the arguments, so each method records the one that the
  // declarations bind to it.
  Value praised(const Value& caller, const Value& param) {
    events.push_back({"forum_praise_post", caller, param});
    return {};
  }
  Value cancelled(const Value& caller, const Value& param) {
    events.push_back({"forum_cancelPraise_post", caller, param});
    return {};
  }
  struct Event {
    std::string name;
    Value caller, param;
  };
  // Kept in order of arrival, which the tests use to tell a praise from the withdrawal after it.
  std::vector<Event> events;
};

// A detail page double: keeps what it was made with.
class DetailDouble : public plat::ViewController {
 public:
  explicit DetailDouble(Value with) : arguments(std::move(with)) {}
  std::string className() const override { return "PostDetailViewController"; }
  // Kept whole, so a test can compare the complete dictionary and notices an extra key as well as
  // a missing one.
  Value arguments;
};

// Holds every answer of the service until opened (bounded).

class PostListHandlerTest : public PostListTest {
 protected:
  static constexpr std::uint64_t kReader = 1001;

  // The class and the declarations are in place before the container starts and looks for them,
  // and the service, the user and the handlers before the page is shown. A failed ASSERT here
  // skips the test body, but TearDown still runs.
  void SetUp() override {
    // The name must equal the "ios" entry in the declarations, by which the container creates the
    // component.
    plat::ClassFactory::shared().registerClass<PraiseListener>("TestPraiseListener");
    f.writeConfig(R"({"stage": "release"})");
    f.writeDeclarations(
        R"([{"component": {"namespace": "t", "name": "praise"}, "ios": "TestPraiseListener"}])",
        R"([{"component": {"namespace": "t", "name": "praise"}, "event": [
              {"name": "forum_praise_post", "handlers": [
                 {"component": {"namespace": "t", "name": "praise"}, "handler": "praised", "sync": 1}]},
              {"name": "forum_cancelPraise_post", "handlers": [
                 {"component": {"namespace": "t", "name": "praise"}, "handler": "cancelled", "sync": 1}]}]}])");
    const auto container = KQPWendel::instance();
    container->initialize();
    auto manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
    // The component is asked for once this queue has finished, since the queue sets the components
    // up.
    ASSERT_TRUE(support::runUntilFinished(manager->initializeQueue()));
    listener = std::dynamic_pointer_cast<PraiseListener>(container->getComponent("t.praise"));
    ASSERT_TRUE(listener);

    // The production address is pointed at the loopback server, so the requests take their usual
    // path but stay on this machine.
    CmtIrtEnvironment::setBaseAddressOfEnvironment(CmtIrtEnvironment::kProduction,
                                                   server.baseUrl() + "/v0.1/");
    CmtIrtEnvironment::selectEnvironment(CmtIrtEnvironment::kProduction);
    route();
    // The reader (1001) is not the author (1002), so a mix-up of "uid" and "puid" in an event
    // would show.
    signIn(kReader);
    ForumScreenFactory::registerScreen("PostDetailViewController", [](const Value& arguments) {
      return std::make_shared<DetailDouble>(arguments);
    });

    auto self = std::static_pointer_cast<ForumBaseViewController>(page);
    // The chain has two links: server posts first, then the handler for posts being sent, which
    // has no successor.
    page->setCellHandler(std::make_shared<ServerPostsHandler>(
        self, std::make_shared<SectionPostSendingCellHandler>(self, nullptr)));
    // Filled before the page is shown, so the table's first load already has both rows.
    page->list->items = {Value(first), Value(second)};
    navigation = ui.showInNavigation(page);
    ui.settle();
  }
  void TearDown() override {
    // A test that ended early may have left the gate closed with an answer waiting behind it.
    // Opening it lets that answer finish before the server is destroyed.
    gate.open();
    ForumScreenFactory::reset();
    CmtIrtEnvironment::reset();
  }

  // Every later request is answered so.
  void answer(int status, std::string body) {
    // The server's handler reads these values outside the test's own flow, so both are changed
    // under the lock and an answer never pairs a new status with an old body.
    std::lock_guard lock(answerMutex);
    answerStatus = status;
    answerBody = std::move(body);
  }
  void route() {
    for (const char* method : {"POST", "DELETE"})
      server.route(method, ".*",
                   [this, gate = gate](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
                     // The wait comes before the lock, so answer() is not blocked while a request
                     // is held, and the reply uses the values in force when the gate opens. The
                     // handler has its own copy of the gate, so copies must share one state.
                     gate.wait();
                     std::lock_guard lock(answerMutex);
                     response.status = answerStatus;
                     response.body = answerBody;
                     response.contentType = "application/json";
                   });
  }
  // Null when the table has no such row on display or the row is of another type. Ask again after
  // a reload, as the table may then use a different cell.
  std::shared_ptr<SectionPostCell> row(long index) {
    return std::dynamic_pointer_cast<SectionPostCell>(page->contentTableView()->cellForRow({0, index}));
  }
  // Turns each request into a short text such as "POST interactions" by cutting the 6 characters
  // of "/v0.1/" from its path. A shorter path would make substr throw.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& request : server.requests())
      out.push_back(request.method + " " + request.path.substr(std::string("/v0.1/").size()));
    return out;
  }
  // The array holds the posts whose praise request is still under way, so empty means that each of
  // them has been dealt with.
  bool idle(const std::shared_ptr<PostListBaseCellHandler>& handler) {
    return until([&] { return handler->postIDArray().empty(); });
  }
  std::shared_ptr<PostListBaseCellHandler> handler() const {
    return std::dynamic_pointer_cast<PostListBaseCellHandler>(page->cellHandler());
  }

  std::mutex answerMutex;
  int answerStatus = 200;
  std::string answerBody = "{}";
  support::Gate gate{true};
  // Declared after the mutex, the answer and the gate, and therefore destroyed before them,
  // because its handler uses all three.
  LoopbackHttpServer server;
  std::shared_ptr<PraiseListener> listener;
  std::shared_ptr<SectionHomePage> page = std::make_shared<SectionHomePage>();
  std::shared_ptr<plat::NavigationController> navigation;
  // The list holds these same objects, so a test sees here what a tap changes in the row.
  std::shared_ptr<UIForumPostInfo> first = post("p1", "first post");
  std::shared_ptr<UIForumPostInfo> second = post("p2", "second post");
};

TEST_F(PostListHandlerTest, APraiseGoesToTheServiceAndItsSuccessToTheContainer) {
  ASSERT_TRUE(row(0));
  ASSERT_TRUE(ui.tap(row(0)->bottomSubCell()->praiseButton())) << ui.lastFailure();
  ASSERT_TRUE(idle(handler()));
  ASSERT_EQ(lines(), (std::vector<std::string>{"POST interactions"}));
  const auto body = Value::fromJSON(server.requests()[0].body);
  EXPECT_EQ(body["irt_type"], "PRAISE");
  EXPECT_EQ(body["biz_type"], "FORUM");
  EXPECT_EQ(body["object_type"], "OBJECT");
  EXPECT_EQ(body["object_id"], "p1");
  EXPECT_EQ(body["object_uid"].unsignedLongLongValue(), kAuthor);

  ASSERT_EQ(listener->events.size(), 1u);
  const auto& event = listener->events[0];
  EXPECT_EQ(event.name, "forum_praise_post");
  // "uid" is the reader who praised and "puid" the author of the post.
  EXPECT_EQ(event.param, Value::dictionary({{"uid", 1001}, {"id", "p1"}, {"puid", 1002}}));
  EXPECT_EQ(event.caller["KEY_CMP_SRC_CONTROLLER"].asObject(), page);
  EXPECT_TRUE(first->isPraised);
  EXPECT_EQ(first->praiseNum, 1u);

  ASSERT_TRUE(ui.tap(row(0)->bottomSubCell()->praiseButton())) << ui.lastFailure();
  ASSERT_TRUE(until([&] { return listener->events.size() == 2; }));
  // The withdrawal names type, area, object kind and post in its path, where the praise carried
  // them in its body.
  EXPECT_EQ(lines().back(), "DELETE interactions/PRAISE/FORUM/OBJECT/p1");
  EXPECT_EQ(listener->events[1].name, "forum_cancelPraise_post");
  EXPECT_EQ(listener->events[1].param["id"], "p1");
  EXPECT_FALSE(first->isPraised);
  EXPECT_EQ(first->praiseNum, 0u);
}

TEST_F(PostListHandlerTest, ASecondTapInFlightIsSentAsAFollowUpForTheRowsState) {
  // Closed before the first tap, so the first request is still unanswered when the second tap
  // comes.
  gate.close();
  const auto bar = row(0)->bottomSubCell();
  ASSERT_TRUE(ui.tap(bar->praiseButton())) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(bar->praiseButton())) << ui.lastFailure();
  EXPECT_FALSE(first->isPraised);
  ASSERT_TRUE(server.waitForRequests(1));
  // Both taps are over by now, so a count of 1 shows that the second one changed the row but sent
  // nothing yet.
  EXPECT_EQ(server.requestCount(), 1u) << "one request per post at a time";
  EXPECT_EQ(handler()->postIDArray(), (std::vector<std::string>{"p1"}));

  // Another post is guarded on its own.
  ASSERT_TRUE(ui.tap(row(1)->bottomSubCell()->praiseButton())) << ui.lastFailure();
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_EQ(handler()->postIDArray(), (std::vector<std::string>{"p1", "p2"}));

  gate.open();
  // Three events are due: praise and withdrawal for p1, and praise for p2. The wait for idle that
  // follows makes sure no further request is on its way.
  ASSERT_TRUE(until([&] { return listener->events.size() == 3; }));
  ASSERT_TRUE(idle(handler()));
  const auto sent = lines();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "DELETE interactions/PRAISE/FORUM/OBJECT/p1"), 1);
  EXPECT_EQ(sent.size(), 3u);
  // The answers for p1 and p2 may come in either order, so the order is checked among p1's events
  // alone.
  std::vector<std::string> forP1;
  for (const auto& event : listener->events)
    if (event.param["id"] == Value("p1")) forP1.push_back(event.name);
  EXPECT_EQ(forP1, (std::vector<std::string>{"forum_praise_post", "forum_cancelPraise_post"}))
      << "each event names the state the server confirmed";
  EXPECT_FALSE(first->isPraised);
  EXPECT_EQ(first->praiseNum, 0u);
}

TEST_F(PostListHandlerTest, AFailedPraisePutsTheRowBackWithoutAnEvent) {
  answer(500, R"({"code": "INTERACTION/SERVER_ERROR", "message": "no"})");
  first->praiseNum = 4;
  // The count was changed in the post behind the table's back, so a reload is needed for the row
  // to show 4.
  page->contentTableView()->reloadData();
  ui.settle();
  // The refusal waits until the row's own change was read.
  gate.close();
  ASSERT_TRUE(ui.tap(row(0)->bottomSubCell()->praiseButton())) << ui.lastFailure();
  EXPECT_TRUE(first->isPraised);
  // The row counts up at once, 4 + 1 = 5, while the service has not answered yet.
  EXPECT_EQ(row(0)->bottomSubCell()->praiseButton()->currentTitle(), "5");
  ASSERT_TRUE(server.waitForRequests(1));
  gate.open();
  ASSERT_TRUE(idle(handler()));
  // Gives the reloaded table time to draw, so that the title read below is the new one.
  ui.settle();
  EXPECT_FALSE(first->isPraised);
  EXPECT_EQ(first->praiseNum, 4u);
  EXPECT_EQ(row(0)->bottomSubCell()->praiseButton()->currentTitle(), "4") << "the table was reloaded";
  // An event is sent for a change the service has accepted, and a refusal leaves the listener
  // without one.
  EXPECT_TRUE(listener->events.empty());
}

TEST_F(PostListHandlerTest, TheCommentButtonOpensTheDetailPageWithItsInput) {
  ASSERT_TRUE(ui.tap(row(1)->bottomSubCell()->commentButton())) << ui.lastFailure();
  // Lets the push finish, so that the top of the navigation is the new page.
  ui.runAnimations();
  const auto detail = std::dynamic_pointer_cast<DetailDouble>(navigation->topViewController());
  ASSERT_TRUE(detail);
  // The post comes from the tapped row, while "s9" and true are the values ServerPostsHandler
  // bound when it created the row.
  EXPECT_EQ(detail->arguments,
            Value::dictionary(
                {{"postId", "p2"}, {"isFromeSection", true}, {"sectionId", "s9"}, {"isComment", true}}));
  EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
}

}  // namespace
