#!/usr/bin/python3
"""Fluid.states of the Python module against the command line's batch
`norvante calc`, on the same rows and the same number of threads.

10^6 nitrogen P,T rows over the whole range (pressures log-uniform from
1 kPa to 1000 MPa, temperatures uniform from 64 K to 1000 K; the solid and
out-of-range rows are rejected alike on both paths), in SI base units, the
command line's default properties (T, P, D, H, S, Cv, Cp, W) on both.
The Python side is timed from the arrays in to the dict of arrays out; the
command line from its start to its end, reading the rows from a CSV file
and writing its CSV to /dev/null.  Prints both rates and the ratio
python / command line.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_states_bench.py [--build build]
        [--rows 1000000] [--threads N] [--repeat 2]

Not run by the tests.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))


def rows(n):
    random = np.random.default_rng(20261222)
    p = np.exp(random.uniform(np.log(1e3), np.log(1e9), n))  # Pa
    T = random.uniform(64.0, 1000.0, n)  # K
    return p, T


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"), help="the build folder")
    parser.add_argument("--rows", type=int, default=1000000)
    parser.add_argument("--threads", type=int, default=os.cpu_count())
    parser.add_argument("--repeat", type=int, default=2, help="runs of each; the best is shown")
    args = parser.parse_args()

    sys.path.insert(0, os.path.join(args.build, "python"))
    import norvante

    program = os.path.join(args.build, "norvante")
    p, T = rows(args.rows)
    n2 = norvante.Fluid("nitrogen")
    props = ["T", "p", "rho", "h", "s", "cv", "cp", "w"]

    with tempfile.TemporaryDirectory() as work:
        csv = os.path.join(work, "rows.csv")
        with open(csv, "w") as f:
            f.write("P,T\n")
            for pi, Ti in zip(p.tolist(), T.tolist()):
                f.write("%r,%r\n" % (pi, Ti))
        command = [program, "calc", "nitrogen", "PT", "--input", csv, "--output", os.devnull, "--units",
                   "si-base", "--props", "T,P,D,H,S,Cv,Cp,W", "--threads", str(args.threads), "--quiet"]

        python_best = cli_best = float("inf")
        for _ in range(args.repeat):
            start = time.perf_counter()
            result = n2.states("PT", p, T, props=props, threads=args.threads)
            python_best = min(python_best, time.perf_counter() - start)

            start = time.perf_counter()
            done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            cli_best = min(cli_best, time.perf_counter() - start)
            if done.returncode not in (0, 1):  # 1: some rows rejected
                sys.exit("the command line failed (%d): %s" % (done.returncode, done.stderr.decode()))

    ok = int((result["status"] == 0).sum())
    python_rate = args.rows / python_best
    cli_rate = args.rows / cli_best
    print("rows %d (%d with a state), threads %d, best of %d" % (args.rows, ok, args.threads, args.repeat))
    print("python Fluid.states   %8.3f s  %12.0f rows/s" % (python_best, python_rate))
    print("command line calc     %8.3f s  %12.0f rows/s" % (cli_best, cli_rate))
    print("python / command line %8.3f" % (python_rate / cli_rate))


if __name__ == "__main__":
    main()
