/*
 * Shows one group's notices in a table and lets a user with manage rights post, edit and delete
 * them through GroupsSDK. Paging state is start_, size_ and hasMore_, while aryGroupNotice_ is the
 * copy the table draws from. A change goes to the server first, and the local list and the table
 * are altered in its success callback; a failure leaves both alone and shows a toast. Callbacks
 * hold the page weakly and check tableView_, since they can run before the view is loaded or after
 * the page is gone.
 */
#include "im/ui/groups/detail/GroupNoticeListViewController.h"

#include <algorithm>
#include <cmath>

#include "im/ui/groups/EditInfoViewController.h"
#include "im/ui/groups/GroupsSDK.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"

namespace {

constexpr double kFontSize = 14;
// Cap on a measured text height, applied before heightForRow() adds its padding.
constexpr double kHeightBound = 9999;

std::string T(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

}  // namespace

// Asks for the first page before any view exists, so notices may already be stored when
// viewDidLoad() builds the table. The request reads group_, start_ and size_, so these are set
// first. It also needs the shared_ptr from make_shared, because weakSelf() relies on
// shared_from_this().
std::shared_ptr<GroupNoticeListViewController> GroupNoticeListViewController::initWithGroup(
    const IMSGroup& group, bool hasManageGrade) {
  auto page = std::make_shared<GroupNoticeListViewController>();
  page->group_ = group;
  page->hasManageGrade_ = hasManageGrade;
  page->start_ = 0;
  page->size_ = kPageSize;
  page->loadMoreGroupNotice();
  return page;
}

// Detaches the table, which another owner may keep alive longer than the page, so that it has no
// data source or delegate left to call.
GroupNoticeListViewController::~GroupNoticeListViewController() {
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

const plat::SelectorTable& GroupNoticeListViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    // The name must equal the action string given to the header in viewDidLoad(), colon included,
    // or the tap finds no handler here.
    t.add("rightHeaderButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<GroupNoticeListViewController&>(self).rightHeaderButtonClick();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

// shared_from_this() comes from the base class, hence the downcast. It works only while a
// shared_ptr owns the page, so this must not be called from a constructor or destructor.
std::weak_ptr<GroupNoticeListViewController> GroupNoticeListViewController::weakSelf() {
  return std::static_pointer_cast<GroupNoticeListViewController>(plat::ViewController::shared_from_this());
}

// Without a loaded view there is nothing to show the text over, so the message is dropped, as when
// the first page fails before viewDidLoad().
void GroupNoticeListViewController::toast(const std::string& text) {
  if (isViewLoaded()) QYVToastHud::instance()->show(true, text, view());
}

void GroupNoticeListViewController::viewDidLoad() {
  const auto self =
      std::static_pointer_cast<GroupNoticeListViewController>(plat::ViewController::shared_from_this());
  // The load-more handler hangs on a table that the page owns; a strong capture there could form
  // an ownership cycle and keep both alive.
  const std::weak_ptr<GroupNoticeListViewController> weak = self;
  const auto root = view();
  root->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  root->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  auto header = plat::Value::dictionary(
      {{"title_item",
        plat::Value::dictionary({{"text", T("GroupNoticeListViewController_group_notice_list")}})}});
  // Without manage rights the header gets no right item, so the new-notice editor cannot be opened
  // from it.
  if (hasManageGrade_)
    header.set("right_item", plat::Value::dictionary(
                                 {{"foreground_image", "general_top_icon_writing_normal.png"},
                                  {"foreground_highlighted_image", "general_top_icon_writing_pressed.png"},
                                  {"action", "rightHeaderButtonClick:"}}));
  core_initialNavigationHeader(*this, header);

  tableView_ = std::make_shared<plat::TableView>(root->bounds(), plat::TableView::Style::Plain);
  tableView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  tableView_->setBackgroundColor(plat::Color::clearColor());
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  root->addSubview(tableView_);
  QYV_addPullToLoadMoreWithActionHandler(*tableView_, [weak](QYVRefreshControl&) {
    if (const auto page = weak.lock()) page->loadMoreGroupNotice();
  });
  // Comes after the load-more control is installed: an answer that arrived earlier left its flag
  // only in hasMore_, and this call hands it on.
  applyLoadMoreFlag();
}

void GroupNoticeListViewController::viewWillLayoutSubviews() {
  // The list starts below the navigation bar.
  if (tableView_) qyv_adjustScrollViewInsetsBelowNavigationBar(*this, *tableView_);
}

// Tells the load-more content view whether another page exists: 0 when there is more, 1 when there
// is not. It does nothing until both an answer and a table are there. The answer and viewDidLoad()
// each call it, so they can come in either order.
void GroupNoticeListViewController::applyLoadMoreFlag() {
  if (!tableView_ || !hasMore_) return;
  const auto control = PullToRefresh::loadMoreControl(*tableView_);
  // A missing control, or a content view of another class, ends as null and is skipped.
  const auto content =
      control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr;
  if (content) content->setLoadMoreFlag(*hasMore_ ? 0 : 1);
}

// Asks for size_ notices from offset start_ and appends them. The offset moves only on success,
// and by the page size rather than the number received: 0, then 15, then 30. After a failure
// start_ is unchanged, so the next pull asks for the same page again.
void GroupNoticeListViewController::loadMoreGroupNotice() {
  const auto weak = weakSelf();
  GroupsSDK::shared()->getNoticeByPage(
      group_, start_, size_,
      [weak](const std::vector<IMSGroupNotice>& notices, bool more) {
        const auto page = weak.lock();
        if (!page) return;
        page->start_ += page->size_;
        page->hasMore_ = more;
        page->applyLoadMoreFlag();
        if (page->tableView_) QYV_endLoadMore(*page->tableView_);
        // An empty page has already moved the offset and set the flag; only the append and the
        // reload are skipped.
        if (notices.empty()) return;
        page->aryGroupNotice_.insert(page->aryGroupNotice_.end(), notices.begin(), notices.end());
        if (page->tableView_) page->tableView_->reloadData();
      },
      [weak](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        // The load is ended on failure too, so that the control does not stay in its loading
        // state.
        if (page->tableView_) QYV_endLoadMore(*page->tableView_);
        page->toast(imsdkErrorDescription(error));
      });
}

// Opens the text editor used for both posting and editing, with kNoticeLimit (255) as its limit.
// titleKey is a localization key, not the title itself, and done receives the entered text.
void GroupNoticeListViewController::pushEditor(const std::string& titleKey, const std::string& text,
                                               std::function<bool(const std::string&)> done) {
  auto editor = EditInfoViewController::initWithEditTitle(T(titleKey), text, kNoticeLimit, std::move(done));
  // A notice is written at once, like any free text.
  editor->setType(EditInfoViewController::kTypeFreeText);
  qyv_pushViewController(*this, editor, true, nullptr);
}

void GroupNoticeListViewController::rightHeaderButtonClick() {
  // The right is checked again because the method is public and can be called without the button.
  if (!hasManageGrade_) return;
  const auto weak = weakSelf();
  pushEditor("GroupChatManageViewController_announce_new_notice", "", [weak](const std::string& text) {
    const auto page = weak.lock();
    if (!page) return true;
    GroupsSDK::shared()->postNotice(
        page->group_, text,
        [weak](const IMSGroupNotice& notice) {
          const auto page = weak.lock();
          if (!page) return;
          // With start_ at 15, the notice that stood at offset 15 now stands at 16, which is where
          // the next page must begin.
          page->aryGroupNotice_.insert(page->aryGroupNotice_.begin(), notice);
          // The server's list grew at its head: the next page starts one further on.
          ++page->start_;
          if (page->tableView_) page->tableView_->reloadData();
        },
        [weak](const plat::Error& error) {
          if (const auto page = weak.lock()) page->toast(imsdkErrorDescription(error));
        });
    // Returned before the server has answered, so a refusal shows up later as a toast on this
    // page.
    return true;
  });
}

long GroupNoticeListViewController::numberOfSections(plat::TableView& /*table*/) {
  return 1;
}

long GroupNoticeListViewController::numberOfRows(plat::TableView& /*table*/, long /*section*/) {
  return static_cast<long>(aryGroupNotice_.size());
}

// Fixed styling is set once, when the cell is made. Text and accessory are set on later calls as
// well, because a reused cell still carries those of its former row.
plat::TableViewCellPtr GroupNoticeListViewController::cellForRow(plat::TableView& table,
                                                                 plat::IndexPath indexPath) {
  auto cell = table.dequeueReusableCell(kCellIdentifier);
  if (!cell) {
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(plat::Color::clearColor());
    const auto label = cell->textLabel();
    label->setTextAlignment(plat::TextAlignment::Left);
    label->setFont(plat::Font::systemFont(kFontSize));
    label->setNumberOfLines(0);
    label->setTextColor(IMBundleManager::colorWithKey("color_1"));
    label->setHighlightedTextColor(IMBundleManager::colorWithKey("color_7"));
  }
  // A negative row becomes a huge unsigned value, so the single upper check rejects it too.
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < aryGroupNotice_.size()) cell->textLabel()->setText(aryGroupNotice_[row].content);
  cell->setAccessoryType(hasManageGrade_ ? plat::TableViewCell::AccessoryType::DisclosureIndicator
                                         : plat::TableViewCell::AccessoryType::None);
  return cell;
}

// Measures the text at kTextWidth (300) and adds 20 of padding, with 44 as the least height. A
// text 16 high gives 36 and so 44; one 50 high gives 70. The font must stay the same as in
// cellForRow(), or the row will not fit its text.
std::optional<double> GroupNoticeListViewController::heightForRow(plat::TableView& /*table*/,
                                                                  plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= aryGroupNotice_.size()) return kMinimumRowHeight;
  const auto size = plat::TextMetrics::boundingSize(aryGroupNotice_[row].content,
                                                    plat::Font::systemFont(kFontSize), kTextWidth);
  return std::max(kMinimumRowHeight, std::min(size.height, kHeightBound) + 20);
}

void GroupNoticeListViewController::didSelectRow(plat::TableView& /*table*/, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (!hasManageGrade_ || row >= aryGroupNotice_.size()) return;
  // A copy, because the vector can change or reallocate while the editor is open and a reference
  // into it could dangle.
  const IMSGroupNotice notice = aryGroupNotice_[row];
  const auto weak = weakSelf();
  pushEditor("GroupNoticeListViewController_edit_notice", notice.content,
             [weak, notice](const std::string& text) {
               GroupsSDK::shared()->modifyGroupNotice(
                   notice, text,
                   [weak](const IMSGroupNotice& changed) {
                     const auto page = weak.lock();
                     if (!page) return;
                     // The row is found again by id: the list may have moved while the editor was open.
                     for (std::size_t i = 0; i < page->aryGroupNotice_.size(); ++i)
                       if (page->aryGroupNotice_[i].noticeId == changed.noticeId) {
                         // Only the text is taken from the answer; the other fields of the stored
                         // notice stay. If the id is no longer in the list, nothing changes.
                         page->aryGroupNotice_[i].content = changed.content;
                         if (page->tableView_)
                           page->tableView_->reloadRows({{0, static_cast<long>(i)}},
                                                        plat::TableView::RowAnimation::None);
                         break;
                       }
                   },
                   [weak](const plat::Error& error) {
                     if (const auto page = weak.lock()) page->toast(imsdkErrorDescription(error));
                   });
               return true;
             });
}

bool GroupNoticeListViewController::canEditRow(plat::TableView& /*table*/, plat::IndexPath /*indexPath*/) {
  return hasManageGrade_;
}

// Works with canEditRow(): both depend on hasManageGrade_, so other users are offered no deletion.
plat::TableViewCell::EditingStyle GroupNoticeListViewController::editingStyleForRow(
    plat::TableView& /*table*/, plat::IndexPath /*indexPath*/) {
  return hasManageGrade_ ? plat::TableViewCell::EditingStyle::Delete
                         : plat::TableViewCell::EditingStyle::None;
}

std::string GroupNoticeListViewController::titleForDeleteConfirmation(plat::TableView& /*table*/,
                                                                      plat::IndexPath /*indexPath*/) {
  return T("RecentCell_btn_Title_Delete");
}

// Deletes on the server first and removes the row once that succeeds. The right, the style and the
// row are checked before anything is sent.
void GroupNoticeListViewController::commitEditingStyle(plat::TableView& /*table*/,
                                                       plat::TableViewCell::EditingStyle style,
                                                       plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (!hasManageGrade_ || style != plat::TableViewCell::EditingStyle::Delete || row >= aryGroupNotice_.size())
    return;
  // The id is kept rather than the row, because a post or another deletion can shift the rows
  // before the answer comes.
  const auto noticeId = aryGroupNotice_[row].noticeId;
  const auto weak = weakSelf();
  GroupsSDK::shared()->deleteGroupNotice(
      group_, noticeId,
      [weak, noticeId] {
        const auto page = weak.lock();
        if (!page) return;
        const auto found = std::find_if(page->aryGroupNotice_.begin(), page->aryGroupNotice_.end(),
                                        [&](const IMSGroupNotice& n) { return n.noticeId == noticeId; });
        // If the notice has already left the list, start_ must not be moved for it a second time.
        if (found == page->aryGroupNotice_.end()) return;
        // With start_ at 15, the notice at offset 15 moves to 14 and opens the next page. start_
        // is unsigned, so the check below keeps zero from wrapping round.
        page->aryGroupNotice_.erase(found);
        // The server's list shrank before the next page: that page starts one earlier.
        if (page->start_ > 0) --page->start_;
        if (page->tableView_) page->tableView_->reloadData();
      },
      [weak](const plat::Error& error) {
        if (const auto page = weak.lock()) page->toast(imsdkErrorDescription(error));
      });
}
