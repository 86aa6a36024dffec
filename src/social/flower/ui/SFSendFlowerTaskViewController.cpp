/*
 * Offers a random handful of the organisation's members to send flowers to. The member list is
 * divided into blocks whose offsets are shuffled; a load fetches the block at randomOffsetIndex_,
 * lets pick choose from it, and hands the choice to the main queue, where it replaces userArray_.
 * The refresh button moves on to the next block, and the offsets are shuffled anew once they are
 * used up. Taps in a cell go through its weak delegate to the page, which opens the send page or
 * raises the avatar event, and a success notification redraws the cell of the person named.
 */
#include "social/flower/ui/SFSendFlowerTaskViewController.h"

#include <algorithm>

#include "container/KQPSkin.h"
#include "container/KQPWendel.h"
#include "foundation/ZXUOperationManager.h"
#include "foundation/categories/ZXUArrayHelper.h"
#include "foundation/categories/ZXUDictionaryHelper.h"
#include "foundation/categories/ZXUImageColor.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {
plat::Color skinColor(const std::string& key) {
  return SFUtil::colorWithKey(key).value_or(plat::Color::blackColor());
}
// Any missing link on the way, from the current user to the organisation, gives null, so callers
// have one check to make.
std::shared_ptr<UCOrganization> organisation() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->getOrganization() : nullptr;
}
}  // namespace

// --- The cell

SFSendFlowerTaskCollectionCell::SFSendFlowerTaskCollectionCell(plat::Rect frame)
    : plat::CollectionViewCell(frame),
      bgImageView_(std::make_shared<plat::ImageView>()),
      avatarImageView_(std::make_shared<plat::ImageView>()),
      nameLabel_(std::make_shared<plat::Label>()),
      nodeLabel_(std::make_shared<plat::Label>()),
      sendButton_(std::make_shared<plat::Button>()) {
  contentView()->addSubview(bgImageView_);
  // The avatar must accept touches for the tap recognizer that wire adds to it.
  avatarImageView_->setUserInteractionEnabled(true);
  contentView()->addSubview(avatarImageView_);
  nameLabel_->setTextColor(skinColor("send_flower_task_userName"));
  nameLabel_->setFont(plat::Font::systemFont(16));
  nameLabel_->setAdjustsFontSizeToFitWidth(true);
  nameLabel_->setMinimumScaleFactor(0.8125);
  nameLabel_->setTextAlignment(plat::TextAlignment::Center);
  contentView()->addSubview(nameLabel_);
  nodeLabel_->setTextColor(skinColor("send_flower_task_orgName"));
  nodeLabel_->setFont(plat::Font::systemFont(12));
  nodeLabel_->setTextAlignment(plat::TextAlignment::Center);
  contentView()->addSubview(nodeLabel_);
  sendButton_->setImage(SFUtil::imageNamed("send_flower_task_btn_nomal.png"));
  sendButton_->setImage(SFUtil::imageNamed("send_flower_task_btn_touch.png"), plat::kStateHighlighted);
  contentView()->addSubview(sendButton_);
}

// Connects the taps at the first layout, because shared_from_this cannot be used in the
// constructor. The flag matters as layout runs many times: without it the button would gain
// another target on each pass and one tap would call onSend repeatedly.
void SFSendFlowerTaskCollectionCell::wire() {
  if (wired_) return;
  wired_ = true;
  std::weak_ptr<SFSendFlowerTaskCollectionCell> weak =
      std::static_pointer_cast<SFSendFlowerTaskCollectionCell>(shared_from_this());
  avatarImageView_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
        if (auto self = weak.lock()) self->handleSingleFingerEvent();
      }));
  sendButton_->addTarget(
      [weak](plat::Control&) {
        if (auto self = weak.lock()) self->onSend();
      },
      plat::kTouchUpInside);
}

// Stacks the parts from the top but pins the button to the bottom. In a cell of 100 by 190 the
// face is 87 square and ends at 94, the name spans 99 to 119, the unit 122 to 137, and the button
// 145 to 181.
void SFSendFlowerTaskCollectionCell::layoutSubviews() {
  wire();
  plat::CollectionViewCell::layoutSubviews();
  const plat::Rect box = contentView()->bounds();
  bgImageView_->setFrame(box);
  const double side = std::max(0.0, box.size.width - 13);
  avatarImageView_->setFrame({6, 7, side, side});
  nameLabel_->setFrame({6, 7 + side + 5, side, 20});
  nodeLabel_->setFrame({6, 7 + side + 5 + 20 + 3, side, 15});
  sendButton_->setFrame({(box.size.width - 36) / 2, box.size.height - 9 - 36, 36, 36});
}

void SFSendFlowerTaskCollectionCell::setUserName(const std::string& name) {
  if (name == userName_) return;
  userName_ = name;
  nameLabel_->setText(name);
}

// Reports the person the cell was last filled with, so uid and name have to be set together
// whenever the cell is reused.
void SFSendFlowerTaskCollectionCell::onSend() {
  if (auto d = delegate_.lock()) d->onSendFlower(uid, userName_);
}

void SFSendFlowerTaskCollectionCell::handleSingleFingerEvent() {
  if (auto d = delegate_.lock()) d->onClickAvatar(uid);
}

// --- The page

SFSendFlowerTaskViewController::MemberSource SFSendFlowerTaskViewController::organisationMembers() {
  // Without an organisation the count is -1, which blockOffsets turns into the single offset 0,
  // and the members are absent rather than an empty list.
  return {[] {
            const auto org = organisation();
            return org ? org->getOrganizationAllUsersCount() : std::int64_t{-1};
          },
          [](std::int64_t size, std::uint64_t page,
             plat::Error* error) -> std::optional<std::vector<std::shared_ptr<UCUser>>> {
            const auto org = organisation();
            if (!org) return std::nullopt;
            return org->getAllUserWithSize(size, page, error);
          }};
}

SFSendFlowerTaskViewController::~SFSendFlowerTaskViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Three cells to a line: the 20 points cover the two insets of 5 and two gaps of 1, with 8 to
// spare. A width of 320 gives 100 by 190. A width of 375 gives about 118.3 by 208.3; the height
// grows with the width because the face is square, which keeps the space above the button.
plat::Size SFSendFlowerTaskViewController::cellSize() {
  const double w = (plat::Screen::main().bounds().size.width - 20) / 3;
  return {w, w <= 100 ? 190 : 190 + (w - 100)};
}

// The start of each block, including a shorter last one. If a block held 50, then 120 members
// would give 0, 50 and 100, while 100 members would give 0 and 50. The result is never empty, even
// for a total of 0 or -1, and loadData relies on that when it indexes the list.
std::vector<std::int64_t> SFSendFlowerTaskViewController::blockOffsets(std::int64_t total) {
  if (total <= kBlockSize) return {0};
  std::vector<std::int64_t> offsets;
  const std::int64_t blocks = total / kBlockSize;
  for (std::int64_t i = 0; i < blocks; ++i)
    offsets.push_back(i * kBlockSize);
  if (blocks * kBlockSize < total) offsets.push_back(blocks * kBlockSize);
  return offsets;
}

// Takes the first kMaxShown of a shuffled copy and leaves out the signed-in user. The result holds
// no null entries, so cellForItem can use its users without a check.
std::vector<std::shared_ptr<UCUser>> SFSendFlowerTaskViewController::pick(
    std::vector<std::shared_ptr<UCUser>> members, std::uint64_t self) {
  members = zxu_shuffleArray(std::move(members));
  std::size_t n = std::min(members.size(), kMaxShown);
  std::vector<std::shared_ptr<UCUser>> chosen;
  for (std::size_t i = 0; i < n && i < members.size(); ++i) {
    if (!members[i]) continue;
    if (members[i]->uid() == self) {
      // Skipping the user would leave one person too few, so the window grows by one if there are
      // more members to draw on. With a limit of 9, 12 members and the user at index 3, indexes 0
      // to 9 are read and 9 people remain. In a list within the limit everyone is already covered.
      if (members.size() > kMaxShown) ++n;
      continue;
    }
    chosen.push_back(members[i]);
  }
  return zxu_shuffleArray(std::move(chosen));
}

void SFSendFlowerTaskViewController::viewDidLoad() {
  const auto root = view();
  root->setBackgroundColor(plat::Color(234 / 255.0, 233 / 255.0, 231 / 255.0));
  navigationItem().setTitle(SFUtil::localizedString("SFSendFlowerTaskViewController_Title"));
  qyv_setLeftBarButtonItemWithImage(*this, KQPSkin::imageNamed("navigationbar_backitem_image.png"), {},
                                    nullptr);

  // The button and the observer keep their handlers for as long as they live, so they hold the
  // page weakly and do not prolong its life.
  std::weak_ptr<SFSendFlowerTaskViewController> weak =
      std::static_pointer_cast<SFSendFlowerTaskViewController>(shared_from_this());
  refreshButton_ = std::make_shared<plat::Button>(plat::Rect{0, 0, 44, 30});
  refreshButton_->titleLabel()->setFont(plat::Font::systemFont(13));
  refreshButton_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
  refreshButton_->titleLabel()->setMinimumScaleFactor(0.6153846153846154);
  refreshButton_->setTitle(SFUtil::localizedString("SFSendFlowerTaskViewController_Button_Refresh"));
  refreshButton_->setBackgroundImage(SFUtil::imageNamed("sendflower_topnav_btn_bg.png"));
  refreshButton_->addTarget(
      [weak](plat::Control&) {
        if (auto self = weak.lock()) self->loadData();
      },
      plat::kTouchUpInside);
  navigationItem().setRightBarButtonItem(std::make_shared<plat::BarButtonItem>(refreshButton_));

  auto layout = std::make_shared<plat::CollectionViewFlowLayout>();
  layout->sectionInset = {5, 5, 5, 5};
  layout->minimumInteritemSpacing = 1;
  layout->minimumLineSpacing = 1;
  // The page's view fills the screen under the bars; the grid starts below them.
  constexpr double kBarsHeight = 64;
  const plat::Rect bounds = root->bounds();
  collectionView_ = std::make_shared<plat::CollectionView>(
      plat::Rect{{0, kBarsHeight}, {bounds.size.width, std::max(0.0, bounds.size.height - kBarsHeight)}},
      layout);
  collectionView_->setAutoresizingMask(plat::kFlexibleSize);
  collectionView_->setBackgroundColor(plat::Color::clearColor());
  collectionView_->setAlwaysBounceVertical(true);
  collectionView_->registerCellClass<SFSendFlowerTaskCollectionCell>(
      SFSendFlowerTaskCollectionCell::kReuseIdentifier);
  const auto self = weak.lock();
  collectionView_->setDataSource(std::static_pointer_cast<plat::CollectionViewDataSource>(self));
  collectionView_->setDelegate(std::static_pointer_cast<plat::CollectionViewDelegate>(self));
  root->addSubview(collectionView_);

  plat::NotificationCenter::defaultCenter()->addObserver(
      self, "sf_notification_send_flower_success", [weak](const plat::Notification& notification) {
        if (auto page = weak.lock()) page->handleNotify_sendFlowerSuccess(notification);
      });
  // Comes last because the load's completion uses collectionView_, and the loading toast needs the
  // view.
  loadData();
}

void SFSendFlowerTaskViewController::randomSendFlowerUserOffset() {
  // A source without a count function is treated as having an unknown total, which gives one block
  // at offset 0. Resetting the index is left to the caller.
  randomOffsetArray_ = zxu_shuffleArray(blockOffsets(source_.count ? source_.count() : -1));
}

void SFSendFlowerTaskViewController::loadData() {
  // Taps on refresh during a load are ignored. The flag is set and cleared on the main thread, and
  // it is what keeps two loads from working on the offsets at once.
  if (loading_) return;
  loading_ = true;
  QYVToastHud::instance()->showWithLable(
      true, SFUtil::localizedString("SFFlowerMessageViewController_MBP_Loading"), "", view());
  std::weak_ptr<SFSendFlowerTaskViewController> weak =
      std::static_pointer_cast<SFSendFlowerTaskViewController>(shared_from_this());
  // The offsets are touched only by the one load under way (the refresh waits for it).
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak] {
    auto page = weak.lock();
    if (!page) return;
    // True on the first load and again when the last block has been shown, so each block has its
    // turn before any comes up a second time.
    if (page->randomOffsetArray_.empty() || page->randomOffsetIndex_ >= page->randomOffsetArray_.size()) {
      page->randomSendFlowerUserOffset();
      page->randomOffsetIndex_ = 0;
    }
    const std::int64_t offset = page->randomOffsetArray_[page->randomOffsetIndex_];
    const MemberSource source = page->source_;
    // Gives up the strong pointer before the slow request, so that a closed page is not kept alive
    // by it. The offset and the source have been copied for that reason.
    page.reset();
    plat::Error error;
    const auto members =
        source.members ? source.members(kBlockSize, static_cast<std::uint64_t>(offset / kBlockSize), &error)
                       : std::nullopt;
    const auto chosen =
        members ? pick(*members, SFUtil::signedInUid()) : std::vector<std::shared_ptr<UCUser>>{};
    ZXUOperationManager::dispatchAsyncMainQueue([weak, chosen, error] {
      auto page = weak.lock();
      if (!page) return;
      // Cleared before the error checks, since a failed load must leave the refresh button
      // working.
      page->loading_ = false;
      QYVToastHud::instance()->hide(true, page->view());
      if (error) {
        // With nobody to show, the page says why in place of the people and loads them again on
        // request, where a toast alone left it blank.
        if (page->userArray_.empty()) {
          SFUtil::showLoadFailure(*page->collectionView_, error, [weak] {
            if (const auto shown = weak.lock()) shown->loadData();
          });
          return;
        }
        // People already shown stay on the page, and the failure is only mentioned in a toast.
        QYVToastHud::instance()->show(true, SFUtil::parseError(error), page->view());
        return;
      }
      QYVLoadFailureView::removeFrom(*page->collectionView_);
      // Advanced only on success, so after a failure the next load asks for the same block again.
      ++page->randomOffsetIndex_;
      page->userArray_ = chosen;
      page->collectionView_->reloadData();
    });
  });
}

void SFSendFlowerTaskViewController::handleNotify_sendFlowerSuccess(const plat::Notification& notification) {
  const auto text = zxu_safeStringObjectForKey(notification.object, "uid");
  const std::uint64_t uid = text ? zxu_unsignedLongLongValue(*text) : 0;
  // Only cells on screen need a redraw. Others read the sent state when cellForItem fills them.
  for (const auto& visible : collectionView_->visibleCells()) {
    auto cell = std::dynamic_pointer_cast<SFSendFlowerTaskCollectionCell>(visible);
    if (!cell || cell->uid != uid) continue;
    // Reloading the item sends it through cellForItem again, which picks the background for the
    // sent state.
    if (const auto path = collectionView_->indexPathForCell(*cell)) collectionView_->reloadItems({*path});
    return;
  }
}

long SFSendFlowerTaskViewController::numberOfItems(plat::CollectionView&, long) {
  return static_cast<long>(userArray_.size());
}

plat::CollectionViewCellPtr SFSendFlowerTaskViewController::cellForItem(plat::CollectionView& view,
                                                                        plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<SFSendFlowerTaskCollectionCell>(
      view.dequeueReusableCell(SFSendFlowerTaskCollectionCell::kReuseIdentifier, indexPath));
  // A row outside the list returns the cell unfilled rather than reading past the vector.
  if (!cell || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= userArray_.size()) return cell;
  const auto& user = userArray_[static_cast<std::size_t>(indexPath.row)];
  cell->setDelegate(std::static_pointer_cast<SFSendFlowerTaskViewController>(shared_from_this()));
  cell->uid = user->uid();
  const bool sent = SFUtil::isSendFlowerCurrentDayWithUid(cell->uid);
  cell->bgImageView()->setImage(zxu_stretchableImageWithCapInsets(
      SFUtil::imageNamed(sent ? "send_flower_task_sended_cell_bg.png" : "send_flower_task_cell_bg.png"),
      {10, 5, 0, 0}));
  UCUserInterface::setAvatarWithUid(cell->avatarImageView(), cell->uid,
                                    SFUtil::imageNamed("sendflower_person_default_avatar"), 160, nullptr,
                                    nullptr);
  // A missing name or unit becomes empty text, so a reused cell does not go on showing those of
  // the person before.
  cell->setUserName(user->uce_displayName().value_or(""));
  cell->nodeLabel()->setText(zxu_safeStringObjectForKey(user->orgExInfo(), "node_name").value_or(""));
  cell->setNeedsLayout();
  return cell;
}

std::optional<plat::Size> SFSendFlowerTaskViewController::sizeForItem(plat::CollectionView&,
                                                                      plat::IndexPath) {
  return cellSize();
}

// Passes the person, the flowers left and the item type on to the send page in the address. The
// name is encoded because a character such as "&" in it would otherwise start a new parameter.
void SFSendFlowerTaskViewController::onSendFlower(std::uint64_t uid, const std::string& name) {
  const std::string url =
      std::string("cmp://") + SFUtil::kComponentId + "/sendFlower?uid=" + std::to_string(uid) +
      "&nickname=" + zxu_URLEncodedString(name) + "&flowercount=" + std::to_string(SFFlowerLeftCount.load()) +
      "&itemtype=" + std::to_string(itemTypeId);
  KQPWendel::instance()->goPage(
      plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(shared_from_this())}}), url);
}

void SFSendFlowerTaskViewController::onClickAvatar(std::uint64_t uid) {
  // The event carries the uid as a number under both keys, whereas the ranking page sends it as
  // text under the same keys.
  const plat::Value id(static_cast<unsigned long long>(uid));
  KQPWendel::instance()->triggerEvent(
      plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(shared_from_this())}}), kAvatarEvent,
      plat::Value::dictionary({{"uid", id}, {"id", id}}));
}
