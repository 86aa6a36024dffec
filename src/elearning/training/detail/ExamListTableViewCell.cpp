/*
 * Draws one exam row by hand: whenever an exam is set, the content view is emptied and its labels
 * and icons are placed again from top to bottom, each line after the title starting 10 points
 * below the one before. The row height is computed separately, without any view, from the same
 * title measurement, so the layout in initUI and the sum in calculateExamListTableViewCellHeight
 * must change together. Both entry points are also offered through the selector table.
 */
#include "elearning/training/detail/ExamListTableViewCell.h"

#include <algorithm>

#include "elearning/catalogue/model/CatalogueValues.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace {

constexpr double kTop = 18;
// One condition line: a gap of 10 plus a row 16 high. initUI spells out the 10 and 16 itself, so a
// change there must be made here too.
constexpr double kLineStep = 26;

double screenWidth() {
  return plat::Screen::main().bounds().size.width;
}

// Measures at the font and width the title label is given in initUI; a difference between them
// would cut the title or leave a gap.
double titleHeight(const std::string& title) {
  return plat::TextMetrics::boundingSize(title, plat::Font::systemFont(16), screenWidth() - 110).height;
}

std::string titleOf(const ExamEntity& exam) {
  return exam.Title().isNull() ? std::string() : exam.Title().stringValue();
}

std::shared_ptr<plat::Label> label(plat::Rect frame, double size, std::uint32_t rgb) {
  auto view = std::make_shared<plat::Label>(frame);
  view->setFont(plat::Font::systemFont(size));
  view->setTextColor(trainscreens::hexColor(rgb));
  return view;
}

std::string periodText(const ExamEntity& exam) {
  const auto when = [](const plat::Value& text) {
    // A null time goes through the same conversion as an empty string, so the separator between
    // the two times is written in any case.
    return RZPubFunction::DateGetstrFromNSDate(
        RZPubFunction::getLongTimeStr(text.isNull() ? "" : text.stringValue()), "yyyy-MM-dd HH:mm");
  };
  return when(exam.BeginTime()) + "  -  " + when(exam.EndTime());
}

}  // namespace

const plat::SelectorTable& ExamListTableViewCell::classSelectors() {
  static const auto table = plat::SelectorTable::of<ExamListTableViewCell>(
      nullptr, {{"setExamEntity:", &ExamListTableViewCell::setExamSelector},
                {"calculateExamListTableViewCellHeight:", &ExamListTableViewCell::heightSelector}});
  return table;
}

plat::Value ExamListTableViewCell::setExamSelector(const plat::Value&, const plat::Value& param) {
  setExamEntity(param.as<ExamEntity>());
  return {};
}

plat::Value ExamListTableViewCell::heightSelector(const plat::Value&, const plat::Value& param) {
  return plat::Value(calculateExamListTableViewCellHeight(param.as<ExamEntity>()));
}

std::string ExamListTableViewCell::hoursText(double hours) {
  return catalogue::normalisedHours(plat::Value(hours).stringValue());
}

void ExamListTableViewCell::setExamEntity(std::shared_ptr<ExamEntity> exam) {
  examEntity_ = std::move(exam);
  initUI();
}

double ExamListTableViewCell::calculateExamListTableViewCellHeight(const std::shared_ptr<ExamEntity>& exam) {
  if (!exam) return 0;
  // This writes to the caller's exam, not to a copy: the empty title stays in the entity after the
  // height is known.
  if (exam->Title().isNull()) exam->setValue("Title", plat::Value(std::string()));
  const double lines = static_cast<double>(exam->Hours().isArray() ? exam->Hours().arrayItems().size() : 0);
  // The 62 is the top margin of 18, the period line with its gap (26) and 18 below it. A title 20
  // high with two conditions gives 20 + 52 + 62 = 134, and the period then ends at 116.
  return titleHeight(titleOf(*exam)) + kLineStep * lines + 62;
}

void ExamListTableViewCell::initUI() {
  const auto content = contentView();
  // The loop runs over a copy because removing a view changes the content view's own list of
  // subviews.
  for (const auto& view : std::vector<plat::ViewPtr>(content->subviews()))
    view->removeFromSuperview();
  if (!examEntity_) return;
  const auto& exam = *examEntity_;
  const double s = screenWidth();

  const std::string title = titleOf(exam);
  const double height = titleHeight(title);
  auto titleLabel = label({{10, kTop}, {s - 110, height}}, 16, 0x333333);
  titleLabel->setNumberOfLines(0);
  titleLabel->setLineBreakMode(plat::LineBreakMode::WordWrap);
  titleLabel->setText(title);
  content->addSubview(titleLabel);

  // On a screen 320 wide the title spans 10 to 220 and the result 230 to 310. Red is the colour
  // unless the status below replaces it.
  auto result = label({{s - 90, kTop}, {80, height}}, 16, 0xFF0000);
  result->setTextAlignment(plat::TextAlignment::Right);
  // A null status becomes -1 and, like any unlisted value, leaves the result label empty.
  switch (exam.UserStatus().isNull() ? -1 : exam.UserStatus().integerValue()) {
    case 0:
      result->setText(localStringByKey("ls_not_in"));
      break;
    case 1:
      result->setText(localStringByKey("ls_exam_not_pass_failed"));
      break;
    case 2:
      result->setText(localStringByKey("ls_exam_passed"));
      result->setTextColor(trainscreens::hexColor(0x0093FA));
      break;
    case 3:
      result->setText(localStringByKey("ls_waiting_for_correcting"));
      break;
    default:
      break;
  }
  content->addSubview(result);

  // The frame the next line hangs from: first the title, then the latest icon. Without conditions
  // the period follows the title directly.
  plat::Rect previous = titleLabel->frame();
  const plat::Font nameFont = plat::Font::systemFont(16);
  for (const auto& entry : exam.Hours().isArray() ? exam.Hours().arrayItems() : std::vector<plat::Value>{}) {
    const double y = previous.origin.y + previous.size.height + 10;
    const double learned = entry["LearnHours"].doubleValue();
    const double asked = entry["CourseHours"].doubleValue();
    // Equal hours count as finished, and so does a condition that asks for 0 hours.
    const bool open = learned < asked;
    const std::string hours =
        open ? hoursText(learned) + "/" + hoursText(asked) + localStringByKey("lk_course_periods")
             : localStringByKey("ls_finished");
    const double t = plat::TextMetrics::boundingSize(hours, nameFont, s - 110).width;

    auto icon = std::make_shared<plat::ImageView>(plat::Rect{{10, y}, {16, 16}});
    icon->setImage(imageFrombundle(open ? "Elearning_exam_icon_normal" : "Elearning_exam_icon_complete"));
    content->addSubview(icon);

    const std::string name =
        "【" + (entry["UseTitle"].isNull() ? std::string() : entry["UseTitle"].stringValue()) + "】";
    plat::AttributedString text(name);
    // Only the two brackets are recoloured. They are there even around an empty title, so both
    // ranges exist, and the last position comes from the attributed text because the string's size
    // would count UTF-8 bytes.
    text.addColor({0, 1}, trainscreens::hexColor(0x666666));
    text.addColor({text.length() - 1, 1}, trainscreens::hexColor(0x666666));
    const double a = plat::TextMetrics::boundingSize(name, nameFont, s - 100 - t).width;
    // The name yields to the hours text. With a width of 320 and hours 100 wide, the name gets at
    // most 99 + 10 = 109, so the hours run from 135 to 235.
    const double nameWidth = std::min(a, s - 121 - t) + 10;
    auto nameLabel = label({{26, y}, {nameWidth, 16}}, 14, 0x333333);
    nameLabel->setLineBreakMode(plat::LineBreakMode::TruncateMiddle);
    nameLabel->setAttributedText(text);
    content->addSubview(nameLabel);

    auto hoursLabel = label({{26 + nameWidth, y}, {t, 16}}, 14, 0x818181);
    hoursLabel->setText(hours);
    content->addSubview(hoursLabel);
    previous = icon->frame();
  }

  auto period = label({{10, previous.origin.y + previous.size.height + 10}, {s - 20, 16}}, 12, 0x818181);
  period->setText(periodText(exam));
  content->addSubview(period);
}
