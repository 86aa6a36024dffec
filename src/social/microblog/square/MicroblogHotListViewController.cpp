/*
 * Keeps a three-part segment control, a paging scroll view and currentSelectIndex_ in step, and
 * builds the list behind each segment on demand. A tap on a segment scrolls to its page and shows
 * its list at once; a drag moves the indicator and the highlight as it goes, and the list is shown
 * when the scrolling settles. Both ways end in showViewAtIndex and gotoList. Types and titles must
 * be ready before the control is built, and the control before the scroll view, whose frame starts
 * at the control's lower edge.
 */
#include "social/microblog/square/MicroblogHotListViewController.h"

#include <cmath>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "uikit/QYVChildAppearance.h"

std::array<std::int64_t, 3> MicroblogHotListViewController::segmentTypes() {
  const auto settings = MicroBlogComponentSettings::current();
  return {settings.PROPERTY_WEIBOHOT_FITST_TAB, settings.PROPERTY_WEIBOHOT_SECOND_TAB,
          settings.PROPERTY_WEIBOHOT_THIRD_TAB};
}

// Types without a case, 4 among them, give an empty title. The segment still gets its entry, so
// titleArray_ stays aligned with types_.
std::string MicroblogHotListViewController::titleWithTabIndex(std::int64_t hotType) {
  const char* key = nullptr;
  switch (hotType) {
    case 0:
      key = "MicroblogHotListViewController_section_title_day";
      break;
    case 1:
      key = "MicroblogHotListViewController_section_title_week";
      break;
    case 2:
      key = "MicroblogHotListViewController_section_title_month";
      break;
    case 3:
      key = "MicroblogHotListViewController_section_title_quater";
      break;
    case 5:
      key = "MicroblogHotListViewController_section_title_year";
      break;
    default:
      return "";
  }
  return MicroBlogComponentHelper::localizedString(key);
}

// Reads the settings again and rebuilds the titles, so it can be called more than once. The first
// match wins: with types 0, 1 and 5, a hotType of 5 selects index 2, while 3 matches nothing and
// leaves index 0.
void MicroblogHotListViewController::initWithHotType(std::int64_t hotType) {
  types_ = segmentTypes();
  titleArray_.clear();
  for (const auto type : types_)
    titleArray_.push_back(titleWithTabIndex(type));
  currentSelectIndex_ = 0;
  for (std::size_t i = 0; i < types_.size(); ++i)
    if (types_[i] == hotType) {
      currentSelectIndex_ = static_cast<long long>(i);
      break;
    }
}

void MicroblogHotListViewController::viewDidLoad() {
  MicroblogBaseViewController::viewDidLoad();
  // Only a page that never went through initWithHotType has no titles here; it opens on the first
  // segment.
  if (titleArray_.empty()) initWithHotType(types_[0]);
  setEdgesForExtendedLayout(0);
  setExtendedLayoutIncludesOpaqueBars(true);
  setAutomaticallyAdjustsScrollViewInsets(false);
  view()->setBackgroundColor(MicroBlogComponentHelper::colorWithKey("microblog_page_view_background_color"));
  initNavigationHeader();
  createSegmentControl();
  createScrollView();
  // Called directly so that the opening segment takes the same path as a tap, which creates its
  // list. It uses both the control and the scroll view, so it has to come last.
  segmentedControlDidChangeToIndex(*segmentControl_, currentSelectIndex_);
}

void MicroblogHotListViewController::initNavigationHeader() {
  if (navigationController()) setTitle(MicroBlogComponentHelper::localizedString(kTitleKey));
}

void MicroblogHotListViewController::createSegmentControl() {
  const double width = view()->bounds().size.width;
  segmentControl_ = std::make_shared<QYVSegmentedControl>(plat::Rect{0, 64, width, kSegmentHeight}, 3);
  segmentControl_->setDelegate(
      std::static_pointer_cast<MicroblogHotListViewController>(plat::Object::shared_from_this()));
  segmentControl_->setTitleArray(titleArray_);
  for (const auto& segment : segmentControl_->segmentArray())
    if (const auto label = segment->titleLabel()) {
      label->setLineBreakMode(plat::LineBreakMode::TruncateTail);
      label->setTextAlignment(plat::TextAlignment::Center);
    }
  // A colour missing from the skin leaves the control's own colour in place.
  if (const auto normal =
          MicroBlogComponentHelper::colorWithKey("microblog_messagebox_@me_second_title_normal"))
    segmentControl_->setNormalTitleColor(*normal);
  if (const auto selected =
          MicroBlogComponentHelper::colorWithKey("microblog_messagebox_@me_second_title_select"))
    segmentControl_->setSelectTitleColor(*selected);
  const auto& indicator = segmentControl_->scrollImageView();
  if (indicator) {
    // Centres the 10-point mark in the first segment: at width 375 a segment is 125 wide, so x is
    // 57.5. The top at 39 plus the height of 5 reaches the control's height of 44.
    indicator->setFrame({(width / 3 - 10) / 2, 39, 10, 5});
    indicator->setImage(MicroBlogComponentHelper::imageNamed("chat_selected_lbl.png"));
  }
  segmentControl_->setSelectIndex(currentSelectIndex_);
  view()->addSubview(segmentControl_);
}

void MicroblogHotListViewController::createScrollView() {
  const plat::Size page = view()->bounds().size;
  // The control ends at 64 + 44 = 108, and the same two amounts come off the height, so the
  // container ends at the page's lower edge.
  const plat::Rect frame{0, segmentControl_->frame().maxY(), page.width, page.height - kSegmentHeight - 64};
  scrollView_ = std::make_shared<plat::ScrollView>(frame);
  scrollView_->setBackgroundColor(plat::Color::clearColor());
  scrollView_->setDelegate(
      std::static_pointer_cast<MicroblogHotListViewController>(plat::Object::shared_from_this()));
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  // Three pages wide but only one frame high, so paging is horizontal only.
  scrollView_->setContentSize({frame.size.width * 3, frame.size.height});
  scrollView_->setPagingEnabled(true);
  scrollView_->setBounces(false);
  scrollView_->setScrollsToTop(false);
  const plat::Image background = MicroBlogComponentHelper::imageNamed("social_bg_picture");
  if (!background.isEmpty()) {
    auto backdrop = std::make_shared<plat::ImageView>(frame);
    backdrop->setImage(background);
    backdrop->setContentMode(plat::ContentMode::ScaleAspectFill);
    backdrop->setClipsToBounds(true);
    // Added before the scroll view so that it lies beneath it; the scroll view keeps its clear
    // background and lets the picture through.
    view()->addSubview(backdrop);
  } else {
    scrollView_->setBackgroundColor(MicroBlogComponentHelper::colorWithKey("color_23"));
  }
  view()->addSubview(scrollView_);
}

void MicroblogHotListViewController::segmentedControlDidChangeToIndex(QYVSegmentedControl&, long long index) {
  scrollView_->setContentOffset({static_cast<double>(index) * scrollView_->frame().size.width, 0}, true);
  showViewAtIndex(index);
}

// A second tap on the selected segment refreshes its list, if that list has been created.
void MicroblogHotListViewController::segmentedControlDidClickCurrentIndex(QYVSegmentedControl&,
                                                                          long long index) {
  if (index < 0 || index > 2) return;
  if (const auto& list = lists_[static_cast<std::size_t>(index)]) list->refreshView();
}

void MicroblogHotListViewController::showViewAtIndex(long long index) {
  currentSelectIndex_ = index;
  // lists_ and types_ have three slots, so no other index may reach gotoList.
  if (index < 0 || index > 2) return;
  gotoList(static_cast<std::size_t>(index));
}

std::shared_ptr<MicroblogHotWeiboListViewController> MicroblogHotListViewController::gotoList(
    std::size_t segment) {
  // A reference into lists_, so the assignment below fills the slot and later calls find the same
  // list.
  auto& list = lists_[segment];
  if (!list) {
    list = std::make_shared<MicroblogHotWeiboListViewController>();
    // Type and organisation are set before view() is first asked for, so they are in place for
    // whatever the view sets up.
    list->initWithType(types_[segment]);
    list->initWithOrgId(orgId(), vOrgId());
    addChildViewController(list);
    const plat::Size size = scrollView_->frame().size;
    // Each list sits on its own page of the container: at width 375, segment 2 starts at x = 750.
    list->view()->setFrame({static_cast<double>(segment) * size.width, 0, size.width, size.height});
    scrollView_->addSubview(list->view());
    list->didMoveToParentViewController(this);
    qyv_child::appeared(*this, *list);
  }
  // Runs for existing lists too, so that of the lists created so far only the shown one is told it
  // may scroll to top.
  for (std::size_t i = 0; i < lists_.size(); ++i)
    if (lists_[i]) lists_[i]->couldScroViewScroToTop(i == segment);
  return list;
}

void MicroblogHotListViewController::scrollViewDidScroll(plat::ScrollView& scroll) {
  const double contentWidth = scroll.contentSize().width;
  const double controlWidth = segmentControl_->frame().size.width;
  if (const auto& indicator = segmentControl_->scrollImageView(); indicator && contentWidth > 0) {
    plat::Rect frame = indicator->frame();
    // The offset's share of the content becomes the same share of the control, plus a fixed inset
    // of a seventh. At width 375, an offset of 375 out of 1125 gives 125 + 53.6 = 178.6.
    frame.origin.x = scroll.contentOffset().x / contentWidth * controlWidth + controlWidth / 7;
    indicator->setFrame(frame);
  }
  const double width = scroll.frame().size.width;
  // Only a finger changes the highlight; otherwise the animated scroll from segment 0 to 2 would
  // select segment 1 on its way. Rounding switches at the halfway point: 200 / 375 is 0.53 and
  // selects 1.
  if (scroll.isDragging() && width > 0)
    segmentControl_->setSelectIndex(static_cast<long long>(std::round(scroll.contentOffset().x / width)));
}

void MicroblogHotListViewController::scrollViewDidEndDecelerating(plat::ScrollView& scroll) {
  const double width = scroll.frame().size.width;
  // Waits until the page has settled, so pages merely passed during a drag create no list.
  if (width > 0) showViewAtIndex(static_cast<long long>(std::trunc(scroll.contentOffset().x / width)));
}

void MicroblogHotListViewController::registerScreen() {
  MicroblogScreenFactory::registerScreen(kScreen,
                                         [](const plat::Value& arguments) -> plat::ViewControllerPtr {
                                           auto page = std::make_shared<MicroblogHotListViewController>();
                                           // Fills the titles before the view loads, so the
                                           // fallback in viewDidLoad is not used for pages opened
                                           // this way.
                                           page->initWithHotType(arguments["hotType"].integerValue());
                                           return page;
                                         });
}
