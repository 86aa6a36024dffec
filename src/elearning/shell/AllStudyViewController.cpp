/*
 * Shows the learning types as a segment bar over a sideways pager, with one child screen per known
 * type. The cached list is drawn first, and a successful answer from the model rebuilds bar and
 * pager through reloadUI. Button, list tag, pager offset and type all refer to the same position
 * in the model's list, so they have to change together. A button press scrolls the pager, and the
 * end of a swipe selects the button. Screens are kept in pages_ by type and outlive a rebuild.
 */
#include "elearning/shell/AllStudyViewController.h"

#include "container/KQPWendel.h"
#include "elearning/shell/ZUQScreenCall.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWTableView.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyValueObserving.h"

using plat::Value;

namespace {

// The analytics of the first four buttons, named by position whatever type sits there.
struct ButtonAnalytics {
  const char* name;
  const char* param;
};
// The order is that of the bar's positions. The length also sets which positions, 0 to 3, a button
// press scrolls to and a swipe can select.
constexpr ButtonAnalytics kAnalytics[] = {{"ele_reco", "学习推荐"},
                                          {"ele_public", "公开课详情"},
                                          {"ele_train", "培训认证"},
                                          {"ele_career", "职业规划"}};

// A missing screen or key gives null, which setHeight accepts, so callers can chain the two
// without a check.
std::shared_ptr<plat::View> viewForKey(const plat::ViewControllerPtr& screen, const char* key) {
  if (!screen || !key) return nullptr;
  return screen->valueForKey(key).as<plat::View>();
}

void setHeight(const std::shared_ptr<plat::View>& view, double height) {
  if (!view) return;
  auto frame = view->frame();
  frame.size.height = height;
  view->setFrame(frame);
}

}  // namespace

// Makes the two methods callable by name; the wrappers at the end of the class unpack the single
// Value argument.
const plat::SelectorTable& AllStudyViewController::classSelectors() {
  static const auto table = plat::SelectorTable::of<AllStudyViewController>(
      nullptr, {{"scrollToViewWithType:code:sort:", &AllStudyViewController::scrollToViewSelector},
                {"refleshSize:", &AllStudyViewController::refleshSizeSelector}});
  return table;
}

// Ties a type from the model to the class of its screen and the key under which that screen
// exposes its table. A type not listed here still gets a button and a slot in the pager, but the
// slot stays empty.
const std::vector<AllStudyViewController::PageKind>& AllStudyViewController::pageKinds() {
  static const std::vector<PageKind> kinds = {
      {"recommend", "RecommendationViewController", "recommendTableView"},
      {"other", "SingleCourseViewController", "courseTableView"},
      {"train", "TrainListViewController", "myTableView"},
      {"job", "JobListViewController", "myTableView"},
  };
  return kinds;
}

void AllStudyViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  // The observer has to be in place before firstPage, whose answer comes back through ApiRoutine.
  // Until then the page shows what loadCache found.
  const auto self = std::dynamic_pointer_cast<appfw::MessageResponder>(shared_from_this());
  modelLearningTypes_ = appfw::Model::modelWithObserver<LearningTypeModel>(self);
  modelLearningTypes_->loadCache();
  reloadUI();
  modelLearningTypes_->firstPage();
}

// A null entry becomes an empty string instead of being dropped, so that index i here still
// matches button i.
std::vector<std::string> AllStudyViewController::types() const {
  std::vector<std::string> out;
  if (modelLearningTypes_ && modelLearningTypes_->typesArr())
    for (const auto& type : *modelLearningTypes_->typesArr())
      out.push_back(type ? type->type() : std::string());
  return out;
}

plat::ViewControllerPtr AllStudyViewController::pageOfType(const std::string& type) const {
  const auto found = pages_.find(type);
  return found == pages_.end() ? nullptr : found->second;
}

double AllStudyViewController::pagerHeight() const {
  return contentScrollView_ ? contentScrollView_->frame().size.height : 0;
}

void AllStudyViewController::reloadUI() {
  const auto page = view();
  const double width = page->frame().size.width;
  const double height = page->frame().size.height;
  // The old bar and pager leave the page first, or each rebuild would stack another pair on top.
  // The screens in pages_ stay and move into the new pager below.
  if (segmentView_) segmentView_->removeFromSuperview();
  if (separator_) separator_->removeFromSuperview();
  if (contentScrollView_) contentScrollView_->removeFromSuperview();

  std::vector<CBank> items;
  if (modelLearningTypes_ && modelLearningTypes_->typesArr())
    for (const auto& type : *modelLearningTypes_->typesArr())
      items.push_back({kFirstButtonId + static_cast<long long>(items.size()), type ? type->title() : ""});
  // At least 1, because the button width divides by it. Four types on a width of 320 give buttons
  // 80 wide; an empty list gives one width of 320 and no button.
  const double count = items.empty() ? 1 : static_cast<double>(items.size());

  const auto& colors = SkinManage::shareInstance()->colorScheme();
  JWSegmentView::Config look;
  look.m_position = 1;
  look.m_bgColor = colors.segbackgroundColor;
  look.m_btnSlideBgName = "segment_bg2.png";
  look.m_btnSlideColor = colors.segselectedColor;
  look.m_btnSlideSize = {width / count, 2};
  look.m_btnTitleColor = colors.segunselectedColor;
  look.m_btnSpace = 0;
  look.m_btnSize = {width / count, 30};
  look.m_btnPoint = {0, 0};
  look.m_btnBgPoint = {0, kBarHeight};
  look.m_btnTitleSelectColor = colors.segselectedColor;
  segmentView_ = std::make_shared<JWSegmentView>(plat::Rect{{0, 0}, {width, kBarHeight}}, look);
  segmentView_->setBackgroundColor(plat::Color::whiteColor());
  segmentView_->setSegmentSelectDelegate(std::dynamic_pointer_cast<JWSegmentDelegate>(shared_from_this()));
  segmentView_->setBtnMsgArray(items);
  page->addSubview(segmentView_);
  segmentView_->showJWSegment();
  segmentView_->setBtnTitleColor(colors.segselectedColor, plat::kStateSelected);
  // A rebuild goes back to the first position, so the stored tag is reset along with the selected
  // button; refleshData relies on the two agreeing.
  curListTag_ = kFirstListTag;
  segmentView_->setBtnSelect(kFirstButtonId);

  separator_ = std::make_shared<plat::ImageView>(imageFrombundle("separator"));
  // The separator lies inside the bar, so it moves along when the bar shifts down by 20 and
  // layoutForSize need not place it.
  separator_->setFrame({{0, kBarHeight - 1}, {width, 0.5}});
  segmentView_->addSubview(separator_);

  // The host gives the page the room below its bars and above a shown tab bar: the pager fills
  // what the segment bar leaves of it.
  const double pagerHeight = layoutMode_ == 1 ? height - 58 : height - kBarHeight;
  const double pagerTop = layoutMode_ == 1 ? 20 + kBarHeight : kBarHeight;
  if (layoutMode_ == 1) segmentView_->setFrame({{0, 20}, {width, kBarHeight}});
  contentScrollView_ = std::make_shared<plat::ScrollView>(plat::Rect{{0, pagerTop}, {width, pagerHeight}});
  contentScrollView_->setPagingEnabled(true);
  // The content is one pager width per type, 1280 for four types at 320. Height 0 leaves nothing
  // to scroll vertically.
  contentScrollView_->setContentSize({static_cast<double>(items.size()) * width, 0});
  contentScrollView_->setShowsHorizontalScrollIndicator(false);
  contentScrollView_->setShowsVerticalScrollIndicator(false);
  contentScrollView_->setBounces(false);
  contentScrollView_->setScrollIndicatorInsets({});
  contentScrollView_->setDelegate(std::dynamic_pointer_cast<plat::ScrollViewDelegate>(shared_from_this()));
  setAutomaticallyAdjustsScrollViewInsets(false);
  page->addSubview(contentScrollView_);

  const auto allTypes = types();
  for (std::size_t i = 0; i < allTypes.size(); ++i) {
    for (const auto& kind : pageKinds()) {
      if (allTypes[i] != kind.type) continue;
      // A reference into the map: a type seen for the first time gets a null entry, and the
      // assignment below stores the new screen there. On later rebuilds the entry is filled, so
      // the same screen is used again with its contents.
      auto& screen = pages_[kind.type];
      const bool made = !screen;
      if (made) {
        screen = ZUQScreenCall::make(kind.className, false);
        // A child, so that the detail screens it pushes find the home's navigation controller.
        addChildViewController(screen);
        screen->view()->setFrame({{static_cast<double>(i) * width, 0}, {width, pagerHeight}});
        setHeight(viewForKey(screen, kind.tableKey), pagerHeight);
      }
      contentScrollView_->addSubview(screen->view());
      // Containment has an order: the screen becomes a child, its view joins the pager, and only
      // then is it told that the move is complete. A kept screen is already a child and skips both
      // calls.
      if (made) screen->didMoveToParentViewController(this);
    }
  }
}

// Button ids lie 200 above list tags, so tag 5 belongs to button 205. A press on the button
// already selected only writes a trace, with no analytics event and no scrolling.
void AllStudyViewController::jwSegmentSelectBtn(long long bankId) {
  if (bankId == curListTag_ + 200) {
    writeDebugTrace(kSameButtonText);
    return;
  }
  curListTag_ = bankId - 200;
  const long long position = bankId - kFirstButtonId;
  // The position indexes kAnalytics below, so anything outside the table has to return first.
  if (position < 0 || position >= static_cast<long long>(std::size(kAnalytics))) return;
  KQPWendel::instance()->triggerEvent(
      Value(), kAnalyticsEvent,
      Value::dictionary({{"operate_name", Value(kAnalytics[position].name)},
                         {"operate_param", Value(kAnalytics[position].param)}}));
  if (contentScrollView_)
    contentScrollView_->setContentOffset(
        {static_cast<double>(position) * contentScrollView_->frame().size.width, 0}, true);
}

void AllStudyViewController::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  if (!segmentView_) return;
  const double x = scrollView.contentOffset().x;
  const double width = scrollView.frame().size.width;
  // Takes the first page whose left edge is at or beyond the offset. With a width of 320, an
  // offset of 320 selects position 1, while 330 would already select position 2.
  for (long long i = 0; i < static_cast<long long>(std::size(kAnalytics)); ++i)
    if (x <= static_cast<double>(i) * width) {
      segmentView_->setBtnSelect(kFirstButtonId + i);
      return;
    }
}

void AllStudyViewController::refleshData() {
  const long long position = curListTag_ - kFirstListTag;
  const auto allTypes = types();
  // The list can be empty or shorter than the stored position, and the check keeps the index below
  // inside it.
  if (position < 0 || position >= static_cast<long long>(allTypes.size())) return;
  for (const auto& kind : pageKinds())
    if (allTypes[position] == kind.type)
      if (const auto table =
              std::dynamic_pointer_cast<JWTableView>(viewForKey(pageOfType(kind.type), kind.tableKey)))
        table->beginReloadingDataHeader();
}

void AllStudyViewController::refleshSize(int mode) {
  if (mode == layoutMode_) return;
  // The mode is stored before the layout, so a call that comes before the bar and pager exist is
  // not lost: layoutForSize returns, and reloadUI later reads the mode. Any value other than 1
  // means the layout without the 20 offset.
  layoutMode_ = mode;
  layoutForSize();
}

void AllStudyViewController::layoutForSize() {
  if (!segmentView_ || !contentScrollView_) return;
  const double width = view()->frame().size.width;
  const double height = view()->frame().size.height;
  if (layoutMode_ == 1) {
    segmentView_->setFrame({{0, 20}, {width, kBarHeight}});
    contentScrollView_->setFrame({{0, 20 + kBarHeight}, {width, height - 58}});
  } else {
    segmentView_->setFrame({{0, 0}, {width, kBarHeight}});
    contentScrollView_->setFrame({{0, kBarHeight}, {width, height - kBarHeight}});
  }
  // Has to come last, as the pages take their height from the pager frame set just above.
  layoutPages();
}

void AllStudyViewController::layoutPages() {
  const double height = pagerHeight();
  const double width = view()->frame().size.width;
  for (const auto& kind : pageKinds()) {
    const auto screen = pageOfType(kind.type);
    if (!screen) continue;
    // Only the height changes; the x position is kept, so each page stays in its slot.
    setHeight(screen->view(), height);
    setHeight(viewForKey(screen, kind.tableKey), height);
    if (std::string(kind.type) == "job")
      if (const auto bottom = viewForKey(screen, "bottomView")) {
        // The bar keeps its own height and is moved to the lower edge: in a pager 500 high, a bar
        // of 44 starts at 456.
        const double barHeight = bottom->frame().size.height;
        bottom->setFrame({{0, height - barHeight}, {width, barHeight}});
      }
  }
}

// Moves pager and button together, without animation, and then reloads the page with the given
// choice. A type that is not in the list changes nothing.
void AllStudyViewController::scrollToViewWithType(const std::string& type, const Value& code,
                                                  const Value& sort) {
  const auto allTypes = types();
  for (std::size_t i = 0; i < allTypes.size(); ++i) {
    if (allTypes[i] != type) continue;
    if (contentScrollView_)
      contentScrollView_->setContentOffset(
          {static_cast<double>(i) * contentScrollView_->frame().size.width, 0}, false);
    if (segmentView_) segmentView_->setBtnSelect(kFirstButtonId + static_cast<long long>(i));
    if (type == "train" || type == "other") {
      const auto page = pageOfType(type);
      // The load call passes no arguments, so code and order have to be on the page before it is
      // performed.
      ZUQScreenCall::setKey(page, "chooseCode", code);
      ZUQScreenCall::setKey(page, "orderType", sort);
      ZUQScreenCall::perform(page, "loadDataWithChooseCode");
    } else if (type == "job") {
      if (const auto table =
              std::dynamic_pointer_cast<JWTableView>(viewForKey(pageOfType("job"), "myTableView")))
        table->beginReloadingDataHeader();
    }
  }
}

// Expects a dictionary with "type", "code" and "sort"; the empty Value returned stands for a
// method without a result.
Value AllStudyViewController::scrollToViewSelector(const Value&, const Value& param) {
  scrollToViewWithType(param["type"].stringValue(), param["code"], param["sort"]);
  return {};
}

Value AllStudyViewController::refleshSizeSelector(const Value&, const Value& param) {
  refleshSize(param.intValue());
  return {};
}

void AllStudyViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  // Messages of other requests end here too, so only an answer of the learning type model can
  // rebuild the page.
  if (!routine || !modelLearningTypes_ || !routine->isResClass(LearningTypeModel::kResponseClass)) return;
  // A failed request leaves the present bar and pages, drawn from the cache or an earlier answer,
  // as they are.
  if (message.succeed()) reloadUI();
}
