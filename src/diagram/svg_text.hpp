#pragma once
// The pieces of SVG text: escaped character data and attribute values,
// and numbers written shortly.

#include <string>
#include <string_view>

namespace norvante::diagram {

// `text` as XML character data or an attribute value: & < > " ' as
// entities; the control characters XML does not allow are left out (a
// tab or line end becomes a blank).  UTF-8 (°, µ) passes unchanged; a
// byte that is not part of UTF-8 becomes U+FFFD.
std::string xml_escaped(std::string_view text);

// A pixel coordinate: two decimals, no trailing zeros ("12.5", "300").
std::string px(double value);

// A number written so that reading it back gives the same double.
std::string exact_number(double value);

}  // namespace norvante::diagram
