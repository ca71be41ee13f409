"""Props shared by the harbour and the cities: boats, houses, towers, hills, clouds, people."""

import math
import random

from meshkit import Mesh, Xf


def boat_hull(m, slot_hull, slot_deck, length, beam, depth, xf, bow_rake=0.3):
    """Pointed-bow hull along local X (bow at +X), waterline at z 0, deck at +depth*0.6."""
    half = length / 2
    sections = [(-half, 0.82), (-half * 0.5, 1.0), (half * 0.2, 0.95), (half * 0.65, 0.6), (half, 0.0)]
    rings = []
    for x, w in sections:
        wy = beam / 2 * w
        top = depth * 0.6 + (0.15 * depth if x > half * 0.6 else 0)
        rings.append([(x, -wy - 0.5, top), (x, -wy * 0.85, -depth * 0.2), (x, 0, -depth * 0.4),
                      (x, wy * 0.85, -depth * 0.2), (x, wy + 0.5, top)])
    part = Mesh()
    part.grid_surface(lambda i, j, c: slot_hull, rings, closed=False, smooth=False)
    # deck: one strip of quads along the top edges
    for a, b in zip(rings, rings[1:]):
        part.poly(slot_deck, [a[0], b[0], b[4], a[4]], [(0, 0, 1)] * 4)
    stern = rings[0]
    part.poly(slot_hull, [stern[4], stern[3], stern[2], stern[1], stern[0]], [(-1, 0, 0)] * 5)
    m.merge(part, xf)


def sailboat(m, x, y, yaw, length=900, slots=("BoatWhite", "BoatDeck", "Mast", "Sail", "BoatNavy")):
    hull, deck, mast, sail, trim = slots
    xf = Xf((x, y, 0), (0, yaw, 0))
    beam = length * 0.34
    boat_hull(m, hull, deck, length, beam, length * 0.16, xf)
    part = Mesh()
    part.box(trim, (-length * 0.08, 0, length * 0.13), (length * 0.3, beam * 0.55, length * 0.08))
    part.tube(mast, (length * 0.08, 0, length * 0.1), (length * 0.08, 0, length * 1.25), length * 0.012, 5)
    part.tube(mast, (length * 0.08, 0, length * 0.25), (-length * 0.35, 0, length * 0.25), length * 0.01, 4)
    part.tube(sail, (length * 0.06, 0, length * 0.27), (-length * 0.33, 0, length * 0.27), length * 0.03, 6)
    m.merge(part, xf)


def motorboat(m, x, y, yaw, length=800, hull_slot="BoatWhite", cabin_slot="BoatWhite", glass="Window", deck="BoatDeck"):
    xf = Xf((x, y, 0), (0, yaw, 0))
    beam = length * 0.36
    boat_hull(m, hull_slot, deck, length, beam, length * 0.2, xf)
    part = Mesh()
    part.box(cabin_slot, (length * 0.02, 0, length * 0.19), (length * 0.4, beam * 0.7, length * 0.14))
    part.box(glass, (length * 0.22, 0, length * 0.2), (length * 0.02, beam * 0.6, length * 0.08))
    part.box(glass, (length * 0.02, 0, length * 0.2), (length * 0.38, beam * 0.72, length * 0.05))
    m.merge(part, xf)


def house(m, x, y, yaw, length, width, height, wall, roof, window=None, roof_h=None, floors=None):
    roof_h = width * 0.45 if roof_h is None else roof_h
    m.gable_house(wall, roof, (x, y, 0), length, width, height, roof_h, yaw)
    if window:
        add_windows(m, window, x, y, yaw, length, width, height, floors)


def add_windows(m, slot, x, y, yaw, length, width, height, floors=None):
    """Dark window bands on both long sides, one per floor."""
    floors = floors or max(1, int(height // 320))
    xf = Xf((x, y, 0), (0, yaw, 0))
    for f in range(floors):
        z = height * (f + 0.55) / floors
        for side in (-1, 1):
            yy = side * (width / 2 + 2)
            pts = [(-length * 0.42, yy, z - 70), (length * 0.42, yy, z - 70), (length * 0.42, yy, z + 70),
                   (-length * 0.42, yy, z + 70)]
            m.poly(slot, pts if side < 0 else pts[::-1], [(0, side, 0)] * 4, xf)


def tower_block(m, x, y, w, d, h, body, top=None, yaw=0.0, bands=None, setbacks=0):
    """Office tower: stacked boxes with optional setbacks and dark window bands."""
    xf = Xf((x, y, 0), (0, yaw, 0))
    part = Mesh()
    z = 0.0
    tiers = setbacks + 1
    for t in range(tiers):
        th = h * (0.6 if t == 0 and tiers > 1 else (0.4 / max(1, tiers - 1)))
        shrink = 1 - 0.18 * t
        part.box(body, (0, 0, z + th / 2), (w * shrink, d * shrink, th))
        if bands:
            n = max(1, min(4, int(th // 2500)))
            for k in range(n):
                bz = z + th * (k + 0.5) / n
                part.box(bands, (0, 0, bz), (w * shrink + 6, d * shrink + 6, th / n * 0.35))
        z += th
    if top:
        part.box(top, (0, 0, z + 60), (w * 0.5, d * 0.5, 120))
    m.merge(part, xf)
    return z


def round_tower(m, x, y, radius, height, wall, roof, roof_h=None, segments=10):
    m.cylinder(wall, radius, radius * 0.95, 0, height, segments, Xf((x, y, 0)), smooth=False)
    m.cylinder(roof, radius * 1.12, 0, height, height + (roof_h or radius * 2.2), segments, Xf((x, y, 0)), smooth=False,
               caps=(True, False))


def hill(m, slot, x, y, radius, height, rng, sides=7):
    """Low-poly hill: a cone with a jittered outline and a shoulder ring."""
    outer, shoulder = [], []
    for i in range(sides):
        a = 2 * math.pi * (i + rng.uniform(-0.2, 0.2)) / sides
        r = radius * rng.uniform(0.8, 1.15)
        outer.append((x + r * math.cos(a), y + r * math.sin(a), -200))
        shoulder.append((x + r * 0.5 * math.cos(a + 0.3), y + r * 0.5 * math.sin(a + 0.3), height * rng.uniform(0.55, 0.75)))
    peak = (x + rng.uniform(-0.1, 0.1) * radius, y + rng.uniform(-0.1, 0.1) * radius, height)
    part = Mesh()
    for i in range(sides):
        j = (i + 1) % sides
        part.poly(slot, [outer[i], outer[j], shoulder[j], shoulder[i]])
        part.tri(slot, [shoulder[i], shoulder[j], peak])
    part._fix_outward((x, y, height * 0.2))
    m.merge(part)


def hill_ring(m, slot, centre, inner, outer, count, height, seed, gap=None):
    """Hills scattered on a ring around a scene; gap=(from, to) in degrees leaves open sea."""
    rng = random.Random(seed)
    for k in range(count):
        a = rng.uniform(0, 360)
        if gap and gap[0] <= a <= gap[1]:
            continue
        r = rng.uniform(inner, outer)
        x = centre[0] + r * math.cos(math.radians(a))
        y = centre[1] + r * math.sin(math.radians(a))
        hill(m, slot, x, y, rng.uniform(0.25, 0.45) * r * 0.5, height * rng.uniform(0.5, 1.2), rng)


def clouds(m, slot, area, count, height, seed):
    rng = random.Random(seed)
    (x0, x1), (y0, y1) = area
    for _ in range(count):
        cx, cy, cz = rng.uniform(x0, x1), rng.uniform(y0, y1), height * rng.uniform(0.85, 1.15)
        size = rng.uniform(3000, 7000)
        for _ in range(rng.randint(2, 4)):
            m.sphere(slot, (cx + rng.uniform(-0.6, 0.6) * size, cy + rng.uniform(-0.4, 0.4) * size, cz + rng.uniform(0, 0.2) * size),
                     (size * rng.uniform(0.5, 0.8), size * rng.uniform(0.4, 0.6), size * 0.25), 7, 3, smooth=False, zmin=-0.35)


def person(m, x, y, yaw, jacket="Lifejacket", skin="Skin", legs="Trousers"):
    xf = Xf((x, y, 0), (0, yaw, 0))
    part = Mesh()
    for side in (-1, 1):
        part.box(legs, (0, side * 11, 42), (18, 14, 84))
        part.box(jacket, (0, side * 29, 112), (12, 10, 52), rotation=(0, 0, side * 12))
    part.box(jacket, (0, 0, 118), (30, 44, 64))
    part.sphere(skin, (0, 0, 164), 13, 8, 5, smooth=False)
    m.merge(part, xf)
