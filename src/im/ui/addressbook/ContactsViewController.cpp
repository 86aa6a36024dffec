/*
 * Loads the users of an organisation on a background queue, groups them into alphabetical sections
 * and shows them in a table with an index strip. requestData takes a new generation number,
 * fetches and groups, then posts to the main queue, where apply or loadFailed changes the page if
 * that number is still the newest. The table callbacks read dataArray_ and sectionTitleArray_, two
 * parallel vectors that apply replaces together. These vectors, the counter and the views belong
 * to the main thread; the background work carries a weak pointer and its number.
 */
#include "im/ui/addressbook/ContactsViewController.h"

#include "im/ui/addressbook/AddressBookChatOpener.h"
#include "im/ui/addressbook/AddressBookSDK.h"
#include "im/ui/component/IMSComponent.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/IndexCollation.h"
#include "im/ui/shell/NoResultView.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"

std::shared_ptr<ContactsViewController> ContactsViewController::create(plat::Rect frame,
                                                                       double headerViewHeight) {
  // The page has to be owned by a shared_ptr, because self() relies on shared_from_this. The frame
  // and the header height are just stored here; viewDidLoad reads them, so they must be set before
  // the view loads.
  auto page = std::make_shared<ContactsViewController>();
  page->frame_ = frame;
  page->height_ = headerViewHeight;
  return page;
}

std::shared_ptr<ContactsViewController> ContactsViewController::self() {
  return std::static_pointer_cast<ContactsViewController>(plat::ViewController::shared_from_this());
}

void ContactsViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  view()->setBackgroundColor(IMBundleManager::colorWithKey("color_1"));
  view()->setFrame(frame_);
  tableView_ = std::make_shared<plat::TableView>(view()->bounds());
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  tableView_->setDataSource(self());
  tableView_->setDelegate(self());
  tableView_->setRowHeight(FriendCell::kRowHeight);
  tableView_->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  view()->addSubview(tableView_);
  // The page owns the table and the table keeps this handler, so a strong pointer in the handler
  // would form a cycle and the page would never be freed.
  std::weak_ptr<ContactsViewController> weak = self();
  QYV_addPullToRefreshWithActionHandler(*tableView_, [weak](QYVRefreshControl&) {
    if (auto page = weak.lock()) page->requestData();
  });
  const double width = view()->bounds().width();
  NoResultViewModel model("general_not_icon_friends",
                          IMBundleManager::localizedText("ContactsViewController_Empty_List"), "", "");
  // Covers the area below the header. With a content height of 600 and a height_ of 100 it starts
  // at y 100 and is 500 high; the max keeps a header taller than the content from giving a
  // negative height.
  emptyView_ = NoResultView::create(
      {{0, height_}, {width, std::max(0.0, kUIScreen_AppContentHeight - height_)}}, &model);
  emptyView_->setAlpha(0);
  // Index 0 puts the view behind the table's other subviews, so rows cover it. From here on it is
  // shown and hidden through its alpha alone.
  tableView_->insertSubview(emptyView_, 0);
  activity_ = std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::Gray);
  activity_->setFrame({{0, 0}, {50, 50}});
  // Centres the spinner in the same area below the header: with 600 and 100 the centre is (600 -
  // 100) / 2 + 100 = 350.
  activity_->setCenter({width / 2, (kUIScreen_AppContentHeight - height_) / 2 + height_});
  view()->addSubview(activity_);
  // One load for the first display; pulls start the later ones.
  requestData();
}

void ContactsViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  IMTrackEventManager::beginLogPageView("ContactsViewController");
}

void ContactsViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  if (tableView_) tableView_->setAutoresizingMask(plat::kFlexibleSize);
}

void ContactsViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  IMTrackEventManager::endLogPageView("ContactsViewController");
}

// Call on the main thread once viewDidLoad has built the views, since the spinner is used at once.
// viewDidLoad makes its own call last for that reason.
void ContactsViewController::requestData() {
  activity_->startAnimating();
  // Marks this load as the newest. If a pull starts load 2 while load 1 is still running, the
  // counter is 2 when load 1 reports back with 1, so its result is dropped and the spinner keeps
  // turning for load 2.
  const std::uint64_t generation = ++loadGeneration_;
  std::weak_ptr<ContactsViewController> weak = self();
  // The work holds the page weakly, so a slow request does not keep a closed page alive. The
  // pointer is locked on the main queue, where the page may be changed.
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::High)->async([weak, generation] {
    plat::Error error;
    const auto users = AddressBookSDK::shared()->organizationUsers(&error);
    if (!users) {
      plat::DispatchQueue::main()->async([weak, generation] {
        if (auto page = weak.lock()) page->loadFailed(generation);
      });
      return;
    }
    std::vector<friendCellModel> models;
    for (const auto& user : *users) {
      friendCellModel model;
      model.uid = user.uid;
      // The uri is the uid in decimal, for example 1024 becomes "1024". didSelectRow later passes
      // it on to open the chat.
      model.uri = std::to_string(user.uid);
      model.nickName = plat::text::lowercase(user.nickName);
      model.nickNameFull = plat::text::lowercase(user.nickNameFull);
      model.nickNameShort = plat::text::lowercase(user.nickNameShort);
      models.push_back(std::move(model));
    }
    auto grouped = localizedIndexCollation<friendCellModel>(models, friendIndexName);
    // The lambda is mutable so that the grouped vectors can be moved out of its capture. In a
    // const lambda the same std::move calls would copy every row.
    plat::DispatchQueue::main()->async([weak, generation, grouped = std::move(grouped)]() mutable {
      if (auto page = weak.lock())
        page->apply(generation, std::move(grouped.dateArray), std::move(grouped.indexArray));
    });
  });
}

void ContactsViewController::loadFailed(std::uint64_t generation) {
  // An outdated failure must not stop the spinner or put the failure text over a load that is
  // still running.
  if (generation != loadGeneration_) return;
  activity_->stopAnimating();
  QYV_endRefreshing(*tableView_);
  emptyView_->reloadWithModel(NoResultViewModel(
      "exclamationmark", IMBundleManager::localizedText("ContactsViewController_Empty_List_LoadFailed"), "",
      ""));
  emptyView_->setAlpha(1);
}

void ContactsViewController::apply(std::uint64_t generation,
                                   std::vector<std::vector<friendCellModel>> sections,
                                   std::vector<std::string> titles) {
  // A newer load has started: its rows are the ones to show.
  if (generation != loadGeneration_) return;
  QYV_endRefreshing(*tableView_);
  // Rows and titles change together and before reloadData, because the table asks for both by the
  // same section number.
  dataArray_ = std::move(sections);
  sectionTitleArray_ = std::move(titles);
  tableView_->reloadData();
  activity_->stopAnimating();
  emptyView_->setAlpha(dataArray_.empty() ? 1 : 0);
}

long ContactsViewController::numberOfSections(plat::TableView&) {
  return static_cast<long>(dataArray_.size());
}

long ContactsViewController::numberOfRows(plat::TableView&, long section) {
  // A section outside the current data counts as having no rows, so the vector is never indexed
  // out of range here.
  if (section < 0 || section >= static_cast<long>(dataArray_.size())) return 0;
  return static_cast<long>(dataArray_[static_cast<std::size_t>(section)].size());
}

std::optional<std::string> ContactsViewController::titleForHeader(plat::TableView&, long section) {
  if (section < 0 || section >= static_cast<long>(sectionTitleArray_.size())) return std::nullopt;
  return sectionTitleArray_[static_cast<std::size_t>(section)];
}

std::vector<std::string> ContactsViewController::sectionIndexTitles(plat::TableView&) {
  // Without sections there is no index strip at all, not even the search entry on its own.
  if (sectionTitleArray_.empty()) return {};
  std::vector<std::string> titles{plat::TableView::kIndexSearch};
  titles.insert(titles.end(), sectionTitleArray_.begin(), sectionTitleArray_.end());
  return titles;
}

long ContactsViewController::sectionForSectionIndexTitle(plat::TableView& table, const std::string&,
                                                         long index) {
  if (index == 0) {
    // The search bar heads the list.
    table.setContentOffset({0, 0}, false);
    return -1;
  }
  // The strip has the search entry in front, so its positions are one ahead of the sections. For
  // sections A, B and C, a touch on B arrives as index 2 and gives section 1.
  return index - 1;
}

plat::TableViewCellPtr ContactsViewController::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<FriendCell>(table.dequeueReusableCell(FriendCell::kReuseIdentifier));
  if (!cell) cell = FriendCell::create();
  const auto& rows = dataArray_[static_cast<std::size_t>(indexPath.section)];
  cell->setModel(rows[static_cast<std::size_t>(indexPath.row)]);
  // The last row of a section has no line below it: with three rows, row 2 satisfies 2 + 1 == 3.
  // The state is set both ways each time because a reused cell may come from another position.
  cell->lineView()->setHidden(indexPath.row + 1 == static_cast<long>(rows.size()));
  std::weak_ptr<ContactsViewController> weak = self();
  // The uid comes in as an argument from the cell, so the handler stays right when the cell is
  // reused for another user.
  cell->block = [weak](std::uint64_t uid) {
    if (auto page = weak.lock()) IMSComponent::triggerAvatarClick(uid, page);
  };
  return cell;
}

void ContactsViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  // Deselects before the range checks, so the highlight goes away even if the row no longer exists
  // in the data.
  table.deselectRow(indexPath, true);
  if (indexPath.section < 0 || indexPath.section >= static_cast<long>(dataArray_.size())) return;
  const auto& rows = dataArray_[static_cast<std::size_t>(indexPath.section)];
  if (indexPath.row < 0 || indexPath.row >= static_cast<long>(rows.size())) return;
  // A copy, not a reference, so the value stays valid even if the rows are replaced while the chat
  // is being opened.
  const std::string uri = rows[static_cast<std::size_t>(indexPath.row)].uri;
  AddressBookChatOpener::openWithUri(self(), uri);
}
