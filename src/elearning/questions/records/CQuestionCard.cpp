/*
 * Gives typed access to values that the active object base holds by property name. The names and
 * kinds declared in activeClass are the ones the getters and setters use, so a renamed property
 * must change in both places.
 */
#include "elearning/questions/records/CQuestionCard.h"

const appfw::ActiveClass& CQuestionCard::activeClass() {
  // Built once, on the first call; later calls return a reference to the same description.
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<CQuestionCard>("CQuestionCard", &ActiveObject::activeClass(),
                                            {{"sub_id", appfw::PropertyKind::Text},
                                             {"status", appfw::PropertyKind::Number},
                                             {"hasMarked", appfw::PropertyKind::Number}});
  return cls;
}

void CQuestionCard::registerActiveClass() {
  appfw::ActiveClassRegistry::shared().add<CQuestionCard>();
}

std::string CQuestionCard::sub_id() const {
  return value("sub_id").stringValue();
}
void CQuestionCard::setSub_id(std::string id) {
  setValue("sub_id", std::move(id));
}
std::int64_t CQuestionCard::status() const {
  return value("status").integerValue();
}
void CQuestionCard::setStatus(std::int64_t status) {
  setValue("status", static_cast<long long>(status));
}
bool CQuestionCard::hasMarked() const {
  return value("hasMarked").boolValue();
}
void CQuestionCard::setHasMarked(bool marked) {
  // Stored as 1 or 0 because the property is declared as a Number.
  setValue("hasMarked", marked ? 1 : 0);
}
