/*
 * Compiles query text by recursive descent over one shared scanner. Paths hold selectors, a filter
 * selector holds a condition, and the operands of a condition hold paths again, so the two halves
 * of the grammar call each other. An operand is parsed before its use is known, and asValue,
 * asNodes or asTest then checks that it fits. Literals gather in one builder, whose tree goes into
 * the Program with the expressions that refer to it. Errors leave as exceptions, after which the
 * parser is abandoned.
 */
#include "Parser.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "IRegexp.h"
#include "Scanner.h"
#include "json/Builder.h"
#include "jsonpath/Errors.h"

namespace jsonpath {
namespace {

// Filters, groups and function calls count towards this, since each of them adds recursion here
// and later in the evaluator.
constexpr int kMaxNesting = 100;

struct Comparison {
  std::string_view token;
  Operation operation;
  bool isNegated = false;
};

// A token comes before those that it starts with.
constexpr Comparison kComparisons[] = {
    {"===", Operation::Equal},
    {"==", Operation::Equal},
    {"!==", Operation::Equal, true},
    {"!=", Operation::Equal, true},
    {"<=", Operation::LessOrEqual},
    {"<", Operation::Less},
    {">=", Operation::GreaterOrEqual},
    {">", Operation::Greater},
    {"in", Operation::In},
    {"nin", Operation::In, true},
};

// Moves the operands in one by one: an Expression cannot be copied, because a filter inside its
// path owns its condition by unique_ptr.
template <class... Operands>
Expression combine(Operation operation, Operands... operands) {
  Expression result{operation};
  (result.operands.push_back(std::move(operands)), ...);
  return result;
}

Expression constant(json::Value value) {
  return {.operation = Operation::Literal, .literal = value};
}

class Parser {
 public:
  explicit Parser(std::string_view text) : in_(text) {}

  Program parseProgram() {
    in_.expect("$");
    Path path = parseSegments(/*is_absolute=*/true);
    // Segments end at the first text that starts none, so anything left over is an error.
    if (!in_.atEnd()) in_.fail("expected '.' or '['");
    return {std::string(in_.text()), std::move(path), literals_.finish({})};
  }

 private:
  Path parseSegments(bool is_absolute) {
    std::vector<Segment> segments;
    while (in_.skipBlanksBefore(".[")) segments.push_back(parseSegment());
    // With no segments this is true: a bare "$" or "@" selects exactly one value.
    const bool is_singular = std::ranges::all_of(segments, &Segment::isSingular);
    return {is_absolute, is_singular, std::move(segments)};
  }

  Segment parseSegment() {
    Segment segment;
    // The longer token is tried first, or ".." would be read as a single dot. A single dot is
    // optional, which admits both $[0] and $.[0].
    segment.isDescendant = in_.take("..");
    if (!segment.isDescendant) in_.take(".");
    if (in_.take("[")) {
      in_.skipBlanks();
      do {
        segment.selectors.push_back(parseSelector());
      } while (in_.takeOperator(","));
      in_.expect("]");
    } else if (const std::string_view name = in_.readName(nesting_ > 0); name == "*") {
      segment.selectors.emplace_back(Wildcard());
    } else {
      segment.selectors.emplace_back(Name{std::string(name)});
    }
    return segment;
  }

  Selector parseSelector() {
    if (in_.atOneOf("'\"")) return Name{in_.readString()};
    if (in_.take("*")) return Wildcard();
    if (in_.take("?")) return Filter{std::make_unique<const Expression>(parseCondition())};

    const auto start = in_.readInteger();
    if (!in_.takeOperator(":")) {
      // Without a colon the number was an index and must be there; with one, each part may be
      // absent. So [:2] becomes a slice with no start, end 2 and step 1.
      if (!start) in_.fail("expected a selector");
      return Index{*start};
    }
    const auto end = in_.readInteger();
    return Slice{start, end, in_.takeOperator(":") ? in_.readInteger().value_or(1) : 1};
  }

  Expression parseCondition() {
    descend();
    in_.skipBlanks();
    // "||" is split first and "&&" inside it, so "&&" binds tighter: a || b && c becomes Or(a,
    // And(b, c)).
    Expression condition = parseChain("||", Operation::Or, &Parser::parseConjunction);
    --nesting_;
    return condition;
  }

  Expression parseConjunction() { return parseChain("&&", Operation::And, &Parser::parseBasic); }

  /// One node for the whole chain, so that its length costs no stack.
  Expression parseChain(std::string_view token, Operation operation,
                        Expression (Parser::*parse_link)()) {
    Expression chain{operation};
    do {
      chain.operands.push_back((this->*parse_link)());
    } while (in_.takeOperator(token));
    // A lone link is returned as it is, so a simple test is not wrapped in an Or and an And.
    if (chain.operands.size() == 1) return std::move(chain.operands.front());
    return chain;
  }

  Expression parseBasic() {
    if (in_.takeOperator("!")) {
      // "!" covers a group or a single test, not a comparison: !@.a == 1 fails at "==", while
      // !(@.a == 1) is accepted.
      return combine(Operation::Not, in_.take("(") ? parseGroup() : asTest(parseOperand()));
    }
    if (in_.take("(")) return parseGroup();

    Expression left = parseOperand();
    if (in_.takeOperator("=~")) return parseRegexTest(asValue(std::move(left)));
    for (const auto& [token, operation, is_negated] : kComparisons) {
      if (!in_.takeOperator(token)) continue;
      Expression right = operation == Operation::In ? parseList() : asValue(parseOperand());
      Expression comparison = combine(operation, asValue(std::move(left)), std::move(right));
      // Negation wraps the whole comparison, so @.a != 1 also holds when the member is missing, as
      // Equal is then false.
      if (is_negated) return combine(Operation::Not, std::move(comparison));
      return comparison;
    }
    return asTest(std::move(left));
  }

  Expression parseGroup() {
    Expression condition = parseCondition();
    in_.expect(")");
    return condition;
  }

  Expression parseRegexTest(Expression subject) {
    const std::string_view source = in_.readRegex();
    const bool ignore_case = in_.take("i");
    Expression test = combine(Operation::Match, std::move(subject));
    try {
      // Unlike the pattern of match(), this one skips the I-Regexp check, and a malformed one is
      // an error of the query instead of a test that fails.
      test.pattern.emplace(source, regex::Dialect::Usual, ignore_case);
    } catch (const errors::InvalidArgumentError& error) {
      in_.fail(error.what());
    }
    return test;
  }

  Expression parseList() {
    in_.expect("[");
    in_.skipBlanks();
    std::vector<json::Value> items;
    // An empty list is valid; "in []" then holds for nothing and "nin []" for everything.
    if (!in_.atOneOf("]")) {
      do {
        const Expression item = parseOperand();
        // The list is built once, at parse time, so its items cannot depend on the candidate.
        if (item.operation != Operation::Literal) in_.fail("expected a literal");
        items.push_back(item.literal);
      } while (in_.takeOperator(","));
    }
    in_.expect("]");
    return constant(literals_.array(items));
  }

  Expression parseOperand() {
    if (in_.take("@")) return {.operation = Operation::Query, .path = parseSegments(false)};
    if (in_.take("$")) return {.operation = Operation::Query, .path = parseSegments(true)};
    if (in_.atOneOf("'\"")) return constant(literals_.string(in_.readString()));
    if (in_.atOneOf("-0123456789")) return constant(toNumber(in_.readNumber()));

    const std::string_view word = in_.readWord();
    if (word == "true" || word == "false") return constant(json::Value::boolean(word == "true"));
    if (word == "null") return constant(json::Value::null());
    // A word that is no literal must be a function name with its parenthesis directly after it.
    if (!in_.take("(")) in_.fail("expected a query, a literal or a function");
    descend();
    in_.skipBlanks();
    Expression call = parseArguments(word);
    in_.skipBlanks();
    in_.expect(")");
    --nesting_;
    return call;
  }

  Expression parseArguments(std::string_view function) {
    if (function == "length") return combine(Operation::Length, asValue(parseOperand()));
    if (function == "count") return combine(Operation::Count, asNodes(parseOperand()));
    if (function == "value") return combine(Operation::Value, asNodes(parseOperand()));
    if (function == "match") return parseRegexArguments(Operation::Match);
    if (function == "search") return parseRegexArguments(Operation::Search);
    in_.fail("unknown function");
  }

  Expression parseRegexArguments(Operation operation) {
    Expression call = combine(operation, asValue(parseOperand()));
    if (!in_.takeOperator(",")) in_.fail("expected ','");
    Expression source = asValue(parseOperand());
    // A constant pattern is compiled once, here. For any other operand the literal is missing and
    // the test is false.
    if (source.literal.isString()) call.pattern = compile_i_regexp(source.literal.asString());
    // Kept for the evaluator, which compiles it for the candidates. A constant that is no I-Regexp
    // goes this way too, and the test is then false.
    if (!call.pattern) call.operands.push_back(std::move(source));
    return call;
  }

  json::Value toNumber(std::string_view number) {
    if (number.find_first_of(".eE") == std::string_view::npos) return literals_.integer(number);
    // The copy supplies the terminating zero that strtod needs and a string_view does not promise.
    return json::Value::decimal(std::strtod(std::string(number).c_str(), nullptr));
  }

  Expression asValue(Expression operand) const {
    if (operand.operation == Operation::Match || operand.operation == Operation::Search) {
      in_.fail("the function gives no value");
    }
    // Only a query fills in its path; other operands keep the default one, which is singular, and
    // so pass.
    if (!operand.path.isSingular) in_.fail("the query can select more than one value");
    return operand;
  }

  Expression asNodes(Expression operand) const {
    if (operand.operation != Operation::Query) in_.fail("expected a query");
    return operand;
  }

  Expression asTest(Expression operand) const {
    if (operand.operation == Operation::Query) {
      // A query standing alone asks whether it selects anything, so it is relabelled in place and
      // keeps its path.
      operand.operation = Operation::Exists;
    } else if (operand.operation != Operation::Match && operand.operation != Operation::Search) {
      in_.fail("expected a comparison");
    }
    return operand;
  }

  // Each call is paired with a decrement once the nested part is parsed. The 101st open level
  // throws before the recursion goes deeper.
  void descend() {
    if (++nesting_ <= kMaxNesting) return;
    throw LimitError(describe_query(in_.text()) + " is nested more than " +
                     std::to_string(kMaxNesting) + " levels deep");
  }

  Scanner in_;
  json::Builder literals_;
  // Above zero exactly while the scanner is inside a filter.
  int nesting_ = 0;
};

}  // namespace

Program parse(std::string_view text) { return Parser(text).parseProgram(); }

}  // namespace jsonpath
