"""Fluid states over a Dask cluster of two worker processes on loopback.

Every test starts its own LocalCluster, so a worker killed in one test
cannot change another. Each result is compared bit for bit with one serial
``Fluid.states`` call over the same rows.
"""

import os
import signal
import unittest

import numpy as np
import pandas as pd

import dask.array as da
import dask.dataframe as dd
import distributed
from dask.utils import stringify

import norvante
import norvante.dask

ROWS = 100_000
PARTITIONS = 40
PROPS = ["rho", "h", "s", "cp", "w"]
# Seconds a cluster computation may take before the test fails rather than
# hang (the work itself takes a few seconds).
TIMEOUT = 180
# Independent (p, T) states of nitrogen: density and speed of sound.
REFERENCE = os.path.join(
    os.environ.get("NORVANTE_TEST_DATA",
                   os.path.join(os.path.dirname(__file__), "..", "data")),
    "dask", "nitrogen_pt.tsv")


def pt_inputs():
    """Return (p in Pa, T in K) for ROWS nitrogen states, some of them bad.

    The good rows cover gas, liquid and supercritical states between
    0.1 and 20 MPa and 70 and 570 K. Every 1000th row has a negative
    pressure and every 1000th (offset 500) a NaN temperature: those rows
    must come back NaN with a non-zero status.
    """
    i = np.arange(ROWS)
    p = 1.0e5 + ((i * 7919) % 1990) * 1.0e4
    T = 70.0 + (i % 1001) * 0.5
    p[::1000] = -1.0
    T[500::1000] = np.nan
    return p, T


def bad_rows():
    """Return a boolean mask of the rows pt_inputs made bad."""
    mask = np.zeros(ROWS, dtype=bool)
    mask[::1000] = True
    mask[500::1000] = True
    return mask


def assert_bitwise_equal(test, got, want, name):
    """Fail unless two float64 arrays hold the same bits (NaN where NaN)."""
    got = np.ascontiguousarray(got, dtype=np.float64)
    want = np.ascontiguousarray(want, dtype=np.float64)
    test.assertEqual(got.shape, want.shape, name)
    differ = got.view(np.int64) != want.view(np.int64)
    if differ.any():
        first = int(np.flatnonzero(differ)[0])
        test.fail(f"{name}: {int(differ.sum())} rows differ, first row "
                  f"{first}: {got[first]!r} != {want[first]!r}")


class KillAfterPartitions(distributed.diagnostics.plugin.SchedulerPlugin):
    """Scheduler plugin: kill a worker process once partitions finish.

    When the ``after``-th partition of ``keys`` reaches memory, the worker
    process holding it is killed with SIGKILL, so a finished partition is
    lost while the others are still queued or running. It records how many
    partitions had finished then and how often each key reached memory.
    """

    def __init__(self, cluster, keys, after):
        self.cluster = cluster
        self.keys = {stringify(key) for key in keys}
        self.after = after
        self.finished = {}
        self.killed_pid = None
        self.finished_at_kill = None
        self.error = None

    def transition(self, key, start, finish, *args, **kwargs):
        if finish != "memory" or stringify(key) not in self.keys:
            return
        self.finished[key] = self.finished.get(key, 0) + 1
        if self.killed_pid is None and len(self.finished) == self.after:
            try:
                self._kill_holder_of(key)
            except Exception as error:  # the scheduler would only log it
                self.error = error

    def _kill_holder_of(self, key):
        task = self.cluster.scheduler.tasks[key]
        holders = {ws.address for ws in task.who_has}
        for nanny in self.cluster.workers.values():
            if nanny.worker_address in holders:
                pid = nanny.process.process.pid
                self.finished_at_kill = len(self.finished)
                os.kill(pid, signal.SIGKILL)
                self.killed_pid = pid
                return
        raise RuntimeError(f"no worker process holds {key}")


class DaskClusterStates(unittest.TestCase):
    """norvante.dask on a LocalCluster of two worker processes."""

    @classmethod
    def setUpClass(cls):
        cls.fluid = norvante.Fluid("nitrogen")
        cls.p, cls.T = pt_inputs()
        cls.serial = cls.fluid.states("PT", cls.p, cls.T,
                                      props=PROPS + ["phase"])

    def setUp(self):
        self.cluster = distributed.LocalCluster(
            n_workers=2, threads_per_worker=1, processes=True,
            host="127.0.0.1", dashboard_address=None)
        self.client = distributed.Client(self.cluster)

    def tearDown(self):
        self.client.close()
        self.cluster.close()

    def frame(self):
        """Return the inputs as a Dask DataFrame with an extra label column."""
        table = pd.DataFrame({"label": np.arange(ROWS) % 7,
                              "p": self.p, "T": self.T},
                             index=np.arange(ROWS) * 3)
        return dd.from_pandas(table, npartitions=PARTITIONS)

    def check_frame(self, got):
        """Check a computed frame against the serial result, row for row."""
        self.assertEqual(list(got.columns),
                         ["label", "p", "T"] + PROPS + ["phase", "status"])
        np.testing.assert_array_equal(got.index.to_numpy(),
                                      np.arange(ROWS) * 3)
        assert_bitwise_equal(self, got["p"], self.p, "p")
        assert_bitwise_equal(self, got["T"], self.T, "T")
        for name in PROPS:
            assert_bitwise_equal(self, got[name], self.serial[name], name)
        np.testing.assert_array_equal(got["phase"].to_numpy(),
                                      self.serial["phase"])
        self.assertEqual(got["status"].dtype, self.serial["status"].dtype)
        np.testing.assert_array_equal(got["status"].to_numpy(),
                                      self.serial["status"])
        # The bad rows are there, rejected; the others computed.
        bad = bad_rows()
        self.assertTrue((got["status"].to_numpy()[bad] != 0).all())
        self.assertTrue(np.isnan(got["rho"].to_numpy()[bad]).all())
        self.assertTrue((got["status"].to_numpy()[~bad] == 0).all())

    def test_frame_gives_the_serial_result_and_loads_the_fluid_once(self):
        result = norvante.dask.states(self.fluid, "PT", self.frame(),
                                      a="p", b="T", props=PROPS + ["phase"],
                                      threads=1, messages=True)
        got = self.client.compute(result).result(timeout=TIMEOUT)
        self.check_frame(got.drop(columns="message"))
        # The library's message for each rejected row, None elsewhere.
        np.testing.assert_array_equal(got["message"].to_numpy(),
                                      self.serial["message"])
        bad = bad_rows()
        self.assertTrue(all(isinstance(m, str) and m
                            for m in got["message"].to_numpy()[bad]))
        # Both workers computed partitions, and each loaded the fluid once.
        loaded = self.client.run(norvante.dask.loaded_fluids)
        self.assertEqual(sorted(loaded.values()), [1, 1])

    def test_frame_gives_the_reference_values(self):
        table = pd.read_csv(REFERENCE, sep="\t")
        # The reference's MPa and mol/dm3; the fluid's Pa and mol/m3.
        rows = pd.DataFrame({"p": table["P_MPa"] * 1.0e6, "T": table["T_K"]})
        result = norvante.dask.states(self.fluid, "PT",
                                      dd.from_pandas(rows, npartitions=2),
                                      a="p", b="T", props=["rho", "w"])
        got = self.client.compute(result).result(timeout=TIMEOUT)
        np.testing.assert_array_equal(got["status"].to_numpy(), 0)
        np.testing.assert_allclose(got["rho"], table["D_mol_dm3"] * 1.0e3,
                                   rtol=1e-9, atol=0)
        np.testing.assert_allclose(got["w"], table["W"], rtol=1e-9, atol=0)

    def test_one_value_pair_gives_the_serial_result(self):
        # Saturation states from the temperature alone (b left out).
        T = np.linspace(64.0, 126.0, 2001)
        T[::250] = 20.0  # below the triple point: rejected
        frame = dd.from_pandas(pd.DataFrame({"T": T}), npartitions=7)
        result = norvante.dask.states(self.fluid, "TSAT", frame, a="T",
                                      props=["p", "rho", "quality"])
        got = self.client.compute(result).result(timeout=TIMEOUT)
        want = self.fluid.states("TSAT", T, props=["p", "rho", "quality"])
        for name in ("p", "rho", "quality"):
            assert_bitwise_equal(self, got[name], want[name], name)
        np.testing.assert_array_equal(got["status"].to_numpy(), want["status"])
        self.assertTrue((want["status"][::250] != 0).all())

    def test_arrays_give_the_serial_result(self):
        shape = (400, 250)
        p = da.from_array(self.p.reshape(shape), chunks=(50, 125))
        # Other chunks for T: the blocks are paired up before computing.
        T = da.from_array(self.T.reshape(shape), chunks=(100, 250))
        result = norvante.dask.array_states(self.fluid, "PT", p, T,
                                            props=PROPS, threads=1)
        self.assertEqual(sorted(result), sorted(PROPS + ["status"]))
        got = self.client.compute(result).result(timeout=TIMEOUT)
        for name in PROPS:
            self.assertEqual(got[name].shape, shape)
            assert_bitwise_equal(self, got[name].reshape(-1),
                                 self.serial[name], name)
        self.assertEqual(got["status"].dtype, self.serial["status"].dtype)
        np.testing.assert_array_equal(got["status"].reshape(-1),
                                      self.serial["status"])

    def test_a_worker_killed_midway_still_gives_the_full_result(self):
        result = norvante.dask.states(self.fluid, "PT", self.frame(),
                                      a="p", b="T", props=PROPS + ["phase"],
                                      threads=1)
        killer = KillAfterPartitions(self.cluster, result.__dask_keys__(),
                                     after=3)
        self.cluster.scheduler.add_plugin(killer)
        got = self.client.compute(result).result(timeout=TIMEOUT)
        self.assertIsNone(killer.error)
        self.assertIsNotNone(killer.killed_pid, "no worker was killed")
        self.assertLess(killer.finished_at_kill, PARTITIONS)
        # The killed worker's finished partition was computed again.
        self.assertGreater(sum(killer.finished.values()), PARTITIONS)
        self.check_frame(got)


class DaskArguments(unittest.TestCase):
    """Arguments refused before any graph is built."""

    def test_refused_arguments(self):
        fluid = norvante.Fluid("nitrogen")
        frame = dd.from_pandas(pd.DataFrame({"p": [1.0e5], "T": [300.0],
                                             "rho": [0.0]}), npartitions=1)
        cases = [
            (KeyError, dict(a="P", b="T", props=["h"])),
            (KeyError, dict(a="p", b="temperature", props=["h"])),
            (ValueError, dict(a="p", b="T", props=["rho"])),
            (ValueError, dict(a="p", b="T", props=["status"])),
            (ValueError, dict(a="p", b="T", props=[])),
            (ValueError, dict(a="p", b="T", props=["message"])),
        ]
        for error, kwargs in cases:
            with self.subTest(**kwargs):
                with self.assertRaises(error):
                    norvante.dask.states(fluid, "PT", frame, **kwargs)
        array_cases = [
            (da.ones(5), ["h"]),        # shapes differ
            (da.ones(4), ["h", "phase"]),  # not a number
        ]
        for b, props in array_cases:
            with self.subTest(props=props, b=b.shape):
                with self.assertRaises(ValueError):
                    norvante.dask.array_states(fluid, "PT", da.ones(4), b,
                                               props=props)


if __name__ == "__main__":
    unittest.main()
