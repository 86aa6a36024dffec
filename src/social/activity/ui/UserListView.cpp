/*
 * Lays out the member box once in build and refreshes it through fillWithArray, which can be
 * called again with new data. Each refill throws the old avatar tiles away and makes new ones,
 * while the labels, the arrow and the scroll view are reused. The page given to setController is
 * read during the fill and handed to the avatar taps, so it has to be set first.
 */
#include "social/activity/ui/UserListView.h"

#include "platform/base/TextFormat.h"
#include "platform/ui/Font.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityViews.h"

namespace {
using activity_views::color;
using activity_views::rect;

std::string text(const char* key) {
  return ActivityComponentHelper::localizedString(key);
}
}  // namespace

std::shared_ptr<UserListView> UserListView::initWithFrame(const plat::Rect& frame) {
  auto view = std::make_shared<UserListView>(frame);
  view->build();
  return view;
}

// The height of the given frame is ignored in favour of kHeight.
UserListView::UserListView(const plat::Rect& frame)
    : plat::View(rect(frame.x(), frame.y(), frame.width(), kHeight)) {}

void UserListView::build() {
  const double x = frame().x();
  const double w = bounds().width();
  title_ = activity_views::label(rect(15, 9, 88, 13), 13);
  addSubview(title_);
  joinNum_ = activity_views::label(rect(title_->frame().maxX(), 12, 100, 10), 10);
  addSubview(joinNum_);
  line_ = std::make_shared<plat::View>(rect(15, 31, w - 15, 1));
  line_->setBackgroundColor(color("activity_commentcell_lineview"));
  addSubview(line_);
  arrowImg_ = std::make_shared<plat::ImageView>(rect(x + w - 23, 7, 16, 16));
  addSubview(arrowImg_);
  scorller_ = std::make_shared<plat::ScrollView>(rect(5, 32, w - 10, 152));
  addSubview(scorller_);
  // Added after the title, the count and the arrow, so it lies above them.
  headerView_ = std::make_shared<plat::View>(rect(0, 0, w, 32));
  headerView_->setBackgroundColor(plat::Color::clearColor());
  // A clear band over the title: a tap on it goes on to the section, which opens the members.
  headerView_->setUserInteractionEnabled(false);
  addSubview(headerView_);
  noResultLabel_ =
      activity_views::label(rect(0, 0, scorller_->frame().width(), 80), 12, "activity_photoview_noresult");
  noResultLabel_->setTextAlignment(plat::TextAlignment::Center);
  noResultLabel_->setText(text("userlistview_no_member"));
  noResultLabel_->setHidden(true);
  // Sits inside the scroll view and outside memberViewArray_, so a refill does not remove it.
  scorller_->addSubview(noResultLabel_);
}

void UserListView::fillWithArray(const std::optional<std::vector<ActivityMember>>& members,
                                 std::int64_t total, std::int64_t joinCount) {
  // Without this a second fill would stack new tiles over the old ones.
  for (const auto& item : memberViewArray_)
    item->removeFromSuperview();
  memberViewArray_.clear();

  title_->setText(text("userlistview_join_members"));
  title_->setTextAlignment(plat::TextAlignment::Left);
  title_->setFont(plat::Font::systemFont(13));
  // A negative count is shown as 0 and also counts as 0 for the empty text below.
  const std::int64_t n = joinCount < 0 ? 0 : joinCount;
  // With total 0 and 5 joined, the unlimited text gets only the 5; with total 20 the other text
  // gets 5 and then 20.
  joinNum_->setText(total < 1 ? plat::formatText(text("userlistview_not_limit"), {std::to_string(n)})
                              : plat::formatText(text("userlistview_current_join_members"),
                                                 {std::to_string(n), std::to_string(total)}));
  joinNum_->setTextAlignment(plat::TextAlignment::Left);
  joinNum_->setFont(plat::Font::systemFont(10));
  arrowImg_->setImage(ActivityComponentHelper::imageNamed("icon_arrowright_grey.png"));

  // A failed request counts as no members, but the title and the numbers above are still filled
  // in.
  const std::size_t count = members ? members->size() : 0;
  scorller_->setContentSize({60.0 * static_cast<double>(count), 152});
  scorller_->setPagingEnabled(true);
  scorller_->setShowsHorizontalScrollIndicator(false);
  scorller_->setShowsVerticalScrollIndicator(false);
  const double screen = activity_views::screenWidth();
  // Weak, so that the tap blocks, which live as long as their tiles, don't keep the page alive.
  const std::weak_ptr<plat::ViewController> source = controller_;
  for (std::size_t i = 0; i < count; ++i) {
    const double x = 60.0 * static_cast<double>(i);
    // Asks for 20 points more than the tile's own 60. On a screen 320 wide, x = 180 passes with
    // 260, but x = 240 gives exactly 320 and ends the row at four avatars.
    if (!(x + 80 < screen)) break;
    auto item = UserItem::initWithFrame(rect(x, 0, 60, 76));
    scorller_->addSubview(item);
    memberViewArray_.push_back(item);
    item->fillByModel((*members)[i]);
    item->onTapAvatarBlock = [source](const plat::Value&, std::int64_t uid) {
      const auto page = source.lock();
      // If the page has gone by the time of the tap, the call still goes out with the uid, but
      // with an empty dictionary in place of the source controller.
      ActivityComponentHelper::goOutsidePageWithContext(
          page ? plat::Value::dictionary({{ActivityComponentHelper::kSourceControllerKey, plat::Value(page)}})
               : plat::Value::dictionary(),
          uid);
    };
  }
  // The empty text shows only when both sources say nobody joined. With a failed member request
  // and a joined count of 3 it stays hidden, since there are members even though none can be
  // drawn.
  noResultLabel_->setHidden(n > 0 || (members && !members->empty()));
}
