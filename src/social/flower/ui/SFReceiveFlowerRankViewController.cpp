/*
 * Pages through the received-flower ranking and lays it out in three sections of cells, each cell
 * a face with a strip of name and count over its lower edge. A refresh or load-more handler calls
 * load with an offset, the rows are fetched on the global queue, and loaded merges them into rows_
 * on the main queue and reloads the grid. The data source methods work from the size of rows_
 * alone, so numberOfSections, numberOfItems and rankIndex must keep to the same split of one, two
 * and the rest.
 */
#include "social/flower/ui/SFReceiveFlowerRankViewController.h"

#include <cmath>

#include "container/KQPWendel.h"
#include "foundation/ZXUOperationManager.h"
#include "foundation/categories/ZXUImageColor.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "social/flower/sdk/SendFlowerManager.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVRefreshControl.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {
// A key without a colour gives black, so callers need not handle an absent value.
plat::Color skinColor(const std::string& key) {
  return SFUtil::colorWithKey(key).value_or(plat::Color::blackColor());
}
}  // namespace

// --- The cell

SFRankCollectionViewCell::SFRankCollectionViewCell(plat::Rect frame)
    : plat::CollectionViewCell(frame),
      avatarImageView_(std::make_shared<plat::ImageView>()),
      strip_(std::make_shared<plat::ImageView>()),
      flower_(std::make_shared<plat::ImageView>()),
      countLabel_(std::make_shared<plat::Label>()),
      nameLabel_(std::make_shared<plat::Label>()) {
  // The tiles are not square: the face fills its tile, cut rather than stretched.
  avatarImageView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  avatarImageView_->setClipsToBounds(true);
  contentView()->addSubview(avatarImageView_);
  strip_->setImage(
      zxu_stretchableImageWithCapInsets(SFUtil::imageNamed("flower_rank_list_image_bg.png"), {0, 2, 0, 0}));
  contentView()->addSubview(strip_);
  flower_->setImage(SFUtil::imageNamed("rank_list_flower.png"));
  // The flower and both labels are children of the strip, so layoutSubviews gives their frames in
  // strip coordinates, not in those of the cell.
  strip_->addSubview(flower_);
  countLabel_->setFont(plat::Font::systemFont(12));
  countLabel_->setTextColor(skinColor("mostest_flower_rank_count"));
  countLabel_->setBackgroundColor(plat::Color::clearColor());
  strip_->addSubview(countLabel_);
  nameLabel_->setFont(plat::Font::systemFont(12));
  nameLabel_->setTextColor(skinColor("mostest_flower_rank_userName"));
  nameLabel_->setBackgroundColor(plat::Color::clearColor());
  nameLabel_->setTextAlignment(plat::TextAlignment::Right);
  strip_->addSubview(nameLabel_);
}

// Fills the strip from right to left. In a cell 103 wide the flower starts at 86; a count 20 wide
// then starts at 61, and the name gets the 56 points from 0, which leaves 5 between neighbours.
void SFRankCollectionViewCell::layoutSubviews() {
  plat::CollectionViewCell::layoutSubviews();
  const plat::Rect box = contentView()->bounds();
  avatarImageView_->setFrame(box);
  strip_->setFrame({0, box.size.height - 30, box.size.width, 30});
  const double width = box.size.width;
  flower_->setFrame({width - 5 - 12, 30 - 5 - 12, 12, 12});
  // The count keeps its width; the name gives way.
  const double count = plat::TextMetrics::width(countLabel_->text(), countLabel_->font());
  const double countLeft = std::max(0.0, flower_->frame().origin.x - 5 - count);
  countLabel_->setFrame({countLeft, 30 - 5 - 12, count, 12});
  nameLabel_->setFrame({0, 30 - 5 - 12, std::max(0.0, countLeft - 5), 12});
}

// --- The page

std::shared_ptr<plat::Label> SFReceiveFlowerRankViewController::emptyLabel() {
  // Built on first use and hidden from the start, so the page does not claim there is no data
  // before a load has answered.
  if (!emptyLabel_) {
    emptyLabel_ = std::make_shared<plat::Label>(plat::Rect{0, 0, view()->bounds().size.width, 45});
    emptyLabel_->setTextAlignment(plat::TextAlignment::Center);
    emptyLabel_->setTextColor(skinColor("list_no_data"));
    emptyLabel_->setText(SFUtil::localizedString("SendFlower_Label_Title_NoData"));
    emptyLabel_->setHidden(true);
  }
  return emptyLabel_;
}

// The width left after the gaps, shared by the items on a line: section s holds s + 1 items and so
// has s + 2 gaps of 2.5, counting both insets. On a screen 320 wide this gives 315, 156.25 and
// 103.33. These gaps must match the insets and spacing set in viewDidLoad.
double SFReceiveFlowerRankViewController::itemWidth(long section) {
  if (itemWidthDict_.empty()) {
    const double W = plat::Screen::main().bounds().size.width;
    for (int s = 0; s < 3; ++s)
      itemWidthDict_["section" + std::to_string(s)] = (W - 2.5 * (s + 2)) / (s + 1);
  }
  const auto found = itemWidthDict_.find("section" + std::to_string(section));
  // Fractions are dropped, 156.25 to 156, so that a line of items cannot add up to more than the
  // screen. An unknown section gets 0.
  return found == itemWidthDict_.end() ? 0 : std::trunc(found->second);
}

void SFReceiveFlowerRankViewController::viewDidLoad() {
  auto layout = std::make_shared<plat::CollectionViewFlowLayout>();
  layout->sectionInset = {1.25, 2.5, 1.25, 2.5};
  layout->minimumInteritemSpacing = 2.5;
  layout->minimumLineSpacing = 2.5;
  collectionView_ = std::make_shared<plat::CollectionView>(view()->bounds(), layout);
  collectionView_->setAutoresizingMask(plat::kFlexibleSize);
  collectionView_->setBackgroundColor(plat::Color(234 / 255.0, 233 / 255.0, 231 / 255.0));
  collectionView_->setAlwaysBounceVertical(true);
  collectionView_->registerCellClass<SFRankCollectionViewCell>(kCellIdentifier);
  const auto self = std::static_pointer_cast<SFReceiveFlowerRankViewController>(shared_from_this());
  collectionView_->setDataSource(std::static_pointer_cast<plat::CollectionViewDataSource>(self));
  collectionView_->setDelegate(std::static_pointer_cast<plat::CollectionViewDelegate>(self));
  view()->addSubview(collectionView_);
  collectionView_->addSubview(emptyLabel());
  // The handlers are stored with the collection view, which the page owns, so a strong pointer
  // here would keep the page alive in a cycle.
  std::weak_ptr<SFReceiveFlowerRankViewController> weak = self;
  QYV_addPullToRefreshWithActionHandler(
      *collectionView_,
      [weak](QYVRefreshControl&) {
        if (auto page = weak.lock()) page->loadData();
      },
      [weak](QYVRefreshControl&) {
        if (auto page = weak.lock()) page->loadMoreData();
      });
  // Nothing here calls loadData directly. The first page is left to the refresh handler, so this
  // has to follow its registration.
  QYV_beginRefreshing(*collectionView_);
}

void SFReceiveFlowerRankViewController::loadData() {
  load(0);
}

void SFReceiveFlowerRankViewController::loadMoreData() {
  // The number of rows held is the offset of the next one: with 20 loaded, the next request starts
  // at 20.
  load(rows_.size());
}

void SFReceiveFlowerRankViewController::load(std::uint64_t offset) {
  std::weak_ptr<SFReceiveFlowerRankViewController> weak =
      std::static_pointer_cast<SFReceiveFlowerRankViewController>(shared_from_this());
  // The page is held weakly during the request, so it can go away meanwhile and the answer is then
  // dropped. rows_ is changed only after the hop back to the main queue.
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak, offset] {
    plat::Error error;
    const auto rows = SendFlowerManager::currentManager()->rankFlowerService()->getReceivedFlowerRankList(
        offset, kPageSize, static_cast<std::int64_t>(SFUtil::flowerItemTypeId()), &error);
    ZXUOperationManager::dispatchAsyncMainQueue([weak, offset, rows, error] {
      if (auto page = weak.lock()) page->loaded(offset, rows, error);
    });
  });
}

void SFReceiveFlowerRankViewController::loaded(std::uint64_t offset,
                                               const std::optional<std::vector<SFRank>>& rows,
                                               const plat::Error& error) {
  // A result without rows counts as a failure even if no error was set. Rows already loaded stay
  // on screen.
  if (error || !rows) {
    QYVToastHud::instance()->show(true, SFUtil::parseError(error), view());
    collectionView_->reloadData();
    // With nothing to show, the failure view takes the place of the empty label, since a failed
    // load does not mean an empty ranking.
    if (offset == 0 && rows_.empty()) {
      emptyLabel()->setHidden(true);
      SFUtil::showLoadFailure(*collectionView_, error);
    }
  } else if (offset == 0) {
    QYVLoadFailureView::removeFrom(*collectionView_);
    rows_ = *rows;
    emptyLabel()->setHidden(!rows_.empty());
    // A full page suggests that more rows exist: 20 rows keep load-more on, 13 turn it off. If the
    // ranking ends exactly at 20, the next page comes back empty and turns it off then.
    reloadCollectionView(!rows_.empty() && rows_.size() >= kPageSize);
  } else {
    rows_.insert(rows_.end(), rows->begin(), rows->end());
    // Judged by the size of the new page, not the total: 20 rows plus a page of 5 makes 25, yet
    // nothing more is to come.
    reloadCollectionView(rows->size() >= kPageSize);
  }
  // Runs after success and failure alike, so the control does not keep spinning when a request
  // fails.
  if (offset == 0)
    QYV_endRefreshing(*collectionView_);
  else
    QYV_endLoadMore(*collectionView_);
}

// Flag 0 means that more may follow. Before viewDidLoad, or without a load-more control, the
// answer is false.
bool SFReceiveFlowerRankViewController::canLoadMore() const {
  const auto control = collectionView_ ? PullToRefresh::loadMoreControl(*collectionView_) : nullptr;
  const auto content =
      control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr;
  return content && content->loadMoreFlag() == 0;
}

void SFReceiveFlowerRankViewController::reloadCollectionView(bool moreMayFollow) {
  const auto control = PullToRefresh::loadMoreControl(*collectionView_);
  if (const auto content =
          control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr)
    content->setLoadMoreFlag(moreMayFollow ? 0 : 1);
  collectionView_->reloadData();
}

// Sections appear as they get rows: 1 row gives one section, 2 or 3 give two, 4 or more give
// three.
long SFReceiveFlowerRankViewController::numberOfSections(plat::CollectionView&) {
  const std::size_t n = rows_.size();
  return n == 0 ? 0 : n == 1 ? 1 : n <= 3 ? 2 : 3;
}

long SFReceiveFlowerRankViewController::numberOfItems(plat::CollectionView&, long section) {
  const long n = static_cast<long>(rows_.size());
  if (n == 0) return 0;
  if (section == 0) return 1;
  // With two rows the second place stands alone on its line. With 7 rows the sections hold 1, 2
  // and 4 items.
  if (section == 1) return n == 2 ? 1 : 2;
  return std::max(0L, n - 3);
}

// Adds the number of rows in the sections before: section 2, row 4 is index 7, the eighth place.
std::size_t SFReceiveFlowerRankViewController::rankIndex(plat::IndexPath indexPath) {
  static constexpr long kFirst[] = {0, 1, 3};
  const long section = std::clamp(indexPath.section, 0L, 2L);
  return static_cast<std::size_t>(indexPath.row + kFirst[section]);
}

plat::CollectionViewCellPtr SFReceiveFlowerRankViewController::cellForItem(plat::CollectionView& view,
                                                                           plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<SFRankCollectionViewCell>(
      view.dequeueReusableCell(kCellIdentifier, indexPath));
  const std::size_t index = rankIndex(indexPath);
  // An index past the rows returns the cell unfilled instead of reading beyond the vector.
  if (!cell || index >= rows_.size()) return cell;
  const SFRank& rank = rows_[index];
  const std::uint64_t uid = zxu_unsignedLongLongValue(rank.uid);
  // The larger tiles of the first two sections ask for a 640 avatar, the small ones for 160.
  cell->avatarSize = indexPath.section < 2 ? 640 : 160;
  UCUserInterface::setAvatarWithUid(cell->avatarImageView(), uid,
                                    SFUtil::imageNamed("sendflower_person_default_avatar"), cell->avatarSize,
                                    nullptr, nullptr);
  cell->countLabel()->setText(std::to_string(rank.amount));
  UCUserInterface::setTextWithUid(cell->nameLabel(), uid);
  // The strip is laid out from the width of the count text, so a reused cell needs a new layout
  // once its text changes.
  cell->setNeedsLayout();
  return cell;
}

// With a width of 315 the first place is 189 high, and a 156 wide tile in section 1 is 109.2 high;
// the rest are square.
std::optional<plat::Size> SFReceiveFlowerRankViewController::sizeForItem(plat::CollectionView&,
                                                                         plat::IndexPath indexPath) {
  const double width = itemWidth(indexPath.section);
  const double height = indexPath.section == 0 ? width * 0.6 : indexPath.section == 1 ? width * 0.7 : width;
  return plat::Size{width, height};
}

void SFReceiveFlowerRankViewController::didSelectItem(plat::CollectionView&, plat::IndexPath indexPath) {
  const std::size_t index = rankIndex(indexPath);
  if (index >= rows_.size()) return;
  const std::string uid = rows_[index].uid;
  KQPWendel::instance()->triggerEvent(
      plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(shared_from_this())}}), kAvatarEvent,
      plat::Value::dictionary({{"uid", uid}, {"id", uid}}));
}
