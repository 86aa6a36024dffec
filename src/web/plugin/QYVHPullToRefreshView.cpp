#include "web/plugin/QYVHPullToRefreshView.h"

#include "platform/ui/Screen.h"

std::shared_ptr<QYVHPullToRefreshView> QYVHPullToRefreshView::create() {
  const double width = plat::Screen::main().bounds().size.width;
  auto view = std::make_shared<QYVHPullToRefreshView>(plat::Rect{{0, 0}, {width, 44}});
  view->activityView_ =
      std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::Gray);
  view->activityView_->setCenter({30, 22});
  view->addSubview(view->activityView_);
  const plat::Rect prompt{{(width - 200) / 2, 8}, {200, 18}};
  view->pulldownLable_ = std::make_shared<plat::Label>(prompt);
  view->pulldownLable_->setTextAlignment(plat::TextAlignment::Center);
  view->pulldownLable_->setFont(plat::Font::systemFont(14));
  view->pulldownLable_->setTextColor(plat::Color::grayColor());
  view->addSubview(view->pulldownLable_);
  view->timeLable_ = std::make_shared<plat::Label>(
      plat::Rect{{prompt.origin.x, prompt.origin.y + prompt.size.height + 2}, prompt.size});
  view->timeLable_->setTextAlignment(plat::TextAlignment::Center);
  view->timeLable_->setFont(plat::Font::systemFont(12));
  view->timeLable_->setTextColor(plat::Color::grayColor());
  view->addSubview(view->timeLable_);
  return view;
}

void QYVHPullToRefreshView::setPullDownStr(const std::string& text) {
  pullDownStr_ = text;
  pulldownLable_->setText(text);
}

void QYVHPullToRefreshView::setTimeStr(const std::string& text) {
  timeStr_ = text;
  timeLable_->setText(text);
}

void QYVHPullToRefreshView::QYV_refreshControl(QYVRefreshControl&, double, double progress) {
  pulldownLable_->setText(progress < 1 ? pullDownStr_ : pullReleaseStr_);
}

void QYVHPullToRefreshView::QYV_refreshControlWillTriggerRefresh(QYVRefreshControl&) {
  activityView_->startAnimating();
}

void QYVHPullToRefreshView::QYV_refreshControlWillFinishRefresh(QYVRefreshControl&) {
  activityView_->stopAnimating();
}
