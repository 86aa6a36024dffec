/*
 * Fills one table from two models that share the same learner and course. Loading shows stored
 * content first and then sends requests, whose answers both come back through ApiRoutine and end
 * in a table reload. The table reads the hours straight from their model, but the resources from
 * arrOfResources_, which organizeData must rebuild before a reload. Section 0 is only a header,
 * the ranking takes section 1 when it is shown, and the record is always last, so the table
 * methods ask recordSection() instead of using a fixed number.
 */
#include "elearning/course/screens/StudyRecordViewController.h"

#include <cmath>
#include <set>

#include "elearning/account/sdk/OZBUserObject.h"
#include "elearning/course/screens/CourseScreensSupport.h"
#include "elearning/course/screens/StudyRecordTableViewCell.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kCourseHeaderHeight = 30;
constexpr double kTopListHeaderHeight = 28.5;
constexpr double kRecordHeaderHeight = 30;
constexpr double kHoursRowHeight = 110;
constexpr double kTopListRowHeight = 57.5;
const plat::Color kHeaderGrey = plat::Color::rgb255(0xEC, 0xEC, 0xEC);

double screenWidth() {
  return plat::Screen::main().bounds().size.width;
}

std::shared_ptr<plat::Label> headerLabel(const std::string& text, double height, plat::Color colour) {
  auto label = std::make_shared<plat::Label>(plat::Rect{{15, 0}, {screenWidth(), height}});
  label->setFont(plat::Font::systemFont(15));
  label->setTextColor(colour);
  label->setText(text);
  return label;
}

std::shared_ptr<plat::View> rule(plat::Rect frame, plat::Color colour) {
  auto line = std::make_shared<plat::View>(frame);
  line->setBackgroundColor(colour);
  return line;
}

}  // namespace

StudyRecordViewController::~StudyRecordViewController() {
  // Both models are told to drop their observers, so that a late answer does not reach a destroyed
  // screen.
  if (myStudyRecordModel_) myStudyRecordModel_->removeAllObservers();
  if (myStudyHoursWithUidModel_) myStudyHoursWithUidModel_->removeAllObservers();
}

void StudyRecordViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      createViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      loadData();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      // The title is worked out again at each appearance, so a name set after the views were
      // created still takes effect.
      applyTitle();
      showNavigationBarAnimated(false);
      break;
    case appfw::BoardSignal::FREE_DATAS:
      if (myStudyRecordModel_) myStudyRecordModel_->removeObserver(this);
      break;
    default:
      break;
  }
}

void StudyRecordViewController::createViews() {
  view()->setBackgroundColor(plat::Color::whiteColor());
  navigationView()->setHidden(true);
  applyTitle();
  std::weak_ptr<StudyRecordViewController> weakMe = self<StudyRecordViewController>();
  navigationItem().setLeftBarButtonItem(course_screens::backBarButtonItem([weakMe](plat::Control&) {
    if (const auto screen = weakMe.lock()) screen->popViewCtrl();
  }));
  topAutheArray_.clear();
  const auto user = CommonData::signedInUserID();
  // The user id is compared as decimal text: user 1024 matches uid "1024" but not "01024". An id
  // of 0 never counts as the learner. The result is worked out only here, so uid_ must be set
  // before the views are created.
  isMyself_ = user != 0 && uid_ == std::to_string(user);

  const double top = systemVersionLowerThan("7.0") ? 44 : 64;
  const auto bounds = plat::Screen::main().bounds();
  // The table takes what is left below the top offset: on a screen 568 high with an offset of 64
  // it is 504 high.
  mainTableView_ = std::make_shared<JWTableView>(
      plat::Rect{{0, top}, {bounds.size.width, bounds.size.height - top}}, plat::TableView::Style::Plain);
  const auto me = self<StudyRecordViewController>();
  mainTableView_->set_delegate(me, me, me);
  mainTableView_->setAutoRefreshHeader(false, false);
  mainTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  view()->addSubview(mainTableView_);
}

// Only a learner from outside with a known name gets the named title. An empty name falls back to
// the general title, so the text pattern is never filled with nothing.
void StudyRecordViewController::applyTitle() {
  // The learner's own record is named as another learner's is, not left without a title.
  setTitle(isFromThird_ && !userName_.empty()
               ? plat::formatText(localStringByKey("ls_someones_study_record_a"), {userName_})
               : localStringByKey("ls_my_study_record"));
}

void StudyRecordViewController::defaultMsgCenter(long long tag) {
  if (tag == 1) popViewCtrl();
}

void StudyRecordViewController::popViewCtrl() {
  if (const auto nav = navigationController()) nav->popViewController(true);
}

// A template lets both models be set up alike through setters of the same names. Only one of the
// two ids is written and the other is left as it was, so isFromThird_ has to be settled before the
// first load. The body lives in this source file, so it can only be instantiated for calls made
// here.
template <class M>
void StudyRecordViewController::nameLearner(M& model) const {
  model.setCourseId(courseId_);
  if (isFromThird_)
    model.setThirdId(uid_);
  else
    model.setUserId(uid_);
}

void StudyRecordViewController::loadData() {
  if (!isFromThird_) getTopListData();
  // The hours go first: loadDetailData reads the hours model without a null check and relies on it
  // having been created here.
  loadUserHourData();
  loadDetailData();
}

void StudyRecordViewController::loadUserHourData() {
  // The model is created once and kept, so a repeated load reuses it and the screen is registered
  // with it through this one creation.
  if (!myStudyHoursWithUidModel_)
    myStudyHoursWithUidModel_ = appfw::Model::modelWithObserver<StudyHoursWithUidModel>(self());
  nameLearner(*myStudyHoursWithUidModel_);
  myStudyHoursWithUidModel_->loadCache();
  myStudyHoursWithUidModel_->getStudyHours();
}

void StudyRecordViewController::loadDetailData() {
  if (!myStudyRecordModel_) myStudyRecordModel_ = appfw::Model::modelWithObserver<StudyRecordModel>(self());
  nameLearner(*myStudyRecordModel_);
  // The stored record must be in the model before organizeData runs, since that method only copies
  // from the model.
  myStudyRecordModel_->loadCache();
  // What is stored shows at once, record or hours, so an offline learner sees the last state.
  organizeData();
  // With neither stored resources nor stored hours there is nothing new to draw, and the table
  // waits for an answer to reload it.
  if (!arrOfResources_.empty() || myStudyHoursWithUidModel_->contentArr()) mainTableView_->reloadData();
  // Offline no record request is sent, so the record's failure tip does not appear and the stored
  // rows stay.
  if (RZPubFunction::isConnectNetWork()) myStudyRecordModel_->firstPage();
}

void StudyRecordViewController::organizeData() {
  // Clearing comes before the model check, so without a model the list ends up empty instead of
  // keeping old rows.
  arrOfResources_.clear();
  if (!myStudyRecordModel_) return;
  std::set<std::string> seen;
  for (const auto& entry : myStudyRecordModel_->StudyRecordArray())
    for (const auto& resource : entry->Resources())
      if (seen.insert(resource->Id().stringValue()).second) arrOfResources_.push_back(resource);
}

void StudyRecordViewController::getTopListData() {
  // No service gives the ranking yet; takeTopList and topListFailed are its two outcomes.
}

// An empty list hides the ranking again. The reload is needed because the section count changes
// and the record moves between sections 1 and 2. createViews clears the list, so a ranking handed
// in before the views exist is dropped.
void StudyRecordViewController::takeTopList(std::vector<std::string> addresses) {
  topAutheArray_ = std::move(addresses);
  if (mainTableView_) mainTableView_->reloadData();
}

void StudyRecordViewController::topListFailed() {
  presentMessageTips(localStringByKey("ls_top_list_failed"));
}

void StudyRecordViewController::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  // Other messages, and requests that have neither succeeded nor failed yet, are ignored.
  if (!routine || !(routine->succeed() || routine->failed())) return;
  // The answer is matched to its model by the entity class it carries, which works because the two
  // models load different classes.
  if (myStudyRecordModel_ && routine->isResClass(myStudyRecordModel_->entityClassLevel1())) {
    if (routine->succeed()) {
      // The rows are indexed into arrOfResources_, so the list is rebuilt before the table asks
      // for them again.
      organizeData();
      mainTableView_->reloadData();
    } else {
      // A failure only shows a tip; the rows already on screen are kept.
      presentFailureTips(localStringByKey("ls_course_records_failed"));
    }
  } else if (myStudyHoursWithUidModel_ &&
             routine->isResClass(myStudyHoursWithUidModel_->entityClassLevel1())) {
    if (routine->succeed())
      mainTableView_->reloadData();
    else
      presentFailureTips(localStringByKey("ls_course_progress_failed"));
  }
}

// Section count and record position both derive from this test, so a change to either input needs
// a table reload.
bool StudyRecordViewController::showsTopList() const {
  return isMyself_ && !topAutheArray_.empty();
}

long StudyRecordViewController::numberOfSections(plat::TableView&) {
  return showsTopList() ? 3 : 2;
}

long StudyRecordViewController::numberOfRows(plat::TableView&, long section) {
  if (section == 0) return 0;
  // The extra row is the hours card at row 0: four resources give five rows, and with none the
  // card still shows.
  if (section == recordSection()) return static_cast<long>(arrOfResources_.size()) + 1;
  return 1;
}

// These heights have to match the frames that viewForHeader builds from the same constants.
std::optional<double> StudyRecordViewController::heightForHeader(plat::TableView&, long section) {
  if (section == 0) return kCourseHeaderHeight;
  return section == recordSection() ? kRecordHeaderHeight : kTopListHeaderHeight;
}

plat::ViewPtr StudyRecordViewController::viewForHeader(plat::TableView&, long section) {
  const double width = screenWidth();
  if (section == 0) {
    auto header = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kCourseHeaderHeight}});
    header->setBackgroundColor(plat::Color::rgb255(0x5E, 0x60, 0x65));
    header->addSubview(headerLabel(courseName_, kCourseHeaderHeight, plat::Color::whiteColor()));
    return header;
  }
  if (section == recordSection()) {
    auto header = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kRecordHeaderHeight}});
    header->setBackgroundColor(kHeaderGrey);
    const auto hairline = plat::Color::rgb255(0x99, 0x99, 0x99);
    header->addSubview(rule({{0, 0}, {width, 0.4}}, hairline));
    // The lower line ends exactly at the header's bottom, 29.6 + 0.4 = 30, so it has to move if
    // kRecordHeaderHeight changes.
    header->addSubview(rule({{0, 29.6}, {width, 0.4}}, hairline));
    header->addSubview(headerLabel(localStringByKey("ls_course_certification"), kRecordHeaderHeight,
                                   plat::Color::rgb255(0x72, 0x72, 0x72)));
    return header;
  }
  auto header = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kTopListHeaderHeight}});
  header->setBackgroundColor(kHeaderGrey);
  header->addSubview(headerLabel(localStringByKey("ls_study_progress_top_list"), kTopListHeaderHeight,
                                 plat::Color::rgb255(0x13, 0x13, 0x13)));
  // The line runs at mid-height from x 130, beside the title, to 15 before the right edge: on a
  // width of 320 it is 175 long and ends at 305.
  header->addSubview(rule({{130, (kTopListHeaderHeight - 0.6) / 2}, {width - 130 - 15, 0.6}},
                          plat::Color::lightGrayColor()));
  return header;
}

std::optional<double> StudyRecordViewController::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  if (indexPath.section == recordSection())
    return indexPath.row == 0 ? kHoursRowHeight : StudyRecordTableViewCell::kHeight;
  return kTopListRowHeight;
}

plat::TableViewCellPtr StudyRecordViewController::cellForRow(plat::TableView& table,
                                                             plat::IndexPath indexPath) {
  if (indexPath.section != recordSection()) return topListCell(table);
  if (indexPath.row == 0) return hoursCell(table);
  auto cell = std::dynamic_pointer_cast<StudyRecordTableViewCell>(
      table.dequeueReusableCell(StudyRecordTableViewCell::kReuseIdentifier));
  // The cast also gives null when nothing could be reused, so one check covers both cases.
  if (!cell) cell = std::make_shared<StudyRecordTableViewCell>();
  cell->setBackgroundColor(plat::Color::whiteColor());
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  // Row 0 is the hours card, so row 1 shows resource 0. The bounds check leaves the cell unfilled
  // if the row lies past the current list.
  if (const auto index = static_cast<std::size_t>(indexPath.row - 1); index < arrOfResources_.size())
    cell->fillData(*arrOfResources_[index]);
  return cell;
}

plat::TableViewCellPtr StudyRecordViewController::hoursCell(plat::TableView& table) {
  auto cell = table.dequeueReusableCell(kHoursCellIdentifier);
  const double width = screenWidth();
  // The parts are created only for a new cell. A reused one already contains them, and they are
  // found again by tag below, so the tags must stay distinct within the cell.
  if (!cell) {
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kHoursCellIdentifier);
    const plat::Image gray = imageFrombundle("huiZhangBig_gray");
    auto medal = std::make_shared<plat::ImageView>(plat::Rect{{20, 15}, {gray.width(), gray.height()}});
    medal->setImage(gray);
    medal->setBackgroundColor(plat::Color::whiteColor());
    medal->setTag(kMedalTag);
    auto percent = std::make_shared<plat::Label>();
    percent->setTag(kPercentTag);
    auto state = std::make_shared<plat::Label>();
    state->setTag(kStateTag);
    state->setTextAlignment(plat::TextAlignment::Right);
    // This text stays while no hours are loaded, because the state is rewritten further down only
    // when there are hours.
    state->setText(localStringByKey("ls_learning"));
    for (const plat::ViewPtr& part : std::initializer_list<plat::ViewPtr>{
             medal, percent, state,
             rule({{20, 109.5}, {width - 20, 0.5}}, plat::Color::rgb255(0x77, 0x77, 0x77))})
      cell->contentView()->addSubview(part);
  }
  cell->setBackgroundColor(plat::Color::whiteColor());
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  const auto medal = cell->contentView()->viewWithTagAs<plat::ImageView>(kMedalTag);
  const auto percent = cell->contentView()->viewWithTagAs<plat::Label>(kPercentTag);
  const auto state = cell->contentView()->viewWithTagAs<plat::Label>(kStateTag);
  if (!medal || !percent || !state) return cell;

  plat::Point centre = medal->center();
  // 55 is half of kHoursRowHeight, so the medal is centred in the row whatever its picture's
  // height. The starting y of 15 no longer counts.
  centre.y = 55;
  medal->setCenter(centre);
  const plat::Rect medalFrame = medal->frame();
  // The percentage follows the medal's width: a medal 60 wide puts it at 20 + 60 + 50 = 130.
  percent->setFrame({{medalFrame.origin.x + medalFrame.size.width + 50, 60}, {100, 31}});
  percent->setNumberOfLines(1);
  percent->setFont(plat::Font::systemFont(32));
  percent->setTextColor(plat::Color::rgb255(0x3E, 0x8C, 0xD7));
  percent->setBackgroundColor(plat::Color::clearColor());
  state->setFrame({{width - 110, 70}, {90, 31}});
  state->setNumberOfLines(1);
  state->setFont(plat::Font::systemFont(12));
  state->setTextColor(plat::Color::rgb255(0x78, 0x78, 0x78));
  state->setBackgroundColor(plat::Color::clearColor());

  const auto hours = myStudyHoursWithUidModel_ ? myStudyHoursWithUidModel_->contentArr() : nullptr;
  const double user = hours ? hours->UserHour().doubleValue() : 0;
  const double required = hours ? hours->CourseHour().doubleValue() : 0;
  // The share is cut, not rounded: 2 of 3 hours gives 66, and 9.99 of 10 gives 99. It is not
  // capped, so 15 of 10 gives 150. A requirement below 0.01 gives 0 and avoids dividing by zero.
  const long long share = required < 0.01 ? 0 : static_cast<long long>(std::trunc(user / required * 100));
  percent->setText(std::to_string(share) + "%");
  // The 0.001 margin absorbs small floating-point differences. With 10 hours required, 9.9995 is
  // finished, 5 shows the half-yellow medal, and 0 the gray one.
  if (hours) {
    // More hours than required is finished too, not still learning.
    if (user >= required - 0.001) {
      state->setText(localStringByKey("ls_finished"));
      medal->setImage(imageFrombundle("huiZhangBig_yellow"));
    } else {
      state->setText(localStringByKey("ls_learning"));
      medal->setImage(
          imageFrombundle(std::fabs(user) <= 0.001 ? "huiZhangBig_gray" : "huiZhangBig_half_yellow"));
    }
  }
  return cell;
}

plat::TableViewCellPtr StudyRecordViewController::topListCell(plat::TableView& table) {
  auto cell = table.dequeueReusableCell(kTopListCellIdentifier);
  if (!cell)
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kTopListCellIdentifier);
  cell->setBackgroundColor(plat::Color::whiteColor());
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  // The subviews are held in a list of their own, because removing a view changes the cell's list
  // during the loop. Clearing them first keeps a reused cell from stacking new avatars on old
  // ones.
  const auto previous = cell->contentView()->subviews();
  for (const auto& old : previous)
    old->removeFromSuperview();
  const plat::Image placeholder = imageFrombundle("common_avatar");
  // Avatars are 40 wide with gaps of 10, so they start at 15, 65, 115 and so on. On a width of 320
  // six fit, the last ending at 305.
  for (std::size_t i = 0; i < topAutheArray_.size(); ++i) {
    auto avatar =
        std::make_shared<plat::ImageView>(plat::Rect{{15 + 50.0 * static_cast<double>(i), 8.5}, {40, 40}});
    // A radius of half the 40-point side makes a circle, and the mask below clips the picture to
    // it.
    avatar->layer().setCornerRadius(20);
    avatar->layer().setMasksToBounds(true);
    cell->contentView()->addSubview(avatar);
    GET(avatar, topAutheArray_[i], placeholder, 1);
  }
  return cell;
}
