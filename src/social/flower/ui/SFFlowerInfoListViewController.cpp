/*
 * Shows flower records in a table that loads them page by page. viewDidLoad installs the refresh
 * and load-more handlers and begins the first refresh; loadData and loadMoreData both go through
 * load, which fetches on a background queue and hands the result to loaded on the main queue.
 * There rows_ changes and the table is reloaded, and cellForRow passes each record to a reused
 * cell. An avatar tap travels from the cell through its weak delegate to the page, which raises it
 * as an event.
 */
#include "social/flower/ui/SFFlowerInfoListViewController.h"

#include <algorithm>

#include "container/KQPWendel.h"
#include "foundation/ZXUOperationManager.h"
#include "foundation/categories/ZXUImageColor.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextMetrics.h"
#include "social/flower/sdk/SendFlowerManager.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVRefreshControl.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCECircleAvatarView.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {
// A key the skin has no colour for gives black, so labels stay readable without a skin entry.
plat::Color skinColor(const std::string& key) {
  return SFUtil::colorWithKey(key).value_or(plat::Color::blackColor());
}
plat::Color pageBackground() {
  return plat::Color(234 / 255.0, 233 / 255.0, 231 / 255.0);
}
}  // namespace

// --- The cell

std::shared_ptr<SFFlowerInfoListCell> SFFlowerInfoListCell::make() {
  // Cells must come from here: the tap handler needs a weak pointer to the cell, which does not
  // exist yet while the constructor runs. A cell built directly has no avatar tap.
  auto cell = std::make_shared<SFFlowerInfoListCell>();
  // The cell owns the avatar view, which holds the recognizer; a strong capture would make a cycle
  // and the cell would never be freed.
  std::weak_ptr<SFFlowerInfoListCell> weak = cell;
  cell->avatarImageView_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
        if (auto self = weak.lock()) self->handleSingleFingerEvent();
      }));
  return cell;
}

SFFlowerInfoListCell::SFFlowerInfoListCell()
    : plat::TableViewCell(Style::Default, kReuseIdentifier),
      background_(std::make_shared<plat::ImageView>()),
      avatarImageView_(std::make_shared<UCECircleAvatarView>(plat::Rect{0, 0, 46, 46})),
      nameLabel_(std::make_shared<plat::Label>()),
      countBgImageView_(std::make_shared<plat::ImageView>()),
      countLabel_(std::make_shared<plat::Label>()) {
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(plat::Color::clearColor());
  background_->setImage(
      zxu_stretchableImageWithCapInsets(SFUtil::imageNamed("flower_info_list_cell_bg.png"), {1, 2, 0, 0}));
  contentView()->addSubview(background_);
  avatarImageView_->setUserInteractionEnabled(true);
  contentView()->addSubview(avatarImageView_);
  nameLabel_->setTextAlignment(plat::TextAlignment::Left);
  nameLabel_->setBackgroundColor(plat::Color::clearColor());
  nameLabel_->setTextColor(skinColor("newest_flower_rank_userName"));
  nameLabel_->setFont(plat::Font::systemFont(15));
  contentView()->addSubview(nameLabel_);
  countBgImageView_->setImage(SFUtil::imageNamed("flowerlist_count_bg.png"));
  contentView()->addSubview(countBgImageView_);
  countLabel_->setTextAlignment(plat::TextAlignment::Center);
  countLabel_->setTextColor(skinColor("newest_flower_rank_count"));
  countLabel_->setFont(plat::Font::systemFont(13));
  // The label sits inside the badge, so its frame is in badge coordinates and moves with it.
  countBgImageView_->addSubview(countLabel_);
}

// Places the badge right after the name and shortens the name when both do not fit. With a width
// of 320 and a badge of 24, a name may take 320 - 5 - 24 - 10 - 82 = 199. A 60 wide name puts the
// badge at 82 + 60 + 10 = 152; a 300 wide one is cut to 199 and the badge ends at 315, 5 short of
// the edge.
void SFFlowerInfoListCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const plat::Rect box = contentView()->bounds();
  background_->setFrame(box);
  const double middle = box.size.height / 2;
  avatarImageView_->setFrame({20, middle - 23, 46, 46});
  const double nameLeft = 20 + 46 + 16;
  const double nameWidth = plat::TextMetrics::width(nameLabel_->text(), nameLabel_->font());
  // A cell that has no width yet would give a negative number here; the floor of 0 keeps the frame
  // valid.
  const double maxName = std::max(0.0, box.size.width - 5 - badgeWidth_ - 10 - nameLeft);
  nameLabel_->setFrame({nameLeft, middle - 12, std::min(nameWidth, maxName), 24});
  countBgImageView_->setFrame(
      {nameLabel_->frame().origin.x + nameLabel_->frame().size.width + 10, middle - 9, badgeWidth_, 18});
  // Must follow the badge's setFrame, because it reads the bounds that call has just set.
  countLabel_->setFrame(countBgImageView_->bounds());
}

// Setting an equal rank again does nothing, so a table reload does not restart the avatar and name
// lookups of unchanged rows.
void SFFlowerInfoListCell::setRank(const SFRank& rank) {
  if (hasRank_ && SFRank::fields().equal(rank_, rank)) return;
  rank_ = rank;
  hasRank_ = true;
  const std::uint64_t uid = zxu_unsignedLongLongValue(rank.uid);
  avatarImageView_->setAvatarWithUid(uid, SFUtil::imageNamed("sendflower_person_default_avatar"));
  countLabel_->setText(std::to_string(rank.amount));
  const double width = plat::TextMetrics::width(countLabel_->text(), countLabel_->font());
  // The text gets 8 points of padding but the badge never drops below the minimum: a text width of
  // 10 gives 24, a width of 30 gives 38.
  badgeWidth_ = width + 8 > kMinimumBadgeWidth ? width + 8 : kMinimumBadgeWidth;
  UCUserInterface::setTextWithUid(nameLabel_, uid);
  // Badge width and name both feed layoutSubviews, so the frames of the previous record no longer
  // fit.
  setNeedsLayout();
}

// Reads rank_ at the time of the tap, so a reused cell reports the record it shows now. The tap is
// dropped once the delegate is gone.
void SFFlowerInfoListCell::handleSingleFingerEvent() {
  if (auto d = delegate_.lock()) d->onClickAvatar(rank_.uid);
}

// --- The page

std::shared_ptr<plat::Label> SFFlowerInfoListViewController::emptyLabel() {
  // Made once and used again for later empty results; its width is that of the view at the first
  // call.
  if (!emptyLabel_) {
    emptyLabel_ = std::make_shared<plat::Label>(plat::Rect{0, 0, view()->bounds().size.width, 45});
    emptyLabel_->setTextAlignment(plat::TextAlignment::Center);
    emptyLabel_->setTextColor(skinColor("list_no_data"));
    emptyLabel_->setText(SFUtil::localizedString("SendFlower_Label_Title_NoData"));
  }
  return emptyLabel_;
}

void SFFlowerInfoListViewController::viewDidLoad() {
  const auto root = view();
  root->setBackgroundColor(pageBackground());
  table_ = std::make_shared<plat::TableView>(root->bounds());
  table_->setAutoresizingMask(plat::kFlexibleSize);
  table_->setBackgroundColor(plat::Color::clearColor());
  table_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  // Needs a page already owned by a shared_ptr; shared_from_this throws otherwise.
  const auto self = std::static_pointer_cast<SFFlowerInfoListViewController>(shared_from_this());
  table_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  root->addSubview(table_);
  // The page owns the table that keeps these handlers, so they must not own the page in turn.
  std::weak_ptr<SFFlowerInfoListViewController> weak = self;
  QYV_addPullToRefreshWithActionHandler(
      *table_,
      [weak](QYVRefreshControl&) {
        if (auto page = weak.lock()) page->loadData();
      },
      [weak](QYVRefreshControl&) {
        if (auto page = weak.lock()) page->loadMoreData();
      });
  QYV_beginRefreshing(*table_);
}

void SFFlowerInfoListViewController::loadData() {
  load(0);
}

void SFFlowerInfoListViewController::loadMoreData() {
  // The number of rows held is the offset of the next page: after 20 rows the request starts at
  // 20.
  load(rows_.size());
}

void SFFlowerInfoListViewController::load(std::uint64_t offset) {
  std::weak_ptr<SFFlowerInfoListViewController> weak =
      std::static_pointer_cast<SFFlowerInfoListViewController>(shared_from_this());
  // Copied before the switch of queue, so the worker never reads a field of the page.
  const std::uint64_t type = flowerInfoType;
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak, type, offset] {
    plat::Error error;
    const auto itemType = static_cast<std::int64_t>(SFUtil::flowerItemTypeId());
    const auto service = SendFlowerManager::currentManager()->rankFlowerService();
    const auto rows = type == 0 ? service->getReceivedFlowerTimeRankList(offset, kPageSize, itemType, &error)
                                : service->getSendFlowerRankList(offset, kPageSize, itemType, &error);
    ZXUOperationManager::dispatchAsyncMainQueue([weak, offset, rows, error] {
      // The page is locked only here, on the main queue. If it has gone meanwhile, the result is
      // dropped.
      if (auto page = weak.lock()) page->loaded(offset, rows, error);
    });
  });
}

// Offset 0 replaces the rows and any other offset appends to them; a failure leaves them as they
// were.
void SFFlowerInfoListViewController::loaded(std::uint64_t offset,
                                            const std::optional<std::vector<SFRank>>& rows,
                                            const plat::Error& error) {
  // A missing list counts as a failure even when no error is set.
  if (error || !rows) {
    QYVToastHud::instance()->show(true, SFUtil::parseError(error), view());
    table_->reloadData();
    // The failure view is for a first load with nothing to show; rows from an earlier load stay
    // visible instead.
    if (offset == 0 && rows_.empty()) SFUtil::showLoadFailure(*table_, error);
  } else if (offset == 0) {
    rows_ = *rows;
    // The plain view takes away the empty label that an earlier load may have left as footer.
    table_->setTableFooterView(rows_.empty() ? std::static_pointer_cast<plat::View>(emptyLabel())
                                             : std::make_shared<plat::View>());
    // A full page means more may follow. If there are exactly 20 records, the next request brings
    // 0 rows and the append branch then turns loading more off.
    reloadTable(!rows_.empty() && rows_.size() >= kPageSize);
  } else {
    rows_.insert(rows_.end(), rows->begin(), rows->end());
    reloadTable(rows->size() >= kPageSize);
  }
  // Runs after failures too, otherwise the control that started the load would stay in its loading
  // state.
  if (offset == 0)
    QYV_endRefreshing(*table_);
  else
    QYV_endLoadMore(*table_);
}

// False before viewDidLoad and whenever the control or its content view is not found; flag 0 means
// that more may load.
bool SFFlowerInfoListViewController::canLoadMore() const {
  const auto control = table_ ? PullToRefresh::loadMoreControl(*table_) : nullptr;
  const auto content =
      control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr;
  return content && content->loadMoreFlag() == 0;
}

void SFFlowerInfoListViewController::reloadTable(bool moreMayFollow) {
  const auto control = PullToRefresh::loadMoreControl(*table_);
  if (const auto content =
          control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr)
    content->setLoadMoreFlag(moreMayFollow ? 0 : 1);
  table_->reloadData();
}

long SFFlowerInfoListViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(rows_.size());
}

std::optional<double> SFFlowerInfoListViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}

plat::TableViewCellPtr SFFlowerInfoListViewController::cellForRow(plat::TableView& table,
                                                                  plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<SFFlowerInfoListCell>(
      table.dequeueReusableCell(SFFlowerInfoListCell::kReuseIdentifier));
  // The delegate is set only on new cells: reused ones come from this page's own table and still
  // have it.
  if (!cell) {
    cell = SFFlowerInfoListCell::make();
    cell->setDelegate(std::static_pointer_cast<SFFlowerInfoListViewController>(shared_from_this()));
  }
  // A row outside rows_ returns the cell with its previous content rather than reading past the
  // vector.
  if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < rows_.size())
    cell->setRank(rows_[static_cast<std::size_t>(indexPath.row)]);
  return cell;
}

void SFFlowerInfoListViewController::onClickAvatar(const std::string& uid) {
  KQPWendel::instance()->triggerEvent(
      plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(shared_from_this())}}), kAvatarEvent,
      plat::Value::dictionary({{"uid", uid}, {"id", uid}}));
}
