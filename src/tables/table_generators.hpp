#pragma once
// The table generators of the tables menu: each walks its path
// (paths/table_generators.hpp) and writes one result line per row (PROPS,
// echoed to the screen), and a refused table's message to the screen.
// The range comes from INPUT2 in internal units (K, MPa, mol/dm3, J/mol,
// J/(mol K)); the first argument after the App is the increment (a factor
// when MULT), then the end, then the start.  The end value is always the
// last row.

#include "console/app.hpp"

namespace norvante {

void ISOBAR(App& app, double TINC, double T2, double T1, double P);
void ISOTHERM(App& app, bool MULT, double PINC, double P2, double P1, double T);
void ISOCHORE(App& app, double TINC, double T2, double T1, double D);
void ISENTHALP(App& app, bool MULT, double PINC, double P2, double P1, double H);
void ISENTROPE(App& app, double TINC, double T2, double T1, double S);

// Saturated liquid and vapour on temperature or pressure steps, the liquid
// on the melting line, and the two-phase states of quality XQUAL.
void TSATLINE(App& app, double TINC, double T2, double T1);
void PSATLINE(App& app, bool MULT, double PINC, double P2, double P1);
void MELTLINE(App& app, double TINC, double T2, double T1);
void ISOPLETH(App& app, bool MULT, double PINC, double P2, double P1);

}  // namespace norvante
