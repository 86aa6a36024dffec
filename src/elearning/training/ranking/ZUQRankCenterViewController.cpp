/*
 * Shows three ranking lists as pages of a sideways scroll view and keeps a row of buttons in step
 * with the visible page. The views are made on the CREATE_VIEWS signal, and each list sends its
 * first request while they are being built. Button taps and finished swipes both lead to
 * setCurrentTag, the one place that changes currentTag_, the page offset and the button colours.
 * The tags, the page order and the lists' time ranges all come from kPages.
 */
#include "elearning/training/ranking/ZUQRankCenterViewController.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"

namespace {

// Ties a button to its page: the tag it reports, the key of its title and the range its list asks
// for.
struct Page {
  long tag;
  const char* caption;
  unsigned timeType;
};
// An entry's index is also its page number, and tag - kSevenDays must give that same index: 102 -
// 100 = 2 for the last page. The time types must be values that ZUQRankTableView::rangeOf knows
// (1, 2 and 4); a 3 would make the list load nothing.
constexpr Page kPages[] = {{ZUQRankCenterViewController::kSevenDays, "ls_rank_7day", 1},
                           {ZUQRankCenterViewController::kThirtyDays, "ls_rank_month", 2},
                           {ZUQRankCenterViewController::kAllTime, "ls_rank_total", 4}};

}  // namespace

void ZUQRankCenterViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      buildViews();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      if (const auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
      break;
    case appfw::BoardSignal::DELETE_VIEWS:
      plat::NotificationCenter::defaultCenter()->removeObserver(this);
      break;
    default:
      break;
  }
}

void ZUQRankCenterViewController::buildViews() {
  // The closures below end up in views that this screen owns, so they hold the screen weakly to
  // avoid a cycle.
  const std::weak_ptr<ZUQRankCenterViewController> weak = self<ZUQRankCenterViewController>();
  trainscreens::useSystemNavigationBar(*this, localStringByKey("ls_rank_learderboard_all"), [weak] {
    if (const auto me = weak.lock()) me->leftButtonPress();
  });
  setLeftPanPopCtrlEnabled(false);
  centerEmptyView_ = std::make_shared<EmptyView>(plat::Rect{{0, 0}, {200, 200}});
  centerEmptyView_->setEmptyImg("general_null_icon_elearning", "", localStringByKey("lk_no_content"));
  centerEmptyView_->setBackgroundColor(plat::Color::clearColor());
  centerEmptyView_->setHidden(true);
  setAutomaticallyAdjustsScrollViewInsets(false);

  const double w = view()->bounds().size.width;
  const double h = view()->bounds().size.height;
  segmentView_ = std::make_shared<plat::View>(plat::Rect{{0, 64}, {w, 44}});
  segmentView_->setBackgroundColor(plat::Color::whiteColor());
  // The middles of three equal columns; each button is a quarter of the width, centred in its
  // column. At a width of 360 the centres are 60, 180 and 300, and the 90 wide buttons start at
  // 15, 135 and 255.
  const double centres[] = {w / 6, w / 2, 5 * w / 6};
  for (std::size_t i = 0; i < 3; ++i) {
    auto button = std::make_shared<plat::Button>(plat::Rect{{centres[i] - w / 8, 8}, {w / 4, 28}});
    button->setTag(kPages[i].tag);
    button->setTitle(localStringByKey(kPages[i].caption));
    button->titleLabel()->setFont(plat::Font::systemFont(14));
    button->setTitleColor(plat::Color::whiteColor());
    button->addTarget(
        [weak](plat::Control& sender) {
          if (const auto me = weak.lock()) me->setCurrentTag(sender.tag());
        },
        plat::kTouchUpInside);
    segmentView_->addSubview(button);
    buttons_.push_back(std::move(button));
  }
  // currentTag_ is still 0, so this call is not skipped as a repeat and colours the buttons. The
  // scroll view does not exist yet, so the offset is set further down, once it does.
  setCurrentTag(kSevenDays);
  view()->addSubview(segmentView_);

  tipLabel_ = std::make_shared<plat::Label>(plat::Rect{{0, h - 22}, {w, 22}});
  tipLabel_->setFont(plat::Font::systemFont(14));
  tipLabel_->setTextColor(plat::Color::rgb255(0x85, 0x85, 0x85));
  tipLabel_->setTextAlignment(plat::TextAlignment::Center);
  tipLabel_->setBackgroundColor(plat::Color::whiteColor());
  tipLabel_->setText(localStringByKey("ls_ele_study_rank_update_time_tip"));
  view()->addSubview(tipLabel_);

  const double top = segmentView_->frame().origin.y + segmentView_->frame().size.height;
  // Fills what the bar above and the 22 high tip below leave free: with a height of 640 the list
  // area starts at 108 and is 640 - 108 - 22 = 510 high.
  contentScrollView_ = std::make_shared<plat::ScrollView>(plat::Rect{{0, top}, {w, h - top - 22}});
  const plat::Size page = contentScrollView_->frame().size;
  contentScrollView_->setContentSize({3 * page.width, page.height});
  contentScrollView_->setPagingEnabled(true);
  contentScrollView_->setShowsHorizontalScrollIndicator(false);
  contentScrollView_->setShowsVerticalScrollIndicator(false);
  contentScrollView_->setBounces(false);
  contentScrollView_->setScrollIndicatorInsets({});
  contentScrollView_->setDelegate(
      std::static_pointer_cast<plat::ScrollViewDelegate>(self<ZUQRankCenterViewController>()));
  contentScrollView_->setBackgroundColor(plat::Color::redColor());
  for (std::size_t k = 0; k < 3; ++k) {
    auto list = ZUQRankTableView::create({{static_cast<double>(k) * page.width, 0}, page});
    // Must come before setRankType, which loads at once; otherwise the list would ask for the
    // range that create() gave it.
    list->timeType = kPages[k].timeType;
    list->setRankType(ZUQRankTableView::kProjectRanking);
    contentScrollView_->addSubview(list);
    rankLists_.push_back(std::move(list));
  }
  if (currentTag_ >= kSevenDays && currentTag_ <= kAllTime)
    contentScrollView_->setContentOffset({static_cast<double>(currentTag_ - kSevenDays) * page.width, 0},
                                         false);
  view()->addSubview(contentScrollView_);
}

void ZUQRankCenterViewController::setCurrentTag(long tag) {
  // Also ends the round trip from a swipe: when the page has not changed, nothing is scrolled or
  // repainted.
  if (tag == currentTag_) return;
  currentTag_ = tag;
  // A tag outside the three pages does not scroll, and as no button carries it, all of them lose
  // their selection.
  if (contentScrollView_ && tag >= kSevenDays && tag <= kAllTime)
    contentScrollView_->setContentOffset(
        {static_cast<double>(tag - kSevenDays) * contentScrollView_->frame().size.width, 0}, false);
  const plat::Color blue = trainscreens::hexColor(0x0093FA);
  for (const auto& button : buttons_) {
    // Both states are written in full, so the button selected before loses its blue title, border
    // and rounding in the same pass.
    const bool selected = button->tag() == tag;
    button->setTitleColor(selected ? blue : plat::Color::blackColor());
    button->layer().setBorderColor(blue);
    button->layer().setBorderWidth(selected ? 0.5 : 0);
    button->layer().setCornerRadius(selected ? button->frame().size.height / 2 : 0);
  }
}

void ZUQRankCenterViewController::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  if (&scrollView != contentScrollView_.get()) return;
  const double x = scrollView.contentOffset().x;
  const double w = scrollView.frame().size.width;
  // Turns the resting offset into a page. With pages 360 wide, 0 is the first, 360 the second and
  // 720 the third; an offset between two pages counts as the later one, and one beyond 720 changes
  // nothing.
  if (x <= 0)
    setCurrentTag(kSevenDays);
  else if (x <= w)
    setCurrentTag(kThirtyDays);
  else if (x <= 2 * w)
    setCurrentTag(kAllTime);
}

void ZUQRankCenterViewController::leftButtonPress() {
  if (const auto nav = navigationController()) nav->popViewController(true);
}
