/*
 * Shows the learner's notes as a table with one section per month, newest first, merged from the
 * chosen train's notes and those of open courses. A load asks for the train's page; its success is
 * taken into the table and only then is the open courses' page requested. Both answers end in
 * takeNotes, which inserts just the new rows when the lists have merely grown and rebuilds the
 * sections otherwise. The table callbacks read arryOfMonths_ for the order of sections and
 * dicNote_ for the notes of each, so the two must hold the same months. Row heights and cells
 * share one kept measure per note.
 */
#include "elearning/qa/screens/NoteTableviewCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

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
// A note measuring 63 or more is folded: its page is cut to this height and the "see more" line
// appears. heightForRow and configuredCell both compare with it.
constexpr double kFoldedPage = 63;

// Both fields 0 stand for a time that could not be read.
struct Month {
  int year = 0;
  int month = 0;
};

Month monthOf(const std::string& time) {
  Month m;
  // Reads just the leading year and month, so "2024-03-05 10:20" gives 2024 and 3. With fewer than
  // two numbers a fresh Month is returned, which also drops a year already read.
  if (std::sscanf(time.c_str(), "%d-%d", &m.year, &m.month) != 2) return {};
  return m;
}

// The key carries no zero padding: "2024-03-05" becomes "2024-3". An unreadable time becomes
// "0-0", which laterMonth puts after the real months. monthOf can read a key back, and the sorting
// relies on that.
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
    // The cap of 150 holds for each piece, not for the sum, so a note with several breaks can
    // measure more. Content without a break is one piece, and empty content still measures the
    // lead.
    sum += qa::cappedTextHeight(first ? lead + " " + piece : piece, font, notePageWidth() - 8, 150);
    first = false;
    if (end == std::string::npos) break;
    // Skips the five characters of "<br/>". A break at the very end leaves one last empty piece,
    // which is measured too.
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
  // The page takes no touches, and a clear view is laid over it as well, so a tap is left to the
  // row and its selection.
  contentWebview->setUserInteractionEnabled(false);
  content->addSubview(contentWebview);
  auto cover = std::make_shared<plat::View>(contentWebview->frame());
  cover->setBackgroundColor(plat::Color::clearColor());
  content->addSubview(cover);
  lookMoreLab = addQALabel(content, {{15, 0}, {290, 12}}, plat::Font::systemFont(12),
                           plat::Color::rgb255(0x15, 0x8C, 0xDB));
  lookMoreLab->setBackgroundColor(plat::Color::whiteColor());
  lookMoreLab->setText(localStringByKey("ls_see_more"));
  // Starts hidden and at y 0; configuredCell places and shows it for folded notes only.
  lookMoreLab->setHidden(true);
  separatorView = std::make_shared<plat::ImageView>(plat::Rect{{15, 0}, {width - 15, 0.5}});
  separatorView->setImage(imageFrombundle("separator.png"));
  addSubview(separatorView);
}

const plat::SelectorTable& NoteTableviewCtrl::classSelectors() {
  // Built once, at the first call, and shared by all instances, so the entry takes the object as
  // an argument and captures nothing. The cast holds only for objects of this class.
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
  // The models exist only once ensureModels has run, so a screen that was never shown has nothing
  // to detach or cancel.
  if (noteList_) {
    noteList_->removeObserver(this);
    ::ApiRoutine::cancel_ByClassName(std::string(NoteListModel::kResponseClass));
  }
}

void NoteTableviewCtrl::ensureModels() {
  // The models are made together, so noteList_ alone tells whether they exist. They can't be made
  // in a constructor, because self() needs the object to be owned by a shared pointer already.
  if (noteList_) return;
  const auto me = self<appfw::MessageResponder>();
  noteList_ = appfw::Model::modelWithObserver<NoteListModel>(me);
  openCourseNotes_ = appfw::Model::modelWithObserver<NoteListModel>(me);
  // The target is the one thing that sets this model apart from noteList_: the class, and so the
  // response class, is the same. ApiRoutine therefore tells the two apart by responder.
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
      // Cached notes lift the empty view before any answer has come. Their rows are built later by
      // takeNotes, which runs when the request fails as well as when it succeeds.
      if (!noteList_->contentArray().empty()) noteEmptyView_->setHidden(true);
      // A learner in no train still has the notes he wrote in open courses: the list asks for
      // the chosen train's notes, or with none chosen the open courses', and never hides behind
      // the no-train tip.
      notApplyTrainTipView_->setHidden(true);
      loadData();
      break;
    }
    case appfw::BoardSignal::FREE_DATAS:
      // The signal can come before the models were made, hence the null checks.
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
  // The table starts below the bar and leaves 48 points free at the bottom: a view 568 high with
  // top at 64 gives 568 - 64 - 48 = 456.
  tableView_ = std::make_shared<JWTableView>(plat::Rect{{0, top}, {size.width, size.height - top - 48}},
                                             plat::TableView::Style::Plain);
  tableView_->setBackgroundColor(plat::Color::whiteColor());
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setRowsPerPage("10");
  const auto me = self<NoteTableviewCtrl>();
  tableView_->set_delegate(me, me, me);
  tableView_->setAutoRefreshHeader(true, true);
  view()->addSubview(tableView_);

  // Added after the table, so it lies over it, and the table is seen only while this view is
  // hidden. showEmptyState decides that from the months on show.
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
  // The notification blocks hold the screen weakly. A strong pointer in them would let the
  // notification center keep the screen alive, and its destructor, which removes the observer,
  // would never run.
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
    // Off screen nothing is asked, since WILL_APPEAR loads the list anyway when the screen is next
    // shown.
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
  // Tag 2 opens the course choice; other tags go to the base class.
  if (tag == 2) {
    showCourseToSelect();
    return;
  }
  CenterDrawerViewController::defaultMsgCenter(tag);
}

void NoteTableviewCtrl::showCourseToSelect() {
  auto screen = plat::ClassFactory::shared().create(CourseChooseScreen::kClassName);
  // The object made by name is needed under two types: CourseChooseScreen to be set up and
  // ViewController to be pushed. If either cast fails, nothing opens.
  const auto choice = std::dynamic_pointer_cast<CourseChooseScreen>(screen);
  const auto controller = std::dynamic_pointer_cast<plat::ViewController>(screen);
  if (!choice || !controller) return;
  choice->setDelegate(self<NoteTableviewCtrl>());
  choice->setMyType("note");
  const auto& title = navigationView()->m_titleLabel();
  // The title on the bar doubles as the record of the chosen course, so the chooser is told the
  // course by its title.
  choice->setCourse_Title(title ? title->text() : kAllCourses);
  choice->setTargetId(QAPath::currentStudyTarget());
  choice->loadData();
  if (const auto nav = navigationController()) nav->pushViewController(controller, true);
}

void NoteTableviewCtrl::changeNoteCoueseTitle(const std::string& title, const plat::Value& courseId) {
  updateNavigationTitle(title);
  // Kept for the requests that follow: pulling down, paging and the open courses' request stay
  // with this course until courseId_ is reset.
  courseId_ = std::to_string(courseId.integerValue());
  ensureModels();
  noteList_->getNoteList(plat::Value(), plat::Value(kPageSize), courseId_);
}

// Only forgets the choice and restores the title. It sends no request, so the rows stay as they
// are until the next load.
void NoteTableviewCtrl::resetCourseChoose() {
  courseId_.reset();
  updateNavigationTitle(kAllCourses);
}

void NoteTableviewCtrl::loadData() {
  JWTableViewDelegate_beginLoadData_Header();
}

void NoteTableviewCtrl::JWTableViewDelegate_beginLoadData_Header() {
  ensureModels();
  // An empty page value stands for the first page. It is stored now because the open courses'
  // request goes out later, from askOpenCourseNotes, once the train's page has arrived.
  openCoursePage_ = plat::Value();
  noteList_->getNoteList(plat::Value(), plat::Value(kPageSize), courseId_);
}

void NoteTableviewCtrl::JWTableViewDelegate_beginLoadData_Footer() {
  ensureModels();
  // The next page is the count of notes held divided by the page size, in whole numbers: with
  // pages of 20, 40 notes give 2. Each list counts its own notes, as the two may differ in length.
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
  // The open courses' target doesn't count as a train, though it is a target too. The comparison
  // is made on text because kOpenCoursesTarget is kept as text.
  return target > 0 && std::to_string(target) != kOpenCoursesTarget;
}

// Asked after the train's page, not beside it: a list request cancels a running one.
void NoteTableviewCtrl::askOpenCourseNotes() {
  // Without a train the main list already asks for the open courses' notes, so a second request
  // would bring the same ones.
  if (!trainChosen()) return;
  openCourseNotes_->getNoteList(openCoursePage_, plat::Value(kPageSize), courseId_);
}

bool NoteTableviewCtrl::isOpenCourseNote(const std::shared_ptr<EntityNoteList3>& note) const {
  if (!openCourseNotes_ || !trainChosen()) return false;
  const auto& open = openCourseNotes_->contentArray();
  // Looks for the same object, not an equal id. A note found in both lists is shown as the main
  // list's object, since that is added first, and so counts as the train's.
  return std::find(open.begin(), open.end(), note) != open.end();
}

std::string NoteTableviewCtrl::intervalSinceNow(const std::string& time) {
  return QARelativeTime::intervalSinceNow(time, QARelativeTime::kMinutesPattern);
}

void NoteTableviewCtrl::showEmptyState() {
  if (!noteEmptyView_) return;
  // A list whose first page failed has not loaded: it says so, not that the learner has no notes;
  // notes on show, or kept from before, stay.
  const bool failed = noteList_->firstPageLoad().failed();
  noteEmptyView_->saysALoadFailed(failed);
  noteEmptyView_->textLab()->setText(localStringByKey(failed ? "ls_notes_failed" : "ls_no_notes"));
  noteEmptyView_->subTextLab()->setText(failed ? "" : localStringByKey("ls_no_notes_hint"));
  // Depends on arryOfMonths_, so it has to be called after the sections have changed. Any month on
  // show hides the view, even after a failed load.
  noteEmptyView_->setHidden(!arryOfMonths_.empty());
}

bool NoteTableviewCtrl::continues(const std::vector<std::shared_ptr<EntityNoteList3>>& notes,
                                  const Taken& taken) {
  // Tells whether the list still begins with what was taken before. With 20 taken, a list of 40
  // whose first and 20th notes are the same objects continues; one with a new note in front does
  // not. The size check comes first because it keeps the index below in range.
  if (notes.size() < taken.count) return false;
  return taken.count == 0 || (notes.front() == taken.first && notes[taken.count - 1] == taken.last);
}

NoteTableviewCtrl::Taken NoteTableviewCtrl::takenOf(
    const std::vector<std::shared_ptr<EntityNoteList3>>& notes) {
  if (notes.empty()) return {};
  return {notes.size(), notes.front(), notes.back()};
}

namespace {

// Newer months first.
bool laterMonth(const std::string& a, const std::string& b) {
  const Month x = monthOf(a), y = monthOf(b);
  // Compares numbers, because the keys as text would sort wrongly: "2024-10" comes before "2024-9"
  // in text order, though October is the later month.
  return x.year != y.year ? x.year > y.year : x.month > y.month;
}

// The times are zero-padded local times, so their text order is their time order.
bool newerNote(const std::shared_ptr<EntityNoteList3>& a, const std::shared_ptr<EntityNoteList3>& b) {
  return a->PubTime() > b->PubTime();
}

}  // namespace

std::optional<std::string> NoteTableviewCtrl::addNote(const std::shared_ptr<EntityNoteList3>& note) {
  // Gives the month's key when the note was added, and nothing for a null note or an id already on
  // show. The first note added with an id wins, so the order in which the lists are added matters.
  if (!note || !shownIds_.insert(note->Id().integerValue()).second) return std::nullopt;
  std::string key = monthKey(note->PubTime());
  // A month new to dicNote_ is put into arryOfMonths_ in the same step, which keeps the two in
  // agreement. With "2024-10" and "2024-8" there, "2024-9" goes to index 1.
  auto [found, added] = dicNote_.try_emplace(key);
  if (added)
    arryOfMonths_.insert(std::upper_bound(arryOfMonths_.begin(), arryOfMonths_.end(), key, laterMonth), key);
  // After the notes of its time already there: pages come newest first, so mostly at the end.
  auto& month = found->second;
  month.insert(std::upper_bound(month.begin(), month.end(), note, newerNote), note);
  return key;
}

void NoteTableviewCtrl::rebuildSections() {
  dicNote_.clear();
  arryOfMonths_.clear();
  shownIds_.clear();
  // A note edited since shows its new text at its new height.
  measured_.clear();
  // What has been taken is recorded together with the rebuilt sections. takeNotes later compares
  // the lists with these marks to decide whether inserting is enough.
  openTaken_ = trainChosen();
  takenMain_ = takenOf(noteList_->contentArray());
  takenOpen_ = openTaken_ ? takenOf(openCourseNotes_->contentArray()) : Taken{};
  for (const auto& note : noteList_->contentArray())
    addNote(note);
  if (openTaken_)
    for (const auto& note : openCourseNotes_->contentArray())
      addNote(note);
}

void NoteTableviewCtrl::takeNotes() {
  const auto& main = noteList_->contentArray();
  const auto& open = openCourseNotes_->contentArray();
  const bool withOpen = trainChosen();
  // Inserting rows works only if everything on show is still valid. A train chosen or left, or
  // either list no longer beginning as it did, forces a rebuild and a full reload.
  if (withOpen != openTaken_ || !continues(main, takenMain_) || (withOpen && !continues(open, takenOpen_))) {
    rebuildSections();
    showEmptyState();
    if (tableView_) tableView_->reloadData();
    return;
  }
  // Only what the pages added: the rows before keep their places, cells and heights.
  std::vector<std::shared_ptr<EntityNoteList3>> added(main.begin() + static_cast<long>(takenMain_.count),
                                                      main.end());
  if (withOpen) added.insert(added.end(), open.begin() + static_cast<long>(takenOpen_.count), open.end());
  takenMain_ = takenOf(main);
  if (withOpen) takenOpen_ = takenOf(open);
  // Copied before addNote runs, because addNote puts new months into arryOfMonths_ and they could
  // no longer be told from the old ones.
  const std::set<std::string> monthsBefore(arryOfMonths_.begin(), arryOfMonths_.end());
  std::map<std::string, std::vector<std::shared_ptr<EntityNoteList3>>> addedByMonth;
  for (const auto& note : added)
    if (const auto month = addNote(note)) addedByMonth[*month].push_back(note);
  showEmptyState();
  // When the pages brought only notes already on show, the table has nothing to insert.
  if (!tableView_ || addedByMonth.empty()) return;
  std::vector<long> sections;
  std::vector<plat::IndexPath> rows;
  for (const auto& [key, notes] : addedByMonth) {
    // Section numbers are worked out after all the notes are in, so they are final positions.
    // Taken during the adding, they could be shifted by a later month.
    const auto at = std::lower_bound(arryOfMonths_.begin(), arryOfMonths_.end(), key, laterMonth);
    const long section = static_cast<long>(at - arryOfMonths_.begin());
    // A new month goes in as a whole section and brings its rows with it. Listing its rows as well
    // would insert them twice.
    if (!monthsBefore.contains(key)) {
      sections.push_back(section);
      continue;
    }
    // Each added note's row, found by its time among the month's: the page's few, not all.
    const auto& month = dicNote_[key];
    for (const auto& note : notes) {
      // Finds the first note of the same time, then steps on to the object itself. For times
      // 10:05, 10:03 and 10:03, with the last one new, the search stops at row 1 and the loop
      // moves to row 2.
      auto place = std::lower_bound(month.begin(), month.end(), note, newerNote);
      while (place != month.end() && *place != note)
        ++place;
      rows.push_back({section, static_cast<long>(place - month.begin())});
    }
  }
  // By now dicNote_ and arryOfMonths_ hold the new notes, as they must: the table's row and
  // section counts are read from them. Sections and rows go into one update so that the counts
  // agree at its end.
  tableView_->beginUpdates();
  if (!sections.empty()) tableView_->insertSections(sections, plat::TableView::RowAnimation::None);
  if (!rows.empty()) tableView_->insertRows(rows, plat::TableView::RowAnimation::None);
  tableView_->endUpdates();
  updateSeparators();
}

bool NoteTableviewCtrl::separatorHidden(plat::IndexPath indexPath) const {
  const auto found =
      indexPath.section >= 0 && static_cast<std::size_t>(indexPath.section) < arryOfMonths_.size()
          ? dicNote_.find(arryOfMonths_[static_cast<std::size_t>(indexPath.section)])
          : dicNote_.end();
  if (found == dicNote_.end()) return false;
  // The last row of a month has no line when another month's header follows. With months of 3 and
  // 2 notes, row 2 of section 0 hides its line, while row 1 of section 1, the end of the list,
  // keeps it.
  const bool lastOfMonth = indexPath.row == static_cast<long>(found->second.size()) - 1;
  const bool laterMonths = static_cast<std::size_t>(indexPath.section) + 1 < arryOfMonths_.size();
  return lastOfMonth && laterMonths;
}

// A row that was last of its month, or of the list, before a page came may be neither now.
void NoteTableviewCtrl::updateSeparators() {
  for (const auto& path : tableView_->indexPathsForVisibleRows())
    if (const auto cell = std::dynamic_pointer_cast<NoteTableViewCell>(tableView_->cellForRow(path)))
      cell->separatorView->setHidden(separatorHidden(path));
}

void NoteTableviewCtrl::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine) return;
  // Must be tested before the response class, which both lists share. Otherwise an open courses'
  // answer would enter the branch below and ask for the open courses again, over and over.
  if (openCourseNotes_ && message.hasResponder(openCourseNotes_.get())) {
    if (message.succeed() || message.failed()) {
      if (message.succeed()) takeNotes();
      tableView_->finishReloadingData();
    }
  } else if (routine->isResClass(NoteListModel::kResponseClass)) {
    if (message.succeed()) {
      // The train's notes are shown without waiting for the open courses; their answer comes back
      // through the branch above and is merged then.
      takeNotes();
      tableView_->finishReloadingData();
      askOpenCourseNotes();
    } else if (message.failed()) {
      tableView_->finishReloadingData();
      // A failure changes the view too: cached notes get their rows here, and with none the empty
      // view says that loading failed.
      takeNotes();
      if (!RZPubFunction::isConnectNetWork())
        presentFailureTips(localStringByKey("lk_note_needs_network"));
      else
        presentFailureTips(localStringByKey(qa::currentTargetText().empty() ? "ls_no_train_chosen"
                                                                            : "ls_notes_list_failed"));
    }
  } else if (routine->isResClass(DeleteModel::kResponseClass)) {
    if (message.succeed()) {
      // The deleted row isn't taken out by hand. The first page is loaded again, and the list that
      // comes back decides what is shown.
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
  // An index outside the sections or rows gives null, which the callers check before using the
  // note.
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
  // A reused cell may come from a folded note, so the line is hidden first and shown again only if
  // this note is folded.
  cell->lookMoreLab->setHidden(true);
  const auto note = noteAt(indexPath);
  if (!note) return cell;
  ++cellsConfigured_;
  cell->setTag(indexPath.row);
  cell->noteId = note->Id();
  cell->titleLabel->setText(note->CourseTitle());
  const auto told = QARelativeTime::tell(note->PubTime(), QARelativeTime::kMinutesPattern);
  const std::string& time = told.text;
  const std::string catalog = "[" + note->CatalogName() + "]";
  cell->timeLable->setText(time);
  cell->catalogLable->setText(catalog);
  // The time and catalogue are written at the start of the page's text, so the labels carrying the
  // same words stay hidden.
  cell->timeLable->setHidden(true);
  cell->catalogLable->setHidden(true);
  // In fmt a doubled brace stands for a literal one, which the style rule needs. The size is
  // written as 15.000000px, which is valid CSS.
  cell->contentWebview->loadPage(fmt::format(
      "<html><head><meta charset=\"utf-8\"><style "
      "type=\"text/css\">body{{font-family:\"宋体\";font-size:{:f}px;}}"
      "</style></head><body><div style=\"width:{}px;word-break:break-all;text-overflow:ellipsis;\">"
      "<span style=\"color:{}\">{}</span> <span style=\"color:#2892d7\">{}</span> "
      "<span style=\"color:#777777\">{}</span></div></body></html>",
      15.0, std::lround(notePageWidth() - 10), timeColour(told.ago), QATextPage::pageText(time),
      QATextPage::pageText(catalog), QATextPage::pageText(note->Content())));
  const double measured = measuredHeight(note);
  double rowHeight = 0;
  // The heights here must match those of heightForRow. A note measuring 40 gets a page of 50 and a
  // row of 98.
  if (measured < kFoldedPage) {
    cell->contentWebview->setFrame({{7, 36}, {notePageWidth(), measured + 10}});
    rowHeight = measured + 10 + 48;
  } else {
    cell->contentWebview->setFrame({{7, 36}, {notePageWidth(), kFoldedPage}});
    plat::Rect more = cell->lookMoreLab->frame();
    // The line stands at 36 + 63 + 8 = 107 and is 12 high, so it ends at 119 in a row of 129.
    more.origin.y = 36 + kFoldedPage + 8;
    cell->lookMoreLab->setFrame(more);
    cell->lookMoreLab->setHidden(false);
    rowHeight = kFoldedPage + 66;
  }
  plat::Rect frame = cell->frame();
  frame.size.height = rowHeight;
  cell->setFrame(frame);
  plat::Rect separator = cell->separatorView->frame();
  // The line is half a point thick and sits on the row's bottom edge, so it has to be placed anew
  // for each height.
  separator.origin.y = rowHeight - 0.5;
  cell->separatorView->setFrame(separator);
  cell->separatorView->setHidden(separatorHidden(indexPath));
  cell->setAccessoryType(plat::TableViewCell::AccessoryType::None);
  return cell;
}

plat::TableViewCellPtr NoteTableviewCtrl::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  return configuredCell(table.dequeueReusableCell(NoteTableViewCell::kIdentifier), indexPath);
}

double NoteTableviewCtrl::measuredHeight(const std::shared_ptr<EntityNoteList3>& note) {
  const long long id = note->Id().integerValue();
  // Kept by note id until rebuildSections empties the store. The row and its cell thus use the
  // same number, even if the wording of the time has changed between the two calls.
  if (const auto found = measured_.find(id); found != measured_.end()) return found->second;
  const auto told = QARelativeTime::tell(note->PubTime(), QARelativeTime::kMinutesPattern);
  const double measured = noteHeight(note->Content(), told.text + " [" + note->CatalogName() + "]");
  ++notesMeasured_;
  measured_.emplace(id, measured);
  return measured;
}

// Told from the note's kept measure, without a cell: every row is asked at each change of the
// table, and a page must not lay out again the notes of the pages before it.
std::optional<double> NoteTableviewCtrl::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto note = noteAt(indexPath);
  if (!note) return 0.0;
  const double measured = measuredHeight(note);
  // The same sums as in configuredCell: below 63 the row is the measure plus 58, and from 63 on it
  // is 129 whatever the note's length.
  return measured < kFoldedPage ? measured + 10 + 48 : kFoldedPage + 66;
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
  // The heading is made from the month's key, such as "2024-3". A section out of range gets a
  // header without text.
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
  // Only sends the request. The row stays until ApiRoutine receives the success and loads the list
  // again.
  if (const auto note = noteAt(indexPath)) deleteData_->deleteData(note->Id());
}

void NoteTableviewCtrl::didSelectRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto note = noteAt(indexPath);
  if (!note) return;
  auto detail = std::make_shared<NoteDetailView>();
  detail->delegate = self<NoteTableviewCtrl>();
  detail->noteId = note->Id();
  detail->courseId = std::to_string(note->CourseId().integerValue());
  // The detail page is given the target the note belongs to. With a train chosen, the current
  // target would be wrong for an open course's note, so the two lists are told apart here.
  detail->targetId = isOpenCourseNote(note) ? std::string(kOpenCoursesTarget) : qa::currentTargetText();
  detail->titleLabelText = note->CatalogName();
  detail->courseLabelText = note->CourseTitle();
  detail->contentLabelText = note->Content();
  // The wording is worked out at the moment of the tap and handed over as plain text.
  detail->timeLableText = intervalSinceNow(note->PubTime());
  if (const auto nav = navigationController()) nav->pushViewController(detail, true);
}
