/*
 * Builds a drop-down menu, shows it over a window and carries out the chosen row. setType filters
 * the rows by bit flags and installs a block that turns a tapped row back into its flag for
 * choose, which starts the matching action. Most actions push a page made by a factory from
 * IMScreens, and an unset factory means that nothing opens. Answers from RecentSDK arrive later,
 * so the actions hold their pages weakly and check them again in each callback.
 */
#include "im/ui/recent/IMPopUpMenuView.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "container/KQPComponentBase.h"
#include "container/KQPWendel.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/ui/common/IMFriendRequestPrompt.h"
#include "im/ui/component/IMChatOpener.h"
#include "im/ui/component/IMQRAssistant.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/recent/RecentSDK.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Overlays.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

constexpr const char* kSkin = "zad.av.uvariz.ed_skin.bundle/";

std::string text(const char* key) {
  return IMBundleManager::localizedText(key);
}

struct FeedbackAccount {
  std::string uid;
  std::string name;
};

// The one fallback account, created empty on first use. setFeedbackAccountByEndpoints fills it and
// componentString reads it.
FeedbackAccount& feedbackByEndpoints() {
  static FeedbackAccount account;
  return account;
}

// A value declared by the component wins; the fallback account is consulted only for the two
// feedback names and only when the declared value is empty. Without the component the result is
// empty at once, even if a fallback account has been set.
std::string componentString(const char* name) {
  const auto component = KQPWendel::instance()->getComponent(IMBundleManager::kComponentId);
  if (!component) return "";
  const plat::Value value = component->getProperty(name, plat::Value(""));
  // A number is accepted as well, so a uid may be declared without quotes. Values of other types
  // count as not declared.
  const std::string declared = value.isString() || value.isNumber() ? value.stringValue() : "";
  if (!declared.empty()) return declared;
  const std::string_view property = name;
  if (property == "im_bug_feedback_uid") return feedbackByEndpoints().uid;
  if (property == "im_bug_feedback_name") return feedbackByEndpoints().name;
  return "";
}

plat::Image skinImage(const std::string& name) {
  return plat::Image::named(kSkin + name);
}

// Gives 0 when there is no current user, so callers need no null check but must not take 0 for a
// signed-in account.
std::uint64_t signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

// Accepts null on either side, which lets callers hand over a factory's result without checking
// it.
void push(const std::shared_ptr<plat::ViewController>& from, const plat::ViewControllerPtr& page) {
  if (from && page) qyv_pushViewController(*from, page, true, nullptr);
}

void track(const char* event, const char* param) {
  IMTrackEventManager::trackingEventName(event, param);
}

// userInfoSync returns just a user or null, with no reason, so a failed lookup is shown with this
// fixed error.
plat::Error lookupError() {
  return plat::Error::withDescription("IMSDK", -1, "IMSDK/NET_REQUEST_FAIL");
}

}  // namespace

// ---- rows

std::shared_ptr<IMPopUpMenuCell> IMPopUpMenuCell::initWithStyle(Style style, std::string reuseIdentifier) {
  auto cell = std::make_shared<IMPopUpMenuCell>(style, std::move(reuseIdentifier));
  cell->build();
  return cell;
}

// Only creates and styles the subviews. The final frames come from layoutSubviews, as they depend
// on the row's size and on whether the item has an image.
void IMPopUpMenuCell::build() {
  setBackgroundColor(plat::Color::clearColor());
  leftImageView_ = std::make_shared<plat::ImageView>(plat::Rect{10, 10, 30, 30});
  rightTextLabel_ = std::make_shared<plat::Label>();
  rightTextLabel_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  rightTextLabel_->setBackgroundColor(plat::Color::clearColor());
  rightTextLabel_->setFont(IMBundleManager::fontWithKey("character_14"));
  sperateLineImageView_ = std::make_shared<plat::View>();
  sperateLineImageView_->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  contentView()->addSubview(leftImageView_);
  contentView()->addSubview(rightTextLabel_);
  contentView()->addSubview(sperateLineImageView_);
}

void IMPopUpMenuCell::setPopUpMenuWithItem(const IMPopUpMenuItem& item, plat::IndexPath indexPath,
                                           bool isBottom) {
  item_ = item;
  indexPath_ = indexPath;
  isBottom_ = isBottom;
  rightTextLabel_->setText(item.title);
  leftImageView_->setImage(item.image);
  // Set either way on each call, because a reused row may still carry the state of its last item.
  // It has to come before layoutSubviews, which reads it to place the title.
  leftImageView_->setHidden(item.image.isEmpty());
  sperateLineImageView_->setHidden(isBottom);
  layoutSubviews();
}

void IMPopUpMenuCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const plat::Size size = bounds().size;
  // A row that has no size yet is laid out with the menu's standard measures, so the subviews
  // don't get negative offsets.
  const double h = size.height > 0 ? size.height : IMPopUpMenuView::kRowHeight;
  const double w = size.width > 0 ? size.width : IMPopUpMenuView::kWidth;
  leftImageView_->setFrame({10, (h - 30) / 2, 30, 30});
  // Without an image the title starts 10 points from the row's edge.
  const double left = leftImageView_->isHidden() ? 10 : 10 + 30 + 10;
  const double lineHeight = std::ceil(rightTextLabel_->font().lineHeight());
  // In a row 50 high and 160 wide with an image, the title starts at 50 and is 160 - 10 - 50 = 100
  // wide. The lower bound of 0 covers rows narrower than the margins.
  rightTextLabel_->setFrame({left, (h - lineHeight) / 2, std::max(0.0, w - 10 - left), lineHeight});
  sperateLineImageView_->setFrame({10, h - 0.5, std::max(0.0, w - 20), 0.5});
}

// ---- the menu

std::shared_ptr<IMPopUpMenuView> IMPopUpMenuView::initWithMebuItems(std::vector<IMPopUpMenuItem> items) {
  auto menu = std::make_shared<IMPopUpMenuView>(plat::Screen::main().bounds());
  // build calls shared_from_this, which needs an owning shared pointer, so it can't run from the
  // constructor.
  menu->build(std::move(items));
  return menu;
}

void IMPopUpMenuView::build(std::vector<IMPopUpMenuItem> items) {
  setBackgroundColor(plat::Color::clearColor());
  menuItems_ = std::move(items);
  const double width = frame().size.width;
  const double n = static_cast<double>(menuItems_.size());
  // The box hangs 1 point below the top bar and 5 points from the right edge. Its height is one
  // row height for each item plus 6 points above the first row.
  containView_ = std::make_shared<plat::ImageView>(
      plat::Rect{width - kWidth - 5, kTopBarHeight + 1, kWidth, n * kRowHeight + 6});
  containView_->setImage(
      skinImage("general_bg_downframe.png").resizableImage({10, 5, 5, 35}, plat::Image::ResizingMode::Tile));
  containView_->setUserInteractionEnabled(true);
  containView_->setBackgroundColor(plat::Color::clearColor());
  const plat::Rect box = containView_->frame();
  // The table starts below those 6 points and is exactly as high as its rows together, which is
  // why scrolling can be turned off.
  tableview_ = std::make_shared<plat::TableView>(plat::Rect{0, 6, box.size.width, box.size.height - 6});
  tableview_->setBackgroundColor(plat::Color::clearColor());
  tableview_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableview_->setScrollEnabled(false);
  tableview_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(
      std::static_pointer_cast<IMPopUpMenuView>(shared_from_this())));
  tableview_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(
      std::static_pointer_cast<IMPopUpMenuView>(shared_from_this())));
  containView_->addSubview(tableview_);
  addSubview(containView_);
  // The animations scale about the point 88 % across the top edge; the frame stays where it is.
  anchorPoint_ = {0.88, 0};
  // Moving the anchor from the middle to 0.88 shifts the position by 0.38 of the width. 64.6 is
  // that shift for a width of 170, so this number has to follow kWidth.
  position_ = {box.origin.x + box.size.width / 2 + 64.6, kTopBarHeight + 1};
}

// The type is a mask of row flags. Rows come out in the order of the add calls below, whatever the
// values of the flags, and some need more than their flag: a mask with kAddFriends and kScanning
// gives two rows, but one if the QR component is absent.
std::vector<IMPopUpMenuItem> IMPopUpMenuView::menuItemsForType(unsigned type, bool isImage) {
  std::vector<IMPopUpMenuItem> items;
  auto add = [&](unsigned flag, std::string title, plat::Image image) {
    if (!(type & flag)) return;
    // The flag travels with the item because left-out rows shift the ones after them, so a row
    // number alone doesn't identify an action.
    items.push_back({std::move(title), isImage ? std::move(image) : plat::Image(), flag});
  };
  add(kSearchGroup, text("AddFriendMainViewController_SearchGroup"), {});
  if (!IMSIsCloseFriend())
    add(kAddFriends, text("Chat_PopUpMenu_Add_Friends"), skinImage("chat_list_icon_friends.png"));
  add(kStartGroupChat, text("Chat_PopUpMenu_Start_Group_Chat"), skinImage("chat_list_icon_group.png"));
  add(kAddOfficialAccount, text("Chat_PopUpMenu_Add_Official_Account"),
      skinImage("chat_search_icon_public.png"));
  add(kFileAssistant, text("Chat_PopUpMenu_File_Assistant_Title"),
      IMBundleManager::imageNamed("chat_list_icon_computer.png"));
  if (KQPWendel::instance()->getComponent(kQRCodeComponent))
    add(kScanning, text("Chat_PopUpMenu_Scanning"), skinImage("chat_list_icon_scanning.png"));
  // The row needs an account to write to, so an empty uid leaves it out. An empty name only falls
  // back to the localized title.
  if (!componentString("im_bug_feedback_uid").empty()) {
    std::string name = componentString("im_bug_feedback_name");
    if (name.empty()) name = text("Chat_PopUpMenu_Bug_Report");
    add(kBugReport, std::move(name), skinImage("chat_list_icon_bug.png"));
  }
  return items;
}

std::shared_ptr<IMPopUpMenuView> IMPopUpMenuView::setType(
    unsigned type, bool isImage, const std::shared_ptr<plat::ViewController>& controller) {
  auto menu = initWithMebuItems(menuItemsForType(type, isImage));
  // The block gets its own copy of the flags. The menu owns the block, so capturing a shared
  // pointer to the menu would make a cycle and keep it alive.
  std::vector<unsigned> flags;
  for (const auto& item : menu->menuItems())
    flags.push_back(item.flag);
  const std::weak_ptr<plat::ViewController> page = controller;
  menu->setDidSelectedBlock([flags, page](long row, const std::string& /*title*/) {
    // The row is an index into the copied flags; anything outside them is ignored. The tap also
    // has no effect once the page is gone.
    if (row < 0 || static_cast<std::size_t>(row) >= flags.size()) return;
    if (const auto host = page.lock()) choose(flags[static_cast<std::size_t>(row)], host);
  });
  return menu;
}

// Expects a single flag; a combination matches no case and does nothing. Each case records the tap
// before it acts, so the tap is counted even if no page can be opened.
void IMPopUpMenuView::choose(unsigned flag, const std::shared_ptr<plat::ViewController>& controller) {
  switch (flag) {
    case kAddFriends:
      track("IM_home_more", "添加好友");
      orgCompleteViewController(controller);
      break;
    case kStartGroupChat:
      track("IM_home_more", "发起群聊");
      createGroupViewController(controller);
      break;
    case kAddOfficialAccount:
      track("IM_home_more", "添加公众号");
      goToOfficialAccountVC(controller);
      break;
    case kBugReport:
      track("IM_home_more", "BUG反馈");
      // The uid is read again at the time of the tap, not kept from when the menu was built.
      // gotoBugReport returns if it has become empty.
      gotoBugReport(componentString("im_bug_feedback_uid"), controller);
      break;
    case kScanning:
      track("IM_home_more", "扫一扫");
      IMQRAssistant::shared()->startScanWithContext(controller, [](bool) {});
      break;
    case kFileAssistant:
      track("IM_home_more", "文件传输助手");
      goToFileAssistant(controller);
      break;
    case kSearchGroup:
      track("IM_group_home", "查找群");
      if (const auto& make = IMScreens::shared().groupSearchViewController) push(controller, make());
      break;
    default:
      break;
  }
}

// Works as a toggle: if the menu is already in this window, the call dismisses it. A view that is
// not in a window has nowhere to show the menu, and the call does nothing.
void IMPopUpMenuView::showPopUpMenuInView(const plat::ViewPtr& view) {
  plat::Window* window = view ? view->window() : nullptr;
  if (!window) return;
  if (superview().get() == window) {
    dismissViewOnMenuSelected();
    return;
  }
  // Keeps the menu invisible from the moment it is added until the block below sets its final
  // look.
  setAlpha(0);
  plat::Overlays::present(*window, std::static_pointer_cast<plat::View>(shared_from_this()));
  const std::weak_ptr<IMPopUpMenuView> weak = std::static_pointer_cast<IMPopUpMenuView>(shared_from_this());
  plat::View::animate(0, 0, plat::kAnimationCurveEaseIn, [weak] {
    const auto self = weak.lock();
    if (!self) return;
    self->setBackgroundColor(qyv_colorWithHexString("#000000", 0.3).value_or(plat::Color(0, 0, 0, 0.3)));
    self->setAlpha(1);
    // An earlier dismissal leaves the box scaled to 0.01, so a menu that is shown again needs its
    // full size back.
    self->containView_->setTransform(plat::AffineTransform::identity());
  });
}

void IMPopUpMenuView::dismissMenuView() {
  dismissViewOnMenuSelected();
}

// Shrinks the box towards its anchor and fades the menu, and removes it only in the completion, as
// an earlier removal would hide the animation. Until then the menu is still in the window, so a
// call to showPopUpMenuInView there dismisses again.
void IMPopUpMenuView::dismissViewOnMenuSelected() {
  const std::weak_ptr<IMPopUpMenuView> weak = std::static_pointer_cast<IMPopUpMenuView>(shared_from_this());
  plat::View::animate(
      0.3, 0, plat::kAnimationCurveEaseOut | plat::kAnimationBeginFromCurrentState,
      [weak] {
        const auto self = weak.lock();
        if (!self) return;
        // A small scale rather than 0 keeps the transform invertible.
        self->containView_->setTransform(plat::AffineTransform::scale(0.01, 0.01));
        self->setAlpha(0);
      },
      [weak](bool) {
        if (const auto self = weak.lock()) self->removeFromSuperview();
      });
}

long IMPopUpMenuView::numberOfSections(plat::TableView& /*table*/) {
  return 1;
}

long IMPopUpMenuView::numberOfRows(plat::TableView& /*table*/, long /*section*/) {
  return static_cast<long>(menuItems_.size());
}

plat::TableViewCellPtr IMPopUpMenuView::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  // The cast gives null both for an empty reuse queue and for a cell of another type; a new cell
  // is made in either case.
  auto cell = std::dynamic_pointer_cast<IMPopUpMenuCell>(
      table.dequeueReusableCell(IMPopUpMenuCell::kReuseIdentifier));
  if (!cell)
    cell = IMPopUpMenuCell::initWithStyle(plat::TableViewCell::Style::Default,
                                          IMPopUpMenuCell::kReuseIdentifier);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // With four items, row 3 is the bottom one and loses its separator. A row past the end gets a
  // cell with no new content instead of a read outside the list.
  if (row < menuItems_.size())
    cell->setPopUpMenuWithItem(menuItems_[row], indexPath, row + 1 == menuItems_.size());
  return cell;
}

// Has to agree with the height used in build: the table can't scroll, so taller rows would be cut
// off at the bottom.
std::optional<double> IMPopUpMenuView::heightForRow(plat::TableView& /*table*/,
                                                    plat::IndexPath /*indexPath*/) {
  return kRowHeight;
}

void IMPopUpMenuView::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  indexPath_ = indexPath;
  table.deselectRow(indexPath, true);
  // A chosen row takes the menu away at once, without the fade of dismissViewOnMenuSelected, so
  // that it no longer covers the window when the block opens a page.
  setAlpha(0);
  // Held while the block runs: removing the menu may drop the window's reference.
  const auto keep = shared_from_this();
  removeFromSuperview();
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (didSelectedBlock_ && row < menuItems_.size()) didSelectedBlock_(indexPath.row, menuItems_[row].title);
}

// The menu is as large as the screen, so a touch outside the box that ends on it closes the menu.
void IMPopUpMenuView::touchesEnded(const plat::TouchSet& /*touches*/, const plat::Event& /*event*/) {
  dismissViewOnMenuSelected();
}

// ---- the items' actions

void IMPopUpMenuView::goToOfficialAccountVC(const std::shared_ptr<plat::ViewController>& controller) {
  if (const auto& make = IMScreens::shared().publicAccountAddViewController) push(controller, make());
}

// The file assistant is reached as an account with a fixed uid, so opening its chat takes the same
// path as the feedback account.
void IMPopUpMenuView::goToFileAssistant(const std::shared_ptr<plat::ViewController>& controller) {
  gotoBugReport(kFileAssistantUid, controller);
}

// Replaces both values together, though componentString falls back on each of them separately. The
// registered reset empties the account again.
void IMPopUpMenuView::setFeedbackAccountByEndpoints(std::string uid, std::string name) {
  feedbackByEndpoints() = {std::move(uid), std::move(name)};
  plat::ResetRegistry::addOnce<&IMPopUpMenuView::resetForTesting>();
}

void IMPopUpMenuView::resetForTesting() {
  feedbackByEndpoints() = {};
}

void IMPopUpMenuView::gotoBugReport(const std::string& uid,
                                    const std::shared_ptr<plat::ViewController>& controller) {
  // An empty uid or a missing page ends here, before any lookup is started.
  if (uid.empty() || !controller) return;
  // The assistant's or the feedback account's chat may have to be asked of the group service.
  const std::weak_ptr<plat::ViewController> weak = controller;
  RecentSDK::shared()->findConversationByEntity(
      uid, [weak](const std::shared_ptr<IMSConversation>& conversation, const plat::Error& error) {
        const auto controller = weak.lock();
        // The answer may come after the user has moved on. Pushing the chat then would open it
        // from a page that is no longer on show, so the result is dropped.
        if (!controller || !IMChatOpener::isOnShow(*controller)) return;
        if (!conversation) {
          QYVToastHud::instance()->show(true, imsdkErrorDescription(error), controller->view());
          return;
        }
        if (const auto& make = IMScreens::shared().messageViewController)
          push(controller, make(conversation, plat::Value()));
      });
}

// Adding a friend is a chain: the picker gives a uid, the user is looked up, the organisation
// policies are fetched, an alert asks for confirmation and the request is sent. Each step locks
// the picker again and the chain stops if it has been closed.
void IMPopUpMenuView::orgCompleteViewController(const std::shared_ptr<plat::ViewController>& controller) {
  const auto& make = IMScreens::shared().commonSelectViewController;
  if (!controller || !make) return;
  const auto picker = make(0x01, 0, text("AddFriendsTitle"));
  if (!picker) return;
  // The picker owns the block set below, so a shared pointer to it in there would keep it alive
  // for good.
  const std::weak_ptr<IMCommonSelectPage> weakPicker = picker;
  picker->onUserCellClickBlock = [weakPicker](std::uint64_t uid) {
    const auto shown = weakPicker.lock();
    if (!shown) return;
    QYVToastHud::instance()->showWithLable(true, "", "", shown->view());
    // userInfoSync returns its result directly and would hold up the main queue while it waits. It
    // runs on a background queue, and the result goes back to the main queue, where the views are
    // used.
    plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)->async([weakPicker, uid] {
      const auto user = RecentSDK::shared()->userInfoSync(uid);
      plat::DispatchQueue::main()->async([weakPicker, uid, user] {
        const auto picker = weakPicker.lock();
        if (!picker) return;
        if (!user) {
          QYVToastHud::instance()->show(true, imsdkErrorDescription(lookupError()), picker->view());
          return;
        }
        const std::string uidText = std::to_string(uid);
        RecentSDK::shared()->orgPolicies(
            [weakPicker, user, uidText](const std::vector<IMSOrgPolicy>& policies) {
              const auto picker = weakPicker.lock();
              if (!picker) return;
              // Whether a note is needed is worked out from both organisations and the policies.
              // The answer chooses the title, the text field and the waiting text, and is passed
              // on to choose the final message.
              const bool needNote = IMFriendRequestPrompt::needsNote(RecentSDK::shared()->currentUserOrgId(),
                                                                     user->orgId, policies);
              // The progress display has to go before the alert appears. On the error paths the
              // error message is shown on the same view instead.
              QYVToastHud::instance()->hide(true, picker->view());
              const std::string title = needNote ? text("SubGroupManageViewController_add_friend_title")
                                                 : text("FriendInfoViewController_alert_Title_AddFriend") +
                                                       ": " + user->displayName;
              auto alert = std::make_shared<plat::AlertController>(title, "");
              if (needNote)
                alert->addTextField([](plat::TextField& field) {
                  field.setClearButtonMode(plat::TextField::ViewMode::WhileEditing);
                  field.setPlaceholder(text("SubGroupManageViewController_add_friend_placeholder"));
                  field.setKeyboardType(plat::KeyboardType::Default);
                });
              plat::AlertAction cancel;
              cancel.title = text("Common_msg_Cancel");
              cancel.style = plat::AlertAction::Style::Cancel;
              alert->addAction(std::move(cancel));
              plat::AlertAction confirm;
              confirm.title = text("Common_msg_Confirm");
              // The alert owns the action and the action owns this handler, so a shared pointer to
              // the alert would form a cycle.
              const std::weak_ptr<plat::AlertController> weakAlert = alert;
              confirm.handler = [weakPicker, weakAlert, uidText, needNote](const plat::AlertAction&) {
                const auto picker = weakPicker.lock();
                if (!picker) return;
                std::string note;
                // The note stays empty when none is needed, when the alert is already gone or when
                // it has no text field; the request is sent all the same.
                if (const auto shownAlert = weakAlert.lock();
                    shownAlert && needNote && !shownAlert->textFields().empty())
                  note = shownAlert->textFields().front()->text();
                QYVToastHud::instance()->show(
                    true,
                    text(needNote ? "AddFriendMainViewController_alert_Title_waiting"
                                  : "AddFriend_Please_wait"),
                    picker->view(), 0);
                IMSFriendRequest request;
                request.friendGroupId = 0;
                request.requestUri = uidText;
                request.note = note;
                addFriendWithFriendRequest(request, needNote, picker);
              };
              alert->addAction(std::move(confirm));
              picker->presentViewController(alert, true);
            },
            [weakPicker](const plat::Error& error) {
              if (const auto picker = weakPicker.lock())
                QYVToastHud::instance()->show(true, imsdkErrorDescription(error), picker->view());
            });
      });
    });
  };
  push(controller, picker);
}

// An empty request is ignored. Closing the picker doesn't stop a request that is under way; it
// only drops the message about its outcome. The success text differs between a request that awaits
// approval and one that doesn't.
void IMPopUpMenuView::addFriendWithFriendRequest(const std::optional<IMSFriendRequest>& request,
                                                 bool isNeedApprove,
                                                 const std::shared_ptr<plat::ViewController>& picker) {
  if (!request) return;
  const std::weak_ptr<plat::ViewController> weakPicker = picker;
  RecentSDK::shared()->addFriend(
      *request,
      [weakPicker, isNeedApprove] {
        if (const auto picker = weakPicker.lock())
          QYVToastHud::instance()->show(true, text(IMFriendRequestPrompt::sentTextKey(isNeedApprove)),
                                        picker->view(), 2);
      },
      [weakPicker](const plat::Error& error) {
        if (const auto picker = weakPicker.lock())
          QYVToastHud::instance()->show(true, imsdkErrorDescription(error), picker->view());
      });
}

void IMPopUpMenuView::createGroupViewController(const std::shared_ptr<plat::ViewController>& controller) {
  const auto& make = IMScreens::shared().commonSelectViewController;
  if (!controller || !make) return;
  const auto picker = make(0x11, 1, text("AddGroupMemberViewController_select_group_member"));
  if (!picker) return;
  const std::uint64_t me = signedInUid();
  // Keeps the signed-in user among the chosen members. The uid is copied when the picker opens, so
  // the test doesn't change while the picker is up.
  picker->isForceSelectedUid = [me](std::uint64_t uid) { return uid == me; };
  const std::weak_ptr<plat::ViewController> weakPage = controller;
  const std::weak_ptr<IMCommonSelectPage> weakPicker = picker;
  // Runs when the selection is finished and leads on to the creation page. The picker is held
  // weakly because it owns this block; the starting page is held weakly too, as it may go away
  // while the picker is open.
  picker->onMultiSelectFinished = [weakPage, weakPicker](const std::vector<std::uint64_t>& uids) {
    const auto picker = weakPicker.lock();
    const auto& makeCreate = IMScreens::shared().createGroupViewController;
    if (!picker || !makeCreate) return;
    std::vector<std::string> members;
    for (const auto uid : uids)
      members.push_back(std::to_string(uid));
    auto block = [weakPage](const std::shared_ptr<IMSGroupObject>& group,
                            const plat::ViewControllerPtr& createPage) {
      const auto page = weakPage.lock();
      // The navigation controller is taken before the pop, because the creation page no longer has
      // one after it has been removed from the stack.
      const auto navigation = createPage ? createPage->navigationController() : nullptr;
      if (!page || !navigation || !group) return;
      // Takes the picker and the creation page off the stack without animation, so that going back
      // from the new chat leads to the starting page. If no chat page can be made, the user simply
      // ends up there.
      navigation->popToViewController(page, false);
      const auto conversation = RecentSDK::shared()->getConversation(group->group().convId);
      const auto& makeChat = IMScreens::shared().messageViewController;
      const auto chat = makeChat ? makeChat(conversation, plat::Value()) : nullptr;
      if (!chat) return;
      // Has to be set before the push, which is when the navigation controller reads it.
      chat->setHidesBottomBarWhenPushed(true);
      navigation->pushViewController(chat, true);
    };
    push(picker, makeCreate(members, false, block));
  };
  push(controller, picker);
}
