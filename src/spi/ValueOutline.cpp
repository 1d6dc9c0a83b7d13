#include "spi/ValueOutline.h"

#include <array>

namespace vostrela::spi {

using json::TokenKind;

class ValueOutline::Recorder final : public json::TokenHandler {
 public:
  explicit Recorder(ValueOutline& outline) : outline_(outline) {}

  bool onToken(const json::Token& token) override {
    switch (token.kind) {
      case TokenKind::Name: name_ = numberOf(token.name); break;
      case TokenKind::EndObject:
      case TokenKind::EndArray:
        outline_.values_[open_.back()].next = outline_.size();
        open_.pop_back();
        break;
      default: add(token);
    }
    return true;
  }

  /// The values of the roots that were read to their end.
  Number complete() const { return open_.empty() ? outline_.size() : open_.front(); }

 private:
  void add(const json::Token& token) {
    constexpr Number kMaxValues = (1 << 29) - 1;
    const Number number = outline_.size();
    if (number == kMaxValues) throw json::LimitError("there are too many values");
    if (token.kind != TokenKind::Scalar) open_.push_back(number);
    outline_.values_.push_back({static_cast<std::uint32_t>(token.offset), name_, number + 1,
                                static_cast<std::uint32_t>(token.kind)});
  }

  // Most names repeat. A crude hash finds those, and a miss only stores a name once more.
  std::uint32_t numberOf(std::string_view name) {
    if (name.empty()) return 0;
    const std::size_t hash =
        name.size() * 149 + name.front() * 31 + name[name.size() / 2] * 7 + name.back();
    std::uint32_t& recent = recent_[hash % recent_.size()];
    if (outline_.nameAt(recent) != name) {
      recent = static_cast<std::uint32_t>(outline_.nameStarts_.size() - 1);
      outline_.nameStarts_.push_back(outline_.names_.append(name).size());
    }
    return recent;
  }

  ValueOutline& outline_;
  std::vector<Number> open_;
  std::uint32_t name_ = 0;
  std::array<std::uint32_t, 1024> recent_{};
};

ValueOutline::ValueOutline(const std::string& content, bool is_yaml) {
  // Room for a dense text, since growing would hold the values twice; unused room costs no page.
  values_.reserve(content.size() / 8);
  Recorder recorder(*this);
  try {
    is_yaml ? json::scan_yaml(content, recorder) : json::scan_json(content, recorder);
  } catch (const json::ParseError&) {
    values_.resize(is_yaml ? recorder.complete() : 0);
  }
}

}  // namespace vostrela::spi
