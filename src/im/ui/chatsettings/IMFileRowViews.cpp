#include "im/ui/chatsettings/IMFileRowViews.h"

#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMFileTypeIconHelper.h"
#include "platform/webimage/WebImageManager.h"

std::shared_ptr<plat::ImageView> IMFileRowViews::prepareRow(plat::TableViewCell& cell) {
  cell.setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  cell.setBackgroundColor(plat::Color::clearColor());
  cell.contentView()->setBackgroundColor(plat::Color::clearColor());
  cell.setClipsToBounds(true);
  cell.contentView()->setClipsToBounds(true);
  auto icon = std::make_shared<plat::ImageView>();
  icon->setContentMode(plat::ContentMode::ScaleAspectFill);
  icon->setClipsToBounds(true);
  cell.contentView()->addSubview(icon);
  return icon;
}

std::shared_ptr<plat::Label> IMFileRowViews::makeLabel(plat::TextAlignment alignment, const char* color,
                                                       const char* font) {
  auto label = std::make_shared<plat::Label>();
  label->setBackgroundColor(plat::Color::clearColor());
  label->setTextAlignment(alignment);
  label->setTextColor(IMBundleManager::colorWithKey(color));
  label->setFont(IMBundleManager::fontWithKey(font));
  return label;
}

void IMFileRowViews::addStatusViews(plat::View& content, std::shared_ptr<plat::ImageView>& statusImage,
                                    std::shared_ptr<plat::View>& downloadingView,
                                    std::shared_ptr<plat::ImageView>& downloadingBackground,
                                    std::shared_ptr<IMDownloadingProgressView>& progress) {
  statusImage = std::make_shared<plat::ImageView>();
  content.addSubview(statusImage);
  downloadingView = std::make_shared<plat::View>();
  downloadingView->setHidden(true);
  content.addSubview(downloadingView);
  downloadingBackground = std::make_shared<plat::ImageView>(plat::Rect{3, 3, 26, 26});
  downloadingBackground->setImage(IMBundleManager::imageNamed("imcommonFile_downloading_bg.png"));
  downloadingView->addSubview(downloadingBackground);
  progress = std::make_shared<IMDownloadingProgressView>(plat::Rect{3, 3, 26, 26});
  progress->setBackgroundColor(plat::Color::clearColor());
  downloadingView->addSubview(progress);
}

void IMFileRowViews::showIdle(plat::ImageView& statusImage, plat::View& downloadingView,
                              IMDownloadingProgressView& progress, bool downloaded) {
  statusImage.setImage(IMBundleManager::imageNamed(downloaded ? "state_downloaded.png" : "state_undown.png"));
  downloadingView.setHidden(true);
  progress.setProgress(0);
  statusImage.setHidden(false);
}

void IMFileRowViews::showTransferring(plat::ImageView& statusImage, plat::View& downloadingView,
                                      IMDownloadingProgressView& progress, double value) {
  downloadingView.setHidden(false);
  progress.setProgress(value);
  statusImage.setHidden(true);
}

std::shared_ptr<plat::WebImageOperation> IMFileRowViews::showTypeIcon(
    const std::shared_ptr<plat::ImageView>& icon, const std::string& ext, const std::string& session,
    const std::string& dentryId, std::uint64_t size) {
  icon->setImage(IMFileTypeIconHelper::getNormalFileTypeIconForExt(ext));
  if (!IMFileTypeIconHelper::isPictureTypeForExt(ext)) return nullptr;
  const auto url = IMFileTypeIconHelper::getPictureTypeUrlWithSession(session, dentryId, ext, size);
  if (!url) return nullptr;
  std::weak_ptr<plat::ImageView> weakIcon = icon;
  return plat::WebImageManager::sharedManager()->downloadImageWithURL(
      *url, plat::WebImageManager::kRetryFailed | plat::WebImageManager::kRefreshCached, nullptr,
      [weakIcon](const plat::Image& image, const plat::Error& error, plat::WebImageManager::CacheType,
                 const std::string&) {
        auto view = weakIcon.lock();
        if (view && !error && image) view->setImage(image);
      });
}
