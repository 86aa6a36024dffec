// The post editor's input component driven on a host page, as the editor uses it.
#include "ComponentHost.h"
#include "platform/base/Text.h"
#include "social/forum/common/ForumComponentSettings.h"
#include "social/forum/editor/PostEditorComponent.h"
#include "support/ReadingTimeSteps.h"

namespace {

// Plays the editor page for the component and records each call. Text and pictures are kept as
// plain values, with only the number of pictures stored, so the tests can compare them directly.
struct EditorPageCalls : PostEditorComponentDelegate {
  // Every method counts as answered except the paste one, which follows the flag.
  bool answers(Method m) const override { return m != Method::PreparePastString || answersPaste; }
  void changeViewWithOffset(double offset) override { offsets.push_back(offset); }
  void sendPost(const std::string& text, const std::vector<plat::Image>& images,
                const std::vector<std::uint64_t>&) override {
    sent.push_back({text, images.size()});
  }
  void refreshCountLabelAndSendButton(plat::TextView&) override { ++refreshes; }
  void didSelectedAtCompleteWithUserId(std::uint64_t uid, const std::string& name) override {
    mentions.push_back({uid, name});
  }
  void isHaveImage(const std::vector<plat::Image>& images) override { imageCounts.push_back(images.size()); }
  std::string preparePastString(const std::string& text) override {
    pasted.push_back(text);
    // A fixed answer whatever was pasted, so a test can see that the page's text took the place of
    // the pasted one.
    return "@Ann, hi";
  }
  std::vector<double> offsets;
  std::vector<std::pair<std::string, std::size_t>> sent;
  int refreshes = 0;
  std::vector<std::pair<std::uint64_t, std::string>> mentions;
  std::vector<std::size_t> imageCounts;
  std::vector<std::string> pasted;
  bool answersPaste = true;
};

// The text view belongs to the page, and the component is created around it, so smileys, deletions
// and pastes show up directly in that view. The tests call the component's methods as its tool
// bar, album and camera would, and read the results from the view, the component and the recorded
// calls.
class PostEditorComponentTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    textView = std::make_shared<plat::TextView>(plat::Rect{5, 76, kWidth - 10, 140});
    page->view()->addSubview(textView);
    component = PostEditorComponent::create(textView, page);
    component->setSectionId("s-1");
    component->setDelegate(calls);
    ui->settle();
  }
  void TearDown() override {
    // The mention test changes settings that are shared by the whole process. Resetting them here
    // also covers a test that stopped early at a failed ASSERT.
    ForumComponentSettings::reset();
    ComponentTest::TearDown();
  }
  // Opens the album first and then answers for it, so afterwards the page is on top again. The
  // pictures replace an earlier selection and are not added to it.
  void withPictures(std::size_t count) {
    component->pickPictureFromAlbum();
    ui->runAnimations();
    auto chosen = assets(count);
    component->didSelectAssets(nullptr, chosen, false);
    ui->runAnimations();
  }

  std::shared_ptr<plat::TextView> textView;
  std::shared_ptr<EditorPageCalls> calls = std::make_shared<EditorPageCalls>();
  std::shared_ptr<PostEditorComponent> component;
};

TEST_F(PostEditorComponentTest, TheToolBarSitsAtThePagesBottomWithTheSmileySendKeyOff) {
  const double h = page->view()->bounds().height();
  EXPECT_EQ(component->inputPanel()->frame().y(), h - 44);
  EXPECT_EQ(component->postEditorToolPanel()->frame().height(), 44);
  EXPECT_EQ(component->inputPanel()->superview(), page->view());
  // There is neither text nor a picture yet, so there is nothing the key could send.
  EXPECT_FALSE(component->postEditorToolPanel()->smileyPanel()->sendButton()->isEnabled());
  component->chatInputViewTopChange(-216);
  // The offset reaches the page as it is, with its sign.
  EXPECT_EQ(calls->offsets, std::vector<double>{-216});
}

TEST_F(PostEditorComponentTest, TheCameraRefusesAtNinePicturesOrWhenDeniedAndAddsASavedShot) {
  // A shot is saved to the album, scaled and appended; badge and page follow.
  component->chatInputViewTakePic();
  ui->runAnimations();
  const auto camera = component->pictures()->cameraPicker();
  ASSERT_TRUE(camera);
  EXPECT_EQ(page->presentedViewController(), camera);
  EXPECT_EQ(camera->sourceType(), plat::ImagePickerController::SourceType::Camera);
  camera->finishPicking(picture(80, 60));
  // The shot is added some time after the picker returns, so the test waits for the result itself
  // and not for a fixed time.
  ASSERT_TRUE(support::runMainUntil([&] { return component->photoArray().size() == 1; }));
  ui->runAnimations();
  EXPECT_EQ(page->presentedViewController(), nullptr);
  EXPECT_EQ(component->selectedAsset().size(), 1u);
  EXPECT_EQ(component->postEditorToolPanel()->selectedPhotoBadgeView()->text(), "1");
  EXPECT_EQ(calls->imageCounts, std::vector<std::size_t>{1});
  // A picture alone can be sent, so the return key must not depend on the text view having text.
  EXPECT_FALSE(textView->enablesReturnKeyAutomatically());

  // Saving refused: the shot is attached all the same, without a library item.
  plat::AssetsLibrary::setAuthorizationStatus(plat::AssetsLibrary::AuthorizationStatus::Denied);
  component->chatInputViewTakePic();
  ui->runAnimations();
  // The picker object from the first shot is used again for the second.
  camera->finishPicking(picture(80, 60, 20));
  ASSERT_TRUE(support::runMainUntil([&] { return component->photoArray().size() == 2; }));
  // Two pictures, but one library item: the two lists can differ in length, so a position in one
  // need not be valid in the other.
  EXPECT_EQ(component->selectedAsset().size(), 1u);

  auto facts = plat::Device::current();
  facts.cameraAuthorization = plat::DeviceFacts::CameraAuthorization::Denied;
  plat::Device::set(facts);
  // With the camera denied, the press ends in an alert that explains why, with a single button to
  // close it.
  component->chatInputViewTakePic();
  ui->settle();
  const auto alert = ui->currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, text("ForumCommon.Camera.LimitTitle"));
  EXPECT_EQ(alert->message, text("ForumCommon.Camera.LimitTip"));
  EXPECT_EQ(alert->buttons, std::vector<std::string>{text("ForumCommon_YES")});
}

TEST_F(PostEditorComponentTest,
       NinePicturesStopTheCameraWithAToastAndTheAlbumWithAHudForASecondOrItsReadingTime) {
  withPictures(9);
  ASSERT_EQ(component->photoArray().size(), 9u);
  component->chatInputViewTakePic();
  ui->settle();
  // At nine pictures the camera is refused before its picker is presented.
  EXPECT_EQ(hudTexts(), std::vector<std::string>{text("ForumCommon.ImageCount.OutOfLimit")});
  EXPECT_EQ(page->presentedViewController(), nullptr);
  // Both notices have the same text. If the camera's were still up, the album's check could pass
  // without the album showing anything.
  advance(support::kPastAnyNotice);

  component->pickPictureFromAlbum();
  ui->settle();
  EXPECT_EQ(topClass(), "HostPage");
  EXPECT_EQ(hudTexts(), std::vector<std::string>{text("ForumCommon.ImageCount.OutOfLimit")});
  // Looks a tenth of a second before the end, then a tenth after it. The time is one second, or
  // longer if the text takes longer to read.
  advance(plat::ReadingTime::secondsToShow(text("ForumCommon.ImageCount.OutOfLimit"), 1) - 0.1);
  EXPECT_FALSE(hudTexts().empty());
  advance(0.2);
  ui->runAnimations();
  EXPECT_TRUE(hudTexts().empty());
}

TEST_F(PostEditorComponentTest, TheAlbumOpensWithThePreselectionAndItsAnswerReplacesAll) {
  withPictures(2);
  // Kept as the expected preselection, since the album has to open with exactly these items
  // marked.
  const auto before = component->selectedAsset();
  component->pickPictureFromAlbum();
  ui->runAnimations();
  const auto picker = std::dynamic_pointer_cast<QYVImagePickerController>(navigation->topViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->maximumSelection(), 9u);
  EXPECT_EQ(picker->selectedAssets(), before);
  EXPECT_TRUE(picker->hidesBottomBarWhenPushed());
  EXPECT_EQ(page->nextNavHidden.back(), false);

  // A representation from 2 MiB on gives the full-screen image, a smaller one full resolution.
  QYVAssetList answer = {asset("wide.jpg", picture(900, 100)), asset("big.jpg", picture(900, 100), 2097152)};
  component->didSelectAssets(picker.get(), answer, false);
  ui->runAnimations();
  EXPECT_EQ(topClass(), "HostPage");
  const auto photos = component->photoArray();
  ASSERT_EQ(photos.size(), 2u);
  EXPECT_EQ(photos[0].pixelWidth(), 900);
  // The second item has exactly 2097152 bytes, which is 2 x 1024 x 1024 and so the first size
  // treated as large. Its 900 pixels come down to 640 or fewer, while the small item keeps its
  // 900.
  EXPECT_LE(photos[1].pixelWidth(), 640);
  EXPECT_EQ(component->selectedAsset(), answer);
  EXPECT_EQ(calls->imageCounts.back(), 2u);
  EXPECT_EQ(component->postEditorToolPanel()->selectedPhotoBadgeView()->text(), "2");
}

TEST_F(PostEditorComponentTest, AnAlbumFailureTellsWhyHalfASecondLater) {
  // The error's code chooses the text: one code has its own tip about access to the pictures, the
  // other shows the general failure tip.
  struct Case {
    long long code;
    const char* key;
  };
  for (const Case& c : {Case{-3311, "ForumCommon.PhotoAccessLimit.TipAndSuggest"},
                        Case{-3300, "ForumCommon.PhotoAccessFaile.Tip"}}) {
    component->pickPictureFromAlbum();
    ui->runAnimations();
    component->failedSelectAssetWithError(nullptr, plat::Error(plat::AssetsLibrary::kErrorDomain, c.code));
    // Nothing may show at 0.4 seconds. After 0.2 more, at 0.6, the tip has been up for a tenth of
    // a second.
    advance(0.4);
    EXPECT_TRUE(hudTexts().empty()) << ::testing::PrintToString(hudTexts());
    advance(0.2);
    EXPECT_EQ(hudTexts(), std::vector<std::string>{text(c.key)});
    // A tip of 1.5 seconds has been up for 0.1 here, and 1.3 more make 1.4, so it still shows. The
    // last step of 0.2 brings it to 1.6, past its time.
    advance(plat::ReadingTime::secondsToShow(text(c.key), 1.5) - 0.2);  // shown at 0.5 s
    EXPECT_FALSE(hudTexts().empty());
    advance(0.2);
    ui->runAnimations();
    EXPECT_TRUE(hudTexts().empty());
    EXPECT_EQ(topClass(), "HostPage");
  }
}

TEST_F(PostEditorComponentTest, DeletingByPositionKeepsPicturesAndAssetsTogether) {
  withPictures(3);
  const auto before = component->selectedAsset();
  const auto photos = component->photoArray();
  component->deletePhotoAtIndex(1);
  EXPECT_EQ(component->selectedAsset(), (QYVAssetList{before[0], before[2]}));
  ASSERT_EQ(component->photoArray().size(), 2u);
  // The third picture has moved up to the second place, in step with its library item.
  EXPECT_EQ(component->photoArray()[1].pixelWidth(), photos[2].pixelWidth());
  EXPECT_EQ(component->postEditorToolPanel()->selectedPhotoBadgeView()->text(), "2");
  EXPECT_EQ(calls->imageCounts.back(), 2u);
  component->deletePhotoAtIndex(7);  // out of range: nothing
  EXPECT_EQ(component->photoArray().size(), 2u);
}

// The key works on the end of the text and takes a whole character each time. An emoji is several
// code units long, and cutting off only the last one would leave broken text.
TEST_F(PostEditorComponentTest, TheSmileyDeleteKeyCutsFromTheEndWhateverTheCaret) {
  textView->setText("😀ab😀");
  // With the caret at the start, a deletion before the caret would have nothing to remove.
  textView->setSelectedRange({0, 0});
  component->smileyDidReturn();
  EXPECT_EQ(textView->text(), "😀ab");
  component->smileyDidReturn();
  EXPECT_EQ(textView->text(), "😀a");
  EXPECT_TRUE(component->postEditorToolPanel()->smileyPanel()->sendButton()->isEnabled());
  textView->setText("a");
  component->smileyDidReturn();
  EXPECT_EQ(textView->text(), "");
  // Deleting the last character has to switch the send key off again, as nothing is left to send.
  EXPECT_FALSE(component->postEditorToolPanel()->smileyPanel()->sendButton()->isEnabled());

  const int before = calls->refreshes;
  // An unknown id inserts nothing and does not trouble the page with a refresh.
  component->systemSmileyDidSelectedStrId("no-such-smiley");
  EXPECT_EQ(textView->text(), "");
  EXPECT_EQ(calls->refreshes, before);
  component->systemSmileyDidSelectedStrId("1");
  EXPECT_EQ(textView->text(), "[微笑]");
  // A smiley that was inserted brings exactly one refresh, so counter and send button follow the
  // new text.
  EXPECT_EQ(calls->refreshes, before + 1);
}

TEST_F(PostEditorComponentTest, TheSendKeyNeedsTextOrAPicture) {
  // White space alone counts as no text.
  textView->setText(" \n\t ");
  component->smileyViewOnSendMsg();
  EXPECT_TRUE(calls->sent.empty());
  withPictures(1);
  component->smileyViewOnSendMsg();
  ASSERT_EQ(calls->sent.size(), 1u);
  // With a picture attached the same white space goes to the page untouched; the component does
  // not trim it.
  EXPECT_EQ(calls->sent[0], (std::pair<std::string, std::size_t>{" \n\t ", 1}));
}

TEST_F(PostEditorComponentTest, PastedMarkupGoesToThePageAndPlainTypingDoesNot) {
  ASSERT_TRUE(ui->type(textView, "hello"));
  EXPECT_TRUE(calls->pasted.empty());
  EXPECT_GT(calls->refreshes, 0);
  // The markup arrives in one insertion, which is what sets it apart from the typing above. The
  // page is asked once, and its answer replaces the text.
  textView->insertText("<M 1001>@Ann</M>, hi");  // pasted at once
  ui->settle();
  EXPECT_EQ(calls->pasted.size(), 1u);
  EXPECT_EQ(textView->text(), "@Ann, hi");
}

TEST_F(PostEditorComponentTest, TheMentionButtonOpensTheMemberListOrTheImPicker) {
  component->chatInputViewAtFriend();
  ui->runAnimations();
  ASSERT_EQ(memberLists.size(), 1u);
  EXPECT_EQ(navigation->topViewController(), memberLists[0]);
  EXPECT_EQ(memberLists[0]->arguments["sectionId"].stringValue(), "s-1");
  EXPECT_TRUE(memberLists[0]->arguments["isNeedAt"].boolValue());
  EXPECT_TRUE(memberLists[0]->hidesBottomBarWhenPushed());
  // The list holds its delegate weakly and doesn't keep it alive, so it has to be locked before
  // the call.
  memberLists[0]->delegate.lock()->didSelectAtUserID(1002, "Ann");
  EXPECT_EQ(calls->mentions, (std::vector<std::pair<std::uint64_t, std::string>>{{1002, "Ann"}}));
  // Returns to the page, so the second press starts from the same place as the first.
  navigation->popViewController(false);
  ui->settle();

  auto settings = ForumComponentSettings::current();
  settings.ForumAtListIsIMStyle = true;
  ForumComponentSettings::set(settings);
  auto imPage = std::make_shared<plat::ViewController>();
  // The provider is static and holds on to the page it returns. It is cleared at the end of the
  // test, since the fixture resets only the settings.
  ForumSelectAtPersonMethods::setPageProvider([imPage](const auto&) { return imPage; });
  component->chatInputViewAtFriend();
  ui->runAnimations();
  EXPECT_EQ(navigation->topViewController(), imPage);
  // Still one: the second press opened the other page and no further member list.
  EXPECT_EQ(memberLists.size(), 1u);
  ASSERT_TRUE(component->seletedMethods());
  component->finishSeletAtPersonWith(7, "Bo");
  // Both ways of choosing a person end in the same call to the page, so the page needs no
  // knowledge of which list was used.
  EXPECT_EQ(calls->mentions.back(), (std::pair<std::uint64_t, std::string>{7, "Bo"}));
  ForumSelectAtPersonMethods::setPageProvider(nullptr);
}

}  // namespace
