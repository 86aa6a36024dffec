/*
 * Runs one set of chain checks against three controller families: the order in which linked
 * decorators hear a call, how a refusal stops a load part way, and who keeps the decorators alive.
 * Each recorder writes its name and the call to a shared log before handing the call to its base
 * class, so the order of log entries is the order of arrival along the chain. The tests clear the
 * log between stages and compare it whole, which also catches calls that should not have come.
 */
#include "DecoratorFixture.h"

namespace {

// Records what reaches it under its name; refuses loads whose address holds `veto`.
template <class Family>
class Recorder : public Family {
 public:
  Recorder(std::string name, std::shared_ptr<std::vector<std::string>> log, std::string veto = "")
      : name_(std::move(name)), log_(std::move(log)), veto_(std::move(veto)) {}
  // The comma runs note() before the base class passes the call on. The other way round, the
  // decorators behind this one would be logged first and the log would read backwards.
  void setup() override { note("setup"), Family::setup(); }
  void loadView() override { note("loadView"), Family::loadView(); }
  void viewDidLoad() override { note("viewDidLoad"), Family::viewDidLoad(); }
  void viewWillAppear(bool animated) override { note("viewWillAppear"), Family::viewWillAppear(animated); }
  bool shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  long type) override {
    note("should " + request.url);
    // An empty veto has to be ruled out first, because find("") matches at position 0 and would
    // refuse each load. Returning here skips the base class, so the decorators behind never hear
    // of the request.
    if (!veto_.empty() && request.url.find(veto_) != std::string::npos) return false;
    return Family::shouldStartLoadWithRequest(webView, request, type);
  }
  void webViewDidStartLoad(plat::WebView& webView) override {
    note("start"), Family::webViewDidStartLoad(webView);
  }
  void webViewDidFinishLoad(plat::WebView& webView) override {
    note("finish"), Family::webViewDidFinishLoad(webView);
  }

 private:
  void note(const std::string& what) { log_->push_back(name_ + ":" + what); }
  std::string name_;
  std::shared_ptr<std::vector<std::string>> log_;
  std::string veto_;
};

using Log = std::vector<std::string>;

template <class Controller>
class ChainTest : public DecoratorTest {};

using Families = ::testing::Types<FakePureController, FakePlainController, FakePluginController>;
TYPED_TEST_SUITE(ChainTest, Families);

TYPED_TEST(ChainTest, TheLastCreatedSeesEveryCallFirstAndAVetoStopsTheLoad) {
  using Family = typename TypeParam::Head::element_type;
  // The family's base decorator type is read off the controller's head pointer, so one test body
  // can derive its recorders from the right base for each family.
  auto log = std::make_shared<Log>();
  auto first = std::make_shared<Recorder<Family>>("first", log);
  auto second = std::make_shared<Recorder<Family>>("second", log, "refused");
  auto controller = this->template present<TypeParam>(first, second);
  EXPECT_EQ(controller->decoratorController(), second);
  EXPECT_EQ(second->previousDecorator(), first);
  EXPECT_EQ(first->previousDecorator(), nullptr);
  EXPECT_EQ(*log,
            (Log{"second:setup", "first:setup", "second:loadView", "first:loadView", "second:viewDidLoad",
                 "first:viewDidLoad", "second:viewWillAppear", "first:viewWillAppear"}));

  // Drops the life cycle entries, so the next comparison covers one load only.
  log->clear();
  controller->show("<p>hi</p>");
  EXPECT_EQ(*log,
            (Log{"second:should https://trusted.example/page", "first:should https://trusted.example/page",
                 "second:start", "first:start", "second:finish", "first:finish"}));

  log->clear();
  controller->show("<p>no</p>", "https://trusted.example/refused");
  // A single entry: the second recorder notes the address, finds "refused" in it and returns
  // false. No entry from the first recorder, no start and no finish may follow.
  EXPECT_EQ(*log, (Log{"second:should https://trusted.example/refused"}));
  EXPECT_EQ(controller->refused, (Log{"https://trusted.example/refused"}));
  // The refused load must leave the web view on the page shown before it.
  EXPECT_EQ(controller->webView()->request().url, kTrustedPage);
}

TYPED_TEST(ChainTest, AnEmptyChainAllowsEveryLoadAndAChainLivesAsLongAsItsController) {
  using Family = typename TypeParam::Head::element_type;
  auto bare = std::make_shared<TypeParam>();
  bare->show("<p>bare</p>");
  EXPECT_EQ(bare->loaded, (Log{kTrustedPage}));
  EXPECT_EQ(bare->webView()->request().url, kTrustedPage);

  // A lone base decorator allows and ignores.
  Family lone;
  plat::WebView web;
  EXPECT_TRUE(lone.shouldStartLoadWithRequest(web, plat::URLRequest("https://a.example/"), 0));
  lone.webViewDidFinishLoad(web);

  auto log = std::make_shared<Log>();
  // Weak pointers watch the two decorators without keeping them alive, while the strong pointer
  // "kept" stays outside the block on purpose.
  std::weak_ptr<Family> weakHead, weakMiddle;
  auto kept = std::make_shared<Recorder<Family>>("kept", log);
  {
    auto controller = std::make_shared<TypeParam>();
    auto middle = std::make_shared<Recorder<Family>>("middle", log);
    auto head = std::make_shared<Recorder<Family>>("head", log);
    weakHead = head;
    weakMiddle = middle;
    controller->setDecoratorController(kqp_linkDecorators<Family>(
        std::static_pointer_cast<typename Family::ControllerType>(controller),
        {std::static_pointer_cast<Family>(kept), std::static_pointer_cast<Family>(middle),
         std::static_pointer_cast<Family>(head)}));
    // Shows that linking did set the controller, so the null seen after the block comes from the
    // controller's end and not from a link that was never made.
    EXPECT_NE(kept->controller(), nullptr);
  }
  // The controller held the chain: the head and the decorator behind it went with it; one held
  // elsewhere outlives it and sees no controller.
  EXPECT_TRUE(weakHead.expired());
  EXPECT_TRUE(weakMiddle.expired());
  EXPECT_EQ(kept->controller(), nullptr);
}

}  // namespace
