/*
 * Shows the users a search returned and runs the steps of sending one of them a friend request. A
 * tap on a row's button goes from the cell through its weak delegate to addFriendWithUid, which
 * checks the blacklist, looks the user up on a background queue, returns to the main queue and
 * asks for the organisation policies. The request then goes out directly or after a note alert,
 * both times through addFriendWithFriendRequest. After a success the table is reloaded, and
 * cellForRow asks again whether each user is a friend. The asynchronous steps hold the page
 * weakly.
 */
#include "im/ui/addressbook/FindFriendResultViewController.h"

#include <algorithm>
#include <chrono>

#include "foundation/categories/ZXUImageColor.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/ui/common/IMFriendRequestPrompt.h"
#include "im/ui/component/IMSComponent.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/AlertView.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVToastHud.h"

namespace {

std::string text(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// Makes the caps meet in the middle of the image, so the corners keep their shape when the button
// is larger than the picture. A 20 by 10 image gets insets of 5 above and below and 10 at each
// side.
plat::Image halfCapped(const plat::Image& image) {
  const double w = image.width(), h = image.height();
  return zxu_stretchableImageWithCapInsets(image, {h / 2, w / 2, h / 2, w / 2});
}

plat::Duration seconds(double s) {
  return std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(s));
}

}  // namespace

std::shared_ptr<FindFriendResultCell> FindFriendResultCell::create() {
  auto cell = std::make_shared<FindFriendResultCell>(Style::Default, kReuseIdentifier);
  // Building is a separate step because it calls shared_from_this, which does not work until the
  // shared_ptr exists, so not in a constructor.
  cell->build();
  return cell;
}

void FindFriendResultCell::build() {
  avaterView_ = std::make_shared<CircleAvatarView>();
  contentView()->addSubview(avaterView_);
  nameLabel_ = std::make_shared<plat::Label>();
  nameLabel_->setFont(IMBundleManager::fontWithKey("character_4"));
  nameLabel_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  nameLabel_->setTextAlignment(plat::TextAlignment::Left);
  nameLabel_->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(nameLabel_);
  addFriendBtn_ = plat::Button::withType(plat::Button::Type::Custom);
  addFriendBtn_->titleLabel()->setFont(IMBundleManager::fontWithKey("character_6"));
  addFriendBtn_->setTitleColor(IMBundleManager::colorWithKey("color_7"), plat::kStateNormal);
  addFriendBtn_->setTitleColor(IMBundleManager::colorWithKey("color_7"), plat::kStateHighlighted);
  // The cell owns the button and the button keeps the handler. A strong pointer here would make a
  // cycle and leak the cell.
  std::weak_ptr<FindFriendResultCell> weak =
      std::static_pointer_cast<FindFriendResultCell>(shared_from_this());
  addFriendBtn_->addTarget(
      [weak](plat::Control&) {
        if (auto cell = weak.lock()) cell->onAddFriend();
      },
      plat::kTouchUpInside);
  contentView()->addSubview(addFriendBtn_);
  // Gives the button its first title and image. setIsFriend cannot do it for a new cell: isFriend_
  // starts as false, so setIsFriend(false) returns before it reaches applyState.
  applyState();
}

void FindFriendResultCell::setIsFriend(bool isFriend) {
  if (isFriend == isFriend_) return;
  isFriend_ = isFriend;
  applyState();
}

// Derives the title, the enabled state and the background from isFriend_ alone, so it can be
// repeated without harm. Friends get a disabled button, which is what keeps a second request from
// being started from their row.
void FindFriendResultCell::applyState() {
  addFriendBtn_->setTitle(text(isFriend_ ? "FindFriendResultCell_already_add"
                                         : "FriendInfoViewController_alert_Title_AddFriend"));
  addFriendBtn_->setEnabled(!isFriend_);
  addFriendBtn_->setBackgroundImage(
      halfCapped(IMBundleManager::imageNamed(isFriend_ ? "general_button_bluebutton_pressed.png"
                                                       : "general_button_bluebutton_normal.png")),
      plat::kStateNormal);
}

void FindFriendResultCell::onAddFriend() {
  // Reads uid at the time of the tap, so a reused cell reports the user it shows now. If the
  // delegate is gone, the tap does nothing.
  if (auto d = delegate_.lock()) d->addFriendWithUid(uid);
}

void FindFriendResultCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const plat::Rect b = bounds();
  // In a row 320 wide and 56 high the avatar sits at x 14, y 8 and ends at 54. The name then
  // starts at 73 and is 150 wide, and the button starts at 247 and ends 10 before the right edge.
  avaterView_->setFrame({{14, (b.height() - 40) / 2}, {40, 40}});
  nameLabel_->setFrame({{avaterView_->frame().maxX() + 19, avaterView_->frame().y()}, {150, 40}});
  addFriendBtn_->setFrame({{b.width() - 10 - 63, (b.height() - 25) / 2}, {63, 25}});
  applyState();
}

std::shared_ptr<FindFriendResultViewController> FindFriendResultViewController::create() {
  return std::make_shared<FindFriendResultViewController>();
}

FindFriendResultViewController::~FindFriendResultViewController() {
  // The table is null if the view never loaded. Otherwise it is detached from the page, as another
  // holder of the pointer from contentTableView() could keep the table longer than the page lives.
  if (contentTableView_) {
    contentTableView_->setDataSource({});
    contentTableView_->setDelegate({});
  }
}

std::shared_ptr<FindFriendResultViewController> FindFriendResultViewController::self() {
  return std::static_pointer_cast<FindFriendResultViewController>(plat::ViewController::shared_from_this());
}

std::string FindFriendResultViewController::displayName(const AddressBookUser& user) {
  if (!user.nickName.empty()) return user.nickName;
  if (!user.userName.empty()) return user.userName;
  // Uids are unsigned 64-bit.
  return std::to_string(user.uid);
}

void FindFriendResultViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  core_setTitleWithText(
      *this, plat::Value::dictionary({{"text", text("SearchGroupResultViewController_search_result")}}));
  core_setLeftBarButtonItem(*this, plat::Value());
  view()->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  // The view reaches under the navigation bar; the list starts below it.
  const plat::Rect full = view()->bounds();
  // With a view height of 800 and a top bar of 64, the list starts at y 64 and is 736 high. The
  // max stops the height from going below zero in a very small view.
  contentTableView_ = std::make_shared<plat::TableView>(plat::Rect{
      {0, kUIScreen_TopBarHeight}, {full.width(), std::max(0.0, full.height() - kUIScreen_TopBarHeight)}});
  contentTableView_->setAutoresizingMask(plat::kFlexibleSize);
  contentTableView_->setBackgroundColor(plat::Color::clearColor());
  contentTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::SingleLine);
  // The inset of 54 equals the right edge of the avatar in the cell layout, 14 + 40, so the
  // separators begin where the avatar ends.
  contentTableView_->setSeparatorInset({0, 54, 0, 0});
  contentTableView_->setDataSource(self());
  contentTableView_->setDelegate(self());
  view()->addSubview(contentTableView_);
}

bool FindFriendResultViewController::isMyFriend(std::uint64_t uid) {
  return AddressBookSDK::shared()->isMyFriend(std::to_string(uid));
}

bool FindFriendResultViewController::isInBlackList(const std::string& uri) {
  return AddressBookSDK::shared()->isInBlackList(uri);
}

long FindFriendResultViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(datas_.size());
}

std::optional<double> FindFriendResultViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}

plat::TableViewCellPtr FindFriendResultViewController::cellForRow(plat::TableView& table,
                                                                  plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<FindFriendResultCell>(
      table.dequeueReusableCell(FindFriendResultCell::kReuseIdentifier));
  // Settings that are the same for every row are made once per cell; a reused cell already has
  // them, including its delegate.
  if (!cell) {
    cell = FindFriendResultCell::create();
    cell->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    cell->setDelegate(self());
  }
  const auto& user = datas_[static_cast<std::size_t>(indexPath.row)];
  // Everything that depends on the user is set on each pass. The uid matters most, because the add
  // button sends whatever value is stored here.
  cell->uid = user.uid;
  cell->nameLabel()->setText(displayName(user));
  cell->avaterView()->setImageWithUid(user.uid);
  // Friend state is asked for each time a row is filled and is not stored with the user. That is
  // why a plain reloadData is enough to bring the buttons up to date.
  cell->setIsFriend(isMyFriend(user.uid));
  return cell;
}

void FindFriendResultViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.selectRow(indexPath, true, plat::TableView::ScrollPosition::None);
  table.deselectRow(indexPath, true);
  if (indexPath.row < 0 || indexPath.row >= static_cast<long>(datas_.size())) return;
  IMSComponent::triggerAvatarClick(datas_[static_cast<std::size_t>(indexPath.row)].uid, self());
}

// Main thread entry of the add flow. Each stage starts in the callback of the one before, and a
// failure at any stage ends the flow with a message and sends no request.
void FindFriendResultViewController::addFriendWithUid(std::uint64_t uid) {
  const std::string uri = std::to_string(uid);
  // Checked first, before the progress display and the lookup, so a blacklisted user costs no
  // request for user details.
  if (isInBlackList(uri))
    return QYVToastHud::instance()->show(
        true, text("PersonChatManageViewController_TA_in_blacklist_be_friend_limit"), view());
  QYVToastHud::instance()->showWithLable(true, "", "", view());
  std::weak_ptr<FindFriendResultViewController> weak = self();
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)->async([weak, uid, uri] {
    const auto sdk = AddressBookSDK::shared();
    plat::Error error;
    const auto user = sdk->userInfoSync(uid, true, &error);
    bool failed = !user;
    // A lookup that finds no one without saying why is a failure too.
    if (failed && error.domain.empty()) error = HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL");
    // Both organisations are read here, off the main thread: either may ask the server.
    const std::uint64_t mine = failed ? 0 : sdk->currentOrganizationId().value_or(0);
    // An organisation that is not known counts as 0 on either side. After a failed lookup both
    // values are 0 but go unused, since the main queue block returns before it asks for the
    // policies.
    const std::uint64_t theirs = user ? user->orgId : 0;
    plat::DispatchQueue::main()->async([weak, uri, failed, error, mine, theirs] {
      auto page = weak.lock();
      if (!page) return;
      if (failed) return QYVToastHud::instance()->show(true, imsdkErrorDescription(error), page->view());
      AddressBookSDK::shared()->getOrgPolicy(
          [weak, uri, mine, theirs](const std::vector<IMSOrgPolicy>& policies) {
            auto page = weak.lock();
            if (!page) return;
            const bool withNote = IMFriendRequestPrompt::needsNote(mine, theirs, policies);
            const auto hud = QYVToastHud::instance();
            // Takes down the progress display put up at the start of the flow, so that it does not
            // stay over the note alert.
            hud->hide(true, page->view());
            if (!withNote) {
              hud->show(true, text("AddFriendMainViewController_alert_Title_waiting"), page->view(), 0);
              // No note is needed, so the request carries an empty one. The false goes along to
              // choose the matching success message.
              return page->addFriendWithFriendRequest(IMSFriendRequest{0, uri, ""}, false, page);
            }
            auto alert = IMFriendRequestPrompt::makeNoteAlert();
            alert->setHandler([weak, uri](plat::AlertView& shown, long index) {
              auto page = weak.lock();
              // Cancelling ends the flow here without sending anything. The progress display is
              // already hidden by then, so nothing is left to clear.
              if (!page || index == shown.cancelButtonIndex()) return;
              QYVToastHud::instance()->show(true, text("AddFriendMainViewController_alert_Title_waiting"),
                                            page->view(), 0);
              page->addFriendWithFriendRequest(IMSFriendRequest{0, uri, shown.textFieldAtIndex(0)->text()},
                                               true, page);
            });
            alert->show();
          },
          [weak](const plat::Error& policyError) {
            if (auto page = weak.lock())
              QYVToastHud::instance()->show(true, imsdkErrorDescription(policyError), page->view());
          });
    });
  });
}

// Sends the request and reports the outcome on the controller's view. isNeedApprove affects just
// the wording of the success message, not what is sent; an empty optional sends nothing and shows
// nothing.
void FindFriendResultViewController::addFriendWithFriendRequest(
    const std::optional<IMSFriendRequest>& request, bool isNeedApprove,
    const plat::ViewControllerPtr& controller) {
  if (!request) return;
  // Two weak pointers because the two may differ: messages go to the controller passed in, while
  // the reload concerns this page. In the add flow above both are the same object.
  std::weak_ptr<FindFriendResultViewController> weak = self();
  std::weak_ptr<plat::ViewController> weakController = controller;
  AddressBookSDK::shared()->addFriend(
      *request,
      [weak, weakController, isNeedApprove] {
        if (auto c = weakController.lock())
          QYVToastHud::instance()->show(true, text(IMFriendRequestPrompt::sentTextKey(isNeedApprove)),
                                        c->view(), 2);
        // Waits before rereading the friend state. The reload sends each visible row through
        // cellForRow, and a user who is a friend by then gets the disabled button.
        plat::DispatchQueue::main()->after(seconds(1.5), [weak] {
          if (auto page = weak.lock()) page->contentTableView_->reloadData();
        });
      },
      [weakController](const plat::Error& error) {
        if (auto c = weakController.lock())
          QYVToastHud::instance()->show(true, imsdkErrorDescription(error), c->view());
      });
}
