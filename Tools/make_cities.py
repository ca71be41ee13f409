"""The three sightseeing scenes, each far from the harbour and from each other.

Every scene is built in its own city frame: X along the view actor's heading,
Y to its right, z 0 the water surface. The game puts the city origin 1450 ahead
of the view actor and 380 below it, and flies inside the city's bounds relative
to that origin; the scenery actor stands at the origin's X and Y on the water.
The flight floor (the bounds' lowest Z) is placed on the water.
"""

import math
import random

from meshkit import Mesh, Xf
from levelkit import actor, mesh_component, save_scenery
import props

# name, view tag, scenery tag, world X/Y of the city origin, yaw, floor (bounds' MinZ), camera pitch, photo X
CITIES = [
    ("London", "LondonThamesView", "ThamesScenery", (3000000.0, 0.0), 90.0, -4500.0, -8.0, 36000.0),
    ("NewYork", "ManhattanView", "ManhattanScenery", (0.0, 3000000.0), 0.0, -3000.0, -6.0, 26000.0),
    ("Tallinn", "TallinnView", "TallinnScenery", (-3000000.0, 0.0), -20.0, -2500.0, -9.0, 32000.0),
]
CHASE_OFFSET = (-1450.0, 0.0, 380.0)


def ground(m, slot, x0, x1, y0, y1, top, edge="QuayEdge"):
    m.box_between(slot, (x0, y0, top - 40), (x1, y1, top))
    m.box_between(edge, (x0 + 2, y0 + 2, -600), (x1 - 2, y1 - 2, top - 40))


# ---------------------------------------------------------------- London

def build_london():
    m = Mesh()
    rng = random.Random(1851)
    bank = 13000
    for side in (-1, 1):
        y0, y1 = (-90000, -bank) if side < 0 else (bank, 90000)
        ground(m, "CityStone", -90000, 240000, y0, y1, 350)
    # banks of buildings: terraces along the embankments, taller blocks behind
    materials = ["CityStone", "CityBrick", "CityConcrete", "CityStone", "CityGlass"]
    for side in (-1, 1):
        for row, (depth, hmin, hmax) in enumerate(((15500, 1800, 3200), (20500, 2200, 5000), (28000, 2800, 9000))):
            x = -80000 + row * 700
            while x < 235000:
                length = rng.uniform(4000, 8000)
                if 56000 < x < 86000 and side > 0 and row < 2:
                    x += length + 300
                    continue  # the Palace frontage stands there
                h = rng.uniform(hmin, hmax)
                body = materials[rng.randrange(5)]
                y = side * (depth + rng.uniform(-400, 400))
                w = rng.uniform(2200, 3200)
                if body == "CityGlass" and row >= 2:
                    props.tower_block(m, x + length / 2, y, length, w, h * 1.5, body, "CitySteel", bands="CityGlassDark")
                else:
                    m.box(body, (x + length / 2, y, 350 + h / 2), (length, w, h))
                    m.box("RoofDark", (x + length / 2, y, 350 + h + 80), (length * 0.96, w * 0.9, 160))
                    if row == 0:
                        props.add_windows(m, "Window", x + length / 2, y, 0, length, w, h, max(2, int(h // 900)))
                x += length + rng.uniform(200, 700)
    # the Palace on the right bank with its clock tower: the landmark ahead of the photo point
    m.box("CityStone", (71000, 16500, 350 + 1100), (28000, 3200, 2200))
    m.box("RoofDark", (71000, 16500, 350 + 2350), (27600, 2400, 300))
    for x in range(58000, 84500, 1500):
        m.pyramid("CityStone", (x, 15000, 2550), 220, 900)
        m.pyramid("CityStone", (x, 18000, 2550), 220, 900)
    m.box("CityStone", (78000, 17500, 350 + 2600), (2400, 2400, 5200))  # the great south tower
    tx, ty = 59500, 15400
    m.box("CityStone", (tx, ty, 350 + 3400), (1200, 1200, 6800))
    m.box("CityGold", (tx, ty, 350 + 6800 + 700), (1350, 1350, 1400))
    for dy, dx in ((-1, 0), (1, 0), (0, -1), (0, 1)):
        m.cylinder("ClockFace", 480, 480, 0, 20, 16, Xf((tx + dx * 680, ty + dy * 680, 350 + 7500),
                                                            (0, 0, 90) if dy else (-90, 0, 0)))
    m.box("CityStone", (tx, ty, 350 + 8200 + 500), (1000, 1000, 1000))
    m.pyramid("SpireDark", (tx, ty, 350 + 9200), 720, 2600)
    m.pyramid("CityGold", (tx, ty, 350 + 11700), 90, 700)
    # the big wheel on the left bank
    wx, wy, r = 64000, -15800, 6200
    hub_z = 350 + r + 600
    rim = [(wx + r * math.cos(2 * math.pi * k / 32), wy, hub_z + r * math.sin(2 * math.pi * k / 32)) for k in range(33)]
    for a, b in zip(rim, rim[1:]):
        m.tube("CitySteel", a, b, 70, 4)
    for k in range(0, 32, 2):
        m.tube("CitySteel", (wx, wy, hub_z), rim[k], 18, 3)
        m.box("CityGlass", (rim[k][0], wy - 200, rim[k][2] - 250), (500, 380, 380))
    for dx in (-2200, 2200):
        m.tube("CitySteel", (wx + dx, wy - 1500, 350), (wx, wy - 300, hub_z), 90, 5)
    m.cylinder("CitySteel", 300, 300, -300, 300, 10, Xf((wx, wy, hub_z), (0, 0, 90)))
    # a great dome further downstream on the left bank
    dx_, dy_ = 118000, -21000
    m.cylinder("CityStone", 2600, 2600, 350, 4200, 16, Xf((dx_, dy_, 0)), smooth=False)
    m.cylinder("CityStone", 2000, 2000, 4200, 5200, 16, Xf((dx_, dy_, 0)))
    m.sphere("CitySteel", (dx_, dy_, 5200), 2000, 16, 8, zmin=0)
    m.cylinder("CityStone", 350, 300, 7200, 8200, 8, Xf((dx_, dy_, 0)))
    m.pyramid("CityGold", (dx_, dy_, 8200), 180, 900)
    # bridges; the twin-towered bascule bridge downstream is the second landmark
    for x, slot in ((-30000, "BridgeGrey"), (14000, "BridgeGrey"), (96000, "BridgeBlue"), (180000, "BridgeGrey")):
        m.box(slot, (x, 0, 1250), (1800, 2 * bank + 2000, 260))
        m.box("CityStone", (x, 0, 1450), (1900, 2 * bank + 2000, 140))
        for y in range(-9000, 9001, 4500):
            m.box("CityStone", (x, y, 550), (1300, 900, 1400))
            m.cylinder(slot, 900, 900, 1000, 1120, 10, Xf((x, y, 0)), smooth=False)
    bx = 148000
    m.box("BridgeBlue", (bx, 0, 1300), (1600, 2 * bank, 240))
    for y in (-4200, 4200):
        m.box("CityStone", (bx, y, 350 + 3300), (2200, 2000, 6600))
        for dx, dy in ((-1, -1), (-1, 1), (1, -1), (1, 1)):
            m.pyramid("CityStone", (bx + dx * 900, y + dy * 800, 350 + 6600), 260, 1200)
        m.pyramid("RoofDark", (bx, y, 350 + 6600), 1000, 1600)
        m.box_between("CityStone", (bx - 1200, y - 1100, -400), (bx + 1200, y + 1100, 600))
    m.box("BridgeBlue", (bx, 0, 350 + 5200), (700, 8400, 500))
    for side in (-1, 1):
        for y0, y1, z0, z1 in ((-bank, -5200, 1600, 4800), (5200, bank, 4800, 1600)):
            m.tube("BridgeBlue", (bx + side * 700, y0, z0), (bx + side * 700, y1, z1), 90, 5)
    # boats on the river
    for x, y, yaw, l in ((25000, -6000, 0, 3200), (80000, 7000, 180, 2600), (128000, -3000, 10, 3600)):
        props.motorboat(m, x, y, yaw, l, "BoatWhite", "BoatNavy")
    props.hill_ring(m, "Hill", (70000, 0), 130000, 190000, 24, 9000, 4)
    return m


# ---------------------------------------------------------------- New York

def build_new_york():
    m = Mesh()
    rng = random.Random(1624)
    # Lower Manhattan: the island's tip ahead of the start, widening northwards
    tip_x = 38000
    island = [(tip_x, -6000), (tip_x + 9000, -19000), (200000, -24000), (200000, 26000), (tip_x + 12000, 21000), (tip_x - 1500, 5000)]
    m.prism("CityConcrete", [(x, y) for x, y in island], -500, 300, cap_slot="CityStone")
    # a dense grid of towers, tallest towards the financial district
    bodies = ["CityGlass", "CityStone", "CityConcrete", "CityGlassDark", "CityBrick", "CityGlass"]
    for gx in range(0, 14):
        for gy in range(-6, 7):
            x = tip_x + 3500 + gx * 3600 + rng.uniform(-300, 300)
            y = gy * 3400 + rng.uniform(-300, 300)
            if not inside(island, x, y, 1800):
                continue
            if abs(x - 52000) < 3000 and abs(y + 9000) < 3000:
                continue  # the tallest tower's plaza
            core = math.exp(-((x - 55000) ** 2) / 6e8 - (y + 4000) ** 2 / 3e8)
            h = rng.uniform(3500, 9000) + core * rng.uniform(12000, 26000)
            w, d = rng.uniform(1600, 2700), rng.uniform(1600, 2700)
            body = bodies[rng.randrange(len(bodies))]
            z = props.tower_block(m, x, y, w, d, h, body, "CitySteel" if rng.random() < 0.5 else "CityConcrete",
                                  setbacks=1 if h > 14000 and rng.random() < 0.6 else 0)
            if h > 20000 and rng.random() < 0.5:
                m.tube("CitySteel", (x, y, z + 100), (x, y, z + 2400), 60, 4)
    # the tallest tower with its spire: the landmark ahead of the photo point
    fx, fy = 52000, -9000
    part = Mesh()
    part.box("CityConcrete", (0, 0, 1500), (4000, 4000, 3000))
    part.cylinder("CityGlass", 2800, 1500, 3000, 39000, 4, Xf((0, 0, 0)), smooth=False, phase=0)
    part.box("CitySteel", (0, 0, 39500), (1900, 1900, 1000))
    part.tube("CitySteel", (0, 0, 40000), (0, 0, 52000), 90, 6, r1=40)
    m.merge(part, Xf((fx, fy, 300), (0, 45, 0)))
    # the statue on its island, left of the approach
    sx, sy = 9000, -27000
    m.cylinder("Grass", 2600, 2600, -300, 200, 10, Xf((sx, sy, 0)), smooth=False)
    m.prism("CityStone", star(sx, sy, 1500, 900, 11), 200, 700)
    m.box("CityStone", (sx, sy, 700 + 1200), (1100, 1100, 2400))
    m.box("CityStone", (sx, sy, 3100 + 150), (1300, 1300, 300))
    m.cylinder("CopperGreen", 420, 220, 3300, 5600, 8, Xf((sx, sy, 0)), smooth=False)
    m.sphere("CopperGreen", (sx, sy, 5800), 200, 8, 4, smooth=False)
    m.pyramid("CopperGreen", (sx, sy, 5950), 240, 280, 7)
    m.tube("CopperGreen", (sx, sy + 180, 5300), (sx, sy + 260, 6900), 70, 5)
    m.cylinder("CityGold", 110, 150, 6900, 7150, 6, Xf((sx, sy + 260, 0)), smooth=False)
    # Brooklyn on the right, Jersey City on the left, and the bridge across the East River
    ground(m, "CityConcrete", 20000, 200000, 33000, 120000, 250)
    ground(m, "CityConcrete", -60000, 200000, -140000, -46000, 250)
    for side, y0, y1 in ((1, 36000, 70000), (-1, -90000, -49000)):
        for _ in range(35):
            x, y = rng.uniform(24000 if side > 0 else -40000, 190000), rng.uniform(y0, y1)
            h = rng.uniform(1200, 4000) if side > 0 or rng.random() < 0.7 else rng.uniform(8000, 18000)
            props.tower_block(m, x, y, rng.uniform(1800, 4000), rng.uniform(1800, 4000), h,
                              bodies[rng.randrange(len(bodies))], "RoofDark")
    by = (24000, 34500)
    bx = 76000
    m.box("BridgeGrey", (bx, (by[0] + by[1]) / 2 - 2000, 1800), (1400, 16000, 250))
    for y in (27000, 33000):
        m.box("CityStone", (bx, y, 300 + 3000), (1600, 1400, 6000))
        m.box("CityGlassDark", (bx, y, 300 + 3600), (1700, 500, 1600))
    for dxs in (-600, 600):
        m.tube("BridgeGrey", (bx + dxs, 22000, 2000), (bx + dxs, 27000, 6200), 40, 3)
        m.tube("BridgeGrey", (bx + dxs, 27000, 6200), (bx + dxs, 30000, 2600), 40, 3)
        m.tube("BridgeGrey", (bx + dxs, 30000, 2600), (bx + dxs, 33000, 6200), 40, 3)
        m.tube("BridgeGrey", (bx + dxs, 33000, 6200), (bx + dxs, 36000, 2000), 40, 3)
    # an island park to the right of the approach
    m.prism("Park", star(30000, 17000, 4200, 3600, 9), -300, 150)
    for _ in range(12):
        x, y = 30000 + rng.uniform(-2500, 2500), 17000 + rng.uniform(-2200, 2200)
        m.cylinder("Park", 450, 0, 150, 1400, 6, Xf((x, y, 0)), smooth=False)
    return m


def star(cx, cy, r_out, r_in, n):
    """Convex-enough polygon around a centre, counter-clockwise."""
    pts = []
    for k in range(n):
        a = 2 * math.pi * k / n
        r = r_out if k % 2 == 0 else (r_out + r_in) / 2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def inside(poly, x, y, margin):
    """Point in a convex polygon given counter-clockwise, at least margin from its edges."""
    for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
        ex, ey = x1 - x0, y1 - y0
        if (ex * (y - y0) - ey * (x - x0)) / math.hypot(ex, ey) < margin:
            return False
    return True


def build_ferry():
    """Orange passenger ferry, bow along +X."""
    m = Mesh()
    props.boat_hull(m, "FerryOrange", "BoatDeck", 6000, 1700, 600, Xf((0, 0, 0)))
    m.box("FerryOrange", (0, 0, 560), (4600, 1500, 380))
    m.box("Window", (0, 0, 600), (4620, 1520, 140))
    m.box("BoatWhite", (-200, 0, 880), (3400, 1300, 280))
    m.box("Window", (-200, 0, 900), (3420, 1320, 110))
    m.box("BoatWhite", (800, 0, 1130), (900, 700, 220))
    m.box("Window", (1250, 0, 1160), (20, 650, 100))
    m.box("BoatNavy", (-600, 0, 1250), (300, 300, 500))
    return m


# ---------------------------------------------------------------- Tallinn

def build_tallinn():
    m = Mesh()
    rng = random.Random(1248)
    shore = 14000
    ground(m, "Park", shore, 160000, -120000, 120000, 250)
    m.box_between("CityStone", (shore, -120000, 250), (shore + 2500, 120000, 256))  # the sea front promenade
    m.prism("CityStone", [(22000, -1500), (30000, -2500), (40000, -1000), (48000, 1000), (54000, 9000), (50000, 17000),
                          (38000, 19000), (26000, 16000), (21000, 7000)], 250, 262)  # paved streets inside the walls
    # Toompea: the upper town on its limestone cliff, left of the approach
    hill = [(36000, -15000), (50000, -15000), (52000, -8000), (46000, -2500), (38000, -3500)]
    m.prism("WallStone", hill, 200, 2500, cap_slot="Park")
    # the lower town wall with its round towers
    wall = [(22000, -1500), (30000, -2500), (40000, -1000), (48000, 1000), (54000, 9000), (50000, 17000),
            (38000, 19000), (26000, 16000), (21000, 7000)]
    for a, b in zip(wall, wall[1:] + wall[:1]):
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)
        yaw = math.degrees(math.atan2(dy, dx))
        m.box("WallStone", ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, 250 + 650), (length, 280, 1300), rotation=(0, yaw, 0))
        for t in (0.0, 0.5):
            props.round_tower(m, a[0] + dx * t, a[1] + dy * t, 520, 2200 + rng.uniform(-200, 600), "WallStone", "TileRed")
    # old town houses: narrow gabled merchants' houses with red tile roofs
    walls = ["HouseCream", "HouseOchre", "HouseWhite", "HousePink", "HouseBlue"]
    for _ in range(230):
        x, y = rng.uniform(22500, 53000), rng.uniform(-500, 18000)
        if not point_in(wall, x, y, 900):
            continue
        if abs(x - 42000) < 1800 and abs(y - 2500) < 1800:
            continue  # St Olaf's
        if abs(x - 37000) < 2200 and abs(y - 8000) < 2200:
            continue  # the town hall square
        yaw = rng.choice((0, 90)) + rng.uniform(-8, 8)
        props.house(m, x, y, yaw, rng.uniform(900, 1400), rng.uniform(700, 1000), rng.uniform(600, 1000),
                    walls[rng.randrange(5)], "TileRed", roof_h=rng.uniform(400, 700))
    # houses on the upper town too, and its castle tower with the flag
    for _ in range(40):
        x, y = rng.uniform(37500, 50500), rng.uniform(-14000, -4000)
        if point_in(hill, x, y, 700):
            m.gable_house(walls[rng.randrange(5)], "TileRed", (x, y, 2500), rng.uniform(900, 1300), 800, 900, 600,
                          rng.choice((0, 90)))
    m.box("WallStone", (48500, -12500, 2500 + 2400), (1300, 1300, 4800))
    m.tube("Mast", (48500, -12500, 7300), (48500, -12500, 8800), 25, 4)
    m.box("ContainerBlue", (48500, -12050, 8600), (20, 900, 180))
    m.box("RoofDark", (48500, -12050, 8420), (20, 900, 180))
    m.box("HouseWhite", (48500, -12050, 8240), (20, 900, 180))
    # the cathedral's onion domes on the upper town
    cx, cy = 42000, -9000
    m.box("HouseCream", (cx, cy, 2500 + 900), (2600, 1800, 1800))
    for dx, dy, r in ((0, 0, 600), (-900, -600, 320), (900, -600, 320), (-900, 600, 320), (900, 600, 320)):
        m.cylinder("HouseCream", r * 0.7, r * 0.7, 4300, 4300 + r * 1.2, 8, Xf((cx + dx, cy + dy, 0)), smooth=False)
        m.sphere("SpireDark", (cx + dx, cy + dy, 4300 + r * 1.6), r, 8, 5, smooth=False)
        m.pyramid("CityGold", (cx + dx, cy + dy, 4300 + r * 2.4), r * 0.2, r * 1.2)
    # St Olaf's church: the tall spire straight ahead of the photo point
    ox, oy = 42000, 2500
    m.gable_house("WallStone", "SpireDark", (ox + 2800, oy, 250), 4800, 1900, 2200, 1400, 0)
    m.box("WallStone", (ox, oy, 250 + 3200), (1900, 1900, 6400))
    m.box("WallStone", (ox, oy, 250 + 6900), (1500, 1500, 1000))
    m.pyramid("SpireDark", (ox, oy, 250 + 7400), 1000, 5200, 8, phase=math.pi / 8)
    m.cylinder("SpireDark", 300, 260, 12850, 13350, 8, Xf((ox, oy, 0)), smooth=False)
    m.pyramid("SpireDark", (ox, oy, 13350), 220, 1500, 8, phase=math.pi / 8)
    m.tube("CityGold", (ox, oy, 14800), (ox, oy, 15300), 40, 4)
    # the town hall with its slim spire on the square
    hx, hy = 37000, 8000
    m.gable_house("WallStone", "TileRed", (hx, hy, 250), 3600, 1500, 1400, 700, 0)
    m.box("WallStone", (hx + 1300, hy, 250 + 2400), (700, 700, 4800))
    m.pyramid("SpireDark", (hx + 1300, hy, 250 + 4800), 420, 2600, 8, phase=math.pi / 8)
    # two more church spires and the Fat Margaret tower by the harbour gate
    for x, y, h in ((31000, 13500, 6500), (47000, 12000, 5600)):
        m.box("WallStone", (x, y, 250 + h / 2), (1200, 1200, h))
        m.pyramid("SpireDark", (x, y, 250 + h), 800, h * 0.7, 8, phase=math.pi / 8)
    props.round_tower(m, 25000, 14000, 1300, 2400, "WallStone", "TileRed", roof_h=900, segments=14)
    # the port below the town: a ferry quay with a ship, and forests on the hills
    m.box_between("Concrete", (8000, 18000, -300), (shore + 100, 30000, 250))
    props.motorboat(m, 11000, 24000, 0, 7000, "BoatWhite", "BoatWhite")
    for _ in range(70):
        x, y = rng.uniform(shore + 3000, 90000), rng.choice((-1, 1)) * rng.uniform(30000, 70000)
        m.cylinder("Park", 700, 0, 262, rng.uniform(1800, 2800), 6, Xf((x, y, 0)), smooth=False, phase=rng.uniform(0, 1))
    props.hill_ring(m, "Hill", (60000, 0), 110000, 170000, 22, 8000, 7)
    return m


def point_in(poly, x, y, margin):
    """Even-odd test plus a distance margin from every edge."""
    inside_ = False
    for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inside_ = not inside_
        ex, ey = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * ex + (y - y0) * ey) / (ex * ex + ey * ey)))
        if math.hypot(x - x0 - ex * t, y - y0 - ey * t) < margin:
            return False
    return inside_


# ---------------------------------------------------------------- actors

def rotate_yaw(v, yaw):
    a = math.radians(yaw)
    return (v[0] * math.cos(a) - v[1] * math.sin(a), v[0] * math.sin(a) + v[1] * math.cos(a), v[2])


def build():
    builders = {"London": build_london, "NewYork": build_new_york, "Tallinn": build_tallinn}
    actors, total = [], 0
    sky, count = save_scenery("/Game/Harbour/Cities/SM_SightseeingClouds", build_clouds(), "Fair-weather clouds over a city")
    for name, view_tag, scenery_tag, (ox, oy), yaw, floor, pitch, photo_x in CITIES:
        origin_z = -floor  # the flight floor sits on the water
        off = rotate_yaw(CHASE_OFFSET, yaw)
        view = (ox + off[0], oy + off[1], origin_z + off[2])
        actors.append(actor("Actor", f"{name}View", view, (pitch, yaw, 0), tags=[view_tag]))
        path, n = save_scenery(f"/Game/Harbour/Cities/SM_{name}Scenery", builders[name](), f"{name} sightseeing scene")
        total += n + count
        actors.append(actor("StaticMeshActor", f"{name}Scenery", (ox, oy, 0), (0, yaw, 0), tags=[scenery_tag], hidden=True,
                            components=[mesh_component("Mesh", path)]))
        actors.append(actor("StaticMeshActor", f"{name}Clouds", (ox, oy, 0), (0, yaw, 0), tags=["SightseeingSky"],
                            hidden=True, components=[mesh_component("Mesh", sky)]))
    ferry, n = save_scenery("/Game/Harbour/Cities/SM_ManhattanFerry", build_ferry(), "Harbour passenger ferry")
    total += n
    ox, oy = CITIES[1][3]
    actors.append(actor("StaticMeshActor", "ManhattanFerry", (ox + 20000, oy - 9000, 0), (0, 90, 0),
                        tags=["ManhattanPassengerFerry", "ManhattanScenery"], hidden=True,
                        components=[mesh_component("Mesh", ferry)]))
    return actors, total


def build_clouds():
    m = Mesh()
    props.clouds(m, "Cloud", ((-60000, 220000), (-90000, 90000)), 18, 30000, 17)
    return m
