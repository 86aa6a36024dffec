/*
 * Lays out a 57-point row once in the constructor, after which fillData loads it with one
 * catalogue entry each time the table reuses it. The control at the row's end is drawn by
 * setDownloadStatus from the task that downloadKey_ names in the download manager. A fill or a
 * press can start a one-second timer, which reads that task again until its status is final or no
 * task has turned up for a while. The field type has to be set before a status is drawn, since it
 * decides whether the button may show.
 */
#include "elearning/course/screens/CourseMainResourseCell.h"

#include <chrono>
#include <cstdio>

#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMetrics.h"

namespace {

// Columns of a row 320 points wide: the timeline at 25, the title from 50 to 260, and the last 44
// points, 276 to 320, for the download button.
constexpr double kTimelineX = 25;
constexpr double kTitleX = 50;
constexpr double kTitleWidth = 210;
constexpr double kControlWidth = 44;
const plat::Color kSelectedBlue = plat::Color::rgb255(227, 244, 255);

struct DownloadLook {
  int status;
  const char* normal;
  const char* highlighted;
};

// Statuses 1 and 2 have no pictures here: at 1 the bar stands over the empty button, at 2 the
// button is hidden and the size shows. The entry for -1 is the kNoTask look.
constexpr DownloadLook kLooks[] = {
    {-1, "course_main_download_normal", "course_main_download_click"},
    {0, "course_main_download_wait", "course_main_download_wait"},
    {3, "course_mainList_btnPause_normal", "course_mainList_btnPause_Press"},
    {4, "course_main_download_error_normal", "course_main_download_error_click"},
    {5, "course_main_download_error_normal", "course_main_download_error_click"},
};

// Any status not named here, such as 0, 1 or 3, keeps the timer going. A new final status has to
// be added, or its row polls for as long as the cell lives.
bool endsPolling(std::int64_t status) {
  return status == CourseMainResourseCell::kNoTask || status == 2 || status == 4 || status == 5;
}

}  // namespace

CourseMainResourseCell::CourseMainResourseCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {
  const auto& colors = SkinManage::shareInstance()->colorScheme();
  const plat::Image line = imageFrombundle("training_progress_vertical");
  const plat::Image stretched = line.stretchableImage(0, static_cast<int>(line.height() / 2));
  // The timeline is made of two halves so that the lower one can be hidden on the last row while
  // the upper one still reaches the icon.
  imageViewVertical_ = std::make_shared<plat::ImageView>(plat::Rect{{kTimelineX, 0}, {1, 28.5}});
  imageViewVertical_->setImage(stretched);
  imageViewVerticalDown_ = std::make_shared<plat::ImageView>(plat::Rect{{kTimelineX, 28.5}, {1, 28.5}});
  imageViewVerticalDown_->setImage(stretched);
  const plat::Image unfinished = imageFrombundle("course_main_time_unfinish");
  const plat::Size icon =
      unfinished.isEmpty() ? plat::Size{12, 12} : plat::Size{unfinished.width(), unfinished.height()};
  // Centred on the middle of the one-point line, at x 25.5 and y 28.5. With the 12 by 12 fallback
  // the icon starts at 25 + 0.5 - 6 = 19.5 and 28.5 - 6 = 22.5.
  imageViewState_ = std::make_shared<plat::ImageView>(
      plat::Rect{{kTimelineX + 0.5 - icon.width / 2, 28.5 - icon.height / 2}, icon});
  labName_ = std::make_shared<plat::Label>(plat::Rect{{kTitleX, 10}, {kTitleWidth, 21}});
  labName_->setFont(plat::Font::named("TrebuchetMS-Bold", 13));
  labName_->setTextColor(colors.courseMainTableViewDescColor);
  labName_->setNumberOfLines(0);
  labName_->setBackgroundColor(plat::Color::clearColor());
  btnResources_ = std::make_shared<plat::Button>(plat::Rect{{kTitleX, 33}, {120, 20}});
  btnResources_->setContentEdgeInsets({0, 5, 0, 0});
  btnResources_->setTitleEdgeInsets({0, 5, 0, 0});
  btnResources_->titleLabel()->setFont(plat::Font::systemFont(11));
  btnResources_->setTitleColor(plat::Color::rgb255(0x81, 0x81, 0x81));
  // The kind and the size only show what the row holds: a tap on them is the row's, and opens it.
  btnResources_->setUserInteractionEnabled(false);
  imageViewTask_ = std::make_shared<plat::ImageView>();
  imageViewTask_->setImage(imageFrombundle("task_biaoshi"));
  viewSeparateLine_ = std::make_shared<plat::View>(plat::Rect{{kTitleX, 56.5}, {320 - kTitleX, 0.5}});
  viewSeparateLine_->setBackgroundColor(colors.uiTablecellSperatorlineColor);
  // Laid out on a 320-point row; the line and the controls at its end follow the table's width.
  viewSeparateLine_->setAutoresizingMask(plat::kFlexibleWidth);
  // Button (276 to 320), size (250 to 314) and bar (260 to 310) share the row's end;
  // setDownloadStatus decides which of them show.
  btnDownload_ = std::make_shared<plat::Button>(plat::Rect{{320 - kControlWidth, 6.5}, {kControlWidth, 44}});
  btnSize_ = std::make_shared<plat::Button>(plat::Rect{{320 - 70, 18.5}, {64, 20}});
  btnSize_->titleLabel()->setFont(plat::Font::systemFont(11));
  btnDownload_->setAutoresizingMask(plat::kFlexibleLeftMargin);
  btnSize_->setAutoresizingMask(plat::kFlexibleLeftMargin);
  btnSize_->setTitleColor(plat::Color::rgb255(0x81, 0x81, 0x81));
  btnSize_->setUserInteractionEnabled(false);
  progressView_ = std::make_shared<plat::View>(plat::Rect{{320 - 60, 26}, {50, 6}});
  progressView_->setUserInteractionEnabled(false);
  progressView_->setAutoresizingMask(plat::kFlexibleLeftMargin);
  imageViewProgressBg_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {50, 6}});
  imageViewProgressBg_->setImage(imageFrombundle("course_main_progress_bg"));
  imageViewProgress_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {0, 6}});
  imageViewProgress_->setImage(imageFrombundle("course_main_progress"));
  progressView_->addSubview(imageViewProgressBg_);
  progressView_->addSubview(imageViewProgress_);
  // The order is the stacking order: the state icon goes in after both halves of the line and so
  // covers their joint.
  for (const plat::ViewPtr& part : std::initializer_list<plat::ViewPtr>{
           imageViewVertical_, imageViewVerticalDown_, imageViewState_, labName_, btnResources_,
           imageViewTask_, viewSeparateLine_, btnDownload_, btnSize_, progressView_})
    contentView()->addSubview(part);
  btnSize_->setHidden(true);
  progressView_->setHidden(true);
  setSelectedBackgroundColor(true);
}

// The callback would also end the timer once the weak cell is gone; stopping it here saves that
// last tick.
CourseMainResourseCell::~CourseMainResourseCell() {
  if (idleTimer_) idleTimer_->invalidate();
}

// The learner's record decides when it is 2 or 3; any other value, such as the 0 passed for no
// record, leaves the choice to the catalogue. Catalogue 1 with record 3 gives the finish icon,
// catalogue 1 with record 0 the unfinish one. A catalogue status other than 1 and 2 gives finish
// as well.
std::string CourseMainResourseCell::stateImageName(std::int64_t catalogStatus, std::int64_t progressStatus) {
  if (progressStatus == 2) return "course_main_time_learning";
  if (progressStatus == 3) return "course_main_time_finish";
  if (catalogStatus == 2) return "course_main_time_learning";
  if (catalogStatus == 1) return "course_main_time_unfinish";
  return "course_main_time_finish";
}

void CourseMainResourseCell::fillData(const std::vector<appfw::ActiveObjectPtr>& rows,
                                      plat::IndexPath indexPath, std::int64_t status, std::int64_t isLast) {
  const auto index = static_cast<std::size_t>(indexPath.row);
  // An index outside the rows, or a null row, leaves what the cell already shows untouched.
  if (rows.empty() || index >= rows.size() || !rows[index]) return;
  // The press is wired on the first fill because shared_from_this does not work in the
  // constructor, where no shared_ptr owns the cell yet. The flag keeps a reused cell from adding
  // the target again and handling one tap several times.
  if (!downloadWired_) {
    downloadWired_ = true;
    btnDownload_->addTarget(std::static_pointer_cast<CourseMainResourseCell>(shared_from_this()),
                            &CourseMainResourseCell::downloadClick, plat::kTouchUpInside);
  }
  const auto& row = *rows[index];
  imageViewVerticalDown_->setHidden(isLast == 1);
  stateImage_ = stateImageName(row.value("Status").integerValue(), status);
  imageViewState_->setImage(imageFrombundle(stateImage_));

  const plat::Value& title = row.value("Title");
  labName_->setText(title.isString() ? title.stringValue() : std::string());
  // Measured on one line in the 13-point system font, though drawn in bold TrebuchetMS. From 206
  // points, just short of the 210-point label, the title drops to 12 points. The other branch sets
  // 13 again because a reused cell may still have the small font.
  const double width = plat::TextMetrics::boundingSize(labName_->text(), plat::Font::systemFont(13), 290, 1,
                                                       plat::LineBreakMode::TruncateTail)
                           .width;
  if (width >= kTitleSwitchWidth) {
    labName_->setFont(plat::Font::named("TrebuchetMS-Bold", 12));
    labName_->setNumberOfLines(0);
  } else {
    labName_->setFont(plat::Font::named("TrebuchetMS-Bold", 13));
  }

  // Has to come before the setDownloadStatus calls below, which read it through downloadable();
  // otherwise the button would follow the type of the row shown before.
  type = row.value("Type").integerValue();
  std::string figure;
  std::string image;
  if (type == 1) {
    // Minutes are not split into hours: 125 seconds read 02:05 and 3725 seconds read 62:05.
    const auto seconds = row.value("Duration").integerValue();
    char text[32];
    std::snprintf(text, sizeof text, "%.2lld:%.2lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    figure = text;
    image = "course_main_resources_play";
  } else if (type == 2) {
    figure = std::to_string(row.value("Duration").integerValue());
    image = "course_main_resources_doc";
  } else {
    figure = std::to_string(row.value("Size").integerValue());
    image = "course_main_resources_exercises";
  }
  btnResources_->setTitle(figure);
  btnResources_->setImage(imageFrombundle(image));

  resourseId = row.value("Id").integerValue();
  ticksWithoutTask_ = 0;
  const auto manager = JWDownloadManage::shareInstance();
  // Without a task, a placeholder carries the key such a task would have, so that
  // updateDownloadData finds a download begun later from this row. Its kNoTask status also stops a
  // timer left running from the row shown before.
  if (const auto task = manager->getDownloadInfo_KeyWithUerId(std::to_string(resourseId))) {
    showSize(task->fileSize);
    setDownloadStatus(task->status);
    if (task->status == 1)
      setDownloadProgess(task->fileSize ? double(task->downSize) / double(task->fileSize) : 0);
    setDownloadInfo(task);
  } else {
    auto placeholder = std::make_shared<JWDownloadInfo>();
    placeholder->key = JWDownloadManage::keyWithUserId(std::to_string(resourseId));
    placeholder->status = kNoTask;
    setDownloadInfo(placeholder);
  }
}

void CourseMainResourseCell::showSize(std::int64_t fileSize) {
  btnSize_->setImage(imageFrombundle("course_download_finish"));
  btnSize_->setTitle(RZPubFunction::formatDataSize(fileSize, 1));
}

// Only the key and the status are taken from info; what is drawn is read back from the manager.
// The key is stored first because updateDownloadData looks the task up by it.
void CourseMainResourseCell::setDownloadInfo(const std::shared_ptr<JWDownloadInfo>& info) {
  if (!info) return;
  downloadKey_ = info->key;
  updateDownloadData();
  if (endsPolling(info->status))
    stopIdleTimer();
  else
    resetIdleTimer();
}

void CourseMainResourseCell::updateDownloadData() {
  const auto task = JWDownloadManage::shareInstance()->getDownloadInfo_Key(downloadKey_);
  // Misses are counted only while a timer runs. With the limit of 30 the timer stops at the 31st
  // miss in a row, about half a minute after a press; a tick that finds a task sets the count back
  // to 0.
  if (!task) {
    setDownloadStatus(kNoTask);
    // A task the host queues a moment after the press is still picked up, but a press that led
    // to no task does not keep the cell polling.
    if (idleTimer_ && ++ticksWithoutTask_ > kNoTaskPollLimit) stopIdleTimer();
    return;
  }
  ticksWithoutTask_ = 0;
  setDownloadStatus(task->status);
  // The file size can be 0, which would make the division meaningless; the bar then stays empty.
  // With 30 of 120 bytes the share is 0.25.
  setDownloadProgess(task->fileSize ? double(task->downSize) / double(task->fileSize) : 0);
  showSize(task->fileSize);
  if (endsPolling(task->status)) stopIdleTimer();
}

// Sets every part of the control for the status, so nothing of an earlier status stays on a reused
// cell. A status without an entry in kLooks clears both pictures.
void CourseMainResourseCell::setDownloadStatus(std::int64_t status) {
  btnDownload_->setEnabled(true);
  progressView_->setUserInteractionEnabled(false);
  progressView_->setAutoresizingMask(plat::kFlexibleLeftMargin);
  const char* normal = nullptr;
  const char* highlighted = nullptr;
  for (const auto& look : kLooks)
    if (look.status == status) {
      normal = look.normal;
      highlighted = look.highlighted;
    }
  btnDownload_->setImage(normal ? imageFrombundle(normal) : plat::Image());
  btnDownload_->setImage(highlighted ? imageFrombundle(highlighted) : plat::Image(), plat::kStateHighlighted);
  btnDownload_->setHidden(status == 2 || !downloadable());
  btnSize_->setHidden(status != 2);
  progressView_->setHidden(status != 1);
}

// The share is expected between 0 and 1 and is not clamped here. At 0.5 the fill on the 50-point
// track is 25 wide and starts at x 1; its start slides from 2 at nothing done to 0 when full,
// where it matches the track.
void CourseMainResourseCell::setDownloadProgess(double progress) {
  const auto track = imageViewProgressBg_->frame();
  auto fill = imageViewProgress_->frame();
  fill.size.width = track.size.width * progress;
  fill.origin.x = track.origin.x + 2 * (1 - progress);
  imageViewProgress_->setFrame(fill);
}

// A timer already running is kept, so repeated fills and presses do not stack a second one. The
// cell owns the timer and the timer its callback, so a strong capture would keep the cell alive.
void CourseMainResourseCell::resetIdleTimer() {
  if (idleTimer_) return;
  const std::weak_ptr<CourseMainResourseCell> weakSelf =
      std::static_pointer_cast<CourseMainResourseCell>(shared_from_this());
  idleTimer_ = plat::Timer::scheduledTimer(std::chrono::seconds(1), true, [weakSelf](plat::Timer& timer) {
    if (const auto cell = weakSelf.lock())
      cell->idleTimerExceeded();
    else
      timer.invalidate();
  });
}

// Clearing the pointer matters as much as invalidating: resetIdleTimer starts a new timer only
// when it is null, and isPolling reads it.
void CourseMainResourseCell::stopIdleTimer() {
  if (idleTimer_ && idleTimer_->isValid()) idleTimer_->invalidate();
  idleTimer_.reset();
}

void CourseMainResourseCell::idleTimerExceeded() {
  updateDownloadData();
}

// Without a delegate nothing happens, polling included. The timer is started before the delegate
// is asked, and its ticks pick up the task whenever it is queued. The cell then ignores touches
// for one second, so a double tap asks only once.
void CourseMainResourseCell::downloadClick() {
  const auto target = delegate.lock();
  if (!target) return;
  ticksWithoutTask_ = 0;
  resetIdleTimer();
  target->resourseCellDownloadClick(*this, resourseId, type);
  setUserInteractionEnabled(false);
  const std::weak_ptr<CourseMainResourseCell> weakSelf =
      std::static_pointer_cast<CourseMainResourseCell>(shared_from_this());
  plat::DispatchQueue::main()->after(std::chrono::seconds(1), [weakSelf] {
    if (const auto cell = weakSelf.lock()) cell->setUserInteractionEnabled(true);
  });
}

void CourseMainResourseCell::setSelectedBackgroundColor(bool selected) {
  auto background = std::make_shared<plat::View>(bounds());
  background->setBackgroundColor(selected ? kSelectedBlue : plat::Color::clearColor());
  setSelectedBackgroundView(background);
}

// The selected background turns clear during the touch, because its blue would otherwise lie over
// the grey set here.
void CourseMainResourseCell::touchesBegan(const plat::TouchSet& touches, const plat::Event& event) {
  plat::TableViewCell::touchesBegan(touches, event);
  setBackgroundColor(plat::Color::rgb255(0xE4, 0xE4, 0xE4));
  setSelectedBackgroundColor(false);
}

void CourseMainResourseCell::touchesMoved(const plat::TouchSet& touches, const plat::Event& event) {
  plat::TableViewCell::touchesMoved(touches, event);
  endTouchHighlight();
}

void CourseMainResourseCell::touchesEnded(const plat::TouchSet& touches, const plat::Event& event) {
  plat::TableViewCell::touchesEnded(touches, event);
  endTouchHighlight();
}

void CourseMainResourseCell::touchesCancelled(const plat::TouchSet& touches, const plat::Event& event) {
  plat::TableViewCell::touchesCancelled(touches, event);
  endTouchHighlight();
}

// Move, release and cancel all end here, so the grey does not stay behind when the touch is taken
// over, by a scroll for instance. Running it twice in one touch gives the same colours.
void CourseMainResourseCell::endTouchHighlight() {
  setBackgroundColor(plat::Color::clearColor());
  setSelectedBackgroundColor(true);
}
