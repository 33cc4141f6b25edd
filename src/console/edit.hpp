#pragma once
// Edit descriptors of fixed-layout records: each renders one item in a
// field of w columns, as the program's screen and file records lay them out.
//
//   Aw     a text right-justified in w columns, or its first w characters
//   Iw     an integer right-justified in w columns
//   Fw.d   a real with d decimals, right-justified in w columns
//   Ew.d   a real as 0.ddddE+xx (or d.dddE+xx with scale factor 1),
//          right-justified in w columns
//   nX     n blanks
//
// A number that does not fit its field is shown as w asterisks.

#include <string>
#include <string_view>

namespace norvante {

std::string edit_A(std::string_view text, int w);
std::string edit_I(long long value, int w, int min_digits = 0);
std::string edit_F(double value, int w, int d);
std::string edit_E(double value, int w, int d, int exp_digits = 0, int scale = 0);
std::string blanks(int n);

}  // namespace norvante
