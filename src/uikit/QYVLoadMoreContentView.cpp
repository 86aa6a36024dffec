/*
 * Fills the load-more area with a prompt text and a spinner, one shown at a time while a refresh
 * runs. The refresh control reports the drag, asks whether it may trigger, then announces the
 * start and the end of the load. loadMoreFlag_ drives both the prompt and the permission to
 * trigger. The label is made on first use, so code here reaches it through messageLabel() unless
 * it has checked that it exists.
 */
#include "uikit/QYVLoadMoreContentView.h"

#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/Shared.h"
#include "uikit/QYVPullToRefresh.h"

QYVLoadMoreContentView::QYVLoadMoreContentView(plat::Rect frame) : plat::View(frame) {
  setBackgroundColor(plat::Color::clearColor());
  setOpaque(false);
  activityView_ = std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::Gray);
  activityView_->setHidden(true);
  activityView_->sizeToFit();
  addSubview(activityView_);
}

// The label is handed out as a shared pointer and can outlive this view, so the observation ends
// here.
QYVLoadMoreContentView::~QYVLoadMoreContentView() {
  if (messageLabel_) messageLabel_->removeObserver(this);
}

std::shared_ptr<plat::Label> QYVLoadMoreContentView::messageLabel() {
  if (messageLabel_) return messageLabel_;
  messageLabel_ = std::make_shared<plat::Label>();
  messageLabel_->setFont(plat::Font::systemFont(14));
  messageLabel_->setTextColor(plat::Color::grayColor());
  messageLabel_->setBackgroundColor(plat::Color::clearColor());
  addSubview(messageLabel_);
  // The label belongs to this view and keeps the callback; a strong capture would tie the two in a
  // cycle.
  std::weak_ptr<QYVLoadMoreContentView> weakSelf = plat::shared(this);
  messageLabel_->addObserver(plat::shared(this), "text", plat::kObserveNew,
                             [weakSelf](const plat::KeyValueChange&) {
                               if (auto self = weakSelf.lock()) {
                                 self->messageLabel_->sizeToFit();
                                 self->centre(self->messageLabel_);
                               }
                             });
  return messageLabel_;
}

void QYVLoadMoreContentView::centre(const std::shared_ptr<plat::View>& view) {
  if (auto parent = view->superview()) {
    const plat::Rect b = parent->bounds();
    view->setCenter({b.width() / 2, b.height() / 2});
  }
}

// The label is not created just to be laid out; before its first use only the spinner is centred.
void QYVLoadMoreContentView::layoutSubviews() {
  centre(activityView_);
  if (messageLabel_) centre(messageLabel_);
}

void QYVLoadMoreContentView::QYV_refreshControl(QYVRefreshControl&, double, double progress) {
  auto label = messageLabel();
  const std::string bundle = QYVPullRefreshViewUtil::resourceBundle();
  const auto text = [&bundle](const char* key) {
    return plat::LocalizedStrings::lookup(key, "Localizable", bundle);
  };
  // With the flag at 0, progress 0.6 gives the pull prompt and 1.0 the release prompt. A flag
  // other than 0 or 1 leaves the text as it was.
  if (loadMoreFlag_ == 1) {
    label->setText(text(kNoMoreDataKey));
  } else if (loadMoreFlag_ == 0) {
    label->setText(text(progress < 1 ? kPullToLoadMoreKey : kReleaseKey));
  }
}

bool QYVLoadMoreContentView::QYV_refreshControlCanTriggered(QYVRefreshControl&) {
  return loadMoreFlag_ == 0;
}

void QYVLoadMoreContentView::QYV_refreshControlWillTriggerRefresh(QYVRefreshControl&) {
  if (!activityView_->isAnimating()) activityView_->startAnimating();
  activityView_->setHidden(false);
  messageLabel()->setHidden(true);
  centre(activityView_);
  setNeedsDisplay();
}

void QYVLoadMoreContentView::QYV_refreshControlWillFinishRefresh(QYVRefreshControl&) {
  if (activityView_->isAnimating()) activityView_->stopAnimating();
  activityView_->setHidden(true);
  messageLabel()->setHidden(false);
  centre(activityView_);
  setNeedsDisplay();
}
