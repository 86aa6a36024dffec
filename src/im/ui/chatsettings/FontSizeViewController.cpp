/*
 * Shows three sample bubbles above a slider panel and redraws them when the font size notification
 * arrives. Slider and table aren't connected directly: the notification reloads the table, which
 * asks for heights and cells again, and each setModel reads the stored step. The step must
 * therefore be stored before the notification is posted. From loading until its destruction the
 * page keeps the back gesture of its navigation controller switched off.
 */
#include "im/ui/chatsettings/FontSizeViewController.h"

#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVNavigationExtensions.h"

std::shared_ptr<FontSizeViewController> FontSizeViewController::create() {
  // Its slider lies at the foot of the screen, where a tab bar would cover it.
  auto page = std::shared_ptr<FontSizeViewController>(new FontSizeViewController());
  page->setHidesBottomBarWhenPushed(true);
  return page;
}

FontSizeViewController::~FontSizeViewController() {
  // There is no table if the page's view was never loaded.
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
  // Takes the plain pointer, because shared_from_this no longer works in a destructor.
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  // The back gesture comes back for the pages below.
  if (auto navigation = navigation_.lock())
    if (auto pop = navigation->interactivePopGestureRecognizer()) pop->setEnabled(true);
}

void FontSizeViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  view()->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  core_setTitleWithText(
      *this, plat::Value::dictionary({{"text", IMBundleManager::localizedText("Chat_Setting_Font_Size")}}));
  if (auto navigation = navigationController()) {
    // Saved for the destructor, which switches the gesture on again through it; weak, so the page
    // doesn't keep the controller alive.
    navigation_ = navigation;
    if (auto pop = navigation->interactivePopGestureRecognizer()) pop->setEnabled(false);
  }
  qyv_setDisableInteractivePopGestureRecognizer(*this, true);
  // Used only to measure rows and never shown. It has to exist before the table made in
  // createSubViews asks for heights.
  calCell_ = FontSizeCell::create("cell");
  core_setLeftBarButtonItem(*this, plat::Value());
  // The number is the model's type: the first sample is the user's own message, the other two come
  // from the other side. Filled before the table exists, so its first questions already find three
  // rows.
  dataArray_ = {{IMBundleManager::localizedText("Chat_Setting_Font_Tips1"), 1},
                {IMBundleManager::localizedText("Chat_Setting_Font_Tips2"), 2},
                {IMBundleManager::localizedText("Chat_Setting_Font_Tips3"), 2}};
  createSubViews();
  auto self = std::static_pointer_cast<FontSizeViewController>(plat::ViewController::shared_from_this());
  std::weak_ptr<FontSizeViewController> weak = self;
  // The callback holds the page weakly. With a strong capture the notification center would keep
  // the page alive, and the destructor that removes the observer would never run.
  plat::NotificationCenter::defaultCenter()->addObserver(self, SegmentSizeView::kNotificationName,
                                                         [weak](const plat::Notification&) {
                                                           if (auto page = weak.lock())
                                                             page->fontSizeNotification();
                                                         });
}

void FontSizeViewController::createSubViews() {
  const plat::Size S = plat::Screen::main().bounds().size;
  // The table takes what the top bar and the panel leave. With a bar of 64 on a screen 667 high it
  // is 473 high and ends at 537, where the panel's 130 begin.
  const double tableHeight = S.height - kUIScreen_TopBarHeight - kSliderPanelHeight;
  // No layout under the bars: the stand-in lays every page under them, so the page starts its
  // content below them itself.
  const double top = kUIScreen_TopBarHeight;
  auto panel = std::make_shared<plat::View>(plat::Rect{0, top + tableHeight, S.width, kSliderPanelHeight});
  panel->setBackgroundColor(plat::Color::rgba(245.0 / 255, 245.0 / 255, 245.0 / 255, 1));
  view()->addSubview(panel);
  sizeView_ = SegmentSizeView::create({0, 0, S.width, 0});
  // Centres the slider vertically in the panel.
  sizeView_->setFrame(
      {0, (kSliderPanelHeight - SegmentSizeView::kHeight) / 2, S.width, SegmentSizeView::kHeight});
  panel->addSubview(sizeView_);

  tableView_ = std::make_shared<plat::TableView>(plat::Rect{0, top, S.width, tableHeight},
                                                 plat::TableView::Style::Plain);
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  auto self = std::static_pointer_cast<FontSizeViewController>(plat::ViewController::shared_from_this());
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  tableView_->setBackgroundColor(plat::Color::clearColor());
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  view()->addSubview(tableView_);
}

void FontSizeViewController::fontSizeNotification() {
  ++reloads_;
  // Heights must be asked for again along with the cells, since a new step changes how the samples
  // wrap.
  tableView_->reloadData();
}

long FontSizeViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(dataArray_.size());
}

std::optional<double> FontSizeViewController::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  // A row outside the samples takes no room.
  if (indexPath.row < 0 || indexPath.row >= static_cast<long>(dataArray_.size())) return 0.0;
  // Runs the same setModel as the visible cell, so the height matches what cellForRow will draw at
  // the same step.
  calCell_->setModel(dataArray_[static_cast<std::size_t>(indexPath.row)]);
  return calCell_->calHeight;
}

plat::TableViewCellPtr FontSizeViewController::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<FontSizeCell>(table.dequeueReusableCell("cell"));
  // Covers both an empty reuse queue and a cell of another class, as the cast gives null for
  // either.
  if (!cell) cell = FontSizeCell::create("cell");
  // A row out of range still gets a cell, just without a new model, so the table never receives
  // null.
  if (indexPath.row >= 0 && indexPath.row < static_cast<long>(dataArray_.size()))
    cell->setModel(dataArray_[static_cast<std::size_t>(indexPath.row)]);
  return cell;
}
