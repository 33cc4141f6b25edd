#include "tables/tables_menu.hpp"

namespace norvante {

void TABLES(App& app) { not_available(app); }

}  // namespace norvante
