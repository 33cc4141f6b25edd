"""Fluid states over Dask collections.

The functions here spread ``Fluid.states`` over the partitions of a Dask
DataFrame or the blocks of Dask Arrays. Each partition is computed by one
call of ``Fluid.states`` on the worker that holds it, and the results come
back as new columns (or arrays) in the order of the input rows.

The fluid travels to the workers as its pickle (its name, units and
ideal-gas mode, not its data); each worker process loads the fluid from
its own installed fluid files the first time a partition needs it and
keeps it for the partitions after that, so a worker loads a fluid once
however many partitions it computes.

The same code runs on a LocalCluster or against a scheduler on other
machines: norvante must be installed on every worker.
"""

import pickle

import numpy as np
import pandas as pd

import dask.array as da
import dask.dataframe as dd

__all__ = ["states", "array_states", "loaded_fluids"]

# Fluids loaded in this process, keyed by their pickle: a worker unpickles
# (and so reads the fluid files) once per fluid, not once per partition.
_loaded = {}

_STATUS = "status"
# Fluid.states' status codes: 0 for a state, else 1 + the kind of rejection.
_STATUS_DTYPE = np.int32
# The one property that is not a number: the phase's name (None when
# rejected), an object column.
_PHASE = "phase"
# The library's message of each rejected row (None elsewhere).
_MESSAGE = "message"


def _fluid_from(blob):
    """Return the fluid pickled in ``blob``, loading it on first use."""
    fluid = _loaded.get(blob)
    if fluid is None:
        fluid = pickle.loads(blob)
        _loaded[blob] = fluid
    return fluid


def loaded_fluids():
    """Return how many distinct fluids this process has loaded for Dask work.

    Run it on the workers (``client.run(norvante.dask.loaded_fluids)``) to
    see that each loaded a fluid once.
    """
    return len(_loaded)


def _checked_props(props):
    """Return ``props`` as a list of names, refusing the status name."""
    names = list(props)
    if not names:
        raise ValueError("props must name at least one property")
    for reserved in (_STATUS, _MESSAGE):
        if reserved in names:
            raise ValueError(f"'{reserved}' is not a property; the status "
                             "always comes back, the messages on request")
    return names


def _dtype_of(name):
    """Return the dtype of column ``name`` of the result."""
    if name in (_PHASE, _MESSAGE):
        return np.dtype(object)
    return np.dtype(np.float64)


def _block_states(blob, pair, a, b, props, threads):
    """Compute the states of one block of flat float64 inputs.

    Returns ``Fluid.states``' dict. An empty block gives empty arrays
    without calling the library.
    """
    if a.size == 0:
        empty = {name: np.empty(0, dtype=_dtype_of(name))
                 for name in props + [_MESSAGE]}
        empty[_STATUS] = np.empty(0, dtype=_STATUS_DTYPE)
        return empty
    return _fluid_from(blob).states(pair, a, b, props=props, threads=threads)


def _frame_partition(part, blob, pair, a, b, props, threads, messages):
    """Add the state columns to one pandas partition (rows kept in order)."""
    a_values = part[a].to_numpy(dtype=np.float64)
    b_values = None if b is None else part[b].to_numpy(dtype=np.float64)
    result = _block_states(blob, pair, a_values, b_values, props, threads)
    out = part.copy(deep=False)
    for name in props:
        out[name] = np.asarray(result[name], dtype=_dtype_of(name))
    out[_STATUS] = np.asarray(result[_STATUS], dtype=_STATUS_DTYPE)
    if messages:
        out[_MESSAGE] = np.asarray(result[_MESSAGE], dtype=object)
    return out


def states(fluid, pair, frame, a, b=None, props=("T", "rho"), threads=None,
           messages=False):
    """Compute fluid states for every row of a Dask DataFrame.

    Parameters
    ----------
    fluid : norvante.Fluid
        The fluid; it is pickled into the graph and loaded once per worker.
    pair : str
        The input pair, as for ``Fluid.states`` (e.g. ``"PT"``, ``"PH"``).
    frame : dask.dataframe.DataFrame
        The input rows.
    a, b : str
        The names of the columns holding the first and second input of the
        pair, in the fluid's units; ``b`` is None for a one-input pair.
    props : sequence of str
        The properties to compute, by ``Fluid.states``' names; each becomes
        a float64 column ("phase" an object column of phase names).
    threads : int or None
        Threads for each partition's ``Fluid.states`` call (None: all cores
        of the worker's machine; give fewer when several workers share one).
    messages : bool
        Also return a ``message`` column: the library's message for each
        rejected row, None for the others.

    Returns
    -------
    dask.dataframe.DataFrame
        The input columns, then one column per property in ``props``, an
        int32 ``status`` column (0 for a computed row; rejected rows hold
        NaN properties and their status code) and, when asked for, the
        ``message`` column; rows in input order.
    """
    names = _checked_props(props)
    inputs = [a] if b is None else [a, b]
    for column in inputs:
        if column not in frame.columns:
            raise KeyError(f"no column {column!r} in the frame")
    added = names + [_STATUS] + ([_MESSAGE] if messages else [])
    clashes = [name for name in added if name in frame.columns]
    if clashes:
        raise ValueError(f"the frame already has columns {clashes}")

    meta = frame._meta.copy()
    for name in names:
        meta[name] = pd.Series(dtype=_dtype_of(name))
    meta[_STATUS] = pd.Series(dtype=_STATUS_DTYPE)
    if messages:
        meta[_MESSAGE] = pd.Series(dtype=object)

    blob = pickle.dumps(fluid)
    return frame.map_partitions(
        _frame_partition, blob, pair, a, b, names, threads, bool(messages),
        meta=meta)


def _array_block(a, b, blob, pair, props, threads):
    """Compute one block of arrays; the properties and status stacked last."""
    shape = a.shape
    a_flat = np.ascontiguousarray(a, dtype=np.float64).reshape(-1)
    b_flat = None
    if b is not None:
        b_flat = np.ascontiguousarray(b, dtype=np.float64).reshape(-1)
    result = _block_states(blob, pair, a_flat, b_flat, props, threads)
    stacked = np.empty(shape + (len(props) + 1,), dtype=np.float64)
    for i, name in enumerate(props):
        stacked[..., i] = np.asarray(result[name], dtype=np.float64).reshape(shape)
    # Status codes are small integers: exact in a float64 on the way back.
    stacked[..., len(props)] = np.asarray(result[_STATUS]).reshape(shape)
    return stacked


def array_states(fluid, pair, a, b=None, props=("T", "rho"), threads=None):
    """Compute fluid states for every element of Dask Arrays.

    Parameters
    ----------
    fluid : norvante.Fluid
        The fluid; it is pickled into the graph and loaded once per worker.
    pair : str
        The input pair, as for ``Fluid.states``.
    a, b : dask.array.Array
        The first and second inputs of the pair, in the fluid's units, of
        one shape (``b`` is rechunked to ``a``'s chunks); ``b`` is None for
        a one-input pair.
    props : sequence of str
        The properties to compute, by ``Fluid.states``' names (numbers
        only: not "phase").
    threads : int or None
        Threads for each block's ``Fluid.states`` call (None: all cores).

    Returns
    -------
    dict
        ``{prop: float64 Dask Array}`` for each name in ``props`` and
        ``"status"``: an int32 Dask Array, each of the input's shape and
        chunks. Each block is computed once, for all the properties.
    """
    names = _checked_props(props)
    if _PHASE in names:
        raise ValueError("array_states computes numbers only; "
                         "use states on a DataFrame for the phase")
    a = da.asarray(a)
    if b is not None:
        b = da.asarray(b)
        if b.shape != a.shape:
            raise ValueError(f"a has shape {a.shape}, b has shape {b.shape}")
        # One block of b for each block of a, so the blocks pair row by row.
        b = b.rechunk(a.chunks)
    blob = pickle.dumps(fluid)
    width = len(names) + 1
    stacked = da.map_blocks(
        _array_block, a, b, blob, pair, names, threads,
        new_axis=a.ndim, chunks=a.chunks + ((width,),), dtype=np.float64,
        meta=np.empty((0,) * (a.ndim + 1), dtype=np.float64))
    out = {name: stacked[..., i] for i, name in enumerate(names)}
    out[_STATUS] = stacked[..., len(names)].astype(_STATUS_DTYPE)
    return out
