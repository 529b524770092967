#!/usr/bin/env python3
"""Writes a national-size NaPTAN-like export: one <Stop> block per stop with the fields the
import reads among the many it skips, about 690 bytes a stop as in the real export."""

from export_writer import arguments, write_stops

TOWNS = ["Glasgow", "Leeds", "Bristol", "Norwich", "Derby", "York", "Bath", "Perth", "Truro", "Hull"]
STREETS = ["High Street", "Station Road", "Main Road", "Church Lane", "Park Avenue", "Mill Road",
           "London Road", "Victoria Street", "Queens Road", "New Street"]
NAMES = ["Church", "Post Office", "Station", "School", "Bus Station", "Market Place", "Park",
         "Hospital", "Library", "Town Hall", "Green", "Cross"]


def stop(i, rng):
    street = rng.choice(STREETS)
    common = street if i % 7 == 0 else f"{rng.choice(NAMES)} {i % 97}"
    lat = 50.0 + rng.random() * 8.5
    lon = -6.0 + rng.random() * 7.5
    town = rng.choice(TOWNS)
    return (
        "<Stop>\n"
        # The first three digits stand for one of 150 administrative areas, as in the real codes.
        f"  <AtcoCode>{i % 150 + 10:03d}{i:09d}</AtcoCode>\n"
        f"  <NaptanCode>{i % 100000000:08d}</NaptanCode>\n"
        f"  <CommonName>{common}</CommonName>\n"
        "  <Landmark>Opposite</Landmark>\n"
        f"  <Street>{street}</Street>\n"
        f"  <Indicator>Stop {i % 40}</Indicator>\n"
        f"  <NptgLocalityCode>E{i % 1000000:07d}</NptgLocalityCode>\n"
        f"  <LocalityName>{town} Centre</LocalityName>\n"
        f"  <ParentLocalityName>{town}</ParentLocalityName>\n"
        f"  <Town>{town}</Town>\n"
        f"  <GridType>U</GridType><Easting>{int(lon * 1e5) % 700000}</Easting>"
        f"<Northing>{int(lat * 1e5) % 1200000}</Northing>\n"
        f"  <Lon>{lon:.6f}</Lon>\n"
        f"  <Lat>{lat:.6f}</Lat>\n"
        "  <StopType>BCT</StopType><BusStopType>MKD</BusStopType><TimingStatus>OTH</TimingStatus>\n"
        "  <CreationDateTime>2004-03-09T00:00:00</CreationDateTime>"
        "<ModificationDateTime>2023-11-17T09:20:41</ModificationDateTime>\n"
        "</Stop>\n"
    )


def main():
    args, rng = arguments(__doc__)
    with open(args.output, "w", encoding="ascii", newline="\n") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n<NaPTAN>\n<StopPoints>\n')
        write_stops(out, stop, args.stops, rng)
        out.write("</StopPoints>\n</NaPTAN>\n")


if __name__ == "__main__":
    main()
