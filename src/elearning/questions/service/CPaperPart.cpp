/*
 * Turns paper parts into the lists the question screens work with. partsOf picks the parts out of
 * a raw list, and the other two walk them in the same order, so a position in questionIdsOf is
 * also the global index of that question's cell in answerCardOf.
 */
#include "elearning/questions/service/CPaperPart.h"

#include "elearning/questions/records/CQuestionCard.h"
#include "elearning/questions/service/ZUQServicePath.h"

const appfw::ActiveClass& CPaperPart::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<CPaperPart>("CPaperPart", &appfw::ActiveObject::activeClass(),
                                         {{"Summary", appfw::PropertyKind::Text},
                                          {"Title", appfw::PropertyKind::Text},
                                          {"QuestionIds", appfw::PropertyKind::List}});
  return cls;
}

std::vector<std::shared_ptr<CPaperPart>> CPaperPart::partsOf(const plat::Value& list) {
  std::vector<std::shared_ptr<CPaperPart>> parts;
  for (const auto& element : list.arrayItems())
    if (auto part = element.as<CPaperPart>()) parts.push_back(std::move(part));
  return parts;
}

// Expects parts that still hold plain ids, not the cards that answerCardOf puts in their place.
std::vector<std::string> CPaperPart::questionIdsOf(const std::vector<std::shared_ptr<CPaperPart>>& parts) {
  std::vector<std::string> ids;
  for (const auto& part : parts)
    for (const auto& id : part->QuestionIds().arrayItems())
      ids.push_back(ZUQServicePath::text(id));
  return ids;
}

// Builds new parts and leaves the given ones unchanged. A part with ids 11 and 12 becomes one with
// two cells, Sub_id "11" and "12", both with status 0. Without `withMark`, HasMarked is not set at
// all.
plat::Value CPaperPart::answerCardOf(const std::vector<std::shared_ptr<CPaperPart>>& parts, bool withSummary,
                                     bool withMark) {
  plat::Value card = plat::Value::array();
  for (const auto& part : parts) {
    auto cardPart = std::make_shared<CPaperPart>();
    cardPart->setTitle(part->Title());
    if (withSummary) cardPart->setSummary(part->Summary());
    plat::Value cells = plat::Value::array();
    for (const auto& id : part->QuestionIds().arrayItems()) {
      auto cell = std::make_shared<CQuestionCard>();
      cell->setSub_id(ZUQServicePath::text(id));
      cell->setStatus(0);
      if (withMark) cell->setHasMarked(false);
      cells.push_back(std::move(cell));
    }
    cardPart->setQuestionIds(std::move(cells));
    card.push_back(std::move(cardPart));
  }
  return card;
}
