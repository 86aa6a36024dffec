/*
 * Shows one file row and keeps it in step with its view model. Binding a model through
 * setViewModel moves the observations from the old model to the new one and then fills every view
 * once; later changes arrive through the observers, which call the same show methods or set one
 * label. The observations and the running thumbnail load belong to the row on display, so both end
 * when the cell is bound anew or destroyed.
 */
#include "im/ui/chatsettings/IMContactFileCell.h"

#include <algorithm>
#include <cctype>

#include "im/ui/chatsettings/IMFileRowViews.h"
#include "platform/webimage/WebImageManager.h"

namespace {

std::string lowered(std::string text) {
  // The character goes in as unsigned char because tolower is undefined for negative values. "PNG"
  // and "png" thus reach the icon lookup as the same text.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

// Cells must come from here: the constructor leaves the views null, and layout and binding use
// them unchecked.
std::shared_ptr<IMContactFileCell> IMContactFileCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<IMContactFileCell>(Style::Default, reuseIdentifier);
  cell->build();
  return cell;
}

// The int's value is never read; its address identifies this cell's observations when they are
// removed.
IMContactFileCell::IMContactFileCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)), observer_(std::make_shared<int>(0)) {}

IMContactFileCell::~IMContactFileCell() {
  if (viewModel_) viewModel_->removeObserver(observer_.get());
  if (thumbnailLoad_) thumbnailLoad_->cancel();
}

void IMContactFileCell::build() {
  typeImageView = IMFileRowViews::prepareRow(*this);
  typeImageView->setBackgroundColor(plat::Color::clearColor());

  IMFileRowViews::addStatusViews(*contentView(), downImageView, downloadingView, downloadingBackgroundView,
                                 progressView);
  downImageView->setBackgroundColor(plat::Color::clearColor());
  downloadingView->setBackgroundColor(plat::Color::clearColor());

  nameLable = IMFileRowViews::makeLabel(plat::TextAlignment::Left, "color_1", "character_4");
  contentView()->addSubview(nameLable);
  downLalbe = IMFileRowViews::makeLabel(plat::TextAlignment::Right, "color_3", "character_7");
  contentView()->addSubview(downLalbe);
  descLalbe = IMFileRowViews::makeLabel(plat::TextAlignment::Left, "color_4", "character_7");
  contentView()->addSubview(descLalbe);
}

void IMContactFileCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const double W = contentView()->bounds().size.width;
  typeImageView->setFrame({10, 5, 32, 32});
  // With a content width of 320 the state icon starts at 268, the name gets 268 - 10 - 52 = 206,
  // the state text starts at 178 and the description gets 126. In a very narrow cell max keeps
  // both label widths from going negative.
  const double stateX = W - 20 - 32;
  downImageView->setFrame({stateX, 5, 32, 32});
  downloadingView->setFrame({stateX, 5, 32, 32});
  downloadingBackgroundView->setFrame({3, 3, 26, 26});
  progressView->setFrame({3, 3, 26, 26});
  const double nameX = 10 + 32 + 10;
  nameLable->setFrame({nameX, 5, std::max(0.0, stateX - 10 - nameX), 21});
  const double textX = stateX - 90;
  downLalbe->setFrame({textX, 5 + 21 + 8, 90, 20});
  descLalbe->setFrame({nameX, 5 + 21 + 3, std::max(0.0, textX - nameX), 20});
}

void IMContactFileCell::setViewModel(IMContactFileCellViewModelPtr viewModel) {
  // Must come before the pointer is replaced, or the old row's changes would still reach this
  // cell. Binding null stops here and leaves the views as they were.
  if (viewModel_) viewModel_->removeObserver(observer_.get());
  viewModel_ = std::move(viewModel);
  if (!viewModel_) return;
  observe(viewModel_);
  showName();
  descLalbe->setText(viewModel_->descString());
  downLalbe->setText(viewModel_->downLalbeText());
  showState();
}

void IMContactFileCell::observe(const IMContactFileCellViewModelPtr& model) {
  // The callbacks hold the cell weakly, so an observation doesn't keep it alive, and they read
  // viewModel_ at the time of the change.
  std::weak_ptr<IMContactFileCell> weak = std::static_pointer_cast<IMContactFileCell>(shared_from_this());
  model->addObserver(observer_, "name", plat::kObserveNew, [weak](const plat::KeyValueChange&) {
    if (auto self = weak.lock()) self->showName();
  });
  model->addObserver(observer_, "descString", plat::kObserveNew, [weak](const plat::KeyValueChange&) {
    if (auto self = weak.lock(); self && self->viewModel_)
      self->descLalbe->setText(self->viewModel_->descString());
  });
  model->addObserver(observer_, "downLalbeText", plat::kObserveNew, [weak](const plat::KeyValueChange&) {
    if (auto self = weak.lock(); self && self->viewModel_)
      self->downLalbe->setText(self->viewModel_->downLalbeText());
  });
  model->addObserver(observer_, "downloadState", plat::kObserveNew, [weak](const plat::KeyValueChange&) {
    if (auto self = weak.lock()) self->showState();
  });
}

void IMContactFileCell::showName() {
  if (!viewModel_) return;
  nameLable->setText(viewModel_->name());
  // The icon depends on the extension inside the name, so a new name needs a new icon too.
  showTypeIcon();
}

void IMContactFileCell::showTypeIcon() {
  // A reused cell never shows the thumbnail of the row it showed before.
  if (thumbnailLoad_) thumbnailLoad_->cancel();
  // Kept so that the next binding or the destructor can cancel it. viewModel_ must be set here;
  // showName has checked it.
  thumbnailLoad_ =
      IMFileRowViews::showTypeIcon(typeImageView, lowered(IMContactFile::extensionOf(viewModel_->name())), "",
                                   viewModel_->dentryId, viewModel_->size);
}

void IMContactFileCell::showState() {
  if (!viewModel_) return;
  switch (viewModel_->downloadState()) {
    case IMContactFileDownloadStateNone:
    case IMContactFileDownloadStateFailed:
    case IMContactFileDownloadStateDownloaded:
      // A failed download looks like one not yet started; the flag is true for a finished one
      // alone.
      IMFileRowViews::showIdle(*downImageView, *downloadingView, *progressView,
                               viewModel_->downloadState() == IMContactFileDownloadStateDownloaded);
      break;
    case IMContactFileDownloadStateDownloading:
    case IMContactFileDownloadStatePaused:
      IMFileRowViews::showTransferring(*downImageView, *downloadingView, *progressView,
                                       viewModel_->downloadProgress);
      break;
    default:
      break;
  }
}
