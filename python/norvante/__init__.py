"""NORVANTE: thermodynamic and transport properties of pure fluids.

The states come from the reference equations of state of the shipped
fluids (``norvante.fluids()``), computed by the NORVANTE library.

One state::

    >>> import norvante
    >>> n2 = norvante.Fluid("nitrogen")
    >>> s = n2.state("PT", 101325.0, 77.0)      # Pa, K
    >>> s.rho, s.h, s.cp, s.phase                # mol/m3, J/mol, J/mol-K, "liquid"

Many states at once, on every core (NumPy arrays in, a dict of arrays out)::

    >>> r = n2.states("PH", p_array, h_array, props=["T", "rho", "cp"])
    >>> r["T"], r["status"], r["message"]

One value in one call, SI units::

    >>> norvante.props("D", "T", 77, "P", 101325, "nitrogen")   # mol/m3

Units: a Fluid works in SI base units (Pa, K, mol/m3, J/mol, J/mol-K, m/s,
Pa-s, W/m-K, N/m) unless given a unit system by name ("SI", "si-base-mass",
"si-molar", "si-mass", "engineering", "dimensionless"), a ``Units`` object
or a dict of unit names per quantity.

The same array computation over a Dask DataFrame or Array, each partition
on the worker that holds it: ``norvante.dask`` (``import norvante.dask``;
it needs Dask and distributed).

Errors are exceptions derived from ``norvante.Error``: ``OutOfRange`` (an
input outside the fluid's range), ``NoSolution`` (no state has these values;
``Solid`` beyond the melting line), ``FluidNotFound``, ``FileError``,
``UnitError`` and ``UndefinedProperty``, with the library's messages.
"""

import numpy as _np

from . import _norvante
from ._norvante import (Error, FileError, FluidNotFound, NoSolution, OutOfRange, Solid,
                        UndefinedProperty, UnitError)

__all__ = [
    "Fluid", "State", "Units", "fluids", "props", "status_message", "STATUS",
    "Error", "OutOfRange", "NoSolution", "Solid", "FluidNotFound", "FileError", "UnitError",
    "UndefinedProperty",
]

# The row status codes of Fluid.states: 0 for a state, else 1 + the kind of
# rejection of the library (1 "input out of range", 2 "solid", 3 "no state",
# 4 "quality undefined", 5 "too many rows"), the words of an exception's
# `kind`.
STATUS = {0: "ok", **_norvante.REJECTION_KINDS}


def status_message(code):
    """The kind of a row status code of ``Fluid.states`` in words ("ok",
    "input out of range", "solid", "no state", "quality undefined"); each
    rejected row's own message is in the result's ``"message"`` array."""
    try:
        return STATUS[int(code)]
    except KeyError:
        raise ValueError("no status code %r: the codes are %s" % (code, sorted(STATUS))) from None


def fluids():
    """The names of the shipped fluids, as ``Fluid`` takes them."""
    return list(_norvante.shipped())


# ---------------------------------------------------------------- names

# The attribute names of State, with the library's variable each one is.
_ATTRIBUTES = {
    "p": "p", "T": "t", "rho": "d", "v": "v", "u": "u", "h": "h", "s": "s",
    "cv": "cv", "cp": "cp", "w": "w", "z": "z", "a": "a", "g": "g",
    "eta": "viscosity", "lambda_": "conductivity", "sigma": "surface_tension",
}
# The mass-based attributes: the molar variable and the power of the molar
# mass M [kg/mol] that turns it into the mass-based one (rho * M; h / M).
_MASS_BASED = {
    "rho_mass": ("d", 1), "h_mass": ("h", -1), "s_mass": ("s", -1), "u_mass": ("u", -1),
    "cp_mass": ("cp", -1), "cv_mass": ("cv", -1),
}
# The SI base molar units in which the mass-based values are defined.
_MOLAR_SI = {"density": "mol/m3", "energy": "J/mol", "entropy": "J/mol-K"}


def _variable(name):
    """The number (1 to 31) of a property by an attribute name of State or a
    name of the library ("p", "d", "cp", "speed_of_sound", "viscosity", ...)."""
    if name in _ATTRIBUTES:
        name = _ATTRIBUTES[name]
    elif name == "lambda":
        name = "conductivity"
    number = _norvante.variable_number(name)
    if number is None:
        raise ValueError("no property %r: the attributes of norvante.State (T, p, rho, h, s, u, cv, cp, w, z, "
                         "eta, lambda_, sigma, and rho_mass, h_mass, s_mass, u_mass, cp_mass, cv_mass) or the "
                         "library's names (p, t, d, v, u, h, s, cv, cp, w, z, a, g, b, c, f, dpdt, dpdd, "
                         "d2pdd2, viscosity, conductivity, surface_tension, jt, kappa_s, kappa_t, beta, comp_s, "
                         "bulk_s, comp_t, bulk_t, dielectric, or the long names such as speed_of_sound)" % name)
    return number


# ---------------------------------------------------------------- units

class Units:
    """Unit names for each quantity, from the program's table of units.

    ``Units("SI")`` (the SI base units, molar: Pa, K, mol/m3, m3/mol, J/mol,
    J/mol-K, m/s, Pa-s, W/m-K, N/m), ``Units("si-base-mass")`` (kg/m3, J/kg,
    J/kg-K), and the program's preset systems ``"si-molar"`` (MPa, K, mol/dm3,
    ...), ``"si-mass"``, ``"engineering"`` and ``"dimensionless"``.  Change
    one quantity with ``set``: ``Units("SI").set("temperature", "C")``.
    The quantities: pressure, temperature, density, volume, energy, entropy,
    speed, viscosity, thermal_conductivity, surface_tension.  A unit name is
    checked when the units are given to a Fluid (UnitError)."""

    __slots__ = ("_units",)

    def __init__(self, system="SI", **quantities):
        self._units = _norvante.Units.system(system)
        for quantity, unit in quantities.items():
            self.set(quantity, unit)

    def set(self, quantity, unit):
        """Sets the unit of one quantity by its name; returns the Units."""
        self._units.set(quantity, unit)
        return self

    def name(self, quantity):
        """The unit name of one quantity ("Pa", "K", ...)."""
        return self._units.name(quantity)

    def as_dict(self):
        """The unit name of every quantity."""
        return {q: self._units.name(q) for q in _norvante.Units.quantities}

    def __eq__(self, other):
        return isinstance(other, Units) and self.as_dict() == other.as_dict()

    def __hash__(self):
        return hash(tuple(sorted(self.as_dict().items())))

    def __repr__(self):
        return "norvante.Units(%s)" % ", ".join("%s=%r" % kv for kv in self.as_dict().items())

    def __reduce__(self):
        return (_units_from_dict, (self.as_dict(),))


def _units_from_dict(names):
    return Units("SI", **names)


def _as_units(units):
    """A Units from a system name, a Units, or a dict of names per quantity
    (the rest SI base)."""
    if isinstance(units, Units):
        return units
    if isinstance(units, str):
        return Units(units)
    if isinstance(units, dict):
        return Units("SI", **units)
    raise TypeError("units: a unit system's name, a norvante.Units or a dict of unit names per quantity, "
                    "not %r" % (units,))


# ---------------------------------------------------------------- states

class State:
    """One state of a fluid, from ``Fluid.state``.

    Every value is in the units of the Fluid (SI base units, molar, unless it
    was given others): ``T`` [K], ``p`` [Pa], ``rho`` (molar density,
    mol/m3), ``v`` [m3/mol], ``u``, ``h``, ``a``, ``g`` [J/mol], ``s``,
    ``cv``, ``cp`` [J/mol-K], ``w`` (speed of sound, m/s), ``z`` (the
    compressibility factor), ``eta`` (viscosity, Pa-s), ``lambda_`` (thermal
    conductivity, W/m-K), ``sigma`` (surface tension, N/m).  The mass-based
    ``rho_mass`` [kg/m3], ``u_mass``, ``h_mass`` [J/kg], ``s_mass``,
    ``cv_mass``, ``cp_mass`` [J/kg-K] need a Fluid in the molar SI units of
    density, energy and entropy (mol/m3, J/mol, J/mol-K; UnitError if not).

    A property that has no value at the state (the heat capacities, speed of
    sound and transport properties of a two-phase state, the surface tension
    away from the saturated liquid, a property without a correlation) is
    None.  ``get(name)`` gives any of the 31 output variables by name, also
    None where undefined; ``value(name)`` raises UndefinedProperty instead.

    ``phase`` is "liquid", "vapor", "supercritical" or "two-phase";
    ``quality`` the vapour fraction (molar) of a two-phase state, None for a
    single phase; ``saturated`` is True on a saturation line; ``liquid`` and
    ``vapor`` are the saturated sides of a two-phase state (None otherwise).
    """

    __slots__ = ("_state", "_fluid")

    def __init__(self, state, fluid):
        self._state = state
        self._fluid = fluid

    def get(self, name):
        """Any output variable by name (an attribute name, or a library name
        such as "dpdt", "jt", "speed_of_sound"); None where undefined."""
        if name in _MASS_BASED:
            return getattr(self, name)
        return self._state.find(_variable(name))

    def value(self, name):
        """As ``get``, but UndefinedProperty where the variable has no value."""
        return self._state.get(_variable(name))

    def outside_correlation_range(self, name):
        """True when the viscosity, thermal conductivity or surface tension
        was computed outside the range of its correlation (an extrapolation)."""
        return self._state.outside_correlation_range(_variable(name))

    def _mass_based(self, name):
        variable, power = _MASS_BASED[name]
        self._fluid._check_molar_si(name)
        molar = self._state.find(_variable(variable))
        if molar is None:
            return None
        return molar * self._fluid.info.molar_mass ** power

    @property
    def phase(self):
        """"liquid", "vapor", "supercritical" or "two-phase"."""
        return self._state.phase

    @property
    def quality(self):
        """The vapour fraction (molar) of a two-phase state; None for a single phase."""
        return self._state.quality

    @property
    def saturated(self):
        """True for a saturated liquid or vapour, and for each side of a two-phase state."""
        return self._state.saturated

    @property
    def liquid(self):
        """The saturated liquid (bubble side for air) of a two-phase state; None otherwise."""
        side = self._state.liquid
        return None if side is None else State(side, self._fluid)

    @property
    def vapor(self):
        """The saturated vapour (dew side for air) of a two-phase state; None otherwise."""
        side = self._state.vapor
        return None if side is None else State(side, self._fluid)

    def __repr__(self):
        return "<norvante.State %s T=%r p=%r rho=%r>" % (self.phase, self.T, self.p, self.rho)


def _molar_property(attribute, doc):
    number = _variable(attribute)
    return property(lambda self: self._state.find(number), doc=doc)


def _mass_property(attribute, doc):
    return property(lambda self: self._mass_based(attribute), doc=doc)


for _name, _doc in [
        ("T", "Temperature [K]."), ("p", "Pressure [Pa]."), ("rho", "Molar density [mol/m3]."),
        ("v", "Molar volume [m3/mol]."), ("u", "Internal energy [J/mol]."), ("h", "Enthalpy [J/mol]."),
        ("s", "Entropy [J/mol-K]."), ("cv", "Isochoric heat capacity [J/mol-K]; None for a two-phase state."),
        ("cp", "Isobaric heat capacity [J/mol-K]; None for a two-phase state."),
        ("w", "Speed of sound [m/s]; None for a two-phase state."), ("z", "Compressibility factor P/(rho R T)."),
        ("a", "Helmholtz energy [J/mol]."), ("g", "Gibbs energy [J/mol]."),
        ("eta", "Viscosity [Pa-s]; None without a correlation."),
        ("lambda_", "Thermal conductivity [W/m-K]; None without a correlation."),
        ("sigma", "Surface tension [N/m] of a saturated liquid; None elsewhere.")]:
    setattr(State, _name, _molar_property(_name, _doc))
for _name, _doc in [
        ("rho_mass", "Mass density [kg/m3]."), ("u_mass", "Internal energy [J/kg]."),
        ("h_mass", "Enthalpy [J/kg]."), ("s_mass", "Entropy [J/kg-K]."),
        ("cv_mass", "Isochoric heat capacity [J/kg-K]."), ("cp_mass", "Isobaric heat capacity [J/kg-K].")]:
    setattr(State, _name, _mass_property(_name, _doc))
del _name, _doc


class Info:
    """What a fluid is and where its equations hold (``Fluid.info``):
    name, file, formula, aliases, molar_mass [kg/mol], gas_constant
    [J/mol-K], critical_temperature, critical_pressure, critical_density,
    triple_temperature, triple_pressure, min_temperature, max_temperature,
    max_pressure, max_density (in the Fluid's units), has_melting_line,
    has_transport, correlations (dicts) and references ((what, text))."""

    def __init__(self, fields):
        self.__dict__.update(fields)

    def as_dict(self):
        """The fields as a dict."""
        return dict(self.__dict__)

    def __repr__(self):
        return "<norvante.Info %s M=%r kg/mol Tc=%r>" % (self.name, self.molar_mass, self.critical_temperature)


# ---------------------------------------------------------------- fluids

class Fluid:
    """A fluid: its reference equation of state, correlations and range.

    ``Fluid(name, units="SI", ideal_gas=False)`` loads a shipped fluid by its
    file name, menu name or alias in any case ("nitrogen", "N2", "CO",
    "parahydrogen", ...) or a reference file by its path; FluidNotFound when
    there is none, FileError for a file that cannot be read.  ``units``: a
    unit system's name, a ``Units`` or a dict of unit names per quantity
    (see Units).  ``ideal_gas=True`` gives the states of the fluid's ideal
    gas.  A Fluid pickles (its name, units and ideal-gas mode), so it can be
    sent to other processes; it is loaded again there.
    """

    def __init__(self, name, units="SI", ideal_gas=False):
        self._name = str(name)
        self._units = _units_from_dict(_as_units(units).as_dict())  # a copy: later changes to `units` do not reach it
        self._core = _norvante.Fluid(self._name, self._units._units)
        self._core.ideal_gas = bool(ideal_gas)
        self._info = None

    @property
    def name(self):
        """The name the fluid was loaded by."""
        return self._name

    @property
    def info(self):
        """What the fluid is and its range (an ``Info``)."""
        if self._info is None:
            self._info = Info(self._core.info())
        return self._info

    @property
    def units(self):
        """The units of the values taken and returned (a ``Units``); set a
        system's name, a Units or a dict to change them."""
        return self._units

    @units.setter
    def units(self, units):
        units = _units_from_dict(_as_units(units).as_dict())
        self._core.units = units._units
        self._units = units
        self._info = None

    @property
    def ideal_gas(self):
        """Ideal-gas mode: the states of the fluid's ideal gas (no saturation)."""
        return self._core.ideal_gas

    @ideal_gas.setter
    def ideal_gas(self, on):
        self._core.ideal_gas = bool(on)

    def state(self, pair, a, b=None):
        """The state at the pair of values a, b [units of the Fluid].

        ``pair``: PT, PD, PH, PS, TD, TS, DH, DS (two values, in that order),
        TSAT, PSAT, DSAT (one value: a saturation temperature, pressure or
        density) or TX, PX (a saturation temperature or pressure and the
        vapour fraction, molar, 0 to 1).  OutOfRange or NoSolution (Solid)
        when they give no state."""
        if b is None and _norvante.input_value_count(pair) == 2:
            raise ValueError("%s takes two values" % pair)
        return State(self._core.state(pair, float(a), 0.0 if b is None else float(b)), self)

    def states(self, pair, a, b=None, props=("T", "rho", "cp"), threads=None):
        """Many states at once, computed on ``threads`` threads (default: every
        core) with the interpreter free meanwhile.

        ``a`` and ``b`` are array-likes or scalars, broadcast against each
        other (``b`` is left out for TSAT, PSAT and DSAT).  ``props`` names
        the properties (the attribute names of State, such as "T", "p",
        "rho", "h", "cp", "eta", "lambda_", "rho_mass", "h_mass", or the
        library's names such as "dpdt", "jt", "speed_of_sound"), and
        "phase" and "quality".  The result is a dict: one float64 array per
        property, NaN where the row has no state or the property no value
        there; "phase" an object array of phase names (None for a rejected
        row); "quality" NaN for a single phase; "status" an int32 array, 0
        for a state, else 1 + the kind of rejection (``status_message`` and
        ``STATUS`` give the kinds in words); "message" an object array with
        the library's message of each rejected row and None elsewhere.
        Arrays have the broadcast shape of a and b."""
        one_value = _norvante.input_value_count(pair) == 1
        if one_value and b is not None:
            raise ValueError("%s takes one value a row" % pair)
        if not one_value and b is None:
            raise ValueError("%s takes two values a row" % pair)
        given = [a] if one_value else [a, b]
        inputs = _np.broadcast_arrays(*(_np.asarray(x, dtype=_np.float64) for x in given))
        shape = inputs[0].shape
        flat = [_np.ascontiguousarray(x.reshape(-1)) for x in inputs]
        first = flat[0]
        second = None if one_value else flat[1]
        if isinstance(props, str):
            props = [props]
        numbers = []
        for name in props:
            if name in ("phase", "quality"):
                continue
            if name in _MASS_BASED:
                self._check_molar_si(name)
                name = _MASS_BASED[name][0]
            number = _variable(name)
            if number not in numbers:
                numbers.append(number)
        if threads is None:
            threads = 0
        elif int(threads) < 1:
            raise ValueError("threads: at least 1, not %r" % (threads,))
        raw = self._core.compute(pair, first, second, numbers, int(threads))
        columns = dict(zip(numbers, raw["values"]))
        out = {}
        for name in props:
            if name == "phase":
                out[name] = _PHASE_NAMES[raw["phase"]].reshape(shape)
            elif name == "quality":
                out[name] = raw["quality"].reshape(shape)
            elif name in _MASS_BASED:
                variable, power = _MASS_BASED[name]
                out[name] = (columns[_variable(variable)] * self.info.molar_mass ** power).reshape(shape)
            else:
                out[name] = columns[_variable(name)].reshape(shape)
        out["status"] = raw["status"].astype(_np.int32, copy=False).reshape(shape)
        message = _np.empty(first.shape[0], dtype=object)
        rows = raw["rejected_rows"]
        if rows:
            message[_np.asarray(rows, dtype=_np.intp)] = raw["messages"]
        out["message"] = message.reshape(shape)
        return out

    def _check_molar_si(self, name):
        names = self._units.as_dict()
        for quantity, unit in _MOLAR_SI.items():
            if names[quantity] != unit:
                raise UnitError("%s needs the fluid's %s in %s, not %s" % (name, quantity, unit, names[quantity]))

    def __eq__(self, other):
        if not isinstance(other, Fluid):
            return NotImplemented
        return (self.info.name == other.info.name and self.info.file == other.info.file
                and self._units == other._units and self.ideal_gas == other.ideal_gas)

    def __hash__(self):
        return hash((self.info.name, self.info.file, self.ideal_gas))

    def __reduce__(self):
        return (Fluid, (self._name, self._units, self.ideal_gas))

    def __repr__(self):
        return "norvante.Fluid(%r%s)" % (self._name, ", ideal_gas=True" if self.ideal_gas else "")


# The phase names by the library's phase numbers, the last for a row without
# a state (index -1).
_PHASE_NAMES = _np.array(list(_norvante.PHASE_NAMES) + [None], dtype=object)


# ---------------------------------------------------------------- one call

_CACHE = {}

# The one-letter names of the convenience call, with the variable each is.
_PROPS_NAMES = {"T": "t", "P": "p", "D": "d", "H": "h", "S": "s", "U": "u", "Q": "quality"}

# The input pairs of the convenience call by their two names, in any order.
_PAIRS = {
    frozenset("PT"): "PT", frozenset("PD"): "PD", frozenset("PH"): "PH", frozenset("PS"): "PS",
    frozenset("TD"): "TD", frozenset("TS"): "TS", frozenset("DH"): "DH", frozenset("DS"): "DS",
    frozenset("TQ"): "TX", frozenset("PQ"): "PX",
}


def props(output, name1, value1, name2, value2, fluid):
    """One property in one call, SI base units, molar:
    ``props("D", "T", 77, "P", 101325, "nitrogen")`` is the molar density
    [mol/m3] of nitrogen at 77 K and 101325 Pa.

    The inputs are two of T [K], P [Pa], D [mol/m3], H [J/mol], S [J/mol-K]
    and Q (the vapour fraction, with T or P), in any order.  The output is
    any name ``State.get`` takes ("T", "P", "D", "H", "cp", "w", "eta", ...,
    "phase", "quality").  The fluid is loaded once and kept."""
    first, second = name1.upper(), name2.upper()
    pair = _PAIRS.get(frozenset((first, second)))
    if pair is None or first == second:
        raise ValueError("no input pair of %r and %r: two of T, P, D, H, S, or Q with T or P" % (name1, name2))
    values = {first: value1, second: value2}
    a, b = values[pair[0]], values["Q" if pair[1] == "X" else pair[1]]
    key = str(fluid)
    f = _CACHE.get(key)
    if f is None:
        f = _CACHE[key] = Fluid(key)
    state = f.state(pair, a, b)
    if output == "phase":
        return state.phase
    if output.upper() == "Q" or output == "quality":
        return state.quality
    return state.get(_PROPS_NAMES.get(output, output))
