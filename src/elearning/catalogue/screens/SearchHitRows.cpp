/*
 * Maps a search hit, read by key from an ActiveObject, to the views and screens that present it,
 * with the kind choosing the title, the cell class and the detail screen. The functions hold no
 * state between calls, so what they return depends on the arguments, the localised strings and,
 * for the failure tip, the network at that moment. Null values become empty strings in one helper
 * before they reach a label. The typed-text rule and the empty-state words sit here too, so that
 * the screens using them behave alike.
 */
#include "elearning/catalogue/screens/SearchHitRows.h"

#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/catalogue/screens/CatalogueRowHelpers.h"
#include "elearning/catalogue/screens/JobListTableViewCell.h"
#include "elearning/catalogue/screens/SingeCourseTableViewCell.h"
#include "elearning/course/model/CourseEntity.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "elearning/training/views/TrainListTableViewCell.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"

namespace searchrows {

namespace {

std::string local(const std::string& key) {
  return CatalogueServices::localStringByKey(key);
}

std::string text(const plat::Value& value) {
  return value.isNull() ? std::string() : value.stringValue();
}

// A null and an empty description both end in the placeholder text, because text() has already
// turned null into an empty string.
std::string descriptionOf(const appfw::ActiveObject& hit) {
  const std::string description = text(hit.value("zuqdescription"));
  return description.empty() ? local("lk_no_desc") : description;
}

// The localised string is the format and the count fills its place. A null count fills it with
// empty text, not with 0.
std::string countText(const char* key, const plat::Value& count) {
  return plat::formatText(local(key), {text(count)});
}

}  // namespace

std::string kindTitle(Kind kind) {
  switch (kind) {
    case Kind::Course:
      return local("lk_open_course");
    case Kind::Train:
      return local("lk_train");
    case Kind::Job:
      return local("lk_career_planning");
  }
  // Reached just for a number cast to Kind outside 1 to 3, since the three named kinds return
  // above.
  return {};
}

std::shared_ptr<plat::View> headerBand(double tableWidth, double lineWidth, const std::string& title) {
  auto band = std::make_shared<plat::View>(plat::Rect{{0, 0}, {tableWidth, kHeaderHeight}});
  band->setBackgroundColor(plat::Color::whiteColor());
  auto label =
      catalogue::addRowLabel(band, {{10, 0}, {300, kHeaderHeight}}, 12, plat::Color::rgb255(129, 129, 129));
  label->setText(title);
  // Top 21 plus height 1 ends exactly at the band's 22 points, so this offset has to move with
  // kHeaderHeight.
  auto line = catalogue::addRowView(band, {{0, 21}, {lineWidth, 1}});
  // On a view one point high the one-point border covers the whole view, and that border is the
  // visible line.
  line->layer().setBorderWidth(1);
  line->layer().setBorderColor(plat::Color::rgb255(221, 221, 221, 0.5));
  return band;
}

plat::TableViewCellPtr hitCell(plat::TableView& table, Kind kind, const appfw::ActiveObject& hit) {
  const std::string title = text(hit.value("title"));
  const std::string logo = text(hit.value("logo_url"));
  if (kind == Kind::Course) {
    // The cast gives null both when the table has no cell to reuse and when the cell is of another
    // class; either way a new one is made below.
    auto cell = std::dynamic_pointer_cast<SingeCourseTableViewCell>(
        table.dequeueReusableCell(SingeCourseTableViewCell::kReuseIdentifier));
    if (!cell)
      cell = SingeCourseTableViewCell::cellWithReuseIdentifier(SingeCourseTableViewCell::kReuseIdentifier);
    // A plain cell stands in when none could be made, so the table gets a cell and not null.
    if (!cell) return std::make_shared<plat::TableViewCell>();
    cell->showCourse(hit, 125);
    return cell;
  }
  if (kind == Kind::Train) {
    auto cell = std::dynamic_pointer_cast<TrainListTableViewCell>(
        table.dequeueReusableCell(TrainListTableViewCell::kReuseIdentifier));
    if (!cell)
      cell = TrainListTableViewCell::cellWithReuseIdentifier(TrainListTableViewCell::kReuseIdentifier);
    if (!cell) return std::make_shared<plat::TableViewCell>();
    // A dequeued cell still shows its former hit, so picture, texts and counts are all set again,
    // even when the new hit has no value for them.
    catalogue::loadRowPicture(cell->trainImage(), logo, "train_default");
    cell->trainTitle()->setText(title);
    cell->trainInfo()->setText(descriptionOf(hit));
    cell->userCount()->setText(countText("lk_num_learners", hit.value("user_count")));
    cell->courseNum()->setText(countText("lk_num_courses", hit.value("course_count")));
    return cell;
  }
  // Whatever is neither a course nor a train lands here, so a new kind would be drawn as a job
  // until it gets its own branch.
  auto cell = std::dynamic_pointer_cast<JobListTableViewCell>(
      table.dequeueReusableCell(JobListTableViewCell::kReuseIdentifier));
  if (!cell) cell = JobListTableViewCell::cellWithReuseIdentifier(JobListTableViewCell::kReuseIdentifier);
  if (!cell) return std::make_shared<plat::TableViewCell>();
  catalogue::loadRowPicture(cell->jobImage(), logo, "train_default");
  cell->jobTitle()->setText(title);
  cell->jobInfo()->setText(descriptionOf(hit));
  cell->userCount()->setText(countText("lk_num_learners", hit.value("user_count")));
  cell->courseNum()->setText(countText("lk_num_courses", hit.value("course_count")));
  return cell;
}

plat::TableViewCellPtr moreCell(Kind kind, double viewWidth) {
  // Made anew on every call and not dequeued: the label and arrow are added to the content view,
  // and would pile up on a reused cell.
  auto cell =
      std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "UITableViewCellMore");
  cell->setFrame({{0, 0}, {viewWidth, kMoreHeight}});
  auto label = catalogue::addRowLabel(cell->contentView(), {{10, 0}, {viewWidth - 100, kMoreHeight}}, 14,
                                      plat::Color::rgb255(0, 147, 250));
  label->setText(local("ls_search_more") + kindTitle(kind));
  const plat::Image arrow = imageFrombundle("cousrse_arrow_next");
  // Placed flush right and centred in height: an arrow 14 points high gets y = (44 - 14) / 2 = 15.
  // The label ends 90 points before the right edge, which leaves room for it.
  auto arrowView = catalogue::addRowImage(
      cell->contentView(),
      {{viewWidth - arrow.width(), (kMoreHeight - arrow.height()) / 2}, {arrow.width(), arrow.height()}});
  arrowView->setImage(arrow);
  return cell;
}

plat::ViewControllerPtr detailScreen(Kind kind, const appfw::ActiveObject& hit, bool fromSearchMore) {
  const plat::Value& id = hit.value("id");
  const std::string title = text(hit.value("title"));
  ZUQScreenFactory::Properties properties;
  const char* className = nullptr;
  switch (kind) {
    case Kind::Course: {
      className = "CourseMainViewController";
      // The course screen takes an entity, built here with three fields of the hit. If none can be
      // built, a null value is passed and courseId still carries the id, as an integer; trains and
      // jobs pass theirs as text.
      const auto entity = appfw::ActiveObject::fromDictionaryAs<CourseEntity>(plat::Value::dictionary(
          {{"Id", id}, {"Name", plat::Value(title)}, {"LogoUrl", plat::Value(text(hit.value("logo_url")))}}));
      properties = {
          {"entity", entity ? plat::Value(std::static_pointer_cast<plat::Object>(entity)) : plat::Value()},
          {"targetId", plat::Value(2)},
          {"courseId", plat::Value(id.integerValue())},
          {"parentType", plat::Value(1)}};
      break;
    }
    case Kind::Train:
      className = "TrainInfoViewController";
      properties = {
          {"trainId", plat::Value(text(id))}, {"title", plat::Value(title)}, {"parentType", plat::Value(2)}};
      break;
    case Kind::Job:
      className = "JobInfoViewController";
      properties = {{"jobId", plat::Value(text(id))}, {"title", plat::Value(title)}};
      break;
  }
  // The property is left out, not set to false, when the screen is opened from elsewhere.
  if (fromSearchMore) properties.push_back({"isPushFromSearch", plat::Value(true)});
  const auto screen = ZUQScreenFactory::screenNamed(className, properties);
  // A title the screen has given itself is kept; the hit's title fills in for an empty one.
  if (screen && screen->title().empty()) screen->setTitle(title);
  return screen;
}

std::string typedText(const std::string& typed, bool removeBlanks, bool& cut) {
  // Matches exactly one blank; two blanks pass unless removeBlanks is set.
  std::string result = typed == " " ? std::string() : typed;
  if (removeBlanks) plat::text::replaceAll(result, " ", "");
  // Measured after the blanks are gone: 52 units with 3 blanks among them count as 49 and stay
  // whole. Exactly 50 is not cut, 51 is.
  cut = plat::text::utf16Length(result) > kTextLimit;
  if (cut) result = plat::text::substringTo(result, kTextLimit);
  return result;
}

std::string failureText() {
  // The network is asked when the tip is made, not when the request failed, so the words follow
  // the state at that moment.
  return local(RZPubFunction::isConnectNetWork() ? "ls_get_load_data_error" : "lk_network_failed_try_again");
}

void sayEmptyState(EmptyView& view, bool failed) {
  // Both labels are written on every call, one of them with empty text, so the words of the
  // previous outcome do not remain beside the new ones.
  view.textLab()->setText(failed ? local("ls_search_failed") : "");
  view.subTextLab()->setText(failed ? "" : local("lk_no_content"));
}

void quietDisplayTable(plat::SearchDisplayController& display) {
  if (const auto table =
          std::dynamic_pointer_cast<plat::SearchResultsTableView>(display.searchResultsTableView()))
    table->noResultsLabel()->setText("");
}

}  // namespace searchrows
