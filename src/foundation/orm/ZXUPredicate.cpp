/*
 * Builds predicate trees, writes them back as format text and evaluates them in memory. The
 * factories fill a node once and then share it as constant data, so copying a predicate is cheap
 * and a tree does not change after it is built. Evaluation walks the tree: a comparison gets the
 * values of its two expressions for the object, reduces dates to whole seconds and hands both to
 * one comparison routine, and compounds combine the results. Key-path lookup and value ordering
 * are free functions, so that other code can use the same rules.
 */
#include "foundation/orm/ZXUPredicate.h"

#include <cmath>
#include <regex>

#include "foundation/orm/ZXUCellForm.h"
#include "foundation/orm/ZXUObject.h"

// One record for the three kinds of predicate; `kind` tells which fields count, and the others
// keep their defaults. It is defined here because the header only declares it, so its layout can
// change without touching the header.
struct ZXUPredicate::Node {
  Kind kind = Kind::Constant;
  OperatorType op = EqualTo;
  ZXUExpression left;
  ZXUExpression right;
  CompoundType compound = And;
  std::vector<ZXUPredicate> subpredicates;
  bool value = true;
};

// --- Expressions ---

ZXUExpression ZXUExpression::constant(plat::Value value) {
  ZXUExpression e;
  e.type_ = ConstantValue;
  e.value_ = std::move(value);
  return e;
}

ZXUExpression ZXUExpression::keyPath(std::string path) {
  ZXUExpression e;
  e.type_ = KeyPath;
  e.text_ = std::move(path);
  return e;
}

ZXUExpression ZXUExpression::evaluatedObject() {
  ZXUExpression e;
  e.type_ = EvaluatedObject;
  return e;
}

ZXUExpression ZXUExpression::variable(std::string name) {
  ZXUExpression e;
  e.type_ = Variable;
  e.text_ = std::move(name);
  return e;
}

plat::Value ZXUExpression::expressionValueWithObject(const plat::Value& object) const {
  switch (type_) {
    case ConstantValue:
      return value_;
    case KeyPath:
      return ZXUValueForKeyPath(object, text_);
    case EvaluatedObject:
      return object;
    // Nothing binds a variable to a value, so it evaluates to the null value and then compares
    // like a missing one.
    case Variable:
      break;
  }
  return {};
}

namespace {

// Writes a constant in the notation of the format grammar where there is one: a list of 1 and "x"
// becomes {1, "x"}, with nested lists written by recursion. Objects have no such notation and
// appear as their description between angle brackets.
std::string constantDescription(const plat::Value& value) {
  using T = plat::Value::Type;
  switch (value.type()) {
    case T::Null:
      return "nil";
    case T::String:
      return plat::Value(value).toJSON();  // quoted and escaped
    case T::Date:
      return "CAST(" + std::to_string(ZXUCellForm::wholeSeconds(value.dateValue().secondsSince1970)) +
             ", \"NSDate\")";
    case T::Array: {
      std::string out = "{";
      bool first = true;
      for (const auto& item : value.arrayItems()) {
        if (!first) out += ", ";
        first = false;
        out += constantDescription(item);
      }
      return out + "}";
    }
    case T::Object:
      return "<" + value.asObject()->description() + ">";
    default:
      return value.toJSON();
  }
}

const char* operatorText(ZXUPredicate::OperatorType op) {
  switch (op) {
    case ZXUPredicate::LessThan:
      return "<";
    case ZXUPredicate::LessThanOrEqualTo:
      return "<=";
    case ZXUPredicate::GreaterThan:
      return ">";
    case ZXUPredicate::GreaterThanOrEqualTo:
      return ">=";
    case ZXUPredicate::EqualTo:
      return "==";
    case ZXUPredicate::NotEqualTo:
      return "!=";
    case ZXUPredicate::Matches:
      return "MATCHES";
    case ZXUPredicate::Like:
      return "LIKE";
    case ZXUPredicate::BeginsWith:
      return "BEGINSWITH";
    case ZXUPredicate::EndsWith:
      return "ENDSWITH";
    case ZXUPredicate::In:
      return "IN";
    case ZXUPredicate::CustomSelector:
      return "CUSTOM";
    case ZXUPredicate::Contains:
      return "CONTAINS";
    case ZXUPredicate::Between:
      return "BETWEEN";
  }
  // Reached only for a number outside the enumeration, which the int-based type can hold after a
  // cast.
  return "?";
}

}  // namespace

std::string ZXUExpression::description() const {
  switch (type_) {
    case ConstantValue:
      return constantDescription(value_);
    case KeyPath:
      return text_;
    case EvaluatedObject:
      return "SELF";
    case Variable:
      return "$" + text_;
  }
  return {};
}

// --- Predicates ---

ZXUPredicate ZXUPredicate::comparison(ZXUExpression left, OperatorType op, ZXUExpression right) {
  auto node = std::make_shared<Node>();
  node->kind = Kind::Comparison;
  node->left = std::move(left);
  node->op = op;
  node->right = std::move(right);
  return ZXUPredicate(std::move(node));
}

ZXUPredicate ZXUPredicate::comparison(std::string keyPath, OperatorType op, plat::Value value) {
  return comparison(ZXUExpression::keyPath(std::move(keyPath)), op,
                    ZXUExpression::constant(std::move(value)));
}

ZXUPredicate ZXUPredicate::compound(CompoundType type, std::vector<ZXUPredicate> subpredicates) {
  auto node = std::make_shared<Node>();
  node->kind = Kind::Compound;
  node->compound = type;
  node->subpredicates = std::move(subpredicates);
  return ZXUPredicate(std::move(node));
}

ZXUPredicate ZXUPredicate::andPredicate(std::vector<ZXUPredicate> subpredicates) {
  return compound(And, std::move(subpredicates));
}

ZXUPredicate ZXUPredicate::orPredicate(std::vector<ZXUPredicate> subpredicates) {
  return compound(Or, std::move(subpredicates));
}

ZXUPredicate ZXUPredicate::notPredicate(ZXUPredicate subpredicate) {
  // NOT is stored as a compound with exactly one part; evaluation, format text and SQL translation
  // read just the first.
  return compound(Not, {std::move(subpredicate)});
}

ZXUPredicate ZXUPredicate::constant(bool value) {
  auto node = std::make_shared<Node>();
  node->kind = Kind::Constant;
  node->value = value;
  return ZXUPredicate(std::move(node));
}

ZXUPredicate::Kind ZXUPredicate::kind() const {
  return node_->kind;
}
// Has a meaning for comparisons only. Other kinds return the default EqualTo, so check kind()
// first; the same goes for the two expressions, which are then null constants.
ZXUPredicate::OperatorType ZXUPredicate::predicateOperatorType() const {
  return node_->op;
}
const ZXUExpression& ZXUPredicate::leftExpression() const {
  return node_->left;
}
const ZXUExpression& ZXUPredicate::rightExpression() const {
  return node_->right;
}
// For a predicate that is not a compound this returns the default And, with an empty list of
// parts.
ZXUPredicate::CompoundType ZXUPredicate::compoundPredicateType() const {
  return node_->compound;
}
const std::vector<ZXUPredicate>& ZXUPredicate::subpredicates() const {
  return node_->subpredicates;
}
bool ZXUPredicate::constantValue() const {
  return node_->value;
}

std::string ZXUPredicate::predicateFormat() const {
  switch (node_->kind) {
    case Kind::Constant:
      return node_->value ? "TRUEPREDICATE" : "FALSEPREDICATE";
    case Kind::Comparison:
      return node_->left.description() + " " + operatorText(node_->op) + " " + node_->right.description();
    case Kind::Compound:
      break;
  }
  // Nested compounds are put in parentheses and comparisons are not, so the text keeps the shape
  // of the tree: AND(a == 1, OR(b == 2, c == 3)) gives "a == 1 AND (b == 2 OR c == 3)".
  const auto part = [](const ZXUPredicate& p) {
    return p.kind() == Kind::Compound ? "(" + p.predicateFormat() + ")" : p.predicateFormat();
  };
  if (node_->compound == Not) {
    // A NOT without a part evaluates to false, and "NOT TRUEPREDICATE" says the same. The texts
    // for an empty AND and an empty OR below follow their evaluation in the same way.
    return node_->subpredicates.empty() ? "NOT TRUEPREDICATE" : "NOT " + part(node_->subpredicates.front());
  }
  if (node_->subpredicates.empty()) return node_->compound == And ? "TRUEPREDICATE" : "FALSEPREDICATE";
  std::string out;
  for (const auto& sub : node_->subpredicates) {
    if (!out.empty()) out += node_->compound == And ? " AND " : " OR ";
    out += part(sub);
  }
  return out;
}

// --- Evaluation ---

plat::Value ZXUValueForKeyPath(const plat::Value& object, std::string_view keyPath) {
  if (keyPath == "SELF") return object;
  plat::Value current = object;
  std::size_t start = 0;
  // Takes one key per round. For "owner.name" the first round finds the dot at 5 and looks up
  // "owner"; the second starts at 6, finds no dot, looks up "name" and leaves the loop.
  while (start <= keyPath.size()) {
    const auto dot = keyPath.find('.', start);
    const std::string_view key =
        keyPath.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (const auto model = current.as<ZXUObject>()) {
      current = model->valueForKey(key);
    } else if (current.isDictionary()) {
      current = plat::Value(current[key]);
    } else {
      // A null, an array or a plain value in the middle of the path has no keys, so the result is
      // the null value and not an error.
      return {};
    }
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return current;
}

std::optional<int> ZXUCompareValues(const plat::Value& a, const plat::Value& b) {
  using T = plat::Value::Type;
  // Needs nothing but "<", and returns -1, 0 or 1 for numbers and strings alike.
  const auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  if (a.isNumber() && b.isNumber()) {
    // Two integers are compared as integers, because doubles cannot tell large ones apart:
    // 9007199254740992 and 9007199254740993 would come out equal. Once one side is a double, both
    // are compared as doubles, so 1 equals 1.0.
    const bool aExact = a.type() != T::Double, bExact = b.type() != T::Double;
    if (aExact && bExact) {
      if (a.type() == T::UInt || b.type() == T::UInt) {
        // A UInt lies above every Int.
        if (a.type() != b.type()) return a.type() == T::UInt ? 1 : -1;
        return order(a.unsignedLongLongValue(), b.unsignedLongLongValue());
      }
      return order(a.integerValue(), b.integerValue());
    }
    return order(a.doubleValue(), b.doubleValue());
  }
  // std::string order goes byte by byte, so case counts and "Z" comes before "a"; no language
  // rules apply.
  if (a.isString() && b.isString()) return order(*a.asString(), *b.asString());
  // Fractions of a second count here. Predicates drop them beforehand through predicateValue,
  // while direct callers compare the full time.
  if (a.isDate() && b.isDate()) return order(a.dateValue().secondsSince1970, b.dateValue().secondsSince1970);
  // Nothing means "no order", which is different from 0 for "equal"; callers must test for it
  // before reading the number.
  return std::nullopt;
}

namespace {

// Dates in predicates compare as whole seconds, the unit they are stored and bound in.
plat::Value predicateValue(const plat::Value& v) {
  // Other values pass unchanged, lists included, so compare has to convert the dates inside a list
  // item by item.
  if (!v.isDate()) return v;
  return plat::Value(
      plat::Date{static_cast<double>(ZXUCellForm::wholeSeconds(v.dateValue().secondsSince1970))});
}

bool equalValues(const plat::Value& a, const plat::Value& b) {
  // Two missing values are equal, and a missing value differs from a present one. This must come
  // first, because ZXUCompareValues gives no order for null.
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  // Ordering is tried before ==, so that numbers of different types can be equal by value. Kinds
  // without an order, such as lists, fall through to ==.
  if (const auto order = ZXUCompareValues(a, b)) return *order == 0;
  return a == b;
}

// The platform's LIKE: "*" any run of characters, "?" one character.
bool likeMatch(std::string_view text, std::string_view pattern) {
  std::size_t t = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++t;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last star takes one more character and matching resumes behind it. For
      // "*na" on "banana" the first "na" ends at 4 with text left over, so the search goes on from
      // 3 and finds the "na" that ends at 6. Going back to the latest star is enough, so there is
      // no recursion.
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  // Stars left at the end may match nothing: "ab*" accepts "ab".
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

bool compare(ZXUPredicate::OperatorType op, const plat::Value& left, const plat::Value& right) {
  switch (op) {
    case ZXUPredicate::EqualTo:
      return equalValues(left, right);
    case ZXUPredicate::NotEqualTo:
      // The plain opposite of ==, so it is true for a missing value against a present one.
      return !equalValues(left, right);
    case ZXUPredicate::LessThan:
    case ZXUPredicate::LessThanOrEqualTo:
    case ZXUPredicate::GreaterThan:
    case ZXUPredicate::GreaterThanOrEqualTo: {
      const auto order = ZXUCompareValues(left, right);
      // Without an order all four operators are false. Hence "age >= 5" and "NOT age < 5" differ
      // when age is missing: the first is false, the second true.
      if (!order) return false;
      if (op == ZXUPredicate::LessThan) return *order < 0;
      if (op == ZXUPredicate::LessThanOrEqualTo) return *order <= 0;
      if (op == ZXUPredicate::GreaterThan) return *order > 0;
      return *order >= 0;
    }
    case ZXUPredicate::In:
      if (right.isArray()) {
        for (const auto& item : right.arrayItems()) {
          if (equalValues(left, predicateValue(item))) return true;
        }
        return false;
      }
      if (right.isDictionary()) {
        // IN over a dictionary looks at its values, not at its keys.
        for (const auto& [key, item] : right.dictionaryItems()) {
          if (equalValues(left, predicateValue(item))) return true;
        }
        return false;
      }
      // Between two texts IN is a substring test with the left side as the part sought: "b" IN
      // "abc" is true. CONTAINS below has the roles reversed.
      if (left.isString() && right.isString())
        return right.asString()->find(*left.asString()) != std::string::npos;
      return false;
    case ZXUPredicate::Contains:
      // "list CONTAINS x" is "x IN list", so the operands are swapped and the item rules stay in
      // one place.
      if (left.isArray()) return compare(ZXUPredicate::In, right, left);
      if (left.isString() && right.isString())
        return left.asString()->find(*right.asString()) != std::string::npos;
      return false;
    case ZXUPredicate::BeginsWith:
      return left.isString() && right.isString() && left.asString()->starts_with(*right.asString());
    case ZXUPredicate::EndsWith:
      return left.isString() && right.isString() && left.asString()->ends_with(*right.asString());
    case ZXUPredicate::Like:
      return left.isString() && right.isString() && likeMatch(*left.asString(), *right.asString());
    case ZXUPredicate::Matches:
      if (!left.isString() || !right.isString()) return false;
      // regex_match needs the pattern to cover the whole text: "a.c" accepts "abc" but not "xabc".
      // The pattern is compiled here at evaluation, so a malformed one throws at this point and
      // counts as no match.
      try {
        return std::regex_match(*left.asString(), std::regex(*right.asString()));
      } catch (const std::regex_error&) {
        return false;
      }
    case ZXUPredicate::Between: {
      // Needs exactly two bounds, low before high, and both are included: 10 lies in {1, 10},
      // while {10, 1} accepts no number. A value that cannot be ordered against both bounds gives
      // false.
      if (right.size() != 2) return false;
      const auto low = ZXUCompareValues(left, predicateValue(right[0]));
      const auto high = ZXUCompareValues(left, predicateValue(right[1]));
      return low && high && *low >= 0 && *high <= 0;
    }
    case ZXUPredicate::CustomSelector:
      // A node has no field for a selector, so there is nothing to call and the comparison is
      // false.
      return false;
  }
  return false;
}

}  // namespace

bool ZXUPredicate::evaluateWithObject(const plat::Value& object) const {
  switch (node_->kind) {
    case Kind::Constant:
      return node_->value;
    case Kind::Comparison:
      // Both sides go through predicateValue, so a stored date and a constant that differ only in
      // the fraction of a second can compare as equal, in line with the whole seconds bound in
      // SQL.
      return compare(node_->op, predicateValue(node_->left.expressionValueWithObject(object)),
                     predicateValue(node_->right.expressionValueWithObject(object)));
    case Kind::Compound:
      break;
  }
  const auto& subs = node_->subpredicates;
  switch (node_->compound) {
    case Not:
      return subs.empty() ? false : !subs.front().evaluateWithObject(object);
    case And:
      // Stops at the first false part, and is true without parts; OR below stops at the first true
      // part and is false without parts.
      return std::all_of(subs.begin(), subs.end(),
                         [&](const ZXUPredicate& p) { return p.evaluateWithObject(object); });
    case Or:
      return std::any_of(subs.begin(), subs.end(),
                         [&](const ZXUPredicate& p) { return p.evaluateWithObject(object); });
  }
  return false;
}
