#!/usr/bin/python3
"""A million nitrogen states on a Dask cluster.

Starts a LocalCluster of two worker processes on loopback, builds 10^6
(p, T) rows of nitrogen on the workers (0.1 to 20 MPa, 70 to 1000 K),
computes their density, enthalpy (per kilogram) and speed of sound through
norvante.dask, and prints the time taken and a few rows.

Run it with norvante importable (installed, or PYTHONPATH at the build
tree's python/ folder). To use a cluster of other machines instead, give
the scheduler's address: dask_million_states.py tcp://scheduler:8786
"""

import os
import sys
import time

import dask.array as da
import dask.dataframe as dd
import distributed

import norvante
import norvante.dask

ROWS = 1_000_000
PARTITIONS = 20
WORKERS = 2


def pt_frame():
    """Return a Dask DataFrame of ROWS (p in Pa, T in K) rows.

    The rows are made on the workers from their row numbers, so no data
    travels from this process: p steps through 0.1..20 MPa, T through
    70..1000 K, on a grid that mixes liquid, gas and supercritical states.
    """
    i = da.arange(ROWS, chunks=ROWS // PARTITIONS, dtype="int64")
    p = 1.0e5 + (i % 1000) * (19.9e6 / 999)
    T = 70.0 + (i // 1000) * (930.0 / 999)
    return dd.from_dask_array(da.stack([p, T], axis=1), columns=["p", "T"])


def main(argv):
    fluid = norvante.Fluid("nitrogen")
    if len(argv) > 1:
        cluster = None
        client = distributed.Client(argv[1])
        threads = None  # each worker machine's own cores
    else:
        cluster = distributed.LocalCluster(
            n_workers=WORKERS, threads_per_worker=1, processes=True,
            host="127.0.0.1", dashboard_address=None)
        client = distributed.Client(cluster)
        # The workers share this machine's cores.
        threads = max(1, len(os.sched_getaffinity(0)) // WORKERS)
    try:
        start = time.perf_counter()
        frame = norvante.dask.states(fluid, "PT", pt_frame(), a="p", b="T",
                                     props=["rho_mass", "h_mass", "w"], threads=threads)
        result = client.compute(frame).result()
        seconds = time.perf_counter() - start
    finally:
        client.close()
        if cluster is not None:
            cluster.close()

    rejected = int((result["status"] != 0).sum())
    print(f"{len(result)} states of nitrogen in {seconds:.2f} s "
          f"({len(result) / seconds:.0f} states/s), {rejected} rejected")
    print(f"{'p/Pa':>12} {'T/K':>10} {'rho/(kg/m3)':>14} {'h/(J/kg)':>14} "
          f"{'w/(m/s)':>10}")
    for row in (0, 1000 * 10 + 999, 1000 * 500 + 500, ROWS - 1):
        r = result.iloc[row]
        print(f"{r['p']:12.1f} {r['T']:10.3f} {r['rho_mass']:14.6f} "
              f"{r['h_mass']:14.3f} {r['w']:10.3f}")
    return 0 if rejected == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
