#include "elearning/qa/screens/NoteTableviewCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "elearning/qa/model/QAPath.h"
#include "elearning/qa/screens/NoteDetailView.h"
#include "elearning/qa/screens/QAScreenSupport.h"
#include "elearning/qa/views/QALabel.h"
#include "elearning/qa/views/QARelativeTime.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kHeaderHeight = 22;
constexpr double kFoldedPage = 63;

struct Month {
  int year = 0;
  int month = 0;
};

Month monthOf(const std::string& time) {
  Month m;
  if (std::sscanf(time.c_str(), "%d-%d", &m.year, &m.month) != 2) return {};
  return m;
}

std::string monthKey(const std::string& time) {
  const Month m = monthOf(time);
  return std::to_string(m.year) + "-" + std::to_string(m.month);
}

// A time told as minutes or hours ago is green, a day grey: by what the time is, not by the
// "ago" of one language's words. Both are the design's shades darkened to read at 3:1 on the
// white page.
std::string timeColour(bool ago) {
  return ago ? "#54a138" : "#8f8f8f";
}

// The row's note page spans the screen, 7 points in from each side; its text block is 10 less
// and the text is measured 2 less again, on any screen width.
double notePageWidth() {
  return std::max(0.0, plat::Screen::main().bounds().size.width - 22);
}

// The height of the note as its row measures it: the raw text split at "<br/>", the first piece
// after the time and part texts, each piece in system 16 within the page's text width x 150.
double noteHeight(const std::string& content, const std::string& lead) {
  const plat::Font font = plat::Font::systemFont(16);
  double sum = 0;
  std::size_t start = 0;
  bool first = true;
  while (true) {
    const std::size_t end = content.find("<br/>", start);
    const std::string piece =
        content.substr(start, end == std::string::npos ? std::string::npos : end - start);
    sum += qa::cappedTextHeight(first ? lead + " " + piece : piece, font, notePageWidth() - 8, 150);
    first = false;
    if (end == std::string::npos) break;
    start = end + 5;
  }
  return sum;
}

}  // namespace

void NoteTableViewCell::loadUI() {
  const double width = plat::Screen::main().bounds().size.width;
  setBackgroundColor(plat::Color::whiteColor());
  const auto content = contentView();
  titleLabel =
      addQALabel(content, {{15, 15}, {290, 17}}, plat::Font::systemFont(17), plat::Color::blackColor());
  titleLabel->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  timeLable =
      addQALabel(content, {{15, 36}, {100, 15}}, plat::Font::systemFont(13), plat::Color::blackColor());
  catalogLable =
      addQALabel(content, {{115, 36}, {150, 15}}, plat::Font::systemFont(13), plat::Color::blackColor());
  contentWebview = std::make_shared<QATextPage>(plat::Rect{{7, 36}, {notePageWidth(), 40}});
  contentWebview->setBackgroundColor(plat::Color::clearColor());
  contentWebview->setOpaque(false);
  contentWebview->scrollView()->setBounces(false);
  contentWebview->setUserInteractionEnabled(false);
  content->addSubview(contentWebview);
  auto cover = std::make_shared<plat::View>(contentWebview->frame());
  cover->setBackgroundColor(plat::Color::clearColor());
  content->addSubview(cover);
  lookMoreLab = addQALabel(content, {{15, 0}, {290, 12}}, plat::Font::systemFont(12),
                           plat::Color::rgb255(0x15, 0x8C, 0xDB));
  lookMoreLab->setBackgroundColor(plat::Color::whiteColor());
  lookMoreLab->setText(localStringByKey("ls_see_more"));
  lookMoreLab->setHidden(true);
  separatorView = std::make_shared<plat::ImageView>(plat::Rect{{15, 0}, {width - 15, 0.5}});
  separatorView->setImage(imageFrombundle("separator.png"));
  addSubview(separatorView);
}

const plat::SelectorTable& NoteTableviewCtrl::classSelectors() {
  static const plat::SelectorTable table = [] {
    plat::SelectorTable selectors;
    selectors.add("resetCourseChoose", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<NoteTableviewCtrl&>(self).resetCourseChoose();
      return plat::Value();
    });
    return selectors;
  }();
  return table;
}

NoteTableviewCtrl::~NoteTableviewCtrl() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (openCourseNotes_) openCourseNotes_->removeObserver(this);
  if (noteList_) {
    noteList_->removeObserver(this);
    ::ApiRoutine::cancel_ByClassName(std::string(NoteListModel::kResponseClass));
  }
}

void NoteTableviewCtrl::ensureModels() {
  if (noteList_) return;
  const auto me = self<appfw::MessageResponder>();
  noteList_ = appfw::Model::modelWithObserver<NoteListModel>(me);
  openCourseNotes_ = appfw::Model::modelWithObserver<NoteListModel>(me);
  openCourseNotes_->setTarget(std::string(kOpenCoursesTarget));
  deleteData_ = appfw::Model::modelWithObserver<DeleteModel>(me);
  trainListModle_ = appfw::Model::create<TrainListModel>();
}

void NoteTableviewCtrl::handleBoardSignal(appfw::BoardSignal signal) {
  CenterDrawerViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      ensureModels();
      courseId_.reset();
      createViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      if (!courseId_) updateNavigationTitle(kAllCourses);
      break;
    case appfw::BoardSignal::WILL_APPEAR: {
      ensureModels();
      noteList_->loadCache();
      trainListModle_->loadCache();
      if (!noteList_->contentArray().empty()) noteEmptyView_->setHidden(true);
      // A learner in no train still has the notes he wrote in open courses: the list asks for
      // the chosen train's notes, or with none chosen the open courses', and never hides behind
      // the no-train tip.
      notApplyTrainTipView_->setHidden(true);
      loadData();
      break;
    }
    case appfw::BoardSignal::FREE_DATAS:
      plat::NotificationCenter::defaultCenter()->removeObserver(this);
      if (noteList_) noteList_->removeObserver(this);
      if (openCourseNotes_) openCourseNotes_->removeObserver(this);
      if (deleteData_) deleteData_->removeObserver(this);
      break;
    default:
      break;
  }
}

void NoteTableviewCtrl::createViews() {
  updateNavigationTitle(kAllCourses);
  navigationView()->setRightBtnTitle("", "QA-top-selectNormal", "QA-top-selectPress", 2);
  arryOfMonths_.clear();
  dicNote_.clear();
  const bool before7 = systemVersionLowerThan("7.0");
  const double top = before7 ? 44 : 64;
  const plat::Size size = view()->frame().size;
  tableView_ = std::make_shared<JWTableView>(plat::Rect{{0, top}, {size.width, size.height - top - 48}},
                                             plat::TableView::Style::Plain);
  tableView_->setBackgroundColor(plat::Color::whiteColor());
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setRowsPerPage("10");
  const auto me = self<NoteTableviewCtrl>();
  tableView_->set_delegate(me, me, me);
  tableView_->setAutoRefreshHeader(true, true);
  view()->addSubview(tableView_);

  noteEmptyView_ = std::make_shared<EmptyView>(plat::Rect{{0, top}, {size.width, size.height - top}});
  noteEmptyView_->setBackgroundColor(plat::Color::whiteColor());
  noteEmptyView_->setEmptyImg("myNote_null", localStringByKey("ls_no_notes"),
                              localStringByKey("ls_no_notes_hint"));
  view()->addSubview(noteEmptyView_);
  // The no-training tip of the shell lives above this module; the same words stand here.
  notApplyTrainTipView_ = std::make_shared<EmptyView>(plat::Rect{{0, top}, {size.width, size.height - top}});
  notApplyTrainTipView_->setBackgroundColor(plat::Color::whiteColor());
  notApplyTrainTipView_->setEmptyImg("myNote_null", localStringByKey("ls_no_train_enrolled"));
  notApplyTrainTipView_->setHidden(true);
  view()->addSubview(notApplyTrainTipView_);

  const auto center = plat::NotificationCenter::defaultCenter();
  const std::weak_ptr<NoteTableviewCtrl> weakSelf = me;
  center->addObserver(me, kNoteListNeedToUpdate, [weakSelf](const plat::Notification&) {
    if (const auto s = weakSelf.lock()) s->JWTableViewDelegate_beginLoadData_Header();
  });
  center->addObserver(me, qa::kTargetChanged, [weakSelf](const plat::Notification&) {
    if (const auto s = weakSelf.lock()) s->noteListUpdate();
  });
  // Shown before the shell had the trains (a first start), the list asked before a train was
  // chosen: it asks again for the train the shell has chosen since.
  center->addObserver(me, qa::kTrainListLoaded, [weakSelf](const plat::Notification&) {
    const auto s = weakSelf.lock();
    if (!s || !s->isViewLoaded() || !s->view()->window()) return;
    s->loadData();
  });
}

void NoteTableviewCtrl::updateNavigationTitle(const std::string& title) {
  // Shown as one of the study tabs the screen has the tab shell's bar, not one of its own.
  if (const auto& bar = navigationView())
    bar->setTitle(title, std::nullopt);
  else
    setTitle(title);
}

void NoteTableviewCtrl::defaultMsgCenter(long long tag) {
  if (tag == 2) {
    showCourseToSelect();
    return;
  }
  CenterDrawerViewController::defaultMsgCenter(tag);
}

void NoteTableviewCtrl::showCourseToSelect() {
  auto screen = plat::ClassFactory::shared().create(CourseChooseScreen::kClassName);
  const auto choice = std::dynamic_pointer_cast<CourseChooseScreen>(screen);
  const auto controller = std::dynamic_pointer_cast<plat::ViewController>(screen);
  if (!choice || !controller) return;
  choice->setDelegate(self<NoteTableviewCtrl>());
  choice->setMyType("note");
  const auto& title = navigationView()->m_titleLabel();
  choice->setCourse_Title(title ? title->text() : kAllCourses);
  choice->setTargetId(QAPath::currentStudyTarget());
  choice->loadData();
  if (const auto nav = navigationController()) nav->pushViewController(controller, true);
}

void NoteTableviewCtrl::changeNoteCoueseTitle(const std::string& title, const plat::Value& courseId) {
  updateNavigationTitle(title);
  courseId_ = std::to_string(courseId.integerValue());
  ensureModels();
  noteList_->getNoteList(plat::Value(), plat::Value(kPageSize), courseId_);
}

void NoteTableviewCtrl::resetCourseChoose() {
  courseId_.reset();
  updateNavigationTitle(kAllCourses);
}

void NoteTableviewCtrl::loadData() {
  JWTableViewDelegate_beginLoadData_Header();
}

void NoteTableviewCtrl::JWTableViewDelegate_beginLoadData_Header() {
  ensureModels();
  openCoursePage_ = plat::Value();
  noteList_->getNoteList(plat::Value(), plat::Value(kPageSize), courseId_);
}

void NoteTableviewCtrl::JWTableViewDelegate_beginLoadData_Footer() {
  ensureModels();
  openCoursePage_ = plat::Value(static_cast<long long>(openCourseNotes_->contentArray().size()) / kPageSize);
  noteList_->getNoteList(plat::Value(static_cast<long long>(noteList_->contentArray().size()) / kPageSize),
                         plat::Value(kPageSize), courseId_);
}

void NoteTableviewCtrl::noteListUpdate() {
  ensureModels();
  openCoursePage_ = plat::Value();
  noteList_->getNoteList(plat::Value(), plat::Value(kPageSize), std::nullopt);
}

bool NoteTableviewCtrl::trainChosen() {
  const std::int64_t target = QAPath::currentStudyTarget();
  return target > 0 && std::to_string(target) != kOpenCoursesTarget;
}

// Asked after the train's page, not beside it: a list request cancels a running one.
void NoteTableviewCtrl::askOpenCourseNotes() {
  if (!trainChosen()) return;
  openCourseNotes_->getNoteList(openCoursePage_, plat::Value(kPageSize), courseId_);
}

bool NoteTableviewCtrl::isOpenCourseNote(const std::shared_ptr<EntityNoteList3>& note) const {
  if (!openCourseNotes_ || !trainChosen()) return false;
  const auto& open = openCourseNotes_->contentArray();
  return std::find(open.begin(), open.end(), note) != open.end();
}

std::string NoteTableviewCtrl::intervalSinceNow(const std::string& time) {
  return QARelativeTime::intervalSinceNow(time, QARelativeTime::kMinutesPattern);
}

void NoteTableviewCtrl::buildSections() {
  dicNote_.clear();
  arryOfMonths_.clear();
  std::vector<std::shared_ptr<EntityNoteList3>> notes = noteList_->contentArray();
  if (trainChosen())
    notes.insert(notes.end(), openCourseNotes_->contentArray().begin(),
                 openCourseNotes_->contentArray().end());
  if (noteEmptyView_) {
    // A list whose first page failed has not loaded: it says so, not that the learner has no
    // notes; notes on show, or kept from before, stay.
    const bool failed = noteList_->firstPageLoad().failed();
    noteEmptyView_->textLab()->setText(localStringByKey(failed ? "ls_notes_failed" : "ls_no_notes"));
    noteEmptyView_->subTextLab()->setText(failed ? "" : localStringByKey("ls_no_notes_hint"));
    noteEmptyView_->setHidden(!notes.empty());
  }
  for (const auto& note : notes) {
    const std::string key = monthKey(note->PubTime());
    if (std::find(arryOfMonths_.begin(), arryOfMonths_.end(), key) == arryOfMonths_.end())
      arryOfMonths_.push_back(key);
    auto& month = dicNote_[key];
    const bool repeated = std::any_of(month.begin(), month.end(), [&](const auto& held) {
      return held == note || held->Id().integerValue() == note->Id().integerValue();
    });
    if (!repeated) month.push_back(note);
  }
  // The times are zero-padded local times, so their text order is their time order.
  for (auto& [key, month] : dicNote_)
    std::stable_sort(month.begin(), month.end(),
                     [](const auto& a, const auto& b) { return a->PubTime() > b->PubTime(); });
  std::stable_sort(arryOfMonths_.begin(), arryOfMonths_.end(),
                   [](const std::string& a, const std::string& b) {
                     const Month x = monthOf(a), y = monthOf(b);
                     return x.year != y.year ? x.year > y.year : x.month > y.month;
                   });
}

void NoteTableviewCtrl::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine) return;
  if (openCourseNotes_ && message.hasResponder(openCourseNotes_.get())) {
    if (message.succeed() || message.failed()) {
      if (message.succeed()) buildSections();
      tableView_->finishReloadingData();
      tableView_->reloadData();
    }
  } else if (routine->isResClass(NoteListModel::kResponseClass)) {
    if (message.succeed()) {
      buildSections();
      tableView_->finishReloadingData();
      tableView_->reloadData();
      askOpenCourseNotes();
    } else if (message.failed()) {
      tableView_->finishReloadingData();
      buildSections();
      tableView_->reloadData();
      if (!RZPubFunction::isConnectNetWork())
        presentFailureTips(localStringByKey("lk_note_needs_network"));
      else
        presentFailureTips(localStringByKey(qa::currentTargetText().empty() ? "ls_no_train_chosen"
                                                                            : "ls_notes_list_failed"));
    }
  } else if (routine->isResClass(DeleteModel::kResponseClass)) {
    if (message.succeed()) {
      loadData();
    } else if (message.failed()) {
      tableView_->finishReloadingData();
      if (!RZPubFunction::isConnectNetWork()) presentFailureTips(localStringByKey("lk_download_Net_error"));
    }
  }
}

long NoteTableviewCtrl::numberOfSections(plat::TableView&) {
  return static_cast<long>(arryOfMonths_.size());
}

long NoteTableviewCtrl::numberOfRows(plat::TableView&, long section) {
  if (section < 0 || static_cast<std::size_t>(section) >= arryOfMonths_.size()) return 0;
  const auto found = dicNote_.find(arryOfMonths_[static_cast<std::size_t>(section)]);
  return found == dicNote_.end() ? 0 : static_cast<long>(found->second.size());
}

std::shared_ptr<EntityNoteList3> NoteTableviewCtrl::noteAt(plat::IndexPath indexPath) const {
  if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= arryOfMonths_.size())
    return nullptr;
  const auto found = dicNote_.find(arryOfMonths_[static_cast<std::size_t>(indexPath.section)]);
  if (found == dicNote_.end() || indexPath.row < 0 ||
      static_cast<std::size_t>(indexPath.row) >= found->second.size())
    return nullptr;
  return found->second[static_cast<std::size_t>(indexPath.row)];
}

std::shared_ptr<NoteTableViewCell> NoteTableviewCtrl::configuredCell(plat::TableViewCellPtr reused,
                                                                     plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<NoteTableViewCell>(reused);
  if (!cell) {
    cell = std::make_shared<NoteTableViewCell>();
    auto selected = std::make_shared<plat::View>(cell->bounds());
    selected->setBackgroundColor(plat::Color::rgb255(0xE4, 0xE4, 0xE4));
    cell->setSelectedBackgroundView(selected);
  }
  cell->lookMoreLab->setHidden(true);
  const auto note = noteAt(indexPath);
  if (!note) return cell;
  cell->setTag(indexPath.row);
  cell->noteId = note->Id();
  cell->titleLabel->setText(note->CourseTitle());
  const auto told = QARelativeTime::tell(note->PubTime(), QARelativeTime::kMinutesPattern);
  const std::string& time = told.text;
  const std::string catalog = "[" + note->CatalogName() + "]";
  cell->timeLable->setText(time);
  cell->catalogLable->setText(catalog);
  cell->timeLable->setHidden(true);
  cell->catalogLable->setHidden(true);
  cell->contentWebview->loadPage(fmt::format(
      "<html><head><meta charset=\"utf-8\"><style "
      "type=\"text/css\">body{{font-family:\"宋体\";font-size:{:f}px;}}"
      "</style></head><body><div style=\"width:{}px;word-break:break-all;text-overflow:ellipsis;\">"
      "<span style=\"color:{}\">{}</span> <span style=\"color:#2892d7\">{}</span> "
      "<span style=\"color:#777777\">{}</span></div></body></html>",
      15.0, std::lround(notePageWidth() - 10), timeColour(told.ago), QATextPage::pageText(time),
      QATextPage::pageText(catalog), QATextPage::pageText(note->Content())));
  const double measured = noteHeight(note->Content(), time + " " + catalog);
  double rowHeight = 0;
  if (measured < kFoldedPage) {
    cell->contentWebview->setFrame({{7, 36}, {notePageWidth(), measured + 10}});
    rowHeight = measured + 10 + 48;
  } else {
    cell->contentWebview->setFrame({{7, 36}, {notePageWidth(), kFoldedPage}});
    plat::Rect more = cell->lookMoreLab->frame();
    more.origin.y = 36 + kFoldedPage + 8;
    cell->lookMoreLab->setFrame(more);
    cell->lookMoreLab->setHidden(false);
    rowHeight = kFoldedPage + 66;
  }
  plat::Rect frame = cell->frame();
  frame.size.height = rowHeight;
  cell->setFrame(frame);
  plat::Rect separator = cell->separatorView->frame();
  separator.origin.y = rowHeight - 0.5;
  cell->separatorView->setFrame(separator);
  const bool lastOfMonth = indexPath.row == numberOfRows(*tableView_, indexPath.section) - 1;
  const bool laterMonths = static_cast<std::size_t>(indexPath.section) + 1 < arryOfMonths_.size();
  cell->separatorView->setHidden(lastOfMonth && laterMonths);
  cell->setAccessoryType(plat::TableViewCell::AccessoryType::None);
  return cell;
}

plat::TableViewCellPtr NoteTableviewCtrl::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  return configuredCell(table.dequeueReusableCell(NoteTableViewCell::kIdentifier), indexPath);
}

std::optional<double> NoteTableviewCtrl::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  return configuredCell(nullptr, indexPath)->frame().size.height;
}

std::optional<double> NoteTableviewCtrl::heightForHeader(plat::TableView&, long) {
  return kHeaderHeight;
}

plat::ViewPtr NoteTableviewCtrl::viewForHeader(plat::TableView& table, long section) {
  const double width = table.frame().size.width;
  auto header = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kHeaderHeight}});
  header->setBackgroundColor(plat::Color::rgb255(0xF1, 0xF1, 0xF1));
  auto label = addQALabel(header, {{15, 0}, {width * 2 / 3, kHeaderHeight}},
                          plat::Font::named("TrebuchetMS-Bold", 13), plat::Color::rgb255(0x81, 0x81, 0x81));
  if (section >= 0 && static_cast<std::size_t>(section) < arryOfMonths_.size())
    label->setText(plat::formatText(localStringByKey("ls_notes_month_a"),
                                    {arryOfMonths_[static_cast<std::size_t>(section)]}));
  return header;
}

bool NoteTableviewCtrl::canEditRow(plat::TableView&, plat::IndexPath) {
  return true;
}

std::string NoteTableviewCtrl::titleForDeleteConfirmation(plat::TableView&, plat::IndexPath) {
  return localStringByKey("lk_delete");
}

void NoteTableviewCtrl::commitEditingStyle(plat::TableView&, plat::TableViewCell::EditingStyle style,
                                           plat::IndexPath indexPath) {
  if (style != plat::TableViewCell::EditingStyle::Delete) return;
  if (const auto note = noteAt(indexPath)) deleteData_->deleteData(note->Id());
}

void NoteTableviewCtrl::didSelectRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto note = noteAt(indexPath);
  if (!note) return;
  auto detail = std::make_shared<NoteDetailView>();
  detail->delegate = self<NoteTableviewCtrl>();
  detail->noteId = note->Id();
  detail->courseId = std::to_string(note->CourseId().integerValue());
  detail->targetId = isOpenCourseNote(note) ? std::string(kOpenCoursesTarget) : qa::currentTargetText();
  detail->titleLabelText = note->CatalogName();
  detail->courseLabelText = note->CourseTitle();
  detail->contentLabelText = note->Content();
  detail->timeLableText = intervalSinceNow(note->PubTime());
  if (const auto nav = navigationController()) nav->pushViewController(detail, true);
}
