#pragma once
// The carriage-control rule of console and device records.
//
// Column 1 of a record written to the console or to a device is a control
// character, consumed and not shown:
//   blank (or an empty record)  new line
//   "+"                         back to column 1 of the same line
//   "0"                         one empty line first
//   "1"                         new page (line feed, form feed)
//   "2".."9"                    that digit plus one line feeds
// The line break comes before the text, never after it, so after a prompt
// the cursor stays at the end of the prompt.  Any other character in column
// 1 counts as blank.

#include <string>
#include <string_view>

namespace norvante {

// The bytes that show `record` on a device.
std::string apply_carriage_control(std::string_view record);

}  // namespace norvante
