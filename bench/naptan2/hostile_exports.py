#!/usr/bin/env python3
"""Writes the NaPTAN 2.x documents that once lost stops or took far too long, into FOLDER:
100,000 exported stops (generate_naptan2.py) followed by a 70 MB StopAreas section, the same
with a 70 MB name and with a 200 MB name after them and 1,000 stops more, 3,000,000 empty
StopPoints, one start tag of 100,000 attributes (about 1 MB), 1 MB of start tags of 256
attributes each, and a plain export of about 1 MB to compare those two with."""

import os
import subprocess
import sys

HEAD = (b'<?xml version="1.0" encoding="UTF-8"?>\n'
        b'<NaPTAN xmlns="http://www.naptan.org.uk/">\n<StopPoints>\n')
TAIL = b'</StopPoints>\n</NaPTAN>\n'
MB = 1024 * 1024


def generated(folder, name, stops):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        here = os.path.dirname(os.path.abspath(__file__))
        subprocess.run([sys.executable, os.path.join(here, "..", "generate_naptan2.py"),
                        "--stops", str(stops), path], check=True)
    with open(path, "rb") as f:
        return f.read()


def stop(atco, name=b"C"):
    return (b"<StopPoint><AtcoCode>" + atco + b"</AtcoCode><Descriptor><CommonName>" + name +
            b"</CommonName></Descriptor><Place><Location><Longitude>-1</Longitude>"
            b"<Latitude>52</Latitude></Location></Place></StopPoint>\n")


def attributes(count):
    return b"".join(b' a%d=""' % i for i in range(count))


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    export = generated(folder, "stops_100k.xml", 100000)
    areas = export.index(b"<StopAreas>") + len(b"<StopAreas>\n")
    area = (b'  <StopArea Status="active">\n    <StopAreaCode>2000G00001</StopAreaCode>\n'
            b'    <Name xml:lang="en">Hull Interchange</Name>\n  </StopArea>\n')
    end = export.index(b"</StopPoints>")
    more = b"".join(stop(b"X%d" % k) for k in range(1000))
    files = {
        "stop_areas_70mb.xml": export[:areas] + area * (70 * MB // len(area)) + export[areas:],
        "name_70mb.xml": export[:end] + stop(b"LONG", b"x" * (70 * MB)) + more + export[end:],
        "name_200mb.xml": export[:end] + stop(b"HUGE", b"x" * (200 * MB)) + more + export[end:],
        "empty_stop_points.xml": HEAD + b"<StopPoint/>\n" * 3000000 + TAIL,
        "attributes_100k.xml": HEAD + b"<StopPoint" + attributes(100000) + b"/>\n" + TAIL,
    }
    tag = b"<StopPoint" + attributes(256) + b"/>\n"
    files["attributes_256_each.xml"] = HEAD + tag * (MB // len(tag)) + TAIL
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    generated(folder, "plain_1mb.xml", 250)


if __name__ == "__main__":
    main()
