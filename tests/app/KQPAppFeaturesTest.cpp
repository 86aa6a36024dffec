// What a person meets in the running app when using the features one module leaves for another:
// the avatar change from the Me page, another person's avatar in full size, the e-learning
// feedback form, and the settings' update row.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/MainShellFixture.h"
#include "container/KQPBaseNavigationController.h"
#include "devbackend/elearning/DevElearningMainService.h"
#include "elearning/account/More/MoreSetCtrl.h"
#include "elearning/account/More/SuggestionFeedback.h"
#include "elearning/shell/ZUQScreenCall.h"
#include "elearning/shell/ZUQStudyVC.h"
#include "im/ui/component/IMSComponent.h"
#include "platform/app/Application.h"
#include "platform/base/ClassFactory.h"
#include "platform/files/UserDefaults.h"
#include "platform/image/Image.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/ImageCropViewController.h"
#include "platform/ui/ImagePickerController.h"
#include "social/album/ui/PEAPeopleAlbumController.h"
#include "social/appsetting/AppSettingItemCell.h"
#include "social/appsetting/AppSettingUIHelper.h"
#include "social/appsetting/AppSettingViewController.h"
#include "social/flower/ui/SFDropDownAlertView.h"
#include "social/flower/ui/SFSendFlowerViewController.h"
#include "social/me/ui/MeHeaderView.h"
#include "social/me/ui/MeViewController.h"
#include "social/microblog/common/MicroblogBaseWeiboCell.h"
#include "social/microblog/person/MicroblogPersonHomeHeaderView.h"
#include "social/microblog/person/MicroblogPersonHomeViewController.h"
#include "support/ui/UIDriver.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"
#include "uikit/media/picker/QYVImagePickerCell.h"
#include "uikit/media/picker/QYVImagePickerController.h"
#include "usercenter/sdk/UCECircleAvatarView.h"
#include "usercenter/ui/UCComponentHelper.h"

namespace {

using namespace std::chrono_literals;

constexpr std::size_t kMeTab = 4;

// A picture of one colour.
plat::Image picture(int width, int height, std::uint8_t grey) {
  return plat::Image::fromPixels(
      width, height,
      plat::Data(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, grey));
}

class KQPAppFeatures : public SignedInShell {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SignedInShell::SetUp());
    settle();
  }
  std::shared_ptr<MeViewController> openMeTab() {
    shell()->userSelect(kMeTab);
    settle();
    const auto tab = selectedTab();
    return tab ? std::dynamic_pointer_cast<MeViewController>(tab->topViewController()) : nullptr;
  }
  // A photo of one grey in the device's album.
  static void putPhotoInTheAlbum(std::uint8_t grey) {
    const std::filesystem::path roll =
        std::filesystem::path(plat::AssetsLibrary::rootPath()) / plat::AssetsLibrary::kSavedPhotosFolder;
    std::filesystem::create_directories(roll);
    const plat::Data png = picture(60, 40, grey).encodePNG();
    std::ofstream(roll / "photo.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  // Chooses the album's first photo in the picker on top of the selected tab and sends it.
  void chooseTheFirstPhoto() {
    const auto album =
        std::dynamic_pointer_cast<QYVImagePickerController>(selectedTab()->topViewController());
    ASSERT_TRUE(album) << stack();
    ASSERT_TRUE(waitFor([&] { return !album->assets().empty(); })) << stack();
    std::shared_ptr<QYVImagePickerCell> cell;
    for (const auto& visible : album->collectionView()->visibleCells())
      if (auto c = std::dynamic_pointer_cast<QYVImagePickerCell>(visible); c && c->asset()) cell = c;
    ASSERT_TRUE(cell) << ui->describe();
    ASSERT_TRUE(ui->tap(cell->circleButton())) << ui->lastFailure();
    ASSERT_TRUE(ui->tap(album->rightSendBtn())) << ui->lastFailure();
    settle();
  }
  std::vector<std::string> sheetButtons() const {
    const auto alert = ui->currentAlert();
    return alert ? alert->buttons : std::vector<std::string>{};
  }
};

TEST_F(KQPAppFeatures, TheOwnAvatarChangesFromTheAlbumAndShowsOnTheMePage) {
  putPhotoInTheAlbum(0x80);
  const auto me = openMeTab();
  ASSERT_TRUE(me) << stack();
  ASSERT_TRUE(me->isOwnPage());
  ASSERT_TRUE(me->headerView()) << stack();
  ASSERT_TRUE(ui->tap(me->headerView()->avatarView())) << ui->lastFailure();
  settle();
  // Change the avatar, from the album.
  ASSERT_EQ(sheetButtons().size(), 3u) << stack();
  ASSERT_TRUE(ui->pressAlertButton(std::size_t{0}));
  settle();
  const auto second = sheetButtons();
  ASSERT_GE(second.size(), 2u) << stack();
  ASSERT_TRUE(ui->pressAlertButton(second.size() - 2));
  settle();
  ASSERT_NO_FATAL_FAILURE(chooseTheFirstPhoto());
  const auto tab = selectedTab();
  const auto cropper = std::dynamic_pointer_cast<plat::ImageCropViewController>(tab->topViewController());
  ASSERT_TRUE(cropper) << stack();
  ASSERT_TRUE(ui->tap(cropper->chooseButton())) << ui->lastFailure();

  // The new avatar is the backend's, and the Me page shows it.
  const auto shows = [&] {
    const auto& image = me->headerView()->avatarView()->image();
    if (image.isEmpty()) return false;
    const auto pixel = image.pixelAt(image.pixelWidth() / 2, image.pixelHeight() / 2);
    return pixel[0] == 0x80 && pixel[1] == 0x80 && pixel[2] == 0x80;
  };
  EXPECT_TRUE(waitFor(shows)) << stack();
  EXPECT_EQ(tab->topViewController(), me);
}

TEST_F(KQPAppFeatures, AnotherPersonsAvatarOpensInFullSizeWithoutTheSheet) {
  const auto tab = selectedTab();
  ASSERT_TRUE(tab);
  IMSComponent::triggerAvatarClick(1002, tab->topViewController());
  settle();
  const auto bob = std::dynamic_pointer_cast<MeViewController>(tab->topViewController());
  ASSERT_TRUE(bob) << stack();
  ASSERT_FALSE(bob->isOwnPage());
  ASSERT_TRUE(bob->headerView());
  ASSERT_TRUE(ui->tap(bob->headerView()->avatarView())) << ui->lastFailure();
  settle();
  EXPECT_TRUE(sheetButtons().empty());
  const auto browser = std::dynamic_pointer_cast<QYVMultiPhotoController>(bob->presentedViewController());
  ASSERT_TRUE(browser) << stack();
  ASSERT_EQ(browser->photoArray().size(), 1u);
  const auto big = browser->photoArray()[0]->photoURL();
  ASSERT_TRUE(big);
  EXPECT_NE(big->find("1002"), std::string::npos) << *big;
}

// The microblog's personal home hands its avatar taps to the same avatar change as the Me page.
TEST_F(KQPAppFeatures, AMicroblogHomesAvatarOffersTheChangeOnlyOnTheOwnHome) {
  const auto tab = selectedTab();
  ASSERT_TRUE(tab);
  const auto home = [&](const std::string& address) {
    open(address);
    return std::dynamic_pointer_cast<MicroblogPersonHomeViewController>(tab->topViewController());
  };
  const auto bobs = home("cmp://rar.od.irodov.weibo/weiboHomePage?uid=1002");
  ASSERT_TRUE(bobs && bobs->headerView()) << stack();
  ASSERT_TRUE(ui->tap(bobs->headerView()->avatarView())) << ui->lastFailure();
  settle();
  EXPECT_TRUE(sheetButtons().empty());
  const auto browser = std::dynamic_pointer_cast<QYVMultiPhotoController>(bobs->presentedViewController());
  ASSERT_TRUE(browser) << stack();
  ASSERT_EQ(browser->photoArray().size(), 1u);
  ASSERT_TRUE(browser->photoArray()[0]->photoURL());
  EXPECT_NE(browser->photoArray()[0]->photoURL()->find("1002"), std::string::npos);
  bobs->dismissViewController(false);
  settle();

  const auto own = home("cmp://rar.od.irodov.weibo/weiboHomePage");
  ASSERT_TRUE(own && own->headerView()) << stack();
  ASSERT_NE(own, bobs);
  ASSERT_TRUE(ui->tap(own->headerView()->avatarView())) << ui->lastFailure();
  settle();
  const auto buttons = sheetButtons();
  ASSERT_EQ(buttons.size(), 3u) << stack();
  EXPECT_EQ(buttons[0], UCCLocalizedString("UCCHandlerChangeAvatar_Change_Avatar"));
  EXPECT_EQ(buttons[1], UCCLocalizedString("UCCHandlerChangeAvatar_Show_Big_Photo"));
}

// The first photo taken with the camera for the own people album finishes the selfie mission. No
// service of the app gives points for it, so the alert tells of the mission and offers nothing
// to claim.
TEST_F(KQPAppFeatures, TheFirstSelfieTellsOfTheMissionAndOffersNoPointsToClaim) {
  ASSERT_FALSE(KQPWendel::instance()->handlesEvent(PEAPeopleAlbumController::kMissionCompleteEvent));
  open("cmp://rar.od.irodov.album/default?uid=1001");
  const auto page = std::dynamic_pointer_cast<PEAPeopleAlbumController>(selectedTab()->topViewController());
  ASSERT_TRUE(page && page->cameraButton()) << stack();
  ASSERT_TRUE(ui->tap(page->cameraButton())) << ui->lastFailure();
  settle();
  const auto camera = std::dynamic_pointer_cast<plat::ImagePickerController>(page->presentedViewController());
  ASSERT_TRUE(camera) << stack();
  ASSERT_EQ(camera->sourceType(), plat::ImagePickerController::SourceType::Camera);
  camera->finishPicking(picture(60, 40, 0x40));
  settle();
  ASSERT_TRUE(waitFor([&] { return ui->currentAlert().has_value(); })) << stack();
  const auto alert = *ui->currentAlert();
  EXPECT_EQ(alert.title, "自拍任务完成");
  EXPECT_EQ(alert.buttons, std::vector<std::string>{"确定"});
  EXPECT_EQ(alert.message, "");
  ASSERT_TRUE(ui->pressAlertButton(std::size_t{0}));
  settle();
  EXPECT_EQ(selectedTab()->topViewController(), page) << stack();
}

// Every view of a kind under `view`, in drawing order.
template <class T>
void collect(const plat::ViewPtr& view, std::vector<std::shared_ptr<T>>& found) {
  if (!view) return;
  if (auto match = std::dynamic_pointer_cast<T>(view)) found.push_back(match);
  for (const auto& sub : view->subviews())
    collect(sub, found);
}

TEST_F(KQPAppFeatures, APostsPlaceIsPlainTextWhereNoMapComponentCouldShowIt) {
  ASSERT_FALSE(KQPWendel::instance()->getComponent(MicroblogBaseWeiboCell::kLocationComponent));
  shell()->userSelect(2);
  settle();
  // The post that names its place, scrolled into view as a person scrolls the timeline.
  std::shared_ptr<plat::Button> place;
  ASSERT_TRUE(waitFor([&] {
    std::vector<std::shared_ptr<plat::TableView>> tables;
    collect(delegate->window(), tables);
    for (const auto& table : tables)
      for (long section = 0; section < table->numberOfSections(); ++section)
        for (long row = 0; !place && row < table->numberOfRows(section); ++row) {
          table->scrollToRow({section, row}, plat::TableView::ScrollPosition::None, false);
          const auto cell =
              std::dynamic_pointer_cast<MicroblogBaseWeiboCell>(table->cellForRow({section, row}));
          if (cell && !cell->lbsAddressButton()->titleForState(plat::kStateNormal).empty())
            place = cell->lbsAddressButton();
        }
    return place != nullptr;
  })) << stack();
  ui->settle();
  EXPECT_NE(place->titleForState(plat::kStateNormal).find("Library, second floor"), std::string::npos)
      << place->titleForState(plat::kStateNormal);
  EXPECT_FALSE(place->isHidden());
  EXPECT_GT(place->frame().size.width, 0);
  // A tap on it does nothing: the place is only shown.
  const auto tab = selectedTab();
  const auto before = tab->viewControllers().size();
  EXPECT_FALSE(ui->canTap(place));
  ui->tap(place);
  settle();
  EXPECT_EQ(tab->viewControllers().size(), before) << stack();
}

// The first flowers alice gives carol earn her an award. No service of the app gives what the
// award promises, so the send ends with its message alone and no notice leads to a claim.
TEST_F(KQPAppFeatures, FlowersThatEarnAnAwardOfferNothingToClaim) {
  ASSERT_FALSE(KQPWendel::instance()->handlesEvent(SFSendFlowerViewController::kAwardEvent));
  open("cmp://rar.od.irodov.flower/sendFlower?uid=1003&nickname=Carol");
  std::shared_ptr<SFSendFlowerViewController> page;
  for (auto shown = delegate->window()->rootViewController(); shown && !page;
       shown = shown->presentedViewController())
    page = std::dynamic_pointer_cast<SFSendFlowerViewController>(shown);
  ASSERT_TRUE(page) << stack();
  ASSERT_TRUE(waitFor([&] { return ui->canTap(page->sendButton()); })) << ui->describe();
  ASSERT_TRUE(ui->tap(page->sendButton())) << ui->lastFailure();
  ASSERT_TRUE(waitFor([&] { return backend.backpack().flowersReceived(1003, 401) == 1; })) << stack();
  ASSERT_TRUE(waitFor([&] { return !page->presentingViewController(); })) << stack();
  settle();
  std::vector<std::shared_ptr<SFDropDownAlertView>> notices;
  collect(delegate->window(), notices);
  EXPECT_TRUE(notices.empty()) << ui->describe();
}

// The rows of the settings page, by title.
std::vector<std::string> settingRows(const std::shared_ptr<AppSettingViewController>& page) {
  std::vector<std::string> titles;
  const auto table = page->tableView();
  for (long section = 0; section < table->numberOfSections(); ++section)
    for (long row = 0; row < table->numberOfRows(section); ++row) {
      table->scrollToRow({section, row}, plat::TableView::ScrollPosition::None, false);
      const auto cell = std::dynamic_pointer_cast<AppSettingItemCell>(table->cellForRow({section, row}));
      titles.push_back(cell ? cell->titleLabel()->text() : "");
    }
  return titles;
}

TEST_F(KQPAppFeatures, SettingsOfferTheUpdateCheckWhereAnUpdateServiceAnswers) {
  open("cmp://rar.od.irodov.appsetting/appsetting");
  const auto page = std::dynamic_pointer_cast<AppSettingViewController>(selectedTab()->topViewController());
  ASSERT_TRUE(page) << stack();
  const auto rows = settingRows(page);
  const std::string update = AppSettingUIHelper::localizedString("Update");
  ASSERT_NE(std::find(rows.begin(), rows.end(), update), rows.end()) << ::testing::PrintToString(rows);
}

// The app as `scripts/run --backend none` starts it: no endpoints, so no update service.
class KQPAppWithoutBackend : public MainShell {
 protected:
  void SetUp() override {
    KQPAppStartup::startModules();
    KQPApplication::resetSharedApplication();
    application = KQPApplication::sharedApplication();
    application->setDelegate(delegate);
    ASSERT_EQ(application->run(true), 0);
    ASSERT_TRUE(shell()) << stack();
  }
};

TEST_F(KQPAppWithoutBackend, SettingsOfferNoUpdateCheckThatNothingWouldAnswer) {
  UIDriver ui(delegate->window());
  ui.settle();
  const auto tab = std::dynamic_pointer_cast<KQPBaseNavigationController>(shell()->selectedViewController());
  ASSERT_TRUE(tab) << stack();
  KQPWendel::instance()->goPage(
      plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(tab->topViewController())}}),
      "cmp://rar.od.irodov.appsetting/appsetting");
  ui.runAnimations();
  ui.settle();
  const auto page = std::dynamic_pointer_cast<AppSettingViewController>(tab->topViewController());
  ASSERT_TRUE(page) << stack();
  const auto rows = settingRows(page);
  EXPECT_FALSE(rows.empty());
  const std::string update = AppSettingUIHelper::localizedString("Update");
  EXPECT_EQ(std::find(rows.begin(), rows.end(), update), rows.end()) << ::testing::PrintToString(rows);
}

TEST_F(KQPAppFeatures, ELearningFeedbackReachesTheMainServiceAndARefusalKeepsTheText) {
  open("cmp://com.jw.zuq.elearning/main");
  const auto tab = selectedTab();
  ASSERT_TRUE(std::dynamic_pointer_cast<ZUQStudyVC>(tab->topViewController())) << stack();
  // The mine screen's feedback row opens the form.
  const auto mine = std::dynamic_pointer_cast<MoreSetCtrl>(ZUQScreenCall::make("MoreSetCtrl", false));
  ASSERT_TRUE(mine);
  tab->pushViewController(mine, false);
  settle();
  ASSERT_TRUE(ui->selectRow(mine->tableView(), 0, MoreSetCtrl::kFeedbackRow)) << ui->lastFailure();
  settle();
  auto form = std::dynamic_pointer_cast<SuggestionFeedback>(tab->topViewController());
  ASSERT_TRUE(form) << stack();
  const auto send = [&] {
    ASSERT_TRUE(ui->tap(form->navigationView()->m_rightBtn())) << ui->lastFailure();
    ASSERT_TRUE(waitFor([&] { return !form->isSubmitting(); })) << stack();
  };

  // A suggestion over a long run of line breaks: the form counts it without them and lets it go,
  // but it is more than the service takes. The service refuses it; the form says so and keeps
  // what was typed.
  const std::string suggestion = "More practice exams, please";
  const std::string breaks(DevElearningMainService::kMaxFeedbackLength, '\n');
  ASSERT_TRUE(ui->type(form->textViewComment(), suggestion)) << ui->lastFailure();
  form->textViewComment()->insertText(breaks);  // pasted
  ASSERT_TRUE(ui->type(form->connectWayTextView(), "13800000000")) << ui->lastFailure();
  ASSERT_NO_FATAL_FAILURE(send());
  ASSERT_TRUE(ui->currentAlert()) << stack();
  EXPECT_EQ(ui->currentAlert()->title, "发送失败！请联网后提交！");
  ASSERT_TRUE(ui->pressAlertButton(std::size_t{0}));
  EXPECT_EQ(form->textViewComment()->text(), suggestion + breaks);
  EXPECT_EQ(form->connectWayTextView()->text(), "13800000000");
  EXPECT_EQ(tab->topViewController(), form);
  EXPECT_TRUE(backend.elearningMain().feedback().empty());

  // The learner selects the line breaks, deletes them and sends it again.
  ASSERT_TRUE(form->textViewComment()->becomeFirstResponder());
  form->textViewComment()->setSelectedRange({suggestion.size(), breaks.size()});
  form->textViewComment()->deleteBackward();
  ui->settle();
  ASSERT_EQ(form->textViewComment()->text(), suggestion);
  ASSERT_NO_FATAL_FAILURE(send());
  ASSERT_TRUE(ui->currentAlert()) << stack();
  EXPECT_EQ(ui->currentAlert()->title, "感谢您的反馈！");
  const auto kept = backend.elearningMain().feedback();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].uid, kAliceUid);
  EXPECT_EQ(kept[0].content, suggestion);
  EXPECT_EQ(kept[0].contact, "13800000000");
  EXPECT_EQ(tab->topViewController(), mine);
}

// The app's end as main reaches it once its run loop stops (also on a termination request).
class KQPAppExit : public MainShell {};

TEST_F(KQPAppExit, TheEndOfARunIsToldOnceAndWhatWasWrittenIsReadAfterTheNextStart) {
  launchAsMainDoes();
  ASSERT_TRUE(shell()) << stack();
  int heard = 0;
  const auto listener = std::make_shared<int>(0);
  plat::NotificationCenter::defaultCenter()->addObserver(listener,
                                                         plat::kApplicationWillTerminateNotification,
                                                         [&heard](const plat::Notification&) { ++heard; });
  ASSERT_TRUE(plat::UserDefaults::standard()->setObject(plat::Value("kept"), "KQPAppExit.cache"));

  application->terminate();
  application->terminate();
  EXPECT_EQ(heard, 1);

  // The next start, on the same device.
  delegate->window()->setRootViewController(nullptr);
  time.settle();
  KQPApplication::resetSharedApplication();
  plat::ResetRegistry::runAll();
  plat::Application::resetShared();
  delegate = std::make_shared<AppDelegate>();
  launchAsMainDoes();
  ASSERT_TRUE(shell()) << stack();
  EXPECT_EQ(plat::UserDefaults::standard()->stringForKey("KQPAppExit.cache"), "kept");
}

// The screens the running app can open by name are the ones something opens.
TEST_F(KQPAppExit, NoScreenIsOfferedByNameThatNothingOpens) {
  launchAsMainDoes();
  auto& classes = plat::ClassFactory::shared();
  for (const char* unreachable :
       {"CenterViewController", "NoticeInfoViewController", "EnrollClassViewController"})
    EXPECT_FALSE(classes.hasClass(unreachable)) << unreachable;
  // The enrolment form stays: the train screen opens it by name.
  EXPECT_TRUE(classes.hasClass("EnrollInfoViewController"));
}

}  // namespace
