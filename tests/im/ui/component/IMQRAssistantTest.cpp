// The QR assistant as a person meets it: a code scanned by the camera or read from a picture,
// what opens or shows, what is asked of the IM services, and the QR login page. The QR-code
// component is a double that records the events it is sent and answers the synchronous ones
// (drawing and reading codes with the real QR coder).

#include <thread>

#include "container/KQPPageUri.h"
#include "container/KQPResourceProtocol.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "im/sdk/qrlogin/IMSQRCodeNetwork.h"
#include "im/sdk/qrlogin/IMSQRCodeUri.h"
#include "im/ui/component/ComponentTestSupport.h"
#include "im/ui/component/IMEQRCodeModel.h"
#include "im/ui/component/IMGroupQRCodeViewController.h"
#include "im/ui/component/IMQRAssistant.h"
#include "im/ui/component/IMQRCodeLoginViewController.h"
#include "im/ui/component/IMScanTextViewController.h"
#include "im/ui/shell/CommonMethods.h"
#include "net/ZXURestRequestOperationManager.h"
#include "platform/files/Keychain.h"
#include "platform/image/ImageObject.h"
#include "platform/net/HTTPRequestOperation.h"
#include "platform/notify/Reachability.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "rest/VXRRestDao.h"
#include "support/LoopbackHttpServer.h"
#include "support/ReadingTimeSteps.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVImageHelpers.h"
#include "uikit/qrcode/QRCodeComponent.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCECircleAvatarView.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"

namespace {

using Strings = std::vector<std::string>;
// SetUp puts this host into the im_qr_short_link_host setting and kPrefix is built from it, so the
// codes in the tests count as short links. Change the host here only, or the two drift apart.
constexpr const char* kHost = "127.0.0.1:9";
const std::string kPrefix = std::string("http://") + kHost + "/s/";

// The QR-code component's double, also announced as the Me component to hear page requests.
class FakeQRComponent : public KQPComponentBase {
 public:
  // Two components are made from this class, one under each id. Only the QR-code one registers,
  // otherwise the Me instance would listen to the same events and each would be recorded twice.
  void afterInit() override {
    if (getId() != QRCodeComponent::kComponentId) return;
    for (const char* name : {"qrcode_scan", "qrcode_rescan", "qrcode_decode", "qrcode_encode",
                             "qrcode_decode_sync", "qrcode_encode_sync"})
      KQPWendel::instance()->registerEvent(name, getId(), name, true);
  }
  using KQPComponentBase::receiveEvent;
  // The event is recorded before it is answered, so a test can check events that get no answer.
  // The asynchronous names fall through to a null value; the test delivers their answer later, as
  // scanned() does for a camera scan.
  plat::Value receiveEvent(const plat::Value& caller, const std::string& name,
                           const plat::Value& param) override {
    events.push_back({name, caller, param});
    QRCodeComponent coder;
    if (name == "qrcode_encode_sync") {
      // The size is fixed at 250 by 250 and the event's own size is ignored, because the group
      // page sends none.
      const auto image = coder.encodeQRImageWithContent(param["content"].stringValue(), {250, 250});
      return plat::Value::dictionary(
          {{"result", !image.isEmpty()}, {"image", plat::ImageObject::value(image)}});
    }
    if (name == "qrcode_decode_sync") {
      // A value set by a test wins over the picture. While it is null the picture is really
      // decoded, which is why SetUp puts it back to null.
      if (!decodeAnswer.isNull()) return decodeAnswer;
      // The result is dereferenced, so the event must carry an image object under "image".
      const auto text = coder.decodeQRImageWith(*plat::ImageObject::imageFrom(param["image"]));
      // A picture without a code is a normal answer: result is false and content is empty.
      return plat::Value::dictionary({{"result", text.has_value()}, {"content", text.value_or("")}});
    }
    return {};
  }
  // Page requests reuse the Event shape: the address goes into name and the request's parameters
  // into caller, so pageOf() can be applied to caller as with a recorded event. Its param stays
  // null.
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override {
    pages.push_back({uri->url().value_or(""), param, plat::Value()});
  }
  struct Event {
    std::string name;
    plat::Value caller;
    plat::Value param;
  };
  // Returns copies in order of arrival, so a result already taken does not change when later
  // events are recorded.
  static std::vector<Event> named(const std::string& name) {
    std::vector<Event> found;
    for (const auto& event : events)
      if (event.name == name) found.push_back(event);
    return found;
  }
  // Shared by both instances, because the class factory makes the components and a test holds no
  // pointer to them. Being static, the records outlive a test and must be cleared in SetUp.
  static inline std::vector<Event> events;
  static inline std::vector<Event> pages;
  static inline plat::Value decodeAnswer;
};

// Web pages the container hands on.
class WebPages : public KQPPageEventProtocol {
 public:
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override {
    opened.emplace_back(uri->url().value_or(""), param);
  }
  // The result callback is dropped unanswered; only the address and the parameters are kept.
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri, KQPGoPageResult) override {
    goPage(param, uri);
  }
  // No page is handed back, so a web address shows up in opened and leaves the navigation stack as
  // it was.
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>&) override { return nullptr; }
  void triggerEvent(const plat::Value&, const std::string&, const plat::Value&) override {}
  void triggerEventAsync(const plat::Value&, const std::string&, const plat::Value&) override {}
  plat::Value triggerEventSync(const plat::Value&, const std::string&, const plat::Value&) override {
    return {};
  }
  std::vector<std::pair<std::string, plat::Value>> opened;
};

// Builds an error the way the HTTP layer does, so that code under test can choose its text by the
// code string.
plat::Error coded(const std::string& code) {
  return HTTPOperationHelper::errorWithCode(code);
}

}  // namespace

class IMQRAssistantTest : public ComponentTest {
 protected:
  // The order matters. The static records are emptied before the components start, the class is
  // registered before startWithAll names it by string, and the source page is shown last, when the
  // agent and the assistant are in place.
  void SetUp() override {
    ComponentTest::SetUp();
    FakeQRComponent::events.clear();
    FakeQRComponent::pages.clear();
    FakeQRComponent::decodeAnswer = plat::Value();
    plat::ClassFactory::shared().registerClass<FakeQRComponent>("TestQRComponent");
    startWithAll({{R"({"namespace": "rar.od.irodov", "name": "qr-code"})", "TestQRComponent"},
                  {R"({"namespace": "rar.od.irodov", "name": "me"})", "TestQRComponent"}},
                 std::string(R"([{"name": "im_qr_short_link_host", "value": ")") + kHost + "\"}]");
    // Kept as a member so that a test can read opened after the agent has been given the same
    // object.
    web = std::make_shared<WebPages>();
    KQPHtmlPageManagerAgent::sharedAgent().setHtmlPageManagerAgent(web, "web");
    assistant = IMQRAssistant::shared();
    showSource();
  }

  // The camera's answer for the scanner page, as the QR-code component sends it.
  void scanned(const std::string& content, bool result = true) {
    // The event names the source page as its caller and qrcode_scan as its origin. Settling
    // afterwards runs the main-thread work that is already due, so reactions that need no service
    // can be checked straight after the call.
    KQPWendel::instance()->triggerEvent(
        caller(source), "qrcode_processcontent",
        plat::Value::dictionary({{"result", result}, {"content", content}, {"sourceEvent", "qrcode_scan"}}));
    ui->settle();
  }
  // Starts a camera scan on the source page; answers the scan callback's results.
  std::shared_ptr<std::vector<bool>> startScan() {
    // The vector is shared because the assistant may keep the callback after this helper has
    // returned. Each answer is appended, so a test can check both how many came and in what order.
    auto results = std::make_shared<std::vector<bool>>();
    assistant->startScanWithContext(source, [results](bool result) { results->push_back(result); });
    return results;
  }
  // The title wins over the class name. The text page is therefore known by its class name and the
  // group page by its title key.
  std::string topName() const {
    const auto top = navigation->topViewController();
    return top->title().empty() ? top->className() : top->title();
  }
  void advance(double seconds) {
    // The seconds are cut to whole clock ticks. Work that falls due is run by settle, and the page
    // transitions it starts are then finished by runAnimations; in the other order a page popped
    // by a timer could still be on its way out.
    time.advance(std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(seconds)));
    ui->settle();
    ui->runAnimations();
  }
  long count(const std::string& call) {
    // The list is held in a local so that both iterators come from the same sequence. The whole
    // call text must match, arguments included, unlike in called().
    const auto calls = sdk->calls();
    return std::count(calls.begin(), calls.end(), call);
  }
  // Matches the beginning of a recorded call, so arguments may follow. "getOfficialAccount" also
  // finds "getOfficialAccounts", but not the other way round.
  bool called(const std::string& prefix) {
    for (const auto& call : sdk->calls())
      if (call.rfind(prefix, 0) == 0) return true;
    return false;
  }

  std::shared_ptr<WebPages> web;
  std::shared_ptr<IMQRAssistant> assistant;
};

TEST_F(IMQRAssistantTest, DecodedTextsAreClassifiedByTheShortLinkPrefix) {
  struct Case {
    std::string text;
    long type;
    // No value and an empty string are different answers. A web address or plain text has no id at
    // all, while a short link of an unknown kind has an empty one.
    std::optional<std::string> id;
  };
  // White space around the text is trimmed before the prefix is compared, so the padded group link
  // still gives 42. The blank in "account/ a9" belongs to the path, which leaves a9 as the id.
  const std::vector<Case> cases = {
      {kPrefix + "login/ch_1", 0, "ch_1"},
      {kPrefix + "friend/1001", 1, "1001"},
      {" \n " + kPrefix + "group/42 \r\n", 2, "42"},
      {kPrefix + "official/7", 3, "7"},
      {kPrefix + "file/f1", 4, "f1"},
      {kPrefix + "account/ a9", 5, "a9"},
      {kPrefix + "account/a9", 10, ""},  // the account path ends in a blank
      {kPrefix + "other/1", 10, ""},
      {kPrefix, 10, ""},
      {kPrefix + "group/42group/43", 2, std::nullopt},                    // the path twice: no id
      {kPrefix + "group/" + kPrefix + "1", 10, ""},                       // the prefix twice: no rest
      {"HTTP://example.org/x", 6, std::nullopt},                          // the scheme test ignores case
      {std::string("HTTP://") + kHost + "/s/group/42", 6, std::nullopt},  // the prefix does not
      {std::string("https://") + kHost + "/s/group/42", 6, std::nullopt},
      {"http://other.example/s/group/42", 6, std::nullopt},
      {"6901234567890", 7, std::nullopt},
      {"ftp://example.org", 7, std::nullopt},
      {"see http://example.org", 7, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The model works from the text and the configured host alone; no event is sent and no page is
    // needed.
    const IMEQRCodeModel model(c.text);
    EXPECT_EQ(model.QRCodeType(), c.type);
    EXPECT_EQ(model.QRCodeID(), c.id);
  }
  // The prefix comes from the setting made in SetUp. With another host there, every short link in
  // the table would be classified as a web address.
  EXPECT_EQ(IMEQRCodeModel::shortLinkPrefix(), kPrefix);
}

TEST_F(IMQRAssistantTest, ACameraScanReportsFailuresAndOpensTextsAndWebAddresses) {
  // One vector collects the answers to this scan, the failed one and the good one after it, and is
  // checked once both have arrived.
  const auto results = startScan();
  const auto scans = FakeQRComponent::named("qrcode_scan");
  ASSERT_EQ(scans.size(), 1u);
  // The caller has to carry the page, because the answer comes back as a separate event and the
  // page in it decides where texts and new pages appear.
  EXPECT_EQ(IMQRAssistant::pageOf(scans[0].caller), source);
  EXPECT_TRUE(scans[0].param.isNull());

  // A failed scan shows its text and leaves the scanner open, so the next answer can follow
  // without a new scan being started.
  scanned("", false);
  EXPECT_EQ(hudTexts(source->view()), Strings{"IMQRAssistant_scan_error"});
  EXPECT_EQ(topName(), "source");

  // A bar code is text like any other.
  KQPWendel::instance()->triggerEvent(caller(source), "qrcode_processcontent",
                                      plat::Value::dictionary({{"result", true},
                                                               {"content", "6901234567890"},
                                                               {"sourceEvent", "qrcode_scan"},
                                                               {"isQRCode", false}}));
  ui->runAnimations();
  const auto textPage = std::dynamic_pointer_cast<IMScanTextViewController>(navigation->topViewController());
  // The cast is checked first because the text view is read through this pointer.
  ASSERT_TRUE(textPage);
  EXPECT_EQ(textPage->textView()->text(), "6901234567890");
  EXPECT_FALSE(textPage->textView()->isEditable());
  // The text starts below the navigation bar and reaches the page's foot.
  const plat::Rect page = textPage->view()->bounds();
  EXPECT_EQ(textPage->textView()->frame().y(), kUIScreen_TopBarHeight);
  EXPECT_EQ(textPage->textView()->frame().maxY(), page.maxY());
  EXPECT_EQ(textPage->textView()->frame().width(), page.width());
  // False is from the failed scan and true from the bar code: the callback is called for each
  // answer, not just for the first.
  EXPECT_EQ(*results, (std::vector<bool>{false, true}));

  // Web addresses go to the container (its web component decides what a scanned page may
  // reach), escaped again.
  navigation->popToRootViewController(false);
  // Going back to the root left only the home page, so the scanner page must be pushed again
  // before it can be the caller of a scan.
  navigation->pushViewController(source, false);
  ui->settle();
  scanned("https://example.org/a b?x=%41");
  ASSERT_EQ(web->opened.size(), 1u);
  // The address is first unescaped and then escaped: "%41" becomes "A" and stays so, while the
  // plain blank becomes "%20".
  EXPECT_EQ(web->opened[0].first, "https://example.org/a%20b?x=A");
  EXPECT_EQ(IMQRAssistant::pageOf(web->opened[0].second), source);
  // File codes and unknown short links do nothing; the scanner stays.
  scanned(kPrefix + "file/f1");
  scanned(kPrefix + "account/a9");
  EXPECT_EQ(topName(), "source");
  // Still the one address from before, so neither short link was passed on as a web page although
  // both begin with http.
  EXPECT_EQ(web->opened.size(), 1u);
  // Nothing failed and no page took over, so the assistant still waits for the next code.
  EXPECT_TRUE(assistant->isScanMode());
}

TEST_F(IMQRAssistantTest, PersonCodesOpenAFriendsChatOrTheHomePageAndRefuseOtherIds) {
  IMSFriend buddy;
  buddy.uri = "1001";
  buddy.convId = "f1001";
  // Only 1001 is in the friend list. That is what sends 1001 to a chat and 2002 to the home page
  // further down.
  sdk->friends = {buddy};
  sdk->addPerson(1001);
  startScan();

  scanned(kPrefix + "friend/1001");
  // The friend list is answered later, so the test pumps until the chat is the third page after
  // home and source.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return navigation->viewControllers().size() == 3; }));
  ui->runAnimations();
  EXPECT_EQ(topName(), "MessageViewController");
  // The source page must be on top again, or the next step would start from the chat.
  navigation->popViewController(false);
  ui->settle();

  scanned(kPrefix + "friend/2002");
  // The home page is requested from the Me component and never enters the navigation stack, so the
  // wait is on the recorded page requests.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !FakeQRComponent::pages.empty(); }));
  EXPECT_EQ(FakeQRComponent::pages[0].name, "cmp://rar.od.irodov.me/me_HomePage?uid=2002");
  EXPECT_EQ(IMQRAssistant::pageOf(FakeQRComponent::pages[0].caller), source);

  // An id that could add parameters to that address is no person: the error, then the scanner
  // goes 1.8 s later and scan mode ends.
  const auto friendLists = count("friendList");
  scanned(kPrefix + "friend/1&tab=settings");
  EXPECT_EQ(hudTexts(source->view()), Strings{"IMF/FRIEND_NOT_FOUND"});
  // The count is unchanged, so the id was refused before the friend list was asked for.
  EXPECT_EQ(count("friendList"), friendLists);
  EXPECT_EQ(FakeQRComponent::pages.size(), 1u);
  // Scan mode ends with the error itself, not with the later pop.
  EXPECT_FALSE(assistant->isScanMode());
  // The two steps bracket the delay: at 1.7 s the scanner is still there, and at 1.9 s it has
  // gone.
  advance(1.7);
  EXPECT_EQ(topName(), "source");
  advance(0.2);
  EXPECT_EQ(topName(), "home");
}

TEST_F(IMQRAssistantTest, OfficialAccountCodesNeedADecimalIdAndOpenTheChatOrTheDetailPage) {
  startScan();
  // The letter makes the id no decimal number, so it is refused on its form alone.
  scanned(kPrefix + "official/12a");
  EXPECT_EQ(hudTexts(source->view()), Strings{"IMQRAssistant_officeacount_not_exsit"});
  // As a prefix this covers both the single query and the list, so the service was not asked in
  // either way.
  EXPECT_FALSE(called("getOfficialAccount"));
  EXPECT_FALSE(assistant->isScanMode());
  advance(1.8);
  EXPECT_EQ(topName(), "home");

  // The refusal took the scanner away and ended scan mode, so both the page and the scan have to
  // be set up again.
  navigation->pushViewController(source, false);
  ui->settle();
  IMSOfficialAccount followed;
  followed.pspId = 7;
  followed.converId = "o7";
  sdk->followedAccounts = {followed};
  // Following the account is not enough to open its chat: the conversation its converId names must
  // exist too.
  sdk->addConversation("o7", 2);
  startScan();
  scanned(kPrefix + "official/7");
  ui->runAnimations();
  EXPECT_EQ(topName(), "MessageViewController");
  EXPECT_TRUE(navigation->topViewController()->hidesBottomBarWhenPushed());
  // Account 7 is found among the followed ones, so the list of service accounts is not asked for.
  EXPECT_FALSE(called("getOfficialAccounts"));
  navigation->popViewController(false);
  ui->settle();

  IMSOfficialAccount other;
  other.pspId = 8;
  other.name = "Library";
  // Account 8 is known to the service but not followed, so there is no chat to open and the detail
  // page is shown instead.
  sdk->serviceAccounts = {other};
  scanned(kPrefix + "official/8");
  // The account now comes from the service, so the page appears only after an answer, unlike the
  // chat above.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return navigation->viewControllers().size() == 3; }));
  ui->runAnimations();
  // The placeholder reports the class name asked for and keeps the arguments, so the test can
  // check what the detail page would be given.
  const auto detail = std::dynamic_pointer_cast<IMPlaceholderViewController>(navigation->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->className(), "PublicAccountDetailViewController");
  EXPECT_EQ(detail->arguments()["name"], plat::Value("Library"));
}

TEST_F(IMQRAssistantTest, GroupCodesOpenTheChatForMembersAndSearchTheServiceForOthers) {
  // Group 42 is known locally, which is enough to open the chat at once and without a search.
  sdk->addGroup(42, "Study");
  startScan();
  scanned(kPrefix + "group/42");
  ui->runAnimations();
  EXPECT_EQ(topName(), "MessageViewController");
  EXPECT_FALSE(called("searchGroup"));
  navigation->popViewController(false);
  ui->settle();

  // The user is not a member of group 43, so it can be found only through this search result.
  sdk->searchItems = plat::Value::array({plat::Value::dictionary({{"gid", 43}, {"name", "Chess"}})});
  scanned(kPrefix + "group/43");
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return navigation->viewControllers().size() == 3; }));
  ui->runAnimations();
  // The whole argument list is given, so a change to the search parameters shows up here as well
  // as a missing call.
  EXPECT_TRUE(called("searchGroup 43 0 0 20"));
  EXPECT_EQ(topName(), "GroupDetailInfoViewController");
  navigation->popViewController(false);
  ui->settle();

  // Found nowhere: the text, and 2 s later the top page goes.
  sdk->searchItems = plat::Value::array();
  scanned(kPrefix + "group/44");
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::Settle, [&] { return !hudTexts(source->view()).empty(); }));
  EXPECT_EQ(hudTexts(source->view()), Strings{"IMSDK/GROUP_NOT_FOUND"});
  // The steps add up to exactly 2 s: at 1.9 s the scanner is still on top and 0.1 s later it has
  // gone.
  advance(1.9);
  EXPECT_EQ(topName(), "source");
  advance(0.1);
  EXPECT_EQ(topName(), "home");
}

TEST_F(IMQRAssistantTest, PicturesAreDecodedThroughTheComponentAndALoginCodeInOneDoesNothing) {
  QRCodeComponent coder;
  // Drawn by the real coder and, as decodeAnswer is null, read back by it too, so this part covers
  // the whole way from picture to text.
  const auto picture = coder.encodeQRImageWithContent("hello", {200, 200});
  EXPECT_TRUE(assistant->isQRCode(picture));
  // A plain white picture is a quiet no. The question alone puts no text on the page, whereas
  // decodeQRCode reports a picture it can't read.
  EXPECT_FALSE(assistant->isQRCode(qyv_imageWithColor(plat::Color::whiteColor(), {200, 200})));
  EXPECT_TRUE(hudTexts(source->view()).empty());

  assistant->decodeQRCode(picture, source);
  ui->runAnimations();
  EXPECT_EQ(topName(), "IMScanTextViewController");
  navigation->popViewController(false);
  ui->settle();

  // From here the picture's own content no longer counts. The same login text opens the login page
  // when the camera scans it, so what is refused is the source and not the code.
  FakeQRComponent::decodeAnswer =
      plat::Value::dictionary({{"result", true}, {"content", kPrefix + "login/ch_1"}});
  assistant->decodeQRCode(picture, source);
  ui->settle();
  EXPECT_FALSE(called("startQRCodeLogin"));
  EXPECT_EQ(topName(), "source");

  // The same readable picture is passed again; the failure comes from the set answer alone.
  FakeQRComponent::decodeAnswer = plat::Value::dictionary({{"result", false}});
  assistant->decodeQRCode(picture, source);
  EXPECT_EQ(hudTexts(source->view()), Strings{"IMQRAssistant_decode_error"});
  // The synchronous forms set no mode.
  EXPECT_FALSE(assistant->isScanMode());
}

TEST_F(IMQRAssistantTest, AsynchronousAnswersFromTheEventQueueAreActedOnOnTheMainThread) {
  bool probed = false;
  // The empty image does no harm, since the double only records this event and the test supplies
  // the answer itself.
  assistant->isQRCode(plat::Image(), [&](bool result) { probed = result; });
  EXPECT_EQ(FakeQRComponent::named("qrcode_decode").size(), 1u);
  // The answer is given on another thread, as the event queue would do it. Joining at once means
  // it has been delivered before the next check, so that check does not depend on timing.
  std::thread([&] {
    assistant->qrcodeEventProcess({}, plat::Value::dictionary({{"result", true}, {"content", "x"}}));
  }).join();
  // The main thread has not been pumped since the answer, so a true value here would mean that the
  // callback ran on the other thread.
  EXPECT_FALSE(probed);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return probed; }));

  assistant->decodeQRCode(plat::Image(), source, [] {});
  // This time the answer names the source page as its caller, because a page is to be opened from
  // it.
  std::thread([&] {
    assistant->qrcodeEventProcess(caller(source),
                                  plat::Value::dictionary({{"result", true}, {"content", "note"}}));
  }).join();
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    return navigation->topViewController()->className() == "IMScanTextViewController";
  }));

  plat::Image encoded;
  // The callback writes to a local through a reference, so the test must stay in this scope until
  // the answer has come.
  assistant->encodeQRCodeImage("x", {10, 10}, [&](const plat::Image& image) { encoded = image; });
  const auto encodes = FakeQRComponent::named("qrcode_encode");
  ASSERT_EQ(encodes.size(), 1u);
  EXPECT_EQ(encodes[0].param["width"].doubleValue(), 10);
  const auto image = qyv_imageWithColor(plat::Color::blackColor(), {3, 3});
  std::thread([&] {
    // Sent as an event instead of by a direct call, so this also shows that the assistant listens
    // for qrcode_processimage.
    KQPWendel::instance()->triggerEvent(
        {}, "qrcode_processimage",
        plat::Value::dictionary({{"result", true}, {"image", plat::ImageObject::value(image)}}));
  }).join();
  // An image that is no longer empty proves that the answer reached the callback after the main
  // thread was pumped.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !encoded.isEmpty(); }));
}

TEST_F(IMQRAssistantTest, TheLoginPageShowsTheApplicationsIconOnceItHasLoaded) {
  LoopbackHttpServer icons;
  const auto icon = qyv_imageWithColor(plat::Color::redColor(), {4, 4});
  const auto png = icon.encodePNG();
  // The body is built from the bytes and their length, so zero bytes inside the PNG do not cut it
  // short.
  icons.respond("GET", "/desk.png", 200, std::string(png.begin(), png.end()), "image/png");
  // Set before the scan, because the login page gets the address together with the application's
  // other details.
  sdk->loginIcon = icons.baseUrl() + "/desk.png";
  startScan();
  scanned(kPrefix + "login/ch_1");
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return navigation->viewControllers().size() == 3; }));
  const auto login = std::dynamic_pointer_cast<IMQRCodeLoginViewController>(navigation->topViewController());
  ASSERT_TRUE(login);
  EXPECT_EQ(login->iconUrl(), sdk->loginIcon);
  // The page opens first and the icon follows, so a second wait is needed after the page is there.
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::Settle, [&] { return !login->iconImgV()->image().isEmpty(); }));
  // One request for the whole run: neither opening the page nor showing the image loads the icon
  // twice.
  EXPECT_EQ(icons.requestCount(), 1u);
}

TEST_F(IMQRAssistantTest, AScannedLoginCodeAsksTheUserAndOnlyConfirmHandsTheLoginOver) {
  // Without this skin image the placeholder would be empty, and the icon check below could not
  // tell a missing placeholder from a missing image.
  addSkinImage(IMQRCodeLoginViewController::kPlaceholderImage);
  startScan();
  scanned(kPrefix + "login/ch_1");
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return navigation->viewControllers().size() == 3; }));
  ui->runAnimations();
  // Not const, because each later scan makes a new page and the buttons must be taken from that
  // one.
  auto login = std::dynamic_pointer_cast<IMQRCodeLoginViewController>(navigation->topViewController());
  ASSERT_TRUE(login);
  EXPECT_EQ(login->infoLab()->text(), "Campus Desk");
  EXPECT_EQ(login->channelId(), "ch_1");
  EXPECT_EQ(login->loginBtn()->titleForState(plat::kStateNormal), "IMQRCodeLoginViewController_vesku_login");
  EXPECT_EQ(login->loginBtn()->frame().size, (plat::Size{123, 42}));
  // The icon is centred on a page 375 wide: (375 - 147) / 2 puts its left edge at 114.
  EXPECT_EQ(login->iconImgV()->frame(), (plat::Rect{{(375 - 147) / 2.0, 15}, {147, 128}}));
  EXPECT_FALSE(login->iconImgV()->image().isEmpty());  // no icon address: the placeholder
  // Opening the page hands nothing over; this must hold before either button is touched.
  EXPECT_FALSE(called("confirmQRCodeLogin"));

  // Cancel: back to the root, nothing handed over.
  ASSERT_TRUE(ui->tap(login->cancelBtn())) << ui->lastFailure();
  ui->runAnimations();
  EXPECT_EQ(topName(), "home");
  // The call list still holds everything since the start of the test, so this covers the scan as
  // well as the cancel.
  EXPECT_FALSE(called("confirmQRCodeLogin"));

  // Confirm: handed over, back to the root, no text.
  navigation->pushViewController(source, false);
  ui->settle();
  // Another channel id, so that the confirm call checked below can belong only to this scan.
  scanned(kPrefix + "login/ch_2");
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return navigation->viewControllers().size() == 3; }));
  ui->runAnimations();
  login = std::dynamic_pointer_cast<IMQRCodeLoginViewController>(navigation->topViewController());
  ASSERT_TRUE(ui->tap(login->loginBtn())) << ui->lastFailure();
  // The pages are left only after the confirm has been answered, so the test waits for the stack
  // to shrink to the home page.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return navigation->viewControllers().size() == 1; }));
  ui->runAnimations();
  EXPECT_TRUE(called("confirmQRCodeLogin ch_2"));
  // A successful login is silent; a text here would mean that the failure path ran as well.
  EXPECT_TRUE(hudTexts(home->view()).empty());

  // A failed confirm shows its text on the page the user is back on.
  navigation->pushViewController(source, false);
  ui->settle();
  scanned(kPrefix + "login/ch_3");
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return navigation->viewControllers().size() == 3; }));
  ui->runAnimations();
  // Set only now, when the login page is already open, so that the scan succeeds and just the
  // confirm fails.
  sdk->confirmError = coded("IMSQRCODE_NONENET");
  login = std::dynamic_pointer_cast<IMQRCodeLoginViewController>(navigation->topViewController());
  ASSERT_TRUE(ui->tap(login->loginBtn()));
  // The text is looked for on the home page because the source page is no longer in the stack when
  // it is shown.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !hudTexts(home->view()).empty(); }));
  ui->runAnimations();
  EXPECT_EQ(topName(), "home");
  EXPECT_EQ(hudTexts(home->view()), Strings{imsdkErrorDescription(coded("IMSQRCODE_NONENET"))});
}

TEST_F(IMQRAssistantTest, LoginFailuresShowTheirTextAndPopTheScannerLater) {
  // Three codes have a text of their own. The last row has none, yet its scanner is popped all the
  // same.
  const std::vector<std::pair<std::string, Strings>> table = {
      {"IMT/CHANNEL_NOT_FOUND", {"IMQRAssistant_login_noid"}},
      {"IMSQRCODE_REQUEST_ERROR", {"IMQRAssistant_login_badrequest"}},
      {"IMSQRCODE_NONENET", {"IMQRAssistant_login_nonet"}},
      {"IMT/OTHER", {}},
  };
  for (const auto& [code, shown] : table) {
    SCOPED_TRACE(code);
    // Each row starts again from home and source, since the row before ended with the scanner
    // popped.
    navigation->popToRootViewController(false);
    navigation->pushViewController(source, false);
    ui->settle();
    // The same source page serves every row. A text left over from the row before would otherwise
    // be read as this row's result, above all in the last row, which expects none.
    QYVToastHud::instance()->hide(false, source->view());
    sdk->loginError = coded(code);
    startScan();
    scanned(kPrefix + "login/ch_1");
    // Lets the failed answer arrive. The steps then add up to 1.7 s with the scanner still open
    // and 1.9 s with it gone.
    advance(0.1);
    EXPECT_EQ(hudTexts(source->view()), shown);
    advance(1.6);
    EXPECT_EQ(topName(), "source");
    advance(0.2);
    EXPECT_EQ(topName(), "home");
  }
  // A channel id that would change the channel's address is refused before anything is sent.
  navigation->pushViewController(source, false);
  ui->settle();
  QYVToastHud::instance()->hide(false, source->view());
  const auto before = sdk->calls().size();
  scanned(kPrefix + "login/x/../../tokens");
  // The error set for the last row is still in place and shows no text, so this text can come only
  // from the check of the id itself.
  EXPECT_EQ(hudTexts(source->view()), Strings{"IMQRAssistant_login_noid"});
  // The size of the whole list is compared, so any request at all would be noticed, not just a
  // login call.
  EXPECT_EQ(sdk->calls().size(), before);
}

// ---- the group QR-code page

class IMGroupQRCodePageTest : public IMQRAssistantTest {
 protected:
  void SetUp() override {
    IMQRAssistantTest::SetUp();
    // The signed-in user's IM folders, where a sent picture is stored.
    IMSConversationContext::current().userFolder = sandbox.path("Documents/im/1001");
  }
  // Undone in the reverse order of SetUp: this class's own global state first, then the base
  // class's. The album permission is static and would otherwise carry over into the next test.
  void TearDown() override {
    IMSConversationContext::resetForTesting();
    plat::AssetsLibrary::reset();
    IMQRAssistantTest::TearDown();
  }
  // The page for group 42, shown on top of [home, source].
  std::shared_ptr<IMGroupQRCodeViewController> openGroupPage() {
    // The group must be known before the page is asked for, because the synchronous builder has no
    // way to wait for a search.
    sdk->addGroup(42, "Study");
    auto page =
        std::dynamic_pointer_cast<IMGroupQRCodeViewController>(assistant->getPageWithQRCodeType(2, "42"));
    EXPECT_TRUE(page);
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded above and the caller gets null, which it must check.
    if (!page) return nullptr;
    navigation->pushViewController(page, false);
    ui->settle();
    return page;
  }
  // Answers false when the page has no bar button or the tap fails, so the caller can assert on it
  // and print the reason.
  bool openMenu(const std::shared_ptr<IMGroupQRCodeViewController>& page) {
    const auto& items = page->navigationItem().rightBarButtonItems();
    return !items.empty() && ui->tap(items.front());
  }
};

TEST_F(IMGroupQRCodePageTest, ThePageShowsTheGroupsShortLinkAsACodeThatScansBackToTheGroup) {
  const auto page = openGroupPage();
  ASSERT_TRUE(page);
  const auto encodes = FakeQRComponent::named("qrcode_encode_sync");
  // One event for one page: the code is drawn once when the page is built and not again when it is
  // laid out.
  ASSERT_EQ(encodes.size(), 1u);
  EXPECT_TRUE(encodes[0].caller.isNull());
  EXPECT_EQ(encodes[0].param, plat::Value::dictionary({{"content", kPrefix + "group/42"}}));  // no size
  // The assistant keeps the group it last built a page for, so it can be read after the call.
  ASSERT_TRUE(assistant->groupInfo());
  EXPECT_EQ(assistant->groupInfo()->groupId, 42u);

  QRCodeComponent coder;
  // Read from the image the page really shows, so this also covers the way from the encoder's
  // answer to the view.
  const auto text = coder.decodeQRImageWith(page->groupQRCodeAvatar()->image());
  ASSERT_TRUE(text);
  const IMEQRCodeModel model(*text);
  EXPECT_EQ(model.QRCodeType(), IMEQRCodeModel::kGroup);
  EXPECT_EQ(model.QRCodeID(), std::optional<std::string>("42"));

  EXPECT_EQ(page->navigationItem().title(), "IMGroupQRCodeViewController_group_qrcode");
  EXPECT_EQ(page->groupName()->text(), "Study");
  const plat::Rect card = page->backgroundView()->frame();
  EXPECT_EQ(card.size, (plat::Size{300, 360}));
  // The card is checked against the scroll view's bounds, so the test does not depend on the
  // height of the screen.
  EXPECT_DOUBLE_EQ(card.origin.x, (page->scrollView()->bounds().size.width - 300) / 2);
  EXPECT_DOUBLE_EQ(card.origin.y, (page->scrollView()->bounds().size.height - 360) / 2);
  EXPECT_EQ(page->groupAvatar()->frame(), (plat::Rect{{20, 20}, {50, 50}}));
  // The code sits in the middle of the 300 wide card with 25 on each side, and its foot at 90 +
  // 250 = 340 leaves 20 below it.
  EXPECT_EQ(page->groupQRCodeAvatar()->frame(), (plat::Rect{{25, 90}, {250, 250}}));
  // The content reaches 10 below the foot of the card, which is its top plus its height of 360.
  EXPECT_DOUBLE_EQ(page->contentView()->frame().size.height, card.origin.y + 360 + 10);

  // Other kinds have no page; the asynchronous builder says so at once.
  EXPECT_FALSE(assistant->getPageWithQRCodeType(1, "7"));
  EXPECT_FALSE(assistant->getPageWithQRCodeType(3, "7"));
  // Every kind tried here is something other than a group, and 9 is no kind the short links
  // produce, so unknown numbers are covered too.
  for (const long type : {0L, 1L, 3L, 4L, 5L, 9L}) {
    SCOPED_TRACE(type);
    int answers = 0;
    assistant->getPageWithQRCodeType(type, "7", [&](const plat::ViewControllerPtr& made) {
      ++answers;
      EXPECT_FALSE(made);
    });
    // Counted straight after the call, without pumping: the answer must come at once and exactly
    // once.
    EXPECT_EQ(answers, 1);
  }
  // The asynchronous builder finds a group by its number on the service.
  sdk->searchItems = plat::Value::array({plat::Value::dictionary({{"gid", 43}, {"name", "Chess"}})});
  plat::ViewControllerPtr built;
  // Group 43 has not been added locally, so the page can be built only from the search result, and
  // later than this call.
  assistant->getPageWithQRCodeType(2, "43", [&](const plat::ViewControllerPtr& made) { built = made; });
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return built != nullptr; }));
  EXPECT_EQ(std::dynamic_pointer_cast<IMGroupQRCodeViewController>(built)->groupName()->text(), "Chess");
  // Found nowhere: the caller hears that there is no page.
  sdk->searchItems = plat::Value::array();
  bool answered = false;
  assistant->getPageWithQRCodeType(2, "44", [&](const plat::ViewControllerPtr& made) {
    answered = true;
    EXPECT_FALSE(made);
  });
  // The wait ends only if the callback is called, so a builder that stayed silent would fail here.
  EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return answered; }));
}

TEST_F(IMGroupQRCodePageTest, TheMoreMenuSavesTheCodeToTheAlbumAndSaysHowItWent) {
  const auto page = openGroupPage();
  ASSERT_TRUE(page);
  // The permission decides how the save ends, so it is set before the menu item is pressed.
  plat::AssetsLibrary::setAuthorizationStatus(plat::AssetsLibrary::AuthorizationStatus::Authorized);
  ASSERT_TRUE(openMenu(page)) << ui->lastFailure();
  const auto sheet = ui->currentAlert();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->title, "");
  for (const char* item : {"IMGroupQRCodeViewController_save_image_to_album",
                           "TASMWeiboEditorViewController_define_kForwardTitle", "Common_msg_Cancel"})
    EXPECT_NE(std::find(sheet->buttons.begin(), sheet->buttons.end(), item), sheet->buttons.end()) << item;
  ASSERT_TRUE(ui->pressAlertButton("IMGroupQRCodeViewController_save_image_to_album"));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !hudTexts(page->view()).empty(); }));
  // The picture went to the album: the words say so, not the cloud disk's.
  EXPECT_EQ(hudTexts(page->view()), Strings{"IMGroupQRCodeViewController_save_image_to_album_success"});
  // One write for one press. The count is kept by the library itself, so it does not rest on the
  // text shown.
  EXPECT_EQ(plat::AssetsLibrary::writeRequestCount(), 1);
  // The text has to be gone before the next case, or the wait for the next one would end at once
  // on the old one.
  advance(support::kPastAnyNotice);
  EXPECT_TRUE(hudTexts(page->view()).empty());

  plat::AssetsLibrary::setAuthorizationStatus(plat::AssetsLibrary::AuthorizationStatus::Denied);
  ASSERT_TRUE(openMenu(page));
  ASSERT_TRUE(ui->pressAlertButton("IMGroupQRCodeViewController_save_image_to_album"));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !hudTexts(page->view()).empty(); }));
  EXPECT_EQ(hudTexts(page->view()), Strings{"IMGroupQRCodeViewController_save_image_to_album_failed"});
  // Lets this text run out too, so that the checks below see only their own.
  advance(2.1);

  // Without an image neither item does anything but say so.
  page->groupQRCodeAvatar()->setImage(plat::Image());
  for (const char* item : {"IMGroupQRCodeViewController_save_image_to_album",
                           "TASMWeiboEditorViewController_define_kForwardTitle"}) {
    ASSERT_TRUE(openMenu(page));
    ASSERT_TRUE(ui->pressAlertButton(item));
    // Checked without a wait: with no image the item answers at once and starts neither a save nor
    // a forward.
    EXPECT_EQ(hudTexts(page->view()), Strings{"IMGroupQRCodeViewController_getimage_failure"}) << item;
    advance(2.1);
  }
  // None of the outcomes, good or bad, leaves the group page.
  EXPECT_EQ(topName(), "IMGroupQRCodeViewController_group_qrcode");
}

TEST_F(IMGroupQRCodePageTest, ForwardingAsksForARecipientThenOpensTheChatAndSendsThePicture) {
  const auto page = openGroupPage();
  ASSERT_TRUE(page);
  sdk->names[7] = "Ann";
  // The name is used in the question, while the person is needed for the chat f7 that the picture
  // goes to.
  sdk->addPerson(7);
  ASSERT_TRUE(openMenu(page));
  ASSERT_TRUE(ui->pressAlertButton("TASMWeiboEditorViewController_define_kForwardTitle"));
  ui->runAnimations();
  const auto picker = std::dynamic_pointer_cast<IMCommonSelectPage>(navigation->topViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->options(), 3);
  EXPECT_EQ(picker->userCellStyle(), 0);
  EXPECT_EQ(picker->titleText(), "AddrBookTransmitViewController_select_transmit_member");

  // Called directly, as the picker would do when a person is tapped.
  picker->onUserCellClickBlock(7);
  auto question = ui->currentAlert();
  ASSERT_TRUE(question);
  EXPECT_EQ(question->title, "CellHandler_make_sure_send_to");
  EXPECT_EQ(question->message, "Ann");
  ASSERT_TRUE(ui->pressAlertButton("Common_msg_Cancel"));
  // Messages are sent on the serial queue. Without draining it first, an empty list could just
  // mean that the work had not run yet.
  drainSerialQueue();
  EXPECT_TRUE(sdk->sentMessages().empty());
  // After a cancel the same picker is still open, so another recipient can be chosen.
  EXPECT_EQ(navigation->topViewController(), picker);

  picker->onUserCellClickBlock(7);
  ASSERT_TRUE(ui->pressAlertButton("Common_msg_Confirm"));
  ui->runAnimations();
  ASSERT_TRUE(sentCount(1));
  // The chat replaces everything above home: the picker, the group page and the scanner have all
  // left the stack, so going back from the chat leads home.
  EXPECT_EQ(stackClasses(), (Strings{"home", "MessageViewController"}));
  const auto sent = sdk->sentMessages();
  EXPECT_EQ(sent[0].convId, "f7");
  EXPECT_TRUE(std::dynamic_pointer_cast<IMSPictureMessage>(sent[0].message));
  // The send must run on the manager's serial queue; the recorded label shows which queue made the
  // call.
  EXPECT_EQ(sent[0].queue, IMExtentionManager::currentManager().im_serial_queue()->label());
}

TEST_F(IMGroupQRCodePageTest, AGroupWithoutAChatGetsNothingAndThePickerStays) {
  const auto page = openGroupPage();
  ASSERT_TRUE(page);
  ASSERT_TRUE(openMenu(page));
  ASSERT_TRUE(ui->pressAlertButton("TASMWeiboEditorViewController_define_kForwardTitle"));
  ui->runAnimations();
  const auto picker = std::dynamic_pointer_cast<IMCommonSelectPage>(navigation->topViewController());
  ASSERT_TRUE(picker);
  IMSGroup lost;
  lost.groupId = 50;
  lost.name = "Lost";
  lost.convId = "g50";  // no such conversation
  // The group object is made by hand and never added to the service, so its name can be shown in
  // the question although its conversation cannot be found.
  picker->onGroupCellClickBlock(IMSGroupObject::create(lost, kMe, nullptr, nullptr));
  const auto question = ui->currentAlert();
  ASSERT_TRUE(question);
  EXPECT_EQ(question->message, "Lost");
  ASSERT_TRUE(ui->pressAlertButton("Common_msg_Confirm"));
  ui->runAnimations();
  // Any send would be queued, so the queue is emptied before the list is checked.
  drainSerialQueue();
  EXPECT_TRUE(sdk->sentMessages().empty());
  EXPECT_EQ(navigation->topViewController(), picker);
}

// The login exchange over loopback servers: the QR transfer service (TLS, with a certificate
// made for the test) and the user centre that clones the user's token.
class IMQRLoginExchangeTest : public IMQRAssistantTest {
 protected:
  // State kept in singletons is reset first and filled afterwards. The policy is set on the client
  // that exists after resetHttpClient, and the hosts are set for the environment the components
  // report, as a host stored for another one would not be used.
  void SetUp() override {
    IMQRAssistantTest::SetUp();
    plat::Keychain::resetShared();
    IMSQRCodeUri::reset();
    IMSQRCodeNetwork::resetHttpClient();
    const int environment = KQPComponentBase::getEnvironmnent();
    IMEnvironment::setServiceHost(IMEnvironment::Service::QRCode, environment, qr.baseUrl());
    IMEnvironment::setServiceHost(IMEnvironment::Service::UserCenter, environment, uc.baseUrl());
    IMSQRCodeNetwork::httpClient()->setSecurityPolicy(plat::SecurityPolicy{true});
    VXRRestDao::vxrRestDaoManager()->setSecurityPolicy(plat::SecurityPolicy{true});
    auto token = std::make_shared<UCMacToken>();
    // The access token is part of the clone address answered below, so the two must be changed
    // together.
    token->setAccessToken("acc-1");
    token->setMacKey("mac-1");
    token->setMacAlgorithm("hmac-sha-256");
    UCManager::getCurrentUser()->setMacToken(token);
    plat::Reachability::resetShared();
    plat::Reachability::shared()->startMonitoring();
    // Makes the SDK double run the real exchange, so that requests reach the two servers instead
    // of being answered from set values.
    sdk->realQRLogin = true;
    qr.respond("PATCH", kChannelPath, 200, "{}");
    qr.respond(
        "GET", std::string(kChannelPath) + "/apps", 200,
        R"({"errno": 0, "channel_id": "ch_1", "app_id": "desk", "app_name": "Campus Desk", "icon": ""})");
    // The cloned token's values differ from the user's own, so the test can tell which of the two
    // was handed over.
    uc.respond(
        "POST", "/v0.93/tokens/acc-1/actions/clone", 201,
        R"({"user_id": 1001, "access_token": "clone-acc", "expires_at": "2027-03-01T00:00:00.000+08:00",
                   "refresh_token": "clone-ref", "mac_key": "clone-mac", "mac_algorithm": "hmac-sha-256"})");
  }
  void TearDown() override {
    // Work still queued is finished while the hosts and the client are in place; after the resets
    // it would run against other settings.
    plat::RunLoop::runUntilIdle();
    IMSQRCodeNetwork::resetHttpClient();
    IMSQRCodeUri::reset();
    IMEnvironment::resetSettings();
    plat::Keychain::resetShared();
    plat::Reachability::resetShared();
    IMQRAssistantTest::TearDown();
  }
  // Gives null when the login page does not open, so callers must assert on the result before they
  // use it.
  std::shared_ptr<IMQRCodeLoginViewController> scanLogin() {
    startScan();
    scanned(kPrefix + "login/ch_1");
    if (!support::runMainUntil(support::Pump::Settle,
                               [&] { return navigation->viewControllers().size() == 3; }))
      return nullptr;
    ui->runAnimations();
    return std::dynamic_pointer_cast<IMQRCodeLoginViewController>(navigation->topViewController());
  }
  static constexpr const char* kChannelPath = "/v2.0/api/channels/ch_1";
  // Both servers are members, so they are running before SetUp asks for their addresses and are
  // closed only after TearDown.
  LoopbackHttpServer qr{LoopbackHttpServer::Transport::Https};
  LoopbackHttpServer uc;
};

TEST_F(IMQRLoginExchangeTest, TheScanReportsTheUserAndOnlyConfirmClonesAndHandsOverTheToken) {
  auto login = scanLogin();
  ASSERT_TRUE(login);
  EXPECT_EQ(login->infoLab()->text(), "Campus Desk");
  // Two requests belong to a scan: the PATCH that reports the user, then the GET for the
  // application's details.
  ASSERT_EQ(qr.requestCount(), 2u);
  EXPECT_EQ(qr.requests()[0].method, "PATCH");
  const auto reported = plat::Value::fromJSON(qr.requests()[0].body);
  // The user id is reported as a string here, whereas the token handed over later carries it as a
  // number.
  EXPECT_EQ(reported["user_id"], plat::Value(std::to_string(kMe)));
  EXPECT_TRUE(reported.contains("nick_name"));
  EXPECT_EQ(uc.requestCount(), 0u);  // no credential before the user confirms

  // Cancel: nothing more goes anywhere.
  ASSERT_TRUE(ui->tap(login->cancelBtn()));
  ui->runAnimations();
  EXPECT_EQ(uc.requestCount(), 0u);
  EXPECT_EQ(qr.requestCount(), 2u);

  navigation->pushViewController(source, false);
  ui->settle();
  login = scanLogin();
  ASSERT_TRUE(login);
  ASSERT_TRUE(ui->tap(login->loginBtn()));
  // The first scan made two requests, the second makes two more and the confirm one, which makes
  // five; the handed-over token is therefore the request at index 4.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return qr.requestCount() == 5; }));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return navigation->viewControllers().size() == 1; }));
  EXPECT_EQ(uc.requestCount(), 1u);
  // Compared as JSON, so the order of the fields does not matter. The fields must match exactly,
  // and mac_algorithm from the clone answer is not among them.
  EXPECT_EQ(plat::Value::fromJSON(qr.requests()[4].body),
            plat::Value::fromJSON(R"({"mac_key": "clone-mac", "access_token": "clone-acc", "user_id": 1001,
                                      "refresh_token": "clone-ref", "expires_at": "2027-03-01T00:00:00.000+08:00"})"));
  ui->runAnimations();
  EXPECT_TRUE(hudTexts(home->view()).empty());
}

TEST_F(IMQRLoginExchangeTest, WithoutANetworkTheScanSaysSoAtOnceAndSendsNothing) {
  // Set before the scan, because the status is looked at before any request is made.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  startScan();
  scanned(kPrefix + "login/ch_1");
  // No pumping is needed before this check, since the missing network is noticed without waiting
  // for a request to fail.
  EXPECT_EQ(hudTexts(source->view()), Strings{"IMQRAssistant_login_nonet"});
  EXPECT_EQ(qr.requestCount(), 0u);

  // A refusal that is no JSON is a bad request.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  // Takes the place of the good answer from SetUp for the same method and path; the GET keeps its
  // answer.
  qr.respond("PATCH", kChannelPath, 502, "<html>bad gateway</html>", "text/html");
  // Lets the delayed pop from the first failure run now. If it were still pending, it could take
  // away the scanner pushed next.
  advance(2);
  navigation->popToRootViewController(false);
  navigation->pushViewController(source, false);
  ui->settle();
  // The source page is used again, so an old text must not satisfy the wait below.
  QYVToastHud::instance()->hide(false, source->view());
  startScan();
  scanned(kPrefix + "login/ch_1");
  // This refusal comes from the server, so unlike the missing network it needs a wait.
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::Settle, [&] { return !hudTexts(source->view()).empty(); }));
  EXPECT_EQ(hudTexts(source->view()), Strings{"IMQRAssistant_login_badrequest"});
}
