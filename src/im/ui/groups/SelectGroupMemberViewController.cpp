/*
 * Lists the members of one group and, by the page's type, lets a row tap pick a member to mention,
 * open a chat or hand the group over. initWithGid fetches the group, which loadData needs before
 * it can ask for members; member operations that succeed end in a new load. The main table shows
 * memberArray_ and the search table searchResults_, and the row methods choose between them by the
 * table they are given. Searching works on copies in a low-priority queue and delivers its matches
 * on the main queue, while the name table it reads is swapped under a mutex.
 */
#include "im/ui/groups/SelectGroupMemberViewController.h"

#include <cstdlib>

#include "foundation/ZXULog.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/component/IMChatOpener.h"
#include "im/ui/component/IMSComponent.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/groups/GroupUserLoaders.h"
#include "im/ui/groups/GroupsSDK.h"
#include "im/ui/groups/IMGroupMemberCell.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"

namespace {

std::string text(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// Turns a member uri into a uid: "42" gives 42, while an empty uri or one with a non-digit such as
// "a42" gives 0. A number too large for the type comes back as its maximum, as strtoull does.
std::uint64_t uidOf(const std::string& uri) {
  if (uri.empty() || uri.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::strtoull(uri.c_str(), nullptr, 10);
}

std::shared_ptr<plat::DispatchQueue> lowQueue() {
  return plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low);
}

}  // namespace

// Pages are made here and not by the constructor alone, because the weak pointer and the observer
// registration need an object that a shared pointer already owns.
std::shared_ptr<SelectGroupMemberViewController> SelectGroupMemberViewController::initWithGid(
    std::uint64_t gid, std::int64_t type) {
  auto page = std::make_shared<SelectGroupMemberViewController>();
  page->gid_ = gid;
  // The answer may come after this returns: the page is held weakly, never the local.
  const std::weak_ptr<SelectGroupMemberViewController> weak = page;
  GroupsSDK::shared()->getGroup(
      gid,
      [weak](const IMSGroup& group) {
        if (const auto shown = weak.lock()) shown->group_ = group;
      },
      [gid](const plat::Error&) { ZXU_LOG_ERROR("group not exit gid={}", gid); });
  page->type_ = type;
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  // Kept as decimal text because it is compared with member uris. Without a signed-in user it is
  // "0".
  page->currentUri_ = std::to_string(user ? user->uid() : 0);
  // Marks the first load, whose answer has to take down the busy indicator that viewDidLoad puts
  // up. loadData clears the flag, so later loads leave the indicator alone.
  page->isInitData_ = true;
  GroupsSDK::shared()->addObserver(page);
  return page;
}

SelectGroupMemberViewController::~SelectGroupMemberViewController() {
  // The search controller, tables and search bar are shared objects that may outlive the page, so
  // their links back to it are cut here.
  if (search_) {
    search_->setDelegate({});
    if (const auto results = search_->searchResultsTableView()) {
      results->setDataSource({});
      results->setDelegate({});
    }
  }
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
  if (searchBar_) searchBar_->setDelegate({});
}

// For blocks that must not keep the page alive. It needs a shared owner, so it cannot be used in
// the constructor or the destructor.
std::weak_ptr<SelectGroupMemberViewController> SelectGroupMemberViewController::weakSelf() {
  return std::static_pointer_cast<SelectGroupMemberViewController>(plat::ViewController::shared_from_this());
}

std::shared_ptr<const SelectGroupMemberViewController::NameTable> SelectGroupMemberViewController::ucUsers()
    const {
  // The lock covers just the copy of the pointer. A table is never changed once published, merely
  // replaced by another, so a caller can go on reading its own one without the lock. filter
  // dereferences the result unchecked, so ucUsers_ must never be null.
  std::lock_guard lock(ucUsersMutex_);
  return ucUsers_;
}

void SelectGroupMemberViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  updateTitle();
  core_setLeftBarButtonItem(*this, plat::Value());
  view()->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  auto self =
      std::static_pointer_cast<SelectGroupMemberViewController>(plat::ViewController::shared_from_this());

  // The stand-in lays every page under the bars: the table starts below them.
  plat::Rect frame = view()->bounds();
  frame.origin.y = kUIScreen_TopBarHeight;
  // A view shorter than the top bar gets a table of height 0 instead of a negative one.
  frame.size.height = std::max(0.0, frame.size.height - kUIScreen_TopBarHeight);
  tableView_ = std::make_shared<plat::TableView>(frame, plat::TableView::Style::Plain);
  tableView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  view()->addSubview(tableView_);

  searchBar_ = std::make_shared<plat::SearchBar>(plat::Rect{0, 0, frame.size.width, 44});
  searchBar_->setTranslucent(false);
  searchBar_->setPlaceholder(text("FriendView_search_Placeholder_Default"));
  searchBar_->setDelegate(std::static_pointer_cast<plat::SearchBarDelegate>(self));
  tableView_->setTableHeaderView(searchBar_);
  search_ = plat::SearchDisplayController::create(searchBar_, self);
  search_->setDelegate(std::static_pointer_cast<plat::SearchDisplayDelegate>(self));
  const auto results = search_->searchResultsTableView();
  // Both tables have this page as data source and delegate, so each row method must ask listOf
  // which list belongs to the table it was called for.
  results->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  results->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  results->setTableFooterView(std::make_shared<plat::View>());
  results->setSeparatorStyle(plat::TableView::SeparatorStyle::None);

  // Shown before the load starts, so that an answer arriving at once finds the indicator already
  // up and can hide it.
  QYVToastHud::instance()->showWithLable(true, "", "", view());
  loadData(false);
}

void SelectGroupMemberViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  // Paired with endLogPageView in viewWillDisappear; both must pass the same name.
  IMTrackEventManager::beginLogPageView(className());
}

void SelectGroupMemberViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  IMTrackEventManager::endLogPageView(className());
}

void SelectGroupMemberViewController::updateTitle() {
  std::string title;
  if (type_ == kTypeMention) {
    title = text("SelectMemberViewController_Title_Select_Contact");
  } else if (type_ == kTypeMembers) {
    // The number is the size of the loaded list: the call in viewDidLoad comes before its load and
    // may show (0), and loadData calls again once the members are in, giving for instance (12).
    title = plat::formatText("%@(%@)", {text("GroupMemberModifyViewController_lb_Title_GroupMenber"),
                                        std::to_string(memberArray_.size())});
  } else if (type_ == kTypeTransfer) {
    title = text("GroupChatManageViewController_lb_Title_TransferGroup");
  }
  core_setTitleWithText(*this, plat::Value::dictionary({{"text", title}}));
}

// --- loading ---

void SelectGroupMemberViewController::loadData(bool refreshSearch) {
  // Members are requested by group object, not by id, so nothing is asked until group_ is set.
  if (!group_) return;
  auto self =
      std::static_pointer_cast<SelectGroupMemberViewController>(plat::ViewController::shared_from_this());
  // Both blocks hold the page strongly, so it stays alive until the answer comes and they can use
  // it without a check.
  GroupsSDK::shared()->getMembersByPage(
      *group_, 0, GroupsSDK::kAllMembers,
      [self, refreshSearch](const std::vector<IMSGroupMember>& members, bool) {
        self->memberArray_ = members;
        auto& list = self->memberArray_;
        if (self->type_ == kTypeMention) {
          // Nobody mentions themselves: the user's own entry is taken out. The loop must stop
          // right after erase, which makes its iterator invalid.
          for (auto it = list.begin(); it != list.end(); ++it)
            if (it->uri == self->currentUri_) {
              list.erase(it);
              break;
            }
        } else if (self->type_ == kTypeTransfer) {
          // The user cannot hand the group to themselves, and in an organisation group members of
          // add types 1 and 2 are no candidates either. In a group with another tag the add type
          // plays no part.
          const bool organization = self->group_->tag == kOrganizationTag;
          std::erase_if(list, [&](const IMSGroupMember& m) {
            return m.uri == self->currentUri_ || (organization && (m.addType == 1 || m.addType == 2));
          });
        } else if (self->type_ == kTypeMembers) {
          // Has to follow the assignment of memberArray_, whose size goes into the title.
          self->updateTitle();
        }
        // Search results are copies of members, so after a removal or a role change they would
        // still show the old state. Running the current text again rebuilds them from the new
        // list.
        if (refreshSearch && self->searchBar_) self->filter(self->searchBar_->text());
        if (self->isInitData_) {
          self->isInitData_ = false;
          QYVToastHud::instance()->hide(true, self->view());
        }
        // A notice can start a load before the view exists, and then there is no table to refresh.
        if (self->tableView_) self->tableView_->reloadData();
      },
      [self](const plat::Error& error) { self->failed(error); });
}

void SelectGroupMemberViewController::toast(const std::string& toastText) {
  QYVToastHud::instance()->show(true, toastText, view());
}

void SelectGroupMemberViewController::failed(const plat::Error& error) {
  toast(imsdkErrorDescription(error));
}

// --- rows ---

const std::vector<IMSGroupMember>& SelectGroupMemberViewController::listOf(
    const plat::TableView& table) const {
  // Tables are told apart by address. Any table other than the search controller's, and any table
  // at all before search_ exists, gets the full member list.
  const bool results = search_ && search_->searchResultsTableView().get() == &table;
  return results ? searchResults_ : memberArray_;
}

const IMSGroupMember* SelectGroupMemberViewController::memberAt(const plat::TableView& table,
                                                                plat::IndexPath indexPath) const {
  const auto& list = listOf(table);
  // A row outside the list gives null, which callers have to check. The pointer returned otherwise
  // leads into the list itself and is good only until that list is next changed or replaced.
  if (indexPath.row < 0 || indexPath.row >= static_cast<long>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(indexPath.row)];
}

long SelectGroupMemberViewController::numberOfRows(plat::TableView& table, long) {
  return static_cast<long>(listOf(table).size());
}

plat::TableViewCellPtr SelectGroupMemberViewController::cellForRow(plat::TableView& table,
                                                                   plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<IMGroupMemberCell>(table.dequeueReusableCell("GroupMemberCell"));
  if (!cell) {
    cell = IMGroupMemberCell::create(plat::TableViewCell::Style::Default, "GroupMemberCell");
    cell->setBackgroundColor(plat::Color::clearColor());
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  }
  const IMSGroupMember* member = memberAt(table, indexPath);
  // The table must be given a cell even when the row no longer has a member.
  if (!member) return cell;
  cell->setCellWithUid(uidOf(member->uri), indexPath);
  cell->setMemberRole(member->role);
  cell->setAddType(member->addType, group_ ? group_->tag : 0);
  // The last row has no line below it; in a list of 3 that is row 2.
  cell->lineView()->setHidden(indexPath.row + 1 == numberOfRows(table, indexPath.section));
  std::weak_ptr<SelectGroupMemberViewController> weak = weakSelf();
  cell->setAvatarClickBlock([weak](std::uint64_t uid) {
    if (const auto self = weak.lock()) IMSComponent::triggerAvatarClick(uid, self);
  });
  const std::string uri = member->uri;
  // listOf returns a reference to one of the two member lists, so comparing addresses tells which
  // one this row came from.
  const bool results = &listOf(table) == &searchResults_;
  // The block keeps the uri and the choice of list, not the member pointer, since a reload may
  // replace the list before the press. The member is looked up again then, so the menu sees its
  // current role; if the member has gone, nothing opens.
  cell->setLongPressBlock([weak, uri, results](std::uint64_t, plat::IndexPath) {
    const auto self = weak.lock();
    if (!self) return;
    for (const auto& m : results ? self->searchResults_ : self->memberArray_)
      if (m.uri == uri) return self->showMemberMenu(m);
  });
  return cell;
}

void SelectGroupMemberViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  const IMSGroupMember* found = memberAt(table, indexPath);
  if (type_ == kTypeTransfer) {
    if (!found || found->uri == currentUri_)
      return toast(text("GroupMemberModifyViewController_hub_Msg_CantTransferSelf"));
    // Only role 3 may hand the group over. It is tested at the tap, before the person is asked to
    // confirm.
    if (myRole() != 3) return toast(text("GroupMemberModifyViewController_you_are_not_lord_transfer_limit"));
    return confirmTransfer(*found);
  }
  if (!found) return;
  // A copy, because found points into a list that a reload replaces.
  const IMSGroupMember member = *found;
  if (type_ == kTypeMention) return selectForMention(member);
  if (type_ == kTypeMembers) return openChat(member);
}

void SelectGroupMemberViewController::selectForMention(const IMSGroupMember& member) {
  // Told both, the page still leaves only once: a second pop would close the chat as well.
  auto self =
      std::static_pointer_cast<SelectGroupMemberViewController>(plat::ViewController::shared_from_this());
  const auto delegate = delegate_.lock();
  // With nobody to tell, the tap does nothing and the page stays open.
  if (!delegate && !selectBlock_) return;
  view()->endEditing(true);
  // Leaving may drop the navigation's hold on the page. The local self keeps it alive until the
  // delegate and the block below have been told.
  qyv_popViewControllerAnimated(*this, true, nullptr);
  if (delegate) delegate->didSelectMember(member.uri);
  if (selectBlock_) selectBlock_(member.uri);
}

void SelectGroupMemberViewController::openChat(const IMSGroupMember& member) {
  // A tap on one's own row opens nothing.
  if (member.uri == currentUri_) return;
  // A member who is no friend yet is asked of the group service: the chat opens on its answer.
  IMSComponentSDK::shared()->findConversationByEntity(
      member.uri,
      [weak = weakSelf()](const std::shared_ptr<IMSConversation>& conversation, const plat::Error& error) {
        // The answer can come late: if the page is gone or no longer on show, neither a chat nor
        // an error may appear over whatever the person has moved on to.
        const auto self = weak.lock();
        if (!self || !IMChatOpener::isOnShow(*self)) return;
        if (!conversation) return self->failed(error);
        const auto chat = IMScreens::shared().messageViewController(conversation, plat::Value());
        if (!chat) return;
        self->view()->endEditing(true);
        qyv_pushViewController(*self, chat, true, nullptr);
      });
}

std::string SelectGroupMemberViewController::displayName(const IMSGroupMember& member) {
  // The name comes from users already in memory, so the alert need not wait for a load. Without a
  // lookup, a user or a non-empty name the uri stands in, for example "42".
  if (const auto& lookup = GroupUserLoaders::shared().userInfoFromMemoryWithUid)
    if (const auto user = lookup(uidOf(member.uri)))
      if (const auto display = user->uce_displayName(); display && !display->empty()) return *display;
  return member.uri;
}

void SelectGroupMemberViewController::confirmRemoval(const IMSGroupMember& member) {
  // Taking someone out of the group cannot be undone from here: the person confirms whom.
  auto alert = std::make_shared<plat::AlertView>(
      text("GroupMemberModifyViewController_be_sure_to_remove_user"), displayName(member),
      text("Common_msg_Cancel"), std::vector<std::string>{text("Common_msg_Confirm")});
  std::weak_ptr<SelectGroupMemberViewController> weak = weakSelf();
  const std::string uri = member.uri;
  // The alert may stay up while the list is reloaded or the page closes, so the handler has its
  // own copy of the uri and holds the page weakly. Any button but cancel goes on to the removal.
  alert->setHandler([weak, uri](plat::AlertView& shown, long index) {
    const auto self = weak.lock();
    if (self && index != shown.cancelButtonIndex()) self->removeMember(uri);
  });
  alert->show();
}

void SelectGroupMemberViewController::confirmTransfer(const IMSGroupMember& member) {
  auto alert = std::make_shared<plat::AlertView>(
      text("SelectGroupMemberViewController_Sure_To_Transfer_Group"), displayName(member),
      text("Common_msg_Cancel"), std::vector<std::string>{text("Common_msg_Confirm")});
  std::weak_ptr<SelectGroupMemberViewController> weak = weakSelf();
  const std::string uri = member.uri;
  // Works like the removal alert: the request starts only after a button other than cancel, and
  // only if the page still exists.
  alert->setHandler([weak, uri](plat::AlertView& shown, long index) {
    const auto self = weak.lock();
    if (self && index != shown.cancelButtonIndex()) self->transferGroupOwner(uri);
  });
  alert->show();
}

// --- swipe and the member menu ---

bool SelectGroupMemberViewController::canEditRow(plat::TableView& table, plat::IndexPath indexPath) {
  // Swiping follows the roles: a user of role 3 can remove members of roles 1 and 2, a user of
  // role 2 only those below, and a user of role 1 nobody. The page must also be of the members
  // type; the mention and transfer lists have no swipe.
  if (type_ != kTypeMembers || myRole() == 1) return false;
  const IMSGroupMember* member = memberAt(table, indexPath);
  if (!member || member->uri == currentUri_) return false;
  // In an organisation group members of add type 3 cannot be taken out, whatever the user's role.
  // group_ is set here, because a row has a member only after loadData, which needs the group.
  if (group_->tag == kOrganizationTag && member->addType == 3) return false;
  if (member->role == 3) return false;
  if (member->role == 2 && myRole() == 2) return false;
  return true;
}

std::string SelectGroupMemberViewController::titleForDeleteConfirmation(plat::TableView&, plat::IndexPath) {
  return text("GroupMemberViewController_Remove_Member");
}

void SelectGroupMemberViewController::commitEditingStyle(plat::TableView& table,
                                                         plat::TableViewCell::EditingStyle,
                                                         plat::IndexPath indexPath) {
  // The swipe removes nothing by itself; it opens the same confirmation as the menu.
  if (const IMSGroupMember* member = memberAt(table, indexPath)) confirmRemoval(*member);
}

void SelectGroupMemberViewController::showMemberMenu(const IMSGroupMember& member) {
  const std::int64_t role = myRole();
  // Roles 0 and 1 have no member operations, and nobody gets a menu for themselves.
  if (role == 1 || role == 0 || member.uri == currentUri_) return;
  if (searchBar_) searchBar_->resignFirstResponder();
  const bool organization = group_->tag == kOrganizationTag;
  const bool removable = !(organization && member.addType == 3);
  std::vector<std::string> titles;
  if (role == 2) {
    // An administrator removes only what the swipe rule lets it: no owner, no administrator.
    const bool offered = (!organization && member.role == 1) || (organization && member.addType != 3);
    if (!offered || member.role == 3 || member.role == 2) return;
    titles.push_back(text("GroupMemberViewController_Remove_Member"));
  } else if (role == 3) {
    // For role 3 the entries depend on the member. In an organisation group a member of role 1 and
    // add type 3 offers just the promotion, one of role 1 and another add type the promotion and
    // the removal.
    if (member.role == 1) titles.push_back(text("GroupMemberModifyViewController_add_manager"));
    if (member.role == 2) titles.push_back(text("GroupMemberModifyViewController_remove_manager"));
    if (removable) titles.push_back(text("GroupMemberViewController_Remove_Member"));
  } else {
    return;
  }
  menu_ = std::make_shared<plat::ActionSheet>("", text("Common_msg_Cancel"), "", titles);
  std::weak_ptr<SelectGroupMemberViewController> weak = weakSelf();
  const std::string uri = member.uri;
  // The member is captured by value, since the reference passed in leads into a list that may be
  // replaced while the sheet is open.
  menu_->setHandler([weak, uri, member](plat::AlertView& sheet, long index) {
    const auto self = weak.lock();
    if (!self || index == sheet.cancelButtonIndex()) return;
    // The choice is told by title and not by index, because positions vary: removal is the first
    // entry for role 2 but the second for role 3. The titles must therefore differ from each other
    // in every language.
    const std::string chosen = sheet.buttonTitleAtIndex(index);
    if (chosen == text("GroupMemberModifyViewController_add_manager"))
      self->addAdmin(uri);
    else if (chosen == text("GroupMemberModifyViewController_remove_manager"))
      self->removeAdmin(uri);
    else if (chosen == text("GroupMemberViewController_Remove_Member"))
      self->confirmRemoval(member);
  });
  // menu_ is declared with a base type that the cast turns back into the ActionSheet created
  // above.
  std::static_pointer_cast<plat::ActionSheet>(menu_)->showInView(view());
}

// --- member operations ---

void SelectGroupMemberViewController::removeMember(const std::string& uri) {
  if (uri.empty() || !group_) return;
  QYVToastHud::instance()->showWithLable(true, "", "", view());
  auto self =
      std::static_pointer_cast<SelectGroupMemberViewController>(plat::ViewController::shared_from_this());
  GroupsSDK::shared()->removeMember(
      *group_, uri,
      [self](std::uint64_t) {
        QYVToastHud::instance()->hide(true, self->view());
        // The list is fetched again instead of erasing the row locally, so table, title and an
        // open search all come from the same answer.
        self->loadData(true);
      },
      [self](const plat::Error& error) { self->failed(error); });
}

void SelectGroupMemberViewController::addAdmin(const std::string& uri) {
  if (!group_) return;
  QYVToastHud::instance()->show(true, text("AddFriendMainViewController_alert_Title_waiting"), view(), 0);
  // Held weakly: closing the page does not stop the request, but its answer then has nothing left
  // to update.
  std::weak_ptr<SelectGroupMemberViewController> weak = weakSelf();
  GroupsSDK::shared()->addAdmins(
      *group_, {uri},
      [weak](std::uint64_t) {
        const auto self = weak.lock();
        if (!self) return;
        QYVToastHud::instance()->hide(true, self->view());
        self->loadData(true);
      },
      [weak](const plat::Error& error) {
        if (const auto self = weak.lock()) self->failed(error);
      });
}

void SelectGroupMemberViewController::removeAdmin(const std::string& uri) {
  if (!group_) return;
  QYVToastHud::instance()->showWithLable(true, "", "", view());
  std::weak_ptr<SelectGroupMemberViewController> weak = weakSelf();
  GroupsSDK::shared()->removeAdmin(
      *group_, uri,
      [weak](std::uint64_t) {
        const auto self = weak.lock();
        if (!self) return;
        // There is no separate hide here; the success message goes through the same QYVToastHud
        // instance and view as the busy indicator.
        self->toast(text("GroupMemberModifyViewController_remove_manager_success"));
        self->loadData(true);
      },
      [weak](const plat::Error& error) {
        if (const auto self = weak.lock()) self->failed(error);
      });
}

void SelectGroupMemberViewController::transferGroupOwner(const std::string& uri) {
  if (!group_) return;
  QYVToastHud::instance()->show(true, text("GroupMemberModifyViewController_hub_Msg_GroupInTransfer"), view(),
                                0);
  auto self =
      std::static_pointer_cast<SelectGroupMemberViewController>(plat::ViewController::shared_from_this());
  GroupsSDK::shared()->transferGroupOwner(
      *group_, uri,
      [self](std::uint64_t gid) {
        // An answer without a group id, or for another group, changes nothing on this page.
        if (gid == 0 || gid != self->group_->groupId) return;
        // The group now records the user as an ordinary member, whatever a copy of the group
        // kept from before the hand-over still says.
        self->group_->role = 1;
        // The fetch replaces group_ later and would bring back a stale role, so its block sets
        // role 1 again after the assignment. If the fetch fails, the present copy stays, already
        // corrected above.
        const std::weak_ptr<SelectGroupMemberViewController> weak = self;
        GroupsSDK::shared()->getGroup(
            gid,
            [weak](const IMSGroup& group) {
              const auto page = weak.lock();
              if (!page) return;
              page->group_ = group;
              page->group_->role = 1;
            },
            nullptr);
        self->toast(text("GroupMemberModifyViewController_group_transfer_success"));
        // Runs without waiting for the fetch above, as the group held now is enough to ask for the
        // members.
        self->loadData(true);
      },
      [self](const plat::Error& error) { self->failed(error); });
}

// --- search ---

bool SelectGroupMemberViewController::memberMatches(const IMSGroupMember& member,
                                                    const std::string& lowerText, const UCUser* user) {
  // Finds lowerText anywhere in the value, ignoring case. Only the value is lowered here, so the
  // caller must pass the text already in lower case: "an" matches "Hanna", while "An" would match
  // nothing.
  const auto has = [&](const std::string& value) {
    return plat::text::lowercase(value).find(lowerText) != std::string::npos;
  };
  if (has(member.uri)) return true;
  // Without a loaded user only the uri can match, so a member missing from the name table is still
  // found by number.
  if (!user) return false;
  return has(IMEGetUserDisplayName(*user)) || has(IMEGetNickNameFull(*user)) ||
         has(IMEGetNickNameShort(*user));
}

void SelectGroupMemberViewController::searchDisplayControllerWillBeginSearch(plat::SearchDisplayController&) {
  if (searchBar_) searchBar_->setShowsCancelButton(true, true);
  // Names are gathered as the search begins, so that typing needs no lookups. Until the table is
  // ready, filter works with the one before it.
  buildNameTable();
}

void SelectGroupMemberViewController::buildNameTable() {
  // The background block reads this copy, because memberArray_ may be replaced on a reload while
  // it runs.
  const auto snapshot = memberArray_;
  const auto lookup = GroupUserLoaders::shared().userInfoSyncWithUid;
  if (!lookup) return;
  std::weak_ptr<SelectGroupMemberViewController> weak = weakSelf();
  lowQueue()->async([weak, snapshot, lookup] {
    auto table = std::make_shared<NameTable>();
    for (const auto& member : snapshot) {
      // Ends a long run early once the page has closed.
      if (weak.expired()) return;
      // A member whose user is not found gets no entry, which filter takes as having no names.
      if (auto user = lookup(uidOf(member.uri))) (*table)[member.uri] = std::move(user);
    }
    const auto self = weak.lock();
    if (!self) return;
    // The table was filled without the lock, which covers just the swap. It is declared after self
    // and so released first: the mutex belongs to the page and must still exist at that point.
    std::lock_guard lock(self->ucUsersMutex_);
    self->ucUsers_ = std::move(table);
  });
}

bool SelectGroupMemberViewController::shouldReloadTableForSearchString(plat::SearchDisplayController&,
                                                                       const std::string& searchString) {
  filter(searchString);
  // The results table reloads at once with the list filter has just emptied; the matches follow
  // when the background work reports back.
  return true;
}

bool SelectGroupMemberViewController::shouldReloadTableForSearchScope(plat::SearchDisplayController&, long) {
  filter(searchBar_ ? searchBar_->text() : "");
  return true;
}

void SelectGroupMemberViewController::filter(const std::string& searchText) {
  // Old matches go before the new search starts, so they are never shown under a different text.
  // An empty text ends here with an empty table.
  searchResults_.clear();
  if (search_) search_->searchResultsTableView()->reloadData();
  if (searchText.empty()) return;
  const auto snapshot = memberArray_;
  const std::string lower = plat::text::lowercase(searchText);
  std::weak_ptr<SelectGroupMemberViewController> weak = weakSelf();
  lowQueue()->async([weak, snapshot, lower, searchText] {
    std::vector<IMSGroupMember> matches;
    {
      // The page is held for the scan alone. The inner scope lets it go before the result is
      // posted, and that block locks the weak pointer afresh.
      const auto self = weak.lock();
      if (!self) return;
      const auto names = self->ucUsers();
      for (const auto& member : snapshot) {
        const auto found = names->find(member.uri);
        // A uri missing from the name table passes null, which leaves only the uri to compare.
        if (memberMatches(member, lower, found == names->end() ? nullptr : found->second.get()))
          matches.push_back(member);
      }
    }
    plat::DispatchQueue::main()->async([weak, matches = std::move(matches), searchText] {
      const auto self = weak.lock();
      // Results of an earlier text that arrive late are dropped.
      if (!self || !self->searchBar_ || self->searchBar_->text() != searchText) return;
      // Done on the main queue, where the table reads the same list, so rows and list cannot
      // change under each other.
      self->searchResults_ = matches;
      if (self->search_) self->search_->searchResultsTableView()->reloadData();
    });
  });
}

void SelectGroupMemberViewController::didShowSearchResultsTableView(plat::SearchDisplayController&,
                                                                    plat::TableView& table) {
  table.setTableFooterView(std::make_shared<plat::View>());
}

// --- notices ---

void SelectGroupMemberViewController::onMessageReceived(const Message& message) {
  if (!message || message->messageType != IMSMessageTypeSystem) return;
  const auto* notice = dynamic_cast<const IMSSystemMessage*>(message.get());
  if (!notice) return;
  const plat::Value payload = notice->sysInfoDictionary();
  // Only notices about this group count. A page whose gid_ is 0 takes none, not even one whose gid
  // also reads as 0.
  if (!payload.isDictionary() || payload["gid"].unsignedLongLongValue() != gid_ || gid_ == 0) return;
  switch (notice->notifyType()) {
    case 17:
    case 19:
    case 20:
    case 22:
      // Types 17, 19, 20 and 22 fetch the members again. With false an open search is not run
      // again and keeps its results.
      loadData(false);
      break;
    case 16:
    case 29:
    case 30:
      // Types 16, 29 and 30 close this page and those beneath it down to the root, without
      // animation. Outside a navigation controller nothing happens.
      if (const auto navigation = navigationController()) navigation->popToRootViewController(false);
      break;
    default:
      break;
  }
}
