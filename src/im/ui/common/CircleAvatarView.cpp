#include "im/ui/common/CircleAvatarView.h"

#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/contacts/IMSMyOfficialAccounts.h"
#include "im/sdk/contacts/IMSOfficialAccount+Operations.h"
#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "im/sdk/conversation/IMSAgentUser.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PictureSources.h"
#include "usercenter/sdk/UCECircleAvatarView.h"
#include "usercenter/sdk/UCEImageCache.h"
#include "usercenter/sdk/UCEUserAvtarManager.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

bool sameImage(const std::optional<plat::Image>& a, const std::optional<plat::Image>& b) {
  if (!a || !b) return !a && !b;
  return a->samePixels(*b) && a->scale() == b->scale() && a->name() == b->name();
}

// Whether the picture of the address is kept or on its way: news of a changed picture lets the
// kept one go, and the next showing loads it again.
bool isKept(const std::string& address) {
  return UCEWebImageManager::sharedManager()->isLoading(address) ||
         UCEImageCache::sharedImageCache()->imageFromMemoryCacheForKey(address).has_value();
}

}  // namespace

CircleAvatarView::CircleAvatarView(plat::Rect frame)
    : plat::View(frame),
      innerBackgroundColor_(plat::Color::clearColor()),
      UCImageView_(std::make_shared<plat::ImageView>()) {
  setBackgroundColor(plat::Color::clearColor());
  UCImageView_->setHidden(true);
  layer().setShadowRadius(shadowRadius_);
}

std::shared_ptr<CircleAvatarView> CircleAvatarView::self() {
  return std::static_pointer_cast<CircleAvatarView>(shared_from_this());
}

void CircleAvatarView::setImage(std::optional<plat::Image> image) {
  // A picture set from outside (a reused row emptied first) is no load's: the pending one is
  // dropped and the next showing of an address or a person loads it again, rather than take the
  // emptied view for one showing it already.
  cancelCurrentURLImageLoad();
  currentURL_.clear();
  show(std::move(image));
}

void CircleAvatarView::show(std::optional<plat::Image> image) {
  if (sameImage(image_, image)) return;
  image_ = std::move(image);
  setNeedsDisplay();
}

void CircleAvatarView::setInnerBackgroundColor(plat::Color color) {
  if (color == innerBackgroundColor_) return;
  innerBackgroundColor_ = color;
  setNeedsDisplay();
}

void CircleAvatarView::setBorderWith(double width) {
  if (width == borderWith_) return;
  borderWith_ = width;
  setNeedsDisplay();
}

plat::Color CircleAvatarView::borderColor() const {
  // Asked of the skin only when someone reads it: a list of avatars never does.
  if (!borderColor_) borderColor_ = IMBundleManager::colorWithKey("color_7");
  return *borderColor_;
}

void CircleAvatarView::setBorderColor(plat::Color color) {
  if (borderColor_ && color == *borderColor_) return;
  borderColor_ = color;
  setNeedsDisplay();
}

void CircleAvatarView::setShadowRadius(double radius) {
  if (radius == shadowRadius_) return;
  shadowRadius_ = radius;
  layer().setShadowRadius(radius);
  setNeedsDisplay();
}

void CircleAvatarView::setShadowColor(std::optional<plat::Color> color) {
  if (color == shadowColor_) return;
  shadowColor_ = color;
  layer().setShadowColor(std::move(color));
}

void CircleAvatarView::setEdgeStyle(long style) {
  if (style == edgeStyle_) return;
  edgeStyle_ = style;
  setNeedsDisplay();
}

void CircleAvatarView::setEdgeImage(std::optional<plat::Image> image) {
  if (sameImage(edgeImage_, image)) return;
  edgeImage_ = std::move(image);
  setNeedsDisplay();
}

void CircleAvatarView::setContentEdge(plat::EdgeInsets insets) {
  if (insets == contentEdge_) return;
  contentEdge_ = insets;
  setNeedsDisplay();
}

void CircleAvatarView::drawRect(const plat::Rect&) {
  auto& context = plat::GraphicsContext::current();
  plat::Rect area = bounds();
  context.save();
  if (edgeStyle_ == 1) {
    if (edgeImage_ && !edgeImage_->isEmpty()) context.drawImage(*edgeImage_, bounds());
    if (!(contentEdge_ == plat::EdgeInsets{})) {
      area.origin.x += contentEdge_.left;
      area.origin.y += contentEdge_.top;
      area.size.width -= contentEdge_.left + contentEdge_.right;
      area.size.height -= contentEdge_.top + contentEdge_.bottom;
    }
  }
  const plat::Rect circle = area.insetBy(borderWith_, borderWith_);
  context.setFillColor(innerBackgroundColor_);
  context.fillEllipse(circle);
  context.beginPath();
  context.addEllipse(circle);
  context.clipPath();
  if (image_ && !image_->isEmpty() && image_->width() > 0 && image_->height() > 0) {
    const auto placed =
        UCECircleAvatarView::imageRectForContentMode(contentMode(), area, image_->width(), image_->height());
    if (placed) context.drawImage(*image_, *placed);
  }
  context.restore();
}

void CircleAvatarView::layoutSubviews() {
  plat::View::layoutSubviews();
  if (shadowRadius_ > kShadowEpsilon)
    shadowPath_ = bounds();
  else
    shadowPath_.reset();
}

// ---- by address

void CircleAvatarView::showImageFromURL(const std::optional<std::string>& url, Completed completed) {
  showImageFromURL(url, std::nullopt, 0, nullptr, std::move(completed));
}

void CircleAvatarView::showImageFromURL(const std::optional<std::string>& url,
                                        std::optional<plat::Image> placeholder, Completed completed) {
  showImageFromURL(url, std::move(placeholder), 0, nullptr, std::move(completed));
}

void CircleAvatarView::showImageFromURL(const std::optional<std::string>& url,
                                        std::optional<plat::Image> placeholder, std::uint64_t options,
                                        Completed completed) {
  showImageFromURL(url, std::move(placeholder), options, nullptr, std::move(completed));
}

void CircleAvatarView::showImageFromURL(const std::optional<std::string>& url,
                                        std::optional<plat::Image> placeholder, std::uint64_t options,
                                        Progress /*progress*/, Completed completed) {
  // A row drawn again asks nothing: the load it holds brings a changed picture of the address.
  const std::string source = url && !url->empty() ? "url:" + *url : std::string();
  if (!completed && !source.empty() && source == source_ && isKept(*url)) return;
  cancelCurrentURLImageLoad();
  show(std::move(placeholder));
  // Shown in wait for the picture at the address (with none, instead of it): the screen knows it
  // for a placeholder wherever it is drawn.
  if (image_) plat::PictureSources::notePlaceholder(*this, *image_, url.value_or(""));
  currentURL_ = url.value_or("");
  if (source.empty()) return;
  const std::uint64_t generation = generation_;
  std::weak_ptr<CircleAvatarView> weak = self();
  pending_ = Pending::URL;
  source_ = source;
  download_ = UCEWebImageManager::sharedManager()->loadImageWithURL(
      *url, options,
      [weak, generation, completed = std::move(completed)](
          const std::optional<plat::Image>& image, const plat::Error& error, UCEImageCacheType cacheType,
          const std::string& address) {
        const auto view = weak.lock();
        // A newer load (or a cancellation) came after this one.
        if (!view || view->generation_ != generation) return;
        view->pending_ = Pending::None;
        // The handle stays held: a changed picture of the address comes through it again.
        if (image && !image->isEmpty()) {
          view->show(image);
          plat::PictureSources::noteLoaded(*view, *image, address);
          view->setNeedsLayout();
        } else if (error) {
          // The next showing tries again (the image cache spaces the tries).
          view->source_.clear();
        }
        if (completed) completed(image, error, cacheType, address);
      });
}

void CircleAvatarView::cancelCurrentURLImageLoad() {
  ++generation_;
  source_.clear();
  if (download_) *download_ = true;
  download_.reset();
  if (pending_ == Pending::Uid) UCUserInterface::cancelCurrentUidAvatarLoad(UCImageView_);
  pending_ = Pending::None;
}

// ---- by uid

void CircleAvatarView::setImageWithUid(std::uint64_t uid, std::optional<plat::Image> placeholder) {
  setAvatarWithUid(uid, -1, std::move(placeholder), nullptr, UCEWebImageRetryFailed);
}

void CircleAvatarView::setImageWithUid(std::uint64_t uid, long sysAvatar) {
  setAvatarWithUid(uid, sysAvatar, std::nullopt, nullptr, UCEWebImageRetryFailed);
}

void CircleAvatarView::setImageWithUid(std::uint64_t uid, std::optional<plat::Image> placeholder,
                                       long sysAvatar) {
  setAvatarWithUid(uid, sysAvatar, std::move(placeholder), nullptr, UCEWebImageRetryFailed);
}

void CircleAvatarView::setImageWithUid(std::uint64_t uid, std::optional<plat::Image> placeholder,
                                       std::uint64_t options, long sysAvatar) {
  setAvatarWithUid(uid, sysAvatar, std::move(placeholder), nullptr, options);
}

void CircleAvatarView::setImageWithUid(std::uint64_t uid, Completed completed, long sysAvatar) {
  setAvatarWithUid(uid, sysAvatar, std::nullopt, std::move(completed), UCEWebImageRetryFailed);
}

void CircleAvatarView::setImageWithUid(std::uint64_t uid, std::optional<plat::Image> placeholder,
                                       Completed completed, long sysAvatar) {
  setAvatarWithUid(uid, sysAvatar, std::move(placeholder), std::move(completed), UCEWebImageRetryFailed);
}

void CircleAvatarView::setImageWithUid(std::uint64_t uid, std::optional<plat::Image> placeholder,
                                       std::uint64_t options, Completed completed, long sysAvatar) {
  setAvatarWithUid(uid, sysAvatar, std::move(placeholder), std::move(completed), options);
}

void CircleAvatarView::setAvatarWithUid(std::uint64_t uid, long /*sysAvatar*/,
                                        std::optional<plat::Image> placeholder, Completed /*completed*/,
                                        std::uint64_t /*options*/) {
  // The person the view shows already: a redraw asks nothing, and a changed picture of his
  // still comes through the load the view holds.
  const std::string source = uid == 0 ? std::string() : "uid:" + std::to_string(uid);
  if (!source.empty() && source == source_) {
    const auto address = UCEUserAvtarManager::getAvatarURLWithUid(uid, kUidAvatarSize);
    if (address && isKept(*address)) return;
  }
  cancelCurrentURLImageLoad();
  currentURL_.clear();
  if (!placeholder) placeholder = IMBundleManager::imageNamed(kUserPlaceholder);
  show(placeholder);
  // In wait for the person's picture; nobody's avatar: the placeholder is all there is.
  const std::string address =
      uid == 0 ? std::string() : UCEUserAvtarManager::getAvatarURLWithUid(uid, kUidAvatarSize).value_or("");
  plat::PictureSources::notePlaceholder(*this, *placeholder, address);
  if (uid == 0) return;
  const std::uint64_t generation = generation_;
  std::weak_ptr<CircleAvatarView> weak = self();
  pending_ = Pending::Uid;
  source_ = source;
  // The loader's own view is never shown: it holds the placeholder this view shows, with no
  // look-up of a picture of its own.
  UCUserInterface::setAvatarWithUid(
      UCImageView_, uid, std::move(placeholder), kUidAvatarSize,
      [weak, generation, address](std::uint64_t, const plat::Image& image) {
        const auto view = weak.lock();
        if (!view || view->generation_ != generation) return;
        view->pending_ = Pending::None;
        view->show(image);
        plat::PictureSources::noteLoaded(*view, image, address);
        view->setNeedsLayout();
      },
      [weak, generation](std::uint64_t, const plat::Error&) {
        const auto view = weak.lock();
        if (!view || view->generation_ != generation) return;
        view->pending_ = Pending::None;
        view->source_.clear();
      });
}

void CircleAvatarView::cancelCurrentUidImageLoad() {
  uid_ = 0;
  cancelCurrentURLImageLoad();
}

// ---- group, agent and official account

void CircleAvatarView::loadURL(const std::string& url, const char* placeholderName) {
  showImageFromURL(url, IMBundleManager::imageNamed(placeholderName),
                   UCEWebImageRetryFailed | UCEWebImageRefreshCached, nullptr, nullptr);
}

void CircleAvatarView::setGrpAvatarWithGid(std::uint64_t gid) {
  loadURL(IMSGroupObject::getGrpAvatarUrlWithGid(gid), kGroupPlaceholder);
}

void CircleAvatarView::setGrpAvatarWith(const std::shared_ptr<IMSGroupObject>& group) {
  loadURL(group ? group->groupAvatarUrl() : std::string(), kGroupPlaceholder);
}

void CircleAvatarView::setAgentAvatarWith(const std::shared_ptr<IMSAgentUser>& agent) {
  loadURL(agent ? agent->avatarUrl() : std::string(), kAgentPlaceholder);
}

void CircleAvatarView::setOfficialAccountAvatarWith(const std::optional<IMSOfficialAccount>& account,
                                                    std::uint64_t size) {
  if (!account) return setOfficialAccountAvatarWithAvatarUrl(std::nullopt, size);
  // An account read from the service has no address yet: it is made from the uri on first use.
  IMSOfficialAccount filled = *account;
  setOfficialAccountAvatarWithAvatarUrl(IMSOfficialAccountOperations::avatarUrl(filled), size);
}

void CircleAvatarView::setOfficialAccountAvatarWithUri(const std::string& uri, std::uint64_t size) {
  setOfficialAccountAvatarWithAvatarUrl(IMSMyOfficialAccounts::getAvatarUrl(uri), size);
}

void CircleAvatarView::setOfficialAccountAvatarWithAvatarUrl(const std::optional<std::string>& url,
                                                             std::uint64_t size) {
  loadURL(url && !url->empty() ? officialAccountAvatarURL(*url, size) : std::string(),
          kOfficialAccountPlaceholder);
}

std::string CircleAvatarView::officialAccountAvatarURL(const std::string& url, std::uint64_t size) {
  const std::string parameter = "size=" + std::to_string(size);
  if (!url.empty() && (url.back() == '?' || url.back() == '&')) return url + parameter;
  const auto query = url.find('?');
  const auto fragment = url.find('#');
  if (fragment != std::string::npos && (query == std::string::npos || query > fragment))
    return url.substr(0, fragment) + "?" + parameter + url.substr(fragment);
  if (query != std::string::npos) {
    if (fragment != std::string::npos)
      return url.substr(0, fragment) + "&" + parameter + url.substr(fragment);
    return url + "&" + parameter;
  }
  return url + "?" + parameter;
}
