/*
 * Shows a group's members in one table. The mode, eShowWindFor_, decides the title, what a row tap
 * does, which rows can be removed and whether adding concerns members or administrators.
 * loadNextPage appends pages at offset start_, while reload fetches everything loaded so far again
 * after an edit or a group notice. eTableState_ is 0 for plain rows and 1 for the manage state
 * with delete buttons. Loading, removing and transferring keep the page alive until their answer;
 * handlers stored in its own controls hold it weakly.
 */
#include "im/ui/groups/members/GroupMemberModifyViewController.h"

#include <algorithm>
#include <cstdlib>

#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/component/IMChatOpener.h"
#include "im/ui/component/IMSComponent.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/groups/GroupUserLoaders.h"
#include "im/ui/groups/GroupsSDK.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

constexpr const char* kGroupIconChanged = "4500";  // GROUP_ICON_CHANGED_NOTIFICATION
constexpr double kAddButtonHeight = 44;
constexpr double kAddButtonMargin = 5;

std::string T(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// Gives 0 without a current user, which is also what uidOf gives for a uri that isn't a number.
std::uint64_t currentUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

// Reads an id that may come as text or as a number. Text counts only if it is all decimal digits:
// "123" gives 123, while "12a" and "-5" give 0. strtoull alone would read 12 from the first and
// wrap the second to a huge value. Digits too large for the type give its maximum.
std::uint64_t number(const plat::Value& value) {
  if (value.isString()) {
    const auto& text = *value.asString();
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::strtoull(text.c_str(), nullptr, 10);
  }
  return value.unsignedLongLongValue();
}

// Whether the uid is among the ids of the value (one id or a list).
bool lists(const plat::Value& ids, std::uint64_t uid) {
  if (ids.isArray()) {
    for (const auto& id : ids.arrayItems())
      if (number(id) == uid) return true;
    return false;
  }
  // Null is ruled out first, so a missing field matches nobody, not even a uid of 0.
  return !ids.isNull() && number(ids) == uid;
}

}  // namespace

// Registration with the SDK comes last, when the paging fields are set and there is a shared
// pointer to hand over. A start_ of 0 means that no page has arrived yet, which loadNextPage
// relies on. Notices can reach the page from here on, before its view has loaded.
std::shared_ptr<GroupMemberModifyViewController> GroupMemberModifyViewController::initWithGroupInfo(
    const IMSGroup& group, const std::optional<IMSGroupMember>& /*selfMemberInfo*/) {
  auto page = JWBaseViewController::create<GroupMemberModifyViewController>();
  page->groupInfo_ = group;
  page->start_ = 0;
  page->size_ = kPageSize;
  GroupsSDK::shared()->addObserver(page);
  return page;
}

GroupMemberModifyViewController::~GroupMemberModifyViewController() {
  // The table may outlive the page if something else still holds it, so its links back are cut
  // first. There is no table when the view never loaded.
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
  // viewDidLoad registers the page as a plat::ViewController pointer, so it is removed under that
  // type: with several base classes, the address of this object may differ from that of its base.
  plat::NotificationCenter::defaultCenter()->removeObserver(static_cast<plat::ViewController*>(this));
}

// Lets setRightItem name its action as text. The table is built once and shared by all pages of
// this class.
const plat::SelectorTable& GroupMemberModifyViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    t.add("rightHeaderButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<GroupMemberModifyViewController&>(self).rightHeaderButtonClick();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

std::weak_ptr<GroupMemberModifyViewController> GroupMemberModifyViewController::weakSelf() {
  return std::static_pointer_cast<GroupMemberModifyViewController>(plat::ViewController::shared_from_this());
}

// A uri made up of digits alone is read as the uid; any other gives 0.
std::uint64_t GroupMemberModifyViewController::uidOf(const IMSGroupMember& member) {
  return number(plat::Value(member.uri));
}

// SDK notices can arrive before the view has loaded, and their messages are then dropped.
void GroupMemberModifyViewController::toast(const std::string& text) {
  if (isViewLoaded()) QYVToastHud::instance()->show(true, text, view());
}

// Used for work in progress, such as the waiting text, which a later toast or hide takes off the
// screen again.
void GroupMemberModifyViewController::notice(const std::string& text) {
  if (isViewLoaded()) QYVToastHud::instance()->show(true, text, view(), -1);
}

void GroupMemberModifyViewController::viewDidLoad() {
  const auto self =
      std::static_pointer_cast<GroupMemberModifyViewController>(plat::ViewController::shared_from_this());
  const std::weak_ptr<GroupMemberModifyViewController> weak = self;
  const auto root = view();
  // Set before anything is laid out, because the sizes below are taken from the root's bounds.
  root->setFrame(kUIScreen_ApplicationFrame);
  root->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  JWBaseViewController::viewDidLoad();

  std::string titleKey;
  switch (eShowWindFor_) {
    case kMemberList:
    case kMemberManage:
      titleKey = "GroupMemberModifyViewController_lb_Title_GroupMenber";
      break;
    case kTransferOwner:
      titleKey = "GroupChatManageViewController_lb_Title_TransferGroup";
      break;
    case kManagers:
      titleKey = "GroupMemberModifyViewController_add_or_remove_manager";
      break;
    default:
      break;
  }
  core_initialNavigationHeader(
      *this, plat::Value::dictionary(
                 {{"title_item", plat::Value::dictionary({{"text", titleKey.empty() ? "" : T(titleKey)}})}}));
  plat::NotificationCenter::defaultCenter()->addObserver(std::static_pointer_cast<plat::ViewController>(self),
                                                         kGroupIconChanged,
                                                         [weak](const plat::Notification& n) {
                                                           if (const auto page = weak.lock())
                                                             page->onGroupIconChanged(n);
                                                         });
  eTableState_ = 0;
  // Managers reach the manage state from the right item, in the administrators' mode too.
  const bool manager = groupInfo_.role == 2 || groupInfo_.role == 3;
  // Roles are 1 for an ordinary member, 2 for a manager and 3 for the owner. The plain list and
  // the transfer mode get no right item here.
  if (manager && (eShowWindFor_ == kMemberManage || eShowWindFor_ == kManagers)) setRightItem(false);
  root->setBackgroundColor(qyv_colorWithHexString("#F9F9F9").value_or(plat::Color::rgb255(0xf9, 0xf9, 0xf9)));

  const double width = root->bounds().width();
  const double height = root->bounds().height();
  auto header = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kHeaderHeight}});
  header->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  header->setAutoresizingMask(plat::kFlexibleWidth);
  root->addSubview(header);
  circleAvatarView_ = std::make_shared<CircleAvatarView>(plat::Rect{{18, 8}, {40, 40}});
  header->addSubview(circleAvatarView_);
  GroupUserLoaders::shared().setGrpAvatarWithGid(circleAvatarView_, groupInfo_.groupId);
  nameLabel_ = std::make_shared<plat::Label>(plat::Rect{{78, 0}, {width - 90, kHeaderHeight}});
  nameLabel_->setBackgroundColor(plat::Color::clearColor());
  nameLabel_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  nameLabel_->setFont(plat::Font::systemFont(18));
  nameLabel_->setTextAlignment(plat::TextAlignment::Left);
  nameLabel_->setNumberOfLines(3);
  nameLabel_->setText(groupInfo_.name);
  header->addSubview(nameLabel_);

  // The add button sits at the bottom of the page, under the list, so every mode reaches it.
  const double buttonTop = height - kAddButtonHeight - kAddButtonMargin;
  // With a page height of 600 the button starts at 600 - 44 - 5 = 551 and the table ends at 546,
  // which leaves a gap of 5 between them.
  tableView_ = std::make_shared<plat::TableView>(
      plat::Rect{{0, kHeaderHeight}, {width, buttonTop - kAddButtonMargin - kHeaderHeight}},
      plat::TableView::Style::Plain);
  tableView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setBackgroundColor(plat::Color::clearColor());
  tableView_->setTableHeaderView(std::make_shared<plat::View>());
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  root->addSubview(tableView_);
  // The page owns the table and, through it, this handler, so a strong capture would form a cycle.
  QYV_addPullToLoadMoreWithActionHandler(*tableView_, [weak](QYVRefreshControl&) {
    if (const auto page = weak.lock()) page->loadNextPage();
  });

  btnAddMember_ = std::make_shared<plat::Button>(plat::Rect{{15, buttonTop}, {width - 30, kAddButtonHeight}});
  // When the page's height changes, the flexible top margin keeps the button at the bottom while
  // the table takes up the difference.
  btnAddMember_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleTopMargin);
  btnAddMember_->setTitle(
      T(eShowWindFor_ == kManagers ? "GroupMemberModifyViewController_add_manager"
                                   : "GroupMemberModifyViewController_ben_Title_AddMenber"),
      plat::kStateNormal);
  btnAddMember_->setBackgroundImage(IMBundleManager::imageNamed("common_sure_button_bg.png"),
                                    plat::kStateNormal);
  btnAddMember_->setBackgroundImage(IMBundleManager::imageNamed("common_sure_button_bg.png"),
                                    plat::kStateHighlighted);
  btnAddMember_->addTarget(
      [weak](plat::Control&) {
        if (const auto page = weak.lock()) page->onAddGroupMember();
      },
      plat::kTouchUpInside);
  root->addSubview(btnAddMember_);
  // Comes last, because the answer works on tableView_ and the loading message needs the finished
  // view.
  loadNextPage();
}

void GroupMemberModifyViewController::viewWillDisappear(bool animated) {
  // The sheet acts on this page's list, so it must not stay open once the page is on its way out.
  if (actionSheet_) actionSheet_->dismissWithClickedButtonIndex(0, true);
  JWBaseViewController::viewWillDisappear(animated);
}

// Changes the icon only. Both icons carry the same action, and rightHeaderButtonClick tells the
// cases apart by eTableState_, so a caller that changes the state must set both.
void GroupMemberModifyViewController::setRightItem(bool manage) {
  core_setRightBarButtonItem(
      *this, plat::Value::dictionary(
                 {{"foreground_image",
                   manage ? "general_bottom_icon_erp_normal.png" : "general_top_icon_writing_normal.png"},
                  {"foreground_highlighted_image",
                   manage ? "general_bottom_icon_erp_pressed.png" : "general_top_icon_writing_pressed.png"},
                  {"action", "rightHeaderButtonClick:"}}));
}

// Does nothing when there is no table, no load-more control or a content view of another type. The
// flag runs opposite to the argument: 0 while more pages follow, 1 at the end.
void GroupMemberModifyViewController::setLoadMoreFlag(bool hasMore) {
  const auto control = tableView_ ? PullToRefresh::loadMoreControl(*tableView_) : nullptr;
  const auto content =
      control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr;
  if (content) content->setLoadMoreFlag(hasMore ? 0 : 1);
}

// --- loading ---

void GroupMemberModifyViewController::loadNextPage() {
  // Only loads made before a first page has arrived show this message; for later pages the
  // load-more control is at work.
  if (start_ == 0) toast(T("GroupMemberModifyViewController_getting_group_member"));
  const auto self =
      std::static_pointer_cast<GroupMemberModifyViewController>(plat::ViewController::shared_from_this());
  GroupsSDK::shared()->getMembersByPage(
      groupInfo_, start_, size_,
      [self](const std::vector<IMSGroupMember>& members, bool more) {
        // Must be tested before start_ moves on, or the loading message of the first page would
        // not be taken down.
        if (self->start_ == 0) QYVToastHud::instance()->hide(true, self->view());
        // Moves by the size asked for, not by the number received: with a size of 50 the offsets
        // run 0, 50, 100. It moves on success only, so a failed page is asked for again at the
        // same offset.
        self->start_ += self->size_;
        self->setLoadMoreFlag(more);
        QYV_endLoadMore(*self->tableView_);
        self->aryGroupMember_.insert(self->aryGroupMember_.end(), members.begin(), members.end());
        self->tableView_->reloadData();
      },
      [self](const plat::Error& error) {
        // The load-more control has to be ended on failure too, or it would stay in its loading
        // state.
        QYV_endLoadMore(*self->tableView_);
        self->toast(imsdkErrorDescription(error));
      });
}

void GroupMemberModifyViewController::refresh() {
  reload(Reload::Refresh);
}

// Fetches the list in one request and replaces it, so edited and removed members leave no old rows
// behind. The kind doesn't alter the request, only what is done with the answer.
void GroupMemberModifyViewController::reload(Reload kind) {
  // Everything loaded so far, and never less than a page: asking for nothing would empty the list.
  const std::uint32_t count = std::max(start_, size_);
  const auto self =
      std::static_pointer_cast<GroupMemberModifyViewController>(plat::ViewController::shared_from_this());
  GroupsSDK::shared()->getMembersByPage(
      groupInfo_, 0, count,
      [self, kind, count](const std::vector<IMSGroupMember>& members, bool more) {
        self->aryGroupMember_ = members;
        // Matters when nothing had been loaded: with start_ 0 and size_ 50 the count is 50 and
        // start_ becomes 50, so the next page follows on from the rows just received.
        self->start_ = std::max(self->start_, count);
        self->setLoadMoreFlag(more);
        // A notice can start a reload before the view has loaded, when there is no table yet.
        if (self->tableView_) self->tableView_->reloadData();
        if (kind == Reload::AfterTransfer) self->toast(T("GroupMemberModifyViewController_update_success"));
      },
      [self, kind](const plat::Error& error) {
        if (kind == Reload::Refresh) {
          self->start_ = 0;
          self->size_ = kPageSize;
        }
        self->toast(imsdkErrorDescription(error));
      });
}

// --- rows ---

const IMSGroupMember* GroupMemberModifyViewController::memberAt(plat::IndexPath indexPath) const {
  // The result points into aryGroupMember_ and holds only until that list next changes, so work
  // that waits for an answer must copy the member first. A row outside the list gives null.
  const auto row = static_cast<std::size_t>(indexPath.row);
  return indexPath.row >= 0 && row < aryGroupMember_.size() ? &aryGroupMember_[row] : nullptr;
}

// Looks at the rows loaded so far, not at the whole group.
bool GroupMemberModifyViewController::isGroupmember(std::uint64_t uid) const {
  return std::any_of(aryGroupMember_.begin(), aryGroupMember_.end(),
                     [uid](const IMSGroupMember& m) { return uidOf(m) == uid; });
}

std::string GroupMemberModifyViewController::showUserGrade(const IMSGroupMember& member) const {
  if (member.role == 3) return T("GroupChatManageViewController_lb_Title_GroupMaster");
  if (member.role == 2) return T("GroupMemberInfoViewController_manager");
  // Ordinary members get an empty text, which also clears the grade left in a reused cell.
  return "";
}

// In the administrators' mode only managers can be removed. Elsewhere an owner may remove anyone
// but an owner, and everyone else only members below manager: for a manager, a row of role 1 has
// the button and a row of role 2 has none.
bool GroupMemberModifyViewController::showsDeleteButton(const IMSGroupMember& member) const {
  if (eTableState_ != 1) return false;
  if (eShowWindFor_ == kManagers) return member.role == 2;
  if (groupInfo_.role == 3) return member.role != 3;
  return member.role != 2 && member.role != 3;
}

long GroupMemberModifyViewController::numberOfSections(plat::TableView& /*table*/) {
  return 1;
}

long GroupMemberModifyViewController::numberOfRows(plat::TableView& /*table*/, long /*section*/) {
  return static_cast<long>(aryGroupMember_.size());
}

plat::TableViewCellPtr GroupMemberModifyViewController::cellForRow(plat::TableView& table,
                                                                   plat::IndexPath indexPath) {
  // Null when no cell can be reused, or when the one found is of another type; a new cell is then
  // made under the same identifier.
  auto cell = std::dynamic_pointer_cast<GroupMemberCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell) {
    cell = UserCell::create<GroupMemberCell>(plat::TableViewCell::Style::Default, kCellIdentifier,
                                             eUserCellButtonStyleNone);
    cell->setBackgroundColor(plat::Color::clearColor());
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  }
  const auto* member = memberAt(indexPath);
  // A row that is no longer in the list gets the cell without further filling, as there is no
  // member to read.
  if (!member) return cell;
  cell->lbGrade()->setText(showUserGrade(*member));
  const auto uid = uidOf(*member);
  auto& loaders = GroupUserLoaders::shared();
  // A reused cell may still be waiting for its former member's name, and a late answer would
  // overwrite the new one, so the old lookup is cancelled before the next begins. Each loader is a
  // slot that may be empty.
  if (loaders.cancelCurrentTextLoad) loaders.cancelCurrentTextLoad(*cell->lbName());
  if (loaders.setTextWithUid) loaders.setTextWithUid(cell->lbName(), uid);
  if (loaders.setImageWithUid) loaders.setImageWithUid(cell->ivAvatar(), uid);
  cell->lbMemo()->setText(member->nickName);
  cell->setDelegate(
      std::static_pointer_cast<GroupMemberModifyViewController>(plat::ViewController::shared_from_this()));
  // Must be renewed on each reuse, because the cell's callbacks name their row by this path.
  cell->setIndexPath(indexPath);
  // Each row gets the delete style, and the hidden flag alone decides whether the button shows.
  // Both are set every time, so a reused cell brings nothing over from its former row.
  cell->setEbuttonStyle(eUserCellButtonStyleDelete);
  cell->btnAdd()->setHidden(!showsDeleteButton(*member));
  return cell;
}

std::optional<double> GroupMemberModifyViewController::heightForRow(plat::TableView& /*table*/,
                                                                    plat::IndexPath /*indexPath*/) {
  return kRowHeight;
}

// Both list modes open a chat, except on a tap on oneself. The transfer mode passes on even a null
// member, which transferTo answers with a message. The administrators' mode has no tap action.
void GroupMemberModifyViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  const auto* member = memberAt(indexPath);
  switch (eShowWindFor_) {
    case kMemberList:
    case kMemberManage:
      if (member && !CommonMethods::isMySelf(uidOf(*member))) openChat(*member);
      break;
    case kTransferOwner:
      transferTo(member);
      break;
    default:
      break;
  }
}

void GroupMemberModifyViewController::openChat(const IMSGroupMember& member) {
  // A member who is no friend yet is asked of the group service: the chat opens on its answer.
  IMSComponentSDK::shared()->findConversationByEntity(
      member.uri,
      [weak = weakSelf()](const std::shared_ptr<IMSConversation>& conversation, const plat::Error& error) {
        const auto self = weak.lock();
        // The answer can come late, so no chat is opened once the page is gone or isOnShow turns
        // it down.
        if (!self || !IMChatOpener::isOnShow(*self)) return;
        // A null conversation means failure, and only then is the error read.
        if (!conversation) return self->toast(imsdkErrorDescription(error));
        const auto& make = IMScreens::shared().messageViewController;
        if (const auto chat = make ? make(conversation, plat::Value()) : nullptr)
          qyv_pushViewController(*self, chat, true, nullptr);
      });
}

void GroupMemberModifyViewController::userfaceDidClickWithIndexPath(plat::IndexPath indexPath) {
  const auto* member = memberAt(indexPath);
  // The row may have left the list since the cell was drawn.
  if (!member) return;
  tableView_->selectRow(indexPath, false, plat::TableView::ScrollPosition::None);
  tableView_->deselectRow(indexPath, true);
  IMSComponent::triggerAvatarClick(uidOf(*member), std::static_pointer_cast<plat::ViewController>(
                                                       plat::ViewController::shared_from_this()));
}

// --- the right item and the manage state ---

void GroupMemberModifyViewController::rightHeaderButtonClick(plat::Control& /*sender*/) {
  rightHeaderButtonClick();
}

void GroupMemberModifyViewController::rightHeaderButtonClick() {
  // In the manage state the item ends that state at once, without a sheet.
  if (eTableState_ == 1) return onEnterManageStatus();
  actionSheet_ = std::make_shared<plat::ActionSheet>(
      "", T("Common_msg_Cancel"), T("GroupMemberModifyViewController_delete_group_member"),
      std::vector<std::string>{T("GroupMemberModifyViewController_add_group_member")});
  const auto weak = weakSelf();
  actionSheet_->setHandler([weak](plat::AlertView& sheet, long index) {
    const auto page = weak.lock();
    // The sheet has just three buttons, so an index that is neither cancel nor destructive can
    // only be the one for adding.
    if (!page || index == sheet.cancelButtonIndex()) return;
    if (index == sheet.destructiveButtonIndex())
      page->onEnterManageStatus();
    else
      page->onAddGroupMember();
  });
  actionSheet_->showInView(view());
}

void GroupMemberModifyViewController::leftHeaderButtonClick(plat::Control& sender) {
  JWBaseViewController::leftHeaderButtonClick(sender);
}

// Works as a switch: state 0 becomes 1 and state 1 becomes 0, which is why the header button calls
// it both to begin and to end. The reload is needed because showsDeleteButton is asked only while
// cells are being filled.
void GroupMemberModifyViewController::onEnterManageStatus() {
  const bool toManage = eTableState_ == 0;
  setRightItem(toManage);
  eTableState_ = toManage ? 1 : 0;
  if (tableView_) tableView_->reloadData();
}

// --- removing ---

void GroupMemberModifyViewController::deleteButtonDidClickWithIndexPath(plat::IndexPath indexPath) {
  if (eTableState_ != 1) return;
  const auto* found = memberAt(indexPath);
  if (!found) return;
  // Copied because the user may take a while to confirm. A reload in the meantime replaces the
  // array, and the pointer would then dangle or the row would hold another member.
  const IMSGroupMember member = *found;
  alert_ = std::make_shared<plat::AlertView>("", T("GroupMemberModifyViewController_be_sure_to_remove_user"),
                                             T("Common_msg_Cancel"),
                                             std::vector<std::string>{T("Common_msg_Confirm")});
  const auto weak = weakSelf();
  alert_->setHandler([weak, member](plat::AlertView&, long index) {
    const auto page = weak.lock();
    // Index 1 is Confirm, the button that follows Cancel.
    if (!page || index != 1) return;
    page->removeMember(member);
  });
  alert_->show();
}

// The mode picks the request: the administrators' mode takes away the manager role and leaves the
// person in the group, while the other modes remove the person from the group.
void GroupMemberModifyViewController::removeMember(const IMSGroupMember& member) {
  const auto self =
      std::static_pointer_cast<GroupMemberModifyViewController>(plat::ViewController::shared_from_this());
  const auto failed = [self](const plat::Error& error) { self->toast(imsdkErrorDescription(error)); };
  if (eShowWindFor_ == kManagers) {
    GroupsSDK::shared()->removeAdmin(
        groupInfo_, member.uri,
        [self](std::uint64_t) {
          self->reload(Reload::AfterEdit);
          self->toast(T("GroupMemberModifyViewController_remove_manager_success"));
        },
        failed);
    return;
  }
  GroupsSDK::shared()->removeMember(
      groupInfo_, member.uri,
      [self](std::uint64_t gid) {
        // The answer names a group, and the list is fetched again only when that is this page's
        // group.
        if (gid != 0 && gid == self->groupInfo_.groupId) self->reload(Reload::AfterEdit);
      },
      failed);
}

// --- adding ---

void GroupMemberModifyViewController::onAddGroupMember() {
  // One picker serves both kinds of adding. The mode is read when the picker opens and goes into
  // its callbacks by value.
  const auto& make = IMScreens::shared().commonSelectViewController;
  const auto picker = make ? make(0x11, 1, T("AddGroupMemberViewController_select_group_member")) : nullptr;
  if (!picker) return;
  const auto weak = weakSelf();
  const bool managers = eShowWindFor_ == kManagers;
  // Inviting marks those already in the loaded list. Adding administrators turns this round and
  // marks everyone except loaded members of role 1, so a manager and a person outside the group
  // both give true.
  picker->isForceSelectedUid = [weak, managers](std::uint64_t uid) {
    const auto page = weak.lock();
    if (!page) return false;
    if (!managers) return page->isGroupmember(uid);
    // Only the group's ordinary members can become administrators.
    return std::none_of(page->aryGroupMember_.begin(), page->aryGroupMember_.end(),
                        [uid](const IMSGroupMember& m) { return uidOf(m) == uid && m.role == 1; });
  };
  // The picker owns this callback and may keep it longer than the page exists, so the page is held
  // weakly, here and in the answers.
  picker->onMultiSelectFinished = [weak, managers](const std::vector<std::uint64_t>& uids) {
    const auto page = weak.lock();
    if (!page) return;
    page->notice(T("AddFriendMainViewController_alert_Title_waiting"));
    const auto failed = [weak](const plat::Error& error) {
      if (const auto page = weak.lock()) page->toast(imsdkErrorDescription(error));
    };
    if (managers) {
      std::vector<std::string> uris;
      // The reverse of uidOf: a member's uri is the uid in decimal digits, so 123 goes out as
      // "123".
      for (const auto uid : uids)
        uris.push_back(std::to_string(uid));
      GroupsSDK::shared()->addAdmins(
          page->groupInfo_, uris,
          [weak](std::uint64_t) {
            const auto page = weak.lock();
            if (!page) return;
            // No new toast follows on this path, so the waiting message has to be taken down by
            // hand; the invitation path replaces it with its own text.
            QYVToastHud::instance()->hide(true, page->view());
            page->reload(Reload::AfterEdit);
          },
          failed);
    } else {
      GroupsSDK::shared()->inviteMembers(
          page->groupInfo_, uids,
          [weak](const plat::Value&) {
            const auto page = weak.lock();
            if (!page) return;
            page->toast(T("GroupChatManageViewController_add_group_member_invite_sent"));
            page->reload(Reload::AfterEdit);
          },
          failed);
    }
    // Runs as soon as the request is sent, without waiting for the answer, so the outcome is
    // reported on this page and not on the picker.
    if (const auto navigation = page->navigationController()) navigation->popToViewController(page, true);
  };
  qyv_pushViewController(*this, picker, true, nullptr);
}

// --- transferring ---

void GroupMemberModifyViewController::transferTo(const IMSGroupMember* member) {
  // A missing member gets the same message as an attempt to transfer to oneself. The target is
  // checked before the user's role, so this message wins when both tests would fail.
  if (!member || uidOf(*member) == currentUid()) {
    toast(T("GroupMemberModifyViewController_hub_Msg_CantTransferSelf"));
    return;
  }
  if (groupInfo_.role != 3) {
    toast(T("GroupMemberModifyViewController_you_are_not_lord_transfer_limit"));
    return;
  }
  notice(T("GroupMemberModifyViewController_hub_Msg_GroupInTransfer"));
  const auto self =
      std::static_pointer_cast<GroupMemberModifyViewController>(plat::ViewController::shared_from_this());
  // The member points into the loaded list, so its uri is read for the call and the callbacks
  // don't capture the pointer.
  GroupsSDK::shared()->transferGroupOwner(
      groupInfo_, member->uri,
      [self](std::uint64_t gid) {
        // An answer that names another group, or none, changes nothing on this page.
        if (gid == 0 || gid != self->groupInfo_.groupId) return;
        self->toast(T("GroupMemberModifyViewController_group_transfer_success"));
        self->notice(T("GroupMemberModifyViewController_update_group_list"));
        // Asks for the loaded members again, because the transfer changes roles in the list; its
        // success toast then replaces the notice above.
        self->reload(Reload::AfterTransfer);
      },
      [self](const plat::Error& error) { self->toast(imsdkErrorDescription(error)); });
}

// --- notices ---

void GroupMemberModifyViewController::onMessageReceived(const Message& message) {
  // Only system messages whose body names this group go on. The gid is read through number, so it
  // may be text or a number.
  if (!message || message->messageType != IMSMessageTypeSystem) return;
  const auto* system = dynamic_cast<const IMSSystemMessage*>(message.get());
  if (!system) return;
  const auto body = system->sysInfoDictionary();
  if (!body.isDictionary() || number(body["gid"]) != groupInfo_.groupId) return;
  const std::uint64_t me = currentUid();
  switch (system->notifyType()) {
    case 17:
    case 19:
    case 25:
      // These types carry nothing the page uses beyond the group id, so the list is simply fetched
      // again.
      refresh();
      break;
    case 20: {
      // The SDK names the member who left under "uri"; older notices list "uris".
      if (lists(body["uri"], me) || lists(body["uris"], me)) {
        toast(T("GroupListViewController_you_quit_the_group"));
        // A user who has left has nothing more to do on the pages of this group, so the stack goes
        // back to its root.
        if (const auto navigation = navigationController()) navigation->popToRootViewController(true);
      }
      if (body["text"].isString() && !body["text"].asString()->empty()) toast(*body["text"].asString());
      refresh();
      break;
    }
    case 22:
      // The current user's own role has changed. A level of 1 is an ordinary member, who loses the
      // right item; any other level gets it. When only other people are listed, the item stays as
      // it is.
      if (lists(body["uris"], me)) {
        if (number(body["roleLevel"]) == 1)
          navigationItem().setRightBarButtonItems({});
        else
          setRightItem(false);
      }
      refresh();
      break;
    default:
      break;
  }
}

void GroupMemberModifyViewController::onGroupIconChanged(const plat::Notification& notification) {
  // The notification's object holds a group id, which may be another group's. The observer is
  // added in viewDidLoad before the avatar view is made, hence the null check.
  if (number(notification.object) != groupInfo_.groupId || !circleAvatarView_) return;
  GroupUserLoaders::shared().setGrpAvatarWithGid(circleAvatarView_, groupInfo_.groupId);
}
