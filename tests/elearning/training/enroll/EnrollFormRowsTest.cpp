/*
 * Checks what the rows of the enrolment form show and how they take input. The values live in
 * traineeExtendArray, indexed by field code: the previous enrolment fills it, text views write to
 * it while they are edited, and pickers deliver their result in a notification that names the
 * code. The tests follow these three ways in, then open the pickers from their rows and check when
 * the area lists are fetched again.
 */
#include <gtest/gtest.h>

#include "EnrollFormFixture.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/training/enroll/EnrollFormFields.h"
#include "elearning/training/pickers/DatePickerSheet.h"
#include "elearning/training/screens/CommonFieldViewController.h"
#include "elearning/training/screens/DepartmentClassViewController.h"
#include "elearning/training/screens/ProvInfoViewController.h"
#include "platform/ui/TextMetrics.h"

namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

// The gaps matter: the empty city has to be skipped in the location row, and the graduation time
// has only a year, which is too little for a date.
constexpr const char* kPrevious = R"({"trainee_extend": {
    "mobile": "13800138000", "province": "P", "city": "", "district": "D", "birth_date": "2014-1-1",
    "graduate_school": "School", "department_name": "Dept", "department_id": 12, "graduate_time": "2014"}})";

// Plays the part of a picker. What type means depends on the code: the number of levels in info
// for a place, the department's id for a department, and "0" for the plain choices in these tests.
// The code travels as a string.
void post(const std::string& info, const std::string& type, int code) {
  plat::NotificationCenter::defaultCenter()->post(
      EnrollInfoViewController::kSetInfoNotification, plat::Value(),
      plat::Value::dictionary({{"info", info}, {"type", type}, {"ProjectFiledType", std::to_string(code)}}));
}

TEST_F(EnrollFormTest, TheRowsShowThePreviousEnrolmentAndCountTheFilledRequiredRows) {
  server.respond("POST", kLast, 200, kPrevious);
  open({field(1, true, "手机"), field(5, true), field(12, true, "生日"), field(10, true, "民族")},
       {field(19, false, "毕业学校"), field(20, false, "毕业时间")});

  EXPECT_EQ(form->title(), "报名信息");
  EXPECT_EQ(form->submitButton()->titleForState(plat::kStateNormal), "提交");
  ASSERT_EQ(requestsTo(kLast).size(), 1u);
  EXPECT_TRUE(requestsTo(kFields).empty()) << "the groups were handed in";

  const auto& table = form->tableView();
  ASSERT_EQ(table->numberOfSections(), 2);
  EXPECT_EQ(*form->heightForHeader(*table, 0), 44);
  const auto headerText = [&](long section) {
    const auto header = form->viewForHeader(*table, section);
    for (const auto& view : header->subviews())
      if (const auto label = std::dynamic_pointer_cast<plat::Label>(view)) return label->text();
    return std::string();
  };
  EXPECT_EQ(headerText(0), "必填");
  EXPECT_EQ(headerText(1), "选填");

  // The field was named F5, but a location row has a fixed name. The empty city leaves no double
  // space between P and D.
  EXPECT_EQ(rowTexts(0, 1), (Strings{"所在地", "P D"}));
  EXPECT_EQ(rowTexts(0, 2), (Strings{"生日", "2014年1月1日"}));
  EXPECT_EQ(rowTexts(0, 3), (Strings{"民族", "请选择所属民族"}));
  EXPECT_EQ(rowTexts(1, 1), (Strings{"毕业时间", ""})) << "fewer than three date parts show nothing";
  const auto mobile = form->textViewAt(0);
  ASSERT_TRUE(mobile);
  EXPECT_EQ(mobile->text(), "13800138000");
  EXPECT_EQ(mobile->keyboardType(), plat::KeyboardType::NumbersAndPunctuation);
  EXPECT_EQ(mobile->frame().origin.x, 95);
  // Text views are looked up by a row number that runs on across the sections: four required rows
  // come first, so the first optional row is number 4.
  const auto school = form->textViewAt(4);
  ASSERT_TRUE(school);
  EXPECT_EQ(school->frame().origin.x, 120);
  EXPECT_EQ(school->keyboardType(), plat::KeyboardType::Default);
  EXPECT_EQ(school->text(), "School");

  // Only the required group is counted. Mobile, location and birthday are filled and 民族 is not,
  // which gives 3 of 4; the school is filled too but is optional, and a location without its city
  // still counts as filled.
  EXPECT_EQ(form->optionFieldCnt(), 4);
  EXPECT_EQ(form->requireCnt(), 3);
  EXPECT_EQ(form->DepartmentId(), plat::Value(12));

  // A choice fills the last required row; an emptied text row empties it again.
  post("回族", "0", 10);
  EXPECT_EQ(form->requireCnt(), 4);
  EXPECT_EQ(rowTexts(0, 3), (Strings{"民族", "回族"}));
  const auto typed = form->textViewAt(0);
  ASSERT_TRUE(ui.tap(typed));
  // With the whole text selected, a single deleteBackward empties the row.
  typed->setSelectedRange({0, typed->text().size()});
  typed->deleteBackward();
  EXPECT_EQ(form->traineeExtendArray()[1], "");
  EXPECT_EQ(form->requireCnt(), 3);
}

// A field's name that its 80-point column cannot hold on one line goes on two in a smaller font,
// its words whole; a short one keeps the row's font and one line.
TEST_F(EnrollFormTest, ALongFieldNameTakesTwoLinesOfItsColumnWithItsWordsWhole) {
  server.respond("POST", kLast, 200, kPrevious);
  open({field(1, true, "Mobile")}, {field(17, false, "Professional title")});
  // The return type is written out because a label pointer and nullptr would otherwise be deduced
  // as two different types.
  const auto nameLabel = [&](long section) -> std::shared_ptr<plat::Label> {
    const auto cell = form->tableView()->cellForRow({section, 0});
    // A missing cell is treated as one without subviews, so the lambda returns null and the ASSERT
    // at the call reports it.
    for (const auto& view : cell ? cell->contentView()->subviews() : std::vector<plat::ViewPtr>{})
      if (const auto label = std::dynamic_pointer_cast<plat::Label>(view);
          label && label != cell->textLabel())
        return label;
    return nullptr;
  };
  const auto shortName = nameLabel(0);
  ASSERT_TRUE(shortName);
  EXPECT_EQ(shortName->font().pointSize(), 15);
  EXPECT_EQ(shortName->numberOfLines(), 1);

  const auto longName = nameLabel(1);
  ASSERT_TRUE(longName);
  EXPECT_EQ(longName->frame().size.width, 80);
  EXPECT_LT(longName->font().pointSize(), 15);
  // Lays the name out again with the label's own font and line limit in the 80-point column, which
  // shows where the words really break.
  const auto lines =
      plat::TextMetrics::layout(longName->text(), longName->font(), 80, longName->numberOfLines());
  ASSERT_EQ(lines.size(), 2u);
  // The space before the break stays at the end of the first line, so the second word starts the
  // next line whole.
  EXPECT_EQ(lines[0].text, "Professional ");
  EXPECT_FALSE(lines[1].truncated);
  EXPECT_LE(plat::TextMetrics::sizeOf(lines).height, longName->frame().size.height);
}

TEST_F(EnrollFormTest, WithoutAPreviousEnrolmentTheFormCanStillBeFilledIn) {
  server.respond("POST", kLast, 500, "{}");
  open({field(3, true, "QQ")});
  EXPECT_EQ(tip(), "网络连接失败，请稍后重试");
  wait(5s);
  ASSERT_EQ(form->tableView()->numberOfSections(), 1);
  // Slot 0 belongs to no field; it holds the word extend, and the fields' values sit at their
  // codes from 1 on.
  EXPECT_EQ(form->traineeExtendArray()[0], "extend");

  const auto qq = form->textViewAt(0);
  ASSERT_TRUE(qq);
  EXPECT_EQ(qq->placeholder(), "请填写") << "an empty text row says it is to be filled in";
  ASSERT_TRUE(ui.tap(qq)) << ui.lastFailure() << ui.describe();
  ASSERT_TRUE(ui.type(qq, "12345"));
  EXPECT_EQ(form->traineeExtendArray()[3], "12345");
  EXPECT_EQ(form->requireCnt(), 1);

  // A late answer does not overwrite what the learner typed.
  server.respond("POST", kLast, 200, R"({"trainee_extend": {"qq": "999", "major": "Maths"}})");
  form->enrollInfoLastModel()->getUserLastEnrollInfo("42");
  ASSERT_TRUE(settleScreens());
  // The answer is merged slot by slot. Slot 3 already holds 12345 and keeps it against 999, while
  // slot 18 is still empty and takes Maths, although this form has no row for it.
  EXPECT_EQ(form->traineeExtendArray()[3], "12345");
  EXPECT_EQ(form->traineeExtendArray()[18], "Maths");
}

TEST_F(EnrollFormTest, EditingATextRowSelectsItScrollsToItAndALineBreakEndsIt) {
  server.respond("POST", kLast, 200, R"({"trainee_extend": {"major": "Art", "address": "Road"}})");
  open({field(7, true), field(17, true), field(18, true, "专业")});
  const auto major = form->textViewAt(2);
  ASSERT_TRUE(major);
  ASSERT_TRUE(ui.tap(major));
  EXPECT_TRUE(major->isFirstResponder());
  // Tapping selects the whole of Art, 3 characters from 0, so the typing below replaces it and
  // leaves Physics, not ArtPhysics.
  EXPECT_EQ(major->selectedRange().location, 0u);
  EXPECT_EQ(major->selectedRange().length, 3u);
  EXPECT_EQ(form->ProjectFiledType(), 18);
  wait(500ms);
  // The expected offset is 2 * 44 - 6 = 82 points: 44 for each of the two rows above the edited
  // one, less 6.
  EXPECT_EQ(form->tableView()->contentOffset().y, 2 * 44 - 6);

  ASSERT_TRUE(ui.type(major, "Physics"));
  EXPECT_EQ(form->traineeExtendArray()[18], "Physics");
  ASSERT_TRUE(ui.pressReturn(major));
  ui.runAnimations();
  EXPECT_FALSE(major->isFirstResponder());
  EXPECT_EQ(form->tableView()->contentOffset().y, 0) << "back where editing began";
  EXPECT_EQ(form->traineeExtendArray()[18], "Physics");

  // A line break pasted in is taken out when editing ends.
  const auto address = form->textViewAt(0);
  ASSERT_TRUE(ui.tap(address));
  // The text is set in code and the change is reported by hand, because pressing return would end
  // editing and never leave a line break in the text.
  address->setText("A\nB");
  form->textViewDidChange(*address);
  address->resignFirstResponder();
  EXPECT_EQ(address->text(), "AB");
  EXPECT_EQ(form->traineeExtendArray()[7], "AB");

  // Dragging the table ends editing.
  ASSERT_TRUE(ui.tap(form->textViewAt(1)));
  ASSERT_TRUE(form->textViewAt(1)->isFirstResponder());
  // The delegate method is called directly, without a real drag; it has to end editing in
  // whichever row has it.
  form->scrollViewWillBeginDragging(*form->tableView());
  EXPECT_FALSE(form->textViewAt(1)->isFirstResponder());
}

TEST_F(EnrollFormTest, PickerResultsSetTheirRowsByCode) {
  server.respond("POST", kLast, 200, kPrevious);
  // Fields 9 and 13 are flagged as not required but handed in with the required group. The count
  // of 4 at the end includes them, so the group decides and not the flag.
  open({field(4, true), field(9, false), field(16, true), field(13, false)});
  struct Case {
    std::string info, type;
    int code;
    Strings location;  // province, city, district after the result
  };
  // The cases run on one form and build on each other. X with one level clears the B and C left by
  // the first case, two levels are read as province and district, and Q with 7 levels leaves X and
  // Z standing. The codes 4, 5 and 6 all set the same three slots.
  const std::vector<Case> cases = {
      {"A-B-C", "3", 5, {"A", "B", "C"}},
      {"X", "1", 4, {"X", "", ""}},
      {"X-Z", "2", 6, {"X", "", "Z"}},
      {"Q", "7", 4, {"X", "", "Z"}},  // an unknown level count changes nothing
  };
  for (const auto& c : cases) {
    post(c.info, c.type, c.code);
    const auto& values = form->traineeExtendArray();
    EXPECT_EQ((Strings{values[4], values[5], values[6]}), c.location) << c.info;
  }
  EXPECT_EQ(rowTexts(0, 0), (Strings{"所在地", "X Z"}));

  // This place is kept as one text in its own slot: the parts are joined without the hyphens,
  // whereas a location is spread over slots 4 to 6.
  post("省-市-区", "3", 9);
  EXPECT_EQ(form->traineeExtendArray()[9], "省市区");
  // For a department, type carries the id, so DepartmentId moves from the previous enrolment's 12
  // to 57 together with the name.
  post("Sales", "57", 16);
  EXPECT_EQ(form->traineeExtendArray()[16], "Sales");
  EXPECT_EQ(form->DepartmentId(), plat::Value(57));
  post("女", "0", 13);
  EXPECT_EQ(form->traineeExtendArray()[13], "女");
  EXPECT_EQ(form->DepartmentId(), plat::Value(57)) << "another choice keeps the department";
  // The value array has 21 entries, 0 to 20, so code 21 would fall just past its end and has to be
  // ignored. The count stays at 4.
  post("x", "0", 21);  // no such code
  EXPECT_EQ(form->requireCnt(), 4);
}

TEST_F(EnrollFormTest, ChoiceRowsOpenTheirPickers) {
  server.respond("POST", kLast, 200, "{}");
  open({field(10, true), field(15, true), field(16, true), field(4, true), field(12, true)});
  const auto& table = form->tableView();

  // Opens the picker of a row, copies its title and options and pops it again, so that the next
  // row can be selected on the form. A wrong screen gives an empty pair, as a lambda with a result
  // cannot use ASSERT.
  const auto optionsAt = [&](long row) {
    EXPECT_TRUE(ui.selectRow(table, 0, row)) << ui.lastFailure();
    ui.runAnimations();
    const auto picker = std::dynamic_pointer_cast<CommonFieldViewController>(nav->topViewController());
    EXPECT_TRUE(picker);
    if (!picker) return std::pair<std::string, Strings>{};
    auto out = std::pair{picker->navTitle, picker->dataArray};
    // The picker must carry the code of the tapped row, because its result is matched to a slot by
    // that code.
    EXPECT_EQ(picker->ProjectFiledType, form->ProjectFiledType());
    nav->popViewController(false);
    ui.settle();
    return out;
  };
  const auto nations = optionsAt(0);
  EXPECT_EQ(nations.first, "民族");
  ASSERT_EQ(nations.second.size(), 56u);
  EXPECT_EQ(nations.second.front(), "汉族");
  EXPECT_EQ(nations.second.back(), "基诺族");
  const auto education = optionsAt(1);
  EXPECT_EQ(education.first, "教育程度");
  EXPECT_EQ(education.second, (Strings{"小学", "初中", "高中", "技工学校", "中技", "中专", "大专", "本科",
                                       "硕士", "博士", "其他"}));
  // Codes 11 and 14 have no row in this form, so their options are read straight from the field
  // tables.
  EXPECT_EQ(enrollform::optionsOf(14)->title, "婚姻状况");
  EXPECT_EQ(enrollform::optionsOf(11)->title, "政治面貌");
  for (const auto& [code, words] : std::vector<std::pair<int, std::string>>{
           {11, "请选择政治面貌"}, {14, "请选择婚姻状况"}, {15, "请选择文化程度"}, {12, "请选择日期"}})
    EXPECT_EQ(enrollform::placeholderOf(code), words) << code;
  // A server date of the previous enrolment reads as its day (noon UTC: the same day in any zone).
  EXPECT_EQ(enrollform::dateText("/Date(1388577600000)/"), "2014年1月1日");
  // Year and month alone are not enough: a date needs all three parts, otherwise the text is
  // empty.
  EXPECT_EQ(enrollform::dateText("2014-1"), "");
  // A municipality's city repeats its province: said once; Latin names keep their spaces.
  EXPECT_EQ(enrollform::locationText("Shanghai", "Shanghai", "Huangpu"), "Shanghai Huangpu");
  // The same repeated city, but Chinese names are joined without a space.
  EXPECT_EQ(enrollform::locationText("上海市", "上海市", "黄浦区"), "上海市黄浦区");
  EXPECT_EQ(enrollform::locationText("Hubei", "Wuhan", "Hongshan"), "Hubei Wuhan Hongshan");
  // Without a province the text is empty, even though city and district are known; a missing city,
  // by contrast, is just skipped.
  EXPECT_EQ(enrollform::locationText("", "Wuhan", "Hongshan"), "");
  EXPECT_EQ(enrollform::optionsOf(14)->options, (Strings{"未婚", "已婚", "离异"}));
  EXPECT_EQ(enrollform::optionsOf(11)->options, (Strings{"群众", "团员", "党员", "民主党派", "其他"}));

  // The department tree first, then its first level with the twenty level names.
  server.respond("POST", "/main/v5/P1/target/getdepartmenttypetree", 500, "{}");
  // The tree is fetched before any screen is pushed, so a failure shows only the tip and leaves
  // the form on top.
  ASSERT_TRUE(ui.selectRow(table, 0, 2));
  ASSERT_TRUE(settleScreens());
  EXPECT_EQ(tip(), "网络连接失败，请稍后重试");
  EXPECT_EQ(nav->topViewController(), form);
  wait(5s);
  server.respond(
      "POST", "/main/v5/P1/target/getdepartmenttypetree", 200,
      R"([{"id": 1, "title": "X", "children": [], "departments": [{"id": 57, "name": "Sales"}]}])");
  ASSERT_TRUE(ui.selectRow(table, 0, 2));
  ASSERT_TRUE(settleScreens());
  ui.runAnimations();
  const auto departments = std::dynamic_pointer_cast<DepartmentClassViewController>(nav->topViewController());
  ASSERT_TRUE(departments);
  EXPECT_EQ(departments->classArray.size(), 20u);
  EXPECT_EQ(departments->classArray.back(), "二十");
  EXPECT_EQ(departments->ProjectFiledType, 16);
  EXPECT_TRUE(departments->isFristClass);
  nav->popViewController(false);
  ui.settle();

  // The date sheet from system 8.0 on; confirming stores the day.
  ASSERT_TRUE(ui.selectRow(table, 0, 4));
  ui.runAnimations();
  ASSERT_TRUE(ui.currentAlert()) << ui.describe();
  // Sets the day on the shared sheet's picker directly; nothing reaches the form until the alert
  // button confirms it.
  DatePickerSheet::getInstance()->curDatePicker()->pickDate(
      *RZPubFunction::getDateFromString("1990-03-05", "yyyy-MM-dd"));
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  ui.runAnimations();
  EXPECT_EQ(form->traineeExtendArray()[12], "1990-03-05");
  // The row keeps the digits as they are stored: 1990-03-05 shows 03 and 05 with their zeros,
  // while 2014-1-1 of the previous enrolment shows none.
  EXPECT_EQ(rowTexts(0, 4).back(), "1990年03月05日");
}

// Adds the paths for the area version and the area lists. tapPlace taps the first row, so a test
// has to open the form with a location field there.
class EnrollAreaTest : public EnrollFormTest {
 protected:
  static constexpr const char* kVersion = "/main/v5/area/GetAreaInfoVersion";
  static constexpr const char* kAreas = "/main/v5/area/getareainfoarray";
  // A failed ASSERT in here leaves only this helper; the calling test carries on with its next
  // line.
  void tapPlace() {
    ASSERT_TRUE(ui.selectRow(form->tableView(), 0, 0)) << ui.lastFailure();
    ASSERT_TRUE(settleScreens());
    ui.runAnimations();
  }
};

TEST_F(EnrollAreaTest, TheProvincesOpenFromTheStoreWhileTheVersionHoldsAndAreFetchedOtherwise) {
  server.respond("POST", kLast, 200, "{}");
  server.respond("POST", kVersion, 200, R"({"version": "v1"})");
  server.respond("POST", kAreas, 200,
                 R"({"prov": [{"id": 110000, "text": "北京市"}], "city": [], "dist": []})");
  // The district's code alone is enough for a location row, and the province screen is handed this
  // code 6.
  open({field(6, true)});

  tapPlace();  // nothing stored yet: the lists are fetched
  EXPECT_EQ(requestsTo(kAreas).size(), 1u);
  auto provinces = std::dynamic_pointer_cast<ProvInfoViewController>(nav->topViewController());
  ASSERT_TRUE(provinces);
  EXPECT_EQ(provinces->ProjectFiledType, 6);
  nav->popViewController(false);
  ui.settle();

  tapPlace();  // same version, lists stored: at once
  EXPECT_EQ(requestsTo(kAreas).size(), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<ProvInfoViewController>(nav->topViewController()));
  nav->popViewController(false);
  ui.settle();

  server.respond("POST", kVersion, 200, R"({"version": "v2"})");
  tapPlace();  // a new version: fetched again
  // Counted from the start of the test: one fetch for v1 and one for v2, with none for the opening
  // in between.
  EXPECT_EQ(requestsTo(kAreas).size(), 2u);
  nav->popViewController(false);
  ui.settle();

  server.respond("POST", kVersion, 500, "{}");
  // The lists of v2 are stored by now, yet the provinces do not open when the version cannot be
  // checked.
  tapPlace();
  EXPECT_EQ(tip(), "网络连接失败，请稍后重试");
  EXPECT_EQ(nav->topViewController(), form);
}

}  // namespace
