"""The Python package norvante against the states of an independent
implementation of the same equations (tests/data: shipped_state.tsv for
single-phase states, shipped_satT.tsv and shipped_satP.tsv for saturation,
single_point_fluids.tsv for the molar masses).

Each single-phase reference state inside the fluid's range is found again
from each of the eight pairs of its own values, through Fluid.states (the
arrays of every state of a fluid in one call).  T, rho, p, h, s, cv, cp and
w must agree to 1e-9 of the value, widened by how strongly the value
depends on the two inputs: a value X found from inputs a, b can be no
closer than 1e-9 (1 + |dlnX/dln a| + |dlnX/dln b|), the dependence taken by
moving each input by 1e-6.  Energies and entropies are measured against
R Tc and R where those are larger, a liquid's pressure against D R T.
Saturated states are held to the same 1e-9.

The package works in SI base units: the tables' MPa and mol/dm3 are
converted on reading (x 1e6, x 1e3).
"""

import math
import os
import pickle
import pydoc
import tempfile
import threading
import time
import unittest

import numpy as np

import norvante

DATA = os.environ.get("NORVANTE_TEST_DATA", os.path.join(os.path.dirname(__file__), "..", "data"))

SAMPLE = ["Nitrogen", "Argon", "Methane", "CO2", "Helium"]

SINGLE = 1e-9
SATURATED = 1e-9  # the saturated states of TSAT, PSAT, TX, PX and DSAT
STEP = 1e-6


def read_table(name):
    """The rows of tests/data/<name> as dicts (numbers as floats)."""
    rows = []
    header = None
    with open(os.path.join(DATA, name)) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cells = line.rstrip("\n").split("\t")
            if header is None:
                header = cells
                continue
            row = {}
            for key, cell in zip(header, cells):
                try:
                    row[key] = float(cell)
                except ValueError:
                    row[key] = cell
            rows.append(row)
    return rows


STATES = read_table("shipped_state.tsv")
SAT_T = read_table("shipped_satT.tsv")
SAT_P = read_table("shipped_satP.tsv")
MOLAR_MASS = {r["fluid"]: r["M"] / 1000 for r in read_table("single_point_fluids.tsv")}  # kg/mol


def si_values(row):
    """The compared values of a reference row in SI base units."""
    return {"T": row["T_K"], "rho": row["D_mol_dm3"] * 1e3, "p": row["P"] * 1e6, "h": row["H"],
            "s": row["S"], "cv": row["Cv"], "cp": row["Cp"], "w": row["W"]}


PAIRS = [("PT", "p", "T"), ("PD", "p", "rho"), ("PH", "p", "h"), ("PS", "p", "s"), ("TD", "T", "rho"),
         ("TS", "T", "s"), ("DH", "rho", "h"), ("DS", "rho", "s")]
COMPARED = ["T", "rho", "p", "h", "s", "cv", "cp", "w"]


def deviation(x, ref, scale=0.0):
    return abs(x - ref) / max(abs(ref), scale)


class ReferenceStates(unittest.TestCase):
    def in_range(self, info, row):
        return (info.min_temperature <= row["T_K"] <= info.max_temperature
                and row["P"] * 1e6 <= info.max_pressure * (1 - 1e-12)
                and row["D_mol_dm3"] * 1e3 <= info.max_density)

    def test_every_single_phase_pair_finds_the_reference_states(self):
        for name in SAMPLE:
            f = norvante.Fluid(name)
            info = f.info
            R, RTc = info.gas_constant, info.gas_constant * info.critical_temperature
            refs = []
            for row in STATES:
                if row["fluid"] != name or not self.in_range(info, row):
                    continue
                try:
                    f.state("TD", row["T_K"], row["D_mol_dm3"] * 1e3)
                except norvante.Solid:
                    continue  # beyond this fluid's melting line
                refs.append(si_values(row))
            self.assertTrue(refs, name)
            for pair, first, second in PAIRS:
                a = np.array([r[first] for r in refs])
                b = np.array([r[second] for r in refs])
                got = f.states(pair, a, b, props=COMPARED + ["phase"])
                scale_of = {"h": RTc, "s": R}
                # The dependence on each input, by moving it by STEP of its scale.
                k = {q: np.zeros(len(refs)) for q in COMPARED}
                if pair != "TD":
                    for which in (0, 1):
                        values = (a, b)[which]
                        q_in = (first, second)[which]
                        move = STEP * np.maximum(np.abs(values), scale_of.get(q_in, 0.0))
                        moved = f.states(pair, a + (move if which == 0 else 0), b + (move if which == 1 else 0),
                                         props=COMPARED)
                        for q in COMPARED:
                            k[q] += np.abs(moved[q] - got[q]) / np.maximum(np.abs(got[q]), scale_of.get(q, 0)) / STEP
                for i, ref in enumerate(refs):
                    at = "%s %s row %d" % (name, pair, i)
                    self.assertEqual(got["status"][i], 0, at + ": " + str(got["message"][i]))
                    if got["phase"][i] == "two-phase":
                        continue  # a mixture that also has these inputs (checked in test_two_phase_inputs)
                    scales = {"h": RTc, "s": R, "p": ref["rho"] * R * ref["T"]}
                    for q in COMPARED:
                        bound = SINGLE * (1 + (0 if math.isnan(k[q][i]) else k[q][i]))
                        self.assertLessEqual(deviation(got[q][i], ref[q], scales.get(q, 0.0)), bound,
                                             "%s %s: %r vs %r" % (at, q, got[q][i], ref[q]))

    def test_saturation_at_a_temperature_and_at_a_pressure(self):
        for name in SAMPLE:
            f = norvante.Fluid(name)
            info = f.info
            R, RTc = info.gas_constant, info.gas_constant * info.critical_temperature
            rows = [r for r in SAT_T if r["fluid"] == name]
            self.assertTrue(rows, name)
            T = np.array([r["T_K"] for r in rows])
            for i, row in enumerate(rows):
                s = f.state("TSAT", row["T_K"])
                self.assertEqual(s.phase, "two-phase")
                self.assertTrue(s.saturated and s.liquid.saturated and s.vapor.saturated)
                self.assertIsNone(s.quality)
                for got, ref, scale in [(s.liquid.p, row["Pbubble_MPa"] * 1e6, 0), (s.vapor.p, row["Pdew_MPa"] * 1e6, 0),
                                        (s.liquid.rho, row["DL_mol_dm3"] * 1e3, 0), (s.vapor.rho, row["DV_mol_dm3"] * 1e3, 0),
                                        (s.liquid.h, row["HL"], RTc), (s.vapor.h, row["HV"], RTc),
                                        (s.liquid.s, row["SL"], R), (s.vapor.s, row["SV"], R)]:
                    self.assertLessEqual(deviation(got, ref, scale), SATURATED, "%s TSAT %r" % (name, row["T_K"]))
            # The mixture at a quality: volumes and enthalpies add by the quality.
            x = 0.25
            mix = f.states("TX", T, x, props=["rho", "h", "quality", "cp", "phase"])
            for i, row in enumerate(rows):
                rho = 1e3 / ((1 - x) / row["DL_mol_dm3"] + x / row["DV_mol_dm3"])
                h = (1 - x) * row["HL"] + x * row["HV"]
                self.assertLessEqual(deviation(mix["rho"][i], rho), SATURATED, name)
                self.assertLessEqual(deviation(mix["h"][i], h, RTc), SATURATED, name)
                self.assertEqual(mix["quality"][i], x)
                self.assertEqual(mix["phase"][i], "two-phase")
                self.assertTrue(math.isnan(mix["cp"][i]))  # no heat capacity of a mixture
            # Each saturated liquid density gives its temperature back.
            dsat = f.states("DSAT", [r["DL_mol_dm3"] * 1e3 for r in rows], props=["T", "phase"])
            for i, row in enumerate(rows):
                if dsat["status"][i] == 1:
                    continue  # beyond the density range of the saturation line
                self.assertEqual(dsat["phase"][i], "liquid")
                self.assertLessEqual(deviation(dsat["T"][i], row["T_K"]), SATURATED, name)
            for row in (r for r in SAT_P if r["fluid"] == name):
                s = f.state("PSAT", row["P_MPa"] * 1e6)
                self.assertLessEqual(deviation(s.liquid.T, row["Tbubble_K"]), SATURATED, name)
                self.assertLessEqual(deviation(s.vapor.rho, row["DV_mol_dm3"] * 1e3), SATURATED, name)
                m = f.state("PX", row["P_MPa"] * 1e6, 0.5)
                self.assertLessEqual(deviation(m.h, 0.5 * (row["HL"] + row["HV"]), RTc), SATURATED, name)

    def test_mass_based_values_and_unit_systems(self):
        for name in SAMPLE:
            rows = [r for r in STATES if r["fluid"] == name][:3]
            si = norvante.Fluid(name)
            molar = norvante.Fluid(name, units="si-molar")  # the tables' own MPa, K, mol/dm3
            M = MOLAR_MASS[name]
            for row in rows:
                s = si.state("TD", row["T_K"], row["D_mol_dm3"] * 1e3)
                for got, ref in [(s.rho_mass, row["D_mol_dm3"] * 1e3 * M), (s.h_mass, row["H"] / M),
                                 (s.s_mass, row["S"] / M), (s.cp_mass, row["Cp"] / M), (s.cv_mass, row["Cv"] / M),
                                 (s.u_mass, row["U"] / M)]:
                    self.assertLessEqual(deviation(got, ref, si.info.gas_constant * 300 / M), SINGLE, name)
                t = molar.state("TD", row["T_K"], row["D_mol_dm3"])
                self.assertLessEqual(deviation(t.p, row["P"]), SINGLE, name)
                self.assertEqual(molar.units.name("pressure"), "MPa")
                with self.assertRaises(norvante.UnitError):
                    t.rho_mass  # the mass-based values need the SI molar units
        celsius = norvante.Fluid("nitrogen", units={"temperature": "C"})
        self.assertAlmostEqual(celsius.state("PT", 1e5, 26.85).T, 26.85, places=12)
        self.assertAlmostEqual(celsius.state("PT", 1e5, 26.85).rho, norvante.Fluid("N2").state("PT", 1e5, 300).rho,
                               delta=1e-9 * 40)


class Arrays(unittest.TestCase):
    def setUp(self):
        self.f = norvante.Fluid("nitrogen")

    def test_bad_rows_are_nan_with_their_status_and_message(self):
        # (p, T, status): a state, below the range, a negative pressure, the
        # solid, a NaN; every bad row's message is the one its own call raises.
        cases = [(1e5, 300.0, 0), (1e5, 20.0, 1), (-5.0, 300.0, 1), (1e9, 70.0, 2), (1e5, float("nan"), None),
                 (2e6, 150.0, 0)]
        p = [c[0] for c in cases]
        T = [c[1] for c in cases]
        r = self.f.states("PT", p, T, props=["T", "rho", "eta", "phase", "quality"], threads=2)
        for i, (pi, Ti, status) in enumerate(cases):
            if status is not None:
                self.assertEqual(r["status"][i], status, i)
            if r["status"][i] == 0:
                s = self.f.state("PT", pi, Ti)
                self.assertEqual(r["rho"][i], s.rho)
                self.assertEqual(r["eta"][i], s.eta)
                self.assertEqual(r["phase"][i], s.phase)
                self.assertTrue(math.isnan(r["quality"][i]))
                self.assertIsNone(r["message"][i])
                continue
            self.assertNotEqual(r["status"][i], 0)
            for q in ("T", "rho", "eta"):
                self.assertTrue(math.isnan(r[q][i]), (i, q))
            self.assertIsNone(r["phase"][i])
            with self.assertRaises(norvante.Error) as raised:
                self.f.state("PT", pi, Ti)
            self.assertEqual(r["message"][i], str(raised.exception))
            self.assertEqual(getattr(raised.exception, "status"), r["status"][i])
            self.assertEqual(norvante.status_message(r["status"][i]), raised.exception.kind)

    def test_scalars_broadcast_and_shapes_are_kept(self):
        T = np.linspace(200.0, 400.0, 12).reshape(3, 4)
        r = self.f.states("PT", 1e6, T, props=["rho", "h_mass"])
        self.assertEqual(r["rho"].shape, (3, 4))
        self.assertEqual(r["status"].shape, (3, 4))
        for (i, j), Tij in np.ndenumerate(T):
            s = self.f.state("PT", 1e6, Tij)
            self.assertEqual(r["rho"][i, j], s.rho)
            self.assertEqual(r["h_mass"][i, j], s.h_mass)
        with self.assertRaises(ValueError):
            self.f.states("PT", [1e5, 2e5], [300.0, 310.0, 320.0])
        with self.assertRaises(ValueError):
            self.f.states("PT", 1e5, 300, props=["no such property"])

    def test_the_result_does_not_depend_on_the_threads(self):
        rng = np.random.default_rng(7)
        p = rng.uniform(1e4, 2e7, 5000)
        h = rng.uniform(-4000.0, 12000.0, 5000)
        props = ["T", "rho", "cp", "w", "lambda_", "quality"]
        one = self.f.states("PH", p, h, props=props, threads=1)
        for threads in (3, None):
            many = self.f.states("PH", p, h, props=props, threads=threads)
            for q in props + ["status"]:
                np.testing.assert_array_equal(one[q], many[q], q)
        self.assertTrue((one["status"] == 0).any() and not np.isnan(one["quality"]).all())


    def test_the_interpreter_runs_on_while_the_states_are_computed(self):
        # Another Python thread computes single states on the same Fluid
        # while the arrays are computed (on one thread, so that it takes a
        # while): it gets its turns, its states are right, and so are the
        # arrays.
        rng = np.random.default_rng(11)
        p = rng.uniform(1e5, 1e7, 100000)
        T = rng.uniform(100.0, 600.0, 100000)
        expected = self.f.state("PT", 2e6, 250.0).rho
        done = {}
        span = []  # the compute's start and end [s]

        def compute():
            span.append(time.perf_counter())
            done.update(self.f.states("PT", p, T, props=["rho"], threads=1))
            span.append(time.perf_counter())

        worker = threading.Thread(target=compute)
        turns = []  # when each single state was computed [s]
        worker.start()
        while worker.is_alive():
            self.assertEqual(self.f.state("PT", 2e6, 250.0).rho, expected)
            turns.append(time.perf_counter())
        worker.join()
        # Turns in the first half of the computation, not only in the
        # Python work around it at its end.
        first_half = [t for t in turns if span[0] < t < (span[0] + span[1]) / 2]
        self.assertGreater(len(first_half), 10)
        for i in range(0, 100000, 997):
            self.assertEqual(done["rho"][i], self.f.state("PT", p[i], T[i]).rho)


class Exceptions(unittest.TestCase):
    def test_each_failure_raises_its_exception_with_the_library_message(self):
        n2 = norvante.Fluid("nitrogen")
        info = n2.info
        bad_file = tempfile.NamedTemporaryFile("w", suffix=".fld", delete=False)
        bad_file.write("not a reference file\n")
        bad_file.close()
        self.addCleanup(os.unlink, bad_file.name)
        two_phase = n2.state("TX", 80.0, 0.5)
        cases = [
            (lambda: n2.state("PT", 1e5, 20.0), norvante.OutOfRange, "TEMPERATURE OUT OF BOUNDS"),
            (lambda: n2.state("PT", 1e9, 70.0), norvante.Solid, "OUT OF BOUNDS"),
            (lambda: norvante.Fluid("air").state("TX", 80.0, 0.5), norvante.NoSolution, ""),
            (lambda: norvante.Fluid("no such fluid"), norvante.FluidNotFound, 'no fluid "no such fluid"'),
            (lambda: norvante.Fluid(bad_file.name), norvante.FileError, bad_file.name),
            (lambda: norvante.Fluid("nitrogen", units={"pressure": "furlong"}), norvante.UnitError, "furlong"),
            (lambda: two_phase.value("cp"), norvante.UndefinedProperty, "cp"),
        ]
        for call, kind, words in cases:
            with self.assertRaises(kind) as raised:
                call()
            self.assertIsInstance(raised.exception, norvante.Error)
            self.assertIn(words, str(raised.exception))
        with self.assertRaises(norvante.OutOfRange) as raised:
            n2.state("PT", 1e5, 20.0)
        e = raised.exception
        self.assertEqual((e.input, e.lower, e.upper), (2, info.min_temperature, info.max_temperature))
        self.assertTrue(issubclass(norvante.Solid, norvante.NoSolution))
        with self.assertRaises(norvante.FluidNotFound) as raised:
            norvante.Fluid("no such fluid")
        self.assertEqual(raised.exception.shipped, norvante.fluids())
        self.assertIsNone(two_phase.cp)  # the attribute is None where undefined


class Convenience(unittest.TestCase):
    def test_props_gives_the_reference_values(self):
        row = next(r for r in STATES if r["fluid"] == "Nitrogen" and r["phase"] == "gas")
        ref = si_values(row)
        D = norvante.props("D", "T", ref["T"], "P", ref["p"], "nitrogen")
        self.assertLessEqual(deviation(D, ref["rho"]), 1e-8)
        self.assertEqual(norvante.props("D", "P", ref["p"], "T", ref["T"], "Nitrogen"), D)
        self.assertLessEqual(deviation(norvante.props("P", "T", ref["T"], "D", ref["rho"], "N2"), ref["p"]), SINGLE)
        self.assertLessEqual(deviation(norvante.props("cp", "T", ref["T"], "D", ref["rho"], "N2"), ref["cp"]), SINGLE)
        sat = next(r for r in SAT_T if r["fluid"] == "Nitrogen")
        p = norvante.props("P", "T", sat["T_K"], "Q", 0, "nitrogen")
        self.assertLessEqual(deviation(p, sat["Pbubble_MPa"] * 1e6), SATURATED)
        self.assertEqual(norvante.props("phase", "T", 300, "P", 1e5, "nitrogen"), "supercritical")
        with self.assertRaises(ValueError):
            norvante.props("D", "T", 300, "T", 310, "nitrogen")


class Pickling(unittest.TestCase):
    def test_a_pickled_fluid_is_an_equal_fluid_that_computes_the_same(self):
        cases = [norvante.Fluid("nitrogen"), norvante.Fluid("CO2", units="si-molar"),
                 norvante.Fluid("argon", ideal_gas=True), norvante.Fluid("water", units={"temperature": "C"})]
        for f in cases:
            g = pickle.loads(pickle.dumps(f))
            self.assertEqual(g, f)
            self.assertEqual(g.units, f.units)
            self.assertEqual(g.ideal_gas, f.ideal_gas)
            T = 400.0 if f.units.name("temperature") == "K" else 126.85
            p = 1e5 if f.units.name("pressure") == "Pa" else 0.1
            self.assertEqual(g.state("PT", p, T).h, f.state("PT", p, T).h)
        self.assertNotEqual(cases[0], norvante.Fluid("argon"))
        self.assertNotEqual(cases[2], norvante.Fluid("argon"))
        self.assertNotEqual(cases[0], norvante.Fluid("nitrogen", units="si-molar"))


class Documentation(unittest.TestCase):
    def test_help_names_the_interface(self):
        text = pydoc.render_doc(norvante, renderer=pydoc.plaintext)
        for name in ["class Fluid", "class State", "class Units", "props(output, name1", "fluids()",
                     "states(self, pair", "class OutOfRange", "class NoSolution", "class FluidNotFound",
                     "class UndefinedProperty", "status_message(code)"]:
            self.assertTrue(name in text, name)
        for thing in [norvante.Fluid, norvante.Fluid.states, norvante.Fluid.state, norvante.State, norvante.props,
                      norvante.fluids, norvante.Units, norvante.Error, norvante.OutOfRange]:
            self.assertTrue(thing.__doc__ and len(thing.__doc__) > 20, thing)


if __name__ == "__main__":
    unittest.main()
