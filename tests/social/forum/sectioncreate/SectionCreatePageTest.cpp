// The section creation page as an applicant uses it: the commit checks in their order, the
// upload of the tile and the create body, the tips by status, leaving after 1.1 s, one section
// per page, the upload failures and the avatar choice.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "foundation/categories/ZXUImageScenes.h"
#include "platform/app/Device.h"
#include "platform/base/TextFormat.h"
#include "platform/image/ImageFilter.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/ImageCropViewController.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Layer.h"
#include "social/forum/sectioncreate/SectionCreateViewController.h"
#include "social/forum/sectioninfo/SectionInfoFixture.h"

namespace {

using Page = SectionCreateViewController;
using namespace std::chrono_literals;

// Drives the real page in a navigation stack against prepared server answers. SetUp lays down the
// answers and the default tile, open pushes a new page, fill writes both texts, and commit taps
// the button. Tests then read the toasts, the recorded requests and the uploaded files. Upload and
// create finish later than the tap, so results are waited for with until, while the delay before
// leaving runs on the test's own clock. Each open replaces root, navigation and page, so the
// helpers act on the latest page.
class SectionCreatePageTest : public SectionInfoTest {
 protected:
  static constexpr const char* kCategories = "GET forums/category_list";
  static constexpr const char* kCreate = "POST forums";

  void SetUp() override {
    SectionInfoTest::SetUp();
    // The default tile the skin ships.
    const auto png = plat::Image::fromPixels(4, 4, plat::Data(64, 120)).encodePNG();
    // 4 × 4 pixels at 4 bytes each make the 64 bytes above. The file must exist before a page
    // opens, because a commit without a chosen picture uploads this tile.
    std::ofstream(f.resources() + "/createCommunity_avatar_new.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // With one category the create body carries "c1" although no test here taps a row.
    answer(kCategories, itemsJSON({R"({"uuid": "c1", "name": "Games"})"}));
    answer(kTags, tagsJSON(4));
    answer(kCreate, R"({"id": "new", "name": "Chess", "status": 0})");
    // The lambda reads the page member when the notice arrives, not now, when it is still null.
    // Each notice overwrites the earlier snapshot.
    observe(Page::kCreateSection,
            [this](const plat::Notification&) { toastsAtNotice = toastsIn(page->view()); });
  }
  void open() {
    root = std::make_shared<OpenedPage>("Root", plat::Value());
    navigation = ui.showInNavigation(root);
    page = std::make_shared<Page>();
    navigation->pushViewController(page, false);
    ui.settle();
    // Categories and tags arrive in separate answers, and both must be in before a commit or a tag
    // tap makes sense. A failed ASSERT here ends only this helper, not the calling test.
    ASSERT_TRUE(until([&] {
      return !page->scrollView()->typeView()->typeArray().empty() &&
             page->scrollView()->tagsView()->waitTagsImageView();
    }));
    ui.settle();
  }
  // Sets the texts directly, without focus or keyboard, and replaces what an earlier round left,
  // so loops can reuse one page.
  void fill(const std::string& name, const std::string& intro) {
    page->scrollView()->nameView()->nameTextField()->setText(name);
    page->scrollView()->introView()->introTextView()->setText(intro);
  }
  void commit() {
    // Clears the previous toast first. Otherwise a loop expecting the same text twice would match
    // the old toast before the new commit had answered.
    QYVToastHud::instance()->hide(false, page->view());
    ASSERT_TRUE(ui.tap(page->commitButton())) << ui.lastFailure();
  }
  // An empty result has two meanings: no toast at all, or a HUD without text, such as the one
  // shown during the upload.
  std::string lastToast() const {
    const auto toasts = toastsIn(page->view());
    return toasts.empty() ? "" : toasts.back();
  }
  // Finds a tag that is still waiting to be chosen by its normal title, and returns null when none
  // matches.
  std::shared_ptr<plat::Button> boardButton(const std::string& name) const {
    for (const auto& button : page->scrollView()->tagsView()->waitButtons())
      if (button->titleForState(plat::kStateNormal) == name) return button;
    return nullptr;
  }
  std::string topClass() const { return navigation->topViewController()->className(); }

  std::shared_ptr<OpenedPage> root;
  std::shared_ptr<plat::NavigationController> navigation;
  std::shared_ptr<Page> page;
  std::vector<std::string> toastsAtNotice;
};

TEST_F(SectionCreatePageTest, TheChecksComeInTheirOrderAndTheFirstFailureLeavesTheButtonUsable) {
  open();
  // The emoji is one character but a surrogate pair in UTF-16, so 139 + 2 gives 141 units, one
  // over the limit of 140. Counted as characters it would be 140 and pass.
  const std::string longIntro = std::string(139, 'x') + "\xF0\x9F\x98\x80";  // 141 units
  struct Case {
    std::string name, intro, toast;
  };
  // Each row breaks its own rule and, except the last, a later one too, which fixes the order:
  // illegal characters, name length, introduction length, empty name. The first name has 33
  // characters and a space, yet the space is reported. The third is empty, yet the introduction is
  // reported.
  const std::vector<Case> cases = {
      {"a b" + std::string(30, 'c'), longIntro, text(Page::kIllegalKey)},
      {std::string(31, 'a'), longIntro, plat::formatText(text(Page::kNameLengthKey), {"30"})},
      {"", longIntro, plat::formatText(text(Page::kIntroLengthKey), {"140"})},
      {"", "", text(Page::kNameEmptyKey)},
  };
  // All rounds share one page, so a button left disabled by one failure would also make the next
  // tap fail.
  for (const auto& c : cases) {
    fill(c.name, c.intro);
    commit();
    ui.settle();
    EXPECT_EQ(lastToast(), c.toast) << c.name;
    EXPECT_TRUE(page->commitButton()->isUserInteractionEnabled());
  }
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  // Exactly 30 and 140 are still allowed, so the text checks pass and only the missing network
  // stops this commit, without a toast.
  fill(std::string(30, 'a'), std::string(140, 'x'));
  commit();
  ui.settle();
  EXPECT_TRUE(toastsIn(page->view()).empty());
  EXPECT_TRUE(page->commitButton()->isUserInteractionEnabled());
  EXPECT_TRUE(requestsOf(kCreate).empty());
  EXPECT_TRUE(cs.files().empty());
}

// The introduction is a boxed entry with a hint, as the name is; the back button leaves an empty
// form at once and asks before it drops a typed name or introduction.
TEST_F(SectionCreatePageTest, TheIntroductionIsBoxedAndBackAsksBeforeDroppingWhatWasTyped) {
  open();
  const auto intro = page->scrollView()->introView()->introTextView();
  EXPECT_EQ(intro->placeholder(), text(SectionCreateIntroView::kPlaceholderKey));
  EXPECT_GT(intro->layer().borderWidth(), 0);

  fill("Chess", "");
  page->leftHeaderButtonClick();
  ui.settle();
  ASSERT_TRUE(ui.currentAlert());
  EXPECT_EQ(ui.currentAlert()->message, text(Page::kLeaveConfirmKey));
  // Button 0 stays on the page with the text kept; button 1, pressed further down, drops it and
  // leaves.
  ASSERT_TRUE(ui.pressAlertButton(0));
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), page);
  EXPECT_EQ(page->scrollView()->nameView()->nameTextField()->text(), "Chess");

  page->leftHeaderButtonClick();
  ui.settle();
  ASSERT_TRUE(ui.pressAlertButton(1));
  ASSERT_TRUE(until([&] { return navigation->topViewController() == root; }));

  // This builds a new root as well, and the wait below compares with that one, not with the page
  // left before.
  open();
  page->leftHeaderButtonClick();
  ASSERT_TRUE(until([&] { return navigation->topViewController() == root; }));
  EXPECT_FALSE(ui.currentAlert());
}

TEST_F(SectionCreatePageTest,
       TheDefaultTileIsUploadedAndTheSevenKeysAreSentThenThePageLeavesAfterASecondAndATenth) {
  open();
  ASSERT_TRUE(ui.tap(boardButton("t0")));
  // The button is looked up again after the first tap. The order of the taps is the order in
  // tag_list.
  ASSERT_TRUE(ui.tap(boardButton("t1")));
  fill("Chess", "About");
  commit();
  ASSERT_TRUE(until([&] { return lastToast() == text(Page::kInUseKey); }));
  ASSERT_EQ(cs.files().size(), 1u);
  const auto create = requestsOf(kCreate);
  ASSERT_EQ(create.size(), 1u);
  // The whole dictionary is compared, so a missing or an additional key fails too, while the order
  // of the keys in the body does not matter.
  EXPECT_EQ(plat::Value::fromJSON(create[0].body),
            plat::Value::dictionary({{"image_id", cs.files()[0].dentryId},
                                     {"name", "Chess"},
                                     {"intro", "About"},
                                     {"tag_list", "t0,t1"},
                                     {"category", "c1"},
                                     {"addition", ""},
                                     {"chk", 0}}));
  // The notice comes before the tip, while the upload HUD still shows.
  EXPECT_EQ(toastsAtNotice, (std::vector<std::string>{""}));

  // While the page waits to leave the button takes no tap, and a commit creates nothing.
  EXPECT_FALSE(page->commitButton()->isUserInteractionEnabled());
  // Calls the handler directly, past the disabled button, to show that the handler itself refuses
  // a second section.
  page->onclickcommitButton(*page->commitButton());
  ui.settle();
  EXPECT_EQ(requestsOf(kCreate).size(), 1u);

  // 1090 ms is just short of the delay, so the page must still be on top; the next 10 ms complete
  // 1100 and it leaves.
  time.advance(1090ms);
  ui.settle();
  EXPECT_EQ(topClass(), Page::kClassName);
  time.advance(10ms);
  ui.settle();
  ui.runAnimations();
  EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(SectionCreatePageTest, TheTipFollowsTheNewSectionsStatusAndApprovalSendsItsFlag) {
  ForumComponentSettings settings = ForumComponentSettings::current();
  settings.ForumApprovalJoinSection = true;
  ForumComponentSettings::set(settings);
  for (const auto& [status, key] :
       std::vector<std::pair<int, const char*>>{{1, Page::kAwaitingKey}, {2, Page::kOtherStatusKey}}) {
    // Status 0 is covered by the test above. The answer must be replaced before the commit, and
    // each status gets a new page because a page creates only one section.
    answer(kCreate, R"({"id": "new", "status": )" + std::to_string(status) + "}");
    open();
    fill("Chess", "");
    commit();
    ASSERT_TRUE(until([&] { return lastToast() == text(key); })) << status;
    // Requests of both rounds add up in the record, so the last one belongs to this round.
    EXPECT_EQ(plat::Value::fromJSON(requestsOf(kCreate).back().body)["chk"].integerValue(), 1);
  }
}

TEST_F(SectionCreatePageTest, WithoutASessionOrAnEntryNothingIsCreatedAndTheButtonWorksAgain) {
  open();
  fill("Chess", "");
  // A session of blanks counts as missing, just like an empty one.
  for (const std::string& session : {std::string(""), std::string("  ")}) {
    answer(
        kSessions,
        plat::Value::dictionary({{"uid", kReader}, {"session", session}, {"path", "/forum/1001"}}).toJSON());
    commit();
    ASSERT_TRUE(until([&] { return lastToast() == text(Page::kUploadFailedKey); })) << "[" << session << "]";
    EXPECT_TRUE(page->commitButton()->isUserInteractionEnabled());
  }
  answer(
      kSessions,
      plat::Value::dictionary({{"uid", kReader}, {"session", "s-secret"}, {"path", "/forum/1001"}}).toJSON());
  // The session is valid again, so this time the upload itself fails, and without an uploaded
  // image no create request may follow.
  cs.failUploads(500, FakeContentService::errorBody("CS/INTERNAL"));
  commit();
  ASSERT_TRUE(until([&] { return lastToast() == text(Page::kUploadFailedKey); }));
  EXPECT_TRUE(page->commitButton()->isUserInteractionEnabled());
  EXPECT_TRUE(requestsOf(kCreate).empty());
}

// The name being typed, a long press on the avatar asks for the photo source: the keyboard goes, so
// the sheet's buttons are not under its keys, and its cancel button puts it away.
TEST_F(SectionCreatePageTest, ThePhotoSheetAskedWhileTheNameIsTypedPutsTheKeyboardAway) {
  open();
  const auto name = page->scrollView()->nameView()->nameTextField();
  ASSERT_TRUE(ui.tap(name)) << ui.lastFailure();
  ASSERT_TRUE(plat::Keyboard::shared().isVisible());
  // A long press opens the same source sheet as the tap used in the next test.
  ASSERT_TRUE(ui.longPress(page->scrollView()->avatarView()->avatarButton())) << ui.lastFailure();
  ASSERT_TRUE(ui.currentAlert());
  EXPECT_EQ(ui.currentAlert()->buttons, (std::vector<std::string>{"Camera", "Choose from album", "Cancel"}));
  EXPECT_FALSE(plat::Keyboard::shared().isVisible());
  EXPECT_FALSE(name->isFirstResponder());
  ASSERT_TRUE(ui.pressAlertButton("Cancel"));
  EXPECT_FALSE(ui.currentAlert());
  EXPECT_EQ(topClass(), "SectionCreateViewController");
}

TEST_F(SectionCreatePageTest, TheAvatarComesFromTheCameraScaledOrTheAlbumAndIsCroppedIntoTheTile) {
  open();
  const auto tile = page->scrollView()->avatarView();
  ASSERT_TRUE(ui.tap(tile->avatarButton()));
  ASSERT_TRUE(ui.currentAlert());
  EXPECT_EQ(ui.currentAlert()->buttons,
            (std::vector<std::string>{text("ForumCommon.TakePhotoByCamer"),
                                      text("ForumCommon.TakePhotoByAlbum"), text("ForumCommon.Cancel")}));
  ASSERT_TRUE(ui.pressAlertButton(text("ForumCommon.TakePhotoByCamer")));
  ui.runAnimations();
  const auto camera = std::dynamic_pointer_cast<plat::ImagePickerController>(page->presentedViewController());
  ASSERT_TRUE(camera);
  // Three times as wide as high, so both the scaling and the cut to a square have something to
  // change.
  const auto photo = plat::Image::fromPixels(3000, 1000, plat::Data(3000 * 1000 * 4, 90));
  camera->finishPicking(photo);
  ui.runAnimations();
  const auto cropper =
      std::dynamic_pointer_cast<plat::ImageCropViewController>(navigation->topViewController());
  ASSERT_TRUE(cropper);
  const auto scaled = zxu_scaleImageForScenes(photo, 2);
  EXPECT_EQ(cropper->originalImage().pixelWidth(), scaled.pixelWidth());
  // Without this check the equality above would also hold if the scaling returned the photo
  // unchanged.
  EXPECT_LT(cropper->originalImage().pixelWidth(), 3000);
  cropper->cropImage();
  ui.runAnimations();
  EXPECT_EQ(topClass(), Page::kClassName);
  // The expected tile is cut from the scaled photo, not from the original, so the order is scale
  // first, then crop.
  const auto square = plat::ImageCropViewController::centredSquare(scaled);
  EXPECT_TRUE(tile->avatarView()->image().samePixels(square));
  EXPECT_EQ(tile->backImageView()->image().pixelWidth(),
            plat::ImageFilter::scaledToFit(square, int(kWidth * 2), 290).pixelWidth());

  // Set only now, after the camera part. A denied album leads to an alert instead of a picker.
  plat::AssetsLibrary::setAuthorizationStatus(plat::AssetsLibrary::AuthorizationStatus::Denied);
  ASSERT_TRUE(ui.tap(tile->avatarButton()));
  ASSERT_TRUE(ui.pressAlertButton(text("ForumCommon.TakePhotoByAlbum")));
  ASSERT_TRUE(ui.currentAlert());
  EXPECT_EQ(ui.currentAlert()->title, text("ForumCommon.PhotoLimit"));
}

}  // namespace
