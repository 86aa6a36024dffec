/*
 * Builds the sign-in confirmation page in two stages. The icon view and the name label exist from
 * construction, so a caller can fill them early, while the scroll view, both buttons and their tap
 * targets are made in viewDidLoad and are null before it. The confirm handler reads channelId_ at
 * the moment of the tap, so it has to be set by then. Both buttons end in backHandler, the confirm
 * button once the channel has answered.
 */
#include "im/ui/component/IMQRCodeLoginViewController.h"

#include <algorithm>

#include "foundation/ZXULog.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PictureSources.h"
#include "platform/webimage/WebImageManager.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVToastHud.h"

namespace {

// A text that gives no colour falls back to black.
plat::Color hex(const std::string& text) {
  return qyv_colorWithHexString(text).value_or(plat::Color::blackColor());
}

}  // namespace

IMQRCodeLoginViewController::IMQRCodeLoginViewController()
    : iconImgV_(std::make_shared<plat::ImageView>(IMBundleManager::imageNamed(kPlaceholderImage))),
      infoLab_(std::make_shared<plat::Label>()) {}

IMQRCodeLoginViewController::~IMQRCodeLoginViewController() {
  // Ends a download still under way; its handler holds the image view weakly and does not need the
  // page.
  if (iconLoad_) iconLoad_->cancel();
}

// May be called again and before the view is loaded. The former load is dropped first, so that a
// late picture for the old address does not replace the new one, and an empty address leaves just
// the placeholder.
void IMQRCodeLoginViewController::setIconUrl(std::string iconUrl) {
  iconUrl_ = std::move(iconUrl);
  if (iconLoad_) iconLoad_->cancel();
  iconLoad_.reset();
  plat::PictureSources::showPlaceholder(*iconImgV_, IMBundleManager::imageNamed(kPlaceholderImage));
  if (iconUrl_.empty()) return;
  const std::weak_ptr<plat::ImageView> weak = iconImgV_;
  iconLoad_ = plat::WebImageManager::sharedManager()->downloadImageWithURL(
      iconUrl_, 0, nullptr,
      [weak](const plat::Image& image, const plat::Error&, plat::WebImageManager::CacheType,
             const std::string&) {
        // The error is not looked at: an empty image leaves the placeholder standing.
        if (const auto view = weak.lock(); view && !image.isEmpty()) view->setImage(image);
      });
}

void IMQRCodeLoginViewController::viewDidLoad() {
  const auto page = view();
  page->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  const double width = page->bounds().size.width;

  // The page reaches under the bars: the scroll view starts below them, or the icon lay behind
  // the navigation bar.
  plat::Rect below = page->bounds();
  below.origin.y += kUIScreen_TopBarHeight;
  // A page shorter than the bar gets height 0 instead of a negative one.
  below.size.height = std::max(0.0, below.size.height - kUIScreen_TopBarHeight);
  scrollView_ = std::make_shared<plat::ScrollView>(below);
  scrollView_->setAutoresizingMask(plat::kFlexibleSize);
  page->addSubview(scrollView_);
  contentView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kMainHeight}});
  scrollView_->addSubview(contentView_);
  scrollView_->setContentSize({width, kMainHeight});
  mainView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kMainHeight}});
  contentView_->addSubview(mainView_);

  // On a page 375 wide, the icon of width 147 gets x = (375 - 147) / 2 = 114.
  const auto centred = [width](double w, double top, double h) {
    return plat::Rect{{(width - w) / 2, top}, {w, h}};
  };
  iconImgV_->setFrame(centred(147, 15, 128));
  mainView_->addSubview(iconImgV_);

  infoLab_->setFrame(centred(width, 15 + 128 + 15, 30));
  infoLab_->setTextAlignment(plat::TextAlignment::Center);
  infoLab_->setTextColor(hex("333333"));
  infoLab_->setFont(plat::Font::systemFont(18));
  mainView_->addSubview(infoLab_);

  // The label starts at 158, so this is 158 + 30 + 120 = 308.
  const double loginTop = infoLab_->frame().origin.y + 30 + 120;
  loginBtn_ = std::make_shared<plat::Button>(centred(123, loginTop, 42));
  loginBtn_->setTitle(IMBundleManager::localizedText("IMQRCodeLoginViewController_vesku_login"));
  loginBtn_->setTitleColor(hex("#ffffff"));
  loginBtn_->setBackgroundColor(hex("#0093fa"));
  loginBtn_->titleLabel()->setFont(plat::Font::systemFont(14));
  loginBtn_->layer().setCornerRadius(3.8);
  mainView_->addSubview(loginBtn_);

  cancelBtn_ = std::make_shared<plat::Button>(centred(123, loginTop + 42 + 22, 42));
  cancelBtn_->setTitle(IMBundleManager::localizedText("IMQRCodeLoginViewController_vesku_cancellogin"));
  cancelBtn_->setTitleColor(hex("#666666"));
  cancelBtn_->setBackgroundColor(plat::Color::clearColor());
  cancelBtn_->titleLabel()->setFont(plat::Font::systemFont(12));
  cancelBtn_->layer().setCornerRadius(3.8);
  mainView_->addSubview(cancelBtn_);
  // The block grows to hold the cancel button, whose lower part would otherwise lie outside it
  // and take no taps.
  const double height = std::max(kMainHeight, cancelBtn_->frame().origin.y + 42 + 22);
  // The cancel button ends at 372 + 42 = 414; with 22 below it the height is 436, not 388. The
  // frames decide where taps land and the content size how far the page scrolls, so all three
  // change together.
  mainView_->setFrame({{0, 0}, {width, height}});
  contentView_->setFrame({{0, 0}, {width, height}});
  scrollView_->setContentSize({width, height});

  const auto self = std::static_pointer_cast<IMQRCodeLoginViewController>(shared_from_this());
  loginBtn_->addTarget(self, &IMQRCodeLoginViewController::loginBtnHandler, plat::kTouchUpInside);
  cancelBtn_->addTarget(self, &IMQRCodeLoginViewController::cancelBtnHandler, plat::kTouchUpInside);
}

void IMQRCodeLoginViewController::loginBtnHandler(plat::Control&) {
  const std::weak_ptr<IMQRCodeLoginViewController> weak =
      std::static_pointer_cast<IMQRCodeLoginViewController>(shared_from_this());
  // Taken at the tap, because the page may have left its navigation stack when the answer comes.
  const std::weak_ptr<plat::NavigationController> navigation = navigationController();
  IMSComponentSDK::shared()->confirmQRCodeLogin(
      channelId_, [weak, navigation](const std::optional<plat::Error>& error) {
        // Runs on success and on failure alike; if the page has already gone, a failure is still
        // reported below.
        if (const auto self = weak.lock()) self->backHandler();
        if (!error) return;
        ZXU_LOG_ERROR("QR login confirm failed: {}", error->localizedDescription());
        // This page is gone by now: the text goes to the page the user is back on.
        const auto stack = navigation.lock();
        const auto root =
            stack && !stack->viewControllers().empty() ? stack->viewControllers().front() : nullptr;
        if (root) QYVToastHud::instance()->show(true, imsdkErrorDescription(*error), root->view());
      });
}

void IMQRCodeLoginViewController::cancelBtnHandler(plat::Control&) {
  backHandler();
}

void IMQRCodeLoginViewController::backHandler() {
  if (const auto navigation = navigationController()) navigation->popToRootViewController(true);
}
