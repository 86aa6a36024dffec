/*
 * Runs the section creation page, from building form and toolbar to sending the section. A commit
 * is a chain: the button handler collects the inputs into sectionInfo_ and checks them, sendImage
 * uploads the avatar, and create adds the returned image id and calls the service. A refusal on
 * the way gives the button back for another try; a success sets created_, announces the section
 * and closes the page shortly after. Callbacks hold the page weakly, since it may be left while
 * they are pending.
 */
#include "social/forum/sectioncreate/SectionCreateViewController.h"

#include <chrono>
#include <cstdlib>

#include "contentservice/CSDentry.h"
#include "platform/app/Device.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumComponentSettings.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/ForumSectionInfoObject.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "social/forum/sectioninfo/ChangeTagsViewController.h"
#include "uikit/QYVCloseViewController.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"

namespace {

constexpr const char* kBackImage = "general_top_icon_back_normal";
constexpr const char* kBackPressedImage = "general_top_icon_back_press";
constexpr const char* kButtonImage = "uphand_apply.png";
constexpr const char* kButtonTitleColorKey = "forum_commonbutton_title_color";
constexpr std::uint64_t kWriteThreshold = 1000;

std::string text(const char* key) {
  return ForumComponentHelper::localizedString(key);
}

}  // namespace

SectionCreateViewController::~SectionCreateViewController() {
  // scrollView_ is null when the page goes before its view was loaded.
  if (scrollView_) scrollView_->setDelegate({});
}

void SectionCreateViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  setExtendedLayoutIncludesOpaqueBars(true);
  setAutomaticallyAdjustsScrollViewInsets(false);
  view()->setBackgroundColor(plat::Color::whiteColor());
  sectionInfo_ = ForumSectionInfo{};
  initNavigationHeader();
  // Must come before initFootHeader, which places the toolbar from the scroll view's frame.
  createScrollView();
  initFootHeader();
}

void SectionCreateViewController::initNavigationHeader() {
  setTitle(text(kTitleKey));
  const auto navigation = navigationController();
  // Without a navigation controller the page keeps its title but gets no back button.
  if (!navigation) return;
  navigation->setNavigationBarHidden(false, false);
  std::weak_ptr<SectionCreateViewController> weak =
      std::static_pointer_cast<SectionCreateViewController>(plat::shared(this));
  qyv_setLeftBarButtonItemWithImage(*this, ForumComponentHelper::imageNamed(kBackImage),
                                    ForumComponentHelper::imageNamed(kBackPressedImage), [weak] {
                                      if (const auto page = weak.lock()) page->leftHeaderButtonClick();
                                    });
}

void SectionCreateViewController::createScrollView() {
  const plat::Rect b = view()->bounds();
  // Leaves 64 points above the form and 64 below for the toolbar: in a view 568 high the form runs
  // from 64 to 504.
  scrollView_ = SectionCreateScrollView::create({0, 64, b.width(), b.height() - 128});
  scrollView_->setDelegate(std::static_pointer_cast<SectionCreateScrollViewDelegate>(
      std::static_pointer_cast<SectionCreateViewController>(plat::shared(this))));
  view()->addSubview(scrollView_);
}

void SectionCreateViewController::initFootHeader() {
  const plat::Rect form = scrollView_->frame();
  auto toolbar =
      std::make_shared<plat::View>(plat::Rect{0, form.y() + form.height(), view()->bounds().width(), 64});
  toolbar->setBackgroundColor(ForumComponentHelper::colorWithKey(kToolbarColorKey));
  view()->addSubview(toolbar);
  // The version is read as a number: "6.1.3" becomes 6.1 and gets the 24-point button.
  const double height =
      std::strtod(plat::Device::current(&plat::DeviceFacts::systemVersion).c_str(), nullptr) < 7 ? 24 : 34;
  commitButton_ =
      std::make_shared<plat::Button>(plat::Rect{20, height / 2, toolbar->frame().width() - 40, height});
  commitButton_->setTitle(text(kCommitTitleKey));
  commitButton_->setBackgroundImage(ForumComponentHelper::imageNamed(kButtonImage));
  commitButton_->titleLabel()->setFont(plat::Font::systemFont(16));
  if (const auto color = ForumComponentHelper::colorWithKey(kButtonTitleColorKey))
    commitButton_->setTitleColor(*color);
  commitButton_->addTarget(std::static_pointer_cast<SectionCreateViewController>(plat::shared(this)),
                           &SectionCreateViewController::onclickcommitButton, plat::kTouchUpInside);
  toolbar->addSubview(commitButton_);
}

void SectionCreateViewController::leftHeaderButtonClick() {
  // A name or an introduction typed is not dropped without asking.
  const bool filled =
      scrollView_ &&
      (!plat::text::trimWhitespaceAndNewlines(scrollView_->nameView()->nameTextField()->text()).empty() ||
       !plat::text::trimWhitespaceAndNewlines(scrollView_->introView()->introTextView()->text()).empty());
  // Blanks and line breaks alone do not count as typed, nor do a chosen avatar, category or tag.
  // Once the section exists the text is no loss, so the page leaves without asking.
  if (!filled || created_) {
    if (const auto navigation = navigationController()) navigation->popViewController(true);
    return;
  }
  auto alert = std::make_shared<plat::AlertView>(
      "", ForumComponentHelper::localizedString(kLeaveConfirmKey),
      ForumComponentHelper::localizedString("ForumCommon.Cancel"),
      std::vector<std::string>{ForumComponentHelper::localizedString(kLeaveKey)});
  const std::weak_ptr<SectionCreateViewController> weak =
      std::static_pointer_cast<SectionCreateViewController>(plat::shared(this));
  alert->setHandler([weak](plat::AlertView&, long index) {
    // Index 1 is the button after Cancel; other answers keep the page open.
    if (index != 1) return;
    if (const auto page = weak.lock())
      if (const auto navigation = page->navigationController()) navigation->popViewController(true);
  });
  alert->show();
}

void SectionCreateViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  // Hides the bar that initNavigationHeader showed, if it was hidden before this page. Another
  // page pushed on top also brings this call, but is neither a dismissal nor a removal, so the bar
  // stays.
  if ((isBeingDismissed() || isMovingFromParentViewController()) && isBeforeNavHidden_)
    if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
}

void SectionCreateViewController::toast(const std::string& message) {
  if (isViewLoaded()) QYVToastHud::instance()->show(true, message, view());
}

// The way out for a stopped commit: the button was disabled at the start, and a return that
// skipped this would leave it dead. An empty message gives the button back without a toast.
void SectionCreateViewController::fail(const std::string& message) {
  commitButton_->setUserInteractionEnabled(true);
  if (!message.empty()) toast(message);
}

void SectionCreateViewController::onclickcommitButton(plat::Control&) {
  // A section is created once: after a success the page only waits to leave.
  if (created_) return;
  // Blocks a second tap while checks, upload and creation run. After a success it is not enabled
  // again.
  commitButton_->setUserInteractionEnabled(false);
  const std::string name = scrollView_->nameView()->nameTextField()->text();
  const std::string intro = scrollView_->introView()->introTextView()->text();
  sectionInfo_.name = name;
  sectionInfo_.intro = intro;
  sectionInfo_.tagList = ChangeTagsViewController::joinTagNames(scrollView_->tagsView()->saveTagArray());
  sectionInfo_.category = scrollView_->typeView()->selectedCategoryUUID();
  sectionInfo_.cerMark = "";
  sectionInfo_.addition = "";
  // Empty until create puts in the id from this commit's upload; a retry uploads the picture
  // again.
  sectionInfo_.imageID = "";
  sectionInfo_.addTime = "";
  sectionInfo_.check = ForumComponentSettings::current().ForumApprovalJoinSection ? 1 : 0;

  // isMatchRegex accepts the empty string, so an empty name passes here and is caught further down
  // with its own message. The introduction is checked in between: an empty name with 141 units of
  // introduction gets the introduction's message first.
  if (!SectionCreateNameView::isMatchRegex(name)) return fail(text(kIllegalKey));
  if (plat::text::utf16Length(name) > SectionCreateNameView::kMaxLength)
    return fail(plat::formatText(text(kNameLengthKey), {std::to_string(SectionCreateNameView::kMaxLength)}));
  if (plat::text::utf16Length(intro) > SectionCreateIntroView::kMaxLength)
    return fail(
        plat::formatText(text(kIntroLengthKey), {std::to_string(SectionCreateIntroView::kMaxLength)}));
  if (name.empty()) return fail(text(kNameEmptyKey));
  if (!ForumPostProgress::isNetworkAvaible(true)) return fail("");
  sendImage(scrollView_->avatarView()->avatarView()->image());
}

// The upload comes first because the section refers to its picture by the id the upload returns.
void SectionCreateViewController::sendImage(const plat::Image& image) {
  QYVToastHud::instance()->showWithLable(true, "", "", view());
  std::weak_ptr<SectionCreateViewController> weak =
      std::static_pointer_cast<SectionCreateViewController>(plat::shared(this));
  ForumAvatarPicker::uploadAvatar(image, kUploadTiming, [weak](const std::shared_ptr<CSDentry>& dentry) {
    if (const auto page = weak.lock()) page->create(dentry);
  });
}

void SectionCreateViewController::create(const std::shared_ptr<CSDentry>& dentry) {
  // A null entry or one without an id counts as a failed upload. Testing before the time record
  // begins means no record is left open by this return.
  if (!dentry || dentry->dentryId.empty()) return fail(text(kUploadFailedKey));
  sectionInfo_.imageID = dentry->dentryId;
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kCreateTiming);
  std::weak_ptr<SectionCreateViewController> weak =
      std::static_pointer_cast<SectionCreateViewController>(plat::shared(this));
  ForumServiceManager::currentManager()->sectionService()->createSection(
      sectionInfo_,
      [weak](const ForumSectionInfo& created) {
        // Posted outside the page check, so listeners learn of the new section even when the user
        // has left the page.
        plat::NotificationCenter::defaultCenter()->post(kCreateSection,
                                                        plat::Value(ForumSectionInfoObject::with(created)));
        if (const auto page = weak.lock()) {
          // From here on the commit handler returns at once and the back button leaves without
          // asking.
          page->created_ = true;
          page->toast(text(created.status == 0   ? kInUseKey
                           : created.status == 1 ? kAwaitingKey
                                                 : kOtherStatusKey));
          // Gives the toast 1.1 seconds before the page closes. The user may leave in that time,
          // so the page is looked up again.
          plat::DispatchQueue::main()->after(std::chrono::milliseconds(1100), [weak] {
            if (const auto p = weak.lock()) qyv_closeViewControllerIfOnStack(*p, true);
          });
        }
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kCreateTiming, "", kWriteThreshold);
      },
      [weak](const plat::Error& error) {
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kCreateTiming, "", kWriteThreshold);
        if (const auto page = weak.lock()) {
          // The service's error has a display of its own, so the button is given back here and not
          // through fail.
          page->commitButton_->setUserInteractionEnabled(true);
          ForumComponentHelper::showForumError(error, page->view());
        }
      });
}

// Made at the first avatar tap and kept for later ones. The page owns the picker, so the callback
// holds the page weakly. The cropped picture goes to the avatar tile, where the commit later reads
// it.
ForumAvatarPicker& SectionCreateViewController::avatarPicker() {
  if (!avatarPicker_) {
    std::weak_ptr<SectionCreateViewController> weak =
        std::static_pointer_cast<SectionCreateViewController>(plat::shared(this));
    avatarPicker_ = ForumAvatarPicker::create(plat::shared(this), {}, [weak](const plat::Image& cropped) {
      if (const auto page = weak.lock()) page->scrollView_->avatarView()->setAvatarImage(cropped);
    });
  }
  return *avatarPicker_;
}

void SectionCreateViewController::onclickAvatar(const std::shared_ptr<plat::View>& scrollBaseView) {
  avatarPicker().showSourceSheet(scrollBaseView);
}
