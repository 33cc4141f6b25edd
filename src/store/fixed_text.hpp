#pragma once
// A fixed-length, blank-padded character field.
//
// The interface settings and the fluid store keep their texts in fields of a
// fixed length: a shorter value is padded with blanks, a longer one is cut,
// and a field of blanks means "not set".  Formats that take "the first w
// characters" of a heading rely on that length, so the fields keep it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace norvante {

// A text without its trailing blanks.
inline std::string_view without_trailing_blanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

template <std::size_t N>
class FixedText {
 public:
  FixedText() { chars_.fill(' '); }
  FixedText(std::string_view text) { assign(text); }  // NOLINT: assignment from text is the point

  FixedText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }

  void assign(std::string_view text) {
    chars_.fill(' ');
    text.copy(chars_.data(), std::min(text.size(), N));
  }
  void clear() { chars_.fill(' '); }

  static constexpr std::size_t size() { return N; }

  // The whole field, blanks included.
  std::string_view view() const { return {chars_.data(), N}; }
  std::string str() const { return std::string(view()); }

  // The field without its trailing blanks.
  std::string_view trimmed() const { return without_trailing_blanks(view()); }

  bool blank() const { return trimmed().empty(); }

  char operator[](std::size_t i) const { return chars_[i]; }
  char& operator[](std::size_t i) { return chars_[i]; }

  // Character comparison pads the shorter operand with blanks, so "K" equals
  // a field holding "K" followed by blanks.
  friend bool operator==(const FixedText& a, std::string_view b) {
    return same_padded(a.view(), b);
  }
  friend bool operator==(const FixedText& a, const FixedText& b) { return a.chars_ == b.chars_; }

 private:
  static bool same_padded(std::string_view a, std::string_view b) {
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
      const char ca = i < a.size() ? a[i] : ' ';
      const char cb = i < b.size() ? b[i] : ' ';
      if (ca != cb) return false;
    }
    return true;
  }

  std::array<char, N> chars_;
};

}  // namespace norvante
