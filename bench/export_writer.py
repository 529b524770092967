"""What the export generators share: their command line and the writing of many stops."""

import argparse
import random


def arguments(description):
    """The output path, the number of stops and the seed; the random source for that seed."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("output")
    parser.add_argument("--stops", type=int, default=435000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--places", choices=["box", "britain"], default="box",
                        help="box: uniform over 50-58.5 N, 6 W-1.5 E (the default); britain: "
                             "the towns and land of Great Britain, with stop types of every kind")
    args = parser.parse_args()
    return args, random.Random(args.seed)


def write_stops(out, stop, count, rng):
    """Writes stop(i, rng) for i from 1 to count, 5,000 stops a write."""
    chunk = []
    for i in range(1, count + 1):
        chunk.append(stop(i, rng))
        if len(chunk) == 5000:
            out.write("".join(chunk))
            chunk.clear()
    out.write("".join(chunk))
