/*
 * Shows a list of course questions grouped by month, with rows laid out from measured text.
 * Requests go out through two models, one for the questions and one for course experts, and their
 * answers return through ApiRoutine, which sends each to its handler. The list handler replaces
 * the held questions and month counts, and the table turns section and row into an index in that
 * flat list by adding up the counts. Notices from other screens start reloads or an expert
 * request. The models and delegates are wired in setUp, which must run on a view already held by a
 * shared pointer.
 */
#include "elearning/qa/screens/MyQAQuestionView.h"

#include <cmath>

#include <fmt/format.h>

#include "appframework/TipCenter.h"
#include "elearning/course/model/ThemeListModel.h"
#include "elearning/qa/model/QAPath.h"
#include "elearning/qa/screens/QAScreenSupport.h"
#include "elearning/qa/views/QALabel.h"
#include "elearning/qa/views/QARelativeTime.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace {

const plat::Color kListBackground = plat::Color::rgb255(240, 240, 240);
const plat::Color kCountGrey = plat::Color::rgb255(0x81, 0x81, 0x81);
// Both heights are used twice, once for the size told to the table and once for the view built for
// it, so the two stay equal by sharing the constant.
constexpr double kHeaderHeight = 22;
constexpr double kFooterHeight = 6;

double screenWidth() {
  return plat::Screen::main().bounds().size.width;
}

// Integer division drops the remainder: 999 gives "999", 1000 gives "1K" and 1999 also gives "1K".
std::string countText(long long n) {
  return n < 1000 ? std::to_string(n) : std::to_string(n / 1000) + "K";
}

}  // namespace

// Creates the subviews in their starting places; buildRow then moves and fills them for one
// question. The order matters, because the mark takes its x from CourseLabel and the reply count
// takes its x from expertButton.
void MyQATableViewCell::loadUI() {
  const double width = screenWidth();
  const double cellWidth = frame().size.width;
  const auto content = contentView();
  setBackgroundColor(plat::Color::whiteColor());
  auto background = std::make_shared<plat::View>(frame());
  background->setBackgroundColor(plat::Color::whiteColor());
  setBackgroundView(background);
  auto selected = std::make_shared<plat::View>(frame());
  selected->setBackgroundColor(plat::Color::whiteColor());
  setSelectedBackgroundView(selected);

  CourseLabel = addQALabel(content, {{15, 15}, {width - 65, 17}}, plat::Font::systemFont(17),
                           plat::Color::blackColor());
  CourseLabel->setLineBreakMode(plat::LineBreakMode::TruncateTail);

  const plat::Image mark = imageFrombundle("faq_ask");
  wenImageView = std::make_shared<plat::ImageView>(
      plat::Rect{{CourseLabel->frame().size.width + 20, 15}, qa::imageSizeOr(mark, {16, 16})});
  wenImageView->setImage(mark);
  // The mark and the expert button both start hidden, and buildRow shows them only when the
  // question calls for it.
  wenImageView->setHidden(true);
  content->addSubview(wenImageView);

  const plat::Image expert = imageFrombundle("faq_experts_normal");
  const plat::Size expertSize = qa::imageSizeOr(expert, {30, 17});
  expertButton =
      std::make_shared<plat::Button>(plat::Rect{{cellWidth - 90 - expertSize.width, 15}, expertSize});
  expertButton->setBackgroundImage(expert);
  expertButton->setBackgroundImage(imageFrombundle("faq_experts_click"), plat::kStateHighlighted);
  expertButton->setHidden(true);
  content->addSubview(expertButton);

  const double countX = expertButton->frame().origin.x + expertButton->frame().size.width + 10;
  replyCountLabel = addQALabel(content, {{countX, 19}, {20, 15}}, plat::Font::systemFont(11), kCountGrey);
  replyCountLabel->setText("5");
  replyCountLabel->setTextAlignment(plat::TextAlignment::Center);
  replyCountTemp = addQALabel(content, {{width - 80, 19}, {50, 15}}, plat::Font::systemFont(11), kCountGrey);
  replyCountTemp->setText(localStringByKey("ls_a_answer"));
  replyCountTemp->setTextAlignment(plat::TextAlignment::Center);

  // This label is not added to the content view. It holds the time as text, while the time the
  // user reads is drawn inside the page, in front of the question.
  TimeLabel = std::make_shared<plat::Label>(plat::Rect{{15, 44}, {70, 15}});
  TimeLabel->setFont(plat::Font::systemFont(15));

  contentWebview = std::make_shared<QATextPage>(plat::Rect{{7, 36}, {width - 14, 36}});
  contentWebview->setBackgroundColor(plat::Color::clearColor());
  contentWebview->setOpaque(false);
  contentWebview->scrollView()->setBounces(false);
  // The page takes no touches, so a tap on the question's text selects the row instead of ending
  // in the page.
  contentWebview->setUserInteractionEnabled(false);
  content->addSubview(contentWebview);

  separatorView =
      std::make_shared<plat::ImageView>(plat::Rect{{15, frame().size.height - 0.5}, {cellWidth - 15, 0.5}});
  separatorView->setImage(imageFrombundle("separator.png"));
  separatorView->setContentMode(plat::ContentMode::ScaleToFill);
  addSubview(separatorView);
}

// The way to create the view: setUp calls shared_from_this(), which works only once a shared
// pointer owns the object, so this work cannot be done in the constructor.
std::shared_ptr<MyQAQuestionView> MyQAQuestionView::initWithFrame(plat::Rect frame, long long m_QAtype) {
  auto view = std::make_shared<MyQAQuestionView>(frame);
  view->setUp(m_QAtype);
  return view;
}

// Observers are removed by raw pointer because shared_from_this() can no longer be used during
// destruction. Either model may be null if setUp did not get that far.
MyQAQuestionView::~MyQAQuestionView() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (model1_) model1_->removeObserver(this);
  if (expertModel_) expertModel_->removeObserver(this);
}

std::shared_ptr<plat::View> MyQAQuestionView::self() {
  return std::static_pointer_cast<plat::View>(shared_from_this());
}

// Notices are registered first and the models made next, before requestExpertCounts, which uses
// expertModel_ without a null check. No question is requested here; the first page is asked for by
// a later call or notice.
void MyQAQuestionView::setUp(long long kind) {
  observeNotices();
  targetId = qa::currentTargetText();
  const auto me = std::dynamic_pointer_cast<appfw::MessageResponder>(shared_from_this());
  model1_ = appfw::Model::modelWithObserver<ModelQAList>(me);
  model1_->setTargetId(targetId);
  expertModel_ = appfw::Model::modelWithObserver<RZFAQExpertModel>(me);
  requestExpertCounts();

  m_QAtype_ = kind;
  setBackgroundColor(kListBackground);
  const plat::Size size = frame().size;
  tableView_ = std::make_shared<JWTableView>(plat::Rect{{10, 10}, {size.width - 20, size.height - 10}},
                                             plat::TableView::Style::Plain);
  const auto table = std::dynamic_pointer_cast<MyQAQuestionView>(shared_from_this());
  tableView_->set_delegate(table, table, table);
  tableView_->setAutoRefreshHeader(true, true);
  tableView_->setSeparatorColor(plat::Color::rgb255(202, 202, 202));
  tableView_->setBackgroundColor(kListBackground);
  addSubview(tableView_);

  emptyView_ = std::make_shared<EmptyView>(plat::Rect{{0, 0}, {screenWidth(), size.height}});
  emptyView_->setBackgroundColor(plat::Color::whiteColor());
  emptyView_->setEmptyImg("faq_empty.png", localStringByKey("lk_No_FAQ"), localStringByKey("lk_No_FAQ_Tip"));
  addSubview(emptyView_);
  emptyView_->setHidden(true);
  // On a short screen, for example 480 points high, the picture moves to the top left corner of
  // its parent and both text labels grow by 80 points, which gives the wording room to wrap.
  if (plat::Screen::main().bounds().size.height < 560) {
    const auto& picture = emptyView_->emptyImgView();
    picture->setFrame({{0, 0}, picture->frame().size});
    for (const auto& label : {emptyView_->textLab(), emptyView_->subTextLab()}) {
      plat::Rect frame = label->frame();
      frame.size.height += 80;
      label->setFrame(frame);
    }
  }

  myLastQaType_ = std::make_shared<LastQaType>();
  myLastQaType_->getLastQaType(targetId);
}

// Each handler captures a weak pointer, so a registered notice does not keep the view alive, and a
// notice that comes after its release does nothing.
void MyQAQuestionView::observeNotices() {
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto me = std::dynamic_pointer_cast<MyQAQuestionView>(shared_from_this());
  const std::weak_ptr<MyQAQuestionView> weakSelf = me;
  center->addObserver(me, qa::kQAlistNeedToUpdate, [weakSelf](const plat::Notification&) {
    if (const auto s = weakSelf.lock()) s->JWTableViewDelegate_beginLoadData_Header();
  });
  center->addObserver(me, qa::kMyQAlistNeedToUpdate, [weakSelf](const plat::Notification&) {
    if (const auto s = weakSelf.lock()) s->refreshListData();
  });
  center->addObserver(me, qa::kTargetChanged, [weakSelf](const plat::Notification&) {
    if (const auto s = weakSelf.lock()) s->loadMyQaListData();
  });
  center->addObserver(me, qa::kAskPlatformExpertPressed, [weakSelf](const plat::Notification& n) {
    if (const auto s = weakSelf.lock()) s->onPlatformExpectAnsButtonPressedNotify(n);
  });
}

// Collects the ids of the courses in the current study target and asks which have experts online.
// The id list is cleared first, so a target that is not in the cache, or that has no courses,
// leaves it empty and sends nothing. The answer comes back to ApiRoutine and reloads the table,
// where buildRow reads the counts.
void MyQAQuestionView::requestExpertCounts() {
  themeIdArrayInTarget_.clear();
  auto themes = appfw::Model::create<ThemeListModel>();
  themes->loadCache();
  if (const auto target = themes->getTheme(QAPath::currentStudyTarget()))
    for (const auto& course : target->Courses())
      themeIdArrayInTarget_.push_back(course->Id().integerValue());
  if (themeIdArrayInTarget_.empty()) return;
  plat::Value ids = plat::Value::array();
  for (const auto id : themeIdArrayInTarget_)
    ids.push_back(plat::Value(id));
  expertModel_->requestAllCoursesExpertOnline(ids);
}

// A null subTextKey clears the second line, which would otherwise keep the wording of an earlier
// state.
void MyQAQuestionView::sayEmptyState(const char* textKey, const char* subTextKey) {
  emptyView_->textLab()->setText(localStringByKey(textKey));
  emptyView_->subTextLab()->setText(subTextKey ? localStringByKey(subTextKey) : "");
}

void MyQAQuestionView::showOffline() {
  tableView_->setHidden(true);
  // No question could be had: the state says the network is needed, not that there are none,
  // and says it once: no tip repeats it over the state.
  sayEmptyState("ls_qa_see_need_network", nullptr);
  emptyView_->setHidden(false);
}

void MyQAQuestionView::sendFirstPage() {
  // No start value means the first page; the footer passes a page number instead.
  model1_->getData_Pstart(std::nullopt, kPageSize, courseId, m_QAtype_);
}

// Loads the list from its first page, reading the cache before the request is sent. Without a
// network it sends nothing, leaves a retry with the model and shows the offline state.
void MyQAQuestionView::needToloadQaListData() {
  if (!model1_)
    model1_ = appfw::Model::modelWithObserver<ModelQAList>(
        std::dynamic_pointer_cast<appfw::MessageResponder>(shared_from_this()));
  if (!RZPubFunction::isConnectNetWork()) {
    // The list has not loaded; it loads when the network returns.
    const std::weak_ptr<MyQAQuestionView> weakSelf =
        std::dynamic_pointer_cast<MyQAQuestionView>(shared_from_this());
    // The model is a member of this view, so a strong pointer in the stored retry would make a
    // cycle and neither would be released.
    model1_->firstPageNotAsked([weakSelf] {
      if (const auto s = weakSelf.lock()) s->needToloadQaListData();
    });
    showOffline();
    return;
  }
  // Undoes showOffline, which hid the table.
  tableView_->setHidden(false);
  model1_->setTargetId(qa::currentTargetText());
  model1_->loadCache();
  sendFirstPage();
}

// Cuts the view off from list answers and posted notices while it may still be alive. The
// destructor repeats both removals, so calling this first is optional.
void MyQAQuestionView::removeModelObserver() {
  if (model1_) model1_->removeObserver(this);
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void MyQAQuestionView::JWTableViewDelegate_beginLoadData_Header() {
  if (!model1_) return;
  // Scrolling stays off until listAnswered gets a message that is no longer in the sending state.
  // It turns scrolling on again for success and failure alike, so a failed refresh does not leave
  // the table stuck.
  tableView_->setScrollEnabled(false);
  model1_->setTargetId(std::nullopt);
  sendFirstPage();
}

void MyQAQuestionView::JWTableViewDelegate_beginLoadData_Footer() {
  if (!model1_) return;
  model1_->setTargetId(std::nullopt);
  // The next page number is the count of full pages held, counted from zero. With a page size of
  // 10, 10 rows ask for page 1 and 20 rows for page 2.
  model1_->getData_Pstart(static_cast<std::int64_t>(myContentArr_.size()) / kPageSize, kPageSize, courseId,
                          m_QAtype_);
}

void MyQAQuestionView::loadMyQaListData() {
  if (!myLastQaType_) myLastQaType_ = std::make_shared<LastQaType>();
  const auto stored = myLastQaType_->getLastQaType(targetId);
  // The notice may reach several lists of different kinds. Only the one whose kind equals the
  // stored last kind goes on to ask; with nothing stored, none does.
  if (!stored || stored->my_qaType().integerValue() != m_QAtype_) return;
  if (!model1_)
    model1_ = appfw::Model::modelWithObserver<ModelQAList>(
        std::dynamic_pointer_cast<appfw::MessageResponder>(shared_from_this()));
  model1_->getData_Pstart(std::nullopt, kPageSize, std::nullopt, m_QAtype_);
}

void MyQAQuestionView::refreshListData() {
  // Every list that shows questions reloads, not only the one the answered question was opened
  // from: the same question may stand in another list (all questions, popular ones), whose answer
  // count would otherwise stay behind until it is pulled down.
  if ((myQADetailView_ && myQADetailView_->m_QAtype == m_QAtype_) || !myContentArr_.empty())
    needToloadQaListData();
}

void MyQAQuestionView::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine) return;
  // The response class alone is not enough, since lists of other kinds get answers of the same
  // class; the kind must match too. The expert model has two response classes: one names an expert
  // for a question, the other carries the online counts that the rows show.
  if (model1_ && routine->isResClass(model1_->entityClassLevel1()) && model1_->m_QAtype() == m_QAtype_) {
    listAnswered(message);
  } else if (routine->isResClass(RZFAQExpertModel::kExpertResponseClass)) {
    expertAnswered(message);
  } else if (routine->isResClass(RZFAQExpertModel::kListResponseClass)) {
    tableView_->reloadData();
  }
}

// Called for each state of a list request. Sending shows the empty state if there are no rows,
// success replaces the rows, and failure leaves the rows as they are and changes only wording or
// tips.
void MyQAQuestionView::listAnswered(appfw::Message& message) {
  if (!message.sending()) {
    appfw::TipCenter::shared().dismissTips();
    tableView_->finishReloadingData();
    tableView_->setScrollEnabled(true);
  } else if (myContentArr_.empty()) {
    emptyView_->setHidden(false);
  }
  if (message.succeed()) {
    // A list started again may hold questions edited since: their heights are told anew.
    const auto& answered = model1_->contentArray();
    // The front questions are compared as pointers, not by id, so a front object built anew clears
    // the heights even if it is the same question. When a further page is added behind the same
    // front object, the heights already measured are kept.
    if (answered.empty() || myContentArr_.empty() || answered.front() != myContentArr_.front())
      heights_.clear();
    myContentArr_ = answered;
    arryOfMonths_ = model1_->monthCoutArray();
    long long counted = 0;
    for (const auto& month : arryOfMonths_)
      counted += month->Count().integerValue();
    // Rows are placed by the month counts, so the surplus has no section. With counts of 3 and 4
    // and 9 questions held, 2 are left out and the trace says so.
    if (!arryOfMonths_.empty() && static_cast<long long>(myContentArr_.size()) > counted)
      writeDebugTrace("MyQAQuestionView: " + std::to_string(myContentArr_.size() - counted) +
                      " questions beyond the month counts are not shown");
    // The wording is set back on each success, because an earlier failure or offline state may
    // have changed it.
    sayEmptyState("lk_No_FAQ", "lk_No_FAQ_Tip");
    emptyView_->setHidden(!myContentArr_.empty());
    if (!myContentArr_.empty()) tableView_->setHidden(false);
    tableView_->reloadData();
    // This asks only for expert counts, and their answer reloads the table without asking for the
    // list again, so the two requests do not set each other off in a loop.
    requestExpertCounts();
    const auto& page = model1_->dataLevel2();
    const long long total = page ? page->TotalCount().integerValue() : 0;
    // The second flag is true while the number held differs from the server's total: 20 of 35
    // gives true, 35 of 35 gives false. A missing page object counts as a total of 0.
    tableView_->setAutoRefreshHeader(true, static_cast<long long>(model1_->contentArray().size()) != total);
  } else if (message.failed()) {
    // A list that never loaded says it failed in its empty state; over rows already shown,
    // which stay, the tip says it.
    const auto& load = model1_->firstPageLoad();
    if (myContentArr_.empty() && load.failed())
      sayEmptyState(load.offline() ? "ls_qa_see_need_network" : "ls_qa_list_failed", nullptr);
    if (!RZPubFunction::isConnectNetWork()) {
      if (!myContentArr_.empty())
        appfw::TipCenter::shared().presentFailureTips(localStringByKey("ls_qa_see_need_network"), self());
      writeDebugTrace("列表加载失败");
    }
  }
}

// Passes the expert's id to the host with the content kept in askContent_ since the request was
// sent. The host is held weakly and is asked first whether it answers this call, so a released or
// uninterested host is skipped.
void MyQAQuestionView::expertAnswered(appfw::Message& message) {
  if (message.succeed()) {
    appfw::TipCenter::shared().dismissTips();
    const auto& expert = expertModel_->entityExpertUid();
    const std::string id = expert ? expert->Idvesk().stringValue() : "";
    if (const auto host = delegate.lock(); host && host->answersExpertButtonClick())
      host->expertButtonClick(id, askContent_);
  } else if (message.failed()) {
    appfw::TipCenter::shared().dismissTips();
    if (!AppConfig::shareInstance()->projectId.empty())
      appfw::TipCenter::shared().presentMessageTips(localStringByKey("lk_network_failed_try_again"), self());
  }
}

void MyQAQuestionView::expertButtonClick(plat::Control& button) {
  std::shared_ptr<MyQATableViewCell> cell;
  auto view = button.superview();
  // Climbs from the button through at most five ancestors until it meets the cell that holds it.
  // The cell carries its own course id, so the row's index, which may have changed since it was
  // built, is not needed. If no cell is found, course 0 is requested.
  for (int level = 0; view && level < 5 && !cell; ++level, view = view->superview())
    cell = std::dynamic_pointer_cast<MyQATableViewCell>(view);
  // A row's button brings no content of its own. Without this reset, the content of an earlier
  // notice would be handed to the host with this expert.
  askContent_.reset();
  appfw::TipCenter::shared().presentLoadingTips(localStringByKey("ls_expert_requesting"), self());
  expertModel_->requestCourseExpertUid(cell ? static_cast<std::uint64_t>(cell->courseId.integerValue()) : 0);
}

void MyQAQuestionView::onPlatformExpectAnsButtonPressedNotify(const plat::Notification& notification) {
  appfw::TipCenter::shared().presentLoadingTips(localStringByKey("ls_expert_requesting"), self());
  // Kept until expertAnswered reads it. A null object stays an absent value, which the host can
  // tell from an empty text.
  askContent_ =
      notification.object.isNull() ? std::nullopt : std::optional(notification.object.stringValue());
  expertModel_->requestCourseExpertUid(
      static_cast<std::uint64_t>(notification.userInfo["courseId"].integerValue()));
}

// Counts the months that the loaded rows reach. With month counts 3, 4 and 5, 5 rows pass only the
// first sum, 3, which gives 2 sections; 15 rows pass all three sums, which gives 4, and the limit
// below brings it back to 3.
long MyQAQuestionView::numberOfSections(plat::TableView&) {
  if (arryOfMonths_.empty()) return 0;
  const long long rows = static_cast<long long>(myContentArr_.size());
  long sections = 1;
  long long sum = 0;
  for (const auto& month : arryOfMonths_) {
    sum += month->Count().integerValue();
    if (rows > sum) ++sections;
  }
  // A section needs its month: rows the months do not count stay out.
  return std::min(sections, static_cast<long>(arryOfMonths_.size()));
}

// Adds the counts of the months before this section. With counts 3, 4 and 5, section 0 starts at
// 0, section 1 at 3 and section 2 at 7.
long MyQAQuestionView::firstIndexOf(long section) const {
  long long sum = 0;
  for (long i = 0; i < section && static_cast<std::size_t>(i) < arryOfMonths_.size(); ++i)
    sum += arryOfMonths_[static_cast<std::size_t>(i)]->Count().integerValue();
  return static_cast<long>(sum);
}

long MyQAQuestionView::numberOfRows(plat::TableView&, long section) {
  if (section < 0 || static_cast<std::size_t>(section) >= arryOfMonths_.size()) return 0;
  // The last section may be loaded only in part. With counts 3 and 4 and 5 rows held, section 1
  // has 5 - 3 = 2 rows, not 4. The lower limit of 0 covers a section that starts past the last row
  // held.
  const long left = static_cast<long>(myContentArr_.size()) - firstIndexOf(section);
  const long count =
      static_cast<long>(arryOfMonths_[static_cast<std::size_t>(section)]->Count().integerValue());
  return std::max(0L, std::min(left, count));
}

std::shared_ptr<EntityQAList3> MyQAQuestionView::questionAt(plat::IndexPath indexPath) const {
  // With month counts 3 and 4, section 1 row 2 is index 5. An index outside the list gives null,
  // and the callers check for it.
  const long index = firstIndexOf(indexPath.section) + indexPath.row;
  if (index < 0 || static_cast<std::size_t>(index) >= myContentArr_.size()) return nullptr;
  return myContentArr_[static_cast<std::size_t>(index)];
}

std::optional<double> MyQAQuestionView::heightForHeader(plat::TableView&, long) {
  return kHeaderHeight;
}

plat::ViewPtr MyQAQuestionView::viewForHeader(plat::TableView& table, long section) {
  const double width = frame().size.width;
  auto header = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kHeaderHeight}});
  const auto& colours = SkinManage::shareInstance()->colorScheme();
  header->setBackgroundColor(colours.nefaqThemeViewHeadeViewBgColor);
  if (section < 0 || static_cast<std::size_t>(section) >= arryOfMonths_.size()) return header;
  const auto& month = arryOfMonths_[static_cast<std::size_t>(section)];
  auto monthLabel = addQALabel(header, {{15, 0}, {width * 2 / 3, kHeaderHeight}}, plat::Font::systemFont(15),
                               colours.nefaqThemeViewHeadeViewMonthColor);
  monthLabel->setText(month->Date());
  auto count = addQALabel(header, {}, plat::Font::systemFont(15), colours.nefaqThemeViewHeadeViewCountColor);
  count->setText("(" + month->Count().stringValue() + ")");
  // The size is needed before the count can be placed against the right edge and centred. In a
  // table 300 wide, a label of 40 by 18 goes to x 250 and y 2.
  count->sizeToFit();
  const plat::Size size = count->frame().size;
  count->setFrame({{table.frame().size.width - size.width - 10, (kHeaderHeight - size.height) / 2}, size});
  return header;
}

std::optional<double> MyQAQuestionView::heightForFooter(plat::TableView&, long) {
  return kFooterHeight;
}

plat::ViewPtr MyQAQuestionView::viewForFooter(plat::TableView&, long) {
  auto footer = std::make_shared<plat::View>(plat::Rect{{0, 0}, {frame().size.width, kFooterHeight}});
  footer->setBackgroundColor(kListBackground);
  return footer;
}

// Builds a new cell for each call and reuses none, so the starting state from loadUI holds and no
// text or hidden flag is left over from another question.
std::shared_ptr<MyQATableViewCell> MyQAQuestionView::buildRow(plat::IndexPath indexPath) {
  ++rowsBuilt_;
  auto cell = std::make_shared<MyQATableViewCell>();
  cell->loadUI();
  const auto question = questionAt(indexPath);
  if (!question) return cell;
  const double width = screenWidth();

  const std::weak_ptr<MyQAQuestionView> weakSelf =
      std::dynamic_pointer_cast<MyQAQuestionView>(shared_from_this());
  cell->expertButton->addTarget(
      [weakSelf](plat::Control& button) {
        if (const auto me = weakSelf.lock()) me->expertButtonClick(button);
      },
      plat::kTouchUpInside);
  cell->courseId = question->CourseId();
  // The button appears only if the course has at least one expert online. Before the counts arrive
  // the list gives no match and the button stays hidden; the reload after their answer builds the
  // row again.
  for (const auto& online : expertModel_->expertListArray())
    if (online->CourseId().integerValue() == question->CourseId().integerValue() &&
        online->OnlineCount().integerValue() > 0)
      cell->expertButton->setHidden(false);

  const auto& title = cell->CourseLabel;
  title->setText(question->CourseTitle());
  title->sizeToFit();
  plat::Rect titleFrame = title->frame();
  // The title takes its own width up to half the row, which leaves room for the mark and the reply
  // count. On a screen 320 wide the limit is (320 - 30) / 2 = 145, and longer titles end in an
  // ellipsis.
  titleFrame.size.width =
      std::min(plat::TextMetrics::boundingSize(question->CourseTitle(), plat::Font::systemFont(17),
                                               width - 30, 1, plat::LineBreakMode::TruncateTail)
                   .width,
               (width - 30) / 2);
  title->setFrame(titleFrame);
  if (question->UserType() == "1") {
    plat::Rect mark = cell->wenImageView->frame();
    // The mark follows the end of the title, so it can be placed only after the title's width is
    // final. A title 100 wide starting at 15 puts the mark at 120.
    mark.origin.x = titleFrame.origin.x + titleFrame.size.width + 5;
    cell->wenImageView->setFrame(mark);
    cell->wenImageView->setHidden(false);
    title->setTextColor(plat::Color::blackColor());
  } else {
    cell->wenImageView->setHidden(true);
  }

  const std::string time = QARelativeTime::intervalSinceNow(question->CreateTimeForNative());
  cell->TimeLabel->setText(time);
  cell->TimeLabel->setHidden(true);
  const std::string timeColour =
      colorToWeb(SkinManage::shareInstance()->colorScheme().nefaqThemeViewCellTimeColor).value_or("818181");
  // The five arguments fill the placeholders in order: font size, width, colour, time, content. On
  // a screen 320 wide the width is written as 280.000000px.
  cell->contentWebview->loadPage(plat::formatText(
      "<html><head><meta charset=\"utf-8\"><style>body{font-family:\"宋体\";font-size:%@px;}</style></head>"
      "<body><div style=\"word-wrap:break-word;word-break:break-all;text-overflow:ellipsis;width:%@px; \">"
      "<font color='%@'>%@</font> <font  color='#777777'><label>%@</label></font> </div></body></html>",
      {fmt::format("{:f}", 13.0), fmt::format("{:f}", width - 40), "#" + timeColour,
       QATextPage::pageText(time), QATextPage::pageText(question->Content())}));
  const double page = pageHeight(*question, time, width);
  cell->contentWebview->setFrame({{7, 36}, {width - 14, page}});

  plat::Rect frame = cell->frame();
  // The 45 is the 36 above the page and 9 below it. heightForRow adds the same 45, and the two
  // must change together or the cell will not fit its row.
  frame.size.height = page + 45;
  cell->setFrame(frame);

  // The last row of a month has no line, since the footer gap already divides it from the next
  // month. The last row of the final month keeps its line.
  const bool lastInSection = indexPath.row == numberOfRows(*tableView_, indexPath.section) - 1;
  const bool lastMonth = indexPath.section == static_cast<long>(arryOfMonths_.size()) - 1;
  cell->separatorView->setHidden(lastInSection && !lastMonth);
  plat::Rect separator = cell->separatorView->frame();
  separator.origin.y = frame.size.height - 0.5;
  cell->separatorView->setFrame(separator);

  const long long replies = question->ReplyCount().integerValue();
  if (replies < 1) {
    cell->replyCountLabel->setHidden(true);
    cell->replyCountTemp->setHidden(true);
  } else {
    cell->replyCountLabel->setHidden(false);
    cell->replyCountTemp->setHidden(false);
    const std::string count = countText(replies);
    cell->replyCountLabel->setText(count);
    cell->replyCountLabel->sizeToFit();
    plat::Rect countFrame = cell->replyCountLabel->frame();
    // The count ends where the answer word begins, whatever its length. On a screen 320 wide the
    // word starts at 240, so a count 12 wide starts at 228.
    countFrame.origin.x = cell->replyCountTemp->frame().origin.x -
                          plat::TextMetrics::width(count, cell->replyCountLabel->font());
    cell->replyCountLabel->setFrame(countFrame);
  }
  return cell;
}

// Used for both the row height and the page inside the cell, so the two follow the same measure.
// The text is measured at 30 less than the given width, 290 for 320, and 8 is added.
double MyQAQuestionView::pageHeight(const EntityQAList3& question, const std::string& time, double width) {
  return qa::questionPiecesHeight(question.Content(), time, width - 30) + 8;
}

// Told from the question's kept height, without a cell: a page reloads the table, which asks every
// row, and must not lay out again the questions of the pages before it.
std::optional<double> MyQAQuestionView::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto question = questionAt(indexPath);
  if (!question) return 0.0;
  const long long id = question->Id().integerValue();
  // Kept by question id rather than by row, so a height stays with its question when the rows
  // shift. listAnswered empties the map when the list starts again.
  if (const auto kept = heights_.find(id); kept != heights_.end()) return kept->second;
  ++rowsMeasured_;
  const std::string time = QARelativeTime::intervalSinceNow(question->CreateTimeForNative());
  const double height = pageHeight(*question, time, screenWidth()) + 45;
  heights_.emplace(id, height);
  return height;
}

plat::TableViewCellPtr MyQAQuestionView::cellForRow(plat::TableView&, plat::IndexPath indexPath) {
  return buildRow(indexPath);
}

void MyQAQuestionView::didSelectRow(plat::TableView&, plat::IndexPath indexPath) {
  if (type == 0)
    qa::sendAnalytics("EL_my_QA1_my_detail", "我的问题详情");
  else
    qa::sendAnalytics("EL_my_QA1_all_detail", "全部问题详情");
  const auto question = questionAt(indexPath);
  if (!question) return;
  // Kept as a member because refreshListData later compares its kind with this list's.
  myQADetailView_ = std::make_shared<MyQADetailView>();
  myQADetailView_->m_QAtype = m_QAtype_;
  myQADetailView_->myId = question->Id();
  myQADetailView_->courseId = question->CourseId();
  myQADetailView_->targetId = targetId;
  myQADetailView_->courseLabelText = question->CourseTitle();
  myQADetailView_->myTimeLabelText = QARelativeTime::intervalSinceNow(question->CreateTimeForNative());
  myQADetailView_->cataLabelText = "[" + question->CatalogTitle() + "]";
  myQADetailView_->contentText = question->Content();
  myQADetailView_->myLabelNameText = question->RealName();
  // Passing through integerValue gives plain digits, so no replies is exactly "0", the text the
  // detail screen compares with to tell whether there are replies.
  myQADetailView_->answersLabelNumText = std::to_string(question->ReplyCount().integerValue());
  myQADetailView_->myLogo = question->TraineeLogo();
  myQADetailView_->myUserId = question->UserId();
  myQADetailView_->user_type = question->UserType();
  // Must come after the fields above are set. The host only shows the screen, and without a host
  // it is loaded but not shown.
  myQADetailView_->loadData();
  if (const auto host = delegate.lock()) host->showQAdetail(myQADetailView_);
}

std::optional<std::string> MyQAQuestionView::colorToWeb(const plat::Color& color) {
  // Rounds rather than cuts off, because a component stored as a fraction may come back just under
  // its whole value: 128.9999 must give 129, written "81", not "80". Two digits with a leading
  // zero keep the result six characters long, without the "#" that buildRow adds.
  const auto part = [](double component) { return static_cast<int>(std::lround(component * 255)); };
  return fmt::format("{:02x}{:02x}{:02x}", part(color.red()), part(color.green()), part(color.blue()));
}
