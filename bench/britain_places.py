"""Places of stops as Great Britain's lie: most in and around its towns, the rest spread over
the land, none at sea, and stop types in about the shares of the national export. Used by
the generators' --places britain, so that a picture of a generated export shows the
country's outline as the real one does."""

import math

# The coast of Great Britain, coarsely, as (longitude, latitude), clockwise from Land's End.
COAST = [
    (-5.70, 50.05), (-5.20, 49.96), (-4.10, 50.33), (-3.64, 50.22), (-3.40, 50.60),
    (-2.45, 50.52), (-1.90, 50.70), (-0.78, 50.72), (-0.10, 50.80), (0.25, 50.73),
    (0.97, 50.91), (1.38, 51.13), (1.44, 51.38), (0.90, 51.50), (1.00, 51.75), (1.30, 51.95),
    (1.75, 52.48), (1.30, 52.93), (0.50, 52.95), (0.20, 52.80), (0.35, 53.15), (0.10, 53.58),
    (-0.08, 54.12), (-0.60, 54.49), (-1.20, 54.70), (-1.42, 55.00), (-2.00, 55.77),
    (-2.13, 55.90), (-2.50, 56.00), (-3.20, 55.98), (-2.58, 56.28), (-2.90, 56.46),
    (-2.45, 56.70), (-2.05, 57.15), (-1.78, 57.50), (-2.00, 57.70), (-2.50, 57.67),
    (-4.20, 57.50), (-3.80, 57.80), (-3.65, 58.10), (-3.08, 58.44), (-3.03, 58.64),
    (-3.50, 58.60), (-5.00, 58.62), (-5.20, 57.90), (-5.70, 57.28), (-5.83, 57.00),
    (-6.22, 56.72), (-5.50, 56.40), (-5.80, 55.30), (-4.63, 55.46), (-5.00, 54.90),
    (-4.86, 54.63), (-3.60, 54.95), (-3.63, 54.50), (-3.20, 54.10), (-3.05, 53.82),
    (-3.05, 53.40), (-3.30, 53.35), (-3.85, 53.33), (-4.60, 53.30), (-4.75, 52.80),
    (-4.10, 52.40), (-4.70, 52.10), (-5.30, 51.88), (-5.10, 51.70), (-4.70, 51.67),
    (-4.30, 51.57), (-3.17, 51.45), (-2.70, 51.60), (-3.00, 51.33), (-3.50, 51.20),
    (-4.53, 51.02), (-4.95, 50.55),
]

# Towns as (longitude, latitude, share of the stops, spread in km).
TOWNS = [
    (-0.12, 51.50, 30, 18), (-1.90, 52.48, 10, 11), (-2.24, 53.48, 10, 12), (-1.55, 53.80, 7, 10),
    (-4.25, 55.86, 7, 10), (-2.98, 53.41, 5, 8), (-1.61, 54.97, 5, 9), (-1.47, 53.38, 5, 8),
    (-2.59, 51.45, 5, 8), (-3.19, 55.95, 4, 7), (-3.18, 51.48, 3, 7), (-1.15, 52.95, 4, 8),
    (-1.13, 52.63, 3, 6), (-1.40, 50.90, 3, 8), (-0.14, 50.83, 2, 6), (-4.14, 50.37, 2, 6),
    (1.29, 52.63, 2, 6), (-2.10, 57.15, 2, 6), (-0.33, 53.74, 2, 6), (-3.53, 50.72, 1, 6),
    (-1.08, 53.96, 1, 5), (-4.22, 57.48, 1, 6), (-3.94, 51.62, 2, 6), (-1.26, 51.75, 1, 5),
    (0.12, 52.20, 1, 5), (-2.97, 56.46, 1, 5), (-2.93, 54.89, 1, 5), (1.15, 52.06, 1, 5),
    (-2.18, 53.00, 2, 6), (-1.51, 52.41, 2, 5), (-0.97, 51.45, 2, 6), (-0.76, 52.04, 1, 5),
    (-1.25, 54.57, 2, 6), (-3.00, 53.80, 1, 4), (-4.05, 52.41, 1, 4), (-3.83, 53.32, 1, 4),
]
RURAL_SHARE = 0.3

# StopType codes and their shares.
STOP_TYPES = [("BCT", 0.935), ("BCS", 0.012), ("RLY", 0.012), ("RPL", 0.008), ("PLT", 0.004),
              ("TMU", 0.003), ("FER", 0.003), ("AIR", 0.001), ("GAT", 0.001), ("TXR", 0.011),
              ("BST", 0.004), ("LCE", 0.006)]


def on_land(lon, lat):
    """Whether the point lies inside the coast (a ray cast to the east)."""
    inside = False
    for (x1, y1), (x2, y2) in zip(COAST, COAST[1:] + COAST[:1]):
        if (y1 > lat) != (y2 > lat) and lon < x1 + (lat - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


_TOWN_WEIGHTS = [t[2] for t in TOWNS]


def place(rng):
    """(latitude, longitude) of one stop."""
    while True:
        if rng.random() < RURAL_SHARE:
            lon, lat = -6.3 + rng.random() * 8.1, 49.9 + rng.random() * 8.8
        else:
            tlon, tlat, _, spread = rng.choices(TOWNS, weights=_TOWN_WEIGHTS)[0]
            lat = tlat + rng.gauss(0, spread / 111.0)
            lon = tlon + rng.gauss(0, spread / (111.0 * math.cos(math.radians(tlat))))
        if on_land(lon, lat):
            return lat, lon


def stop_type(rng):
    r = rng.random()
    for code, share in STOP_TYPES:
        r -= share
        if r < 0:
            return code
    return "BCT"
