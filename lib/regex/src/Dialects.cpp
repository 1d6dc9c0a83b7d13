/*
 * Translates a pattern of either dialect into PCRE2's syntax in one pass from left to right.
 * Rewriter takes tokens off the front of rest_ and appends their replacements to out_, so written
 * text is not read again. It tracks whether it is inside a character class and whether the last
 * token was a set such as "\d", since brackets, hyphens and escapes are read differently there.
 * Faulty syntax is passed on, not reported.
 */
#include "Dialects.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

namespace regex {
namespace {

// The members of ECMA-262's "\s" and "\S", written for the inside of a class.
constexpr std::string_view kSpace =
    R"(\t-\r \xA0\u1680\u2000-\u200A\u2028\u2029\u202F\u205F\u3000\uFEFF)";
// The exact complement of kSpace up to U+10FFFF, so a change to one list needs the other changed
// too.
constexpr std::string_view kNotSpace =
    R"(\x00-\x08\x0E-\x1F!-\x9F\xA1-\u167F\u1681-\u1FFF\u200B-\u2027\u202A-\u202E\u2030-\u205E)"
    R"(\u2060-\u2FFF\u3001-\uFEFE\uFF00-\u{10FFFF})";

// PCRE2 knows the general categories by their short names only.
constexpr std::pair<std::string_view, std::string_view> kCategories[] = {
    {"Letter", "L"},
    {"Cased_Letter", "L&"},
    {"LC", "L&"},
    {"Uppercase_Letter", "Lu"},
    {"Lowercase_Letter", "Ll"},
    {"Titlecase_Letter", "Lt"},
    {"Modifier_Letter", "Lm"},
    {"Other_Letter", "Lo"},
    {"Mark", "M"},
    {"Combining_Mark", "M"},
    {"Nonspacing_Mark", "Mn"},
    {"Spacing_Mark", "Mc"},
    {"Enclosing_Mark", "Me"},
    {"Number", "N"},
    {"Decimal_Number", "Nd"},
    {"digit", "Nd"},
    {"Letter_Number", "Nl"},
    {"Other_Number", "No"},
    {"Punctuation", "P"},
    {"punct", "P"},
    {"Connector_Punctuation", "Pc"},
    {"Dash_Punctuation", "Pd"},
    {"Open_Punctuation", "Ps"},
    {"Close_Punctuation", "Pe"},
    {"Initial_Punctuation", "Pi"},
    {"Final_Punctuation", "Pf"},
    {"Other_Punctuation", "Po"},
    {"Symbol", "S"},
    {"Math_Symbol", "Sm"},
    {"Currency_Symbol", "Sc"},
    {"Modifier_Symbol", "Sk"},
    {"Other_Symbol", "So"},
    {"Separator", "Z"},
    {"Space_Separator", "Zs"},
    {"Line_Separator", "Zl"},
    {"Paragraph_Separator", "Zp"},
    {"Other", "C"},
    {"Control", "Cc"},
    {"cntrl", "Cc"},
    {"Format", "Cf"},
    {"Surrogate", "Cs"},
    {"Private_Use", "Co"},
    {"Unassigned", "Cn"},
};

// "gc=Letter" becomes "L"; a name that is not in the table, such as "Script=Greek", comes back
// unchanged.
std::string_view property_name(std::string_view name) {
  for (const std::string_view prefix : {"General_Category=", "gc="}) {
    if (name.starts_with(prefix)) name.remove_prefix(prefix.size());
  }
  for (const auto& [long_name, short_name] : kCategories) {
    if (name == long_name) return short_name;
  }
  return name;
}

/// The code unit of the "\uXXXX" that the text starts with.
std::optional<std::uint32_t> code_unit(std::string_view text) {
  std::uint32_t unit = 0;
  if (text.size() < 6 || !text.starts_with("\\u")) return std::nullopt;
  if (std::from_chars(&text[2], text.data() + 6, unit, 16).ptr != text.data() + 6) return {};
  return unit;
}

bool starts_with_set_escape(std::string_view text) {
  return text.size() > 1 && text[0] == '\\' &&
         std::string_view("dDsSwWpP").find(text[1]) != std::string_view::npos;
}

class Rewriter {
 public:
  Rewriter(std::string_view source, Dialect dialect)
      : rest_(source), isEcma_(dialect == Dialect::Ecma262) {}

  std::string rewrite() && {
    while (!rest_.empty()) {
      // Set for the next token before this one is consumed, while after_set keeps what was true of
      // the previous one.
      const bool after_set = std::exchange(afterSet_, starts_with_set_escape(rest_));
      if (rest_.front() == '\\') {
        rewriteEscape();
      } else if (inClass_) {
        rewriteInClass(after_set);
      } else {
        rewriteOutsideClass();
      }
    }
    return std::move(out_);
  }

 private:
  void replace(std::size_t size, std::string_view by) {
    out_ += by;
    rest_.remove_prefix(std::min(size, rest_.size()));
  }
  void copy(std::size_t size) { replace(size, rest_.substr(0, size)); }
  // Without the end, find() gives npos; min() turns that into the length of the rest and keeps the
  // sum from overflowing.
  void copyThrough(std::string_view end) {
    copy(std::min(rest_.find(end), rest_.size()) + end.size());
  }

  void rewriteOutsideClass() {
    if (isEcma_ && rest_.front() == '.') return replace(1, R"([^\n\r\u2028\u2029])");
    inClass_ = rest_.front() == '[';
    copy(rest_.starts_with("[^") ? 2 : 1);
    // In the usual dialect a bracket right after the opening is a member, so "[]a]" is one class;
    // in ECMA-262 "[]" is an empty one.
    if (inClass_ && !isEcma_ && rest_.starts_with(']')) copy(1);
  }

  void rewriteInClass(bool after_set) {
    // A hyphen beside a set of characters is itself, not a range.
    if (rest_.front() == '-' && (after_set || starts_with_set_escape(rest_.substr(1)))) {
      return replace(1, "\\-");
    }
    if (isEcma_ && rest_.front() == '[') return replace(1, "\\[");
    // A POSIX class is copied whole, or its bracket would end the outer one. In "[:digit:]x]" the
    // ":]" is at 7 and the first "]" at 8, so it qualifies.
    if (rest_.starts_with("[:") && rest_.find(":]") < rest_.find(']')) return copyThrough(":]");
    inClass_ = rest_.front() != ']';
    copy(1);
  }

  void rewriteEscape() {
    if (const auto unit = code_unit(rest_)) return rewriteCodeUnit(*unit);
    if (rest_.starts_with("\\p{") || rest_.starts_with("\\P{")) {
      copy(3);
      const std::string_view name = rest_.substr(0, rest_.find('}'));
      replace(name.size(), property_name(name));
      return copy(1);
    }
    // On text that may be malformed, PCRE2's JIT lets these match only ASCII, except in a class.
    const std::string_view escape = rest_.substr(0, 2);
    if (escape == "\\D" || escape == "\\W" || (escape == "\\S" && !isEcma_)) {
      return replaceBySet(escape);
    }
    // Copying both characters keeps "\[" from opening a class, and "\Q...\E" is copied whole
    // because brackets in it are literal.
    if (!isEcma_) return rest_.starts_with("\\Q") ? copyThrough("\\E") : copy(2);
    if (rest_.starts_with("\\s")) return replaceBySet(kSpace);
    if (rest_.starts_with("\\S")) return replaceBySet(kNotSpace);
    // PCRE2 reads "\v" as a set of vertical spaces, ECMA-262 as the vertical tab alone.
    if (rest_.starts_with("\\v")) return replace(2, "\\x0B");
    copy(2);
  }

  void replaceBySet(std::string_view members) {
    if (!inClass_) out_ += '[';
    replace(2, members);
    if (!inClass_) out_ += ']';
  }

  void rewriteCodeUnit(std::uint32_t code) {
    rest_.remove_prefix(6);
    if (const auto low = code_unit(rest_); code >> 10 == 0x36 && low && *low >> 10 == 0x37) {
      code = 0x10000 + ((code & 0x3FF) << 10) + (*low & 0x3FF);
      rest_.remove_prefix(6);
    }
    char digits[8];
    out_.append("\\N{U+").append(digits, std::to_chars(digits, digits + 8, code, 16).ptr) += '}';
  }

  std::string_view rest_;
  bool isEcma_;
  bool inClass_ = false;
  bool afterSet_ = false;
  std::string out_;
};

}  // namespace

std::string to_pcre2(std::string_view source, Dialect dialect) {
  return Rewriter(source, dialect).rewrite();
}

}  // namespace regex
