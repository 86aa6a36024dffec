// The chat input's tools: the more-function grid and its items, voice recording, pictures and
// video, and the quick-reply and recent-photo pop-ups.
#include <gtest/gtest.h>

#include <fstream>

#include "ChatInputTestSupport.h"
#include "container/KQPPageUri.h"
#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/ui/chat/QuickReplyViewController.h"
#include "platform/app/Device.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/TextFormat.h"
#include "platform/image/ImageObject.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/AlertView.h"
#include "support/ReadingTimeSteps.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"

namespace {

using namespace std::chrono_literals;

std::string t(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// Adds a component that records opened pages, so tests can check which address an item of the grid
// leads to.
class ChatInputToolsTest : public ChatInputTest {
 protected:
  void SetUp() override {
    ChatInputTest::SetUp();
    // The recorder's list and answer are static and would otherwise carry over from the test
    // before.
    PageRecorder::pages().clear();
    PageRecorder::answer() = plat::Value();
    // The component descriptions below name their class as text, so it must be registered before
    // the container starts.
    plat::ClassFactory::shared().registerClass<PageRecorder>("PageRecorder");
  }
  void TearDown() override {
    PageRecorder::pages().clear();
    ChatInputTest::TearDown();
  }
  // Starts the container with the named optional components and IM properties.
  void startWithComponents(const std::vector<std::string>& names, const std::string& properties = "[]") {
    // The "t.pages" component is there in each start, as the target of the extension entries. For
    // "netdisk" the loop adds {"namespace": "rar.od.irodov", "name": "netdisk"}, served by the
    // same recorder class.
    std::vector<std::pair<std::string, std::string>> extras = {
        {R"({"namespace": "t", "name": "pages"})", "PageRecorder"}};
    for (const auto& name : names)
      extras.push_back({R"({"namespace": "rar.od.irodov", "name": ")" + name + "\"}", "PageRecorder"});
    startWithAll(extras, properties);
  }
  static IMSAppMenuConfig entry(const std::string& name, const std::string& url,
                                const std::string& icon = "i.png") {
    IMSAppMenuConfig config;
    config.name = name;
    config.url = url;
    config.icon = icon;
    return config;
  }
  // Gives the position in the grid, which is what onClickMoreFunctionButtonWithIndex expects, or
  // -1 when the title is missing.
  long indexOf(const ChatInputDecorator& input, const std::string& title) const {
    const auto& titles = input.inputToolBarTitleArray();
    const auto found = std::find(titles.begin(), titles.end(), title);
    return found == titles.end() ? -1 : static_cast<long>(found - titles.begin());
  }
};

TEST_F(ChatInputToolsTest, TheGridFollowsFlagsPropertiesAndComponents) {
  // No optional component and no property, so only the items that need neither may appear.
  startWithComponents({});
  const auto titles = [&](const std::shared_ptr<IMSConversation>& conversation) {
    return layer<ChatInputDecorator>(open(MessageViewController::controllerWithConversation(conversation)))
        ->inputToolBarTitleArray();
  };
  const std::vector<std::string> camera = {t("ChatViewController_toolBarView_TakePhoto"),
                                           t("ChatViewController_toolBarView_Photo")};
  auto expected = camera;
  expected.push_back(t("ChatViewController_toolBarView_Sight"));
  expected.push_back(t("ChatViewController_toolBarView_ShakeWindow"));
  // The quick replies close the grid of person and group chats.
  expected.push_back(t("chat_quick_reply"));
  EXPECT_EQ(titles(person()), expected);
  sdk->addGroup(5, "g");
  // The second to last of the five titles is the window shake. Removing it states that a group has
  // no shake but keeps its quick replies.
  expected.erase(expected.end() - 2);
  EXPECT_EQ(titles(sdk->getConversation("g5")), expected);
}

TEST_F(ChatInputToolsTest, OptionalItemsComeInGridOrder) {
  // Three components and one property switch on the optional items; the property is what brings in
  // the order item.
  startWithComponents({"netdisk", "collection", "videoconference"},
                      R"([{"name": "im_placeOrder_enable", "value": true}])");
  // The second entry has an empty icon. It is missing from the expected titles, because an entry
  // without an icon gets no place in the grid.
  services->personMenus = {entry("Meet", "cmp://t.pages/a"), entry("NoIcon", "cmp://t.pages/b", "")};
  const auto input =
      layer<ChatInputDecorator>(open(MessageViewController::controllerWithConversation(person())));
  EXPECT_EQ(
      input->inputToolBarTitleArray(),
      (std::vector<std::string>{
          t("ChatViewController_toolBarView_TakePhoto"), t("ChatViewController_toolBarView_Photo"),
          t("ChatViewController_toolBarView_Erp"), t("ChatViewController_toolBarView_sendNetDiskTitleFile"),
          t("ChatViewController_toolBarView_Sight"), "Meet", t("ChatViewController_toolBarView_Collection"),
          t("ChatViewController_toolBarView_ShakeWindow"), t("chat_quick_reply")}));
}

TEST_F(ChatInputToolsTest, ExtensionEntriesOpenEveryPageOfTheirNameWithEncodedValues) {
  startWithComponents({"videoconference"});
  // The nickname holds "&" and "=", which would break the query apart if inserted as they are. It
  // must arrive as a%26b%3Dc.
  services->users[2002]->setNickName("a&b=c");
  UCManager::getCurrentUser()->user()->setNickName("user1001");
  // Two entries share one name, and a single click must open both addresses in order. In a person
  // chat {convid} becomes "f2002", and {gid} becomes empty but its key stays in the address.
  services->personMenus = {
      entry("Meet", "cmp://t.pages/one?peer={peerUid}&nick={peerNickname}&me={selfNickname}"),
      entry("Meet", "cmp://t.pages/two?c={convid}&g={gid}")};
  const auto input = openInput(person());
  ASSERT_TRUE(input->onClickMoreFunctionButtonWithIndex(indexOf(*input, "Meet")));
  ui->settle();
  EXPECT_EQ(PageRecorder::pages(),
            (std::vector<std::string>{"cmp://t.pages/one?peer=2002&nick=a%26b%3Dc&me=user1001",
                                      "cmp://t.pages/two?c=f2002&g="}));

  // In a group the "peer" is the signed-in user, once the members came.
  PageRecorder::pages().clear();
  sdk->addGroup(9, "g");
  services->groupMenus = {entry("Meet", "cmp://t.pages/group?peer={peerUid}&g={gid}")};
  const auto group = openInput(sdk->getConversation("g9"));
  // Calls the page opening directly instead of clicking the item. The member request must come
  // first, and the peer is then 1001, the signed-in user, not a member of the group.
  group->goVideoConferencePage("cmp://t.pages/group?peer={peerUid}&g={gid}");
  ui->settle();
  EXPECT_EQ(services->membersAsked, 1);
  EXPECT_EQ(PageRecorder::pages(), (std::vector<std::string>{"cmp://t.pages/group?peer=1001&g=9"}));
  // When the members cannot be fetched the page is not opened at all, so the list still holds the
  // one entry from before.
  services->membersFail = true;
  group->goVideoConferencePage("cmp://t.pages/group");
  ui->settle();
  EXPECT_EQ(PageRecorder::pages().size(), 1u);
}

// The clock runs 0, 5, 7, 8 and 11 seconds. The shake at 0 leaves; at 5 it is too early and warns;
// at 7 the warning is exactly two seconds old and none follows; at 8 it is three seconds old and a
// new one comes; at 11 the ten seconds are over and the second shake leaves.
TEST_F(ChatInputToolsTest, ShakeLeavesOncePerTenSecondsAndWarnsOncePerTwo) {
  start();
  const auto input =
      openInput<ChatInputDecorator>(person(), [](ChatInputDecorator& i) { i.isShakeWindowShow = true; });
  const auto shakes = [&] { return strategy->of("custom SHAKE_WINDOW").size(); };
  // Counts the tips on the page's own view at the moment of the call, not all that were ever
  // shown.
  const auto warnings = [&] { return hudTexts(page->view()).size(); };
  input->chatInputViewShakingwindow();
  EXPECT_EQ(shakes(), 1u);
  time.advance(5s);
  input->chatInputViewShakingwindow();
  ui->settle();
  EXPECT_EQ(shakes(), 1u);
  EXPECT_EQ(hudTexts(page->view()),
            (std::vector<std::string>{t("MessageViewController_ShakeWindow_Too_Frequently")}));
  time.advance(2s);
  // The warning stays while it is read; what counts here is whether another one comes.
  plat::ProgressHUD::hideAllHUDsForView(page->view(), false);
  EXPECT_EQ(warnings(), 0u);
  // Two seconds after the warning: nothing.
  input->chatInputViewShakingwindow();
  ui->settle();
  EXPECT_EQ(warnings(), 0u);
  time.advance(1s);
  input->chatInputViewShakingwindow();
  ui->settle();
  EXPECT_EQ(warnings(), 1u);
  time.advance(3s);
  input->chatInputViewShakingwindow();
  EXPECT_EQ(shakes(), 2u);
}

TEST_F(ChatInputToolsTest, FlowerAndOrderEventsCarryThePeerAndTheCloudDiskSendsItsFiles) {
  startWithComponents({"netdisk"});
  // Events reach a listener only after it is registered for them, so both registrations come
  // before the two actions.
  manager()->registerEvent("im_click_sendflower", "t.listener", "im_click_sendflower", true);
  manager()->registerEvent("im_click_placeOrder", "t.listener", "im_click_placeOrder", true);
  const auto input = openInput(person());
  input->chatInputViewSendFlower();
  input->chatInputViewErpTask();
  ui->settle();
  ASSERT_EQ(EventListener::received("im_click_sendflower").size(), 1u);
  EXPECT_EQ(EventListener::received("im_click_sendflower")[0].param["uid"].integerValue(), 2002);
  ASSERT_EQ(EventListener::received("im_click_placeOrder").size(), 1u);
  EXPECT_EQ(EventListener::received("im_click_placeOrder")[0].param["uid"].integerValue(), 2002);

  // One file gives its size as a number and the other as text. Both must be sent, so the reader
  // has to accept either form.
  PageRecorder::answer() = plat::Value::fromJSON(
      R"({"result": [{"localPath": "", "name": "a.pdf", "size": 10, "md5": "m1"},
                     {"localPath": "", "name": "b.pdf", "size": "20", "md5": "m2"}]})");
  input->chatInputViewNetDisk();
  ASSERT_TRUE(sentCount(2));
  EXPECT_EQ(PageRecorder::pages(), (std::vector<std::string>{"cmp://rar.od.irodov.netdisk/netdisk_send"}));
  const auto first = std::dynamic_pointer_cast<IMSFileMessage>(sdk->sentMessages()[0].message);
  ASSERT_TRUE(first);
  // Without "result" nothing goes.
  PageRecorder::answer() = plat::Value::dictionary({{"other", 1}});
  input->chatInputViewNetDisk();
  // A check that nothing more was sent proves something only once the queued work is done; without
  // the drain the count could be read too early.
  drainSerialQueue();
  EXPECT_EQ(sdk->sentMessages().size(), 2u);
}

// The codes are grouped by what the person sees: a fixed tip, the error's own text, an alert or
// nothing. The notification about audio use is posted in each case.
TEST_F(ChatInputToolsTest, RecordingFailuresShowTheirTipOrAlertAndNothingIsSent) {
  start();
  const auto input = openInput(person());
  int active = 0;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      ChatInputDecorator::kAudioActiveNotification, [&](const plat::Notification&) { ++active; });
  struct Case {
    long code;
    std::vector<std::string> tips;
  };
  // Code 2 shows the description of the error itself, here "busy". Codes 3 and 4 stay silent, and
  // so does 9.
  const std::vector<Case> cases = {
      {0, {t("ChatViewController_hub_Msg_CannotFindVoiceInput")}}, {2, {"busy"}}, {3, {}}, {4, {}},
      {5, {t("ChatViewController_hub_Msg_VoiceIsTooShort")}},      {9, {}}};
  for (const auto& c : cases) {
    input->audioRecordingViewFailed(
        plat::Error::withDescription(ChatInputDecorator::kRecorderErrorDomain, c.code, "busy"));
    ui->settle();
    EXPECT_EQ(hudTexts(page->view()), c.tips) << c.code;
    // Lets the longest reading time pass so that the tip is gone. Otherwise it would still be
    // listed when the next code is checked.
    time.advance(support::seconds(plat::ReadingTime::kCap));
    ui->runAnimations();
  }
  // Code 1 is kept out of the table because it opens an alert, which stays until it is answered,
  // instead of a passing tip.
  input->audioRecordingViewFailed(plat::Error(ChatInputDecorator::kRecorderErrorDomain, 1));
  ui->settle();
  const auto alert = ui->currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, t("RecordVoice_microphoneCannotUse_alert_title"));
  // One notification for each failure: the six in the table and the microphone case make seven.
  EXPECT_EQ(static_cast<std::size_t>(active), cases.size() + 1);
  EXPECT_TRUE(strategy->calls.empty());

  // Releasing outside sends nothing and posts nothing beyond the start.
  active = 0;
  // The three calls follow a finger that presses, slides off the button and lifts there. The start
  // posts the one notification; the time that passes afterwards must bring neither another nor a
  // recording.
  input->chatInputViewBeginRecordAudio();
  input->chatInputViewDragOutsideRecordAudio();
  input->chatInputViewUpOutsideRecordAudio();
  time.advance(3s);
  ui->settle();
  EXPECT_EQ(active, 1);
  EXPECT_TRUE(strategy->of("audio").empty());
  // A finished recording goes out.
  input->audioRecordingViewDidEndRecord(*input->chatSoundRecordingView(), "/tmp/v.amr");
  EXPECT_EQ(strategy->of("audio"), (std::vector<std::string>{"audio /tmp/v.amr"}));
  // The observer refers to a local counter, so it has to be removed from the shared centre before
  // the test ends.
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(ChatInputToolsTest, SizesInWordsAndVideoNamesAreUnique) {
  // Units change at powers of 1024: 1023 is still bytes, 1536 / 1024 gives 1.5, and 1610612736 is
  // 1.5 times 1024 cubed. Bytes are shown without decimals, the larger units with one.
  EXPECT_EQ(ChatInputDecorator::convertByteToString(1023), "1023B");
  EXPECT_EQ(ChatInputDecorator::convertByteToString(1536), "1.5KB");
  EXPECT_EQ(ChatInputDecorator::convertByteToString(1048576), "1.0MB");
  EXPECT_EQ(ChatInputDecorator::convertByteToString(1610612736), "1.5GB");
  start();
  const auto input = openInput(person());
  const auto a = input->getRandomVideoPath();
  const auto b = input->getRandomVideoPath();
  EXPECT_NE(a, b);
  // The name must lie directly in the temporary directory of the service double, so files made
  // here stay in the test's own folder.
  EXPECT_EQ(std::filesystem::path(a).parent_path(), std::filesystem::path(services->tmp));
  EXPECT_EQ(std::filesystem::path(a).extension(), ".mp4");
  EXPECT_EQ(std::filesystem::path(a).stem().string().size(), 32u);
}

TEST_F(ChatInputToolsTest, CancellingTheVideoConfirmationDeletesTheFile) {
  start();
  const auto input = openInput(person());
  const auto path = input->getRandomVideoPath();
  // The file has to exist first, or its deletion could not be seen.
  std::ofstream(path) << "movie";
  // The length of 2.5 seconds reaches the strategy as 2500, in milliseconds. The size of 2048
  // bytes appears in the question as "2.0KB" and goes to the strategy as it is.
  ZXUVideo video{path, 2.5, 2048, {}};
  QYVVideoRecordViewController recorder;
  input->videoRecordViewControllerDidFinishRecording(recorder, video);
  ui->settle();
  ASSERT_TRUE(ui->currentAlert());
  EXPECT_EQ(ui->currentAlert()->message,
            plat::formatText(t("ChatViewController_toolBarView_Sight_Tips"), {"2.0KB"}));
  // Button 0 cancels. The test waits for the file to disappear, as it need not be gone the moment
  // the button is pressed.
  ASSERT_TRUE(ui->pressAlertButton(0));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !std::filesystem::exists(path); }));
  EXPECT_TRUE(strategy->of("video").empty());

  // Cancelling removed the file, so it is written again under the same path before the second
  // round.
  std::ofstream(path) << "movie";
  input->videoRecordViewControllerDidFinishRecording(recorder, video);
  ui->settle();
  // Button 1 confirms. The file must remain, because the message was handed only its path.
  ASSERT_TRUE(ui->pressAlertButton(1));
  EXPECT_EQ(strategy->of("video"), (std::vector<std::string>{"video " + path + " 2500 2048"}));
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(ChatInputToolsTest, CameraDeniedShowsTheAlert) {
  start();
  const auto input = openInput(person());
  // Takes a copy of the device facts, changes what the case needs and sets the whole again, so the
  // other facts keep their values.
  auto facts = plat::Device::current();
  // The denied state is set together with the fact that the device can be asked for it at all.
  facts.hasCameraAuthorizationQuery = true;
  facts.cameraAuthorization = plat::DeviceFacts::CameraAuthorization::Denied;
  plat::Device::set(facts);
  input->chatInputViewTakePic();
  ui->settle();
  ASSERT_TRUE(ui->currentAlert());
  EXPECT_EQ(ui->currentAlert()->title, t("TakePic_cameraCannotUse_alert_title"));
  // The alert takes the camera's place: no picker may be presented over the page.
  EXPECT_FALSE(page->presentedViewController());
}

}  // namespace

namespace {

// Differs from the denied case in that the device has no camera at all. The alert is recognized by
// its message here, not by its title.
TEST_F(ChatInputToolsTest, WithoutACameraTheItemSaysSoAndPresentsNothing) {
  start();
  const auto input = openInput(person());
  auto facts = plat::Device::current();
  facts.hasVideoCamera = false;
  plat::Device::set(facts);
  input->chatInputViewTakePic();
  ui->settle();
  ASSERT_TRUE(ui->currentAlert());
  EXPECT_EQ(ui->currentAlert()->message, t("TakePic_noCamera_alert_msg"));
  EXPECT_FALSE(page->presentedViewController());
}

}  // namespace
