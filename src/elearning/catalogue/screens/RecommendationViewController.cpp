/*
 * Shows recommendations in one table: a banner carousel in section 0 and, below it, a section per
 * recommended group with a title bar over a sideways row of entries. Creating the views builds the
 * table, then loadData reads the caches and requests both lists. ApiRoutine takes the answers,
 * copies the banners into banners_ and reloads the table, while groups are read straight from
 * recommendModel_ through groupAt. Entries and banners both end in open, which picks a screen by
 * channel and pushes it on the navigation controller found from the enclosing pager.
 */
#include "elearning/catalogue/screens/RecommendationViewController.h"

#include "elearning/catalogue/banner/HorizontalScrollView.h"
#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/catalogue/screens/CatalogueRowHelpers.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace {

constexpr const char* kPlaceholder = "Elearning_default_course";
const plat::Color kBackground = plat::Color::rgb255(238, 238, 238);
const plat::Color kFooter = plat::Color::rgb255(245, 245, 245);

double screenWidth() {
  return plat::Screen::main().bounds().size.width;
}

std::string text(const std::string& key) {
  return CatalogueServices::localStringByKey(key);
}

}  // namespace

const plat::KeyTable& RecommendationViewController::classKeys() {
  using Screen = RecommendationViewController;
  // Built once and chained to the base class's keys. The null setter leaves the table readable by
  // key but not replaceable.
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<Screen>(
              "recommendTableView", [](const Screen& s) { return plat::Value(s.recommendTableView_); },
              nullptr);
  return table;
}

const plat::SelectorTable& RecommendationViewController::classSelectors() {
  static const auto table = plat::SelectorTable::of<RecommendationViewController>(
      nullptr, {{"loadData", &RecommendationViewController::loadDataSelector}});
  return table;
}

// The row, its container and the carousel all take their height from here, so they stay equal: a
// screen 320 wide gives 128.
double RecommendationViewController::bannerHeight() {
  return screenWidth() * 0.4;
}

// Must stay in step with the scroller in cellForRow. At a width of 320 this is 260 * 0.3 + 131 =
// 209; the scroller starts at 30 and is 78 + 77 = 155 high, so it ends at 185 and leaves 24 points
// below it.
double RecommendationViewController::groupHeight() {
  return (screenWidth() - 60) * 0.3 + 131;
}

// The base class sees every signal first; only CREATE_VIEWS does more here, building the views,
// starting the load and registering the observers.
void RecommendationViewController::handleBoardSignal(appfw::BoardSignal signal) {
  CenterDrawerViewController::handleBoardSignal(signal);
  if (signal != appfw::BoardSignal::CREATE_VIEWS) return;
  initUI();
  loadData();
  const auto center = plat::NotificationCenter::defaultCenter();
  // The observer blocks hold the screen weakly, as a strong capture would keep it alive for as
  // long as the blocks are registered. Each of the three notifications starts the same reload as a
  // pull on the header.
  const std::weak_ptr<RecommendationViewController> weakSelf = self<RecommendationViewController>();
  for (const char* name :
       {"JoblistNeedToUpdate", "TrainlistNeedToUpdate", "CourseCenter_courseProcessChange"})
    center->addObserver(self<RecommendationViewController>(), name, [weakSelf](const plat::Notification&) {
      if (const auto screen = weakSelf.lock()) screen->JWTableViewDelegate_beginLoadData_Header();
    });
}

void RecommendationViewController::initUI() {
  // From 7.0 on, a view may extend under the bars and scroll views may get insets of their own.
  // Both are switched off because the table height below already takes off 64 + 49 points, such as
  // 568 - 113 = 455.
  if (!systemVersionLowerThan("7.0")) {
    setEdgesForExtendedLayout(kRectEdgeNone);
    setAutomaticallyAdjustsScrollViewInsets(false);
  }
  if (const auto& bar = navigationView()) bar->setAlpha(0);
  const double width = this->width();
  const double height = plat::Screen::main().bounds().size.height - 64 - 49;
  recommendTableView_ =
      std::make_shared<JWTableView>(plat::Rect{{0, 0}, {width, height}}, plat::TableView::Style::Plain);
  const auto me = self<RecommendationViewController>();
  recommendTableView_->set_delegate(me, me, me);
  recommendTableView_->setAutoRefreshHeader(true, false);
  recommendTableView_->setTableHeaderView(std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, 0.1}}));
  recommendTableView_->setTableFooterView(std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, 0.1}}));
  recommendTableView_->setBackgroundColor(kBackground);
  recommendTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  view()->setBackgroundColor(kBackground);
  view()->addSubview(recommendTableView_);

  // Added after the table, so it lies over it when shown. It stays hidden until updateEmptyView
  // decides, which first happens when an answer arrives.
  emptyView_ = std::make_shared<EmptyView>(plat::Rect{{0, 0}, size()});
  emptyView_->setEmptyImg("general_null_icon_elearning", text("ls_jingping_no_data"), text("lk_no_content"));
  emptyView_->setHidden(true);
  view()->addSubview(emptyView_);
  setLeftPanPopCtrlEnabled(false);
}

// Each model is made once and reused by later calls. The cache is read and the table reloaded
// before the first page is requested, so cached groups can be seen while the request runs.
void RecommendationViewController::loadData() {
  const auto responder = self<appfw::MessageResponder>();
  if (!bannerModel_) bannerModel_ = appfw::Model::modelWithObserver<BannerModel>(responder);
  bannerModel_->loadCache();
  if (recommendTableView_) recommendTableView_->reloadData();
  bannerModel_->firstPage();
  if (!recommendModel_) recommendModel_ = appfw::Model::modelWithObserver<RecommendationModel>(responder);
  recommendModel_->loadCache();
  if (recommendTableView_) recommendTableView_->reloadData();
  recommendModel_->firstPage();
}

// Answers null for a missing model or list and for an index out of range, and the element itself
// may be null, so callers must check. They pass section - 1, which makes the banner section -1 and
// therefore no group.
std::shared_ptr<RecommendationModelItemsEntity> RecommendationViewController::groupAt(long index) const {
  if (!recommendModel_ || !recommendModel_->items() || index < 0) return nullptr;
  const auto& items = *recommendModel_->items();
  return static_cast<std::size_t>(index) < items.size() ? items[index] : nullptr;
}

// Section 0 is there even without banners, so that group n is always section n + 1. Groups past
// kMaxGroups are not shown: the count is at most 1 + kMaxGroups.
long RecommendationViewController::numberOfSections(plat::TableView&) {
  const long groups =
      recommendModel_ && recommendModel_->items() ? static_cast<long>(recommendModel_->items()->size()) : 0;
  return 1 + std::min(groups, kMaxGroups);
}

// An empty carousel or a group without contents keeps its section but has no row, so the section
// numbering does not shift.
long RecommendationViewController::numberOfRows(plat::TableView&, long section) {
  if (section == 0) return banners_.empty() ? 0 : 1;
  const auto group = groupAt(section - 1);
  const auto contents = group ? group->contents() : std::nullopt;
  return contents && !contents->empty() ? 1 : 0;
}

std::optional<double> RecommendationViewController::heightForRow(plat::TableView&,
                                                                 plat::IndexPath indexPath) {
  return indexPath.section == 0 ? bannerHeight() : groupHeight();
}

std::optional<double> RecommendationViewController::heightForFooter(plat::TableView&, long section) {
  return section == 0 ? 0 : 1;
}

plat::ViewPtr RecommendationViewController::viewForFooter(plat::TableView&, long section) {
  if (section == 0) return nullptr;
  auto footer = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width(), 1}});
  footer->setBackgroundColor(kFooter);
  return footer;
}

plat::TableViewCellPtr RecommendationViewController::cellForRow(plat::TableView& table,
                                                                plat::IndexPath indexPath) {
  const double width = this->width();
  const double s = screenWidth();
  const char* identifier = indexPath.section == 0 ? "KCell" : "KCellContent";
  auto cell = table.dequeueReusableCell(identifier);
  if (!cell) cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, identifier);
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  const auto content = cell->contentView();
  // Reused cells still carry the views of their last row, which would pile up under the new ones.
  // The list is copied first because removing a subview changes the parent's own list; the cell's
  // built-in label and image view stay.
  const std::vector<plat::ViewPtr> subviews = content->subviews();
  for (const auto& subview : subviews)
    if (subview != cell->textLabel() && subview != cell->imageView()) subview->removeFromSuperview();

  if (indexPath.section == 0) {
    auto container = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, bannerHeight()}});
    container->setBackgroundColor(plat::Color::whiteColor());
    container->layer().setBorderWidth(0.5);
    container->layer().setBorderColor(plat::Color::rgb255(225, 225, 225));
    container->setClipsToBounds(true);
    // One carousel exists at a time. The old one is taken out of its cell before the member is
    // replaced, otherwise it could stay visible in a cell that was not the one dequeued.
    if (topScrollView_) topScrollView_->removeFromSuperview();
    topScrollView_ = TopScrollView::create({{0, 0}, {s, bannerHeight()}}, banners_, kPlaceholder);
    topScrollView_->setDelegate(self<RecommendationViewController>());
    container->addSubview(topScrollView_);
    content->addSubview(container);
    return cell;
  }

  const auto group = groupAt(indexPath.section - 1);
  // With no group behind the section the emptied cell is returned as it is.
  if (!group) return cell;
  auto bar = catalogue::addRowView(content, {{0, 0}, {width, 30}});
  bar->setBackgroundColor(plat::Color::whiteColor());
  auto title = catalogue::addRowLabel(content, {{10, 5}, {table.frame().size.width - 100, 30}}, 16,
                                      plat::Color::rgb255(51, 51, 51));
  title->setFont(plat::Font::boldSystemFont(16));
  title->setText(group->title());
  auto more =
      catalogue::addRowLabel(content, {{s - 100, 5}, {75, 30}}, 14, plat::Color::rgb255(129, 129, 129));
  more->setTextAlignment(plat::TextAlignment::Right);
  more->setText(text("ls_recommend_more"));
  const auto arrowImage = imageFrombundle("cousrse_arrow_next");
  auto arrow = std::make_shared<plat::ImageView>(arrowImage);
  const plat::Size arrowSize{arrowImage.width(), arrowImage.height()};
  // Centred on the same line as the labels, which run from 5 to 35: an arrow 14 high gets y = 8 +
  // 5 = 13, so its middle is at 20.
  arrow->setFrame(plat::Rect{{width - arrowSize.width, (30 - arrowSize.height) / 2 + 5}, arrowSize});
  content->addSubview(arrow);
  // A clear button over the "more" text and the arrow takes the tap for both. Its tag is the
  // group's index, not the section, and tableViewMoreBtnClick looks the group up by it. The
  // scroller is added later but starts at y 30, where the button ends, so it does not cover it.
  auto button = std::make_shared<plat::Button>(plat::Rect{{s - 100, 0}, {100, 30}});
  button->setBackgroundColor(plat::Color::clearColor());
  button->setTag(indexPath.section - 1);
  button->addTarget(self<RecommendationViewController>(),
                    &RecommendationViewController::tableViewMoreBtnClick, plat::kTouchUpInside);
  content->addSubview(button);
  content->bringSubviewToFront(button);

  auto contents = group->contents().value_or(HorizontalScrollView::Items{});
  // Nine or more entries are cut to 8, while 8 or fewer stay as they are. This is a local copy, so
  // the group keeps its full contents.
  if (contents.size() >= 9) contents.resize(8);
  const std::weak_ptr<RecommendationViewController> weakSelf = self<RecommendationViewController>();
  // The callback holds the screen weakly, since the screen owns the table and through it this
  // scroller; a strong capture would close a cycle. The index is checked against the items handed
  // back with it, not against the group, which may have been reloaded since.
  auto scroller = HorizontalScrollView::create(
      {{0, 30}, {width, (s - 60) * 0.3 + 77}}, contents,
      [weakSelf](long index, const HorizontalScrollView::Items& items) {
        catalogue::sendAnalytics("ele_reco_course", "推荐课程");
        const auto screen = weakSelf.lock();
        if (screen && index >= 0 && static_cast<std::size_t>(index) < items.size())
          screen->horizontalItemClick(items[index]);
      });
  content->addSubview(scroller);
  return cell;
}

// Goes by the finger's movement since the drag began, not by the content offset: a finger moving
// down posts "scrollUp", one moving up "scrollDown", and no movement posts nothing. A post goes
// out on every scroll callback, so observers must cope with repeats.
void RecommendationViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  const auto pan = scrollView.panGestureRecognizer();
  if (!pan) return;
  const double dy = pan->translationInView(&scrollView).y;
  if (dy > 0) plat::NotificationCenter::defaultCenter()->post("scrollUp");
  if (dy < 0) plat::NotificationCenter::defaultCenter()->post("scrollDown");
}

void RecommendationViewController::tableViewMoreBtnClick(plat::Control& button) {
  const auto group = groupAt(button.tag());
  if (!group) return;
  const long sortType = group->link_sort_type().longLongValue();
  // Sort types 1 and 2 change places for the pager and any other value becomes 0: a group with 2
  // is opened with sort 1, one with 5 with sort 0.
  const int sort = sortType == 1 ? 2 : sortType == 2 ? 1 : 0;
  // The pager is called by selector name with the arguments in a dictionary, so the selector and
  // the three keys must match what it expects. Outside a pager only the analytics event is sent.
  if (const auto pager = getSuperViewController())
    pager->performSelector("scrollToViewWithType:code:sort:", plat::Value(),
                           plat::Value::dictionary({{"type", plat::Value(group->channel())},
                                                    {"code", plat::Value(group->catalog_id())},
                                                    {"sort", plat::Value(sort)}}));
  catalogue::sendAnalytics("ele_reco_tag", group->title());
}

void RecommendationViewController::horizontalItemClick(
    const std::shared_ptr<RecommendationContentsEntity>& entry) {
  if (entry) open(entry);
}

// The channel alone decides the screen: "train", "job", or "other" for a course. An unknown
// channel returns before anything is pushed or reported.
void RecommendationViewController::open(const std::shared_ptr<RecommendationContentsEntity>& entry) {
  const auto channel = entry->channel();
  const auto id = entry->id().stringValue();
  std::shared_ptr<plat::ViewController> screen;
  if (channel == "train") {
    screen = ZUQScreenFactory::screenNamed("TrainInfoViewController", {{"trainId", plat::Value(id)},
                                                                       {"title", plat::Value(entry->title())},
                                                                       {"parentType", plat::Value(2)}});
  } else if (channel == "job") {
    screen = ZUQScreenFactory::screenNamed(
        "JobInfoViewController", {{"jobId", plat::Value(id)}, {"title", plat::Value(entry->title())}});
  } else if (channel == "other") {
    screen = ZUQScreenFactory::screenNamed(
        "CourseMainViewController",
        {{"entity", catalogue::courseEntityValue(entry->id(), entry->title(), entry->logo_url())},
         {"targetId", plat::Value(2)},
         {"courseId", plat::Value(entry->id().longLongValue())},
         {"parentType", plat::Value(1)}});
  } else {
    return;
  }
  if (const auto pager = getSuperViewController()) {
    pager->performSelector("refleshSize:", plat::Value(), plat::Value(2));
    // Climbs from the pager to the nearest controller that has a navigation controller and pushes
    // once; without the break, outer ancestors would push the same screen again. A null screen
    // skips the loop.
    for (auto* controller = pager.get(); controller && screen;
         controller = controller->parentViewController())
      if (const auto nav = controller->navigationController()) {
        nav->pushViewController(screen, true);
        break;
      }
  }
  if (channel != "train") return;
  // The visit is reported into the train's own address, so only a plain id may stand there.
  if (!catalogue::isPathId(id)) return;
  // Held in a member so that the model outlives this call while its request runs; opening another
  // train replaces it.
  modelAddUserInfo_ = appfw::Model::modelWithObserver<AddLoginInfoModel>(self<appfw::MessageResponder>());
  modelAddUserInfo_->setTrainId(id);
  modelAddUserInfo_->firstPage();
}

// Turns a banner dictionary into a contents entity so that banners follow the same channel rules
// as entries. The target comes from "link_id": channel "train" with link_id 7 opens train 7. A
// value that is not a dictionary only shows the failure tip.
void RecommendationViewController::pushCourseMainWith(const plat::Value& banner) {
  if (!banner.isDictionary()) {
    presentFailureTips(text("lk_no_courses"));
    return;
  }
  const auto entry = appfw::ActiveObject::fromDictionaryAs<RecommendationContentsEntity>(
      plat::Value::dictionary({{"channel", banner["channel"]},
                               {"id", banner["link_id"]},
                               {"title", banner["title"]},
                               {"logo_url", banner["logo_url"]}}));
  if (entry) open(entry);
  catalogue::sendAnalytics("ele_reco_banner", "推荐轮播");
}

// Climbs the view tree from the parent of this view, asking each view's next responder whether it
// is the pager, matched by class name. The loaded check keeps the lookup from creating the view as
// a side effect. Null means this screen is not inside a pager.
std::shared_ptr<plat::ViewController> RecommendationViewController::getSuperViewController() const {
  for (auto view = isViewLoaded() ? const_cast<RecommendationViewController*>(this)->view()->superview()
                                  : nullptr;
       view; view = view->superview()) {
    if (const auto owner = std::dynamic_pointer_cast<plat::ViewController>(view->nextResponder());
        owner && owner->className() == "AllStudyViewController")
      return owner;
  }
  return nullptr;
}

void RecommendationViewController::updateEmptyView() {
  if (!emptyView_) return;
  const bool noBanners = !bannerModel_ || !bannerModel_->items() || bannerModel_->items()->empty();
  const bool noGroups = !recommendModel_ || !recommendModel_->items() || recommendModel_->items()->empty();
  // Recommendations that could not load say so, not that there are none; they are asked again
  // when the network returns.
  const bool failed = recommendModel_ && recommendModel_->firstPageLoad().failed();
  emptyView_->textLab()->setText(text(failed ? "ls_course_list_failed" : "ls_jingping_no_data"));
  emptyView_->subTextLab()->setText(failed ? "" : text("lk_no_content"));
  // Both lists must be empty for the page to show. A failure changes only the texts, so when
  // groups from an earlier load are still there they stay visible.
  emptyView_->setHidden(!(noBanners && noGroups));
}

// Handles only settled answers, told apart by response class; those of other models are dropped
// here. A failure leaves banners_ and the rows as they were but still updates the empty page.
void RecommendationViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  if (!routine || !(message.succeed() || message.failed())) return;
  const bool banners = bannerModel_ && routine->resClassName() == bannerModel_->entityClassLevel1();
  const bool groups = recommendModel_ && routine->resClassName() == recommendModel_->entityClassLevel1();
  if (!banners && !groups) return;
  if (message.succeed()) {
    if (banners) {
      // Rebuilt from nothing on each answer, as appending would repeat the banners after a
      // refresh. Null items are skipped, so banners_ can be shorter than the model's list.
      banners_.clear();
      if (const auto& items = bannerModel_->items())
        for (const auto& item : *items)
          if (item) banners_.push_back(item->toDictionary());
    }
    if (recommendTableView_) recommendTableView_->reloadData();
  }
  updateEmptyView();
  // Runs after failures too, otherwise the pull header would go on showing a running refresh.
  if (recommendTableView_) recommendTableView_->finishReloadingData();
}
