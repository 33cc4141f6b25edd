#include "diagram/svg_text.hpp"

#include <cmath>
#include <cstdio>

namespace norvante::diagram {

namespace {

// The length of the well-formed UTF-8 sequence at text[i], or 0 for a
// byte that starts none (a Latin-1 letter, a stray continuation byte).
std::size_t utf8_length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  const std::size_t n = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (n == 0) return 0;
  // The smallest code point of that length: no overlong forms.
  const unsigned least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
  if (i + n > text.size()) return 0;
  unsigned code = lead & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string xml_escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '\t':
      case '\n':
      case '\r': out += ' '; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) break;
        if (static_cast<unsigned char>(c) < 0x80) {
          out += c;
          break;
        }
        // A byte that is not UTF-8 (a file written in Latin-1) would make
        // the document unreadable: the replacement character instead.
        if (const std::size_t n = utf8_length(text, i)) {
          out.append(text.substr(i, n));
          i += n - 1;
        } else {
          out += "\xEF\xBF\xBD";
        }
    }
  }
  return out;
}

std::string px(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string s = text;
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string exact_number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

}  // namespace norvante::diagram
