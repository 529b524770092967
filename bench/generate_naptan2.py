#!/usr/bin/env python3
"""Writes a national-size NaPTAN 2.x export: a NaPTAN document in the default namespace with
one StopPoint per stop, laid out and indented as the published files are (about 1,300 bytes a
stop), then a StopAreas section. Most stops carry their coordinates in
Place/Location/Translation, every third directly under Location; a few have only a grid
reference (British and Irish), a few are inactive, some have Welsh alternative names."""

import britain_places
from export_writer import arguments, write_stops

TOWNS = ["Glasgow", "Leeds", "Bristol", "Norwich", "Derby", "York", "Bath", "Perth", "Truro", "Hull"]
STREETS = ["High Street", "Station Road", "Main Road", "Church Lane", "Park Avenue", "Mill Road",
           "London Road", "Victoria Street", "Queens Road", "New Street"]
NAMES = ["Church", "Post Office", "Station", "School", "Bus Station", "Market Place", "Park",
         "Hospital", "Library", "Town Hall", "Green", "Cross"]
GRID_ONLY_EVERY = 10007   # about 43 stops
IRISH_EVERY = 3           # of the grid-only stops
INACTIVE_EVERY = 5003     # about 87 stops
PLACES = "box"            # --places


def location(i, rng):
    if PLACES == "britain":
        lat, lon = britain_places.place(rng)
    else:
        lat = 50.0 + rng.random() * 8.5
        lon = -6.0 + rng.random() * 7.5
    easting = 100000 + int(rng.random() * 500000)
    northing = 10000 + int(rng.random() * 900000)
    if i % GRID_ONLY_EVERY == 0:
        grid = "IrishOS" if (i // GRID_ONLY_EVERY) % IRISH_EVERY == 0 else "UKOS"
        if grid == "IrishOS":
            easting, northing = 200000 + i % 150000, 200000 + i % 250000
        return (
            "      <Location>\n"
            "        <Translation>\n"
            f"          <GridType>{grid}</GridType>\n"
            f"          <Easting>{easting}</Easting>\n"
            f"          <Northing>{northing}</Northing>\n"
            "        </Translation>\n"
            "      </Location>\n"
        )
    if i % 3 == 0:
        return (
            '      <Location Precision="1m">\n'
            f"        <Longitude>{lon:.5f}</Longitude>\n"
            f"        <Latitude>{lat:.5f}</Latitude>\n"
            "      </Location>\n"
        )
    return (
        "      <Location>\n"
        "        <Translation>\n"
        "          <GridType>UKOS</GridType>\n"
        f"          <Easting>{easting}</Easting>\n"
        f"          <Northing>{northing}</Northing>\n"
        f"          <Longitude>{lon:.5f}</Longitude>\n"
        f"          <Latitude>{lat:.5f}</Latitude>\n"
        "        </Translation>\n"
        "      </Location>\n"
    )


def stop(i, rng):
    street = rng.choice(STREETS)
    common = street if i % 7 == 0 else f"{rng.choice(NAMES)} {i % 97}"
    town = rng.choice(TOWNS)
    status = "inactive" if i % INACTIVE_EVERY == 0 else "active"
    alternative = ""
    if i % 50 == 0:
        alternative = (
            "    <AlternativeDescriptors>\n"
            '      <Descriptor CreationDateTime="2012-05-01T00:00:00" Modification="new">\n'
            f'        <CommonName xml:lang="cy">Eglwys {i % 97}</CommonName>\n'
            '        <Street xml:lang="cy">Heol Fawr</Street>\n'
            "      </Descriptor>\n"
            "    </AlternativeDescriptors>\n"
        )
    return (
        f'  <StopPoint CreationDateTime="2004-03-09T00:00:00" ModificationDateTime='
        f'"2023-11-17T09:20:41" Status="{status}">\n'
        f"    <AtcoCode>{i:012d}</AtcoCode>\n"
        f"    <NaptanCode>{i % 100000000:08d}</NaptanCode>\n"
        "    <Descriptor>\n"
        f'      <CommonName xml:lang="en">{common}</CommonName>\n'
        '      <Landmark xml:lang="en">Opposite</Landmark>\n'
        f'      <Street xml:lang="en">{street}</Street>\n'
        f'      <Indicator xml:lang="en">Stop {i % 40}</Indicator>\n'
        "    </Descriptor>\n"
        f"{alternative}"
        "    <Place>\n"
        f"      <NptgLocalityRef>E{i % 1000000:07d}</NptgLocalityRef>\n"
        "      <LocalityCentre>0</LocalityCentre>\n"
        f"{location(i, rng)}"
        "    </Place>\n"
        "    <StopClassification>\n"
        f"      <StopType>{britain_places.stop_type(rng) if PLACES == 'britain' else 'BCT'}"
        "</StopType>\n"
        "      <OnStreet>\n"
        "        <Bus>\n"
        "          <BusStopType>MKD</BusStopType>\n"
        "          <TimingStatus>OTH</TimingStatus>\n"
        "          <MarkedPoint>\n"
        "            <Bearing>\n"
        f"              <CompassPoint>{rng.choice('NESW')}</CompassPoint>\n"
        "            </Bearing>\n"
        "          </MarkedPoint>\n"
        "        </Bus>\n"
        "      </OnStreet>\n"
        "    </StopClassification>\n"
        "    <StopAreas>\n"
        f'      <StopAreaRef Status="active">{i % 9000:04d}G{i % 1000:05d}'
        "</StopAreaRef>\n"
        "    </StopAreas>\n"
        f"    <AdministrativeAreaRef>{i % 150:03d}</AdministrativeAreaRef>\n"
        "  </StopPoint>\n"
    )


def main():
    global PLACES
    args, rng = arguments(__doc__)
    PLACES = args.places
    with open(args.output, "w", encoding="utf-8", newline="\n") as out:
        out.write(
            '<?xml version="1.0" encoding="UTF-8"?>\n'
            '<NaPTAN xmlns="http://www.naptan.org.uk/" '
            'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
            'CreationDateTime="2024-01-01T00:00:00" ModificationDateTime="2024-01-01T00:00:00" '
            'Modification="new" RevisionNumber="0" FileName="NaPTAN.xml" SchemaVersion="2.4" '
            'xml:lang="en" xsi:schemaLocation="http://www.naptan.org.uk/ NaPTAN.xsd">\n'
            "<StopPoints>\n")
        write_stops(out, stop, args.stops, rng)
        out.write("</StopPoints>\n<StopAreas>\n")
        for a in range(1, 2001):
            out.write(
                f'  <StopArea Status="active">\n    <StopAreaCode>{a:04d}G00001</StopAreaCode>\n'
                f'    <Name xml:lang="en">{rng.choice(TOWNS)} Interchange</Name>\n'
                "    <StopAreaType>GBPS</StopAreaType>\n"
                "    <Location><Translation><GridType>UKOS</GridType><Easting>400000</Easting>"
                "<Northing>300000</Northing><Longitude>-2.0</Longitude><Latitude>52.5</Latitude>"
                "</Translation></Location>\n  </StopArea>\n")
        out.write("</StopAreas>\n</NaPTAN>\n")


if __name__ == "__main__":
    main()
