"""The harbour: heliport, Waterfront quay, lighthouse rock, breakwaters, marina and the town around it.

World frame: the water surface is z 0 and the player start is the world origin
in X and Y. The landing pad deck is at PAD_Z; the helicopter's skids hang 105
below its root, so the start (450 above the flight floor) is at PAD_Z + 105 + 450.
"""

import math
import random

from meshkit import Mesh, Xf
from levelkit import actor, mesh_component, save_scenery
import props

PAD_Z = 160.0
SKID_DEPTH = 105.0
START_Z = PAD_Z + SKID_DEPTH + 450.0
QUAY_Z = 140.0

WATERFRONT_STOP = (5600.0, -2700.0)
LIGHTHOUSE_STOP = (11000.0, 6200.0)
MOORINGS_STOP = (5000.0, 10900.0)
LIGHTHOUSE = (12150.0, 7350.0)
ROCK_TOP = 330.0
# Every landing place is at or below the pad: the flight floor is one height across the harbour.
LANDING_Z = PAD_Z


def slab(m, slot, x0, x1, y0, y1, top, edge="QuayEdge", bottom=-400):
    m.box_between(slot, (x0, y0, top - 30), (x1, y1, top))
    m.box_between(edge, (x0 + 1, y0 + 1, bottom), (x1 - 1, y1 - 1, top - 30))


def build_land():
    m = Mesh()
    # Waterfront and town side (west, -Y), heliport quay jutting out, south promenade, marina shore (east).
    slab(m, "QuayStone", -9000, 14500, -5900, -1800, QUAY_Z)
    slab(m, "Grass", -9000, 14500, -60000, -5900, QUAY_Z + 1)
    for y in (-5950, -7600, -9200, -10800):  # town streets between the terraces
        m.box_between("Asphalt", (-9000, y - 220, QUAY_Z + 1), (14500, y + 220, QUAY_Z + 4))
    slab(m, "QuayStone", -1600, 1600, -1800, 1600, QUAY_Z)
    # promenades along the water, parkland behind them
    slab(m, "Concrete", -4200, -2600, -1800, 60000, 120)
    slab(m, "Grass", -60000, -4200, -1800, 60000, 121)
    slab(m, "Concrete", -2600, 10600, 13600, 15200, 110)
    slab(m, "Grass", -2600, 10600, 15200, 60000, 111)
    slab(m, "Grass", -60000, -9000, -60000, -1800, 130, edge="QuayEdge")
    # roads along the quay and promenade
    m.box_between("Asphalt", (-9000, -3300, QUAY_Z), (14500, -2950, QUAY_Z + 3))
    m.box_between("Asphalt", (-60000, 1000, 121), (-3200, 1600, 124))
    m.box_between("Asphalt", (-2600, 14300, 110), (10600, 14800, 113))
    # beach and dunes on the north-east shore beyond the marina
    m.poly("Sand", [(10600, 13600, 30), (40000, 17000, 30), (40000, 60000, 30), (10600, 60000, 30)], [(0, 0, 1)] * 4)
    m.box_between("Sand", (10600, 13600, -300), (40000, 60000, 30))
    m.box_between("Grass", (11500, 19000, 30), (40000, 60000, 140))
    # quay edge details: bollards and fenders along the Waterfront
    for x in range(2200, 14000, 900):
        m.cylinder("QuayEdge", 22, 26, QUAY_Z, QUAY_Z + 55, 6, Xf((x, -1880, 0)), smooth=False)
        m.box("Timber", (x + 450, -1790, 60), (60, 20, 140))
    return m


def build_heliport():
    m = Mesh()
    m.cylinder("Asphalt", 950, 950, QUAY_Z - 10, PAD_Z - 12, 24, smooth=False)
    # Painted layers stand 3 apart so the depth buffer keeps them apart from across the harbour;
    # the inner deck ends at PAD_Z, where the skids rest.
    m.cylinder("PadWhite", 930, 930, PAD_Z - 12, PAD_Z - 9, 24, caps=(False, True))
    m.cylinder("Asphalt", 860, 860, PAD_Z - 9, PAD_Z - 6, 24, caps=(False, True))
    m.cylinder("PadMarking", 760, 760, PAD_Z - 6, PAD_Z - 3, 32, caps=(False, True))
    m.cylinder("Asphalt", 720, 720, PAD_Z - 3, PAD_Z, 32, caps=(False, True))
    # the big H
    z = PAD_Z + 0.5
    for y in (-230, 230):
        m.box("PadMarking", (0, y, z), (600, 90, 3))
    m.box("PadMarking", (0, 0, z), (90, 400, 3))
    # perimeter lights and a windsock
    for k in range(12):
        a = 2 * math.pi * k / 12
        m.cylinder("LampGlass", 14, 10, PAD_Z, PAD_Z + 25, 6, Xf((980 * math.cos(a), 980 * math.sin(a), 0)), smooth=False)
    m.tube("Mast", (1300, 1300, QUAY_Z), (1300, 1300, QUAY_Z + 600), 6, 6)
    m.tube("Marker", (1300, 1300, QUAY_Z + 580), (1300, 1520, QUAY_Z + 560), 30, 8, r1=14)
    # control hut
    props.house(m, -1100, -1250, 0, 500, 380, 300, "HouseWhite", "RoofRed", "Window", roof_h=90)
    return m


def build_waterfront():
    m = Mesh()
    rng = random.Random(6)
    # three warehouses with sawtooth-free gable roofs and big doors facing the quay
    for i, (x, wall) in enumerate([(2600, "WarehouseBrick"), (6200, "WarehouseGrey"), (9800, "WarehouseBlue")]):
        m.gable_house(wall, "RoofDark", (x, -4500, QUAY_Z), 3000, 1900, 900, 500, 0)
        for dx in (-800, 0, 800):
            m.box("RoofDark", (x + dx, -3548, QUAY_Z + 280), (520, 8, 560))
        m.box("WindowLit", (x, -3548, QUAY_Z + 760), (1800, 8, 90))
        m.box(wall, (x - 1300, -3300, QUAY_Z + 1050), (160, 160, 2100))  # brick chimney / vent
    # gantry cranes on the quay edge, jibs out over the water
    for x, colour in ((3800, "CraneYellow"), (8600, "CraneRed")):
        for dx in (-300, 300):
            for y in (-2050, -3050):
                m.box(colour, (x + dx, y, QUAY_Z + 900), (60, 60, 1800))
            m.box(colour, (x + dx, -2550, QUAY_Z + 1820), (70, 1150, 80))
        m.box(colour, (x, -2000, QUAY_Z + 1880), (720, 3200 if x < 6000 else 2600, 90), rotation=(0, 0, 0))
        m.box("RoofDark", (x, -2700, QUAY_Z + 2030), (420, 380, 260))  # machinery house
        m.box(colour, (x, -1200, QUAY_Z + 1700), (140, 220, 120))  # trolley
        m.tube("Timber", (x, -1200, QUAY_Z + 1640), (x, -1200, QUAY_Z + 600), 3, 4)
        m.box("ContainerBlue", (x, -1200, QUAY_Z + 500), (600, 240, 250))
        m.tube(colour, (x, -2000, QUAY_Z + 1930), (x, -2550, QUAY_Z + 2500), 12, 4)
        m.tube(colour, (x, -2550, QUAY_Z + 2500), (x, -3500, QUAY_Z + 1930), 12, 4)
    # container stacks
    colours = ["ContainerRed", "ContainerBlue", "ContainerGreen", "ContainerOrange"]
    for row in range(3):
        for col in range(3):
            h = rng.randint(1, 3)
            for level in range(h):
                m.box(colours[rng.randrange(4)], (6700 + col * 620, -3020 - row * 260, QUAY_Z + 125 + level * 255), (610, 245, 250))
    # supplies waiting at the Waterfront stop
    sx, sy = WATERFRONT_STOP
    for dx, dy, h in ((200, -700, 1), (-300, -720, 2), (-900, -650, 1)):
        for level in range(h):
            m.box("CargoCrate", (sx + dx, sy + dy, QUAY_Z + 50 + level * 100), (160, 120, 100))
    # street lamps
    for x in range(-6000, 14000, 1800):
        m.tube("Mast", (x, -3400, QUAY_Z), (x, -3400, QUAY_Z + 700), 6, 5)
        m.box("LampGlass", (x, -3330, QUAY_Z + 700), (40, 160, 20))
    return m


def build_lighthouse():
    m = Mesh()
    lx, ly = LIGHTHOUSE
    rng = random.Random(3)
    # the rock: a jittered mound with a flat landing on its harbour side
    ring_low, ring_high = [], []
    for k in range(14):
        a = 2 * math.pi * k / 14
        r = 1300 * rng.uniform(0.85, 1.1)
        ring_low.append((lx + r * math.cos(a), ly + r * math.sin(a), -300))
        ring_high.append((lx + r * 0.72 * math.cos(a + 0.1), ly + r * 0.72 * math.sin(a + 0.1), ROCK_TOP * rng.uniform(0.8, 1.1)))
    rock = Mesh()
    for k in range(14):
        j = (k + 1) % 14
        rock.poly("Rock", [ring_low[k], ring_low[j], ring_high[j], ring_high[k]])
        rock.tri("Rock", [ring_high[k], ring_high[j], (lx, ly, ROCK_TOP + 60)])
    rock._fix_outward((lx, ly, 0))
    m.merge(rock)
    for _ in range(10):
        a, r = rng.uniform(0, 2 * math.pi), rng.uniform(1100, 1600)
        m.sphere("Rock", (lx + r * math.cos(a), ly + r * math.sin(a), 0), (rng.uniform(150, 320),) * 2 + (rng.uniform(80, 200),), 6, 3, smooth=False)
    # landing jetty at the rock's foot, on the harbour side, with steps up to the tower
    px, py = LIGHTHOUSE_STOP
    m.box_between("Concrete", (px - 650, py - 650, -200), (px + 650, py + 650, LANDING_Z))
    for k in range(4):
        t = (k + 1) / 5
        sx, sy = px + (lx - px) * (0.45 + 0.1 * k), py + (ly - py) * (0.45 + 0.1 * k)
        m.box("Concrete", (sx, sy, LANDING_Z + (ROCK_TOP - LANDING_Z) * t / 2), (260, 260, (ROCK_TOP - LANDING_Z) * t))
    # the tower: red and white bands, gallery, lamp room and cap
    base, top = ROCK_TOP + 60, ROCK_TOP + 2300
    m.cylinder("LighthouseWhite", 420, 400, ROCK_TOP - 40, base, 16, Xf((lx, ly, 0)), smooth=False)
    bands = 6
    for b in range(bands):
        z0 = base + (top - base) * b / bands
        z1 = base + (top - base) * (b + 1) / bands
        r0 = 330 - 110 * b / bands
        r1 = 330 - 110 * (b + 1) / bands
        m.cylinder("LighthouseRed" if b % 2 == 0 else "LighthouseWhite", r0, r1, z0, z1, 16, Xf((lx, ly, 0)),
                   caps=(False, False))
    m.cylinder("LighthouseWhite", 300, 300, top, top + 40, 16, Xf((lx, ly, 0)), smooth=False)
    for k in range(16):  # gallery railing posts
        a = 2 * math.pi * k / 16
        m.box("RoofDark", (lx + 285 * math.cos(a), ly + 285 * math.sin(a), top + 90), (10, 10, 100))
    m.cylinder("RoofDark", 292, 292, top + 136, top + 142, 16, Xf((lx, ly, 0)), smooth=False)
    m.cylinder("LampGlass", 180, 180, top + 40, top + 300, 10, Xf((lx, ly, 0)), caps=(False, False), smooth=False)
    m.cylinder("LighthouseRed", 210, 40, top + 300, top + 460, 10, Xf((lx, ly, 0)), smooth=False)
    m.tube("RoofDark", (lx, ly, top + 460), (lx, ly, top + 560), 8, 4)
    for k in range(6):  # windows up the tower
        z = base + 250 + k * 320
        a = math.radians(200 + 40 * (k % 2))
        r = 330 - 110 * (z - base) / (top - base) + 2
        m.box("Window", (lx + r * math.cos(a), ly + r * math.sin(a), z), (30, 30, 80))
    # keeper's cottage
    props.house(m, lx + 450, ly - 850, 30, 700, 450, 300, "HouseWhite", "RoofRed", "Window", roof_h=200)
    m.box_between("Rock", (lx + 50, ly - 1200, -100), (lx + 900, ly - 500, ROCK_TOP - 20))
    return m


def build_breakwaters():
    m = Mesh()
    rng = random.Random(11)

    def arm(x0, y0, x1, y1, width):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        yaw = math.degrees(math.atan2(dy, dx))
        xf = Xf(((x0 + x1) / 2, (y0 + y1) / 2, 0), (0, yaw, 0))
        part = Mesh()
        part.prism("Rock", [(-length / 2, -width), (length / 2, -width), (length / 2, width), (-length / 2, width)], -300, 40)
        part.box("Concrete", (0, 0, 150), (length, width * 1.1, 220))
        part.box("QuayEdge", (0, width * 0.45, 300), (length, 60, 120))
        m.merge(part, xf)
        for k in range(int(length // 350)):
            t = (k + 0.5) / int(length // 350)
            for side in (-1, 1):
                cx = x0 + dx * t + side * (-dy / length) * width * 1.15
                cy = y0 + dy * t + side * (dx / length) * width * 1.15
                m.sphere("Rock", (cx, cy, 20), (rng.uniform(140, 220), rng.uniform(140, 220), rng.uniform(90, 160)), 5, 3, smooth=False)

    arm(11050, 13600, 11050, 8500, 320)
    arm(12700, -1800, 12700, 3300, 300)
    # harbour light on the west arm
    m.cylinder("ContainerGreen", 90, 70, 260, 860, 8, Xf((12700, 3150, 0)), smooth=False)
    m.cylinder("LampGlass", 60, 60, 860, 960, 8, Xf((12700, 3150, 0)), smooth=False)
    # channel buoys
    for x, y, slot in ((9000, 2200, "BuoyGreen"), (9000, 5200, "BuoyRed"), (6000, 2600, "BuoyGreen"), (6000, 5600, "BuoyRed"),
                       (14500, 3200, "BuoyGreen"), (14500, 5600, "BuoyRed")):
        m.cylinder(slot, 60, 50, -30, 110, 8, Xf((x, y, 0)), smooth=False)
        m.cylinder(slot, 40, 0, 110, 230, 6, Xf((x, y, 0)), smooth=False)
    return m


def build_marina():
    m = Mesh()
    rng = random.Random(21)
    px = MOORINGS_STOP[0]
    # main pier from the shore, with a landing head at the stop
    m.box_between("Pontoon", (px - 220, 10300, 60), (px + 220, 13700, 100))
    m.box_between("Timber", (px - 700, 10300, 60), (px + 700, 11500, LANDING_Z))
    for y in range(10400, 13700, 500):
        for dx in (-240, 240):
            m.cylinder("Timber", 18, 18, -200, 140, 6, Xf((px + dx, y, 0)), smooth=False)
    for y in (10300, 11500):
        for x in range(int(px - 700), int(px + 701), 280):
            m.box("Timber", (x, y, LANDING_Z + 50), (12, 12, 100))
    m.box("Timber", (px, 10300, LANDING_Z + 100), (1400, 10, 10))
    m.box("Lifejacket", (px + 650, 11000, LANDING_Z + 60), (20, 90, 120))
    # finger pontoons with boats moored along them
    slot_sets = [("BoatWhite", "BoatDeck", "Mast", "Sail", "BoatNavy"), ("BoatNavy", "BoatDeck", "Mast", "Sail", "BoatWhite"),
                 ("BoatRed", "BoatDeck", "Mast", "Sail", "BoatWhite")]
    for y in (12000, 12900):
        for side in (-1, 1):
            x0, x1 = (px - 3200, px - 220) if side < 0 else (px + 220, px + 3200)
            m.box_between("Pontoon", (x0, y - 90, 30), (x1, y + 90, 70))
            for k in range(4):
                bx = x0 + 400 + k * 700
                for by in (y - 330, y + 330):
                    if rng.random() < 0.25:
                        continue
                    if rng.random() < 0.6:
                        props.sailboat(m, bx, by, 90 if by < y else -90, rng.uniform(750, 1000), slot_sets[rng.randrange(3)])
                    else:
                        props.motorboat(m, bx, by, 90 if by < y else -90, rng.uniform(650, 900))
    # harbour master's office and a chandlery on the shore
    props.house(m, px - 1600, 14600, 0, 1000, 600, 420, "HouseBlue", "RoofDark", "Window")
    props.house(m, px + 1800, 14600, 0, 1300, 700, 380, "HouseWhite", "RoofRed", "Window")
    # a fishing boat tied at the Waterfront and a tug in the basin
    props.motorboat(m, 11000, -1450, 0, 1500, "BoatRed", "BoatWhite")
    props.motorboat(m, 7500, 4500, 35, 1100, "BoatNavy", "BoatWhite")
    return m


def build_town():
    m = Mesh()
    rng = random.Random(5)
    walls = ["HouseCream", "HouseOchre", "HouseBlue", "HouseWhite", "HousePink"]
    # terraced houses behind the warehouses and along the promenade
    for row, y in enumerate((-6800, -8400, -10000)):
        x = -8000 + row * 300
        while x < 14000:
            length = rng.uniform(600, 1000)
            props.house(m, x + length / 2, y, 0, length, 800, rng.uniform(550, 950), walls[rng.randrange(5)],
                        "RoofRed" if rng.random() < 0.7 else "RoofDark", "Window", roof_h=rng.uniform(250, 380))
            x += length + rng.uniform(20, 120)
    for x in range(-9500, -3500, 900):
        props.house(m, x, 3000 + rng.uniform(-200, 200), 90, 800, 850, rng.uniform(500, 800), walls[rng.randrange(5)],
                    "RoofRed", "Window", roof_h=300)
    for y in range(4000, 13000, 1100):
        props.house(m, -5200, y, 90, 900, 800, rng.uniform(550, 900), walls[rng.randrange(5)], "RoofRed", "Window",
                    roof_h=320)
    # a church tower over the town
    m.box("HouseWhite", (2000, -12200, 1200), (700, 700, 2400))
    m.pyramid("RoofDark", (2000, -12200, 2400), 520, 1500)
    props.hill_ring(m, "Hill", (4000, 5000), 38000, 70000, 26, 9000, 8, gap=(-60, 60))
    props.hill_ring(m, "Hill", (4000, 5000), 26000, 36000, 14, 5000, 9, gap=(-75, 75))
    # trees on the grass west of the town
    groves = [((-30000, 20000), (-26000, -11500), 40), ((-2000, 10000), (16000, 30000), 18), ((-22000, -6000), (2500, 22000), 22)]
    spots = [(rng.uniform(*xs), rng.uniform(*ys)) for xs, ys, n in groves for _ in range(n)]
    for x, y in spots:
        m.cylinder("Timber", 30, 30, 130, 330, 5, Xf((x, y, 0)), smooth=False)
        m.cylinder("Hill", 260, 0, 300, 1100, 6, Xf((x, y, 0)), smooth=False, phase=rng.uniform(0, 1))
    return m


def build_passenger():
    m = Mesh()
    props.person(m, 0, 0, 0)
    return m


def build_stop_marker():
    """Landing ring painted where the helicopter should record a stop."""
    m = Mesh()
    m.cylinder("Marker", 520, 520, 0, 3, 24, caps=(False, True))
    m.cylinder("QuayEdge", 440, 440, 0, 6, 24, caps=(False, True))
    for k in range(4):
        m.box("Marker", (300 * math.cos(k * math.pi / 2), 300 * math.sin(k * math.pi / 2), 7.5), (160, 160, 3),
              rotation=(0, 45, 0))
    return m


def build():
    """Writes the harbour meshes; returns (actors, triangle count)."""
    actors = [actor("PlayerStart", "PlayerStart", (0, 0, START_Z))]
    total = 0
    scenery = [
        ("SM_HarbourLand", build_land(), "Quays, promenade and shoreline"),
        ("SM_HarbourHeliport", build_heliport(), "Heliport pad on the harbour quay"),
        ("SM_HarbourWaterfront", build_waterfront(), "Waterfront warehouses, cranes and containers"),
        ("SM_HarbourLighthouse", build_lighthouse(), "Lighthouse on its rock with the landing platform"),
        ("SM_HarbourBreakwaters", build_breakwaters(), "Breakwaters, harbour light and channel buoys"),
        ("SM_HarbourMarina", build_marina(), "Marina pier, pontoons and moored boats"),
        ("SM_HarbourTown", build_town(), "Town, hills and trees around the harbour"),
    ]
    for name, mesh, title in scenery:
        path, count = save_scenery("/Game/Harbour/Scenery/" + name, mesh, title)
        total += count
        actors.append(actor("StaticMeshActor", name[3:], components=[mesh_component("Mesh", path)]))

    marker, count = save_scenery("/Game/Harbour/Scenery/SM_HarbourStopMarker", build_stop_marker(), "Stop landing ring")
    total += count * 3
    for i, (name, (x, y), z) in enumerate((("Waterfront", WATERFRONT_STOP, QUAY_Z + 2),
                                           ("Lighthouse", LIGHTHOUSE_STOP, LANDING_Z + 2),
                                           ("Moorings", MOORINGS_STOP, LANDING_Z + 2))):
        actors.append(actor("Actor", f"HarbourStop{name}", (x, y, z), tags=[f"HarbourStop{i}"],
                            components=[mesh_component("Ring", marker)]))

    passenger, count = save_scenery("/Game/Harbour/Scenery/SM_HarbourPassenger", build_passenger(), "Passenger waiting for rescue")
    # They wait at the pier-head railing, clear of where the helicopter sets down, facing it.
    for k, (dx, dy, yaw) in enumerate(((250, 480, -100), (400, 430, -120), (550, 500, -95), (350, 560, -110))):
        total += count
        actors.append(actor("Actor", f"HarbourPassenger{k}", (MOORINGS_STOP[0] + dx, MOORINGS_STOP[1] + dy, LANDING_Z),
                            (0, yaw, 0), tags=["HarbourPassenger"], hidden=True,
                            components=[mesh_component("Figure", passenger)]))
    actors.append(actor("DirectionalLight", "HarbourSun", (0, 0, 5000), (-41, 48, 0),
                        components=[{"type": "DirectionalLight", "intensity": 10.0, "color": [1.0, 0.95, 0.86]}]))
    actors.append(actor("SkyLight", "HarbourSkyLight", (0, 0, 3000),
                        components=[{"type": "SkyLight", "intensity": 1.0, "color": [0.55, 0.65, 0.8]}]))
    return actors, total
