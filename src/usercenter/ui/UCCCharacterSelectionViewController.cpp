#include "usercenter/ui/UCCCharacterSelectionViewController.h"

#include "platform/app/Application.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Shared.h"
#include "platform/ui/TableViewCell.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVPersonChange.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/ui/UCCCharacterSelection.h"
#include "usercenter/ui/UCCImage.h"
#include "usercenter/ui/UCComponent.h"
#include "usercenter/ui/UCComponentConst.h"
#include "usercenter/ui/UCComponentHelper.h"

namespace {

std::string textOf(const plat::Value& value) {
  return value.isString() ? value.stringValue() : "";
}

std::string withoutSeparators(std::string text) {
  std::erase(text, '|');
  return text;
}

}  // namespace

bool UCCCharacterSelectionViewController::isCharacterSelected() {
  return UCCCharacterSelection::characterSelected();
}

void UCCCharacterSelectionViewController::resetCharacterSelectionState() {
  UCCCharacterSelection::resetCharacterSelectionState();
}

void UCCCharacterSelectionViewController::viewDidLoad() {
  UCCBaseViewController::viewDidLoad();
  view()->addSubview(tableView());
  navigationItem().setTitle(UCCLocalizedString("UCCCharacterSelectionViewController_Select_Character"));
  confirmButton_ = std::make_shared<plat::Button>(plat::Rect{0, 0, 22, 22});
  confirmButton_->setTitle(UCCLocalizedString("UCCCharacterSelectionViewController_Confirm"),
                           plat::kStateNormal);
  confirmButton_->titleLabel()->setFont(plat::Font::systemFont(14));
  confirmButton_->setTitleColor(plat::Color::grayColor(), plat::kStateNormal);
  confirmButton_->sizeToFit();
  const std::weak_ptr<UCCCharacterSelectionViewController> weak = plat::shared(this);
  confirmButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto page = weak.lock()) page->confirm();
      },
      plat::kTouchUpInside);
  navigationItem().setRightBarButtonItem(std::make_shared<plat::BarButtonItem>(confirmButton_));
}

const std::shared_ptr<plat::TableView>& UCCCharacterSelectionViewController::tableView() {
  if (tableView_) return tableView_;
  tableView_ = std::make_shared<plat::TableView>(tableFrame(), plat::TableView::Style::Grouped);
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  tableView_->setBackgroundColor(qyv_colorWithHexString("#f9f9f9"));
  tableView_->registerCellClass<plat::TableViewCell>(kCellIdentifier);
  tableView_->setDataSource(plat::shared(this));
  tableView_->setDelegate(plat::shared(this));
  return tableView_;
}

plat::Rect UCCCharacterSelectionViewController::tableFrame() {
  // The page's view reaches under the status and navigation bars: the table starts below them.
  plat::Rect frame = view()->bounds();
  double bars = plat::Application::kStatusBarHeight;
  if (const auto navigation = navigationController())
    bars += navigation->navigationBar()->frame().size.height;
  frame.origin.y += bars;
  frame.size.height -= bars;
  return frame;
}

void UCCCharacterSelectionViewController::viewWillLayoutSubviews() {
  UCCBaseViewController::viewWillLayoutSubviews();
  // The bar has its height only once the navigation controller laid it out.
  if (tableView_) tableView_->setFrame(tableFrame());
}

void UCCCharacterSelectionViewController::viewDidDisappear(bool animated) {
  UCCBaseViewController::viewDidDisappear(animated);
  if (updateStatusBarStyleWhenDismissed_)
    plat::Application::shared().setStatusBarStyle(originalStatusBarStyle_);
}

void UCCCharacterSelectionViewController::showHUDWithStatus(const std::string& status) {
  const auto hud = plat::ProgressHUD::showHUDAddedTo(view(), true);
  hud->setMode(plat::ProgressHUD::Mode::Text);
  hud->setLabelText(status);
  hud->setRemoveFromSuperViewOnHide(true);
  hud->hide(true, kHUDSeconds);
}

long UCCCharacterSelectionViewController::identityLevel() const {
  const auto component = UCComponentHelper::uccomponent();
  if (!component) return 0;
  const plat::Value level = component->getProperty(UCCPropertyChooseIdentityLevelKey, plat::Value(0));
  return level.isNumber() || level.isString() ? static_cast<long>(level.integerValue()) : 0;
}

std::string UCCCharacterSelectionViewController::pathText(const std::string& fullName, long level) {
  std::vector<std::string> levels;
  std::size_t start = 0;
  while (true) {
    const auto bar = fullName.find('|', start);
    levels.push_back(fullName.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  if (level >= 1 && static_cast<std::size_t>(level) < levels.size()) {
    std::size_t skip = 0;
    for (long i = 0; i < level; ++i)
      skip += levels[static_cast<std::size_t>(i)].size() + 1;
    return withoutSeparators(fullName.substr(skip));
  }
  return withoutSeparators(fullName);
}

void UCCCharacterSelectionViewController::confirm() {
  const auto selected = tableView()->indexPathForSelectedRow();
  if (!selected || static_cast<std::size_t>(selected->row) >= characters_.size()) {
    showHUDWithStatus(UCCLocalizedString("UCCCharacterSelectionViewController_Select_A_Character_Please"));
    return;
  }
  const std::uint64_t nodeId =
      characters_[static_cast<std::size_t>(selected->row)]["node_id"].unsignedLongLongValue();
  const std::uint64_t orgId = currentOrgID_;
  const std::weak_ptr<UCCCharacterSelectionViewController> weak = plat::shared(this);
  plat::DispatchQueue::global()->async([weak, nodeId, orgId] {
    plat::Error error;
    const auto current = UCManager::getCurrentUser();
    if (!current) {
      error = plat::Error::withDescription("UCErrorDomain", 401, "no signed-in user");
    } else {
      current->setCurrentNode(nodeId, orgId, &error);
    }
    if (error) {
      plat::DispatchQueue::main()->async([weak] {
        if (const auto page = weak.lock())
          page->showHUDWithStatus(UCCLocalizedString("UCCCharacterSelectionViewController_Update_Fail"));
      });
      return;
    }
    // The choice is the server's now; the page closes once the flag that it was made is written,
    // and stays (to choose again) when the store refuses it.
    const bool written = UCCCharacterSelection::setCharacterSelected(true);
    plat::DispatchQueue::main()->async([weak, written] {
      const auto page = weak.lock();
      if (!page) return;
      if (!QYVPersonChange::told(written, page->view())) return;
      if (const auto delegate = page->modelDelegate()) delegate->modelViewControllerDidDismiss(page);
    });
  });
}

long UCCCharacterSelectionViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(characters_.isArray() ? characters_.size() : 0);
}

plat::TableViewCellPtr UCCCharacterSelectionViewController::cellForRow(plat::TableView& table,
                                                                       plat::IndexPath indexPath) {
  auto cell = table.dequeueReusableCell(kCellIdentifier);
  const plat::Value& entry = characters_[static_cast<std::size_t>(indexPath.row)];
  const auto label = cell->textLabel();
  label->setNumberOfLines(2);
  label->setFont(plat::Font::systemFont(12));
  label->setTextColor(plat::Color::grayColor());
  label->setText(textOf(entry["node_name"]) + "\n" +
                 pathText(textOf(entry["node_full_name"]), identityLevel()));
  cell->imageView()->setImage(UCCImage::imageNamed("characterAvatar"));
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  const auto chosen = table.indexPathForSelectedRow();
  cell->setAccessoryView(chosen && chosen->row == indexPath.row
                             ? std::make_shared<plat::ImageView>(UCCImage::imageNamed("checkmark"))
                             : nullptr);
  return cell;
}

std::optional<double> UCCCharacterSelectionViewController::heightForHeader(plat::TableView&, long) {
  return 20;
}

void UCCCharacterSelectionViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (const auto cell = table.cellForRow(indexPath))
    cell->setAccessoryView(std::make_shared<plat::ImageView>(UCCImage::imageNamed("checkmark")));
}

void UCCCharacterSelectionViewController::didDeselectRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (const auto cell = table.cellForRow(indexPath)) cell->setAccessoryView(nullptr);
}
