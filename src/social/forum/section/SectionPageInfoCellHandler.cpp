/*
 * Answers the table's questions for section 0 of a section home and runs the follow action behind
 * its footer button. Making the header cell stores the section object in sectionInfo_, which a
 * later tap uses to know what to follow. The server's answer changes the role in that object, and
 * the role in turn decides whether the follow bar is shown and whether its button can be pressed.
 * Questions about other sections go to the base handler, except that the footer switches are
 * tested first for all of them.
 */
#include "social/forum/section/SectionPageInfoCellHandler.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumComponentSettings.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "social/forum/section/SectionPageInfoCell.h"
#include "social/forum/section/TeamHomeWithAttentionViewController.h"
#include "uikit/QYVToastHud.h"

namespace {

constexpr std::uint64_t kWriteThreshold = 1000;

// Gives null when the data holds no section object; the callers here check for that.
std::shared_ptr<ForumSectionInfoObject> sectionOf(const plat::Value& data) {
  return data.as<ForumSectionInfoObject>();
}

}  // namespace

// Both footer methods ask this first, so the height and the view agree: 0 goes with no view.
bool SectionPageInfoCellHandler::footersOff() {
  const auto settings = ForumComponentSettings::current();
  return settings.Forum_Section_Page_Follow_Button_Hide || settings.ForumSectionDetailHide;
}

// Without a section object the user counts as not a member, so the bar shows. Any role other than
// not-member or waiting hides it.
bool SectionPageInfoCellHandler::barShows(const plat::Value& data) {
  const auto section = sectionOf(data);
  const std::int64_t role = section ? section->info.role : ForumSectionRoleNoMember;
  return role == ForumSectionRoleNoMember || role == ForumSectionRoleWaiting;
}

long SectionPageInfoCellHandler::numberOfRowsInSection(plat::TableView& tableView, long section,
                                                       const plat::Value& data) {
  if (section != 0) return ForumBaseCellHandler::numberOfRowsInSection(tableView, section, data);
  return 1;
}

double SectionPageInfoCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                           plat::IndexPath indexPath,
                                                           const plat::Value& data) {
  if (indexPath.section != 0)
    return ForumBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
  // The hidden header keeps its row and only its height drops to 0, so the table's row count stays
  // the same whatever the setting.
  return ForumComponentSettings::current().ForumSectionDetailHide ? 0 : kRowHeight;
}

plat::TableViewCellPtr SectionPageInfoCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                         plat::IndexPath indexPath,
                                                                         const plat::Value& data) {
  if (indexPath.section != 0) return ForumBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  // Stored even when the header is hidden, because the follow button depends on it and can't act
  // while it is null.
  sectionInfo_ = sectionOf(data);
  auto cell = std::dynamic_pointer_cast<SectionPageInfoCell>(
      tableView.dequeueReusableCell(SectionPageInfoCell::kReuseIdentifier));
  if (!cell) cell = SectionPageInfoCell::create();
  // With the header hidden or no section given, the cell is returned without being drawn; a reused
  // one then keeps its former contents.
  if (!ForumComponentSettings::current().ForumSectionDetailHide && sectionInfo_) {
    const auto& info = sectionInfo_->info;
    cell->drawCommunityTableViewCellWithAvatar(info.imageID.value_or(""), info.name.value_or(""),
                                               info.intro.value_or(""));
  }
  return cell;
}

void SectionPageInfoCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                         plat::IndexPath indexPath, const plat::Value& data) {
  // A tap on the header row itself does nothing.
  if (indexPath.section != 0) ForumBaseCellHandler::didSelectRowAtIndexPath(tableView, indexPath, data);
}

double SectionPageInfoCellHandler::heightForFooterInSection(plat::TableView& tableView, long section,
                                                            const plat::Value& data) {
  if (footersOff()) return 0;
  // The footer is 50 high while the bar is created 40 high. The test must match the one in
  // viewForFooterInSection, or space would be reserved without a bar, or a bar made without space.
  if (section == 0 && barShows(data)) return kFooterHeight;
  return ForumBaseCellHandler::heightForFooterInSection(tableView, section, data);
}

plat::ViewPtr SectionPageInfoCellHandler::viewForFooterInSection(plat::TableView& tableView, long section,
                                                                 const plat::Value& data) {
  if (footersOff()) return nullptr;
  if (section != 0 || !barShows(data))
    return ForumBaseCellHandler::viewForFooterInSection(tableView, section, data);
  const auto page = controller();
  // The page's width is preferred; the table's serves when the handler has no controller.
  const double width = page ? page->view()->frame().width() : tableView.frame().width();
  auto bar = std::make_shared<plat::View>(plat::Rect{0, 0, width, kBarHeight});
  bar->setBackgroundColor(ForumComponentHelper::colorWithKey(kBarColorKey));
  bar->setAutoresizingMask(plat::kFlexibleSize);

  // With a width of 375 the line runs from 15 to 360, and the button below it from 40 to 335. The
  // button's 10 + 30 reaches exactly to the bottom of the 40-high bar.
  auto line = std::make_shared<plat::ImageView>(plat::Rect{15, 2, width - 30, 1});
  line->setBackgroundColor(ForumComponentHelper::colorWithKey(kLineColorKey));
  bar->addSubview(line);

  // Each request for the footer makes a new button, so attentionButton_ refers to the latest one
  // only.
  attentionButton_ = std::make_shared<plat::Button>(plat::Rect{40, 10, width - 80, 30});
  attentionButton_->setBackgroundImage(ForumComponentHelper::imageNamed(kButtonImage));
  if (const auto color = ForumComponentHelper::colorWithKey(kButtonTitleColorKey))
    attentionButton_->setTitleColor(*color);
  attentionButton_->titleLabel()->setFont(plat::Font::systemFont(16));
  const auto section0 = sectionOf(data);
  // A waiting application gets a disabled button with no tap action, so it can't be sent again
  // from here.
  if (section0 && section0->info.role == ForumSectionRoleWaiting) {
    attentionButton_->setTitle(ForumComponentHelper::localizedString(kWaitingTitleKey));
    attentionButton_->setEnabled(false);
  } else {
    attentionButton_->setTitle(ForumComponentSettings::current().ForumTextJoinSection);
    // The handler owns the button and the button owns this block; a strong reference would close a
    // cycle and keep both alive.
    std::weak_ptr<SectionPageInfoCellHandler> weak =
        std::static_pointer_cast<SectionPageInfoCellHandler>(shared_from_this());
    attentionButton_->addTarget(
        [weak](plat::Control& sender) {
          if (const auto handler = weak.lock()) handler->onclickattentionButton(sender);
        },
        plat::kTouchUpInside);
  }
  bar->addSubview(attentionButton_);
  return bar;
}

void SectionPageInfoCellHandler::onclickattentionButton(plat::Control&) {
  const auto page = std::dynamic_pointer_cast<TeamHomeWithAttentionViewController>(controller());
  // sectionInfo_ is null until a header cell has been requested. These checks come before the
  // timing and the spinner, so a tap that is turned down leaves neither of them running.
  if (!page || !sectionInfo_ || !ForumPostProgress::isNetworkAvaible(true)) return;
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kTimingLabel);
  // Every follow adds its own spinner; a stopped one stays hidden in the view.
  auto spinner =
      std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::WhiteLarge);
  spinner->setFrame(page->view()->frame());
  spinner->setBackgroundColor(plat::Color::clearColor());
  page->view()->addSubview(spinner);
  spinner->startAnimating();

  std::weak_ptr<SectionPageInfoCellHandler> weak =
      std::static_pointer_cast<SectionPageInfoCellHandler>(shared_from_this());
  // The request doesn't keep the page, the handler or the spinner alive; if the user leaves before
  // the answer, the blocks skip whatever is gone.
  std::weak_ptr<TeamHomeWithAttentionViewController> weakPage = page;
  std::weak_ptr<plat::ActivityIndicatorView> weakSpinner = spinner;
  ForumServiceManager::currentManager()->followService()->followSection(
      sectionInfo_->info.uuid.value_or(""),
      [weak, weakPage, weakSpinner](const ForumSectionUserInfo& member) {
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kTimingLabel, "", kWriteThreshold);
        // The timing and the spinner are finished before the check below, so they end even when
        // the handler or the page no longer exists.
        if (const auto s = weakSpinner.lock()) s->stopAnimating();
        const auto handler = weak.lock();
        const auto home = weakPage.lock();
        if (!handler || !home) return;
        if (handler->sectionInfo_) {
          // The role is written before the notification goes out, because observers receive this
          // same object and would otherwise read the old role.
          handler->sectionInfo_->info.role = member.role;
          plat::NotificationCenter::defaultCenter()->post(kFollowNotification,
                                                          plat::Value(handler->sectionInfo_));
        }
        home->updateSectionInfo(member.role);
        // The server may answer a follow with a waiting role, which means an application and not a
        // membership; the message then says applied. Any other role gets the followed text.
        QYVToastHud::instance()->show(
            true,
            ForumComponentHelper::localizedString(member.role == ForumSectionRoleWaiting ? kAppliedKey
                                                                                         : kFollowedKey),
            home->view());
      },
      [weakPage, weakSpinner](const plat::Error& error) {
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kTimingLabel, "", kWriteThreshold);
        if (const auto s = weakSpinner.lock()) s->stopAnimating();
        // A failure leaves the role as it was and posts no notification, so the join button stays
        // usable for another try.
        if (const auto home = weakPage.lock()) ForumComponentHelper::showForumError(error, home->view());
      });
}
