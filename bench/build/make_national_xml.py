#!/usr/bin/env python3
"""Writes a NaPTAN-like export of national size (435,000 stops by default) with the fields
the import takes, spread over Great Britain, for timing Create IMG."""
import random
import sys

NAMES = ["Church", "Station", "School", "Post Office", "Market Place", "Hospital", "Park",
         "Library", "Green", "Cross", "Bus Station", "Town Hall"]
STREETS = ["High Street", "Main Road", "Station Road", "Church Lane", "Mill Road", "New Street"]


def main():
    output = sys.argv[1]
    stops = int(sys.argv[2]) if len(sys.argv) > 2 else 435000
    rng = random.Random(13)
    with open(output, "w", encoding="ascii", newline="\n") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n<NaPTAN>\n <StopPoints>\n')
        for i in range(1, stops + 1):
            out.write(
                f"  <Stop>\n   <AtcoCode>{i:012d}</AtcoCode>\n"
                f"   <CommonName>{rng.choice(NAMES)} {i % 211}</CommonName>\n"
                f"   <Street>{rng.choice(STREETS)}</Street>\n"
                f"   <Lon>{-6.0 + rng.random() * 7.7:.6f}</Lon>\n"
                f"   <Lat>{50.0 + rng.random() * 8.6:.6f}</Lat>\n"
                "   <StopType>BCT</StopType>\n  </Stop>\n")
        out.write(" </StopPoints>\n</NaPTAN>\n")


if __name__ == "__main__":
    main()
