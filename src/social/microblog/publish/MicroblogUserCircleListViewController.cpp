#include "social/microblog/publish/MicroblogUserCircleListViewController.h"

#include <algorithm>
#include <cstdio>

#include "platform/ui/AlertView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/MicroblogCircleListStoreManager.h"
#include "social/microblog/publish/MicroblogUserCircleCell.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogUserProtocol.h"
#include "social/microblog/timeline/MicroblogListBaseViewController.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

std::string text(const char* key) {
  return MicroBlogComponentHelper::localizedString(key);
}

}  // namespace

MicroblogUserCircleListViewController::MicroblogUserCircleListViewController(
    const std::vector<MicroblogServiceInfo>& selectArray) {
  serviceInfo_.serviceName = MicroBlogComponentSettings::publicMicroblogTitle();
  serviceInfo_.serviceType = "0";
  serviceInfo_.serviceUUid = "0";
  serviceInfo_.serviceId = kPublicEntryId;
  selectCircleList_ = selectArray.empty() ? std::vector<MicroblogServiceInfo>{serviceInfo_} : selectArray;
}

void MicroblogUserCircleListViewController::viewDidLoad() {
  MicroblogBaseViewController::viewDidLoad();
  view()->setBackgroundColor(plat::Color::whiteColor());
  setAutomaticallyAdjustsScrollViewInsets(false);
  createTableView();
  createBottonView();
}

void MicroblogUserCircleListViewController::initNavgationHeader() {
  MicroblogBaseViewController::initNavgationHeader();
  if (!navigationController()) return;
  navigationItem().setTitle(text(kTitleKey));
  std::weak_ptr<MicroblogUserCircleListViewController> weak =
      std::static_pointer_cast<MicroblogUserCircleListViewController>(shared_from_this());
  qyv_setLeftBarButtonItemWithImage(*this, MicroBlogComponentHelper::imageNamed(kBackImage), plat::Image(),
                                    [weak] {
                                      if (const auto page = weak.lock()) page->goBack();
                                    });
  rightButton_ = std::make_shared<plat::BarButtonItem>(text(kSelectAllKey), plat::BarButtonItem::Style::Plain,
                                                       [weak](plat::BarButtonItem&) {
                                                         if (const auto page = weak.lock())
                                                           page->onClickRightButtonItem();
                                                       });
  rightButton_->setEnabled(false);
  navigationItem().setRightBarButtonItem(rightButton_);
}

void MicroblogUserCircleListViewController::createTableView() {
  const plat::Size size = view()->bounds().size;
  tableView_ = std::make_shared<plat::TableView>(plat::Rect{0, 64, size.width, size.height - 64 - kBarHeight},
                                                 plat::TableView::Style::Plain);
  if (const auto color = MicroBlogComponentHelper::colorWithKey(kBackgroundColorKey))
    tableView_->setBackgroundColor(*color);
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  tableView_->registerCellClass<MicroblogUserCircleCell>(kCellIdentifier);
  const auto me = std::static_pointer_cast<MicroblogUserCircleListViewController>(shared_from_this());
  tableView_->setDataSource(
      std::weak_ptr<plat::TableViewDataSource>(std::static_pointer_cast<plat::TableViewDataSource>(me)));
  tableView_->setDelegate(
      std::weak_ptr<plat::TableViewDelegate>(std::static_pointer_cast<plat::TableViewDelegate>(me)));
  std::weak_ptr<MicroblogUserCircleListViewController> weak = me;
  QYV_addPullToRefreshWithActionHandler(*tableView_, [weak](QYVRefreshControl&) {
    if (const auto page = weak.lock()) page->loadData();
  });
  view()->addSubview(tableView_);
  QYV_beginRefreshing(*tableView_);
}

void MicroblogUserCircleListViewController::createBottonView() {
  const plat::Size size = view()->bounds().size;
  const double top = tableView_->frame().origin.y + tableView_->frame().size.height;
  auto bar = std::make_shared<plat::View>(plat::Rect{0, top, size.width, size.height - top});
  bar->setBackgroundColor(plat::Color::whiteColor());
  const double barHeight = bar->frame().size.height;
  confirmButton_ = std::make_shared<plat::Button>(plat::Rect{size.width - 85, (barHeight - 35) / 2, 80, 35});
  confirmButton_->setBackgroundColor(plat::Color::lightGrayColor());
  confirmButton_->setBackgroundImage(MicroBlogComponentHelper::imageNamed(kConfirmImage));
  if (const auto font = MicroBlogComponentHelper::fontWithKey(kTagFontKey))
    confirmButton_->titleLabel()->setFont(*font);
  confirmButton_->setTitleColor(plat::Color::whiteColor());
  confirmButton_->setTitle(text(kConfirmKey));
  std::weak_ptr<MicroblogUserCircleListViewController> weak =
      std::static_pointer_cast<MicroblogUserCircleListViewController>(shared_from_this());
  confirmButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto page = weak.lock()) page->onClickConfirmButton();
      },
      plat::kTouchUpInside);
  selectedScrollView_ = std::make_shared<plat::ScrollView>(
      plat::Rect{5, (barHeight - 35) / 2, confirmButton_->frame().origin.x - 10, 35});
  selectedScrollView_->setBackgroundColor(plat::Color::whiteColor());
  selectedScrollView_->setShowsHorizontalScrollIndicator(false);
  selectedScrollView_->setContentSize({selectedScrollView_->frame().size.width, 35});
  selectedScrollView_->setScrollsToTop(false);
  bar->addSubview(selectedScrollView_);
  bar->addSubview(confirmButton_);
  view()->addSubview(bar);
}

void MicroblogUserCircleListViewController::loadData() {
  std::weak_ptr<MicroblogUserCircleListViewController> weak =
      std::static_pointer_cast<MicroblogUserCircleListViewController>(shared_from_this());
  const std::string host = MicroBlogComponentSettings::current().PROPERTY_USER_CIRCLE_HOST.value_or("");
  MicroblogServiceManager::currentManager()->userService()->getUserCircleListWithHostNew(
      host, true, 0, kLimit, std::string("DESC"),
      [weak](const MicroblogServiceInfoList& list) {
        const auto page = weak.lock();
        if (!page) return;
        MicroblogCircleListStoreManager::writeCicleListCodeWithCircleList(list);
        std::vector<MicroblogServiceInfo> rows{page->serviceInfo_};
        rows.insert(rows.end(), list.items.begin(), list.items.end());
        page->circleList_ = std::move(rows);
        page->refreshBottonView();
        if (page->rightButton_) page->rightButton_->setEnabled(true);
        page->tableView_->reloadData();
        QYVLoadFailureView::removeFrom(*page->tableView_);
        QYV_endRefreshing(*page->tableView_);
      },
      [weak](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        MicroBlogCommonMethods::showMicroblogError(error, page->view());
        QYV_endRefreshing(*page->tableView_);
        if (!page->circleList_) MicroblogListBaseViewController::showLoadFailureIn(*page->tableView_, error);
      });
}

bool MicroblogUserCircleListViewController::isChosen(const MicroblogServiceInfo& circle) const {
  return std::any_of(
      selectCircleList_.begin(), selectCircleList_.end(),
      [&](const MicroblogServiceInfo& chosen) { return chosen.serviceUUid == circle.serviceUUid; });
}

long MicroblogUserCircleListViewController::numberOfSections(plat::TableView&) {
  return circleList_ ? 1 : 0;
}

long MicroblogUserCircleListViewController::numberOfRows(plat::TableView&, long) {
  return circleList_ ? static_cast<long>(circleList_->size()) : 0;
}

std::optional<double> MicroblogUserCircleListViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}

plat::TableViewCellPtr MicroblogUserCircleListViewController::cellForRow(plat::TableView& table,
                                                                         plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<MicroblogUserCircleCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell)
    cell = std::make_shared<MicroblogUserCircleCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
  const auto& circle = circleList_->at(static_cast<std::size_t>(indexPath.row));
  cell->tagImageView->setImage(MicroBlogComponentHelper::imageNamed(
      isAllSelected_ || isChosen(circle) ? kSelectedImage : kNormalImage));
  cell->lineImageView->setHidden(indexPath.row + 1 == static_cast<long>(circleList_->size()));
  cell->titlebel->setText(circle.serviceName);
  return cell;
}

void MicroblogUserCircleListViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  if (!circleList_ || indexPath.row >= static_cast<long>(circleList_->size())) return;
  const auto circle = circleList_->at(static_cast<std::size_t>(indexPath.row));
  const auto cell = std::dynamic_pointer_cast<MicroblogUserCircleCell>(table.cellForRow(indexPath));
  const auto chosen =
      std::find_if(selectCircleList_.begin(), selectCircleList_.end(),
                   [&](const MicroblogServiceInfo& c) { return c.serviceUUid == circle.serviceUUid; });
  if (chosen != selectCircleList_.end()) {
    selectCircleList_.erase(chosen);
    if (cell) cell->tagImageView->setImage(MicroBlogComponentHelper::imageNamed(kNormalImage));
  } else {
    selectCircleList_.push_back(circle);
    if (cell) cell->tagImageView->setImage(MicroBlogComponentHelper::imageNamed(kSelectedImage));
  }
  refreshBottonView();
}

void MicroblogUserCircleListViewController::onClickRightButtonItem() {
  isAllSelected_ = !isAllSelected_;
  if (isAllSelected_) {
    if (rightButton_) rightButton_->setTitle(text(kClearAllKey));
    selectCircleList_ = circleList_.value_or(std::vector<MicroblogServiceInfo>{});
  } else {
    if (rightButton_) rightButton_->setTitle(text(kSelectAllKey));
    selectCircleList_.clear();
  }
  refreshBottonView();
  tableView_->reloadData();
}

void MicroblogUserCircleListViewController::refreshBottonView() {
  const std::string confirm = text(kConfirmKey);
  if (selectCircleList_.empty()) {
    confirmButton_->setTitle(confirm);
  } else {
    // The count goes in by hand: a translation's placeholders never meet a format call.
    confirmButton_->setTitle(confirm + " (" + std::to_string(selectCircleList_.size()) + ")");
  }
  const std::size_t rows = circleList_ ? circleList_->size() : 0;
  isAllSelected_ = selectCircleList_.size() == rows;
  if (rightButton_) rightButton_->setTitle(text(isAllSelected_ ? kClearAllKey : kSelectAllKey));
  refreshSelectScrollView();
}

void MicroblogUserCircleListViewController::removeAllSubviews() {
  auto subviews = selectedScrollView_->subviews();
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
    (*it)->removeFromSuperview();
}

void MicroblogUserCircleListViewController::refreshSelectScrollView() {
  removeAllSubviews();
  const auto font = MicroBlogComponentHelper::fontWithKey(kTagFontKey).value_or(plat::Font::systemFont(15));
  const double stripHeight = selectedScrollView_->frame().size.height;
  double x = 0;
  std::weak_ptr<MicroblogUserCircleListViewController> weak =
      std::static_pointer_cast<MicroblogUserCircleListViewController>(shared_from_this());
  for (const auto& chosen : selectCircleList_) {
    const double w = plat::TextMetrics::width(chosen.serviceName, font);
    auto tag = std::make_shared<plat::Button>(plat::Rect{x + 10, (stripHeight - 20) / 2, w + 2, 20});
    tag->layer().setCornerRadius(2);
    tag->setClipsToBounds(true);
    tag->setBackgroundColor(plat::Color::blackColor().withAlpha(0.5));
    tag->setTitleColor(plat::Color::whiteColor());
    tag->titleLabel()->setFont(font);
    tag->setTitle(chosen.serviceName);
    tag->setTag(static_cast<long>(chosen.serviceId));
    tag->addTarget(
        [weak](plat::Control& sender) {
          if (const auto page = weak.lock()) page->onclickdeleteTagButton(static_cast<plat::Button&>(sender));
        },
        plat::kTouchUpInside);
    selectedScrollView_->addSubview(tag);
    x += w + 12;
  }
  selectedScrollView_->setContentSize({x, 35});
}

void MicroblogUserCircleListViewController::onclickdeleteTagButton(const plat::Button& tagButton) {
  const auto id = static_cast<std::uint64_t>(tagButton.tag());
  const auto found = std::find_if(selectCircleList_.begin(), selectCircleList_.end(),
                                  [&](const MicroblogServiceInfo& c) { return c.serviceId == id; });
  if (found != selectCircleList_.end()) selectCircleList_.erase(found);
  tableView_->reloadData();
  refreshBottonView();
}

void MicroblogUserCircleListViewController::onClickConfirmButton() {
  if (selectCircleList_.empty()) {
    auto alert = std::make_shared<plat::AlertView>("", kEmptyChoiceMessage, kEmptyChoiceButton);
    alert->show();
    return;
  }
  const auto delegate = delegate_.lock();
  if (!delegate || !delegate->respondsToSelectCircleWithArray()) return;
  delegate->selectCircleWithArray(selectCircleList_);
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}
