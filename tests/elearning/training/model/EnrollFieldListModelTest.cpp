/*
 * Checks the enrolment field model and the rules applied to its fields. The model fetches three
 * lists for a train, fixed fields, project custom fields and train custom fields, and stores each
 * per account. EnrollFieldGroups then splits the fixed fields into required and optional ones,
 * folding the location codes into one row, and submitsAtOnce is true when no required field is
 * left. EnrollFieldType maps a field's code to the profile detail it fills and the kind of control
 * it needs. The tests follow that path, from the answer to the lists, the store, the groups and
 * the codes.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "elearning/training/model/EnrollFieldGroups.h"
#include "elearning/training/model/EnrollFieldListModel.h"
#include "elearning/training/model/EnrollFieldType.h"
#include "elearning/training/model/EnrollInfoLast.h"
#include "elearning/training/model/TrainingModelFixture.h"

namespace {

using appfw::MessageState;

// Covers the forms an answer may take: a type code as number and as text, properties as JSON
// inside a string, and a train field without is_require.
constexpr const char* kFields = R"({
    "project_optional_field_list": [
      {"project_filed_type": 1, "field_name": "Mobile", "is_require": "1"},
      {"project_filed_type": "16", "field_name": "Unit", "is_require": "0"}],
    "project_custom_reg_info_list": [
      {"id": 7, "ctrl_type": 2, "field_name": "Shirt", "hint": "size", "is_require": "1",
       "properties": "{\"max\":3}", "sort": 2}],
    "train_custom_reg_info_list": [{"id": 9, "field_name": "Diet"}]})";

class EnrollFieldListModelTest : public TrainingModelTest {
 protected:
  static std::vector<std::string> names(const std::vector<std::shared_ptr<ProjectOptionalFieldInfo>>& list) {
    std::vector<std::string> out;
    for (const auto& field : list)
      out.push_back(field->FieldName());
    return out;
  }
  // Account must be given as it appears in the key, in upper case: "ANN", not "ann".
  static std::string storedFixed(const std::string& account) {
    return stored("PROJECTOPTIONALFIELDINFO_" + account + ",ENROLLFIELDLISTMODEL");
  }
  // Builds a field without a server answer, using the property names the answer's keys are turned
  // into, such as IsRequire for is_require.
  static std::shared_ptr<ProjectOptionalFieldInfo> field(int code, const std::string& isRequire,
                                                         const std::string& name) {
    auto out = std::make_shared<ProjectOptionalFieldInfo>();
    out->setValue("ProjectFiledType", code);
    out->setValue("IsRequire", isRequire);
    out->setValue("FieldName", name);
    return out;
  }
};

TEST_F(EnrollFieldListModelTest, TheAnswerFillsTheThreeListsInOrderAndIsStoredForTheAccount) {
  server.respond("POST", "/main/v5/P1/42/target/getRegField", 200, kFields);
  auto model = make<EnrollFieldListModel>();
  EXPECT_EQ(model->entityClassLevel1(), "EnrollFieldList1");
  model->getRegFieldList("42");
  ASSERT_TRUE(settleAll());

  ASSERT_EQ(server.requestCount(), 1u);
  // The train id travels in the path, so app_id is the whole body; comparing the full map also
  // catches an extra field.
  EXPECT_EQ(fields(server.requests().at(0)), (std::map<std::string, std::string>{{"app_id", "P1"}}));
  EXPECT_EQ(screen->states, (std::vector<MessageState>{MessageState::Sending, MessageState::Succeed}));
  ASSERT_EQ(names(model->projectOptionalArray()), (std::vector<std::string>{"Mobile", "Unit"}));
  // The answer had "16" as text, and typeCode gives the number.
  EXPECT_EQ(model->projectOptionalArray()[1]->typeCode(), 16);
  EXPECT_TRUE(model->projectOptionalArray()[0]->required());
  EXPECT_FALSE(model->projectOptionalArray()[1]->required());

  ASSERT_EQ(model->projectCustomArray().size(), 1u);
  const auto& custom = *model->projectCustomArray()[0];
  // The recased "Id" is kept as the custom field's id.
  EXPECT_EQ(custom.id(), plat::Value(7));
  EXPECT_EQ(custom.CtrlType(), plat::Value(2));
  EXPECT_EQ(custom.Hint(), "size");
  // One level of escaping is removed and the result stays text; it is not parsed into an object.
  EXPECT_EQ(custom.Properties(), R"({"max":3})");
  EXPECT_EQ(custom.Sort(), plat::Value(2));
  ASSERT_EQ(model->trainCustomArray().size(), 1u);
  EXPECT_EQ(model->trainCustomArray()[0]->id(), plat::Value(9));
  // This field came without is_require, and a missing flag counts as not required.
  EXPECT_FALSE(model->trainCustomArray()[0]->required());
  ASSERT_TRUE(model->dataLevel1());
  ASSERT_TRUE(model->dataLevel2());

  // The stored copy is compared as exact text, so key order and number form matter: the code sent
  // as "16" is written as 16.
  EXPECT_EQ(storedFixed("ANN"), R"([{"FieldName":"Mobile","IsRequire":"1","ProjectFiledType":1},)"
                                R"({"FieldName":"Unit","IsRequire":"0","ProjectFiledType":16}])");
  auto reader = make<EnrollFieldListModel>();
  reader->loadCache();
  EXPECT_EQ(names(reader->projectOptionalArray()), (std::vector<std::string>{"Mobile", "Unit"}));
  ASSERT_EQ(reader->projectCustomArray().size(), 1u);
  EXPECT_EQ(reader->projectCustomArray()[0]->id(), plat::Value(7));
  EXPECT_EQ(reader->trainCustomArray()[0]->FieldName(), "Diet");

  // Another account has nothing stored.
  setAccount("bob");
  // The reader still holds ann's lists here. Loading for an account with nothing stored has to
  // empty them, or one account would see another's fields.
  reader->loadCache();
  EXPECT_TRUE(reader->projectOptionalArray().empty());
  EXPECT_TRUE(reader->projectCustomArray().empty());
}

TEST_F(EnrollFieldListModelTest, ALaterAnswerReplacesTheListsAndTheStoredCopyAndAFailureKeepsThem) {
  server.respond("POST", "/main/v5/P1/41/target/getRegField", 200, kFields);
  server.respond("POST", "/main/v5/P1/43/target/getRegField", 200,
                 R"({"project_optional_field_list": [{"project_filed_type": 2, "field_name": "Tel"}]})");
  auto model = make<EnrollFieldListModel>();
  // Train 41 is fetched twice on purpose. If answers were appended, the fixed list would hold 2 +
  // 2 + 1 = 5 names at the end instead of just Tel.
  for (const char* train : {"41", "41", "43"}) {
    model->getRegFieldList(train);
    ASSERT_TRUE(settleAll());
  }
  EXPECT_EQ(names(model->projectOptionalArray()), (std::vector<std::string>{"Tel"}));
  EXPECT_TRUE(model->projectCustomArray().empty());
  EXPECT_TRUE(model->trainCustomArray().empty());
  // The copy of the train fetched last replaces the earlier train's.
  EXPECT_EQ(storedFixed("ANN"), R"([{"FieldName":"Tel","ProjectFiledType":2}])");
  // The last answer had no custom list. It is stored as an empty list, so Shirt from train 41
  // cannot come back from the store.
  EXPECT_EQ(stored("PROJECTCUSTOMREGINFO_ANN,ENROLLFIELDLISTMODEL"), "[]");

  server.respond("POST", "/main/v5/P1/43/target/getRegField", 500, "{}");
  model->getRegFieldList("43");
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(screen->states.back(), MessageState::Failed);
  EXPECT_EQ(names(model->projectOptionalArray()), (std::vector<std::string>{"Tel"}));
  EXPECT_EQ(storedFixed("ANN"), R"([{"FieldName":"Tel","ProjectFiledType":2}])");

  // A newer call replaces a running one; a train id stays inside its path segment.
  server.respond("POST", "/main/v5/P1/4.*", 200, R"({"other": 1})");
  // Both calls are made before settling, so the second replaces the first.
  model->getRegFieldList("44");
  model->getRegFieldList("4/../x");
  ASSERT_TRUE(settleAll());
  // The slashes in the id are encoded as %2F, so "4/../x" cannot climb to another path. The dots
  // need no encoding once they are not a segment of their own.
  EXPECT_EQ(server.requests().back().target, "/main/v5/P1/4%2F..%2Fx/target/getRegField");
  // The request before the last is still the failed one for 43, which shows that the call for 44
  // was never recorded.
  EXPECT_EQ(server.requests().at(server.requestCount() - 2).path, "/main/v5/P1/43/target/getRegField");
  // An answer without fields empties the lists, and then nothing is required.
  EXPECT_TRUE(model->projectOptionalArray().empty());
  EXPECT_TRUE(EnrollFieldGroups::from(model->projectOptionalArray()).submitsAtOnce());

  model->clearCache();
  // Clearing removes the stored copy too, so the loadCache that follows finds nothing to bring
  // back.
  EXPECT_EQ(stored("PROJECTOPTIONALFIELDINFO_ANN,ENROLLFIELDLISTMODEL"), "");
  model->loadCache();
  EXPECT_TRUE(model->projectOptionalArray().empty());
}

TEST_F(EnrollFieldListModelTest, TheRequiredFlagIsTheIntegerValueOfItsText) {
  // The text is read as a leading integer and has to equal exactly 1. Leading spaces, a plus sign,
  // zeros and trailing letters are accepted, so " 1" and "1abc" are required. "11" reads as 11 and
  // "true" has no digits, so neither is, and a number too large for an integer must not end up as
  // 1.
  const std::vector<std::pair<std::string, bool>> cases = {{"1", true},
                                                           {" 1", true},
                                                           {"01", true},
                                                           {"1abc", true},
                                                           {"+1", true},
                                                           {"0", false},
                                                           {"2", false},
                                                           {"-1", false},
                                                           {"true", false},
                                                           {"yes", false},
                                                           {"", false},
                                                           {"11", false},
                                                           {"99999999999999999999", false}};
  for (const auto& [text, required] : cases)
    EXPECT_EQ(field(1, text, "x")->required(), required) << '"' << text << '"';
  // A field whose flag was never set behaves like one with empty text.
  auto unset = std::make_shared<ProjectOptionalFieldInfo>();
  EXPECT_FALSE(unset->required());
}

TEST_F(EnrollFieldListModelTest, TheLocationCodesFormOneRowInTheGroupOfTheFirstOfThem) {
  // Both expected lists hold names in order, so a case also fixes where the location row stands
  // among the other fields.
  struct Case {
    std::vector<std::shared_ptr<ProjectOptionalFieldInfo>> fields;
    std::vector<std::string> required;
    std::vector<std::string> optional;
  };
  // In the first case city comes first and is optional, so the row is optional and the required
  // prov and dist vanish into it; nothing required is left and the form can be skipped. In the
  // second, dist comes first and is required, so it follows mob in the required group and the
  // later optional prov is dropped. In the third, "true" does not read as 1, which makes census
  // optional.
  const std::vector<Case> cases = {
      {{field(5, "0", "city"), field(4, "1", "prov"), field(6, "1", "dist")}, {}, {"city"}},
      {{field(1, "1", "mob"), field(6, "1", "dist"), field(13, "0", "gender"), field(4, "0", "prov")},
       {"mob", "dist"},
       {"gender"}},
      // Codes naming no detail are placed like any other field.
      {{field(0, "1", "zero"), field(21, "0", "big"), field(9, "true", "census")},
       {"zero"},
       {"big", "census"}},
      {{}, {}, {}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto groups = EnrollFieldGroups::from(cases[i].fields);
    EXPECT_EQ(names(groups.required), cases[i].required) << i;
    EXPECT_EQ(names(groups.optional), cases[i].optional) << i;
    // Tied to the required list alone: optional fields do not stop an immediate submit, and
    // neither does having no fields at all.
    EXPECT_EQ(groups.submitsAtOnce(), cases[i].required.empty()) << i;
  }
}

TEST_F(EnrollFieldListModelTest, EachCodeNamesItsDetailAndControl) {
  using EnrollFieldType::Kind;
  // Takes samples of each control kind, then codes outside the mapped ones: 0, 21 and -3 must give
  // no detail and Kind::None instead of reading past a table.
  const std::vector<std::tuple<int, std::string, Kind>> cases = {{1, "Mobile", Kind::Text},
                                                                 {4, "Province", Kind::Choice},
                                                                 {9, "CensusRegister", Kind::Choice},
                                                                 {12, "BirthDate", Kind::Date},
                                                                 {16, "DepartmentName", Kind::Choice},
                                                                 {20, "GraduateTime", Kind::Date},
                                                                 {0, "", Kind::None},
                                                                 {21, "", Kind::None},
                                                                 {-3, "", Kind::None}};
  for (const auto& [code, detail, kind] : cases) {
    EXPECT_EQ(EnrollFieldType::profileField(code), detail) << code;
    EXPECT_EQ(EnrollFieldType::kindOf(code), kind) << code;
  }
  // Every detail a code names is one the profile has, under the same code.
  for (const auto& entry : TraineeExtendInfo::fields()) {
    // Left out of the comparison; the cases above tie code 16 to DepartmentName. The loop starts
    // from the profile's entries, so a field added there without a matching code mapping fails
    // here.
    if (entry.property == "DepartmentId") continue;
    EXPECT_EQ(EnrollFieldType::profileField(entry.code), entry.property) << entry.code;
  }
}

}  // namespace
