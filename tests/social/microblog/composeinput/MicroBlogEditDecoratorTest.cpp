/*
 * Exercises the decorator that gives a page's text view its input panels, attachments, smileys,
 * topics and mentions. The fixture shows a page in a navigation controller, hands the text view to
 * the decorator and sets a delegate that records what it is told. Tests either call the
 * decorator's callbacks directly, as a picker or recorder would on finishing, or work the real
 * buttons. They then compare the text, the attachments, the toasts and the recorded calls.
 * Pictures, audio and video share one set of slots, so the order in which a test attaches things
 * decides which limit it meets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ComposeInputFixture.h"
#include "platform/app/Device.h"
#include "platform/base/Text.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/NavigationController.h"
#include "social/microblog/composeinput/MicroBlogEditDecorator.h"
#include "social/microblog/vote/MicroBlogStartVoteViewController.h"
#include "support/RunMainUntil.h"
#include "uikit/media/picker/QYVImagePickerController.h"
#include "uikit/media/video/QYVVideoRecordViewController.h"

namespace {

using namespace std::chrono_literals;
using Method = MicroBlogEditDecoratorDelegate::Method;

// Records what the decorator reports. Text events go into one list as strings, so their order can
// be compared, while each kind of attachment has its own list.
struct Page : MicroBlogEditDecoratorDelegate {
  std::vector<std::string> calls;
  std::vector<std::size_t> pictures;  // sizes reported by isHaveImage
  std::vector<std::shared_ptr<MicroblogAudio>> audios;
  std::vector<std::shared_ptr<MicroblogVideo>> videos;
  std::vector<MicroblogVoteInfo> votes;
  bool answersPaste = true;
  // Tells the decorator which methods it may call. Turning answersPaste off makes the host look as
  // if it had no preparePastString, while the other methods stay available.
  bool answers(Method m) const override { return m != Method::PreparePastString || answersPaste; }
  void editComponentDidSendMicroBlog(const std::string& text) override { calls.push_back("send " + text); }
  void refreshCountLabelAndSendButton(plat::TextView& view) override {
    calls.push_back("refresh " + view.text());
  }
  void didSelectedAtComplete(std::uint64_t uid, const std::string& name) override {
    calls.push_back("at " + std::to_string(uid) + " " + name);
  }
  std::string preparePastString(const std::string& text) override {
    calls.push_back("paste " + text);
    // The same reply for any input, so a test can tell that the text was replaced by the host's
    // answer and not just trimmed.
    return "@Li ";
  }
  void changeViewWithOffset(double offset) override { offsets.push_back(offset); }
  std::vector<double> offsets;
  void isHaveImage(const std::vector<plat::Image>& list) override { pictures.push_back(list.size()); }
  void endRecordAudio(const std::shared_ptr<MicroblogAudio>& audio) override { audios.push_back(audio); }
  void endRecordVideo(const std::shared_ptr<MicroblogVideo>& video) override { videos.push_back(video); }
  void endVote(const MicroblogVoteInfo& vote) override { votes.push_back(vote); }
};

// A bare controller that remembers what the topic maker was given, so a test can answer as the
// topic page would. The delegate is weak and does not keep the decorator alive.
struct ThemePicker : plat::ViewController {
  std::weak_ptr<MicroblogThemeSelectViewControllerDelegate> delegate;
  std::uint64_t orgId = 0, vOrgId = 0;
};

class DecoratorTest : public ComposeInputTest {
 protected:
  DecoratorTest() {
    // The emoji list is written before the manager is reset, so a manager created afterwards can
    // read it. Its two entries are the whole emoji catalogue that the delete-key test relies on.
    f.write("QYVSmileyBundle.bundle/QYV_EmojiList.plist",
            plist("<array><string>\u2600\uFE0F</string><string>\u263A\uFE0F</string></array>"));
    QYVSmileyManager::resetInstance();
    plat::AssetsLibrary::reset();
    QYVAssetsLibrary::resetDefaultAssetsLibrary();
    page = std::make_shared<MicroblogBaseViewController>();
    // Two different ids, so that swapping them on the way to the topic or vote page would show up.
    page->setOrgId(7);
    page->setVOrgId(8);
    nav = ui.showInNavigation(page);
    ui.settle();
    text = std::make_shared<plat::TextView>(plat::Rect{0, 0, 375, 200});
    page->view()->addSubview(text);
    decorator = MicroBlogEditDecorator::initWithInputAreaView(text, page, 54);
    decorator->setDelegate(host);
    decorator->addObserverForUIKeyboard();
    ui.settle();
  }
  ~DecoratorTest() override {
    // The maker is static and the topic test's lambda holds a reference to a local variable. Left
    // in place, it would outlive that variable and reach later tests.
    MicroBlogEditDecorator::setThemeSelectMaker(nullptr);
    plat::AssetsLibrary::reset();
    QYVAssetsLibrary::resetDefaultAssetsLibrary();
  }

  // Photo-library assets; `broken` ones hold no readable picture.
  std::vector<std::shared_ptr<plat::Asset>> assets(int count, std::vector<int> broken = {}) {
    const auto folder =
        std::filesystem::path(plat::AssetsLibrary::rootPath()) / plat::AssetsLibrary::kSavedPhotosFolder;
    std::filesystem::create_directories(folder);
    std::vector<std::shared_ptr<plat::Asset>> list;
    for (int i = 0; i < count; ++i) {
      // The serial runs on across calls. After three assets p0 to p2, the next call starts at p3,
      // so a second pick gets new files and URLs and does not overwrite the first.
      const std::string name = "p" + std::to_string(serial_++) + ".png";
      const auto path = (folder / name).string();
      // The positions in `broken` count within this call and have nothing to do with the serial in
      // the file name.
      if (std::find(broken.begin(), broken.end(), i) != broken.end()) {
        std::ofstream(path) << "not a picture";
      } else {
        // 4 x 4 pixels of 4 bytes each make the 64 bytes of pixel data.
        const plat::Data png = plat::Image::fromPixels(4, 4, plat::Data(64, 100)).encodePNG();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
      }
      list.push_back(std::make_shared<plat::Asset>(
          plat::AssetType::Photo,
          plat::AssetsLibrary::assetURLFor(plat::AssetsLibrary::kSavedPhotosFolder, name), path));
    }
    return list;
  }
  // Hands the assets over as a finished library pick. The picker is null, since no picker page was
  // opened.
  void pick(int count, std::vector<int> broken = {}) {
    auto list = assets(count, std::move(broken));
    decorator->didSelectAssets(nullptr, list, false);
  }
  // No sound file is written: the path and the duration are all that is set, and the review view
  // is later expected to show the same 4000.
  void attachAudio() {
    auto audio = std::make_shared<MicroblogAudio>();
    audio->filePath = documents() + "/a.wav";
    audio->duration = 4000;
    decorator->microblogEditRecordViewDidEndRecord(audio);
  }
  // The recorder is never presented and belongs to this helper, so the decorator is given it just
  // for the length of the call.
  void attachVideo() {
    ZXUVideo video;
    video.filePath = documents() + "/v.mp4";
    auto recorder = std::make_shared<QYVVideoRecordViewController>();
    decorator->videoRecordViewControllerDidFinishRecording(*recorder, video);
  }
  std::string toast() { return hudText(page->view()); }
  void setText(const std::string& value) {
    text->setText(value);
    // Puts the cursor at the end. Ranges count UTF-16 units, not bytes: U+2600 U+FE0F is 2 units
    // but 6 bytes in UTF-8, so the string's size would overshoot.
    text->setSelectedRange({plat::text::utf16Length(value), 0});
  }

  std::shared_ptr<MicroblogBaseViewController> page;
  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<plat::TextView> text;
  std::shared_ptr<MicroBlogEditDecorator> decorator;
  // Initialised in place, so it already exists when the constructor body sets it as the delegate.
  std::shared_ptr<Page> host = std::make_shared<Page>();
  int serial_ = 0;
};

TEST_F(DecoratorTest, ThePanelsAreBuiltIntoThePageWithTheSendKeyOff) {
  const plat::Rect area = page->view()->bounds();
  // The panel is 264 high but starts 44 above the bottom edge, so at rest a 44 strip is visible
  // and the other 220 lie below the page.
  EXPECT_EQ(decorator->getToolPanel()->frame(), (plat::Rect{0, area.height() - 44, area.width(), 264}));
  EXPECT_EQ(decorator->getToolPanel()->superview(), page->view());
  EXPECT_EQ(text->textDelegate(), decorator);
  EXPECT_FALSE(decorator->editorInputToolPanel()->smileyMainPanel()->sendButton()->isEnabled());
  EXPECT_FALSE(decorator->isEditModel());
  decorator->showMainPanel();
  ui.settle();
  EXPECT_TRUE(text->isFirstResponder());
  EXPECT_TRUE(decorator->isEditModel());
  decorator->hideInputPanel();
  ui.settle();
  EXPECT_FALSE(text->isFirstResponder());
}

TEST_F(DecoratorTest, RecordingsTakePictureSlotsAndTheLimitsHold) {
  EXPECT_EQ(decorator->maxPhotoCount(), 9u);
  attachAudio();
  // Nine slots are shared: an audio leaves 8 for pictures, and a video beside it leaves 7.
  EXPECT_EQ(decorator->maxPhotoCount(), 8u);
  decorator->pickPictureFromAlbum();
  ui.runAnimations();
  auto picker = std::dynamic_pointer_cast<QYVImagePickerController>(nav->topViewController());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->maximumSelection(), 8u);
  EXPECT_TRUE(picker->hidesBottomBarWhenPushed());
  nav->popViewController(false);
  attachVideo();
  EXPECT_EQ(decorator->maxPhotoCount(), 7u);

  // 8 pictures and an audio: video is refused, the audio can still be reviewed.
  decorator->microblogEditRecordViewDidRerecord();
  // The rerecord callback above frees the audio's slot. The video is taken straight out of the
  // attachment dictionary, so its recorder is not involved.
  decorator->attachDic().erase(MicroBlogEditDecorator::kVideoKey);
  attachAudio();
  pick(8);
  // 8 pictures and 1 audio fill the 9 slots. A new kind of attachment is refused, while opening
  // the audio already held needs no further slot.
  EXPECT_FALSE(decorator->addAttachEnable());
  decorator->onClickMoreFunctionButtonWithType(2);
  EXPECT_EQ(toast(), "MicroblogEditAudioRecordView_MaxUpload");
  // The refusal has to be gone before the next step, or the check for an empty toast below would
  // still read it.
  waitForHUD();
  decorator->onClickMoreFunctionButtonWithType(1);
  ui.runAnimations();
  ASSERT_NE(decorator->audioRecordView(), nullptr);
  EXPECT_EQ(decorator->audioRecordView()->type(), 1u);
  EXPECT_EQ(decorator->audioRecordView()->audioDuration, 4000u);
  EXPECT_EQ(decorator->audioRecordView()->frame().y(), page->view()->bounds().height() - 220);
  EXPECT_EQ(decorator->inputPanel()->mainPanel(), decorator->editorInputToolPanel()->moreFunctionMainPanel());
  EXPECT_EQ(toast(), "");

  // 9 pictures: both recordings are refused, the vote still opens.
  decorator->microblogEditRecordViewDidRerecord();
  // This pick replaces the earlier 8 pictures, and the audio has just been dropped, so the 9 slots
  // are filled by pictures alone.
  pick(9);
  for (const std::uint64_t type : {1u, 2u}) {
    decorator->onClickMoreFunctionButtonWithType(type);
    EXPECT_EQ(toast(), "MicroblogEditAudioRecordView_MaxUpload");
    waitForHUD();
  }
  // The album has its own message for a full set, different from the one for recordings.
  decorator->pickPictureFromAlbum();
  EXPECT_EQ(toast(), "MicroBlogEditDecorator.chatInputViewTakePic1");
  decorator->onClickMoreFunctionButtonWithType(4);
  ui.runAnimations();
  EXPECT_NE(std::dynamic_pointer_cast<MicroBlogStartVoteViewController>(nav->topViewController()), nullptr);
}

TEST_F(DecoratorTest, TheSmileySendKeyNeedsTextOrPictures) {
  attachAudio();
  // Blank text counts as none, and the attached audio does not make up for it, so nothing is sent.
  setText("  \n");
  decorator->smileyViewOnSendMsg();
  EXPECT_TRUE(host->calls.empty());
  pick(1);
  setText("");
  // The key starts disabled and the text is empty, so it is enabled by hand. Sending the touch
  // event then tests the link from the button to the decorator as well. The single recorded call
  // also shows that setText and pick report no refresh.
  decorator->editorInputToolPanel()->smileyMainPanel()->sendButton()->setEnabled(true);
  decorator->editorInputToolPanel()->smileyMainPanel()->sendButton()->sendActionsForControlEvents(
      plat::kTouchUpInside);
  EXPECT_EQ(host->calls, (std::vector<std::string>{"send "}));
}

TEST_F(DecoratorTest, TheDeleteKeyCutsAtTheEnd) {
  struct Case {
    std::string before, after;
  };
  // What is cut depends on the end of the text. A catalogue emoji goes with its U+FE0F selector,
  // an unlisted one loses just the selector, and a surrogate pair goes whole although it is not
  // listed. A smiley code such as [微笑] gets no special treatment and loses its bracket.
  const std::vector<Case> cases = {
      {"ab\u2600\uFE0F", "ab"},        // a catalogue emoji: two units
      {"ab\u2601\uFE0F", "ab\u2601"},  // not in the catalogue: one unit
      {"a\U0001F600", "a"},            // never half a character
      {"ab[微笑]", "ab[微笑"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    text->setText(c.before);
    text->setSelectedRange({0, 0});  // the cursor plays no part
    decorator->smileyDidReturn();
    EXPECT_EQ(text->text(), c.after);
    EXPECT_TRUE(decorator->editorInputToolPanel()->smileyMainPanel()->sendButton()->isEnabled());
  }
  host->calls.clear();
  text->setText("x");
  decorator->smileyDidReturn();
  EXPECT_EQ(text->text(), "");
  // Deleting the last character turns the send key off, and the host still gets a refresh, with
  // empty text.
  EXPECT_FALSE(decorator->editorInputToolPanel()->smileyMainPanel()->sendButton()->isEnabled());
  EXPECT_EQ(host->calls, (std::vector<std::string>{"refresh "}));
  // With nothing left to delete the host is not told again: the count stays at 1.
  decorator->smileyDidReturn();
  EXPECT_EQ(host->calls.size(), 1u);
}

TEST_F(DecoratorTest, TopicsAndSmileysReplaceTheSelection) {
  std::shared_ptr<ThemePicker> opened;
  // Keeps the page it makes in `opened`, so the test can still answer through its delegate after
  // the page has been popped.
  MicroBlogEditDecorator::setThemeSelectMaker([&](std::weak_ptr<MicroblogThemeSelectViewControllerDelegate> d,
                                                  std::uint64_t org, std::uint64_t vorg) {
    opened = std::make_shared<ThemePicker>();
    opened->delegate = d;
    opened->orgId = org;
    opened->vOrgId = vorg;
    return opened;
  });
  ASSERT_TRUE(ui.tap(decorator->editorInputToolPanel()->topicNode->topicButton)) << ui.lastFailure();
  ui.runAnimations();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(nav->topViewController(), opened);
  EXPECT_EQ(opened->orgId, 7u);
  EXPECT_EQ(opened->vOrgId, 8u);
  nav->popViewController(false);

  text->setText("I like cats");
  text->setSelectedRange({7, 4});
  opened->delegate.lock()->didSelectTheTheme("#Go#");
  EXPECT_EQ(text->text(), "I like #Go# ");
  EXPECT_EQ(text->selectedRange().location, 12u);
  // An empty topic, as from a page left without a choice, changes neither the text nor the number
  // of refreshes.
  opened->delegate.lock()->didSelectTheTheme("");
  EXPECT_EQ(text->text(), "I like #Go# ");
  EXPECT_EQ(host->calls, (std::vector<std::string>{"refresh I like #Go# "}));
  // After a word the topic stands apart from it.
  text->setText("all welcome");
  // The cursor stands right after "welcome", so here a space is put in front of the topic too.
  text->setSelectedRange({11, 0});
  opened->delegate.lock()->didSelectTheTheme("#Campus life#");
  EXPECT_EQ(text->text(), "all welcome #Campus life# ");
  host->calls.clear();
  text->setText("I like #Go# ");

  // Selects the "I", which the smiley's code replaces.
  text->setSelectedRange({0, 1});
  decorator->systemSmileyDidSelectedStrId("1");
  EXPECT_EQ(text->text(), "[微笑] like #Go# ");
  // An id with no smiley behind it leaves the text alone.
  decorator->systemSmileyDidSelectedStrId("999");
  EXPECT_EQ(text->text(), "[微笑] like #Go# ");
  // The emoji lands directly after the smiley code, which shows that the previous insertion left
  // the cursor behind itself.
  decorator->emojiSmileyDidSelectedWithMsg("\u2600\uFE0F");
  EXPECT_EQ(text->text(), "[微笑]\u2600\uFE0F like #Go# ");
}

TEST_F(DecoratorTest, AnotherPickReopensWithTheChoiceAndReplacesEveryPicture) {
  pick(3);
  EXPECT_EQ(decorator->photoArray().size(), 3u);
  const auto first = decorator->selectedAsset();
  decorator->pickPictureFromAlbum();
  ui.runAnimations();
  auto picker = std::dynamic_pointer_cast<QYVImagePickerController>(nav->topViewController());
  ASSERT_NE(picker, nullptr);
  // The picker opens with the current selection, so a user changes the earlier choice and does not
  // start from nothing.
  EXPECT_EQ(picker->selectedAssets(), first);
  auto again = assets(2);
  // With the real picker passed in, the decorator also has to return to the page. The second list
  // takes the place of the first: the host hears 3 and then 2, not 5.
  decorator->didSelectAssets(picker.get(), again, false);
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController(), page);
  EXPECT_EQ(decorator->selectedAsset(), again);
  EXPECT_EQ(decorator->photoArray().size(), 2u);
  EXPECT_EQ(host->pictures, (std::vector<std::size_t>{3, 2}));
  // A library pick leaves the return key as it was.
  EXPECT_FALSE(text->enablesReturnKeyAutomatically());
}

TEST_F(DecoratorTest, AnAssetWithoutAPictureLeavesTheSelectionToo) {
  // The middle asset of three cannot be decoded. It has to leave the selection as well, because
  // pictures and assets are matched by index: otherwise removing picture 1 would remove the wrong
  // asset.
  pick(3, {1});
  ASSERT_EQ(decorator->photoArray().size(), 2u);
  ASSERT_EQ(decorator->selectedAsset().size(), 2u);
  // This is the third asset picked, moved up to index 1 by the loss of the broken one.
  const auto last = decorator->selectedAsset()[1];
  decorator->removePictureAtIndex(0);
  EXPECT_EQ(decorator->selectedAsset(), (std::vector<std::shared_ptr<plat::Asset>>{last}));
  EXPECT_FALSE(text->enablesReturnKeyAutomatically());
  decorator->removePictureAtIndex(0);
  EXPECT_TRUE(decorator->photoArray().empty());
  // The flag changes only when the last picture goes, not at the first removal.
  EXPECT_TRUE(text->enablesReturnKeyAutomatically());
  EXPECT_EQ(host->pictures, (std::vector<std::size_t>{2, 1, 0}));
}

TEST_F(DecoratorTest, ALibraryFailureToastsHalfASecondAfterThePop) {
  for (const auto& [code, key] : std::vector<std::pair<long long, std::string>>{
           {-3311, "MicroBlogEditDecorator.imagePickerController1"},
           {-3312, "MicroBlogEditDecorator.imagePickerController2"}}) {
    decorator->failedSelectAssetWithError(nullptr, plat::Error(plat::AssetsLibrary::kErrorDomain, code));
    // 400 ms is still too early and 100 ms more reaches the half second, so the two checks pin the
    // delay from both sides.
    time.advance(400ms);
    EXPECT_EQ(toast(), "");
    time.advance(100ms);
    ui.settle();
    EXPECT_EQ(toast(), key);
    waitForHUD();
  }
}

TEST_F(DecoratorTest, TheCameraFollowsItsAuthorisationAndKeepsOnlySavedPhotos) {
  auto facts = plat::Device::current();
  facts.cameraAuthorization = plat::DeviceFacts::CameraAuthorization::Denied;
  plat::Device::set(facts);
  decorator->chatInputViewTakePic();
  auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "MicroBlogEditDecorator.chatInputViewTakePic2");
  EXPECT_EQ(alert->message, "MicroBlogEditDecorator.chatInputViewTakePic3");
  EXPECT_EQ(alert->buttons, std::vector<std::string>{"MicroBlogEditDecorator.chatInputViewTakePic4"});
  ASSERT_TRUE(ui.pressAlertButton(0));
  EXPECT_EQ(page->presentedViewController(), nullptr);

  // Unlike Denied, Restricted does not stop the decorator: the camera is presented and no alert is
  // expected.
  facts.cameraAuthorization = plat::DeviceFacts::CameraAuthorization::Restricted;
  plat::Device::set(facts);
  decorator->chatInputViewTakePic();
  ui.runAnimations();
  ASSERT_NE(decorator->picker(), nullptr);
  EXPECT_EQ(page->presentedViewController(), decorator->picker());
  EXPECT_EQ(decorator->picker()->sourceType(), plat::ImagePickerController::SourceType::Camera);
  decorator->picker()->finishPicking(plat::Image::fromPixels(4, 4, plat::Data(64, 50)));
  // The photo counts once the library has saved it, which happens later than the pick, so the test
  // pumps the main loop until it arrives.
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::Settle, [&] { return decorator->photoArray().size() == 1; }));
  EXPECT_EQ(page->presentedViewController(), nullptr);
  EXPECT_EQ(decorator->selectedAsset().size(), 1u);
  EXPECT_FALSE(text->enablesReturnKeyAutomatically());
  EXPECT_EQ(host->pictures, (std::vector<std::size_t>{1}));

  // A save the library refuses drops the photo without a word.
  plat::AssetsLibrary::setAuthorizationStatus(plat::AssetsLibrary::AuthorizationStatus::Denied);
  decorator->chatInputViewTakePic();
  ui.runAnimations();
  decorator->picker()->finishPicking(plat::Image::fromPixels(4, 4, plat::Data(64, 50)));
  // One second outlasts the half-second delay of the library failure toasts, so a late message
  // would be seen. The count stays at 1, the photo from the first shot.
  time.advance(1s);
  ui.settle();
  EXPECT_EQ(decorator->photoArray().size(), 1u);
  EXPECT_EQ(toast(), "");
}

TEST_F(DecoratorTest, MentionMarkupIsReplacedBeforeTheRefresh) {
  ASSERT_TRUE(ui.type(text, "hi <M 5>@Li</M>"));
  ASSERT_FALSE(host->calls.empty());
  // The last two calls show the order: the host is asked to convert the text first, and the
  // refresh then sees the result. Its fixed answer replaces the whole text, "hi " included.
  EXPECT_EQ(host->calls[host->calls.size() - 2], "paste hi <M 5>@Li</M>");
  EXPECT_EQ(host->calls.back(), "refresh @Li ");
  host->calls.clear();
  // For a host without preparePastString the markup stays as typed and goes to the refresh
  // unchanged.
  host->answersPaste = false;
  text->setText("");
  ASSERT_TRUE(ui.type(text, "<M 6>@Wu</M>"));
  EXPECT_EQ(host->calls.back(), "refresh <M 6>@Wu</M>");
  decorator->finishSeletAtPersonWith(9, "Zhang");
  EXPECT_EQ(host->calls.back(), "at 9 Zhang");
}

TEST_F(DecoratorTest, VideoIsRecordedReviewedAndRemoved) {
  decorator->openVideoRecordController();
  ui.runAnimations();
  // The recorder is presented from the window's root controller, not from the page inside the
  // navigation controller.
  auto recorder = std::dynamic_pointer_cast<QYVVideoRecordViewController>(
      window->rootViewController()->presentedViewController());
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(recorder->maximumDuration(), 30);
  EXPECT_EQ(recorder->type(), 0u);
  // Compares the folders alone, not the file names.
  EXPECT_EQ(std::filesystem::path(recorder->videoPath()).parent_path(),
            std::filesystem::path(MicroBlogComponentHelper::tmpVideoPath()).parent_path());
  EXPECT_EQ(recorder->modalPresentationStyle(), plat::ModalPresentationStyle::OverCurrentContext);
  ZXUVideo video;
  video.filePath = recorder->videoPath();
  decorator->videoRecordViewControllerDidFinishRecording(*recorder, video);
  ui.runAnimations();
  ui.settle();
  EXPECT_EQ(window->rootViewController()->presentedViewController(), nullptr) << "the recorder closed";
  ASSERT_EQ(host->videos.size(), 1u);
  // A pointer comparison: the host and the decorator hold the same video object, not two equal
  // ones.
  EXPECT_EQ(decorator->attachedVideo(), host->videos[0]);

  decorator->openVideoRecordController();
  recorder = std::dynamic_pointer_cast<QYVVideoRecordViewController>(
      window->rootViewController()->presentedViewController());
  ASSERT_NE(recorder, nullptr);
  // With a video attached the recorder opens as type 1 on that video's path, where the first
  // opening had type 0.
  EXPECT_EQ(recorder->type(), 1u);
  EXPECT_EQ(recorder->videoPath(), video.filePath);
  // Recording again drops the attached video and reports null to the host, but leaves the recorder
  // on screen for the next take.
  decorator->videoRecordViewControllerDidRerecord(*recorder);
  EXPECT_EQ(decorator->attachedVideo(), nullptr);
  EXPECT_EQ(host->videos.back(), nullptr);
  EXPECT_EQ(window->rootViewController()->presentedViewController(), recorder);
}

TEST_F(DecoratorTest, OlderSystemsPresentTheRecorderInTheCurrentContext) {
  auto facts = plat::Device::current();
  facts.systemVersion = "7.1";
  plat::Device::set(facts);
  decorator->openVideoRecordController();
  auto root = window->rootViewController();
  // On 7.1 the root's own style is switched for the presentation, so it is read here before the
  // animations run. Once the recorder is up the root has to be back at FullScreen, or later
  // presentations would inherit the change.
  EXPECT_EQ(root->modalPresentationStyle(), plat::ModalPresentationStyle::CurrentContext);
  ui.runAnimations();
  ui.settle();
  EXPECT_NE(std::dynamic_pointer_cast<QYVVideoRecordViewController>(page->presentedViewController()),
            nullptr);
  EXPECT_EQ(root->modalPresentationStyle(), plat::ModalPresentationStyle::FullScreen);
}

TEST_F(DecoratorTest, TheVotePageOpensWithTheCurrentVoteAndAnswersEndVote) {
  MicroblogVoteInfo vote;
  vote.title = "Lunch";
  decorator->setVoteInfo(vote);
  decorator->openStartVoteController();
  ui.runAnimations();
  auto votePage = std::dynamic_pointer_cast<MicroBlogStartVoteViewController>(nav->topViewController());
  ASSERT_NE(votePage, nullptr);
  EXPECT_EQ(votePage->voteInfo()->title, "Lunch");
  EXPECT_EQ(votePage->orgId(), 7u);
  EXPECT_EQ(votePage->vOrgId(), 8u);
  MicroblogVoteInfo edited = vote;
  edited.title = "Dinner";
  // Finishing on the vote page has to do two things: tell the host, and replace the decorator's
  // own copy, so that the next opening starts from "Dinner".
  votePage->didFinishEditing(edited);
  ASSERT_EQ(host->votes.size(), 1u);
  EXPECT_EQ(host->votes[0].title, "Dinner");
  EXPECT_EQ(decorator->voteInfo()->title, "Dinner");
}

TEST_F(DecoratorTest, AnotherInputToolClosesTheVoiceViewAndMovesArePassedOn) {
  decorator->openAudioRecordView();
  ui.runAnimations();
  ASSERT_NE(decorator->audioRecordView(), nullptr);
  EXPECT_FALSE(decorator->audioRecordView()->isHidden());
  // The host is told how far to move, not where to: opening the 220 high voice view gives -220,
  // with up being negative.
  EXPECT_EQ(host->offsets, (std::vector<double>{-220}));

  ASSERT_TRUE(ui.tap(decorator->editorInputToolPanel()->smileyNode->smileyButton));
  ui.runAnimations();
  EXPECT_TRUE(decorator->audioRecordView()->isHidden());
  EXPECT_EQ(decorator->inputPanel()->mainPanel(), decorator->editorInputToolPanel()->smileyMainPanel());

  decorator->openAudioRecordView();
  ui.runAnimations();
  EXPECT_FALSE(decorator->audioRecordView()->isHidden());
  // Focus in the text brings the keyboard in place of the voice view, so no main panel remains.
  ASSERT_TRUE(text->becomeFirstResponder());
  ui.settle();
  ui.runAnimations();
  EXPECT_TRUE(decorator->audioRecordView()->isHidden());
  EXPECT_EQ(decorator->inputPanel()->mainPanel(), nullptr);
  // The move is the old height minus the new one. With a keyboard 250 high it would be 220 - 250 =
  // -30, a further 30 up.
  EXPECT_EQ(host->offsets.back(), 220 - plat::Keyboard::shared().height());

  // Dragging the text puts everything away.
  decorator->scrollViewWillBeginDragging(*text);
  ui.settle();
  ui.runAnimations();
  EXPECT_FALSE(text->isFirstResponder());
  EXPECT_FALSE(decorator->isEditModel());
}

}  // namespace
