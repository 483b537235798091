#!/usr/bin/env python3
"""Builds hrevolve's model grid, data/grid-z020.tsv, from its sources.

Developers run this; a user's build only reads the data file it writes.

  python3 tools/grid_tool.py --source ../shared/data/geneva-z020 \
          --shapes ../shared/data/geneva2012-z014
      Surface tracks (age, log L, log Teff) from the track file modc020.dat of
      the published Z = 0.020 grid (Schaller, Schaerer, Meynet & Maeder 1992,
      A&AS 96, 269); central quantities reconstructed on the shapes of the 2012
      Geneva grid (Ekstroem et al. 2012, A&A 537, A146), see docs/grid.md.

  python3 tools/grid_tool.py --compare ../shared/data/geneva2012-z014 [--plots docs/grid]
      Prints how the data file's central temperature, density, 12C and 16O
      compare with the 2012 grid at the same phases; with --plots, writes the
      comparison plots there.

  python3 tools/grid_tool.py --catalogue DIR
      Every quantity from the catalogue's own tables (J/A+AS/96/269), as the
      catalogue service exports them tab-separated; nothing is reconstructed.

Both write the data file (--out), the plots of docs/grid/ (--plots) and print
every place where a source differs from the values the program must show.
Python 3 standard library only.
"""

import argparse
import math
import os
import sys
from decimal import Decimal, ROUND_HALF_UP

# ---------------------------------------------------------------------------
# The grid's shape: seventeen tracks, heaviest first.

MASS_LABELS = ["25", "20", "15", "12", "9", "7", "5", "4", "3", "2.5", "2",
               "1.7", "1.5", "1.25", "1", "0.9", "0.8"]
POINT_COUNTS = [51] * 15 + [17, 13]
TRACK_FILE_LABELS = ["25.00", "20.00", "15.00", "12.00", "9.00", "7.00", "5.00",
                     "4.00", "3.00", "2.50", "2.00", "1.70", "1.50", "1.25",
                     "1.00", "0.90", "0.80"]

COLUMNS = ["age", "logL", "logTeff", "logTc", "logRhoC", "centralH", "centralHe",
           "centralC12", "centralO16", "centralN14"]
CENTRAL = COLUMNS[3:]
DECIMALS = {"logL": 3, "logTeff": 3, "logTc": 3, "logRhoC": 3, "centralH": 6,
            "centralHe": 6, "centralC12": 6, "centralO16": 6, "centralN14": 6}

X0, Y0 = 0.68, 0.30          # initial composition of the grid (Z = 0.020)

# Values the program must show whatever the source (track, point, column).
# The telling rows of the track tables.
STATED = {
    (1, 1): dict(age="40003.043", logL="4.897", logTeff="4.579", logTc="7.564",
                 logRhoC="0.577", centralH="0.675408", centralHe="0.303988",
                 centralC12="0.000098", centralO16="0.009951", centralN14="0.007128"),
    (1, 13): dict(age="6407744.5", logL="5.29", logTeff="4.462", logTc="7.897",
                  logRhoC="1.546", centralH="0", centralHe="0.98066",
                  centralC12="0.00042", centralO16="0.000347", centralN14="0.015063"),
    (1, 51): dict(age="7059096.5", logL="5.469", logTeff="3.633", logTc="9.027",
                  logRhoC="5.778", centralH="0", centralHe="0",
                  centralC12="0.001516", centralO16="0.705583", centralN14="0"),
    (15, 1): dict(age="22799568", logL="-0.16", logTeff="3.751", logTc="7.134",
                  logRhoC="1.891", centralH="0.678593", centralHe="0.301035",
                  centralC12="0.002035", centralO16="0.010607", centralN14="0.003483"),
    (15, 12): dict(centralH="0.000016"),
    (15, 13): dict(age="9844567000", logL="0.22", logTeff="3.763", logTc="7.274",
                   logRhoC="2.852", centralH="0", centralHe="0.979784",
                   centralC12="0.000061", centralO16="0.004773", centralN14="0.010541"),
    (15, 51): dict(age="12269812000", logL="3.101", logTeff="3.519", logTc="7.819",
                   logRhoC="5.789", centralH="0", centralHe="0.979785",
                   centralC12="0.000061", centralO16="0.004773", centralN14="0.010541"),
    (17, 1): dict(age="89928128", logL="-0.612", logTeff="3.687", logTc="7.065",
                  logRhoC="1.894", centralH="0.677007", centralHe="0.302735",
                  centralC12="0.003033", centralO16="0.010607", centralN14="0.002244"),
    (17, 13): dict(age="25027879000", logL="-0.091", logTeff="3.729", logTc="7.257",
                   logRhoC="3.084", centralH="0", centralHe="0.979411",
                   centralC12="0.000045", centralO16="0.007142",
                   centralN14="0.008145"),
}

# First and last ages and the central-helium peak of every track.
TRACK_CONSTANTS = [
    ("40003.043", "7059096.5", "0.98066"),
    ("100407.64", "8960388", "0.980654"),
    ("152011.56", "12755441", "0.980647"),
    ("100007.61", "17674934", "0.980638"),
    ("228995.65", "29229415", "0.980626"),
    ("899982.88", "48391576", "0.980612"),
    ("999981", "108453770", "0.980589"),
    ("999981", "194283920", "0.980572"),
    ("2359955", "440536130", "0.980544"),
    ("6999867", "757055680", "0.980521"),
    ("10999791", "1411247400", "0.980484"),
    ("12999753", "1936372200", "0.980445"),
    ("41909204", "2910759700", "0.980395"),
    ("83373416", "5547162600", "0.980258"),
    ("22799568", "12269812000", "0.979785"),
    ("10466551", "17440086000", "0.979573"),
    ("89928128", "25027879000", "0.979411"),
]
# Track 14 (1.25 Msun): the surface file holds the grid's other 1.25 Msun variant
# (35195736 to 5588919300 years); its log L and log Teff are kept and its ages are
# mapped onto the stated span, so every age of that track is reconstructed.
VARIANT_TRACK = 14
# Tracks whose point 13 lies 0.000001 below the helium peak, reached later.
PEAK_AFTER_POINT_13 = {9, 12, 14, 15, 16}
# First point from which central N14 is 0 (tracks 1-11; the rest keep theirs).
N14_ZERO_FROM = {1: 29, 2: 26, 3: 26, 4: 37, 5: 35, 6: 34, 7: 38, 8: 36, 9: 37,
                 10: 40, 11: 38}

# The extremes of every reconstructed quantity over the published grid, each
# placed where the reconstruction itself puts that quantity's extreme.
RANGE = {"logTc": ("7.064", "9.027"), "logRhoC": ("0.54", "7.007"),
         "centralH": ("0", "0.679524"), "centralHe": ("0", "0.98066"),
         "centralC12": ("0.000016", "0.515828"), "centralO16": ("0.000347", "0.813414"),
         "centralN14": ("0", "0.01525"), "logL": ("-0.612", "5.472"),
         "logTeff": ("3.519", "4.579")}
FIRST_POINT_H = ("0.668098", "0.679524")

# ---------------------------------------------------------------------------
# Decimal literals.


def literal(text):
    """The shortest plain decimal literal of a number given as text."""
    d = Decimal(text.strip())
    if d == 0:
        return "0"
    s = format(d.normalize(), "f")
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    return s


def rounded_literal(value, decimals):
    """A reconstructed value rounded to the precision of its column."""
    q = Decimal(1).scaleb(-decimals)
    d = Decimal(repr(value)).quantize(q, rounding=ROUND_HALF_UP)
    return literal(str(d))


def significant_literal(text, digits=8):
    """An age literal kept to eight significant digits."""
    d = Decimal(text.strip())
    if d == 0:
        return "0"
    exponent = d.adjusted() - digits + 1
    return literal(str(d.quantize(Decimal(1).scaleb(exponent), rounding=ROUND_HALF_UP)))


# ---------------------------------------------------------------------------
# Reading the sources.


def read_track_file(path):
    """Blocks of modc020.dat by mass label: lists of (point, age, logL, logTeff)."""
    blocks, label = {}, None
    with open(path, encoding="latin-1") as f:
        lines = f.read().splitlines()
    for line in lines[2:]:
        if not line.strip():
            continue
        head = line[:2].strip()
        if not head.isdigit():  # a block header: mass label, maybe "WR"
            label = line.split()[0]
            blocks[label] = []
            continue
        blocks[label].append((int(line[0:2]), line[2:16].strip(),
                              line[25:31].strip(), line[31:37].strip()))
    return blocks


def surface_tracks(source_dir, report):
    """The seventeen surface tracks as literals, padding rows dropped."""
    blocks = read_track_file(os.path.join(source_dir, "modc020.dat"))
    tracks = []
    for m, (label, count) in enumerate(zip(TRACK_FILE_LABELS, POINT_COUNTS), start=1):
        rows = blocks[label][:count]
        for k, row in enumerate(rows, start=1):
            if row[0] != k:
                sys.exit(f"track {label}: point {row[0]} where {k} was expected")
        padding = blocks[label][count:]
        if any(r[1:] != rows[-1][1:] for r in padding):
            sys.exit(f"track {label}: rows after point {count} are not copies of the last")
        tracks.append({
            "age": [significant_literal(r[1]) for r in rows],
            "logL": [literal(r[2]) for r in rows],
            "logTeff": [literal(r[3]) for r in rows],
        })
    cross_check_cut_tracks(source_dir, tracks, report)
    return tracks


def cross_check_cut_tracks(source_dir, tracks, report):
    """Compares with surface-17-tracks.tsv, the same tracks already cut out."""
    path = os.path.join(source_dir, "surface-17-tracks.tsv")
    if not os.path.exists(path):
        return
    with open(path) as f:
        header = f.readline().rstrip("\n").split("\t")
        rows = [dict(zip(header, line.rstrip("\n").split("\t"))) for line in f if line.strip()]
    seen = 0
    for row in rows:
        m = TRACK_FILE_LABELS.index(row["mass"]) + 1
        p = int(row["point"])
        t = tracks[m - 1]
        same = (significant_literal(row["age"]) == t["age"][p - 1]
                and literal(row["logL"]) == t["logL"][p - 1]
                and literal(row["logTeff"]) == t["logTeff"][p - 1])
        if not same:
            sys.exit(f"surface-17-tracks.tsv differs from modc020.dat at track {m} point {p}")
        seen += 1
    if seen != sum(POINT_COUNTS):
        sys.exit("surface-17-tracks.tsv does not hold every point of the grid")
    report.append(f"surface-17-tracks.tsv agrees with modc020.dat on all {seen} points")


# Column names of the catalogue's tables, compared without case, spaces or
# punctuation. Unrecognised names can be mapped with --column NAME=QUANTITY.
CATALOGUE_NAMES = {
    "mass": ["mini", "minit", "m0", "massini", "initialmass", "mass0", "mi"],
    "currentMass": ["mass", "m", "mcur", "mstar", "mact"],
    "point": ["line", "point", "pt", "n", "no", "seq", "num"],
    "age": ["age", "time", "t", "ageyr"],
    "logL": ["logl", "loglum", "logll", "logllsun"],
    "logTeff": ["logte", "logteff", "logtef", "logtsurf"],
    "logTc": ["logtc", "logtcen", "logtcentral"],
    "logRhoC": ["logrhoc", "logrhocen", "logdc", "logrho", "logdenc"],
    "centralH": ["xc", "hc", "xcen", "h1c", "xhc", "xh1c"],
    "centralHe": ["yc", "hec", "he4c", "ycen", "xhe4c"],
    "centralC12": ["c12c", "xc12", "c12", "12c", "xc12c", "c12cen"],
    "centralO16": ["o16c", "xo16", "o16", "16o", "xo16c", "o16cen"],
    "centralN14": ["n14c", "xn14", "n14", "14n", "xn14c", "n14cen"],
}


def name_key(name):
    """A column name reduced to lower-case letters and digits."""
    return "".join(ch for ch in name.lower() if ch.isalnum())


def catalogue_column_map(header, extra):
    """Which catalogue column holds which quantity."""
    wanted = {}
    for quantity, names in CATALOGUE_NAMES.items():
        for name in names:
            wanted.setdefault(name, quantity)
    for name, quantity in extra.items():
        wanted[name_key(name)] = quantity
    found = {}
    for i, name in enumerate(header):
        quantity = wanted.get(name_key(name))
        if quantity and quantity not in found:
            found[quantity] = i
    return found


def is_number(text):
    """Whether a table cell is a number."""
    try:
        float(text)
        return True
    except ValueError:
        return False


def read_catalogue_file(path, extra):
    """Rows of one exported table: header, then data (comments, units and dashes skipped)."""
    header, rows = None, []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line.strip() or line.startswith("#"):
                continue
            cells = [c.strip() for c in line.split("\t")]
            if header is None:
                header = cells
                continue
            if not is_number(cells[0]):
                continue  # the units line and the line of dashes
            rows.append(cells)
    if header is None:
        return None, []
    return catalogue_column_map(header, extra), rows


def nearest_grid_mass(value):
    """The track whose initial mass a catalogue mass stands for, or None."""
    for m, label in enumerate(MASS_LABELS, start=1):
        if abs(float(label) - value) <= 0.02 * float(label):
            return m
    return None


def catalogue_tracks(directory, extra, report):
    """The seventeen tracks, every column, from the catalogue's exported tables.

    A table with an initial-mass column may hold several tracks; a table
    without one is one track, whose mass is its first row's current mass."""
    found = {}
    for name in sorted(os.listdir(directory)):
        path = os.path.join(directory, name)
        if not os.path.isfile(path):
            continue
        columns, rows = read_catalogue_file(path, extra)
        if not columns or not rows:
            continue
        missing = [q for q in COLUMNS if q not in columns]
        if missing:
            report.append(f"{name}: skipped, no column for {', '.join(missing)}")
            continue
        mass_column = columns.get("mass", columns.get("currentMass"))
        if mass_column is None:
            report.append(f"{name}: skipped, no mass column")
            continue
        file_mass = nearest_grid_mass(float(rows[0][mass_column]))
        for row in rows:
            m = nearest_grid_mass(float(row[mass_column])) if "mass" in columns else file_mass
            if m is not None:
                found.setdefault(m, []).append(row_values(row, columns))
    tracks = []
    for m in range(1, 18):
        rows = found.get(m, [])
        count = POINT_COUNTS[m - 1]
        if len(rows) < count:
            sys.exit(f"catalogue: track {MASS_LABELS[m - 1]} Msun has {len(rows)} points, "
                     f"{count} needed")
        tracks.append({q: [r[q] for r in rows[:count]] for q in COLUMNS})
    report.append(f"catalogue: {sum(POINT_COUNTS)} points read from {directory}")
    return tracks


def row_values(row, columns):
    """The ten quantities of one catalogue row as literals."""
    values = {}
    for q in COLUMNS:
        text = row[columns[q]]
        if q == "age":
            values[q] = significant_literal(text)
        else:
            values[q] = rounded_literal(float(text), DECIMALS[q])
    return values


# ---------------------------------------------------------------------------
# Stated values and differences from the source.


def map_variant_ages(track, first, last, report):
    """The other variant's ages laid onto the stated span, linearly in age.

    First goes to first and last to last; between them every age keeps its share
    of the span, so the track's phases keep their relative durations. Returns
    whether the ages were moved (not when the source holds the stated variant)."""
    old = [Decimal(a) for a in track["age"]]
    if old[0] == Decimal(first) and old[-1] == Decimal(last):
        return False
    scale = (Decimal(last) - Decimal(first)) / (old[-1] - old[0])
    track["age"] = [significant_literal(str(Decimal(first) + (a - old[0]) * scale))
                    for a in old]
    track["age"][0], track["age"][-1] = literal(first), literal(last)
    report.append(f"track {VARIANT_TRACK} ({MASS_LABELS[VARIANT_TRACK - 1]} Msun): ages "
                  f"{old[0]}..{old[-1]} mapped linearly onto {first}..{last}")
    return True


def apply_stated_values(tracks, report):
    """Puts the values the program must show into the surface tracks, reporting changes.

    Returns whether the 1.25 Msun track's ages were mapped onto the stated span."""
    mapped = False
    for m, (first, last, _) in enumerate(TRACK_CONSTANTS, start=1):
        t = tracks[m - 1]
        if m == VARIANT_TRACK:
            mapped = map_variant_ages(t, first, last, report)
        for p, text in ((1, first), (POINT_COUNTS[m - 1], last)):
            replace_value(t, m, p, "age", text, report)
    for (m, p), values in STATED.items():
        for column in ("age", "logL", "logTeff"):
            if column in values:
                replace_value(tracks[m - 1], m, p, column, values[column], report)
    return mapped


def replace_value(track, m, p, column, text, report):
    """Sets one surface value, reporting it when the source says otherwise."""
    old = track[column][p - 1]
    if Decimal(old) != Decimal(text):
        report.append(f"track {m} ({MASS_LABELS[m - 1]} Msun) point {p}: {column} "
                      f"{text} used, source has {old}")
    track[column][p - 1] = text


# ---------------------------------------------------------------------------
# Reconstruction of the central quantities (method: docs/grid.md).


def log_mass(m):
    """Decimal logarithm of track m's initial mass."""
    return math.log10(float(MASS_LABELS[m - 1]))


def in_log_mass(anchors, m):
    """Linear interpolation in log mass between the nearest anchored tracks."""
    x = log_mass(m)
    points = sorted((log_mass(k), v) for k, v in anchors.items())
    if x >= points[-1][0]:
        return points[-1][1]
    if x <= points[0][0]:
        return points[0][1]
    for (x0, v0), (x1, v1) in zip(points, points[1:]):
        if x0 <= x <= x1:
            return v0 + (v1 - v0) * (x - x0) / (x1 - x0)
    raise AssertionError


def stated(m, p, column):
    """The stated value at (m, p, column) as a float, or None."""
    text = STATED.get((m, p), {}).get(column)
    return None if text is None else float(text)


def relax(u, k):
    """Share of an exponential approach completed at progress u (0 at 0, 1 at 1)."""
    return (1.0 - math.exp(-k * u)) / (1.0 - math.exp(-k))


# How fast the 1992 zero-age composition gives way to the 2012 grid's shape along
# the burnt-hydrogen scale: the 1992 first models hold a little unprocessed 12C
# that the CN cycle clears early in the main sequence.
CN_RELAXATION = 5.0
# The 1992 end-of-main-sequence core differs from the 2012 one mostly in where the
# grids put their exhaustion model, a matter of the fast last stretch: the offset
# between the two grids moves from its zero-age to its exhaustion value as u^4.
EXHAUSTION_WEIGHT = 4


def peak_helium(m):
    """The central helium peak of track m."""
    return float(TRACK_CONSTANTS[m - 1][2])


def main_sequence_anchors(shapes, m):
    """Point-1 and point-13 central composition of track m.

    Stated where published; elsewhere the 2012 grid's value at the same phase times
    the 1992/2012 ratio of the stated tracks, interpolated in log mass (so that how
    the CNO cycles work at each mass comes from the 2012 grid, the level from 1992)."""
    result = {}
    for column in ("centralC12", "centralO16", "centralN14"):
        for p in (1, 13):
            def reference(k):
                shape = shapes[MASS_LABELS[k - 1]]
                return shape.value(column, 0.0 if p == 1 else shape.h_exhausted)
            value = stated(m, p, column)
            if column == "centralN14" and p == 13 and m == 2:
                value = float(RANGE["centralN14"][1])   # the grid's largest 14N (range)
            if value is None:
                ratios = {k: math.log10(stated(k, p, column) / reference(k)) for k in (1, 15, 17)}
                value = reference(m) * 10.0 ** in_log_mass(ratios, m)
            result[(column, p)] = value
    return result


def first_point_sum(m):
    """H + He + C12 + O16 + N14 at point 1 (the rest is 3He, 13C, 17O, Ne, ...)."""
    def total(k):
        return sum(float(STATED[(k, 1)][c]) for c in
                   ("centralH", "centralHe", "centralC12", "centralO16", "centralN14"))
    if stated(m, 1, "centralHe") is not None:
        return total(m)
    neighbours = (15, 17) if m == 16 else (1, 15)
    return in_log_mass({k: total(k) for k in neighbours}, m)


# ---------------------------------------------------------------------------
# The 2012 grid (Ekstroem et al. 2012, A&A 537, A146, Z = 0.014, no rotation):
# how each central quantity evolves, read from its track tables.

SHAPE_COLUMNS = {"age": 1, "logL": 3, "logTeff": 4, "logRhoC": 19, "logTc": 20,
                 "centralH": 21, "centralHe": 22, "centralC12": 23, "centralN14": 25,
                 "centralO16": 26}
H_GONE = 1e-5      # central H below this: hydrogen exhausted (the same test on both grids)
HE_GONE = 1e-5     # central He below this: helium exhausted
HE_STARTED = 0.001  # central He this far below its peak: helium burning has begun


def shape_file_name(label):
    """M025Z14V0.dat, M2p5Z14V0.dat, M0p8Z14V0.dat: the 2012 grid's file of a mass."""
    if "." not in label:
        return f"M{int(label):03d}Z14V0.dat"
    return "M" + label.replace(".", "p") + "Z14V0.dat"


def crossing(values, target, start=0.0, rising=False):
    """The first fractional index from start at which values reach target, or None."""
    first = int(math.floor(start))
    for i in range(max(first, 0), len(values) - 1):
        a, b = values[i], values[i + 1]
        reached = (b >= target) if rising else (b <= target)
        if reached and i + 1 > start:
            if (a >= target) if rising else (a <= target):
                return float(max(i, start))
            return i + (target - a) / (b - a)
    return None


def at(values, x):
    """values at fractional index x, linear between neighbours."""
    i = min(int(math.floor(x)), len(values) - 2)
    return values[i] + (values[i + 1] - values[i]) * (x - i)


class Shape:
    """One track of the 2012 grid: its models (repeated rows dropped) and phase points."""

    def __init__(self, label, rows):
        self.label = label
        self.col = {q: [r[i] for r in rows] for q, i in SHAPE_COLUMNS.items()}
        h, he = self.col["centralH"], self.col["centralHe"]
        self.h_exhausted = crossing(h, H_GONE)
        peak_at = max(range(len(he)), key=lambda i: he[i])
        self.he_peak = he[peak_at]
        self.he_started = crossing(he, self.he_peak - HE_STARTED, peak_at)
        self.he_exhausted = (crossing(he, HE_GONE, self.he_started)
                             if self.he_started is not None else None)

    def value(self, q, x):
        """Quantity q at fractional model index x."""
        return at(self.col[q], x)

    def at_burnt_hydrogen(self, u):
        """The model index at which a share u of the zero-age central H is burnt."""
        h = self.col["centralH"]
        if u >= 1.0:
            return self.h_exhausted
        return min(crossing(h, h[0] * (1.0 - u)), self.h_exhausted)

    def at_helium_share(self, y):
        """The model index at which central He has fallen to the share y of its peak."""
        if y <= 0.0:
            return self.he_exhausted
        x = crossing(self.col["centralHe"], self.he_peak * y, self.he_started)
        return min(x, self.he_exhausted)

    def at_age(self, t):
        """The model index of age t, held to the track."""
        x = crossing(self.col["age"], t, rising=True)
        return float(len(self.col["age"]) - 1) if x is None else x

    def between(self, a, b, share):
        """The model index a share of the time from model a to model b."""
        ta, tb = self.value("age", a), self.value("age", b)
        return self.at_age(ta + (tb - ta) * share)

    def at_luminosity(self, log_l):
        """The first model up the giant branch as bright as log_l, or None."""
        base = self.giant_base()
        x = crossing(self.col["logL"], log_l, base, rising=True)
        if x is None and log_l <= self.col["logL"][base]:
            return float(base)
        return x

    def giant_base(self):
        """The model at the foot of the giant branch (see giant_branch_base)."""
        return giant_branch_base(self.col["logL"], int(math.ceil(self.h_exhausted)))

    def brightest_after_exhaustion(self):
        """The largest log L after hydrogen exhaustion."""
        return max(self.col["logL"][int(math.ceil(self.h_exhausted)):])


GIANT_CLIMB = 0.3   # dex above the exhaustion luminosity: well up the giant branch


def giant_branch_base(log_l, start):
    """Index of the faintest model from start (hydrogen exhaustion) to the climb up
    the giant branch: the end of the subgiant branch. Before it the luminosity can
    fall as well as rise and marks no phase; after it, it grows with the core."""
    limit = log_l[start] + GIANT_CLIMB
    end = next((i for i in range(start, len(log_l)) if log_l[i] > limit), len(log_l) - 1)
    return min(range(start, end + 1), key=lambda i: log_l[i])


def read_shape(path, label):
    """One 2012 track file: three header lines, then one model a line."""
    rows, previous = [], None
    with open(path) as f:
        lines = f.read().splitlines()[3:]
    for line in lines:
        cells = line.split()
        if not cells:
            continue
        row = [float(c) for c in cells[:27]]
        if previous is not None and row[1:] == previous[1:]:
            continue   # the files of 2 Msun and below repeat their last model
        rows.append(row)
        previous = row
    return Shape(label, rows)


def read_shapes(directory):
    """The 2012 tracks of our seventeen masses and of the masses used beside them."""
    labels = MASS_LABELS + [x for x in SHAPE_HELPERS.values() if x not in MASS_LABELS]
    shapes = {}
    for label in labels:
        path = os.path.join(directory, shape_file_name(label))
        if not os.path.exists(path):
            sys.exit(f"{path}: not found (the 2012 grid's track of {label} Msun)")
        shapes[label] = read_shape(path, label)
    return shapes


# Where the 2012 track of the same mass does not reach a phase that ours has, the
# nearest 2012 track that does: 2 Msun ignites helium in a flash in the 2012 grid
# but quietly in the 1992 one (its helium burning is shaped on 2.5 Msun), and the
# 2012 tracks of 0.8 to 1.25 Msun stop part-way up the giant branch (their upper
# branch is shaped on 1.1 and 1.35 Msun, which reach the tip).
SHAPE_HELPERS = {"2": "2.5", "1.25": "1.35", "1": "1.1", "0.9": "1.1", "0.8": "1.1"}


def helium_shape(shapes, m):
    """The 2012 track whose helium burning shapes track m's."""
    label = MASS_LABELS[m - 1]
    own = shapes[label]
    return own if own.he_started is not None else shapes[SHAPE_HELPERS[label]]


# ---------------------------------------------------------------------------
# Reconstruction of the central quantities on the 2012 grid's shapes (method:
# docs/grid.md). Every track follows its 2012 counterpart through equivalent
# phases; the differences from the 1992 grid's published values are offsets,
# interpolated in log mass and along the track, that make every anchor exact.


class Track:
    """One track's published surface values and the energy it has radiated."""

    def __init__(self, m, surface):
        self.m = m
        self.n = POINT_COUNTS[m - 1]
        self.age = [float(a) for a in surface["age"]]
        self.log_l = [float(v) for v in surface["logL"]]
        lum = [10.0 ** v for v in self.log_l]
        self.energy = [0.0]  # solar luminosities x years since point 1
        for k in range(1, self.n):
            step = 0.5 * (lum[k] + lum[k - 1]) * (self.age[k] - self.age[k - 1])
            self.energy.append(self.energy[-1] + step)
        self.energy_before_first = lum[0] * self.age[0]
        self.values = {q: [None] * self.n for q in CENTRAL}
        self.base = {}   # the 2012 grid's log Tc and log rho_c at the equivalent models
        self.ms_models = []   # the 2012 model index equivalent to each of points 1-13

    def e(self, p):
        """Energy radiated from point 1 to point p."""
        return self.energy[p - 1]

    def energy_share(self, p, a, b):
        """Where point p lies between points a and b on the energy scale."""
        return (self.e(p) - self.e(a)) / (self.e(b) - self.e(a))

    def time_share(self, p, a, b):
        """Where point p lies between points a and b in age."""
        return (self.age[p - 1] - self.age[a - 1]) / (self.age[b - 1] - self.age[a - 1])


def exhaustion_energy(track, phi):
    """Energy (from point 1) at which the central hydrogen runs out."""
    return track.e(12) + phi * (track.e(13) - track.e(12))


def pre_factor_for_first_h(track, phi, h1):
    """The share of pre-point-1 energy that gives central H = h1 at point 1."""
    a = 1.0 - h1 / X0
    span = exhaustion_energy(track, phi) - track.e(1)
    return a * span / ((1.0 - a) * track.energy_before_first)


def first_point_hydrogen(track, c, phi):
    """Central H at point 1: X0 less what the star burnt before it, by energy radiated."""
    burnt_before = c * track.energy_before_first
    total = burnt_before + exhaustion_energy(track, phi) - track.e(1)
    return X0 * (1.0 - burnt_before / total)


def hydrogen_parameters(tracks):
    """Per track: (c, phi) of the point-1 hydrogen law, fixed by the anchors and the range.

    c is the share of the energy radiated before point 1 that burnt central H,
    phi where between points 12 and 13 the hydrogen runs out."""
    t1, t15, t17 = tracks[0], tracks[14], tracks[16]
    params = {1: (pre_factor_for_first_h(t1, 1.0, stated(1, 1, "centralH")), 1.0)}
    # 1 Msun: the stated point-1 and point-12 values fix both parameters.
    a = 1.0 - stated(15, 1, "centralH") / X0
    b = 1.0 - stated(15, 12, "centralH") / X0
    burnt_before = (t15.e(12) - t15.e(1)) / (b / a - 1.0)
    ex = burnt_before / a - burnt_before + t15.e(1)
    phi15 = (ex - t15.e(12)) / (t15.e(13) - t15.e(12))
    params[15] = (burnt_before / t15.energy_before_first, phi15)
    params[17] = (pre_factor_for_first_h(t17, phi15, stated(17, 1, "centralH")), phi15)
    c_anchor = {k: v[0] for k, v in params.items()}
    phi_anchor = {1: 1.0, 15: phi15, 17: phi15}
    for m in range(1, 18):
        if m not in params:
            params[m] = (in_log_mass(c_anchor, m), in_log_mass(phi_anchor, m))
    # The published first-point range: its ends go to the tracks that reach them.
    first = {m: first_point_hydrogen(tracks[m - 1], *params[m]) for m in range(1, 18)}
    free = [m for m in range(1, 18) if m not in (1, 15, 17)]
    top = max(free, key=lambda m: first[m])
    bottom = min(free, key=lambda m: first[m])
    for m, text in ((top, FIRST_POINT_H[1]), (bottom, FIRST_POINT_H[0])):
        phi = params[m][1]
        params[m] = (pre_factor_for_first_h(tracks[m - 1], phi, float(text)), phi)
    return params, {"first_point_H_max": top, "first_point_H_min": bottom}


def central_hydrogen(track, shape, h1, exhaustion_age):
    """Central H at points 1-12 (13 on: 0), burnt in time as the 2012 track burns it.

    The 2012 track's burnt share of central H at the same share of its main-sequence
    time: a radiative core burns its centre out early, a convective one evenly."""
    t_first, t_exh = shape.value("age", 0), shape.value("age", shape.h_exhausted)
    h2012 = shape.col["centralH"]
    values = []
    for p in range(1, track.n + 1):
        if p >= 13:
            values.append(0.0)
            continue
        share = (track.age[p - 1] - track.age[0]) / (exhaustion_age - track.age[0])
        x = shape.at_age(t_first + (t_exh - t_first) * share)
        burnt = (h2012[0] - shape.value("centralH", x)) / h2012[0]
        values.append(h1 * (1.0 - burnt))
    return values


def exhaustion_age(track, shape, h1, phi, p12_goal):
    """The age at which track's central H runs out: phi between points 12 and 13, or
    where it must lie for the stated point-12 value."""
    if p12_goal is None:
        return track.age[11] + phi * (track.age[12] - track.age[11])
    lo, hi = track.age[11], track.age[12]
    for _ in range(80):
        mid = 0.5 * (lo + hi)
        if central_hydrogen(track, shape, h1, mid)[11] > p12_goal:
            hi = mid    # later exhaustion leaves more H at point 12
        else:
            lo = mid
    return 0.5 * (lo + hi)


def hydrogen_of_tracks(tracks, shapes):
    """Central H of every track: point 1 from the energy law, then the 2012 shape in time."""
    params, notes = hydrogen_parameters(tracks)
    for track in tracks:
        m = track.m
        shape = shapes[MASS_LABELS[m - 1]]
        h1 = stated(m, 1, "centralH")
        if h1 is None:
            h1 = float(rounded_literal(first_point_hydrogen(track, *params[m]), 6))
        age_x = exhaustion_age(track, shape, h1, params[m][1], stated(m, 12, "centralH"))
        track.values["centralH"] = central_hydrogen(track, shape, h1, age_x)
    return notes


def burnt_share(track, p):
    """u = (H1 - H)/H1 at point p of track: the share of its point-1 hydrogen burnt."""
    h = track.values["centralH"]
    return (h[0] - h[p - 1]) / h[0] if p < 13 else 1.0


def composition_on_main_sequence(shapes, track):
    """He, 12C, 16O, 14N at points 1-13: He as H falls, the CNO ones on the 2012 shape."""
    m = track.m
    v = track.values
    shape = shapes[MASS_LABELS[m - 1]]
    anchors = main_sequence_anchors(shapes, m)
    h = v["centralH"]
    he13 = peak_helium(m) - (1e-6 if m in PEAK_AFTER_POINT_13 else 0.0)
    c1, o1, n1 = (anchors[(q, 1)] for q in ("centralC12", "centralO16", "centralN14"))
    he1 = stated(m, 1, "centralHe")
    if he1 is None:
        he1 = first_point_sum(m) - h[0] - c1 - o1 - n1
    models = [shape.at_burnt_hydrogen(burnt_share(track, p)) for p in range(1, 14)]
    track.ms_models = models
    for p in range(1, 14):
        v["centralHe"][p - 1] = he1 + (he13 - he1) * burnt_share(track, p)
    # 12C: the 2012 curve times a ratio that moves from the 1992 zero-age one (more
    # unprocessed carbon) to the exhaustion one as the CN cycle reaches equilibrium.
    zero, end = shape.value("centralC12", models[0]), shape.value("centralC12", models[12])
    d1 = math.log10(anchors[("centralC12", 1)] / zero)
    d13 = math.log10(anchors[("centralC12", 13)] / end)
    for p in range(1, 14):
        w = relax(burnt_share(track, p), CN_RELAXATION)
        v["centralC12"][p - 1] = shape.value("centralC12", models[p - 1]) * 10.0 ** (
            d1 + (d13 - d1) * w)
    # 16O and 14N: the 2012 track's progress from its zero-age to its exhaustion
    # value, laid between ours.
    for q in ("centralO16", "centralN14"):
        zero, end = shape.value(q, models[0]), shape.value(q, models[12])
        a, b = anchors[(q, 1)], anchors[(q, 13)]
        for p in range(1, 14):
            progress = (shape.value(q, models[p - 1]) - zero) / (end - zero)
            v[q][p - 1] = a + (b - a) * progress
    # 14N only grows while CN and ON cycling feed it: hold it where the 2012 grid dips.
    n = v["centralN14"]
    for p in range(2, 13):
        n[p - 1] = min(max(n[p - 1], n[p - 2]), n[12])


def core_base_on_main_sequence(track, shape):
    """The 2012 log Tc and log rho_c at the models of points 1-13 (same burnt H share)."""
    for q in ("logTc", "logRhoC"):
        track.base[q] = [shape.value(q, x) for x in track.ms_models] + [None] * (track.n - 13)


def core_base_after_main_sequence(track, shapes):
    """The 2012 log Tc and log rho_c at the models equivalent to points 14 on."""
    m = track.m
    label = MASS_LABELS[m - 1]
    own = shapes[label]
    v = track.values
    if m <= 11:
        shape = helium_shape(shapes, m)
        he21 = v["centralHe"][HELIUM_IGNITION_POINT - 1]
        for p in range(14, track.n + 1):
            if p <= HELIUM_IGNITION_POINT:      # the core contracts to helium ignition
                x = shape.between(shape.h_exhausted, shape.he_started,
                                  track.time_share(p, 13, HELIUM_IGNITION_POINT))
            elif p < HELIUM_EXHAUSTION_POINT:   # by the central helium left
                x = shape.at_helium_share(v["centralHe"][p - 1] / he21)
            else:                               # after helium burning, in time to the end
                x = shape.between(shape.he_exhausted, len(shape.col["age"]) - 1,
                                  track.time_share(p, HELIUM_EXHAUSTION_POINT, 51))
            for q in ("logTc", "logRhoC"):
                track.base[q][p - 1] = shape.value(q, x)
        # 2 Msun: the 2.5 Msun track from point 14 on, joined to its own at point 13.
        if shape is not own:
            for q in ("logTc", "logRhoC"):
                step = own.value(q, own.h_exhausted) - shape.value(q, shape.h_exhausted)
                for p in range(14, HELIUM_IGNITION_POINT + 1):
                    track.base[q][p - 1] += step * (1.0 - track.time_share(
                        p, 13, HELIUM_IGNITION_POINT))
        return
    # Across the subgiant branch, to the foot of the giant branch, by time; up the
    # giant branch by log L, on the same mass's 2012 track while it lasts, then on
    # the helper track that reaches the tip, joined where the first one ends. The
    # model index never goes back: where our track dims a little, its core still
    # evolves.
    helper = shapes.get(SHAPE_HELPERS.get(label, label), own)
    top = own.brightest_after_exhaustion()
    foot = giant_branch_base(track.log_l, 12) + 1
    x = own.h_exhausted
    for p in range(14, track.n + 1):
        log_l = track.log_l[p - 1]
        if p <= foot:
            x = own.between(own.h_exhausted, own.giant_base(), track.time_share(p, 13, foot))
        elif log_l <= top:
            x = max(x, own.at_luminosity(log_l))
        for q in ("logTc", "logRhoC"):
            if p <= foot or log_l <= top:
                value = own.value(q, x)
            else:
                joint = own.value(q, own.at_luminosity(top)) - helper.value(
                    q, helper.at_luminosity(top))
                value = helper.value(q, helper.at_luminosity(log_l)) + joint
            track.base[q][p - 1] = value


def core_offsets(tracks):
    """Offsets (1992 less 2012) of log Tc and log rho_c at points 1, 13 and the end.

    Where a 1992 value is stated the offset makes it exact; elsewhere it is
    interpolated in log mass, and after the main sequence it falls to 0 where no
    1992 value is known (helium burning) and rises to the stated end point's offset
    on the tracks that end in the same phase as a stated one."""
    offsets = {}
    for q in ("logTc", "logRhoC"):
        for p in (1, 13):
            known = {m: stated(m, p, q) - tracks[m - 1].base[q][p - 1] for m in (1, 15, 17)}
            for m in range(1, 18):
                offsets[(m, p, q)] = known[m] if m in known else in_log_mass(known, m)
        end_carbon = stated(1, 51, q) - tracks[0].base[q][50]     # end of carbon burning
        end_rgb = stated(15, 51, q) - tracks[14].base[q][50]      # tip of the giant branch
        for m in range(1, 18):
            offsets[(m, "end", q)] = (end_carbon if m <= 4 else 0.0 if m <= 11 else
                                      end_rgb if m <= 15 else offsets[(m, 13, q)])
    return offsets


def offset_along(track, q, offsets):
    """The offset at every point of track, from its point-1, point-13 and end values."""
    m, n = track.m, track.n
    d1, d13, dend = offsets[(m, 1, q)], offsets[(m, 13, q)], offsets[(m, "end", q)]
    result = []
    for p in range(1, n + 1):
        if p <= 13:
            result.append(d1 + (d13 - d1) * burnt_share(track, p) ** EXHAUSTION_WEIGHT)
        elif m <= 11:
            if p <= HELIUM_IGNITION_POINT:
                result.append(d13 * (1.0 - track.time_share(p, 13, HELIUM_IGNITION_POINT)))
            elif p <= HELIUM_EXHAUSTION_POINT:
                result.append(0.0)
            else:
                result.append(dend * (p - HELIUM_EXHAUSTION_POINT) / (51 - HELIUM_EXHAUSTION_POINT))
        else:
            l13, lend = track.log_l[12], track.log_l[n - 1]
            share = (track.log_l[p - 1] - l13) / (lend - l13)
            result.append(d13 + (dend - d13) * min(1.0, max(0.0, share)))
    return result


ALPHA_PER_N14 = 8.0 / 14.0   # 14N + 2 alpha -> 22Ne: helium mass used per N14 mass


def nitrogen_decay_rate(track, n21, zero_from):
    """The alpha-capture rate (on the burnt-helium scale) that clears N14 at zero_from."""
    share = [track.energy_share(p, HELIUM_IGNITION_POINT, HELIUM_EXHAUSTION_POINT)
             for p in range(1, track.n + 1)]
    middle = 0.5 * (share[zero_from - 2] + share[zero_from - 1])
    return math.log(n21 / 5e-7) / middle, share


HELIUM_IGNITION_POINT = 21
HELIUM_EXHAUSTION_POINT = 43
CARBON_IGNITION_POINT = 46


def helium_burning(tracks, shapes, m):
    """Points 14-51 of tracks 1-11: He by energy, N14 cleared, 12C on the 2012 shape.

    Returns the 2012 shape's carbon made (over its value at ignition) at every
    point from 22 on, for the carbon scale chosen afterwards."""
    track = tracks[m - 1]
    v = track.values
    peak = peak_helium(m)
    for p in range(14, HELIUM_IGNITION_POINT + 1):
        v["centralHe"][p - 1] = peak
        for q in ("centralC12", "centralO16", "centralN14"):
            v[q][p - 1] = v[q][12]
    n21 = v["centralN14"][12]
    rate, share = nitrogen_decay_rate(track, n21, 22 if m == 1 else N14_ZERO_FROM[m])
    zero_from = N14_ZERO_FROM[m]
    shape = helium_shape(shapes, m)
    c_ignition = shape.value("centralC12", shape.he_started)
    made = []
    for p in range(HELIUM_IGNITION_POINT + 1, track.n + 1):
        y = max(0.0, peak * (1.0 - min(1.0, share[p - 1])))
        n = n21 * math.exp(-rate * min(1.0, share[p - 1]))
        if p >= zero_from or (m == 1 and p >= 22):
            n = 0.0
        v["centralHe"][p - 1] = y
        v["centralN14"][p - 1] = n
        x = shape.at_helium_share(y / peak)
        made.append(max(0.0, shape.value("centralC12", x) - c_ignition))
    if m == 1:   # the growing convective core takes in a trace of N14 at point 26
        for p, n in ((26, 4e-6), (27, 2e-6), (28, 1e-6)):
            v["centralN14"][p - 1] = n
    return made


def carbon_and_oxygen(track, made, scale, end_goal):
    """12C from the 2012 shape's carbon (times scale) and 16O from what the helium made.

    In mass fractions the helium burnt (less the alphas 14N took) becomes 12C and
    16O. end_goal, when given, is the 12C at helium exhaustion that a stated 16O
    fixes; the difference is brought in towards the end, as (1 - y)^2."""
    v = track.values
    peak = peak_helium(track.m)
    c21, o21 = v["centralC12"][12], v["centralO16"][12]
    y_start = peak - ALPHA_PER_N14 * v["centralN14"][12]
    correction = 0.0 if end_goal is None else end_goal - (c21 + scale * made[-1])
    for k, p in enumerate(range(HELIUM_IGNITION_POINT + 1, track.n + 1)):
        y = v["centralHe"][p - 1] / peak
        c = c21 + scale * made[k] + correction * (1.0 - y) ** 2
        v["centralC12"][p - 1] = c
        v["centralO16"][p - 1] = o21 + y_start * (1.0 - y) - (c - c21)


def oxygen_left(track, carbon_end):
    """Central 16O at helium exhaustion for a given 12C there."""
    v = track.values
    peak = peak_helium(track.m)
    y_start = peak - ALPHA_PER_N14 * v["centralN14"][12]
    return v["centralO16"][12] + y_start - (carbon_end - v["centralC12"][12])


def carbon_goal_for_oxygen(track, oxygen):
    """The 12C at helium exhaustion that leaves the given 16O."""
    v = track.values
    peak = peak_helium(track.m)
    y_start = peak - ALPHA_PER_N14 * v["centralN14"][12]
    return v["centralO16"][12] + y_start + v["centralC12"][12] - oxygen


def helium_burning_products(tracks, made):
    """12C and 16O of tracks 1-11 through helium burning, meeting the 1992 values.

    One scale for every track makes the grid's largest 12C the published one (the
    1992 grid makes less carbon than the 2012 one: its 12C(a,g) rate differs); 25
    Msun ends with the 16O that its stated end point holds (carbon burning leaves
    16O alone here), and the published largest 16O goes to the track that the
    shape itself makes the richest in oxygen."""
    c_max = float(RANGE["centralC12"][1])
    o_max = float(RANGE["centralO16"][1])
    scale = c_max / max(tracks[m - 1].values["centralC12"][12] + max(made[m])
                        for m in range(1, 12))
    goals = {1: carbon_goal_for_oxygen(tracks[0], stated(1, 51, "centralO16"))}
    natural = {m: oxygen_left(tracks[m - 1], tracks[m - 1].values["centralC12"][12]
                              + scale * made[m][-1]) for m in range(2, 12)}
    richest = max(natural, key=natural.get)
    for m in natural:
        if m == richest or natural[m] > o_max:
            goals[m] = carbon_goal_for_oxygen(tracks[m - 1], o_max)
    for m in range(1, 12):
        carbon_and_oxygen(tracks[m - 1], made[m], scale, goals.get(m))
    # The end corrections move the peaks a little: the largest is made exact again.
    holder = max(range(1, 12), key=lambda m: max(tracks[m - 1].values["centralC12"][21:43]))
    if holder in goals:
        sys.exit(f"track {holder} holds both the largest 12C and a stated 16O: rescaling "
                 "its 12C would break the 16O")
    c = tracks[holder - 1].values["centralC12"]
    top = max(c[21:43])
    c21 = c[12]
    for p in range(22, tracks[holder - 1].n + 1):
        c[p - 1] = c21 + (c[p - 1] - c21) * (c_max - c21) / (top - c21)
    fix_oxygen(tracks[holder - 1])
    for m in range(1, 5):
        carbon_burning(tracks, m)
    return {"carbon_scale": scale, "oxygen_max_on": richest, "carbon_max_on": holder}


def fix_oxygen(track):
    """16O again from 12C after 12C was rescaled (helium burning points)."""
    v = track.values
    peak = peak_helium(track.m)
    c21, o21 = v["centralC12"][12], v["centralO16"][12]
    y_start = peak - ALPHA_PER_N14 * v["centralN14"][12]
    for p in range(HELIUM_IGNITION_POINT + 1, track.n + 1):
        y = v["centralHe"][p - 1] / peak
        v["centralO16"][p - 1] = o21 + y_start * (1.0 - y) - (v["centralC12"][p - 1] - c21)


def carbon_burning_residue(m):
    """Central 12C left at the end of carbon burning (1.516e-3 at 25 Msun, 1.6e-5 at 12)."""
    anchors = {1: math.log10(stated(1, 51, "centralC12")),
               4: math.log10(float(RANGE["centralC12"][0]))}
    return 10.0 ** in_log_mass(anchors, m)


def carbon_burning(tracks, m):
    """Points 46-51 of tracks 1-4: 12C + 12C at a steady rate; 16O is left alone."""
    track = tracks[m - 1]
    v = track.values["centralC12"]
    start, end = v[CARBON_IGNITION_POINT - 1], carbon_burning_residue(m)
    t0, t1 = track.age[CARBON_IGNITION_POINT - 1], track.age[50]
    for p in range(CARBON_IGNITION_POINT, 52):
        v[p - 1] = start - (start - end) * (track.age[p - 1] - t0) / (t1 - t0)


def low_mass_after_main_sequence(track):
    """Tracks 12-17 from point 14: no central burning; the last millionth of helium."""
    m = track.m
    v = track.values
    for p in range(14, track.n + 1):
        for q in ("centralH", "centralHe", "centralC12", "centralO16", "centralN14"):
            v[q][p - 1] = v[q][12]
        if m in PEAK_AFTER_POINT_13:
            v["centralHe"][p - 1] = peak_helium(m)


def fit_range(tracks, q, notes):
    """Makes q span exactly the published grid's range.

    Values beyond an end are brought back: below the lowest value, held at it;
    above the highest, the stretch above a knee is compressed in proportion, so
    that the order between tracks is kept. An end that no value reaches is put on
    the unstated point that comes nearest it (the grid's extremes are known, not
    where they lie)."""
    lo, hi = (float(x) for x in RANGE[q])
    cells = [(t, p) for t in tracks for p in range(1, t.n + 1)]
    free = [(t, p) for t, p in cells if stated(t.m, p, q) is None]
    top = max(t.values[q][p - 1] for t, p in cells)
    if top > hi:
        knee = hi - 0.05 * (hi - lo)   # the top twentieth of the range is compressed
        for t, p in free:
            x = t.values[q][p - 1]
            if x > knee:
                t.values[q][p - 1] = knee + (x - knee) * (hi - knee) / (top - knee)
    elif top < hi:
        t, p = max(free, key=lambda c: c[0].values[q][c[1] - 1])
        notes.setdefault("nudged", []).append((q, t.m, p, hi - t.values[q][p - 1]))
        t.values[q][p - 1] = hi
    for t, p in free:
        t.values[q][p - 1] = max(lo, t.values[q][p - 1])
    if min(t.values[q][p - 1] for t, p in cells) > lo:
        t, p = min(free, key=lambda c: c[0].values[q][c[1] - 1])
        notes.setdefault("nudged", []).append((q, t.m, p, lo - t.values[q][p - 1]))
        t.values[q][p - 1] = lo


def reconstruct(surface, shapes):
    """All central quantities of all tracks, as floats, and notes on the choices made."""
    tracks = [Track(m, surface[m - 1]) for m in range(1, 18)]
    notes = hydrogen_of_tracks(tracks, shapes)
    for track in tracks:
        shape = shapes[MASS_LABELS[track.m - 1]]
        composition_on_main_sequence(shapes, track)
        core_base_on_main_sequence(track, shape)
        if track.m >= 12:
            low_mass_after_main_sequence(track)
    made = {m: helium_burning(tracks, shapes, m) for m in range(1, 12)}
    for track in tracks:
        core_base_after_main_sequence(track, shapes)
    offsets = core_offsets(tracks)
    for track in tracks:
        for q in ("logTc", "logRhoC"):
            along = offset_along(track, q, offsets)
            track.values[q] = [b + d for b, d in zip(track.base[q], along)]
    notes.update(helium_burning_products(tracks, made))
    for q in ("logTc", "logRhoC", "centralC12", "centralO16", "centralN14"):
        fit_range(tracks, q, notes)
    return tracks, notes


# ---------------------------------------------------------------------------
# The data file.


def published_central(m, p, column):
    """Whether the published grid's value at (m, p, column) is known exactly."""
    if stated(m, p, column) is not None:
        return True
    if column == "centralH" and p >= 13:
        return True                               # exhausted from point 13 on
    if column == "centralHe" and p == 13:
        return True                               # the peak, or 0.000001 below it
    if column == "centralHe" and m <= 11 and p >= 43:
        return True                               # helium exhausted from point 43 on
    if column == "centralN14" and m in N14_ZERO_FROM and p >= N14_ZERO_FROM[m]:
        return True
    if column == "centralN14" and m == 1 and 22 <= p <= 25:
        return True
    return False


def central_literals(tracks):
    """The reconstructed values as literals, stated values in place, and their flags."""
    rows = []
    for track in tracks:
        m = track.m
        for p in range(1, track.n + 1):
            values, reconstructed = {}, []
            for column in CENTRAL:
                text = STATED.get((m, p), {}).get(column)
                if text is None:
                    text = rounded_literal(track.values[column][p - 1], DECIMALS[column])
                values[column] = literal(text)
                if not published_central(m, p, column):
                    reconstructed.append(column)
            rows.append((m, p, values, reconstructed))
    return rows


def grid_rows(surface, central, variant_ages):
    """Every row of the data file: the literals of the thirteen columns."""
    rows = []
    for m, p, values, reconstructed in central:
        s = surface[m - 1]
        if m == VARIANT_TRACK and variant_ages:
            reconstructed = ["age"] + reconstructed
        source = "published" if not reconstructed else "reconstructed:" + ",".join(reconstructed)
        rows.append([MASS_LABELS[m - 1], str(p), s["age"][p - 1], s["logL"][p - 1],
                     s["logTeff"][p - 1]] + [values[c] for c in CENTRAL] + [source])
    return rows


HEADER = ["mass", "point"] + COLUMNS + ["source"]


def write_data_file(path, rows, from_catalogue, report):
    """Writes data/grid-z020.tsv: a commented header, the column names, the rows."""
    if from_catalogue:
        central_note = [
            "# logTc .. centralN14: published, from the catalogue's own tables (J/A+AS/96/269).",
        ]
    else:
        central_note = [
            "# logTc, logRhoC       log10 central temperature (K) and density (g/cm3)",
            "# centralH .. N14      central mass fractions of 1H, 4He, 12C, 16O, 14N",
            "#   These seven are NOT in the surface track file. Where the published values",
            "#   are known (the rows quoted from the published tables, the exhausted",
            "#   hydrogen and helium, the cleared 14N, the helium peaks) they are used;",
            "#   everywhere else they are an approximate reconstruction made by",
            "#   tools/grid_tool.py on the shapes of the 2012 Geneva grid (Ekstroem et al.",
            "#   2012, A&A 537, A146), moved to meet the published values (method,",
            "#   comparison and references: docs/grid.md).",
        ]
    surface_source = ("the catalogue's own tables, J/A+AS/96/269" if from_catalogue else
                      "track file modc020.dat of the grid, as distributed with Starburst99, "
                      "Leitherer et al. 1999")
    lines = [
        "# hrevolve model grid: Z = 0.020 evolutionary tracks of Schaller, Schaerer, Meynet",
        "# & Maeder 1992, A&AS 96, 269 (17 initial masses, the grid's selected points).",
        "# Written by tools/grid_tool.py; do not edit by hand. One row per track and point.",
        "#",
        "# mass                 initial mass (solar masses); point: the grid's point number",
        "# age                  years; published (1.25 Msun: see below)",
        "# logL, logTeff        log10 luminosity (solar units), log10 effective temperature",
        "#                      (K); published",
        f"#   source of these three: {surface_source}",
    ] + central_note + [
        "# source               'published', or 'reconstructed:' and the columns of the",
        "#                      row that are reconstructed",
        "#",
        "# The 1.25 Msun track is the grid's other 1.25 Msun variant (the one in the track",
        "# file): its log L and log Teff are published, its ages are that variant's mapped",
        "# linearly onto the stated span 83373416 .. 5547162600 years (reconstructed).",
    ]
    with open(path, "w", newline="\n") as f:
        for line in lines:
            f.write(line + "\n")
        f.write("\t".join(HEADER) + "\n")
        for row in rows:
            f.write("\t".join(row) + "\n")
    report.append(f"wrote {path}: {len(rows)} rows")


# ---------------------------------------------------------------------------
# Checks: the facts every grid the program compiles in must show.


class Checks:
    """Collects failed facts."""

    def __init__(self):
        self.failures = []

    def expect(self, ok, message):
        """Records the message when the fact does not hold."""
        if not ok:
            self.failures.append(message)


def check_grid(rows):
    """Checks the data file's rows; returns the list of failures."""
    table = {}
    for row in rows:
        m = MASS_LABELS.index(row[0]) + 1
        table[(m, int(row[1]))] = {c: Decimal(v) for c, v in zip(COLUMNS, row[2:12])}
    chk = Checks()

    def col(m, c):
        return [table[(m, p)][c] for p in range(1, POINT_COUNTS[m - 1] + 1)]

    for (m, p), values in STATED.items():
        for c, text in values.items():
            chk.expect(table[(m, p)][c] == Decimal(text), f"track {m} point {p} {c} is not {text}")
    for m in range(1, 18):
        n = POINT_COUNTS[m - 1]
        chk.expect(all((m, p) in table for p in range(1, n + 1)), f"track {m} misses points")
        age = col(m, "age")
        chk.expect(all(a < b for a, b in zip(age, age[1:])), f"track {m}: ages do not increase")
        first, last, peak = TRACK_CONSTANTS[m - 1]
        if first is not None:
            chk.expect(age[0] == Decimal(first) and age[-1] == Decimal(last),
                       f"track {m}: first or last age")
        h = col(m, "centralH")
        he = col(m, "centralHe")
        n14 = col(m, "centralN14")
        chk.expect(all(a > b for a, b in zip(h[:12], h[1:12])), f"track {m}: H does not fall")
        chk.expect(0 < h[11] < Decimal("0.005"), f"track {m}: H at point 12")
        chk.expect(all(x == 0 for x in h[12:]), f"track {m}: H not 0 from point 13")
        chk.expect(max(he) == Decimal(peak), f"track {m}: helium peak")
        below = Decimal("0.000001") if m in PEAK_AFTER_POINT_13 else 0
        chk.expect(he[12] == Decimal(peak) - below, f"track {m}: helium at point 13")
        if m <= 11:
            chk.expect(all(Decimal(peak) - x <= Decimal("0.01") for x in he[12:21]),
                       f"track {m}: He leaves its peak before point 22")
            chk.expect(all(a > b for a, b in zip(he[20:42], he[21:43])),
                       f"track {m}: He does not fall from point 22 to 43")
            chk.expect(all(x == 0 for x in he[42:]), f"track {m}: He not 0 from point 43")
            z = N14_ZERO_FROM[m]
            chk.expect(all(x == 0 for x in n14[z - 1:]), f"track {m}: N14 not 0 from {z}")
            chk.expect(n14[z - 2] > 0 or m == 1, f"track {m}: N14 already 0 before {z}")
        else:
            chk.expect(all(Decimal(peak) - x <= Decimal("0.00002") for x in he[12:]),
                       f"track {m}: He leaves its peak")
            chk.expect(all(x > 0 for x in n14), f"track {m}: N14 reaches 0")
        chk.expect(all(a <= b for a, b in zip(n14[:13], n14[1:13])),
                   f"track {m}: N14 falls on the main sequence")
    n1 = col(1, "centralN14")
    chk.expect(all(x == 0 for x in n1[21:25]), "track 1: N14 not 0 at points 22-25")
    chk.expect(all(Decimal("0.000001") <= x <= Decimal("0.000004") for x in n1[25:28]),
               "track 1: N14 at points 26-28")
    for c, (lo, hi) in RANGE.items():
        values = [v[c] for v in table.values()]
        chk.expect(min(values) == Decimal(lo) and max(values) == Decimal(hi),
                   f"{c}: range {min(values)} .. {max(values)}, not {lo} .. {hi}")
    firsts = [table[(m, 1)]["centralH"] for m in range(1, 18)]
    chk.expect(min(firsts) == Decimal(FIRST_POINT_H[0]) and max(firsts) == Decimal(FIRST_POINT_H[1]),
               "first-point H range")
    lasts = [table[(m, POINT_COUNTS[m - 1])]["age"] for m in range(1, 18)]
    chk.expect(all(a < b for a, b in zip(lasts, lasts[1:])), "last ages do not increase")
    peaks = [Decimal(k[2]) for k in TRACK_CONSTANTS]
    chk.expect(all(a > b for a, b in zip(peaks, peaks[1:])), "peaks do not fall")
    for v in table.values():
        fractions = sum(v[c] for c in ("centralH", "centralHe", "centralC12", "centralO16",
                                        "centralN14"))
        chk.expect(fractions <= 1, "mass fractions add up to more than 1")
    return chk.failures


# ---------------------------------------------------------------------------
# Comparison with the 2012 grid: the same phases found the same way on both.

PHASES = ["ZAMS", "H half", "H exhausted", "He peak-0.01", "He 0.5", "He 0.01"]


def read_data_file(path):
    """A data file's tracks: {track: {column: [values by point]}}."""
    tracks = {}
    with open(path) as f:
        lines = [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]
    header = lines[0].split("\t")
    for line in lines[1:]:
        cells = dict(zip(header, line.split("\t")))
        m = MASS_LABELS.index(cells["mass"]) + 1
        track = tracks.setdefault(m, {c: [] for c in COLUMNS})
        for c in COLUMNS:
            track[c].append(float(cells[c]))
    return tracks


def phase_index(col, phase):
    """Fractional index of a phase on one track (ours by point, 2012 by model), or None.

    ZAMS: the first; H half: central H at half its first value; H exhausted: H
    below 1e-5; then central He 0.01 below its peak, 0.5, 0.01 (after the peak)."""
    h, he = col["centralH"], col["centralHe"]
    if phase == "ZAMS":
        return 0.0
    if phase == "H half":
        return crossing(h, h[0] / 2)
    exhausted = crossing(h, H_GONE)
    if phase == "H exhausted" or exhausted is None:
        return exhausted
    peak_at = max(range(len(he)), key=lambda i: he[i])
    target = {"He peak-0.01": he[peak_at] - 0.01, "He 0.5": 0.5, "He 0.01": 0.01}[phase]
    return crossing(he, target, peak_at)


def phase_values(col, phase, quantities=("logTc", "logRhoC")):
    """The quantities at a phase, or None where the track does not reach it."""
    x = phase_index(col, phase)
    return None if x is None else [at(col[q], x) for q in quantities]


def giant_branch_density(ours, shape):
    """(log L, ours less 2012 log rho_c) at our points up the giant branch (from its
    foot on) that the 2012 track of the same mass reaches, compared at equal log L."""
    result = []
    top = shape.brightest_after_exhaustion()
    foot = giant_branch_base(ours["logL"], 12) + 1
    for p in range(foot + 1, len(ours["age"]) + 1):
        log_l = ours["logL"][p - 1]
        if log_l > top:
            continue
        x = shape.at_luminosity(log_l)
        result.append((log_l, ours["logRhoC"][p - 1] - shape.value("logRhoC", x)))
    return result


SUN_AGE = 4.57e9
SUN = {"logTc": 7.196, "logRhoC": 2.185, "centralH": 0.34}   # Bahcall & Pinsonneault 2004


def sun_values(ours):
    """The 1 Msun track at the Sun's age: log Tc, log rho_c, central H."""
    age = ours["age"]
    x = crossing(age, SUN_AGE, rising=True)
    return {q: at(ours[q], x) for q in SUN}


def comparison(grid, shapes):
    """Every figure of the comparison: {"phases": {(m, phase): (dTc, dRho)}, ...}."""
    figures = {"phases": {}, "giant": {}, "helium_half": {}}
    for m in range(1, 18):
        ours, shape = grid[m], shapes[MASS_LABELS[m - 1]]
        for phase in PHASES:
            a, b = phase_values(ours, phase), phase_values(shape.col, phase)
            if a is not None and b is not None:
                figures["phases"][(m, phase)] = (a[0] - b[0], a[1] - b[1])
            elif a is not None:
                figures["phases"][(m, phase)] = None   # the 2012 track does not reach it
        if 12 <= m <= 16:
            figures["giant"][m] = giant_branch_density(ours, shape)
        q = ("centralC12", "centralO16")
        a, b = phase_values(ours, "He 0.5", q), phase_values(shape.col, "He 0.5", q)
        if a is not None and b is not None:
            figures["helium_half"][m] = (a, b)
    figures["sun"] = sun_values(grid[15])
    return figures


def print_comparison(grid, shapes):
    """Prints the comparison as Markdown tables (docs/grid.md holds its output)."""
    figures = comparison(grid, shapes)
    print("Differences 1992 (this grid) less 2012, log Tc / log rho_c, in dex "
          "(-: the 2012 track does not reach the phase; blank: ours does not):\n")
    print("| Msun | " + " | ".join(PHASES) + " |")
    print("|---" * (len(PHASES) + 1) + "|")
    for m in range(1, 18):
        cells = []
        for phase in PHASES:
            if (m, phase) not in figures["phases"]:
                cells.append("")
            elif figures["phases"][(m, phase)] is None:
                cells.append("-")
            else:
                cells.append("{:+.2f} / {:+.2f}".format(*figures["phases"][(m, phase)]))
        print(f"| {MASS_LABELS[m - 1]} | " + " | ".join(cells) + " |")
    values = [v for v in figures["phases"].values() if v is not None]
    print(f"\nLargest difference (absolute): log Tc {max(abs(v[0]) for v in values):.3f}, "
          f"log rho_c {max(abs(v[1]) for v in values):.3f}\n")
    print("Giant branch, log rho_c at equal log L (ours less 2012), where the 2012 track "
          "reaches that log L:\n")
    print("| Msun | points | log L | largest difference (dex) |")
    print("|---|---|---|---|")
    for m, rows in figures["giant"].items():
        if rows:
            worst = max(rows, key=lambda r: abs(r[1]))
            print(f"| {MASS_LABELS[m - 1]} | {len(rows)} | {rows[0][0]:.2f} .. {rows[-1][0]:.2f} "
                  f"| {abs(worst[1]):.2f} (log L {worst[0]:.2f}) |")
    print("\nHalf-way through core helium burning (central He 0.5): 12C and 16O, ours / 2012:\n")
    print("| Msun | 12C | 16O |")
    print("|---|---|---|")
    for m, (a, b) in figures["helium_half"].items():
        print(f"| {MASS_LABELS[m - 1]} | {a[0]:.3f} / {b[0]:.3f} | {a[1]:.3f} / {b[1]:.3f} |")
    sun = figures["sun"]
    print(f"\nThe Sun (1 Msun at 4.57 Gyr): log Tc {sun['logTc']:.3f} (standard solar model "
          f"7.196), log rho_c {sun['logRhoC']:.3f} (2.185), central H {sun['centralH']:.3f} "
          f"(0.34)")


# ---------------------------------------------------------------------------


def main():
    """Reads the sources, builds the grid, checks it and writes it."""
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--source", default=os.path.join(root, "..", "shared", "data",
                                                          "geneva-z020"),
                        help="folder with modc020.dat (and surface-17-tracks.tsv)")
    parser.add_argument("--catalogue", help="folder of the catalogue's exported tables")
    parser.add_argument("--column", action="append", default=[], metavar="NAME=QUANTITY",
                        help="read a catalogue column of this name as QUANTITY "
                             "(one of: " + ", ".join(["mass", "point"] + COLUMNS) + ")")
    parser.add_argument("--shapes", default=os.path.join(root, "..", "shared", "data",
                                                          "geneva2012-z014"),
                        help="folder of the 2012 grid's tracks (M025Z14V0.dat, ...)")
    parser.add_argument("--compare", metavar="DIR",
                        help="print how the data file (--grid) compares with the 2012 grid "
                             "in DIR (and write the comparison plots to --plots) and exit")
    parser.add_argument("--grid", default=os.path.join(root, "data", "grid-z020.tsv"),
                        help="the data file that --compare reads")
    parser.add_argument("--out", default=os.path.join(root, "data", "grid-z020.tsv"))
    parser.add_argument("--plots",
                        help="folder for the SVG plots ('' for none; default docs/grid, "
                             "with --compare none)")
    args = parser.parse_args()
    if args.compare:
        grid, shapes = read_data_file(args.grid), read_shapes(args.compare)
        print_comparison(grid, shapes)
        # Only when asked: a comparison of another data file must not overwrite
        # the plots that docs/grid.md shows.
        if args.plots:
            write_comparison_plots(args.plots, grid, shapes)
        return
    report = []
    if args.catalogue:
        extra = dict(item.split("=", 1) for item in args.column)
        tracks = catalogue_tracks(args.catalogue, extra, report)
        surface = [{c: t[c] for c in ("age", "logL", "logTeff")} for t in tracks]
        variant_ages = apply_stated_values(surface, report)
        central = []
        for m, t in enumerate(tracks, start=1):
            for p in range(1, POINT_COUNTS[m - 1] + 1):
                values = {c: t[c][p - 1] for c in CENTRAL}
                for c in CENTRAL:
                    text = STATED.get((m, p), {}).get(c)
                    if text is not None and Decimal(text) != Decimal(values[c]):
                        report.append(f"track {m} point {p}: {c} {text} used, "
                                      f"catalogue has {values[c]}")
                        values[c] = text
                central.append((m, p, values, []))
        notes = None
    else:
        surface = surface_tracks(args.source, report)
        variant_ages = apply_stated_values(surface, report)
        reconstructed, notes = reconstruct(surface, read_shapes(args.shapes))
        central = central_literals(reconstructed)
    rows = grid_rows(surface, central, variant_ages)
    failures = check_grid(rows)
    for line in report:
        print(line)
    if notes:
        print("first-point H range placed on tracks", notes["first_point_H_max"], "(max) and",
              notes["first_point_H_min"], "(min)")
        print(f"helium burning: 12C scaled by {notes['carbon_scale']:.4f}, largest 12C on "
              f"track {notes['carbon_max_on']}, largest 16O on track {notes['oxygen_max_on']}")
        for q, m, p, step in notes.get("nudged", []):
            print(f"range of {q}: track {m} point {p} moved by {step:+.4f} to reach it")
    if failures:
        for f in failures:
            print("FAILED:", f)
        if not args.catalogue:
            sys.exit(1)
    write_data_file(args.out, rows, bool(args.catalogue), report)
    print(report[-1])
    plots = os.path.join(root, "docs", "grid") if args.plots is None else args.plots
    if plots:
        write_plots(plots, rows)


PLOT_TRACKS = [(1, "#c0392b"), (5, "#d68910"), (9, "#1e8449"), (15, "#2471a3"), (17, "#7d3c98")]
PLOT_LIMITS = {"logTc": (7.0, 9.1), "logRhoC": (0.0, 7.5), "centralH": (0.0, 0.7),
               "centralHe": (0.0, 1.0), "centralC12": (0.0, 0.55), "centralO16": (0.0, 0.85),
               "centralN14": (0.0, 0.016)}
PLOT_TITLES = {"logTc": "log central temperature (K)", "logRhoC": "log central density (g/cm3)",
               "centralH": "central H mass fraction", "centralHe": "central He mass fraction",
               "centralC12": "central 12C mass fraction", "centralO16": "central 16O mass fraction",
               "centralN14": "central 14N mass fraction"}


def svg_head(width, height, left, top, plot_w, plot_h, title):
    """The opening of a plot: the picture, its title and the plot's frame."""
    return [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'font-family="sans-serif" font-size="12">',
            f'<rect width="{width}" height="{height}" fill="white"/>',
            f'<text x="{left}" y="24" font-size="14">{title}</text>',
            f'<rect x="{left}" y="{top}" width="{plot_w}" height="{plot_h}" fill="none" '
            f'stroke="black"/>']


def svg_legend(k, x, top, colour, label, dash=""):
    """Entry k of the legend right of the plot: a short line and its label."""
    y = top + 16 + 18 * k
    return [f'<line x1="{x + 12}" y1="{y - 4}" x2="{x + 32}" y2="{y - 4}" stroke="{colour}" '
            f'stroke-width="2"{dash}/>',
            f'<text x="{x + 38}" y="{y}">{label}</text>']


def svg_plot(column, table):
    """One quantity against the point number for five masses, as SVG text."""
    width, height, left, right, top, bottom = 640, 400, 70, 130, 40, 50
    lo, hi = PLOT_LIMITS[column]
    plot_w, plot_h = width - left - right, height - top - bottom

    def x_of(p):
        return left + (p - 1) * plot_w / 50.0

    def y_of(v):
        return top + plot_h * (1.0 - (v - lo) / (hi - lo))
    out = svg_head(width, height, left, top, plot_w, plot_h,
                   f"{PLOT_TITLES[column]}: dots published, lines reconstructed")
    for p in range(1, 52, 5):
        out.append(f'<line x1="{x_of(p):.1f}" y1="{top + plot_h}" x2="{x_of(p):.1f}" '
                   f'y2="{top + plot_h + 5}" stroke="black"/>')
        out.append(f'<text x="{x_of(p):.1f}" y="{top + plot_h + 18}" text-anchor="middle">{p}</text>')
    out.append(f'<text x="{left + plot_w / 2}" y="{height - 10}" text-anchor="middle">'
               f'grid point</text>')
    for i in range(6):
        v = lo + (hi - lo) * i / 5
        out.append(f'<line x1="{left - 5}" y1="{y_of(v):.1f}" x2="{left}" y2="{y_of(v):.1f}" '
                   f'stroke="black"/>')
        out.append(f'<text x="{left - 8}" y="{y_of(v) + 4:.1f}" text-anchor="end">{v:.4g}</text>')
    for k, (m, colour) in enumerate(PLOT_TRACKS):
        points = table[m]
        path = " ".join(f"{x_of(p):.1f},{y_of(v):.1f}" for p, v, _ in points)
        out.append(f'<polyline points="{path}" fill="none" stroke="{colour}" stroke-width="1.5"/>')
        for p, v, published in points:
            if published:
                out.append(f'<circle cx="{x_of(p):.1f}" cy="{y_of(v):.1f}" r="3" fill="{colour}"/>')
        out += svg_legend(k, width - right, top, colour, f"{MASS_LABELS[m - 1]} Msun")
    out.append("</svg>")
    return "\n".join(out) + "\n"


def write_plots(folder, rows):
    """Writes docs/grid/<quantity>.svg for the seven central quantities."""
    os.makedirs(folder, exist_ok=True)
    for column in CENTRAL:
        index = HEADER.index(column)
        table = {}
        for row in rows:
            m = MASS_LABELS.index(row[0]) + 1
            published = column not in row[12].split(":")[-1].split(",") or row[12] == "published"
            table.setdefault(m, []).append((int(row[1]), float(row[index]), published))
        with open(os.path.join(folder, column + ".svg"), "w", newline="\n") as f:
            f.write(svg_plot(column, table))
    print(f"wrote {len(CENTRAL)} plots to {folder}")


def svg_lines(title, x_label, x_range, y_range, series):
    """A line plot as SVG text: series of (label, colour, dashed, [(x, y), ...])."""
    width, height, left, right, top, bottom = 640, 400, 70, 150, 40, 50
    (x0, x1), (y0, y1) = x_range, y_range
    plot_w, plot_h = width - left - right, height - top - bottom

    def px(x):
        return left + plot_w * (x - x0) / (x1 - x0)

    def py(y):
        return top + plot_h * (1.0 - (y - y0) / (y1 - y0))
    out = svg_head(width, height, left, top, plot_w, plot_h, title)
    for i in range(6):
        x = x0 + (x1 - x0) * i / 5
        y = y0 + (y1 - y0) * i / 5
        out.append(f'<text x="{px(x):.1f}" y="{top + plot_h + 18}" '
                   f'text-anchor="middle">{x:.4g}</text>')
        out.append(f'<text x="{left - 8}" y="{py(y) + 4:.1f}" text-anchor="end">{y:.4g}</text>')
    out.append(f'<text x="{left + plot_w / 2}" y="{height - 10}" text-anchor="middle">'
               f'{x_label}</text>')
    out.append(f'<clipPath id="plot"><rect x="{left}" y="{top}" width="{plot_w}" '
               f'height="{plot_h}"/></clipPath>')
    for k, (label, colour, dashed, points) in enumerate(series):
        path = " ".join(f"{px(x):.1f},{py(y):.1f}" for x, y in points)
        dash = ' stroke-dasharray="5,3"' if dashed else ""
        out.append(f'<polyline points="{path}" fill="none" stroke="{colour}" '
                   f'stroke-width="1.5"{dash} clip-path="url(#plot)"/>')
        out += svg_legend(k, width - right, top, colour, label, dash)
    out.append("</svg>")
    return "\n".join(out) + "\n"


COMPARE_COLOURS = {"25": "#c0392b", "9": "#d68910", "3": "#1e8449", "1.5": "#7d3c98",
                   "1": "#2471a3"}


def comparison_series(grid, shapes, labels, x_of, y_column, span):
    """Pairs of series (1992 solid, 2012 dashed) for the given masses.

    x_of(col) gives the x values of a track's columns; span(col) the index range
    (first, last) of the stretch to draw."""
    series = []
    for label in labels:
        m = MASS_LABELS.index(label) + 1
        for name, col, dashed in (("1992", grid[m], False), ("2012", shapes[label].col, True)):
            first, last = span(col)
            xs = x_of(col)
            points = [(xs[i], col[y_column][i]) for i in range(first, last + 1)]
            series.append((f"{label} Msun {name}", COMPARE_COLOURS[label], dashed, points))
    return series


def main_sequence_span(col):
    """Zero age to hydrogen exhaustion."""
    return 0, int(math.ceil(crossing(col["centralH"], H_GONE)))


def giant_span(col):
    """Hydrogen exhaustion to the end."""
    return int(math.ceil(crossing(col["centralH"], H_GONE))), len(col["centralH"]) - 1


def helium_span(col):
    """Helium ignition to exhaustion."""
    start = crossing(col["centralHe"], max(col["centralHe"]) - HE_STARTED,
                     max(range(len(col["centralHe"])), key=lambda i: col["centralHe"][i]))
    end = crossing(col["centralHe"], HE_GONE, start)
    return int(math.floor(start)), int(math.ceil(end))


def write_comparison_plots(folder, grid, shapes):
    """docs/grid/compare-*.svg: both grids' cores along the main sequence (against
    central H), up the giant branch (against log L) and through helium burning."""
    os.makedirs(folder, exist_ok=True)
    central_h = lambda col: col["centralH"]   # noqa: E731
    central_he = lambda col: col["centralHe"]  # noqa: E731
    log_l = lambda col: col["logL"]           # noqa: E731
    plots = {
        "compare-ms-logTc": ("log Tc (K) on the main sequence: 1992 (ours) and 2012",
                             "central H", (0.72, 0.0), (7.0, 7.9), ["25", "9", "3", "1"],
                             central_h, "logTc", main_sequence_span),
        "compare-ms-logRhoC": ("log rho_c (g/cm3) on the main sequence: 1992 (ours) and 2012",
                               "central H", (0.72, 0.0), (0.4, 3.0), ["25", "9", "3", "1"],
                               central_h, "logRhoC", main_sequence_span),
        "compare-giant-logRhoC": ("log rho_c (g/cm3) after hydrogen exhaustion: 1992 and 2012",
                                  "log L (solar)", (0.0, 3.5), (2.5, 6.5), ["1.5", "1"],
                                  log_l, "logRhoC", giant_span),
        "compare-giant-logTc": ("log Tc (K) after hydrogen exhaustion: 1992 and 2012",
                                "log L (solar)", (0.0, 3.5), (7.2, 8.0), ["1.5", "1"],
                                log_l, "logTc", giant_span),
        "compare-helium-C12": ("central 12C in core helium burning: 1992 and 2012",
                               "central He", (1.0, 0.0), (0.0, 0.7), ["25", "9", "3"],
                               central_he, "centralC12", helium_span),
        "compare-helium-O16": ("central 16O in core helium burning: 1992 and 2012",
                               "central He", (1.0, 0.0), (0.0, 0.85), ["25", "9", "3"],
                               central_he, "centralO16", helium_span),
    }
    for name, (title, x_label, x_range, y_range, labels, x_of, column, span) in plots.items():
        series = comparison_series(grid, shapes, labels, x_of, column, span)
        with open(os.path.join(folder, name + ".svg"), "w", newline="\n") as f:
            f.write(svg_lines(title, x_label, x_range, y_range, series))
    print(f"wrote {len(plots)} comparison plots to {folder}")


if __name__ == "__main__":
    main()
