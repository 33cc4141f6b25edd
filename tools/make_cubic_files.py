#!/usr/bin/env python3
"""Writes the reference files of nitrogen on the two generalized cubic
equations: data/fluids/Nitrogen-PR (Peng-Robinson, EOS type 10) and
data/fluids/Nitrogen-SRK (Soave-Redlich-Kwong, EOS type 11).

A cubic equation is defined by the critical temperature and pressure, the
acentric factor and the gas constant alone; the file therefore has no
residual terms (Number of Terms 0).  Everything else of the file comes from
the cubic itself, evaluated as the program evaluates it, with the machinery
of tools/make_reference_files.py (saturation curve, critical point, spinodal
band, least-squares fits, the section writer):

  * DC is the critical density of the cubic, so that delta = 1 at its own
    critical point (with the rounded constants of the forms that point is
    not exactly TC, PC, which still define the equation);
  * Ptrp is the cubic's saturation pressure at the triple-point temperature
    of nitrogen; Dhigh its density at Tlow and Phigh;
  * the ancillary vapour pressure and saturated densities are fitted to the
    cubic's saturation curve (equal pressures and Gibbs energies);
  * the ideal part (Cp0/R) and the reference state are those of the file
    Nitrogen, so that ideal-gas properties of the three files agree.

Usage (from anywhere):  tools/make_cubic_files.py [DATA_DIR] [--out DIR]
DATA_DIR defaults to ../shared/fluid-data beside the repository.
Standard library only.
"""

import argparse
import functools
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_reference_files as ref  # noqa: E402

# Menu file name, FLNAME, EOS type, name of the form, its literature.
CUBICS = [
    ("Nitrogen-PR", "Nitrogen-PR", 10, "Peng-Robinson", [
        "Peng, D.-Y., Robinson, D.B., A new two-constant equation of",
        "state, Ind. Eng. Chem. Fundam. 15(1):59-64, 1976.",
    ]),
    ("Nitrogen-SRK", "Nitrogen-SRK", 11, "Soave-Redlich-Kwong", [
        "Soave, G., Equilibrium constants from a modified Redlich-Kwong",
        "equation of state, Chem. Eng. Sci. 27(6):1197-1203, 1972.",
    ]),
]

TMAX = 1000.0  # K
PMAX = 100.0  # MPa

# Saturated-density fits: exponents of x = (1 - T/TC)^(1/3), and the upper
# ends of the fitted range as 1 - T/TC (the first is the top of the
# computed saturation curve).  No exponent 0: the fits end at DC at TC.
DENSITY_EXPONENTS = ([float(k) for k in range(1, 11)], [float(k) for k in range(1, 12)],
                     [float(k) for k in range(1, 13)],
                     [1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0, 12.0])
DENSITY_FIT_ENDS = (1 - ref.SAT_TOP, 2e-4, 3e-4, 4e-4)


class Cubic:
    """alpha_r of the generalized cubic as the program evaluates it,

        alpha_r = ln v - ln(v - b) + a/(R T) L,
        L = ln((2v + ub - root)/(2v + ub + root))/root,

    with the two methods the machinery of make_reference_files.py uses.
    Since v^2 + u b v + w b^2 = (v + e1)(v + e2), e1,2 = (ub -+ root)/2,
    L = ln((1 + e1 rho)/(1 + e2 rho))/root, and alpha_r separates into
    -ln(1 - b rho) + g(tau) L(rho), g = a_c tau alpha(tau)/(R TC): each
    scaled derivative is a product of closed forms."""

    def __init__(self, ieos, TC, PC, DC, R, ACF):
        self.TC, self.DC, self.R = TC, DC, R
        if ieos == 10:
            self.u, self.w = 2.0, -1.0
            self.b = 0.0778 * R * TC / PC
            self.ac = 0.45724 * R * R * TC * TC / PC
            self.kappa = 0.37464 + 1.54226 * ACF - 0.26992 * ACF ** 2
        elif ieos == 11:
            self.u, self.w = 1.0, 0.0
            self.b = 0.08664 * R * TC / PC
            self.ac = 0.42748 * R * R * TC * TC / PC
            # 1.574 at its single-precision value, as the program has it
            self.kappa = 0.48 + 1.5740000009536743 * ACF - 0.176 * ACF ** 2
        else:
            raise ValueError("EOS type %d is not a cubic" % ieos)
        self.root = math.sqrt((self.u * self.b) ** 2 - 4 * self.w * self.b ** 2)
        self.e1 = (self.u * self.b - self.root) / 2
        self.e2 = (self.u * self.b + self.root) / 2

    def temperature_factor(self, tau):
        """g, tau g', tau^2 g'' of g = a_c tau alpha(tau)/(R TC), with
        alpha = m^2, m = 1 + kappa (1 - s), s = tau^(-1/2):
        tau alpha' = kappa m s, tau^2 alpha'' = kappa^2 s^2/2 - 3 kappa m s/2."""
        k, s = self.kappa, math.sqrt(1 / tau)
        m = 1 + k * (1 - s)
        scale = self.ac * tau / (self.R * self.TC)
        return scale * m * m, scale * (m * m + k * m * s), scale * 0.5 * k * s * (m + k * s)

    def derivs(self, tau, delta):
        """F[(m, n)] = delta^m tau^n d^(m+n) alpha_r / d delta^m d tau^n.
        At fixed tau, delta^m d^m/d delta^m = rho^m d^m/d rho^m; with
        y = b rho/(1 - b rho) and x_i = e_i rho/(1 + e_i rho):
        rho L' = -rho/((1 + e1 rho)(1 + e2 rho)) (no division by root),
        rho^2 L'' = -rho L' (x1 + x2), rho^3 L''' = 2 rho L' (x1^2 + x1 x2 + x2^2)."""
        rho = delta * self.DC
        q1, q2 = 1 + self.e1 * rho, 1 + self.e2 * rho
        x1, x2 = self.e1 * rho / q1, self.e2 * rho / q2
        y = self.b * rho / (1 - self.b * rho)
        L = (math.log1p(self.e1 * rho) - math.log1p(self.e2 * rho)) / self.root
        L1 = -rho / (q1 * q2)
        L2 = -L1 * (x1 + x2)
        L3 = 2 * L1 * (x1 * x1 + x1 * x2 + x2 * x2)
        g, g1, g2 = self.temperature_factor(tau)
        return {(0, 0): -math.log1p(-self.b * rho) + g * L, (1, 0): y + g * L1, (2, 0): y * y + g * L2,
                (3, 0): 2 * y ** 3 + g * L3, (0, 1): g1 * L, (0, 2): g2 * L, (1, 1): g1 * L1}

    def virial_coefficients(self, tau):
        """c1, c2 of alpha_r = c1 delta + c2 delta^2 + ...: from
        -ln(1 - b rho) = b rho + (b rho)^2/2 and L = -rho + u b rho^2/2."""
        A = self.temperature_factor(tau)[0]  # a/(R T)
        return self.DC * (self.b - A), self.DC ** 2 * (self.b ** 2 + A * self.u * self.b) / 2


def cubic_fluid(base, menu, flname, ieos):
    """The cubic of nitrogen with DC set to its own critical density: the
    machinery's critical point (dP/dD = d2P/dD2 = 0), started from
    v = 3.9 b, near the critical volume of both forms; the physical point
    does not depend on the provisional DC."""
    fl = ref.Fluid()
    fl.menu, fl.flname, fl.IEOS = menu, flname, ieos
    fl.TC, fl.PC, fl.R, fl.ACF, fl.WM, fl.TTRP = base.TC, base.PC, base.R, base.ACF, base.WM, base.TTRP
    fl.DC = 1 / (3.9 * Cubic(ieos, fl.TC, fl.PC, 1.0, fl.R, fl.ACF).b)
    fl.residual = Cubic(ieos, fl.TC, fl.PC, fl.DC, fl.R, fl.ACF)
    fl.tc, fl.DC, fl.pc = ref.critical_point(fl)
    fl.residual = Cubic(ieos, fl.TC, fl.PC, fl.DC, fl.R, fl.ACF)
    return fl


def saturation(fl, p_guess):
    """The cubic's saturation curve from TTRP to SAT_TOP TC.  It starts at
    the triple point from the liquid density at p_guess (the pressure falls
    monotonically from 1/b down the liquid branch to its minimum, so the
    first density below 1/b with P < p_guess brackets the root) and the
    ideal-gas vapour density."""
    T = fl.TTRP
    p_of = lambda D: ref.isotherm(fl, T, D)[0] - p_guess
    hi = (1 - 1e-9) / fl.residual.b
    lo = hi
    while p_of(lo) > 0:
        lo *= 0.99
    start = (ref.bisect(p_of, lo, hi), p_guess / (fl.R * T))
    return ref.maxwell_curve(fl, lambda T: start, ref.SAT_TOP, ref.SAT_STEPS)


def near_critical(fl, curve, n=100):
    """Saturation states between the top of the curve and the cubic's
    critical point (or TC, where the ancillaries end, if that comes first),
    each from the one before: [(T, P, DL, DV)]."""
    top, end = curve[-1][0], min(fl.tc, fl.TC)
    out, (DL, DV) = [], curve[-1][2:]
    for k in range(1, n):
        T = end - (end - top) * (1 - k / n) ** 2
        state = ref.maxwell_at(fl, T, DL, DV)
        if state:
            out.append((T, ) + state)
            DL, DV = state[1:]
    return out


def fit_density(fl, curve, kind):
    """Saturated liquid (kind 1, type 1) or vapour (kind 2, type 5 or 1)
    density fitted to the cubic (minimax-weighted least squares; relative
    residuals).  The cubic's densities have a square-root end at its own
    critical temperature, not at TC, which no sum of powers of x follows:
    of the candidate exponents and upper ends of the fit, the fit that
    stays monotonic up to TC with the smallest largest deviation up to
    BAND_HI TC (the highest temperature of the program's saturation
    iterations) is taken.  Returns (type, terms, end of the fit,
    deviation, its T)."""
    state = functools.lru_cache(maxsize=None)(lambda T: ref.saturation_state(fl, curve, T))
    target = lambda T: state(T)[kind]
    temps = [T for T, _, _, _ in curve]
    upto = lambda top: [T for T in temps if T < top * (1 - 1e-12)] + [top]
    check = upto(ref.BAND_HI * fl.TC)
    x = lambda T: (1 - T / fl.TC) ** (1.0 / 3.0)
    best = None
    for exps in DENSITY_EXPONENTS:
        for typ in ((1, ) if kind == 1 else (5, 1)):
            for end in DENSITY_FIT_ENDS:
                pts = upto(fl.TC * (1 - end))
                if kind == 1:
                    w = [fl.DC / target(T) for T in pts]
                    rhs = [target(T) / fl.DC - 1 for T in pts]
                else:
                    w = [1.0] * len(pts)
                    rhs = [(T / fl.TC if typ == 5 else 1.0) * math.log(target(T) / fl.DC) for T in pts]
                rows = [[wi * x(T) ** a for a in exps] for T, wi in zip(pts, w)]
                terms = list(zip(exps, ref.minimax_fit(rows, [wi * r for wi, r in zip(w, rhs)], 20)))
                ours = lambda T: ref.norvante_density(kind, typ, terms, T, fl.TC, fl.DC)
                if not ref.monotonic_to_tc(kind, ours, fl.TC, fl.TTRP):
                    continue
                dev, where = ref.largest_relative(ours, target, check)
                if best is None or dev < best[3]:
                    best = (typ, terms, pts[-1], dev, where)
    assert best, (fl.menu, "no monotonic density fit")
    return best


def highest_density(fl, P):
    """The cubic's liquid density at (Tlow, P), bisected between its
    saturated liquid at the triple point and 1/b, rounded up in the sixth
    digit (as make_reference_files.py does): (exact, rounded)."""
    T, DL = fl.TTRP, fl.curve[0][2]
    d = ref.bisect(lambda D: ref.isotherm(fl, T, D)[0] - P, DL, (1 - 1e-12) / fl.residual.b, 1e-15)
    digits = 10 ** (math.floor(math.log10(d)) - 5)
    dmax = float("%.6g" % (math.ceil(d / digits) * digits))
    if dmax < d:
        dmax = float("%.6g" % (dmax + digits))
    return d, dmax


def fits(fl):
    """The PV, DL and DV sections and the notes on them for the header."""
    curve = fl.curve
    near = near_critical(fl, curve)
    top = curve[-1][0]
    notes, sections = [], []

    pv, dev, at = ref.fit_vapour_pressure(fl, curve)
    pfun = lambda T: ref.norvante_pressure(1, pv, T, fl.TC, fl.PC)
    band, band_at, _, first = ref.band_summary(ref.band_position(fl, curve, pfun))
    assert first is None, (fl.menu, "vapour pressure too close to a spinodal pressure", band, band_at)
    dev_near = max(abs(pfun(T) / P - 1) for T, P, _, _ in near)
    print("  vapour pressure  type 1, %d terms: largest deviation %.2e (at %.6g K) to %.6g K, %.2e above;"
          " at least %.3f of the spinodal band (at %.6g K)" % (len(pv), dev, at, top, dev_near, band, band_at))
    sections.append(("PV", "Vapor Pressure", 1, pv))
    notes += ["vapour pressure (PV): type 1, %d terms, exponents" % len(pv),
              "  " + ", ".join("%g" % a for a, _ in pv) + ";",
              "  largest relative deviation %.1e (at %.6g K) from %.6g K" % (dev, at, fl.TTRP),
              "  to %.6g K, %.1e from there to %.8g K; PC at TC;" % (top, dev_near, near[-1][0]),
              "  from %.4g TC to %.4g TC it lies between the spinodal" % (ref.BAND_LO, ref.BAND_HI),
              "  pressures, at least %.2g %% of that band from either end" % (100 * band),
              "  (least at %.6g K)" % band_at]

    for kind, kw, label, title in [(1, "DL", "Liquid Density", "saturated liquid density"),
                                   (2, "DV", "Vapor Density", "saturated vapour density")]:
        typ, terms, end, dev, at = fit_density(fl, curve, kind)
        ours = lambda T: ref.norvante_density(kind, typ, terms, T, fl.TC, fl.DC)
        dev_top = max(abs(ours(c[0]) / c[kind + 1] - 1) for c in curve)
        dev_near = max(abs(ours(c[0]) / c[kind + 1] - 1) for c in near)
        print("  %-16s type %d, %d terms (fitted to %.6g K): largest deviation %.2e (at %.6g K) to %.6g K,"
              " %.2e to %.6g K, %.2e above" % (title.split()[1] + " density", typ, len(terms), end, dev, at,
                                                ref.BAND_HI * fl.TC, dev_top, top, dev_near))
        sections.append((kw, label, typ, terms))
        notes += ["%s (%s): type %d, %d terms, exponents" % (title, kw, typ, len(terms)),
                  "  " + ", ".join("%g" % a for a, _ in terms) + ", fitted from",
                  "  %.6g K to %.6g K; largest relative deviation %.1e" % (fl.TTRP, end, dev),
                  "  (at %.6g K) up to %.6g K (%.4g TC), %.1e up to" % (at, ref.BAND_HI * fl.TC, ref.BAND_HI, dev_top),
                  "  %.6g K, %.1e from there to %.8g K" % (top, dev_near, near[-1][0])]
    return sections, notes


def header(fl, base, form, citation, notes):
    """The comment block: what the file is, where its numbers come from,
    the choices made for it and the deviations of the fits."""
    key = base.eos["BibTeX_EOS"]
    triple = base.data["STATES"]["triple_liquid"]
    dl_ref = ref.scaled(triple["rhomolar"], -3)
    u, w = fl.residual.u, fl.residual.w
    poly = "v^2 + %sbv%s" % ("2" if u == 2 else "", " - b^2" if w == -1 else "")
    lines = [
        "Nitrogen (N2), CAS %s, on the generalized cubic equation" % base.data["INFO"]["CAS"],
        "of %s (EOS type %d)." % (form, fl.IEOS),
        "Generated by tools/make_cubic_files.py; numbers with all 17",
        "significant digits.",
        "",
        "Equation of state: P = RT/(v - b) - a/(%s), from Tc, Pc" % poly,
        "  and the acentric factor alone (no residual terms):",
        "  b = %g R Tc/Pc, a = %g (R Tc)^2/Pc alpha(T)," % (
            0.0778 if fl.IEOS == 10 else 0.08664, 0.45724 if fl.IEOS == 10 else 0.42748),
        "  alpha = (1 + kappa (1 - sqrt(T/Tc)))^2,",
        "  kappa = %s." % ("0.37464 + 1.54226 w - 0.26992 w^2" if fl.IEOS == 10 else "0.48 + 1.574 w - 0.176 w^2"),
    ] + ["  " + c for c in citation] + [
        "Tc, Pc, acentric factor w, molar mass and gas constant of nitrogen",
        "  as given with its reference equation of state [%s]:" % key,
    ] + ["  " + c for c in ref.CITATIONS[key]] + [
        "A cubic equation is a rough model of the fluid: through the acentric",
        "  factor it follows the vapour pressure roughly (at the triple point",
        "  %.5g MPa, %+.1f %% from %.5g MPa of the reference equation)," % (
            fl.PTRP, 100 * (fl.PTRP / base.PTRP - 1), base.PTRP),
        "  its liquid densities are off by per cents (there %.5g mol/dm3," % fl.curve[0][2],
        "  %+.1f %% from %.5g mol/dm3), and its critical region is the" % (
            100 * (fl.curve[0][2] / dl_ref - 1), dl_ref),
        "  classical (mean-field) one.",
        "Dc: the critical density of this equation, so that delta = 1 at its",
        "  own critical point, %.9g K, %.9g MPa; with the rounded" % (fl.tc, fl.pc),
        "  constants of the form that is not exactly Tc, Pc, which define",
        "  the equation and stay those of nitrogen (%+.2g mK, %+.1e)." % (
            1000 * (fl.tc - fl.TC), fl.pc / fl.PC - 1),
        "Ptrp: the saturation pressure of this equation at the triple-point",
        "  temperature of nitrogen (equal pressures and Gibbs energies).",
        "Ideal part: Cp0/R, T0, P0, H0 and S0 of the file Nitrogen",
        "  [%s], so that ideal-gas properties agree with it." % key,
        "Ancillary equations: fitted here to the saturation curve of this",
        "  equation; they only start and bracket the saturation iterations.",
    ] + ["  " + n for n in notes] + [
        "No melting line: the highest density is that at Tlow and Phigh.",
        "",
        "Range of validity: %.10g K to %.10g K, pressures to %.10g MPa," % (fl.TTRP, TMAX, PMAX),
        "  a moderate range for a rough model, not one of measured accuracy.",
        "  Dhigh: density at Tlow and %.10g MPa, %.9g mol/dm3," % (PMAX, fl.dhigh),
        "  from this equation, rounded up in the sixth digit.",
        "Maxwell flag 1: saturation refined to equal Gibbs energies below Tc.",
        "",
    ]
    out = ["#"] + [("#  " + l).rstrip() for l in lines]
    for l in out:
        assert len(l) <= 80, l
    return out


def write_cubic(fl, base, form, citation, out_dir):
    """Builds and writes one file (layout of make_reference_files.py, with
    no residual terms); returns its path."""
    print("%s:" % fl.menu)
    print("  critical point   %.10g K, %.10g mol/dm3, %.10g MPa (TC %+.3g mK, PC %+.2e relative)" % (
        fl.tc, fl.DC, fl.pc, 1000 * (fl.tc - fl.TC), fl.pc / fl.PC - 1))
    fl.curve = saturation(fl, base.PTRP)
    fl.PTRP = fl.curve[0][1]
    print("  Ptrp             %r MPa at %.10g K (reference equation %.10g MPa)" % (fl.PTRP, fl.TTRP, base.PTRP))
    fl.dhigh, fl.DMAX = highest_density(fl, PMAX)
    print("  Dhigh            %.10g mol/dm3 at %.6g K, %.6g MPa -> %s" % (fl.dhigh, fl.TTRP, PMAX, ref.num(fl.DMAX)))
    sections, notes = fits(fl)

    lines = ["NORVANTE reference file ,v 3.4 %s %s" % (fl.flname, ref.FILE_DATE)]
    lines += header(fl, base, form, citation, notes)
    lines.append(fl.flname)
    lines.append("#  Dc (mol/dm^3)       Pc (MPa)            Tc (K)              Temp. Scale")
    lines.append(ref.columns([fl.DC, fl.PC, fl.TC, "90"]))
    lines.append("#  Ptrp (MPa)          Ttrp (K)            Maxwell Flag        EOS Type")
    lines.append(ref.columns([fl.PTRP, fl.TTRP, 1.0, str(fl.IEOS)]))
    lines.append("#  Mol. Wt. (g/mol)    Gas Const (kJ/mol-K) Pitzer's Acentric Factor")
    lines.append(ref.columns([fl.WM, fl.R, fl.ACF]))
    lines.append("#  Dhigh (mol/dm^3)    Phigh (MPa)         Thigh (K)           Tlow (K)")
    lines.append(ref.columns([fl.DMAX, PMAX, TMAX, fl.TTRP]))
    lines.append("#  P0 (MPa)            T0 (K)")
    lines.append(ref.columns([ref.P0, ref.T0]))
    lines.append("#  H0 (J/mol)          S0 (J/mol-K)        Smix (J/mol-K)")
    lines.append(ref.columns([base.H0, base.S0, 0.0]))
    lines.append("#  Number of Terms")
    lines.append("0")
    ref.section(lines, "CP0", "Cp0 Equation Type", "Number of Cp0 Terms", 1, base.cp0)
    for kw, label, typ, terms in sections:
        ref.section(lines, kw, label + " Equation Type", "Number of " + label + " Terms", typ, terms)
    path = os.path.join(out_dir, fl.menu)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("data_dir", nargs="?", default=os.path.join(ref.REPO, "..", "shared", "fluid-data"))
    ap.add_argument("--out", default=os.path.join(ref.REPO, "data", "fluids"))
    args = ap.parse_args()
    base = ref.build("Nitrogen", "Nitrogen", "Nitrogen", args.data_dir)
    for menu, flname, ieos, form, citation in CUBICS:
        fl = cubic_fluid(base, menu, flname, ieos)
        print("  wrote", write_cubic(fl, base, form, citation, args.out))


if __name__ == "__main__":
    main()
