// Parsing predicate formats (the grammar is in ZXUPredicate.h).
#include <cctype>
#include <cstdlib>

#include "foundation/orm/ZXUPredicate.h"

namespace {

constexpr const char* kErrorDomain = "ZXUPredicateFormatErrorDomain";

// Folds the case of `word` only, so `keyword` has to be given in capitals, as the callers here do.
bool equalsKeyword(std::string_view word, std::string_view keyword) {
  if (word.size() != keyword.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(word[i])) != keyword[i]) return false;
  }
  return true;
}

bool isIdentifierStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}
bool isIdentifierPart(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// A recursive-descent parser for one format: parseOr calls parseAnd, then parseNot, then
// parsePrimary, so the depth of the call gives the precedence. "a == 1 OR b == 2 AND c == 3"
// becomes OR(a == 1, AND(b == 2, c == 3)). It holds a view of the text and a reference to the
// arguments, so both must outlive it. An instance serves for one parse, because its position and
// argument counter are not reset.
class Parser {
 public:
  Parser(std::string_view text, const std::vector<plat::Value>& arguments)
      : text_(text), arguments_(arguments) {}

  std::optional<ZXUPredicate> parse(std::string& error) {
    auto predicate = parseOr();
    skipBlanks();
    // The grammar stops at the first text it cannot attach, so leftovers are found here: "a == 1
    // b" fails with position 7.
    if (predicate && pos_ < text_.size()) fail("unexpected text at " + std::to_string(pos_));
    // Surplus arguments show up once the whole text is read; too few are caught earlier, in
    // nextArgument.
    if (predicate && nextArgument_ != arguments_.size()) fail("more arguments than the format uses");
    if (!error_.empty()) {
      error = error_;
      return std::nullopt;
    }
    return predicate;
  }

 private:
  // The first message wins: with both leftover text and surplus arguments, parse reports the text.
  // A non-empty error_ is also what makes parse return nothing, so a message must not be empty.
  void fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }

  void skipBlanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
      ++pos_;
  }

  // The word (letters, digits, _ and $) at the current position, not consumed.
  std::string_view peekWord() {
    skipBlanks();
    std::size_t end = pos_;
    while (end < text_.size() && isIdentifierPart(text_[end]))
      ++end;
    return text_.substr(pos_, end - pos_);
  }

  // Compares the whole word, so "ORDER" is not read as OR followed by more text. On a mismatch the
  // word stays unread and only the blanks before it are skipped, which lets callers try several
  // keywords in turn.
  bool acceptKeyword(std::string_view keyword) {
    const auto word = peekWord();
    if (!equalsKeyword(word, keyword)) return false;
    pos_ += word.size();
    return true;
  }

  // Compares a prefix and does not look at what follows, so "<" would also accept the start of
  // "<=".
  bool acceptSymbol(std::string_view symbol) {
    skipBlanks();
    if (text_.substr(pos_, symbol.size()) != symbol) return false;
    pos_ += symbol.size();
    return true;
  }

  std::optional<ZXUPredicate> parseOr() {
    std::vector<ZXUPredicate> parts;
    do {
      auto part = parseAnd();
      if (!part) return std::nullopt;
      parts.push_back(std::move(*part));
    } while (acceptKeyword("OR") || acceptSymbol("||"));
    // A single part is returned unwrapped, so a plain comparison does not end up in a compound of
    // one. Three parts joined by OR give one flat compound, not a nested pair.
    return parts.size() == 1 ? std::move(parts.front()) : ZXUPredicate::orPredicate(std::move(parts));
  }

  std::optional<ZXUPredicate> parseAnd() {
    std::vector<ZXUPredicate> parts;
    do {
      auto part = parseNot();
      if (!part) return std::nullopt;
      parts.push_back(std::move(*part));
    } while (acceptKeyword("AND") || acceptSymbol("&&"));
    return parts.size() == 1 ? std::move(parts.front()) : ZXUPredicate::andPredicate(std::move(parts));
  }

  std::optional<ZXUPredicate> parseNot() {
    skipBlanks();
    // Looks one character past the "!" so that "!=" is not taken for a negation. The blanks must
    // be skipped first, because this reads the text at pos_ directly.
    const bool bang = pos_ + 1 < text_.size() && text_[pos_] == '!' && text_[pos_ + 1] != '=';
    if (acceptKeyword("NOT") || (bang && acceptSymbol("!"))) {
      // The recursion accepts repeated negations and stays below AND: "NOT a == 1 AND b == 2" is
      // AND(NOT a == 1, b == 2).
      auto inner = parseNot();
      if (!inner) return std::nullopt;
      return ZXUPredicate::notPredicate(std::move(*inner));
    }
    return parsePrimary();
  }

  std::optional<ZXUPredicate> parsePrimary() {
    if (acceptSymbol("(")) {
      // Parentheses start again at the lowest precedence. They group predicates, not expressions,
      // so an operand cannot be put in them.
      auto inner = parseOr();
      if (!inner) return std::nullopt;
      if (!acceptSymbol(")")) {
        fail("a closing parenthesis is missing");
        return std::nullopt;
      }
      return inner;
    }
    if (acceptKeyword("TRUEPREDICATE")) return ZXUPredicate::constant(true);
    if (acceptKeyword("FALSEPREDICATE")) return ZXUPredicate::constant(false);
    auto left = parseExpression();
    if (!left) return std::nullopt;
    const auto op = parseOperator();
    if (!op) {
      fail("an operator is missing at " + std::to_string(pos_));
      return std::nullopt;
    }
    auto right = parseExpression();
    if (!right) return std::nullopt;
    return ZXUPredicate::comparison(std::move(*left), *op, std::move(*right));
  }

  std::optional<ZXUPredicate::OperatorType> parseOperator() {
    // The order matters because the first matching prefix is taken: with "=" ahead of "==", the
    // second "=" would be left over as the start of the right operand. A new symbol must come
    // before its own prefixes.
    static const std::pair<const char*, ZXUPredicate::OperatorType> symbols[] = {
        {"==", ZXUPredicate::EqualTo},
        {"!=", ZXUPredicate::NotEqualTo},
        {"<>", ZXUPredicate::NotEqualTo},
        {"<=", ZXUPredicate::LessThanOrEqualTo},
        {"=<", ZXUPredicate::LessThanOrEqualTo},
        {">=", ZXUPredicate::GreaterThanOrEqualTo},
        {"=>", ZXUPredicate::GreaterThanOrEqualTo},
        {"<", ZXUPredicate::LessThan},
        {">", ZXUPredicate::GreaterThan},
        {"=", ZXUPredicate::EqualTo},
    };
    for (const auto& [symbol, op] : symbols) {
      if (acceptSymbol(symbol)) return op;
    }
    static const std::pair<const char*, ZXUPredicate::OperatorType> words[] = {
        {"IN", ZXUPredicate::In},
        {"LIKE", ZXUPredicate::Like},
        {"MATCHES", ZXUPredicate::Matches},
        {"BEGINSWITH", ZXUPredicate::BeginsWith},
        {"ENDSWITH", ZXUPredicate::EndsWith},
        {"CONTAINS", ZXUPredicate::Contains},
        {"BETWEEN", ZXUPredicate::Between},
    };
    for (const auto& [word, op] : words) {
      if (acceptKeyword(word)) return op;
    }
    return std::nullopt;
  }

  // %@ and %K share one counter and take the arguments strictly from left to right. The pointer
  // leads into the caller's vector.
  const plat::Value* nextArgument() {
    if (nextArgument_ >= arguments_.size()) {
      fail("the format uses more arguments than were given");
      return nullptr;
    }
    return &arguments_[nextArgument_++];
  }

  std::optional<ZXUExpression> parseExpression() {
    skipBlanks();
    if (pos_ >= text_.size()) {
      fail("an expression is missing at the end");
      return std::nullopt;
    }
    const char c = text_[pos_];
    if (c == '\'' || c == '"') {
      auto text = parseString();
      if (!text) return std::nullopt;
      return ZXUExpression::constant(plat::Value(std::move(*text)));
    }
    // A sign or a point begins a number only when a digit follows: "-5" and ".5" are numbers,
    // while a lone "-" ends below as an unexpected character.
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        ((c == '-' || c == '+' || c == '.') && pos_ + 1 < text_.size() &&
         std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])))) {
      return ZXUExpression::constant(parseNumber());
    }
    if (c == '{') return parseList();
    if (acceptSymbol("%@")) {
      const plat::Value* argument = nextArgument();
      if (!argument) return std::nullopt;
      // The argument becomes one constant as it stands. Its text is not parsed, so quotes or
      // operators inside it have no meaning here.
      return ZXUExpression::constant(*argument);
    }
    if (acceptSymbol("%K")) {
      const plat::Value* argument = nextArgument();
      if (!argument) return std::nullopt;
      return ZXUExpression::keyPath(argument->stringValue());
    }
    if (acceptSymbol("$")) {
      const auto name = peekWord();
      if (name.empty()) {
        fail("a variable name is missing");
        return std::nullopt;
      }
      pos_ += name.size();
      return ZXUExpression::variable(std::string(name));
    }
    // These words are tried before key paths, so a bare nil or yes, in whatever case, is a
    // constant. A key with such a name can be given through %K.
    if (acceptKeyword("NIL") || acceptKeyword("NULL")) return ZXUExpression::constant(plat::Value());
    if (acceptKeyword("TRUE") || acceptKeyword("YES")) return ZXUExpression::constant(plat::Value(true));
    if (acceptKeyword("FALSE") || acceptKeyword("NO")) return ZXUExpression::constant(plat::Value(false));
    if (acceptKeyword("SELF")) return ZXUExpression::evaluatedObject();
    if (!isIdentifierStart(c)) {
      fail("unexpected character at " + std::to_string(pos_));
      return std::nullopt;
    }
    const std::size_t start = pos_;
    // A dot belongs to the path only when an identifier start follows it: "owner.name" is read as
    // one path, but "owner." stops before the dot, which then fails as a missing operator.
    while (pos_ < text_.size() &&
           (isIdentifierPart(text_[pos_]) ||
            (text_[pos_] == '.' && pos_ + 1 < text_.size() && isIdentifierStart(text_[pos_ + 1])))) {
      ++pos_;
    }
    return ZXUExpression::keyPath(std::string(text_.substr(start, pos_ - start)));
  }

  // Expects pos_ on the opening quote. The same character closes the text, so the other kind of
  // quote may stand inside without a backslash. After a backslash the next character is taken
  // literally, except that n and t give a line feed and a tab.
  std::optional<std::string> parseString() {
    const char quote = text_[pos_++];
    std::string out;
    while (pos_ < text_.size() && text_[pos_] != quote) {
      char c = text_[pos_++];
      if (c == '\\' && pos_ < text_.size()) {
        c = text_[pos_++];
        if (c == 'n') c = '\n';
        if (c == 't') c = '\t';
      }
      out += c;
    }
    if (pos_ >= text_.size()) {
      fail("a text is not closed");
      return std::nullopt;
    }
    ++pos_;
    return out;
  }

  // A point or an exponent makes the value a double: "5" is an integer, "5.0" and "5e0" are
  // doubles. A sign inside the number is taken only directly after e or E. An integer beyond 64
  // bits is clamped by strtoll to the nearest limit.
  plat::Value parseNumber() {
    const char* begin = text_.data() + pos_;
    std::size_t end = pos_;
    if (text_[end] == '-' || text_[end] == '+') ++end;
    bool real = false;
    while (end < text_.size() &&
           (std::isdigit(static_cast<unsigned char>(text_[end])) || text_[end] == '.' || text_[end] == 'e' ||
            text_[end] == 'E' ||
            ((text_[end] == '-' || text_[end] == '+') && (text_[end - 1] == 'e' || text_[end - 1] == 'E')))) {
      if (!std::isdigit(static_cast<unsigned char>(text_[end])) && text_[end] != '-' && text_[end] != '+')
        real = true;
      ++end;
    }
    // Copied because strtod and strtoll need a terminated text, which a view does not guarantee.
    const std::string number(begin, text_.data() + end);
    pos_ = end;
    if (real) return plat::Value(std::strtod(number.c_str(), nullptr));
    return plat::Value(std::strtoll(number.c_str(), nullptr, 10));
  }

  std::optional<ZXUExpression> parseList() {
    ++pos_;  // "{"
    plat::Value::Array items;
    if (acceptSymbol("}")) return ZXUExpression::constant(plat::Value(std::move(items)));
    // A comma demands another item, so "{1, }" fails. Nested lists and %@ are accepted; key paths
    // and variables are not, because the array is built while parsing, when there is no object to
    // read them from.
    do {
      auto item = parseExpression();
      if (!item) return std::nullopt;
      if (item->expressionType() != ZXUExpression::ConstantValue) {
        fail("a list holds constants only");
        return std::nullopt;
      }
      items.push_back(item->constantValue());
    } while (acceptSymbol(","));
    if (!acceptSymbol("}")) {
      fail("a list is not closed");
      return std::nullopt;
    }
    return ZXUExpression::constant(plat::Value(std::move(items)));
  }

  std::string_view text_;
  const std::vector<plat::Value>& arguments_;
  std::size_t nextArgument_ = 0;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

std::optional<ZXUPredicate> ZXUPredicate::predicateWithFormat(std::string_view format,
                                                              const std::vector<plat::Value>& arguments,
                                                              plat::Error* error) {
  std::string message;
  // Paths that return nothing have recorded a message first, so the error text built below carries
  // a reason.
  auto predicate = Parser(format, arguments).parse(message);
  if (!predicate) {
    plat::setError(error, plat::Error::withDescription(
                              kErrorDomain, 1,
                              "Unable to parse the format \"" + std::string(format) + "\": " + message));
  }
  return predicate;
}
