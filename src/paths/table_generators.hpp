#pragma once
// The table generators: each walks one path through the state space and
// hands each state to the sink of its context as one row.  Where the path
// crosses the saturation line the saturated rows are inserted at the
// crossing and the steps that would fall inside the two-phase interval are
// skipped.  The range comes in internal units (K, MPa, mol/dm3, J/mol,
// J/(mol K)), settled by the range rules (paths/table_range.hpp); the
// first argument after the context is the increment (a factor when MULT),
// then the end, then the start.  The end value is always the last row.

#include "paths/table_sink.hpp"

namespace norvante {

void ISOBAR(PathContext& ctx, double TINC, double T2, double T1, double P);
void ISOTHERM(PathContext& ctx, bool MULT, double PINC, double P2, double P1, double T);
void ISOCHORE(PathContext& ctx, double TINC, double T2, double T1, double D);
void ISENTHALP(PathContext& ctx, bool MULT, double PINC, double P2, double P1, double H);
void ISENTROPE(PathContext& ctx, double TINC, double T2, double T1, double S);

// Saturated liquid and vapour on temperature or pressure steps, the liquid
// on the melting line, and the two-phase states of quality ctx.XQUAL.
void TSATLINE(PathContext& ctx, double TINC, double T2, double T1);
void PSATLINE(PathContext& ctx, bool MULT, double PINC, double P2, double P1);
void MELTLINE(PathContext& ctx, double TINC, double T2, double T1);
void ISOPLETH(PathContext& ctx, bool MULT, double PINC, double P2, double P1);

}  // namespace norvante
