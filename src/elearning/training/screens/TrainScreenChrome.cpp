/*
 * Sets up the frame around a training screen and turns loosely typed server values into something
 * it can show. A screen passes itself in while its views are built, and its back action then lives
 * in the button the navigation item holds. Nothing here keeps state between calls, so the
 * functions can be used in any order.
 */
#include "elearning/training/screens/TrainScreenChrome.h"

#include <algorithm>
#include <cctype>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PictureSources.h"

namespace trainscreens {

namespace {

// The address as stored: avatars are not server thumbnails.
constexpr long long kAddressAsStored = 6;

bool isWebAddress(const std::string& url) {
  std::string head = url.substr(0, 8);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  return head.starts_with("http://") || head.starts_with("https://");
}

}  // namespace

double navigationBarHeight() {
  return systemVersionLowerThan("7.0") ? 44 : 64;
}

// 0xFF8000 gives 255, 128, 0; bits above the low 24 are masked away.
plat::Color hexColor(std::uint32_t rgb) {
  return plat::Color::rgb255(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                             static_cast<int>(rgb & 0xFF));
}

std::shared_ptr<plat::Button> useSystemNavigationBar(BaseViewController& screen, const std::string& title,
                                                     std::function<void()> back) {
  if (!systemVersionLowerThan("7.0")) {
    screen.setAutomaticallyAdjustsScrollViewInsets(true);
    screen.setEdgesForExtendedLayout(plat::ViewController::kRectEdgeNone);
  }
  if (const auto& bar = screen.navigationView()) bar->setHidden(true);
  screen.setNavigationBarShown(true);
  screen.setTitle(title);
  screen.navigationItem().setBackBarButtonItem(
      std::make_shared<plat::BarButtonItem>(std::string(), plat::BarButtonItem::Style::Plain));

  auto button = std::make_shared<plat::Button>();
  button->setFrame({{0, 0}, {40, 40}});
  button->setImage(imageFrombundle(kBackNormalImage), plat::kStateNormal);
  button->setImage(imageFrombundle(kBackPressedImage), plat::kStateHighlighted);
  button->addTarget(
      [back = std::move(back)](plat::Control&) {
        if (back) back();
      },
      plat::kTouchUpInside);
  screen.navigationItem().setLeftBarButtonItem(std::make_shared<plat::BarButtonItem>(button));
  return button;
}

// The placeholder goes in before the address is judged, so a reused view doesn't keep the previous
// row's picture when this one has none.
void showAvatar(const std::shared_ptr<plat::ImageView>& view, const plat::Value& url) {
  if (!view) return;
  const plat::Image placeholder = imageFrombundle(kAvatarPlaceholder);
  plat::PictureSources::showPlaceholder(*view, placeholder);
  const std::string address = url.isString() ? url.stringValue() : std::string();
  if (address.empty() || !isWebAddress(address)) return;
  GET(view, address, placeholder, kAddressAsStored);
}

void tipWhenOffline(BaseViewController& screen) {
  if (!RZPubFunction::isConnectNetWork()) screen.presentMessageTips(localStringByKey(kOfflineTipKey));
}

long long integerOf(const plat::Value& value) {
  return value.integerValue();
}

// The number 1024 becomes "1024". Null is tested before the text is read.
std::string idText(const plat::Value& id) {
  if (id.isNumber()) return std::to_string(id.integerValue());
  return id.isNull() ? std::string() : id.stringValue();
}

}  // namespace trainscreens
