/*
 * Defines the property tables for the enrolment field answer and the parsing that decides whether
 * a field is required. The answer nests in three steps: EnrollFieldList1 holds one
 * EnrollFieldList2 under Data, which in turn holds the three field lists. Project and train custom
 * fields share one property table and one fill method, which also brings the recased id to its
 * usual name.
 */
#include "elearning/training/model/EnrollFieldList.h"

#include <cctype>
#include <limits>
#include <vector>

using appfw::PropertyKind;

namespace enrollfield {

long long leadingInteger(const std::string& text) {
  std::size_t at = 0;
  // The cast is needed because isspace and isdigit are undefined for negative values, which bytes
  // beyond ASCII can be where char is signed.
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
    ++at;
  bool negative = false;
  // One sign at most is consumed, for plus as well as minus: "-12" goes on at index 1 with
  // negative set, while "--5" stops at the second sign and gives 0.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  long long number = 0;
  // The margin of 9 leaves room for one more digit: a number at the limit, 922337203685477571,
  // grows to at most 9223372036854775719, which still fits. A larger number followed by another
  // digit returns the extreme value of its sign instead of overflowing.
  constexpr long long kLimit = std::numeric_limits<long long>::max() / 10 - 9;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    if (number > kLimit)
      return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    number = number * 10 + (text[at] - '0');
  }
  return negative ? -number : number;
}

// Parsing stops at the first character that is not a digit, so "1.5" and "1 x" count as required,
// while "10" and "-1" do not.
bool isRequired(const plat::Value& isRequire) {
  return !isRequire.isNull() && leadingInteger(isRequire.stringValue()) == 1;
}

}  // namespace enrollfield

namespace {

std::vector<appfw::PropertyDecl> customFields() {
  // The main service's answers are recased: the id arrives as "Id" (read into "id").
  return {{"id", PropertyKind::Number},       {"Id", PropertyKind::Number},
          {"CtrlType", PropertyKind::Number}, {"FieldName", PropertyKind::Text},
          {"Hint", PropertyKind::Text},       {"IsRequire", PropertyKind::Text},
          {"Properties", PropertyKind::Text}, {"Sort", PropertyKind::Number}};
}

}  // namespace

void CustomRegInfo::fillFromAnswer(const plat::Value& element) {
  if (!element.isDictionary()) return;
  // CustomRegInfo has no property table of its own; objectClass() leads to the one of the project
  // or train class.
  fill(element);
  // An id that arrived under the lower-case key wins. Otherwise {"Id": 12} is mapped by the
  // declaration of "id" and stored there, because id() reads only that key.
  if (id().isNull() && !element["Id"].isNull()) {
    if (const auto* decl = objectClass().property("id")) setValue("id", mapValue(*decl, element["Id"]));
  }
}

const appfw::ActiveClass& EnrollFieldList1::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EnrollFieldList1>("EnrollFieldList1", &ResponeActiveObject::activeClass(),
                                               {{"Data", PropertyKind::Record, "EnrollFieldList2"}});
  return cls;
}

const appfw::ActiveClass& EnrollFieldList2::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EnrollFieldList2>(
      "EnrollFieldList2", &ActiveObject::activeClass(),
      {{"ProjectOptionalFieldList", PropertyKind::Records, "ProjectOptionalFieldInfo"},
       {"ProjectCustomRegInfoList", PropertyKind::Records, "ProjectCustomRegInfo"},
       {"TrainCustomRegInfoList", PropertyKind::Records, "TrainCustomRegInfo"}});
  return cls;
}

const appfw::ActiveClass& ProjectOptionalFieldInfo::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<ProjectOptionalFieldInfo>(
      "ProjectOptionalFieldInfo", &ActiveObject::activeClass(),
      {{"ProjectFiledType", PropertyKind::Number},
       {"FieldName", PropertyKind::Text},
       {"IsRequire", PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& ProjectCustomRegInfo::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<ProjectCustomRegInfo>(
      "ProjectCustomRegInfo", &ActiveObject::activeClass(), customFields());
  return cls;
}

const appfw::ActiveClass& TrainCustomRegInfo::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<TrainCustomRegInfo>(
      "TrainCustomRegInfo", &ActiveObject::activeClass(), customFields());
  return cls;
}
