#pragma once
// Predicates over model objects, as the platform's predicate objects: comparisons of two
// expressions (constant values, key paths, the evaluated object, variables), compound NOT / AND /
// OR predicates and the constant true and false predicates. They are evaluated in memory against
// objects and translated into SQL conditions whose values are bound as parameters.
//
//   auto p = ZXUPredicate::predicateWithFormat("age > %@ AND owner.name == 'x'", {5});
//
// Format grammar: comparisons `<expr> <op> <expr>` with ==, =, !=, <>, <, <=, =<, >, >=, =>,
// IN, LIKE, MATCHES, BEGINSWITH, ENDSWITH, CONTAINS, BETWEEN; combined with AND (&&), OR (||) and
// NOT (!), AND binding tighter than OR; parentheses; TRUEPREDICATE and FALSEPREDICATE.
// Expressions: 'text' or "text", numbers, nil / NULL, TRUE / YES / FALSE / NO, {a, b, c} lists,
// key paths (owner.name), SELF, $variables, %@ (the next argument, as a constant) and %K (the
// next argument's text, as a key path). Keywords are case-insensitive.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

class ZXUExpression {
 public:
  // The platform's expression numbering.
  enum Type : int { ConstantValue = 0, EvaluatedObject = 1, Variable = 2, KeyPath = 3 };

  static ZXUExpression constant(plat::Value value);
  static ZXUExpression keyPath(std::string path);
  static ZXUExpression evaluatedObject();
  static ZXUExpression variable(std::string name);

  Type expressionType() const { return type_; }
  const plat::Value& constantValue() const { return value_; }
  // The key path of a key-path expression, the name of a variable.
  const std::string& keyPathText() const { return text_; }

  // The value for `object`: the constant, the key path's value, the object itself; a variable
  // has no value.
  plat::Value expressionValueWithObject(const plat::Value& object) const;
  std::string description() const;

 private:
  Type type_ = ConstantValue;
  plat::Value value_;
  std::string text_;
};

// What a predicate's SQL translation gives: the condition text, its values in the order of
// their "?", and whether some part could not be expressed in SQL and stands as "1" (every row),
// so that the rows must be filtered in memory with the whole predicate.
struct ZXUSQLCondition {
  std::string text;
  std::vector<plat::Value> values;
  bool relaxed = false;
};

class ZXUPredicate {
 public:
  enum class Kind { Comparison, Compound, Constant };
  // The platform's operator numbering.
  enum OperatorType : int {
    LessThan = 0,
    LessThanOrEqualTo = 1,
    GreaterThan = 2,
    GreaterThanOrEqualTo = 3,
    EqualTo = 4,
    NotEqualTo = 5,
    Matches = 6,
    Like = 7,
    BeginsWith = 8,
    EndsWith = 9,
    In = 10,
    CustomSelector = 11,
    Contains = 99,
    Between = 100,
  };
  enum CompoundType : int { Not = 0, And = 1, Or = 2 };

  static ZXUPredicate comparison(ZXUExpression left, OperatorType op, ZXUExpression right);
  // `key op value`, the common case.
  static ZXUPredicate comparison(std::string keyPath, OperatorType op, plat::Value value);
  static ZXUPredicate compound(CompoundType type, std::vector<ZXUPredicate> subpredicates);
  static ZXUPredicate andPredicate(std::vector<ZXUPredicate> subpredicates);
  static ZXUPredicate orPredicate(std::vector<ZXUPredicate> subpredicates);
  static ZXUPredicate notPredicate(ZXUPredicate subpredicate);
  static ZXUPredicate constant(bool value);

  // Parses a format (grammar above); nothing, with the error set, when it does not parse or
  // the arguments do not fit its %@ and %K.
  static std::optional<ZXUPredicate> predicateWithFormat(std::string_view format,
                                                         const std::vector<plat::Value>& arguments = {},
                                                         plat::Error* error = nullptr);

  Kind kind() const;
  // Comparison parts.
  OperatorType predicateOperatorType() const;
  const ZXUExpression& leftExpression() const;
  const ZXUExpression& rightExpression() const;
  // Compound parts.
  CompoundType compoundPredicateType() const;
  const std::vector<ZXUPredicate>& subpredicates() const;
  // The value of a constant predicate.
  bool constantValue() const;

  // Evaluates the predicate with `object` (a model object, a dictionary, any value) in memory.
  // Numbers compare by value, text by character, dates by whole seconds; comparing with a value
  // of another kind, or with a missing value, is false (only == and != match a missing value).
  bool evaluateWithObject(const plat::Value& object) const;

  // The format text of the predicate ("age > 5 AND (name == \"x\" OR name == nil)").
  std::string predicateFormat() const;
  std::string description() const { return predicateFormat(); }

  // The SQL condition, or nothing when a part cannot be translated (an unsupported operator or
  // expression, a constant predicate): the reason is written to the system log. Key paths become
  // quoted column names. A comparison on a dotted key path, on a key path `isColumn` refuses, or
  // IN over anything but a constant becomes "1" and marks the condition relaxed; so does a NOT
  // holding such a part.
  std::optional<ZXUSQLCondition> translateToSQL(
      const std::function<bool(std::string_view column)>& isColumn = {}) const;
  // The same as text and values; `shouldBreak` is left as it was.
  std::optional<std::string> translateToSQLWithValues(std::vector<plat::Value>& values,
                                                      bool& shouldBreak) const;

 private:
  struct Node;
  explicit ZXUPredicate(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
  std::shared_ptr<const Node> node_;
};

// Value comparison shared by predicates, sorting and aggregates: numbers by value (booleans
// count as numbers), text by character, dates by time. Nothing when the two cannot be ordered
// (different kinds, or a missing value).
std::optional<int> ZXUCompareValues(const plat::Value& a, const plat::Value& b);

// A key path's value in `object`: through model objects (by property) and dictionaries (by key).
plat::Value ZXUValueForKeyPath(const plat::Value& object, std::string_view keyPath);
