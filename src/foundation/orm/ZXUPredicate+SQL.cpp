// Translating predicates into SQL conditions with bound values.
#include "foundation/orm/ZXUCellForm.h"
#include "foundation/orm/ZXUPredicate.h"
#include "foundation/orm/ZXUSQLIdentifier.h"
#include "foundation/orm/ZXUSystemLog.h"

namespace {

using ColumnFilter = std::function<bool(std::string_view)>;

// The two spellings of an operator. withNull replaces sql as soon as one side is the literal NULL,
// since in SQL a comparison such as "= NULL" is never true. For IN the replacement is IS, so "name
// IN nil" is tested as name IS NULL.
struct OperatorTexts {
  const char* sql;
  const char* withNull;
};

// Operators without an entry, such as LIKE, CONTAINS and BETWEEN, make the whole translation fail;
// they are not relaxed to "1".
std::optional<OperatorTexts> operatorTexts(ZXUPredicate::OperatorType op) {
  switch (op) {
    case ZXUPredicate::LessThan:
      return OperatorTexts{" < ", " IS NOT "};
    case ZXUPredicate::LessThanOrEqualTo:
      return OperatorTexts{" <= ", " IS NOT "};
    case ZXUPredicate::GreaterThan:
      return OperatorTexts{" > ", " IS NOT "};
    case ZXUPredicate::GreaterThanOrEqualTo:
      return OperatorTexts{" >= ", " IS NOT "};
    case ZXUPredicate::EqualTo:
      return OperatorTexts{" = ", " IS "};
    case ZXUPredicate::NotEqualTo:
      return OperatorTexts{" != ", " IS NOT "};
    case ZXUPredicate::In:
      return OperatorTexts{" IN ", " IS "};
    default:
      return std::nullopt;
  }
}

void didNotUnderstand(const ZXUPredicate& predicate) {
  ZXUSystemLog::write("<ERROR> didn't understand predicate: " + predicate.predicateFormat());
}

plat::Value boundConstant(const plat::Value& value) {
  // Dates are compared as whole seconds, as they are stored.
  return ZXUCellForm::plainCell(value);
}

// One side of a comparison, with three outcomes: no text, which ends the translation; relaxed,
// where the text is not used in the SQL; or a text together with the values for its marks.
struct Operand {
  std::optional<std::string> text;  // nothing: not translatable
  std::vector<plat::Value> values;
  bool relaxed = false;  // a key path SQL cannot name: the comparison becomes "1"
  bool constant = false;
};

Operand operand(const ZXUExpression& expression, const ColumnFilter& isColumn) {
  Operand out;
  switch (expression.expressionType()) {
    case ZXUExpression::KeyPath: {
      const std::string& path = expression.keyPathText();
      const auto column = ZXUSQLIdentifier::quoted(path);
      // With an empty filter the second test is skipped, so a path that can be quoted counts as a
      // column.
      if (!column || (isColumn && !isColumn(path))) {
        out.relaxed = true;
        out.text = path;
      } else {
        out.text = *column;
      }
      return out;
    }
    case ZXUExpression::ConstantValue: {
      out.constant = true;
      const plat::Value& value = expression.constantValue();
      // NULL is written into the text and not bound, because translateComparison recognises it
      // there and then changes the operator.
      if (value.isNull()) {
        out.text = "NULL";
      } else if (value.isObject()) {
        return out;  // an object has no column form
      } else if (value.isArray()) {
        // The single mark is provisional for IN: translateComparison replaces it by one mark per
        // value.
        for (const auto& item : value.arrayItems())
          out.values.push_back(boundConstant(item));
        out.text = "?";
      } else {
        out.values.push_back(boundConstant(value));
        out.text = "?";
      }
      return out;
    }
    default:
      return out;  // the evaluated object, variables: no SQL form
  }
}

// Declared ahead because translateCompound and translate call each other to walk nested
// predicates.
std::optional<ZXUSQLCondition> translate(const ZXUPredicate& predicate, const ColumnFilter& isColumn);

std::optional<ZXUSQLCondition> translateComparison(const ZXUPredicate& predicate,
                                                   const ColumnFilter& isColumn) {
  const auto texts = operatorTexts(predicate.predicateOperatorType());
  if (!texts) {
    ZXUSystemLog::write("<ERROR> NSPredicate not supported operation type. Type: " +
                        std::to_string(static_cast<int>(predicate.predicateOperatorType())) +
                        " Predicate: " + predicate.predicateFormat());
    return std::nullopt;
  }
  std::string op = texts->sql;
  Operand left = operand(predicate.leftExpression(), isColumn);
  if (left.text == "NULL") op = texts->withNull;
  Operand right = operand(predicate.rightExpression(), isColumn);
  if (right.text == "NULL") op = texts->withNull;
  // Checked before the relaxed case, so a side without SQL form, such as SELF, fails the
  // comparison even when the other side is a key path that could be relaxed.
  if (!left.text || !right.text) {
    didNotUnderstand(predicate);
    return std::nullopt;
  }
  // Must be read after the NULL replacement: with NULL on one side the operator is already IS, and
  // no list may be written for it.
  const bool in = op == " IN ";
  // A dotted key path, a key path that is not a column, or IN over anything but constants: every
  // row is selected and the predicate is applied in memory.
  if (left.relaxed || right.relaxed || (in && !right.constant)) return ZXUSQLCondition{"1", {}, true};
  ZXUSQLCondition out;
  // The values of the left side go first, because marks are bound in the order they appear: "3 IN
  // {3, 4}" gives ? IN (?, ?) with the values 3, 3, 4.
  out.values = std::move(left.values);
  if (in) {
    // One placeholder per value of the list on the right.
    std::string list = "(";
    for (std::size_t i = 0; i < right.values.size(); ++i)
      list += i ? ", ? " : "?";
    right.text = list + ")";
  }
  for (auto& value : right.values)
    out.values.push_back(std::move(value));
  out.text = *left.text + " " + op + " " + *right.text;
  return out;
}

std::optional<ZXUSQLCondition> translateCompound(const ZXUPredicate& predicate,
                                                 const ColumnFilter& isColumn) {
  const auto& subs = predicate.subpredicates();
  if (predicate.compoundPredicateType() == ZXUPredicate::Not) {
    if (subs.empty()) {
      didNotUnderstand(predicate);
      return std::nullopt;
    }
    auto inner = translate(subs.front(), isColumn);
    if (!inner) return std::nullopt;
    // The negation of a superset is no superset: a relaxed part makes the whole NOT "1".
    if (inner->relaxed) return ZXUSQLCondition{"1", {}, true};
    inner->text = "NOT (" + inner->text + ")";
    return inner;
  }
  const bool isAnd = predicate.compoundPredicateType() == ZXUPredicate::And;
  // The same results as in memory: AND without parts is true, OR without parts is false.
  if (subs.empty()) return ZXUSQLCondition{isAnd ? "(TRUE)" : "(FALSE)", {}, false};
  ZXUSQLCondition out;
  // AND and OR can keep a relaxed part, since "1" only widens the selection: "age > 5 AND
  // owner.name == 'x'" still limits the rows by age and has (1) as its second part. The flag
  // travels up so that the caller knows to filter the rest. A part that cannot be translated fails
  // the whole compound.
  for (const auto& sub : subs) {
    auto part = translate(sub, isColumn);
    if (!part) return std::nullopt;
    if (!out.text.empty()) out.text += isAnd ? " AND " : " OR ";
    // The brackets keep the nesting of the predicate, whatever precedence SQL gives to AND, OR and
    // NOT.
    out.text += "(" + part->text + ")";
    for (auto& value : part->values)
      out.values.push_back(std::move(value));
    out.relaxed = out.relaxed || part->relaxed;
  }
  return out;
}

std::optional<ZXUSQLCondition> translate(const ZXUPredicate& predicate, const ColumnFilter& isColumn) {
  switch (predicate.kind()) {
    case ZXUPredicate::Kind::Comparison:
      return translateComparison(predicate, isColumn);
    case ZXUPredicate::Kind::Compound:
      return translateCompound(predicate, isColumn);
    case ZXUPredicate::Kind::Constant:
      break;
  }
  // Reached for constant predicates, so a TRUEPREDICATE inside a compound makes the whole
  // translation fail.
  didNotUnderstand(predicate);
  return std::nullopt;
}

}  // namespace

std::optional<ZXUSQLCondition> ZXUPredicate::translateToSQL(
    const std::function<bool(std::string_view)>& isColumn) const {
  return translate(*this, isColumn);
}

std::optional<std::string> ZXUPredicate::translateToSQLWithValues(std::vector<plat::Value>& values,
                                                                  bool& shouldBreak) const {
  (void)shouldBreak;  // no operand sets it
  // No filter is passed and the relaxed flag is not handed on, so a caller that must know whether
  // to filter in memory needs translateToSQL. `values` is replaced only when the translation
  // succeeds.
  auto condition = translate(*this, {});
  if (!condition) return std::nullopt;
  values = std::move(condition->values);
  return std::move(condition->text);
}
