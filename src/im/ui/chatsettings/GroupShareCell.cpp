/*
 * Draws one shared file as a table row and keeps it in step with its model. create builds the
 * subviews once, setDataModel binds a model and fills the labels and the icon, and showStatus
 * redraws the status part on each announcement of "status". observer_ identifies the subscription:
 * it has to be withdrawn from the old model before another is bound, and again in the destructor.
 * The running thumbnail load is kept as well, so that it can be cancelled.
 */
#include "im/ui/chatsettings/GroupShareCell.h"

#include <algorithm>

#include "im/ui/chatsettings/IMFileRowViews.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/webimage/WebImageManager.h"

std::shared_ptr<GroupShareCell> GroupShareCell::create(const std::string& reuseIdentifier) {
  // build calls shared_from_this, which works only once a shared_ptr owns the cell, so it cannot
  // run in the constructor.
  auto cell = std::make_shared<GroupShareCell>(Style::Default, reuseIdentifier);
  cell->build();
  return cell;
}

GroupShareCell::GroupShareCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)), observer_(std::make_shared<int>(0)) {}

GroupShareCell::~GroupShareCell() {
  if (dataModel_) dataModel_->removeObserver(observer_.get());
  if (thumbnailLoad_) thumbnailLoad_->cancel();
}

void GroupShareCell::build() {
  typeImageView = IMFileRowViews::prepareRow(*this);
  IMFileRowViews::addStatusViews(*contentView(), statusImageView, downloadingView, downloadingBackgroundView,
                                 progressView);

  nameLabel = IMFileRowViews::makeLabel(plat::TextAlignment::Left, "color_1", "character_4");
  contentView()->addSubview(nameLabel);
  statusLabel = IMFileRowViews::makeLabel(plat::TextAlignment::Right, "color_3", "character_7");
  contentView()->addSubview(statusLabel);
  descLabel = IMFileRowViews::makeLabel(plat::TextAlignment::Left, "color_4", "character_7");
  contentView()->addSubview(descLabel);
  lineView = std::make_shared<plat::View>();
  lineView->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  addSubview(lineView);

  // The cell owns its content view, and the recogniser there would own the cell through a strong
  // capture; the weak pointer avoids that cycle.
  std::weak_ptr<GroupShareCell> weak = std::static_pointer_cast<GroupShareCell>(shared_from_this());
  contentView()->addGestureRecognizer(
      std::make_shared<plat::LongPressGestureRecognizer>([weak](plat::GestureRecognizer& gesture) {
        // A press reports several states; taking only Began hands the model over once per press.
        if (gesture.state() != plat::GestureRecognizer::State::Began) return;
        auto self = weak.lock();
        if (self && self->block && self->dataModel_) self->block(self->dataModel_);
      }));
}

void GroupShareCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const double W = bounds().size.width;
  typeImageView->setFrame({10, 5, 32, 32});
  statusImageView->setFrame({W - 52, 5, 32, 32});
  downloadingView->setFrame({W - 52, 5, 32, 32});
  // With W = 320 the name runs from 52 to 258, ten points short of the status icon at 268.
  // std::max keeps the width at 0 when the cell is narrower than 114.
  nameLabel->setFrame({52, 5, std::max(0.0, W - 114), 21});
  statusLabel->setFrame({W - 52 - 90, 34, 90, 20});
  descLabel->setFrame({52, 29, std::max(0.0, W - 52 - 90 - 52), 20});
  // One device pixel: 0.5 points on a screen of scale 2.
  const double line = 1 / plat::Screen::main().scale();
  lineView->setFrame({52, bounds().size.height - 1, std::max(0.0, W - 52), line});
}

void GroupShareCell::setDataModel(GroupShareModelPtr model) {
  // A reused cell would otherwise also be called for changes of the row it showed before.
  if (dataModel_) dataModel_->removeObserver(observer_.get());
  dataModel_ = std::move(model);
  if (!dataModel_) return;
  nameLabel->setText(dataModel_->fileName);
  descLabel->setText(dataModel_->descString);
  showTypeIcon();
  std::weak_ptr<GroupShareCell> weak = std::static_pointer_cast<GroupShareCell>(shared_from_this());
  dataModel_->addObserver(observer_, "status", plat::kObserveNew, [weak](const plat::KeyValueChange&) {
    if (auto self = weak.lock()) self->showStatus();
  });
  // Draws the present status without waiting for the model's next announcement.
  showStatus();
}

void GroupShareCell::showTypeIcon() {
  // A reused cell never shows the thumbnail of the row it showed before.
  if (thumbnailLoad_) thumbnailLoad_->cancel();
  thumbnailLoad_ = showTypeIcon(typeImageView, *dataModel_);
}

std::shared_ptr<plat::WebImageOperation> GroupShareCell::showTypeIcon(
    const std::shared_ptr<plat::ImageView>& icon, const GroupShareModel& model) {
  return IMFileRowViews::showTypeIcon(icon, GroupShareModel::lowerExtension(model.fileName), model.session,
                                      model.dentryId, model.size);
}

void GroupShareCell::showStatus() {
  if (!dataModel_) return;
  const auto status = dataModel_->status();
  const std::string key = GroupShareModel::statusTextKey(status);
  // A status outside 1 to 5 has no text key and leaves the row as it was last drawn.
  if (key.empty()) return;
  statusLabel->setText(IMBundleManager::localizedText(key));
  if (status == GroupShareModel::kDownloading || status == GroupShareModel::kPaused) {
    downloadingBackgroundView->setImage(IMBundleManager::imageNamed(status == GroupShareModel::kDownloading
                                                                        ? "imcommonFile_downloading_bg.png"
                                                                        : "imcommonFile_downpausing_bg.png"));
    IMFileRowViews::showTransferring(*statusImageView, *downloadingView, *progressView,
                                     dataModel_->downloadProgress);
    return;
  }
  IMFileRowViews::showIdle(*statusImageView, *downloadingView, *progressView,
                           status == GroupShareModel::kDownloaded);
}
