/*
 * Fills the side panel of a section's drawer: one user row in table section 0, and below it two or
 * three action rows that open the section's information page, open its member page or unfollow it.
 * The panel loads nothing itself; it borrows the section object from its cancel delegate and asks
 * again on each appearance. Taps go through didSelectRow to a page push, or to an alert whose
 * answer hands the unfollow back to the delegate. Two flags, isBeforeNavHidden_ and
 * isNextNavHidden_, carry the navigation bar's state between pushing a page, disappearing and
 * appearing again.
 */
#include "social/forum/section/TeamRightSideViewController.h"

#include "platform/base/TextFormat.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "platform/ui/SystemColors.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumComponentSettings.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/component/ForumComponent.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using Self = TeamRightSideViewController;

std::string text(const char* key) {
  return ForumComponentHelper::localizedString(key);
}

}  // namespace

TeamRightSideViewController::~TeamRightSideViewController() {
  // The table can outlive the page while something else still holds it, so it is cut off here from
  // a data source and delegate that are going away.
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

void TeamRightSideViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  isNextNavHidden_ = true;
  initData();
  initContentView();
  getData();
}

void TeamRightSideViewController::initData() {
  // The position in array_ is the row number in table section 1, and didSelectRow switches on the
  // same numbers, so a change of order here has to be made there too.
  array_ = {text(kInfoTitleKey), text(kMembersTitleKey)};
  if (!ForumComponentSettings::current().Forum_Section_Page_Follow_Button_Hide)
    array_.push_back(text(kUnfollowTitleKey));
}

void TeamRightSideViewController::initContentView() {
  view()->setBackgroundColor(ForumComponentHelper::colorWithKey(kViewBackgroundColorKey));
  const plat::Rect bounds = view()->bounds();
  backgroundImageView_ = std::make_shared<plat::ImageView>(
      hidesBottomBarWhenPushed() ? bounds
                                 : plat::Rect{0, 0, bounds.width(), bounds.height() - kTabBarHeight});
  backgroundImageView_->setImage(ForumComponentHelper::imageNamed(kBackgroundImage));
  // The table is a subview of this image view, so its rows get touches only while the image view
  // accepts them.
  backgroundImageView_->setUserInteractionEnabled(true);
  view()->addSubview(backgroundImageView_);
  setAutomaticallyAdjustsScrollViewInsets(false);
  setEdgesForExtendedLayout(kRectEdgeNone);

  const plat::Rect area = backgroundImageView_->bounds();
  // The table starts kVisibleStrip from the left edge and is narrower by the same amount, so its
  // right edge still meets the background's; the strip itself shows only the background.
  tableView_ = std::make_shared<plat::TableView>(
      plat::Rect{kVisibleStrip, area.y(), area.width() - kVisibleStrip, area.height()},
      plat::TableView::Style::Plain);
  const auto self = plat::shared(this);
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
  tableView_->setBackgroundColor(plat::Color::clearColor());
  backgroundImageView_->addSubview(tableView_);

  // The rows of section 0 call this handler without a null check, so it must exist before the
  // table first asks for cells.
  cellHandler_ = std::make_shared<SectionRightSideUserInfoCellHandler>(
      std::static_pointer_cast<SectionRightSideUserInfoCellDelegate>(self), nullptr);
}

void TeamRightSideViewController::getData() {
  // Without a delegate that can answer, the section object already held stays. An answer may also
  // be null, as the home page has no section before its first load succeeds, which is why
  // viewWillAppear asks again.
  const auto delegate = cancelDelegate();
  if (!delegate || !delegate->implementsGetTeamDetailInfo()) return;
  sectionInfo_ = delegate->getTeamDetailInfo();
}

void TeamRightSideViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  // Inside a drawer the navigation stack is the container's, so the drawer is asked first and the
  // page's own controller is used only without one.
  if (const auto navigation = drawer() ? drawer()->navigationController() : navigationController()) {
    const bool alone = navigation->viewControllers().size() == 1;
    // As the only page on the stack: with isBeforeNavHidden_ false the bar slides away; with it
    // true and isNextNavHidden_ false, as after pushPage, it goes at once; with both true it is
    // left alone.
    if (alone) {
      if (!isBeforeNavHidden_)
        navigation->setNavigationBarHidden(true, true);
      else if (!isNextNavHidden_)
        navigation->setNavigationBarHidden(true, false);
    } else {
      // Animated unless both flags are true, when the bar is expected to be hidden already.
      navigation->setNavigationBarHidden(true, !(isBeforeNavHidden_ && isNextNavHidden_));
    }
  }
  getData();
  if (tableView_) tableView_->reloadData();
}

void TeamRightSideViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  // Reset only after viewWillAppear has read the flag, so that each push has to clear it anew.
  isNextNavHidden_ = true;
}

void TeamRightSideViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  const auto navigation = drawer() ? drawer()->navigationController() : navigationController();
  if (!navigation) return;
  if (isBeingDismissed()) {
    // A dismissal gives the bar back only if it was showing before this page.
    if (!isBeforeNavHidden_) navigation->setNavigationBarHidden(false, true);
  } else if (navigation->viewControllers().size() >= 2 && !isNextNavHidden_) {
    // Covered by a page that wants the bar: pushPage and touchAvatar have cleared the flag by
    // then.
    navigation->setNavigationBarHidden(false, false);
  }
}

void TeamRightSideViewController::drawerControllerWillOpen(BXWDrawerController&) {
  // Touches are off from the start of an opening or closing until its matching end call, so no row
  // can be tapped while the panel moves.
  view()->setUserInteractionEnabled(false);
}

void TeamRightSideViewController::drawerControllerDidOpen(BXWDrawerController&) {
  view()->setUserInteractionEnabled(true);
}

void TeamRightSideViewController::drawerControllerWillClose(BXWDrawerController&) {
  view()->setUserInteractionEnabled(false);
}

void TeamRightSideViewController::drawerControllerDidClose(BXWDrawerController&) {
  view()->setUserInteractionEnabled(true);
}

// ---- table

long TeamRightSideViewController::actionRowCount() const {
  // A section not yet known counts as no membership, which gives two rows.
  const std::int64_t role = sectionInfo_ ? sectionInfo_->info.role : ForumSectionRoleNoMember;
  const bool member =
      role != ForumSectionRoleNoMember && role != ForumSectionRoleOwner && role != ForumSectionRoleWaiting;
  // The setting is read again here, though initData read it too: the third row needs both the
  // setting now and a title stored at load. An ordinary member with three titles gets 3 rows; an
  // owner, or an applicant still waiting, gets 2.
  return member && !ForumComponentSettings::current().Forum_Section_Page_Follow_Button_Hide &&
                 array_.size() > 2
             ? 3
             : 2;
}

long TeamRightSideViewController::numberOfSections(plat::TableView&) {
  return 2;
}

long TeamRightSideViewController::numberOfRows(plat::TableView&, long section) {
  return section == 0 ? 1 : actionRowCount();
}

std::optional<double> TeamRightSideViewController::heightForRow(plat::TableView& table,
                                                                plat::IndexPath indexPath) {
  if (indexPath.section == 0)
    return cellHandler_->heightForRowAtIndexPath(table, indexPath, plat::Value(sectionInfo_));
  return kActionRowHeight;
}

plat::TableViewCellPtr TeamRightSideViewController::cellForRow(plat::TableView& table,
                                                               plat::IndexPath indexPath) {
  if (indexPath.section == 0)
    return cellHandler_->cellForRowAtIndexPath(table, indexPath,
                                               sectionInfo_ ? plat::Value(sectionInfo_) : plat::Value());
  auto cell = table.dequeueReusableCell(kActionCellIdentifier);
  if (!cell) {
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kActionCellIdentifier);
    cell->setBackgroundColor(plat::Color::clearColor());
    cell->textLabel()->setFont(plat::Font::systemFont(14));
    // Added only when a cell is created; a reused cell already has its line, while title and
    // colour are set on every pass.
    auto line = std::make_shared<plat::View>(
        plat::Rect{15, cell->frame().height() - 2, table.frame().width() - 15, 1});
    line->setBackgroundColor(plat::Color::blackColor());
    cell->contentView()->addSubview(line);
  }
  const auto row = static_cast<std::size_t>(indexPath.row);
  cell->textLabel()->setText(row < array_.size() ? array_[row] : std::string());
  // The platform's light text colour was meant for a dark drawer; on this light one every row
  // takes the drawer's own text colour, or its titles cannot be read.
  if (const auto color = ForumComponentHelper::colorWithKey(kUnfollowColorKey))
    cell->textLabel()->setTextColor(*color);
  else
    cell->textLabel()->setTextColor(plat::lightTextColor());
  return cell;
}

void TeamRightSideViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (indexPath.section == 0) {
    cellHandler_->didSelectRowAtIndexPath(table, indexPath, plat::Value(sectionInfo_));
    // Returns before the deselect below, so the selection of the user row is left to the handler.
    return;
  }
  switch (indexPath.row) {
    case 0:
      jumpToTeamInfoViewController();
      break;
    case 1:
      checkSectionMember();
      break;
    case 2:
      takeAwayAttentionOnTeam();
      break;
    default:
      break;
  }
  table.deselectRow(indexPath, true);
}

// ---- actions

void TeamRightSideViewController::pushPage(const plat::ViewControllerPtr& page) {
  const auto container = drawer();
  const auto navigation = container ? container->navigationController() : navigationController();
  if (!page || !navigation) return;
  page->setHidesBottomBarWhenPushed(true);
  // Must be cleared before the push, since viewWillDisappear reads it to show the bar for the new
  // page. A missing page or stack has returned above with the flag untouched.
  isNextNavHidden_ = false;
  navigation->pushViewController(page, true);
  // The container was fetched before the push, and closing it brings the centre page back into
  // place under the new one.
  if (container) container->close();
}

void TeamRightSideViewController::jumpToTeamInfoViewController() {
  pushPage(ForumScreenFactory::create(
      kInfoPageClass, plat::Value::dictionary(
                          {{"teamId", teamID_}, {"sectionName", teamName_}, {"isBeforeNavHidden", true}})));
}

void TeamRightSideViewController::checkSectionMember() {
  pushPage(ForumScreenFactory::create(
      kMemberPageClass, plat::Value::dictionary({{"sectionId", teamID_}, {"isBeforeNavHide", true}})));
}

void TeamRightSideViewController::touchAvatar(const std::shared_ptr<plat::ImageView>&) {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  // With nobody signed in the uid is 0, and the avatar page is still asked for.
  const std::uint64_t uid = user ? user->uid() : 0;
  isNextNavHidden_ = false;
  const auto container = drawer();
  const auto centre = container ? container->centerViewController() : nullptr;
  // The uid is unsigned: it is written as such, also from 2^63 on.
  ForumComponent::goAvatarPage(
      plat::Value::dictionary({{kSourceControllerKey, centre ? plat::Value(centre) : plat::Value()}}),
      std::to_string(uid));
}

void TeamRightSideViewController::takeAwayAttentionOnTeam() {
  // Before the section is loaded, or when it has no name, the question is asked with an empty
  // name.
  const std::string name = sectionInfo_ ? sectionInfo_->info.name.value_or("") : std::string();
  auto alert = std::make_shared<plat::AlertView>("", plat::formatText(text(kUnfollowMessageKey), {name}), "",
                                                 std::vector<std::string>{text(kYesKey), text(kCancelKey)});
  alert->setDelegate(std::static_pointer_cast<plat::AlertViewDelegate>(plat::shared(this)));
  alert->show();
}

void TeamRightSideViewController::clickedButtonAtIndex(plat::AlertView&, long index) {
  // Only the first button goes on to the unfollow; any other answer changes nothing.
  if (index != 0) return;
  const auto delegate = cancelDelegate();
  if (!delegate || !delegate->implementsCancelFollow()) return;
  std::weak_ptr<Self> weak = plat::shared(this);
  delegate->cancelFollow(
      sectionInfo_ ? sectionInfo_->info.uuid.value_or(teamID_) : teamID_,
      [weak](bool) {
        const auto page = weak.lock();
        if (const auto container = page ? page->drawer() : nullptr) container->close();
      },
      [weak](const plat::Error& error) {
        if (const auto page = weak.lock()) ForumComponentHelper::showForumError(error, page->view());
      });
}
