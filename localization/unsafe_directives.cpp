// Finding the directives of a text the way boost::format's parser walks it, with the numbers it would
// read from each and the fill character of a tabulation.
#include "localization/unsafe_directives.h"

namespace vesk::localization {

namespace {

enum class Fault { None, NumberTooLarge, PercentFill };

std::string Reason(Fault fault) {
  return fault == Fault::NumberTooLarge ? "a number above " + std::to_string(kLargestDirectiveNumber)
                                        : "'%' as its fill character";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// Walks one directive from just after its '%'. Stops early, as the parser gives up, at a malformed
// directive; the parser then goes on from the same place.
class DirectiveWalk {
 public:
  DirectiveWalk(std::string_view text, std::size_t position) : text_(text), position_(position) {}

  std::size_t End() const { return position_; }
  Fault FaultFound() const { return fault_; }

  void Walk() {
    if (AtEnd()) return;
    const bool bracketed = Here() == '|';
    if (bracketed && (++position_, AtEnd())) return;
    if (Here() != '0' && IsDigit(Here())) {
      if (!ReadNumber() || AtEnd()) return;
      if (Here() == '%') {
        ++position_;
        return;
      }
      if (Here() == '$') {
        ++position_;
        if (!FlagsAndWidth()) return;
      }
    } else if (!FlagsAndWidth()) {
      return;
    }
    if (!Precision() || !Modifiers() || AtEnd()) return;
    Conversion(bracketed);
  }

 private:
  bool AtEnd() const { return position_ >= text_.size(); }
  char Here() const { return text_[position_]; }

  // False when the number is too large; the walk ends there.
  bool ReadNumber() {
    unsigned value = 0;
    for (; !AtEnd() && IsDigit(Here()); ++position_) {
      if (value <= kLargestDirectiveNumber) value = value * 10 + static_cast<unsigned>(Here() - '0');
    }
    if (value > kLargestDirectiveNumber) fault_ = Fault::NumberTooLarge;
    return fault_ == Fault::None;
  }

  bool FlagsAndWidth() {
    while (!AtEnd() && IsOneOf(Here(), "'-=_ +0#")) ++position_;
    return !AtEnd() && StarOrNumber();
  }

  bool Precision() {
    if (AtEnd()) return false;
    if (Here() != '.') return true;
    ++position_;
    return AtEnd() || StarOrNumber();
  }

  // A width or precision: '*' (taken from an argument), a number, or nothing.
  bool StarOrNumber() {
    if (Here() == '*') {
      ++position_;
      return true;
    }
    return !IsDigit(Here()) || ReadNumber();
  }

  // Length modifiers, among them "I32" and "I64", whose digits are no number.
  bool Modifiers() {
    char pending = 0;
    for (; !AtEnd(); ++position_) {
      const char c = Here();
      if (IsOneOf(c, "hljzLw")) continue;
      if (c == 'I') {
        pending = 'I';
      } else if ((c == '3' || c == '6') && pending == 'I') {
        pending = c;
      } else if ((c == '2' && pending == '3') || (c == '4' && pending == '6')) {
        pending = 0;
      } else if (IsDigit(c)) {
        return false;
      } else {
        return pending == 0 || pending == 'I';
      }
    }
    return false;
  }

  void Conversion(bool bracketed) {
    if (bracketed && Here() == '|') {
      ++position_;
      return;
    }
    const char type = Here();
    ++position_;
    if (type == 'T' && !AtEnd()) {
      if (Here() == '%') fault_ = Fault::PercentFill;
      ++position_;  // the fill character
    }
    if (bracketed && !AtEnd() && Here() == '|') ++position_;
  }

  std::string_view text_;
  std::size_t position_;
  Fault fault_ = Fault::None;
};

}  // namespace

std::optional<UnsafeDirective> FindUnsafeDirective(std::string_view text) {
  std::size_t position = 0;
  while ((position = text.find('%', position)) != std::string_view::npos) {
    if (position + 1 < text.size() && text[position + 1] == '%') {
      position += 2;
      continue;
    }
    DirectiveWalk walk(text, position + 1);
    walk.Walk();
    if (walk.FaultFound() != Fault::None)
      return UnsafeDirective{std::string(text.substr(position, walk.End() - position)),
                             Reason(walk.FaultFound())};
    position = walk.End();
  }
  return std::nullopt;
}

}  // namespace vesk::localization
