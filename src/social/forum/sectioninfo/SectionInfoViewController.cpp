/*
 * Shows one forum section as a two-section table: the information cell, drawn by the cell handler,
 * and a member count row built here. viewDidLoad builds the table and the handler, then starts the
 * load and registers the observers. A successful load fills sectionInfo_, and the table reports no
 * sections until then. Later edits arrive as notices; the page copies the changed field into its
 * own record and reloads. That record is passed to the handler with each row, which keeps the two
 * in step.
 */
#include "social/forum/sectioninfo/SectionInfoViewController.h"

#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "social/forum/sectioninfo/SectionDetailInfoCellHandler.h"
#include "uikit/QYVNavigationExtensions.h"

namespace {

constexpr const char* kBackImage = "general_top_icon_back_normal";
constexpr const char* kBackPressedImage = "general_top_icon_back_press";
constexpr std::uint64_t kWriteThreshold = 1000;
// Finds the count label again inside a reused member count cell.
constexpr long kCountLabelTag = 1001;

}  // namespace

SectionInfoViewController::SectionInfoViewController(std::string teamID, std::string sectionName)
    : communityId_(std::move(teamID)), sectionName_(std::move(sectionName)) {}

// The observers were registered for this page, so they are taken out before it is destroyed.
SectionInfoViewController::~SectionInfoViewController() {
  removeAllObserver();
}

void SectionInfoViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  // The table is placed by hand below the top of the view, so automatic insets are turned off;
  // they would shift its content a second time.
  setAutomaticallyAdjustsScrollViewInsets(false);
  setExtendedLayoutIncludesOpaqueBars(true);
  view()->setBackgroundColor(ForumComponentHelper::colorWithKey(kBackgroundColorKey));

  const auto self = std::static_pointer_cast<SectionInfoViewController>(plat::shared(this));
  if (const auto navigation = navigationController()) {
    navigation->setNavigationBarHidden(false, false);
    // The page is held weakly because the bar button belongs to it and keeps this callback.
    std::weak_ptr<SectionInfoViewController> weak = self;
    qyv_setLeftBarButtonItemWithImage(*this, ForumComponentHelper::imageNamed(kBackImage),
                                      ForumComponentHelper::imageNamed(kBackPressedImage), [weak] {
                                        if (const auto page = weak.lock()) page->leftHeaderButtonClick();
                                      });
    setTitle(sectionName_);
  }

  const plat::Rect bounds = view()->bounds();
  // The table starts 64 points down and is 64 shorter than the view, so both end at the same
  // bottom edge: a view 667 high gets a table 603 high.
  contentTableView_ = std::make_shared<plat::TableView>(
      plat::Rect{0, 64, bounds.width(), bounds.height() - 64}, plat::TableView::Style::Plain);
  contentTableView_->setAutoresizingMask(plat::kFlexibleSize);
  contentTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  contentTableView_->setBackgroundColor(ForumComponentHelper::colorWithKey(kBackgroundColorKey));
  contentTableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  contentTableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  view()->addSubview(contentTableView_);
  // The handler must exist before the first reload with a record, since row, height and header
  // requests go straight to it without a null check.
  cellHandler_ = std::make_shared<SectionDetailInfoCellHandler>(self);

  // The load comes after the table is made because its answer reloads that table. The observers
  // are added whether or not the load could start.
  loadSectionInfo();
  addAllObserver();
}

void SectionInfoViewController::leftHeaderButtonClick() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

// Hides the bar again for a previous page that had it hidden, undoing what viewDidLoad did. The
// two checks limit this to the page really leaving: pushing an editor on top also makes the view
// disappear, but the bar must stay for it.
void SectionInfoViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  if ((isBeingDismissed() || isMovingFromParentViewController()) && isBeforeNavHidden_)
    if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
}

// Without a network it returns before the progress view and the timing begin, and the table stays
// empty. Otherwise both callbacks hide the progress view and end the timing, even if the page has
// gone meanwhile.
void SectionInfoViewController::loadSectionInfo() {
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  auto hud = std::make_shared<plat::ProgressHUD>(*view());
  hud->setBackgroundColor(plat::Color::clearColor());
  hud->setLabelText(ForumComponentHelper::localizedString(kLoadingKey));
  // The progress view is removed from the page once hidden, and the callbacks hold it weakly, so
  // they do not keep it alive.
  hud->setRemoveFromSuperViewOnHide(true);
  view()->addSubview(hud);
  hud->show(true);
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kLoadTiming);
  std::weak_ptr<SectionInfoViewController> weak =
      std::static_pointer_cast<SectionInfoViewController>(plat::shared(this));
  std::weak_ptr<plat::ProgressHUD> weakHud = hud;
  ForumServiceManager::currentManager()->sectionService()->getSectionInfo(
      communityId_,
      [weak, weakHud](const ForumSectionInfo& section) {
        if (const auto h = weakHud.lock()) h->hide(true);
        if (const auto page = weak.lock()) {
          // The record must be set before the reload, which takes the table from 0 sections to 2.
          // A section without a name replaces the initial title with an empty one.
          page->sectionInfo_ = ForumSectionInfoObject::with(section);
          page->sectionName_ = section.name.value_or("");
          page->setTitle(page->sectionName_);
          page->contentTableView_->reloadData();
        }
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kLoadTiming, "", kWriteThreshold);
      },
      [weak, weakHud](const plat::Error& error) {
        if (const auto h = weakHud.lock()) h->hide(true);
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kLoadTiming, "", kWriteThreshold);
        if (const auto page = weak.lock()) ForumComponentHelper::showForumError(error, page->view());
      });
}

// Returns the posted record if it belongs to this page's section, otherwise null. It also returns
// null before the load has succeeded, and the observers rely on that: they write through
// sectionInfo_ without checking it again.
std::shared_ptr<ForumSectionInfoObject> SectionInfoViewController::ownSection(
    const plat::Value& object) const {
  // Another section's change (a second information page further down the stack) is not ours.
  auto posted = ForumSectionInfoObject::from(object);
  if (!posted || !sectionInfo_ || posted->info.uuid.value_or("") != communityId_) return nullptr;
  return posted;
}

// Each observer copies just the field its notice is about, so other values in the posted record do
// not overwrite the page's. The callbacks hold the page weakly, so being registered does not keep
// it alive through them.
void SectionInfoViewController::addAllObserver() {
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto self = std::static_pointer_cast<SectionInfoViewController>(plat::shared(this));
  std::weak_ptr<SectionInfoViewController> weak = self;
  center->addObserver(self, kTagsChange, [weak](const plat::Notification& note) {
    const auto page = weak.lock();
    if (!page) return;
    if (const auto posted = page->ownSection(note.object)) {
      auto& info = page->sectionInfo_->info;
      // An empty tagInfoList decides that there are no tags, whatever text the posted tagList
      // still holds: a posted tagList of "a" with no entries in tagInfoList is stored as an empty
      // string.
      info.tagList = posted->info.tagInfoList.empty() ? std::string() : posted->info.tagList.value_or("");
      info.tagInfoList = posted->info.tagInfoList;
    }
    page->contentTableView_->reloadData();
  });
  center->addObserver(self, kIntroChange, [weak](const plat::Notification& note) {
    const auto page = weak.lock();
    if (!page) return;
    // The introduction is copied even when it is unset, so clearing it in the editor clears it
    // here too.
    if (const auto posted = page->ownSection(note.object))
      page->sectionInfo_->info.intro = posted->info.intro;
    page->contentTableView_->reloadData();
  });
  center->addObserver(self, kAvatarChange, [weak](const plat::Notification& note) {
    const auto page = weak.lock();
    if (!page) return;
    // Unlike the introduction, an unset image id is not copied: an answer without one leaves the
    // current picture in place.
    if (const auto posted = page->ownSection(note.object); posted && posted->info.imageID)
      page->sectionInfo_->info.imageID = posted->info.imageID;
    page->contentTableView_->reloadData();
  });
}

// Takes the raw pointer because it runs from the destructor, where a shared pointer to the page
// can no longer be made.
void SectionInfoViewController::removeAllObserver() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Zero sections keep the table empty until a record is there. After that, section 0 is the
// information cell and section 1 the member count, with one row each.
long SectionInfoViewController::numberOfSections(plat::TableView&) {
  return sectionInfo_ ? 2 : 0;
}

long SectionInfoViewController::numberOfRows(plat::TableView&, long) {
  return 1;
}

plat::TableViewCellPtr SectionInfoViewController::cellForRow(plat::TableView& table,
                                                             plat::IndexPath indexPath) {
  // The member count row is built here; section 0 goes to the handler together with the current
  // record, which the handler then keeps for its editors.
  if (indexPath.section == 1) return memberCountCell(table, sectionInfo_ ? sectionInfo_->info.memberNum : 0);
  return cellHandler_->cellForRowAtIndexPath(table, indexPath, plat::Value(sectionInfo_));
}

std::optional<double> SectionInfoViewController::heightForRow(plat::TableView& table,
                                                              plat::IndexPath indexPath) {
  if (indexPath.section == 1) return kMemberRowHeight;
  return cellHandler_->heightForRowAtIndexPath(table, indexPath, plat::Value(sectionInfo_));
}

// Asked for both sections. The handler does not override the header methods, so the answers for
// height and view come from its base class.
std::optional<double> SectionInfoViewController::heightForHeader(plat::TableView& table, long section) {
  return cellHandler_->heightForHeaderInSection(table, section, plat::Value(sectionInfo_));
}

plat::ViewPtr SectionInfoViewController::viewForHeader(plat::TableView& table, long section) {
  return cellHandler_->viewForHeaderInSection(table, section, plat::Value(sectionInfo_));
}

// The row is deselected at once, without animation. Opening an editor does not pass through here:
// the owner's taps are wired to the blocks inside the information cell.
void SectionInfoViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, false);
  cellHandler_->didSelectRowAtIndexPath(table, indexPath, plat::Value());
}

// Everything that stays the same is set up once, when the cell is created; the count is written on
// each call, so a reused cell shows the current number.
plat::TableViewCellPtr SectionInfoViewController::memberCountCell(plat::TableView& table,
                                                                  std::uint32_t count) {
  auto cell = table.dequeueReusableCell(kMemberCountCell);
  if (!cell) {
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kMemberCountCell);
    cell->setBackgroundColor(plat::Color::clearColor());
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    const double height = kMemberRowHeight;
    // With a row height of 40 the strip is 30 high and starts at 5, which leaves a gap of 5 above
    // and below it.
    auto strip = std::make_shared<plat::ImageView>(plat::Rect{0, 5, table.frame().width(), height - 10});
    strip->setBackgroundColor(ForumComponentHelper::colorWithKey(kStripColorKey));
    // The strip is the row's ground: behind the title, which it would cover otherwise.
    cell->contentView()->insertSubview(strip, 0);
    // Placed from the strip's right edge: on a strip 320 wide the label runs from 240 to 290, so
    // its right-aligned number ends 30 before the edge.
    auto label = std::make_shared<plat::Label>(plat::Rect{strip->frame().width() - 80, 5, 50, 20});
    label->setTag(kCountLabelTag);
    label->setFont(plat::Font::systemFont(14));
    label->setBackgroundColor(plat::Color::clearColor());
    if (const auto color = ForumComponentHelper::colorWithKey(kCountColorKey)) label->setTextColor(*color);
    label->setTextAlignment(plat::TextAlignment::Right);
    strip->addSubview(label);
    cell->textLabel()->setText(ForumComponentHelper::localizedString(kMemberCountTitleKey));
    // Two steps in: the title lines up with the section card's labels above it.
    cell->setIndentationLevel(2);
    cell->textLabel()->setFont(plat::Font::systemFont(15));
    if (const auto color = ForumComponentHelper::colorWithKey(kTitleColorKey))
      cell->textLabel()->setTextColor(*color);
  }
  // Runs for new and reused cells alike. The label is looked up by its tag because it sits inside
  // the strip and the cell has no member for it.
  if (const auto label = cell->viewWithTagAs<plat::Label>(kCountLabelTag))
    label->setText(
        plat::formatText(ForumComponentHelper::localizedString(kMemberCountKey), {std::to_string(count)}));
  return cell;
}
