/*
 * Renders a finished table as text, a header record followed by one record per row, and explains
 * in words why a table was refused. The columns object supplies both headings and cells, while the
 * caller here ends each record. Refusals are worded from the rejection's kind, its limits and, for
 * the row count, its message text.
 */
#include "cli/table_command.hpp"

#include "cli/status_words.hpp"

namespace norvante::cli {

std::string table_text(const std::vector<TableRow>& rows, const StateColumns& columns, OutputFormat format) {
  std::string text;
  RecordBuilder record(text, format);
  columns.header(record);
  record.end();
  for (const TableRow& row : rows) {
    columns.state(record, row.state, row.mark);
    record.end();
  }
  return text;
}

std::string table_refusal_words(const Rejection& rejection, const TableRequest& request, const Units& units) {
  if (rejection.kind == RejectionKind::INPUT_OUT_OF_RANGE) {
    // A path whose fixed value has no quantity is worded as quality, and its limits carry no unit.
    const std::optional<Quantity> quantity = fixed_quantity(request.path);
    const std::string unit = quantity ? " " + units.name(*quantity) : "";
    const std::string words(quantity ? quantity_word(*quantity) : "quality");
    const char* side = request.fixed < rejection.lower ? " below" : request.fixed > rejection.upper ? " above" : " outside";
    return words + side + " the range " + message_number(rejection.lower) + unit + " to " +
           message_number(rejection.upper) + unit;
  }
  if (rejection.kind == RejectionKind::TOO_MANY_ROWS) {
    // The menu's words say which: " *** TABLE WOULD HAVE n ROWS: ..." or
    // " *** TABLE RANGE IS NOT FINITE ***".
    const std::string& m = rejection.message;
    // The row count exists only inside the message, so this depends on its exact wording. The
    // marker is 11 characters long, trailing space included; from "WOULD HAVE 123456 ROWS" the
    // digits up to the next space give "123456". Changing the message or the marker means changing
    // both, and the 11 with them.
    const std::size_t have = m.find("WOULD HAVE ");
    if (have == std::string::npos) return "the range is not finite";
    const std::size_t from = have + 11, to = m.find(' ', from);
    return "the step is too small: the table would have " + m.substr(from, to - from) + " rows (at most 100000)";
  }
  if (rejection.kind == RejectionKind::NO_STATE) return "the path has no state of the fluid between the ends";
  return rejection.message;
}

}  // namespace norvante::cli
