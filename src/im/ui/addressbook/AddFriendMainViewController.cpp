/*
 * Builds the add-friend page: a search field and button above a fixed menu table. viewDidLoad lays
 * out the views and fills the parallel title and image arrays that the table callbacks index by
 * row. beginSearchFriend trims the typed text, searches on a global queue and returns to the main
 * queue to push a results page or show a toast or an alert. Menu rows open their pages through the
 * IMScreens factories or the public account coordinator.
 */
#include "im/ui/addressbook/AddFriendMainViewController.h"

#include "container/KQPComponentBase.h"
#include "container/KQPWendel.h"
#include "foundation/categories/ZXUImageColor.h"
#include "im/ui/addressbook/AddressBookSDK.h"
#include "im/ui/addressbook/FindFriendResultViewController.h"
#include "im/ui/common/PublicAccountCoordinatingController.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "rest/NSError+VXRHelper.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"

namespace {

std::string text(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// Spaces and tabs at both ends, not line breaks.
std::string trimSpacesAndTabs(const std::string& value) {
  // A blank value gives an empty string, which beginSearchFriend treats as no input. For a space,
  // a tab, "bob smith" and a space, first is 2 and last is 10, so 9 characters are kept, the inner
  // space included.
  const auto first = value.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const auto last = value.find_last_not_of(" \t");
  return value.substr(first, last - first + 1);
}

// Caps of half the size on each side meet in the middle, so the corners keep their shape and the
// stretch comes from the centre. An image 20 wide and 10 high gets caps {5, 10, 5, 10}.
plat::Image halfCapped(const plat::Image& image) {
  const double w = image.width(), h = image.height();
  return zxu_stretchableImageWithCapInsets(image, {h / 2, w / 2, h / 2, w / 2});
}

}  // namespace

void AddFriendMainTableViewCell::initSubViews() {
  AddFriendBaseTableViewCell::initSubViews();
  setSelectionStyle(SelectionStyle::None);
  line_ = std::make_shared<plat::View>();
  line_->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  contentView()->addSubview(line_);
}

void AddFriendMainTableViewCell::layoutSubviews() {
  AddFriendBaseTableViewCell::layoutSubviews();
  // The base class lays out first and these frames then replace its own. In a 320 by 44 cell the
  // avatar spans x 14 to 46 at y 6, the label 61 to 281, the arrow 298 to 306, and the line starts
  // at 46 and is 264 wide. The max() calls keep widths from going negative in a very narrow cell.
  const plat::Rect b = bounds();
  avatarView()->setFrame({{14, (b.height() - 32) / 2}, {32, 32}});
  nameLabel()->setFrame(
      {{avatarView()->frame().maxX() + 15, 0}, {std::max(0.0, b.width() - 100), b.height()}});
  nameLabel()->setBackgroundColor(plat::Color::clearColor());
  triangleImageView()->setFrame({{b.width() - 14 - 8, (b.height() - 13) / 2}, {8, 13}});
  const double left = avatarView()->frame().maxX();
  line_->setFrame({{left, b.height() - 1}, {std::max(0.0, b.width() - 10 - left), 0.5}});
}

std::shared_ptr<AddFriendMainViewController> AddFriendMainViewController::create(std::string uri) {
  auto page = std::make_shared<AddFriendMainViewController>();
  page->uri_ = std::move(uri);
  return page;
}

// Valid only while a shared_ptr owns the page, as create() arranges; calling it from a constructor
// would fail. The base class hands out a ViewController pointer, hence the cast down.
std::shared_ptr<AddFriendMainViewController> AddFriendMainViewController::self() {
  return std::static_pointer_cast<AddFriendMainViewController>(plat::ViewController::shared_from_this());
}

void AddFriendMainViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  view()->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  core_initialNavigationHeader(
      *this, plat::Value::dictionary(
                 {{"title_item", plat::Value::dictionary(
                                     {{"text", text("FriendInfoViewController_alert_Title_AddFriend")}})}}));
  const double width = view()->bounds().width();
  // Laid out under the navigation bar.
  const double top = kUIScreen_TopBarHeight;
  auto caption = std::make_shared<plat::Label>(plat::Rect{{12, top + 12}, {width, 12}});
  caption->setText(text("FriendInfoViewController_alert_Title_AddFriend"));
  caption->setFont(IMBundleManager::fontWithKey("character_6"));
  caption->setTextColor(IMBundleManager::colorWithKey("color_4"));
  caption->setBackgroundColor(plat::Color::clearColor());
  view()->addSubview(caption);
  // The field, the button and the table are all placed from this rectangle. At a width of 320 it
  // spans x 12 to 247, the button then runs from 252 to 315, and the table starts 9 below the
  // bottom edge.
  const plat::Rect frameRect{{12, caption->frame().maxY() + 8}, {width - 85, 32}};
  auto frameImage = std::make_shared<plat::ImageView>(frameRect);
  frameImage->setImage(
      zxu_stretchableImageWithCapInsets(IMBundleManager::imageNamed("joinFrame.png"), {5, 5, 5, 5}));
  view()->addSubview(frameImage);
  searchStringField_ = std::make_shared<plat::TextField>(
      plat::Rect{{frameRect.x() + 10, frameRect.y()}, {frameRect.width() - 20, frameRect.height()}});
  searchStringField_->setFont(plat::Font::systemFont(12));
  searchStringField_->setClearButtonMode(plat::TextField::ViewMode::WhileEditing);
  std::string placeholder = text("AddFriendMainViewController_Search_Placeholder");
  // The component's property replaces the localized placeholder only when it is a non-empty
  // string; a missing component or another kind of value leaves the localized text.
  if (auto component = KQPWendel::instance()->getComponent(IMBundleManager::kComponentId)) {
    const plat::Value hint = component->getProperty("im_add_contact_search_hint");
    if (hint.isString() && !hint.stringValue().empty()) placeholder = hint.stringValue();
  }
  searchStringField_->setPlaceholder(placeholder);
  view()->addSubview(searchStringField_);
  searchButton_ = plat::Button::withType(plat::Button::Type::Custom);
  searchButton_->setFrame({{frameRect.maxX() + 5, frameRect.y() + 1},
                           {std::max(0.0, width - frameRect.maxX() - 10), frameRect.height() - 2}});
  searchButton_->setTitle(text("AddFriendViewController_btn_Title_Search"));
  searchButton_->titleLabel()->setFont(IMBundleManager::fontWithKey("character_4"));
  searchButton_->setTitleColor(IMBundleManager::colorWithKey("color_7"), plat::kStateNormal);
  searchButton_->setTitleColor(IMBundleManager::colorWithKey("color_7"), plat::kStateHighlighted);
  searchButton_->setBackgroundImage(
      halfCapped(IMBundleManager::imageNamed("general_button_bluebutton_normal.png")), plat::kStateNormal);
  searchButton_->setBackgroundImage(
      halfCapped(IMBundleManager::imageNamed("general_button_bluebutton_pressed.png")),
      plat::kStateHighlighted);
  // The page owns the button and the button keeps this handler, so capturing a strong pointer
  // would form a cycle and the page would never be freed.
  std::weak_ptr<AddFriendMainViewController> weak = self();
  searchButton_->addTarget(
      [weak](plat::Control&) {
        if (auto page = weak.lock()) page->beginSearchFriend();
      },
      plat::kTouchUpInside);
  view()->addSubview(searchButton_);
  const double tableTop = frameRect.maxY() + 9;
  tableView_ = std::make_shared<plat::TableView>(
      plat::Rect{{0, tableTop}, {width, std::max(0.0, view()->bounds().height() - tableTop)}});
  // Only the table is given a resizing mask here; the other views keep the frames computed from
  // the bounds at load time.
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setBackgroundColor(plat::Color::clearColor());
  tableView_->setDataSource(self());
  tableView_->setDelegate(self());
  view()->addSubview(tableView_);
  const std::string skin = std::string(IMBundleManager::kSkinBundleName) + "/";
  // The two arrays run in parallel, and their order must match the cases in didSelectRow. A title
  // added without an image would make cellForRow read past the end of imageNameArray_.
  imageNameArray_ = {skin + "search_group.png", skin + "create_group.png", skin + "myPublic.png"};
  titleArray_ = {text("AddFriendMainViewController_SearchGroup"),
                 text("AddFriendMainViewController_CreateGroup"),
                 text("PublicAccountAddViewController_add_the_public")};
}

void AddFriendMainViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  // The name must stay the same as in viewWillDisappear, so that the begin and end entries pair
  // up.
  IMTrackEventManager::beginLogPageView("AddFriendMainViewController");
}

void AddFriendMainViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  IMTrackEventManager::endLogPageView("AddFriendMainViewController");
}

void AddFriendMainViewController::hiddenKeyBoard() {
  if (searchStringField_->isFirstResponder()) searchStringField_->resignFirstResponder();
}

void AddFriendMainViewController::beginSearchFriend() {
  const std::string key = trimSpacesAndTabs(searchStringField_->text());
  if (key.empty())
    return QYVToastHud::instance()->show(true, text("AddFriendMainViewController_Search_NoInput"), view());
  hiddenKeyBoard();
  // The indicator is built on the first search and reused. It is added again only when it has no
  // superview, so repeated searches do not stack it.
  if (!processHUB_) {
    processHUB_ = std::make_shared<plat::ProgressHUD>(*view());
    processHUB_->setMode(plat::ProgressHUD::Mode::Indeterminate);
  }
  if (!processHUB_->superview()) view()->addSubview(processHUB_);
  processHUB_->setLabelText(text("AddFriendMainViewController_WaitForSearch"));
  processHUB_->show(true);
  std::weak_ptr<AddFriendMainViewController> weak = self();
  // The search call returns its result directly, so it would hold up the main thread if run there.
  // The key is copied and the page held weakly, so leaving the page does not keep it alive until
  // the search ends.
  plat::DispatchQueue::global()->async([weak, key] {
    plat::Error error;
    const auto users = AddressBookSDK::shared()->searchOrganizationUsers(key, kSearchSize, 0, &error);
    // No value and an empty list both become an empty vector here; what tells a failure from a
    // search without matches is the error's domain, tested next.
    const std::vector<AddressBookUser> found = users.value_or(std::vector<AddressBookUser>{});
    const bool failed = !error.domain.empty();
    plat::DispatchQueue::main()->async([weak, found, failed, error] {
      // The lock keeps the page alive for the rest of this block; if the page is already gone, the
      // result is dropped. processHUB_ is set by now, because beginSearchFriend creates it before
      // starting the search.
      auto page = weak.lock();
      if (!page) return;
      // Matches win over an error: if both came back, the results page opens and the error is not
      // shown. The alert for an unknown user needs an empty list and no error.
      if (!found.empty()) {
        auto results = FindFriendResultViewController::create();
        results->setDatas(found);
        if (auto navigation = page->navigationController()) navigation->pushViewController(results, true);
      } else if (failed) {
        page->processHUB_->hide(true);
        QYVToastHud::instance()->show(true, vxr_localizedDescription(error).value_or(""), page->view());
      } else {
        auto alert = std::make_shared<plat::AlertView>(text("AddFriendMainViewController_UserNotExist"),
                                                       text("AddFriendMainViewController_NotFind"),
                                                       text("Common_msg_Confirm"));
        alert->show();
      }
      page->processHUB_->hide(true);
    });
  });
}

long AddFriendMainViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(titleArray_.size());
}

std::optional<double> AddFriendMainViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return 44;
}

plat::TableViewCellPtr AddFriendMainViewController::cellForRow(plat::TableView& table,
                                                               plat::IndexPath indexPath) {
  // The cast gives null both when there is no cell to reuse and when the cell is of another type;
  // either way a new one is made.
  auto cell = std::dynamic_pointer_cast<AddFriendMainTableViewCell>(
      table.dequeueReusableCell(AddFriendMainTableViewCell::kReuseIdentifier));
  if (!cell)
    cell = AddFriendBaseTableViewCell::create<AddFriendMainTableViewCell>(
        plat::TableViewCell::Style::Default, AddFriendMainTableViewCell::kReuseIdentifier);
  // The row is in range because numberOfRows reports the size of titleArray_. Image and text are
  // both set on every call, so a reused cell shows nothing of its former row.
  const auto row = static_cast<std::size_t>(indexPath.row);
  cell->avatarView()->setImage(plat::Image::named(imageNameArray_[row]));
  cell->nameLabel()->setText(titleArray_[row]);
  return cell;
}

void AddFriendMainViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  // The factories for the first two rows may be unset or may return null; the tap then only
  // deselects the row.
  const auto& screens = IMScreens::shared();
  switch (indexPath.row) {
    case 0:
      if (const auto page = screens.findGroupViewController ? screens.findGroupViewController() : nullptr)
        qyv_pushViewController(*this, page, true, nullptr);
      break;
    case 1:
      // The creation page as it opens plainly: introduction shown, no members, nobody to hand the
      // group to, so it goes on to its own invitations.
      if (const auto page = screens.createGroupViewController
                                ? screens.createGroupViewController({}, true, nullptr)
                                : nullptr)
        qyv_pushViewController(*this, page, true, nullptr);
      break;
    case 2:
      // The coordinator is given the navigation controller and does the opening itself, unlike the
      // rows above, where this page pushes what the factory returns.
      PublicAccountCoordinatingController::sharedInstance().openPublicAccountAddViewControllerWithNavc(
          navigationController());
      break;
    default:
      break;
  }
}
