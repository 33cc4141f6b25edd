#pragma once
// `norvante table`: the rows of a table in the command line's layout.

#include <string>
#include <vector>

#include "output/csv_cells.hpp"
#include "cli/state_columns.hpp"
#include "norvante/state.hpp"
#include "norvante/table.hpp"

namespace norvante::cli {

// The header and one record per row.
std::string table_text(const std::vector<TableRow>& rows, const StateColumns& columns, OutputFormat format);

// Why a table was refused, in words: "pressure above the range 0.0001
// MPa to 2200 MPa", "the table would have 123456 rows" ...
std::string table_refusal_words(const Rejection& rejection, const TableRequest& request, const Units& units);

}  // namespace norvante::cli
