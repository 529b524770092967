#!/usr/bin/env python3
"""Writes a national-size NaPTAN CSV export (Stops.csv) with the 43 columns of the DfT's
download, in its order, its texts in double quotes, with CR LF line ends (about 345 bytes a
stop): most stops carry both
the grid reference and longitude and latitude, a few only the grid reference (British and
Irish), a few are inactive or of the older status codes, and some names hold commas, quotes or
a line break and are quoted. The stops are those of generate_naptan2.py in kind and share."""

from export_writer import arguments, write_stops

COLUMNS = (
    "ATCOCode,NaptanCode,PlateCode,CleardownCode,CommonName,CommonNameLang,ShortCommonName,"
    "ShortCommonNameLang,Landmark,LandmarkLang,Street,StreetLang,Crossing,CrossingLang,"
    "Indicator,IndicatorLang,Bearing,NptgLocalityCode,LocalityName,ParentLocalityName,"
    "GrandParentLocalityName,Town,TownLang,Suburb,SuburbLang,LocalityCentre,GridType,Easting,"
    "Northing,Longitude,Latitude,StopType,BusStopType,TimingStatus,DefaultWaitTime,Notes,"
    "NotesLang,AdministrativeAreaCode,CreationDateTime,ModificationDateTime,RevisionNumber,"
    "Modification,Status")

TOWNS = ["Glasgow", "Leeds", "Bristol", "Norwich", "Derby", "York", "Bath", "Perth", "Truro", "Hull"]
STREETS = ["High Street", "Station Road", "Main Road", "Church Lane", "Park Avenue", "Mill Road",
           "London Road", "Victoria Street", "Queens Road", "New Street"]
NAMES = ["Church", "Post Office", "Station", "School", "Bus Station", "Market Place", "Park",
         "Hospital", "Library", "Town Hall", "Green", "Cross"]
GRID_ONLY_EVERY = 10007   # about 43 stops
IRISH_EVERY = 3           # of the grid-only stops
INACTIVE_EVERY = 5003     # about 87 stops
OLD_STATUS_EVERY = 7001   # "act", "del" or "pen"
QUOTED_EVERY = 61         # a common name with a comma and quotes
LINE_BREAK_EVERY = 20011  # a landmark over two lines


def quoted(text):
    return '"' + text.replace('"', '""') + '"'


def stop(i, rng):
    street = rng.choice(STREETS)
    common = street if i % 7 == 0 else f"{rng.choice(NAMES)} {i % 97}"
    if i % QUOTED_EVERY == 0:
        common = quoted(f'{common}, "The {rng.choice(NAMES)}"')
    landmark = quoted("Opposite\r\nthe church") if i % LINE_BREAK_EVERY == 0 else "Opposite"
    town = rng.choice(TOWNS)
    lat = 50.0 + rng.random() * 8.5
    lon = -6.0 + rng.random() * 7.5
    grid, easting, northing = "U", 100000 + int(rng.random() * 500000), 10000 + int(
        rng.random() * 900000)
    longitude, latitude = f"{lon:.6f}", f"{lat:.6f}"
    if i % GRID_ONLY_EVERY == 0:
        longitude = latitude = ""
        if (i // GRID_ONLY_EVERY) % IRISH_EVERY == 0:
            grid, easting, northing = "I", 200000 + i % 150000, 200000 + i % 250000
    status = "active"
    if i % INACTIVE_EVERY == 0:
        status = "inactive"
    elif i % OLD_STATUS_EVERY == 0:
        status = ("act", "del", "pen")[(i // OLD_STATUS_EVERY) % 3]
    if not common.startswith('"'):
        common = quoted(common)
    if not landmark.startswith('"'):
        landmark = quoted(landmark)
    short = quoted(common.strip('"')[:20])
    fields = [
        quoted(f"{i:012d}"), quoted(f"{i % 100000000:08d}"), "", "", common, "en", short, "en",
        landmark, "en", quoted(street), "en", quoted(rng.choice(STREETS)), "en",
        quoted(f"Stop {i % 40}"), "en", rng.choice("NESW"), quoted(f"E{i % 1000000:07d}"),
        quoted(f"{town} {rng.choice(NAMES)}"), quoted(town), "", quoted(town), "en", "", "", "0",
        grid, str(easting), str(northing), longitude, latitude, "BCT", "MKD", "OTH", "",
        quoted(f"Shelter, timetable case; near {rng.choice(NAMES)} ({town})"), "en",
        quoted(f"{i % 150:03d}"), "2004-03-09T00:00:00", "2023-11-17T09:20:41", "3", "revise",
        status]
    return ",".join(fields) + "\r\n"


def main():
    args, rng = arguments(__doc__)
    with open(args.output, "w", encoding="utf-8", newline="") as out:
        out.write(COLUMNS + "\r\n")
        write_stops(out, stop, args.stops, rng)


if __name__ == "__main__":
    main()
