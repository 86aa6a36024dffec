/*
 * Builds the enrolment form as a table of required and optional rows, fills it from the user's
 * previous enrolment and takes edits from text rows and pickers. Values live in
 * `traineeExtendArray_`, indexed by field type code, and cells are drawn from it, so an edit goes
 * through `setValue()` and then `updateRequired()`. Models send the requests and `ApiRoutine()`
 * passes each answer to its handler. List and area pickers answer through `kSetInfoNotification`,
 * date pickers through delegate calls; `ProjectFiledType_` remembers the code of the row last
 * tapped or edited.
 */
#include "elearning/training/enroll/EnrollInfoViewController.h"

#include <algorithm>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/training/enroll/EnrollFormFields.h"
#include "elearning/training/enroll/EnrollOutcome.h"
#include "elearning/training/model/EnrollFieldType.h"
#include "elearning/training/screens/CommonFieldViewController.h"
#include "elearning/training/screens/DepartmentClassViewController.h"
#include "elearning/training/screens/ProvInfoViewController.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"

using trainscreens::hexColor;

namespace {

// A field named at length ("Professional title") takes two lines in its column, in a smaller
// font where its words need it, rather than being cut; a word is never broken.
void fitInColumn(plat::Label& label) {
  const double width = label.frame().size.width;
  const std::string text = label.text();
  if (plat::TextMetrics::width(text, label.font()) <= width) return;
  // Takes the largest size from 15 down to 11 at which each word fits the width and the text wraps
  // to two lines at most. If no size does, the label keeps its font and line count.
  for (double size = 15; size >= 11; size -= 1) {
    const plat::Font font = plat::Font::systemFont(size);
    bool wordsFit = true;
    std::size_t start = 0;
    while (wordsFit && start <= text.size()) {
      // The cap turns "no more spaces" into the end of the text. For "Professional title" (18
      // characters) the words are 0 to 12 and 13 to 18; `start` then becomes 19 and the loop ends.
      const std::size_t end = std::min(text.find(' ', start), text.size());
      wordsFit = plat::TextMetrics::width(std::string_view(text).substr(start, end - start), font) <= width;
      start = end + 1;
    }
    if (!wordsFit || plat::TextMetrics::layout(text, font, width).size() > 2) continue;
    label.setFont(font);
    label.setNumberOfLines(2);
    return;
  }
}

using namespace std::chrono_literals;

constexpr auto kScrollDelay = 500ms;
// Fills slot 0 of `traineeExtendArray_`, which no profile field uses, so that a type code is its
// own index.
constexpr const char* kExtendEntry = "extend";

// The value of each type code in the previous enrolment's profile.
constexpr std::array<const char*, 21> kProfileFields = {"",
                                                        "Mobile",
                                                        "Tel",
                                                        "Qq",
                                                        "Province",
                                                        "City",
                                                        "District",
                                                        "Address",
                                                        "ZipCode",
                                                        "CensusRegister",
                                                        "Nation",
                                                        "PoliticalStatus",
                                                        "BirthDate",
                                                        "Gender",
                                                        "MaritalStatus",
                                                        "Education",
                                                        "DepartmentName",
                                                        "ProfessionalTitle",
                                                        "Major",
                                                        "GraduateSchool",
                                                        "GraduateTime"};

std::string without(std::string text, char c) {
  std::erase(text, c);
  return text;
}

// A field handed in by name: a field object, or its dictionary.
EnrollInfoViewController::Fields fieldsFrom(const plat::Value& list) {
  // Entries that are neither a field object nor a dictionary that converts to one are dropped, so
  // the result can be shorter than the list given.
  EnrollInfoViewController::Fields fields;
  for (const auto& item : list.arrayItems()) {
    if (auto field = item.as<ProjectOptionalFieldInfo>()) {
      fields.push_back(std::move(field));
    } else if (item.isDictionary()) {
      if (auto made = appfw::ActiveObject::fromDictionaryAs<ProjectOptionalFieldInfo>(item))
        fields.push_back(std::move(made));
    }
  }
  return fields;
}

// The reverse of `fieldsFrom()`: it hands out the shared field objects themselves, not
// dictionaries.
plat::Value fieldsValue(const EnrollInfoViewController::Fields& fields) {
  plat::Value list = plat::Value::array();
  for (const auto& field : fields)
    list.push_back(plat::Value(std::static_pointer_cast<plat::Object>(field)));
  return list;
}

// Profile and notification values may be null; the form keeps them as empty text, which counts as
// not filled in.
std::string optionalText(const plat::Value& value) {
  return value.isNull() ? std::string() : value.stringValue();
}

}  // namespace

EnrollInfoViewController::EnrollInfoViewController() {
  traineeExtendArray_[0] = kExtendEntry;
}

EnrollInfoViewController::~EnrollInfoViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  // The observer is removed before the requests are cancelled, so that cancelling cannot call back
  // into a screen being destroyed. A model is null when `buildViews()` did not run.
  const auto detach = [this](const auto& model) {
    if (!model) return;
    model->removeObserver(this);
    model->cancelRequests();
  };
  detach(enrollFieldListModel_);
  detach(enrollInfoLastModel_);
  detach(enrollSaveModel_);
  detach(departmentClassModel_);
  detach(areaInfoModel_);
  detach(areaInfoVersionModel_);
}

// Lets whoever opens the form set its properties by key. The table is built once, on the first
// call, and extends the parent class's keys.
const plat::KeyTable& EnrollInfoViewController::classKeys() {
  using Form = EnrollInfoViewController;
  static const plat::KeyTable table = [] {
    plat::KeyTable keys(&plat::KeyValueObject::classKeys());
    keys.add<Form>(
            "TargetId", [](const Form& f) { return f.TargetId; },
            [](Form& f, const plat::Value& v) { f.TargetId = v; })
        .add<Form>(
            "TargetTitle", [](const Form& f) { return plat::Value(f.TargetTitle); },
            [](Form& f, const plat::Value& v) { f.TargetTitle = optionalText(v); })
        .add<Form>(
            "indexPath", [](const Form& f) { return f.indexPath; },
            [](Form& f, const plat::Value& v) { f.indexPath = v; })
        .add<Form>(
            "pushType", [](const Form& f) { return plat::Value(f.pushType); },
            [](Form& f, const plat::Value& v) { f.pushType = v.integerValue(); })
        .add<Form>(
            "entroStatus",
            [](const Form& f) { return f.entroStatus ? plat::Value(*f.entroStatus) : plat::Value(); },
            [](Form& f, const plat::Value& v) {
              // Null clears the status instead of becoming an empty text, because
              // `leftButtonPress()` treats a missing status as its own case.
              f.entroStatus = v.isNull() ? std::nullopt : std::optional<std::string>(v.stringValue());
            })
        .add<Form>(
            "optionFieldArray", [](const Form& f) { return fieldsValue(f.optionFieldArray); },
            [](Form& f, const plat::Value& v) { f.optionFieldArray = fieldsFrom(v); })
        .add<Form>(
            "costomFieldArray", [](const Form& f) { return fieldsValue(f.costomFieldArray); },
            [](Form& f, const plat::Value& v) { f.costomFieldArray = fieldsFrom(v); });
    // Registers one integer property through a member pointer. The accessors capture the pointer
    // by value because they outlive this call.
    const auto count = [&keys](const char* name, long long Form::*member) {
      keys.add<Form>(
          name, [member](const Form& f) { return plat::Value(f.*member); },
          [member](Form& f, const plat::Value& v) { f.*member = v.integerValue(); });
    };
    count("optionNum1", &Form::optionNum1);
    count("optionNum2", &Form::optionNum2);
    count("optionNum3", &Form::optionNum3);
    count("costomNum1", &Form::costomNum1);
    count("costomNum2", &Form::costomNum2);
    count("costomNum3", &Form::costomNum3);
    return keys;
  }();
  return table;
}

std::string EnrollInfoViewController::targetIdText() const {
  return trainscreens::idText(TargetId);
}

void EnrollInfoViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  // The views and models are made on one signal and the picker notification is hooked up on
  // another.
  if (signal == appfw::BoardSignal::CREATE_VIEWS) {
    buildViews();
  } else if (signal == appfw::BoardSignal::LOAD_DATAS) {
    const std::weak_ptr<EnrollInfoViewController> weak = self<EnrollInfoViewController>();
    // Removing the observer first keeps a repeated LOAD_DATAS from registering it twice, which
    // would apply each picker answer twice. The weak pointer keeps the notification centre from
    // holding the screen alive.
    plat::NotificationCenter::defaultCenter()->removeObserver(this, kSetInfoNotification);
    plat::NotificationCenter::defaultCenter()->addObserver(
        self<EnrollInfoViewController>(), kSetInfoNotification, [weak](const plat::Notification& note) {
          if (const auto me = weak.lock()) me->SetInfoNotification(note);
        });
  }
}

// Sets up the bar, table and models, then decides where the field list comes from and asks for the
// previous enrolment. The models must exist before the first request, since `ApiRoutine()`
// recognises an answer by asking them for their response class.
void EnrollInfoViewController::buildViews() {
  // The button callbacks are stored in objects the screen owns; a strong pointer in them would
  // form a cycle and keep the screen from being destroyed.
  const std::weak_ptr<EnrollInfoViewController> weak = self<EnrollInfoViewController>();
  trainscreens::useSystemNavigationBar(*this, localStringByKey("ls_sign-up_info"), [weak] {
    if (const auto me = weak.lock()) me->leftButtonPress();
  });
  submitButton_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {66, 40}});
  submitButton_->setTitle(localStringByKey("ls_just_submit"));
  submitButton_->setTitleColor(plat::Color::blackColor());
  submitButton_->setTitleColor(hexColor(0x7C7C7C), plat::kStateHighlighted);
  submitButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto me = weak.lock()) me->rightButtonPress();
      },
      plat::kTouchUpInside);
  navigationItem().setRightBarButtonItem(std::make_shared<plat::BarButtonItem>(submitButton_));

  view()->setBackgroundColor(hexColor(0xF1F1F1));
  const plat::Size screen = plat::Screen::main().bounds().size;
  const double top = trainscreens::navigationBarHeight();
  tableView_ = std::make_shared<plat::TableView>(plat::Rect{{0, top}, {screen.width, screen.height - top}},
                                                 plat::TableView::Style::Plain);
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setBackgroundColor(plat::Color::clearColor());
  const auto me = self<EnrollInfoViewController>();
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(me));
  view()->addSubview(tableView_);

  areaInfoModel_ = appfw::Model::modelWithObserver<AreaInfoArrayListModel>(me);
  areaInfoVersionModel_ = appfw::Model::modelWithObserver<AreaInfoVersionModel>(me);
  enrollFieldListModel_ = appfw::Model::modelWithObserver<EnrollFieldListModel>(me);
  enrollInfoLastModel_ = appfw::Model::modelWithObserver<EnrollInfoLastModel>(me);
  departmentClassModel_ = appfw::Model::modelWithObserver<DepartmentClassModel>(me);
  enrollSaveModel_ = appfw::Model::modelWithObserver<EnrollTrainSaveModel>(me);

  // Required fields handed in by the opener are used as they are, and just the two counts are
  // derived from them.
  if (!optionFieldArray.empty()) {
    optionNum1 = static_cast<long long>(optionFieldArray.size());
    costomNum1 = static_cast<long long>(costomFieldArray.size());
  } else {
    // Without required fields the lists are fetched. Optional fields handed in alone are dropped
    // too, as the answer replaces both groups.
    optionFieldArray.clear();
    costomFieldArray.clear();
    optionNum1 = optionNum2 = optionNum3 = costomNum1 = costomNum2 = costomNum3 = 0;
    // Set before the request, because `getRegFieldListApiRoutine()` ignores answers while this is
    // false.
    fetchedDefinitions_ = true;
    enrollFieldListModel_->getRegFieldList(targetIdText());
  }
  // Sent whether or not the field list is being fetched. The two answers may arrive in either
  // order, so both handlers recount the required rows and reload the table.
  enrollInfoLastModel_->getUserLastEnrollInfo(targetIdText());
  // Turns on the mobile number check in `getEnrollInfo()`.
  isShowAlert_ = true;
  updateRequired();
}

void EnrollInfoViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // Redraws the rows from the stored values when the form comes back, for example from a picker.
  if (tableView_) tableView_->reloadData();
}

// ---- Answers --------------------------------------------------------------------------------

void EnrollInfoViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  if (!routine) return;
  // Matches an answer to a model by the response class name the model registered. A model not yet
  // created matches nothing.
  const auto is = [routine](const auto& model) {
    return model && routine->isResClass(model->entityClassLevel1());
  };
  if (is(enrollFieldListModel_))
    getRegFieldListApiRoutine(message);
  else if (is(enrollInfoLastModel_))
    getUserLastEnrollInfoApiRoutine(message);
  else if (is(enrollSaveModel_))
    saveEnrollTrainApiRoutine(message);
  else if (is(areaInfoVersionModel_))
    areaVersionApiRoutine(message);
  else if (is(areaInfoModel_))
    areaListApiRoutine(message);
  else if (is(departmentClassModel_))
    departmentApiRoutine(message);
}

void EnrollInfoViewController::tipOffline() {
  presentMessageTips(localStringByKey(enrolloutcome::kOfflineTip));
}

void EnrollInfoViewController::getRegFieldListApiRoutine(appfw::Message& message) {
  // When the opener supplied the fields, an answer to a field list request must not overwrite
  // them.
  if (!fetchedDefinitions_) return;
  if (message.failed()) {
    tipOffline();
    return;
  }
  if (!message.succeed()) return;
  const auto groups = EnrollFieldGroups::from(enrollFieldListModel_->projectOptionalArray());
  optionFieldArray = groups.required;
  costomFieldArray = groups.optional;
  optionNum1 = static_cast<long long>(optionFieldArray.size());
  costomNum1 = static_cast<long long>(costomFieldArray.size());
  optionNum2 = optionNum3 = costomNum2 = costomNum3 = 0;
  // Here the form is skipped: the enrolment is saved without details and the table is not
  // reloaded. The result arrives in `saveEnrollTrainApiRoutine()` as for a normal submit.
  if (groups.submitsAtOnce()) {
    isShowAlert_ = false;
    submitWithoutDetails();
    return;
  }
  updateRequired();
  tableView_->reloadData();
}

// Fills the form from the previous enrolment. When there is none, the slots the user has not
// touched become empty.
void EnrollInfoViewController::getUserLastEnrollInfoApiRoutine(appfw::Message& message) {
  if (message.failed()) {
    tipOffline();
    return;
  }
  if (!message.succeed()) return;
  const auto data = enrollInfoLastModel_->dataLevel2();
  TraineeExtend_ = data ? data->TraineeExtend() : nullptr;
  for (int code = EnrollFieldType::kFirstCode; code <= EnrollFieldType::kLastCode; ++code) {
    // The user may have edited rows before this answer came, and those edits win. If gender (13)
    // was already picked, slot 13 stays and the untouched slots are filled.
    if (changedCodes_.contains(code)) continue;
    traineeExtendArray_[static_cast<std::size_t>(code)] =
        TraineeExtend_ ? optionalText(TraineeExtend_->value(kProfileFields[static_cast<std::size_t>(code)]))
                       : std::string();
  }
  // The department's id and its name in slot 16 must come from the same source, so both are kept
  // or replaced together.
  if (!changedCodes_.contains(16))
    DepartmentId_ = TraineeExtend_ ? TraineeExtend_->DepartmentId() : plat::Value();
  updateRequired();
  tableView_->reloadData();
}

// ---- Rows -----------------------------------------------------------------------------------

std::shared_ptr<ProjectOptionalFieldInfo> EnrollInfoViewController::fieldAt(long globalRow) const {
  // A global row counts through the required fields and then the optional ones. With 3 required
  // and 2 optional, rows 0 to 2 are required, 3 and 4 optional, and 5 gives null.
  if (globalRow < 0) return nullptr;
  const auto row = static_cast<std::size_t>(globalRow);
  if (row < optionFieldArray.size()) return optionFieldArray[row];
  if (row - optionFieldArray.size() < costomFieldArray.size())
    return costomFieldArray[row - optionFieldArray.size()];
  return nullptr;
}

// Turns a table position into the row number `fieldAt()` takes: with 3 required fields, section 1
// row 1 is global row 4.
long EnrollInfoViewController::globalRowOf(plat::IndexPath indexPath) const {
  return indexPath.section == 0 ? indexPath.row : static_cast<long>(optionFieldArray.size()) + indexPath.row;
}

long EnrollInfoViewController::numberOfSections(plat::TableView&) {
  // An empty optional group gets no section, and so no header; the required section is present
  // even without rows.
  return costomFieldArray.empty() ? 1 : 2;
}

long EnrollInfoViewController::numberOfRows(plat::TableView&, long section) {
  return static_cast<long>(section == 0 ? optionFieldArray.size() : costomFieldArray.size());
}

std::optional<double> EnrollInfoViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}

std::optional<double> EnrollInfoViewController::heightForHeader(plat::TableView&, long) {
  return kHeaderHeight;
}

plat::ViewPtr EnrollInfoViewController::viewForHeader(plat::TableView& table, long section) {
  const double width = table.frame().size.width;
  auto header = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kHeaderHeight}});
  // A plain band across the width, setting the group apart from its rows.
  const plat::Image band = imageFrombundle("common_bg_e2");
  auto background = std::make_shared<plat::ImageView>(
      band.stretchableImage(static_cast<int>(band.width() / 2), static_cast<int>(band.height() / 2)));
  background->setFrame(header->bounds());
  header->addSubview(background);
  auto label = std::make_shared<plat::Label>(plat::Rect{{15, 0}, {200, kHeaderHeight}});
  label->setFont(plat::Font::systemFont(14));
  label->setTextColor(hexColor(0x818181));
  label->setBackgroundColor(plat::Color::clearColor());
  label->setText(localStringByKey(section == 0 ? "ls_content_required" : "ls_content_option"));
  header->addSubview(label);
  return header;
}

plat::TableViewCellPtr EnrollInfoViewController::cellForRow(plat::TableView& table,
                                                            plat::IndexPath indexPath) {
  // A new cell is built on each call and none is reused, so anything not in `traineeExtendArray_`
  // is lost on a reload. A field that is missing gets code 0.
  const double width = table.frame().size.width;
  auto cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "");
  cell->setFrame({{0, 0}, {width, kRowHeight}});
  cell->setBackgroundColor(plat::Color::clearColor());
  auto selected = std::make_shared<plat::View>(cell->bounds());
  selected->setBackgroundColor(hexColor(0xE8E8E8));
  cell->setSelectedBackgroundView(selected);

  const long globalRow = globalRowOf(indexPath);
  const auto field = fieldAt(globalRow);
  const int code = field ? field->typeCode() : 0;
  const auto kind = EnrollFieldType::kindOf(code);

  // Code 19, GraduateSchool in the profile, has a wider label, and its text view starts further
  // right to match.
  auto label = std::make_shared<plat::Label>(code == 19 ? plat::Rect{{12, 0}, {120, kRowHeight}}
                                                        : plat::Rect{{15, 0}, {80, kRowHeight}});
  label->setFont(plat::Font::systemFont(15));
  label->setTextColor(hexColor(0x333333));
  label->setBackgroundColor(plat::Color::clearColor());
  label->setText(enrollform::labelOf(code, field ? field->FieldName() : std::string()));
  // Must follow the frame, font and text, since it measures all three.
  fitInColumn(*label);
  cell->contentView()->addSubview(label);

  const auto valueOf = [this](int c) -> const std::string& {
    return traineeExtendArray_[static_cast<std::size_t>(c)];
  };
  // A kind that is neither text, choice nor date gets just its label and the line below.
  if (kind == EnrollFieldType::Kind::Text) {
    const double x = code == 19 ? 120 : 95;
    auto text = std::make_shared<plat::TextView>(plat::Rect{{x, 5}, {width - x, 34}});
    text->setFont(plat::Font::systemFont(15));
    text->setTextColor(hexColor(0x333333));
    text->setBackgroundColor(plat::Color::clearColor());
    text->setKeyboardType(enrollform::keyboardOf(code));
    // The tag is how the text view callbacks find the field again, so it must be the global row
    // and not the row within its section.
    text->setTag(globalRow);
    text->setText(valueOf(code));
    // An empty text row says it is to be filled in, as an empty choice row says what to choose.
    text->setPlaceholder(enrollform::kTextPlaceholder);
    text->setDelegate(std::static_pointer_cast<plat::TextViewDelegate>(self<EnrollInfoViewController>()));
    cell->contentView()->addSubview(text);
  } else if (kind == EnrollFieldType::Kind::Choice || kind == EnrollFieldType::Kind::Date) {
    std::string shown;
    // A location row shows three slots as one text, whichever of the codes 4 to 6 the field itself
    // has.
    if (EnrollFieldType::isLocation(code))
      shown = enrollform::locationText(valueOf(4), valueOf(5), valueOf(6));
    else if (kind == EnrollFieldType::Kind::Date)
      shown = valueOf(code).empty() ? "" : enrollform::dateText(valueOf(code));
    else
      shown = valueOf(code);
    // A date row is empty when its stored value is. A stored value that `dateText()` cannot split,
    // such as "2014", shows as blank and not as the placeholder.
    const bool empty = kind == EnrollFieldType::Kind::Date ? valueOf(code).empty() : shown.empty();
    auto value = std::make_shared<plat::Label>(plat::Rect{{95, 0}, {200, kRowHeight}});
    value->setFont(plat::Font::systemFont(15));
    value->setBackgroundColor(plat::Color::clearColor());
    value->setTextColor(hexColor(empty ? 0x818181 : 0x333333));
    value->setText(empty ? enrollform::placeholderOf(code) : shown);
    cell->contentView()->addSubview(value);
    if (kind == EnrollFieldType::Kind::Choice) {
      const plat::Image arrow = imageFrombundle("course-myTrain-indicatorNormal");
      auto indicator = std::make_shared<plat::ImageView>(arrow);
      indicator->setFrame(
          {{width - 15 - arrow.width(), (kRowHeight - arrow.height()) / 2}, {arrow.width(), arrow.height()}});
      cell->contentView()->addSubview(indicator);
    }
  }
  auto line = std::make_shared<plat::ImageView>(imageFrombundle("separator.png"));
  line->setFrame({{15, kRowHeight - 0.5}, {width - 15, 0.5}});
  line->setContentMode(plat::ContentMode::ScaleToFill);
  cell->contentView()->addSubview(line);
  return cell;
}

// Turns the global row back into a table position (with 3 required fields, 4 becomes section 1 row
// 1) and looks for the text view in that cell. Null when there is no table or cell, or when the
// row holds no text view.
std::shared_ptr<plat::TextView> EnrollInfoViewController::textViewAt(long globalRow) const {
  if (!tableView_) return nullptr;
  const long required = static_cast<long>(optionFieldArray.size());
  const plat::IndexPath path =
      globalRow < required ? plat::IndexPath{0, globalRow} : plat::IndexPath{1, globalRow - required};
  const auto cell = tableView_->cellForRow(path);
  if (!cell) return nullptr;
  for (const auto& view : cell->contentView()->subviews())
    if (auto text = std::dynamic_pointer_cast<plat::TextView>(view)) return text;
  return nullptr;
}

void EnrollInfoViewController::setValue(int code, std::string value) {
  // Keeps the index within the array: `ProjectFiledType_` is -1 when a row has no field, and such
  // a call is ignored.
  if (!EnrollFieldType::isKnown(code)) return;
  traineeExtendArray_[static_cast<std::size_t>(code)] = std::move(value);
  // Marks the code as edited, even when the new value is empty, so a late answer with the previous
  // enrolment does not bring the old value back.
  changedCodes_.insert(code);
}

// Counts afresh from the field list and the stored values, so it can be called after any change,
// in any order. The submit button compares the results.
void EnrollInfoViewController::updateRequired() {
  filledRequired_.clear();
  optionFieldCnt_ = 0;
  for (const auto& field : optionFieldArray) {
    const int code = field ? field->typeCode() : 0;
    // A row of an unknown code takes no value, so it cannot hold the submit back.
    if (!EnrollFieldType::isKnown(code)) continue;
    ++optionFieldCnt_;
    // A location counts as filled once the province in slot 4 is set; city and district may be
    // empty, as some places lack one.
    const int valueCode = EnrollFieldType::isLocation(code) ? 4 : code;
    if (!traineeExtendArray_[static_cast<std::size_t>(valueCode)].empty()) filledRequired_.insert(code);
  }
}

void EnrollInfoViewController::scrollLater(double y) {
  const std::weak_ptr<EnrollInfoViewController> weak = self<EnrollInfoViewController>();
  // Runs half a second after the call, so it checks again that the screen and its table still
  // exist.
  plat::DispatchQueue::main()->after(kScrollDelay, [weak, y] {
    if (const auto me = weak.lock(); me && me->tableView_) me->tableView_->setContentOffset({0, y}, true);
  });
}

void EnrollInfoViewController::restoreScroll(double y) {
  if (tableView_) tableView_->setContentOffset({0, y}, true);
}

void EnrollInfoViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  const auto field = fieldAt(globalRowOf(indexPath));
  // Must be set before a picker opens: the province picker receives a copy, and
  // `storePickedDate()` uses it to choose the slot.
  ProjectFiledType_ = field ? field->typeCode() : -1;
  const int code = static_cast<int>(ProjectFiledType_);
  switch (EnrollFieldType::kindOf(code)) {
    case EnrollFieldType::Kind::Date:
      openDatePicker(indexPath);
      break;
    case EnrollFieldType::Kind::Choice:
      // 9 uses the same area picker as the location row, and the code passed along decides how the
      // answer is stored.
      if (EnrollFieldType::isLocation(code) || code == 9)
        startAreaPicker();
      else if (code == 16) {
        // The picker opens when the tree arrives. The flag marks that a tap is waiting for it, and
        // `departmentApiRoutine()` ignores answers without one.
        departmentPending_ = true;
        departmentClassModel_->getDepartmentTypeTree();
      } else {
        openOptionList(code);
      }
      break;
    // Text rows need nothing here; their text view takes the touch and reports the edit itself.
    default:
      break;
  }
  table.deselectRow(indexPath, true);
}

void EnrollInfoViewController::scrollViewWillBeginDragging(plat::ScrollView& scrollView) {
  // Drags reported by another scroll view are ignored. Dragging the table ends the current edit,
  // which stores the cleaned text.
  if (&scrollView != tableView_.get()) return;
  if (const auto text = lastTextView_.lock()) text->resignFirstResponder();
}

// ---- Pickers --------------------------------------------------------------------------------

void EnrollInfoViewController::startAreaPicker() {
  // Area data is cached, so the version is checked before the list is fetched. The flag stays set
  // over both requests until the picker opens or one fails.
  areaPending_ = true;
  areaInfoVersionModel_->loadCache();
  // The cached version must be read before the request, because its answer replaces what
  // `version()` returns. Without a cache it is empty.
  oldVersion_ = areaInfoVersionModel_->version().value_or("");
  areaInfoVersionModel_->getAreaInfoVersion();
}

void EnrollInfoViewController::areaVersionApiRoutine(appfw::Message& message) {
  if (!areaPending_) return;
  if (message.failed()) {
    areaPending_ = false;
    tipOffline();
    return;
  }
  if (!message.succeed()) return;
  // An unchanged version means the cached list is current. With "3" cached and "3" answered the
  // picker opens at once; with "4", or when the cached list is empty, the list is fetched first.
  if (areaInfoVersionModel_->version().value_or("") == oldVersion_) {
    areaInfoModel_->loadCache();
    if (!areaInfoModel_->provArray().empty()) {
      openProvincePicker();
      return;
    }
  }
  areaInfoModel_->getAreaInfoArrayList();
}

void EnrollInfoViewController::areaListApiRoutine(appfw::Message& message) {
  if (!areaPending_) return;
  if (message.failed()) {
    areaPending_ = false;
    tipOffline();
  } else if (message.succeed()) {
    openProvincePicker();
  }
}

void EnrollInfoViewController::openProvincePicker() {
  // The tap has been served, so a later area answer does not push a second picker.
  areaPending_ = false;
  auto picker = std::make_shared<ProvInfoViewController>();
  picker->areaInfoModel = areaInfoModel_;
  picker->ProjectFiledType = ProjectFiledType_;
  if (const auto nav = navigationController()) nav->pushViewController(picker, true);
}

void EnrollInfoViewController::openOptionList(int code) {
  // A code without a fixed list opens nothing. The picker is given the code because
  // `SetInfoNotification()` needs it to store the choice.
  const auto list = enrollform::optionsOf(code);
  if (!list) return;
  auto picker = std::make_shared<CommonFieldViewController>();
  picker->navTitle = list->title;
  picker->dataArray = list->options;
  picker->ProjectFiledType = code;
  if (const auto nav = navigationController()) nav->pushViewController(picker, true);
}

void EnrollInfoViewController::departmentApiRoutine(appfw::Message& message) {
  if (!departmentPending_) return;
  if (message.failed()) {
    departmentPending_ = false;
    tipOffline();
  } else if (message.succeed()) {
    departmentPending_ = false;
    auto picker = DepartmentClassViewController::firstLevel(*departmentClassModel_, 16);
    // The picker starts at the first level with no text gathered so far.
    picker->text.clear();
    if (const auto nav = navigationController()) nav->pushViewController(picker, true);
  }
}

void EnrollInfoViewController::openDatePicker(plat::IndexPath indexPath) {
  tableView_->setScrollEnabled(true);
  // Saved before the scroll below, so that closing either kind of date picker can return the table
  // to where it was.
  dateScrollY_ = tableView_->contentOffset().y;
  curIndex_ = indexPath.row;
  scrollLater(static_cast<double>(curIndex_) * kRowHeight - 6);
  const auto me = self<EnrollInfoViewController>();
  // Systems before 8.0 use `LSDatePicker`, tagged with the global row so its answer can find the
  // field. Later ones use the shared sheet, whose answer relies on `ProjectFiledType_`.
  if (systemVersionLowerThan("8.0")) {
    auto picker = LSDatePicker::initWithInfo(plat::Value::dictionary({{"Date", kPreviousDateStart}}),
                                             std::static_pointer_cast<LSDatePickerDelegate>(me));
    picker->setTag(globalRowOf(indexPath));
    const auto window = plat::Window::keyWindow();
    // Shown over the whole window when there is a key window, otherwise inside this screen.
    picker->showInView(window ? std::static_pointer_cast<plat::View>(window) : view());
    return;
  }
  const auto sheet = DatePickerSheet::getInstance();
  // Now is the latest date on offer, so a future day cannot be picked.
  sheet->initializationWithMaxDate(plat::Date::now(), std::nullopt, plat::DatePicker::Mode::Date,
                                   std::static_pointer_cast<DatePickerSheetDelegate>(me));
  sheet->showDatePickerSheet();
}

// Both date pickers end here. Text with fewer than three parts changes nothing; otherwise the
// first three are stored with their zeros, so "2014-01-05" stays as it is.
void EnrollInfoViewController::storePickedDate(const std::string& yyyyMMdd) {
  const auto parts = enrollform::splitParts(yyyyMMdd, '-');
  if (parts.size() < 3) return;
  setValue(static_cast<int>(ProjectFiledType_), parts[0] + "-" + parts[1] + "-" + parts[2]);
  updateRequired();
}

void EnrollInfoViewController::datePickerSheet(DatePickerSheet&, plat::Date chosenDate,
                                               long clickedButtonAtIndex) {
  restoreScroll(dateScrollY_);
  // Button 1 confirms. Other buttons just restore the scroll position and leave the value alone.
  if (clickedButtonAtIndex != 1) return;
  storePickedDate(LSDatePicker::DateGetstrFromNSDate(chosenDate, "yyyy-MM-dd"));
  tableView_->reloadData();
}

void EnrollInfoViewController::datePicker(LSDatePicker& picker, long clickedButtonAtIndex) {
  restoreScroll(dateScrollY_);
  if (clickedButtonAtIndex == 1) {
    // The tag names the row the picker was opened for; if no field is there, the code from the tap
    // stays in force.
    if (const auto field = fieldAt(picker.tag())) ProjectFiledType_ = field->typeCode();
    storePickedDate(picker.curDate());
  }
  tableView_->reloadData();
}

// Stores the answer of a list, department or area picker. "info" holds the text,
// "ProjectFiledType" the code it belongs to, and "type" a detail whose meaning depends on that
// code.
void EnrollInfoViewController::SetInfoNotification(const plat::Notification& note) {
  const plat::Value& info = note.userInfo;
  const std::string text = optionalText(info["info"]);
  const std::string type = optionalText(info["type"]);
  const int code = static_cast<int>(info["ProjectFiledType"].integerValue());
  switch (code) {
    case 10:
    case 11:
    case 13:
    case 14:
    case 15:
      setValue(code, text);
      break;
    case 16:
      setValue(16, text);
      // For a department "type" is its id, which is what gets submitted; the text just fills the
      // row.
      DepartmentId_ = plat::Value(info["type"].integerValue());
      break;
    case 4:
    case 5:
    case 6: {
      const auto parts = enrollform::splitParts(text, '-');
      // For a location "type" is the number of levels picked: "1" is a province, "2" province and
      // district, "3" all three. "北京-东城区" with "2" sets slot 4 to "北京" and slot 6 to "东城区". Unused
      // slots are emptied so that no part of an earlier choice remains. With too few parts nothing
      // changes.
      if (type == "1") {
        setValue(4, text);
        setValue(5, "");
        setValue(6, "");
      } else if (type == "2" && parts.size() >= 2) {
        setValue(4, parts[0]);
        setValue(5, "");
        setValue(6, parts[1]);
      } else if (type == "3" && parts.size() >= 3) {
        setValue(4, parts[0]);
        setValue(5, parts[1]);
        setValue(6, parts[2]);
      }
      break;
    }
    case 9:
      // This field is one text and not three slots, so the levels are joined: "广东-深圳" is stored as
      // "广东深圳".
      setValue(9, without(text, '-'));
      break;
    default:
      break;
  }
  updateRequired();
  if (tableView_) tableView_->reloadData();
}

// ---- Text rows ------------------------------------------------------------------------------

void EnrollInfoViewController::textViewDidBeginEditing(plat::TextView& view) {
  // Remembered so that a submit or a drag of the table can end this edit.
  lastTextView_ = std::static_pointer_cast<plat::TextView>(view.shared_from_this());
  // Selects the whole text, so typing replaces it. The range counts UTF-16 units and not bytes:
  // "汉族" has length 2.
  view.setSelectedRange({0, plat::text::utf16Length(view.text())});
  tableView_->setScrollEnabled(true);
  // Taken before the scroll below; ending the edit returns to this position.
  introductionScrollY_ = tableView_->contentOffset().y;
  const auto field = fieldAt(view.tag());
  ProjectFiledType_ = field ? field->typeCode() : -1;
  scrollLater(static_cast<double>(view.tag()) * kRowHeight - 6);
}

bool EnrollInfoViewController::shouldChangeText(plat::TextView& view, plat::Range,
                                                const std::string& replacement) {
  // The return key closes the keyboard instead of adding a line. Pasted text with line breaks
  // inside it does not match and is cleaned up when editing ends.
  if (replacement == "\n") {
    view.resignFirstResponder();
    restoreScroll(introductionScrollY_);
    return false;
  }
  return true;
}

void EnrollInfoViewController::textViewDidChange(plat::TextView& view) {
  // Stored at each change, so a reload or submit in the middle of an edit has the current text.
  // The table is not reloaded here, as new cells would replace the text view being typed in.
  if (const auto field = fieldAt(view.tag())) setValue(field->typeCode(), view.text());
  updateRequired();
}

void EnrollInfoViewController::textViewDidEndEditing(plat::TextView& view) {
  // Values are single lines, so line breaks are removed from the view and from the stored value
  // alike: "ab", a line break and "cd" become "abcd". The required rows are counted again
  // afterwards, since a text of nothing but line breaks is now empty.
  const std::string cleaned = without(without(view.text(), '\n'), '\r');
  view.setText(cleaned);
  if (const auto field = fieldAt(view.tag())) setValue(field->typeCode(), cleaned);
  restoreScroll(introductionScrollY_);
  updateRequired();
}
