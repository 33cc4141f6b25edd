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
    const std::optional<Quantity> quantity = fixed_quantity(request.path);
    const std::string unit = quantity ? " " + units.name(*quantity) : "";
    const std::string words(quantity ? quantity_word(*quantity) : "quality");
    const char* side = request.fixed < rejection.lower ? " below" : request.fixed > rejection.upper ? " above" : " outside";
    return words + side + " the range " + message_number(rejection.lower) + unit + " to " +
           message_number(rejection.upper) + unit;
  }
  if (rejection.kind == RejectionKind::TOO_MANY_ROWS) {
    return "the range and step would give more than 100000 rows, or the range is not finite";
  }
  if (rejection.kind == RejectionKind::NO_STATE) return "the path has no state of the fluid between the ends";
  return rejection.message;
}

}  // namespace norvante::cli
