/*
 * Builds a 64-point row in code and keeps its labels, button and progress bar in step with one
 * download task. Of the task the row keeps just the key: setDownloadInfo stores it, draws through
 * updateDownloadData and then starts or stops the timer, whose ticks call updateDownloadData
 * again. That method fetches the task from the manager, hands status and progress to their setters
 * and lays out the title for a finished or unfinished task. It also reads isSelectMode_, written
 * by setSelectMode, so a refresh keeps the indent.
 */
#include "elearning/downloads/Download/DownloadingCell.h"

#include <chrono>

#include "appframework/NibRegistry.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace {

const plat::Color kGrey = plat::Color::rgb255(0x81, 0x81, 0x81);
const plat::Color kRed = plat::Color::rgb255(0xD6, 0x26, 0x26);
constexpr double kHeight = 64;

struct StatusLook {
  const char* text;  // a localisation key, or none
  bool red;
  const char* image;  // the button's normal image, or none
};

// The default, which a finished task reaches, has neither text nor image; updateDownloadData then
// puts the file size where the status text would be.
StatusLook lookOf(int status) {
  switch (status) {
    case JWDownloadInfo::kStatusPlaceholder:
      return {"lk_NO_Downloaded", false, "download_start"};
    case JWDownloadInfo::kStatusWaiting:
      return {"lk_Download_Waiting", false, "download_wait"};
    case JWDownloadInfo::kStatusDownloading:
      return {"lk_Downloading", false, "download_start"};
    case JWDownloadInfo::kStatusPaused:
      return {"lk_Download_Pause", false, "download_pause"};
    case JWDownloadInfo::kStatusFailedUnassigned:
    case JWDownloadInfo::kStatusFailed:
      return {"lk_download_Net_error", true, "download_resume"};
    case JWDownloadInfo::kStatusFileMissing:
      return {"lk_download_Net_No_file", true, "download_resume"};
    default:
      return {nullptr, false, nullptr};
  }
}

// A null view is accepted because the row's views are weak references that may not resolve.
// Without a width the view keeps its present one.
void setX(const std::shared_ptr<plat::View>& view, double x, std::optional<double> width = std::nullopt) {
  if (!view) return;
  plat::Rect frame = view->frame();
  frame.origin.x = x;
  if (width) frame.size.width = *width;
  view->setFrame(frame);
}

void setY(const std::shared_ptr<plat::View>& view, double y) {
  if (!view) return;
  plat::Rect frame = view->frame();
  frame.origin.y = y;
  view->setFrame(frame);
}

std::string sizeText(std::int64_t bytes) {
  return RZPubFunction::formatDataSize(bytes, 1);
}

}  // namespace

DownloadingCell::~DownloadingCell() {
  stopIdleTimer();
  writeDebugWindow(1, "%@ dealloc", {className()});
}

std::shared_ptr<DownloadingCell> DownloadingCell::cellWithReuseIdentifier(const std::string& identifier) {
  auto cell = appfw::NibRegistry::shared().lastObject<DownloadingCell>(identifier);
  if (cell) cell->initUI();
  return cell;
}

void DownloadingCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    const double width = plat::Screen::main().bounds().size.width;
    auto cell = std::make_shared<DownloadingCell>(plat::TableViewCell::Style::Default, kNibName);
    cell->setFrame({{0, 0}, {width, kHeight}});
    auto container = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kHeight}});
    container->setAutoresizingMask(plat::kFlexibleSize);
    auto select = std::make_shared<plat::ImageView>(plat::Rect{{15, 22}, {20, 20}});
    auto icon = std::make_shared<plat::ImageView>(plat::Rect{{15, 11}, {40, 40}});
    auto title = std::make_shared<plat::Label>(plat::Rect{{65, 10}, {width - 130, 18}});
    auto subTitle = std::make_shared<plat::Label>(plat::Rect{{65, 40}, {120, 14}});
    // On a 320-point screen this spans 135 to 255, so it ends level with the title and 10 points
    // short of the button at 265.
    auto size = std::make_shared<plat::Label>(plat::Rect{{width - 65 - 120, 40}, {120, 14}});
    size->setTextAlignment(plat::TextAlignment::Right);
    auto progress = std::make_shared<JWProgressView>(plat::Rect{{65, 32}, {width - 130, 6}});
    auto button = std::make_shared<plat::Button>(plat::Rect{{width - 55, 12}, {40, 40}});
    auto separator = std::make_shared<plat::ImageView>(plat::Rect{{0, kHeight - 1}, {width, 1}});
    // The row's own fields are weak, so the view tree must hold these views; one left out would be
    // gone once this function returns.
    for (const plat::ViewPtr& view :
         std::initializer_list<plat::ViewPtr>{icon, title, subTitle, size, progress, button, separator})
      container->addSubview(view);
    cell->contentView()->addSubview(container);
    cell->contentView()->addSubview(select);
    // The button belongs to the row's view tree, so a strong capture would form a cycle and the
    // row would never be freed.
    const std::weak_ptr<DownloadingCell> weakCell = cell;
    button->addTarget(
        [weakCell](plat::Control& sender) {
          if (const auto c = weakCell.lock()) c->downloadBtnPress(static_cast<plat::Button&>(sender));
        },
        plat::kTouchUpInside);
    cell->selectImageView_ = select;
    cell->containerView_ = container;
    cell->titleLab_ = title;
    cell->subTitleLab_ = subTitle;
    cell->downloadBtn_ = button;
    cell->downloadSizeLab_ = size;
    cell->progressView_ = progress;
    cell->separatorImageView_ = separator;
    cell->resourceTypeImageView_ = icon;
    return appfw::NibRegistry::Objects{cell};
  });
}

void DownloadingCell::initUI() {
  setBackgroundColor(plat::Color::clearColor());
  contentView()->setBackgroundColor(plat::Color::clearColor());
  setSelectionStyle(SelectionStyle::None);
  if (const auto title = titleLab()) {
    title->setFont(plat::Font::systemFont(14));
    title->setBackgroundColor(plat::Color::clearColor());
    title->setTextColor(plat::Color::rgb255(0, 0, 0));
  }
  if (const auto subTitle = subTitleLab()) {
    subTitle->setFont(plat::Font::systemFont(11));
    subTitle->setBackgroundColor(plat::Color::clearColor());
    subTitle->setTextColor(kGrey);
  }
  if (const auto button = downloadBtn()) button->setImage(imageFrombundle("drawer_down"), plat::kStateNormal);
  if (const auto size = downloadSizeLab()) {
    size->setBackgroundColor(plat::Color::clearColor());
    size->setTextColor(kGrey);
    size->setFont(plat::Font::systemFont(11));
  }
  if (const auto progress = progressView()) progress->setShowText(false);
  if (const auto separator = separatorImageView()) {
    plat::Rect frame = separator->frame();
    frame.size.height = 1;
    separator->setFrame(frame);
    separator->setImage(imageFrombundle("separator").stretchableImage(1, 0));
  }
  if (const auto select = selectImageView()) select->setImage(imageFrombundle("download_select"));
}

// Only the key and status are taken from info; what is displayed comes from the manager's record
// for that key. A row reused for a paused task drops the timer its earlier task started.
void DownloadingCell::setDownloadInfo(const JWDownloadInfo& info) {
  downloadKey_ = info.key;
  updateDownloadData();
  switch (info.status) {
    case JWDownloadInfo::kStatusFinished:
    case JWDownloadInfo::kStatusPaused:
    case JWDownloadInfo::kStatusFailedUnassigned:
    case JWDownloadInfo::kStatusFailed:
      stopIdleTimer();
      break;
    default:
      resetIdleTimer();
      break;
  }
}

void DownloadingCell::updateDownloadData() {
  writeDebugTrace("updateDownloadData");
  const auto info = JWDownloadManage::shareInstance()->getDownloadInfo_Key(downloadKey_);
  // A key the manager does not know leaves the row as last drawn.
  if (!info) return;
  const auto title = titleLab();
  const auto subTitle = subTitleLab();
  const auto size = downloadSizeLab();
  if (title) title->setText(info->script2);
  if (size)
    size->setText(ZUQTypedFormat::format("%@/%@", {sizeText(info->downSize), sizeText(info->fileSize)}));
  // Must precede the layout below: it writes the status text into the subtitle, which the finished
  // branch overwrites with the size.
  setDownloadStatus(info->status);
  // A file size of 0 gives 0 instead of dividing by zero; 512 of 2048 bytes gives 0.25.
  setDownloadProgess(
      info->fileSize == 0 ? 0.0 : static_cast<double>(info->downSize) / static_cast<double>(info->fileSize));

  const double width = frame().size.width;
  const auto icon = resourceTypeImageView();
  if (info->status == JWDownloadInfo::kStatusFinished) {
    // With a row 320 wide, the title runs from 15 for 264 points, or from 55 for 224 in select
    // mode, ending at 279 both times.
    const double left = isSelectMode_ ? 55 : 15;
    setX(title, left, width - left - 41);
    setX(subTitle, left);
    if (subTitle) subTitle->setText(sizeText(info->fileSize));
    if (size) size->setHidden(true);
    // For the 40-point icon this gives 12.
    if (icon) setY(icon, (kHeight - icon->frame().size.height) / 2);
  } else {
    // 65 clears the icon, which spans 15 to 55. The title ends at 255 of 320 in either mode, short
    // of the button.
    const double left = isSelectMode_ ? 55 : 65;
    setX(title, left, width - left - 65);
    setX(subTitle, left);
    if (size) size->setHidden(false);
    setY(icon, 11);
  }
}

// Sets text and image even when the look has none, so a reused row does not keep those of an
// earlier status.
void DownloadingCell::setDownloadStatus(int status) {
  const StatusLook look = lookOf(status);
  if (const auto subTitle = subTitleLab()) {
    subTitle->setText(look.text ? localStringByKey(look.text) : std::string());
    subTitle->setTextColor(look.red ? kRed : kGrey);
  }
  if (const auto button = downloadBtn())
    button->setImage(look.image ? imageFrombundle(look.image) : plat::Image(), plat::kStateNormal);
}

void DownloadingCell::setDownloadProgess(double progress) {
  const auto view = progressView();
  if (!view) return;
  plat::Rect frame = view->frame();
  frame.size.height = 6;
  view->setFrame(frame);
  view->setProgress(progress);
}

// Moves the title without changing its width; the next updateDownloadData sets a width to suit the
// new indent.
void DownloadingCell::setSelectMode(bool selectMode) {
  isSelectMode_ = selectMode;
  if (const auto select = selectImageView()) {
    select->setHidden(!selectMode);
    if (selectMode)
      if (const auto parent = select->superview()) parent->bringSubviewToFront(select);
  }
  const double left = selectMode ? 55 : 65;
  setX(titleLab(), left);
  setX(subTitleLab(), left);
  if (const auto button = downloadBtn()) button->setHidden(selectMode);
  if (const auto progress = progressView()) progress->setHidden(selectMode);
  // At 320 points the line starts at 15 and is 305 wide, so it still reaches the right edge.
  const double separatorLeft = selectMode ? 15 : 0;
  setX(separatorImageView(), separatorLeft, plat::Screen::main().bounds().size.width - separatorLeft);
}

void DownloadingCell::setSelectStatus(long status) {
  const auto select = selectImageView();
  if (!select) return;
  if (status == 2) select->setImage(imageFrombundle("download_select_hover.png"));
  if (status == 1) select->setImage(imageFrombundle("download_select"));
}

void DownloadingCell::downloadBtnPress(plat::Button& button) {
  if (const auto target = delegate()) target->downloadCell(*this, button);
}

// Starts the timer if none is held; a running one is left alone, so repeated setDownloadInfo calls
// do not stack timers. The row must already be owned by a shared_ptr, or shared_from_this throws.
void DownloadingCell::resetIdleTimer() {
  if (idleTimer_) return;
  const std::weak_ptr<DownloadingCell> weakSelf =
      std::static_pointer_cast<DownloadingCell>(shared_from_this());
  idleTimer_ =
      plat::Timer::scheduledTimer(std::chrono::milliseconds(static_cast<long long>(kRefreshSeconds * 1000)),
                                  true, [weakSelf](plat::Timer&) {
                                    if (const auto cell = weakSelf.lock()) cell->idleTimerExceeded();
                                  });
}

// Releasing the pointer matters as much as invalidating: resetIdleTimer and isTimerRunning test
// only the pointer, so a dead timer kept here would prevent a restart.
void DownloadingCell::stopIdleTimer() {
  if (!idleTimer_) return;
  if (idleTimer_->isValid()) idleTimer_->invalidate();
  idleTimer_.reset();
}

// A tick redraws but does not judge the status again, so the timer goes on until stopIdleTimer is
// called.
void DownloadingCell::idleTimerExceeded() {
  updateDownloadData();
}
