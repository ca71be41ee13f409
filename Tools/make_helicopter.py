"""The harbour utility helicopter: airframe, main rotor, window seals and the sling cargo pod.

Airframe frame: the pawn's root. The skids rest 105 below it, the main rotor hub
sits at (0, 0, 140) and the cockpit eye at (155, 0, 68), where the game puts them.
Overall length nose to tail fin is about 12 m.
"""

import math

from meshkit import Mesh, Xf, save_mesh, norm, sub, cross, add, mul
import palette

SKID_Z = -105.0

# Fuselage stations: x, half width, bottom z, top z (linear interpolation between them).
STATIONS = [
    (392, 4, -4, 8),
    (380, 32, -30, 28),
    (352, 62, -46, 55),
    (305, 84, -54, 80),
    (240, 93, -57, 95),
    (120, 96, -58, 100),
    (-40, 95, -58, 100),
    (-130, 84, -50, 96),
    (-210, 56, -18, 88),
    (-270, 36, 18, 78),
]


def station(x):
    if x >= STATIONS[0][0]:
        return STATIONS[0][1:]
    for (x0, *a), (x1, *b) in zip(STATIONS, STATIONS[1:]):
        if x1 <= x <= x0:
            t = (x0 - x) / (x0 - x1)
            t = t * t * (3 - 2 * t) * 0.35 + t * 0.65  # soften the joints a little
            return tuple(av + (bv - av) * t for av, bv in zip(a, b))
    return STATIONS[-1][1:]


def hull_point(x, theta, offset=0.0):
    """Rounded-box cross-section; theta 0 is the top centre, increasing towards +Y."""
    w, zb, zt = station(x)
    h = (zt - zb) / 2
    zc = (zb + zt) / 2
    s, c = math.sin(theta), math.cos(theta)
    e = 2 / 3.2
    y = w * math.copysign(abs(s) ** e, s)
    z = zc + h * math.copysign(abs(c) ** e, c)
    if offset:
        n = norm((0, math.copysign(abs(s) ** (2 - e), s) / max(w, 1), math.copysign(abs(c) ** (2 - e), c) / max(h, 1)))
        y, z = y + n[1] * offset, z + n[2] * offset
    return (x, y, z)


def canopy_line(x):
    """Lower edge of the glazed canopy at station x (a chin window runs down the nose)."""
    return 18 - (x - 180) * 0.25


def in_canopy(p):
    x, y, z = p
    return 180 < x < 370 and z > canopy_line(x)


DOOR_WINDOWS = [(-95, 55), (60, 165)]  # x ranges of the side windows


def in_side_window(p):
    x, y, z = p
    return abs(y) > 60 and 22 < z < 82 and any(a < x < b for a, b in DOOR_WINDOWS)


def hull_slot(p):
    x, y, z = p
    if in_canopy(p) or in_side_window(p):
        return "Glass"
    if z < -30 or x < -150:
        return "Trim"  # red belly band and the red tail section
    return "Body"


def build_airframe():
    m = Mesh()
    xs = [392, 388, 382, 374, 364, 352, 338, 322, 305, 285, 262, 240, 215, 190, 178, 165, 140, 110, 80, 60,
          40, 10, -20, -50, -80, -100, -130, -160, -190, -210, -240, -270]
    thetas = [2 * math.pi * j / 28 for j in range(28)]
    rows = [[hull_point(x, t) for t in thetas] for x in xs]
    m.grid_surface(lambda i, j, c: hull_slot(c), rows)
    # nose tip and the joint to the boom
    tip = (396, 0, 3)
    for j in range(28):
        k = (j + 1) % 28
        m.tri("Trim" if rows[0][j][2] < -30 else "Body", [tip, rows[0][k], rows[0][j]])
    end = rows[-1]
    centre = mul(tuple(sum(p[a] for p in end) for a in range(3)), 1 / len(end))
    for j in range(28):
        k = (j + 1) % 28
        m.tri("Trim", [centre, end[j], end[k]], [(-1, 0, 0)] * 3)

    # tail boom, tapering to the fin
    boom = Mesh()
    rings = []
    for i, x in enumerate([-250, -350, -450, -550, -650, -740, -790]):
        t = i / 6
        r = 28 - 15 * t
        zc = 48 + 4 * t
        rings.append([(x, r * math.sin(a), zc + r * math.cos(a)) for a in [2 * math.pi * j / 10 for j in range(10)]])
    boom.grid_surface(lambda i, j, c: "Trim" if c[0] < -600 or c[2] < 40 else "Body", rings)
    tail_end = rings[-1]
    for j in range(10):
        boom.tri("Trim", [(-800, 0, 55), tail_end[(j + 1) % 10], tail_end[j]])
    m.merge(boom)

    # vertical fin, swept back, with the tail rotor on its left
    fin = [(-700, 60), (-760, 60), (-815, 215), (-790, 225), (-745, 200)]
    m.merge(Mesh().prism("Trim", [(x, z) for x, z in fin][::-1], -5, 5), Xf((0, 0, 0), (0, 0, -90)))
    # lower fin (tail skid guard)
    m.merge(Mesh().prism("Trim", [(-730, 45), (-775, 45), (-800, -5), (-785, -8)], -3, 3), Xf((0, 0, 0), (0, 0, -90)))
    # horizontal stabiliser
    m.prism("Body", [(-560, -120), (-520, -120), (-515, 120), (-555, 120)], 60, 66)
    m.box("Trim", (-537, -120, 75), (44, 4, 30))
    m.box("Trim", (-537, 120, 75), (44, 4, 30))
    # tail rotor: hub, two crossed blades, and its gearbox on the fin
    hub = (-792, -12, 172)
    m.cylinder("Metal", 9, 9, -16, 0, 8, Xf(hub, (0, 0, 90)))
    for angle in (35, 125):
        blade = Mesh().box("Rotor", (0, 0, 52), (14, 3, 104)).box("Rotor", (0, 0, -52), (14, 3, 104))
        blade.box("BladeTip", (0, 0, 100), (14.5, 3.4, 10)).box("BladeTip", (0, 0, -100), (14.5, 3.4, 10))
        m.merge(blade, Xf((hub[0], hub[1] - 19, hub[2]), (angle, 0, 0)))
    m.box("Metal", (-792, 0, 172), (30, 14, 26))

    # engine cowling with intakes and exhausts
    cow = []
    for x, w, h in [(150, 20, 96), (130, 44, 118), (60, 52, 128), (-40, 54, 130), (-120, 48, 124), (-175, 30, 110),
                    (-190, 14, 100)]:
        cow.append([(x, -w, 96), (x, -w * 0.92, h - 6), (x, -w * 0.6, h), (x, w * 0.6, h), (x, w * 0.92, h - 6),
                    (x, w, 96)])
    m.grid_surface(lambda i, j, c: "Body", cow, closed=False)
    for side in (-1, 1):
        m.box("Metal", (96, side * 50, 112), (30, 6, 16))  # intake grilles
        m.tube("Metal", (-150, side * 38, 114), (-215, side * 50, 110), 11, 8, r1=13)
        m.tube("Frame", (-205, side * 48, 110), (-217, side * 51, 110), 10, 8)
    # mast and swashplate
    m.cylinder("Metal", 16, 11, 128, 140, 10)
    m.cylinder("Metal", 20, 20, 128, 131, 10)

    # skids on two cross tubes
    for side in (-1, 1):
        y = side * 92
        skid = [(-150, y, SKID_Z + 4), (250, y, SKID_Z + 4), (285, y, SKID_Z + 14), (305, y, SKID_Z + 34)]
        for a, b in zip(skid, skid[1:]):
            m.tube("Metal", a, b, 5, 8)
        m.box("Metal", (-60, y, SKID_Z + 1), (30, 8, 4))  # ground handling pads
        for x in (-70, 170):
            m.tube("Metal", (x, side * 55, -52), (x, side * 86, SKID_Z + 30), 5.5, 8)
            m.tube("Metal", (x, side * 86, SKID_Z + 30), (x, side * 92, SKID_Z + 6), 5.5, 8)
        m.box("Metal", (100, side * 99, 0), (42, 6, 4))  # door step
    for x in (-70, 170):
        m.tube("Metal", (x, -55, -52), (x, 55, -52), 5, 8)

    # cabin interior seen through the glazing: floor, console, two pilot seats and the rear bulkhead
    m.box("Frame", (150, 0, -48), (420, 170, 6))
    m.box("Frame", (318, 0, -20), (40, 120, 50))
    m.box("Frame", (305, 0, 10), (20, 130, 8))
    for y in (-42, 42):
        m.box("Frame", (170, y, -18), (50, 50, 50))
        m.box("Frame", (142, y, 25), (10, 50, 80))
    m.box("Frame", (-110, 0, 20), (8, 160, 140))
    # lights: anti-collision beacon on the cowling, navigation lights, tail light
    m.sphere("LampRed", (-150, 0, 120), (10, 8, 7), 8, 4, zmin=0)
    m.sphere("LampRed", (-10, -97, -20), 5, 6, 3)
    m.sphere("LampGreen", (-10, 97, -20), 5, 6, 3)
    m.sphere("LampRed", (-812, 0, 228), 5, 6, 3)
    # hoist arm over the right door, and a registration panel on each side
    m.tube("Metal", (140, 90, 92), (140, 135, 92), 5, 6)
    m.box("Metal", (140, 138, 86), (18, 10, 16))
    for side in (-1, 1):
        m.box("Stencil", (-330, side * 22, 52), (110, 1.5, 14))
    return m


def build_window_seals():
    """Dark frames around the canopy and side windows, just proud of the hull."""
    m = Mesh()
    r = 2.6
    # canopy edge on both sides and across the top at its rear
    for side in (-1, 1):
        pts = []
        for x in range(184, 386, 14):
            theta = solve_theta(x, canopy_line(x), side)
            pts.append(hull_point(x, theta, 1.2))
        polyline(m, pts, r)
    arc = [hull_point(182, t, 1.2) for t in frange(solve_theta(182, canopy_line(182), -1),
                                                      solve_theta(182, canopy_line(182), 1), 14)]
    polyline(m, arc, r * 1.4)
    # centre post and a second hoop splitting windscreen from the roof windows
    post = [hull_point(x, 0, 1.2) for x in range(182, 392, 14)]
    polyline(m, post, r)
    arc2 = [hull_point(300, t, 1.2) for t in frange(solve_theta(300, canopy_line(300), -1),
                                                       solve_theta(300, canopy_line(300), 1), 14)]
    polyline(m, arc2, r)
    # side windows
    for side in (-1, 1):
        for a, b in DOOR_WINDOWS:
            loop = []
            for x in frange(a, b, 6):
                loop.append(side_point(x, 82, side))
            for x in frange(b, a, 6):
                loop.append(side_point(x, 22, side))
            loop.append(loop[0])
            polyline(m, loop, r)
    return m


def frange(a, b, n):
    return [a + (b - a) * i / n for i in range(n + 1)]


def solve_theta(x, z, side):
    """Angle on the cross-section at station x where the hull reaches height z, on one side."""
    lo, hi = 0.0, math.pi
    for _ in range(40):
        mid = (lo + hi) / 2
        if hull_point(x, mid)[2] > z:
            lo = mid
        else:
            hi = mid
    return side * (lo + hi) / 2


def side_point(x, z, side):
    return hull_point(x, solve_theta(x, z, side), 1.2)


def polyline(m, pts, radius):
    for a, b in zip(pts, pts[1:]):
        m.tube("Frame", a, b, radius, 5)


def build_rotor():
    """Four blades about 11 m across, a hub and a blade-tip stripe; spun about Z by the game."""
    m = Mesh()
    m.cylinder("Hub", 24, 20, -8, 12, 12)
    m.cylinder("Hub", 8, 6, 12, 26, 8)
    for k in range(4):
        yaw = 90 * k
        blade = Mesh()
        # root grip, then the blade in three sections with a slight droop and a twist
        blade.box("Hub", (34, 0, 2), (30, 14, 10))
        spans = [(45, 3.0), (200, 1.0), (420, -4.0), (540, -8.0)]
        for (x0, z0), (x1, z1) in zip(spans, spans[1:]):
            chord = 32
            pts0 = [(x0, -chord / 2, z0 + 1.5), (x0, chord / 2, z0 + 0.5), (x0, chord / 2, z0 - 1), (x0, -chord / 2, z0 - 1.5)]
            pts1 = [(x1, -chord / 2, z1 + 1.5), (x1, chord / 2, z1 + 0.5), (x1, chord / 2, z1 - 1), (x1, -chord / 2, z1 - 1.5)]
            slot = "BladeTip" if x0 >= 420 else "Rotor"
            section = Mesh()
            for i in range(4):
                j = (i + 1) % 4
                section.poly(slot, [pts0[i], pts1[i], pts1[j], pts0[j]])
            if x1 == spans[-1][0]:
                section.poly(slot, pts1)
            section._fix_outward()
            blade.merge(section)
        m.merge(blade, Xf((0, 0, 0), (0, yaw, 0)))
    return m


def build_cargo_pod():
    """Supply crate in a net on a four-leg sling; hung from the belly hook 140 above its origin."""
    m = Mesh()
    top = -215
    m.box("Crate", (0, 0, top - 60), (150, 110, 120))
    for x in (-45, 45):
        m.box("Strap", (x, 0, top - 60), (9, 114, 124))
    m.box("Strap", (0, 0, top - 60), (154, 9, 124))
    for z in (top - 8, top - 112):  # edge rails
        m.box("Strap", (0, 0, z), (156, 116, 7))
    hook = (0, 0, 85)
    m.sphere("Strap", (0, 0, 70), 9, 8, 4)
    m.tube("Sling", hook, (0, 0, 40), 3, 6)
    for x in (-70, 70):
        for y in (-50, 50):
            m.tube("Sling", (0, 0, 40), (x, y, top + 4), 2.2, 5)
    return m


def main():
    mat = palette.path
    body = {"Body": mat("M_HeliBody"), "Trim": mat("M_HeliTrim"), "Glass": mat("M_HeliGlass"),
            "Metal": mat("M_HeliMetal"), "Rotor": mat("M_HeliRotor"), "BladeTip": mat("M_HeliBladeTip"),
            "Frame": mat("M_HeliFrame"), "LampRed": mat("M_HeliLampRed"), "LampGreen": mat("M_HeliLampGreen"),
            "Stencil": mat("M_HeliStencil"), "Hub": mat("M_HeliMetal"),
            "Crate": mat("M_CargoCrate"), "Strap": mat("M_CargoStrap"), "Sling": mat("M_CargoSling")}
    meshes = [
        ("/Game/Harbour/SM_HarbourUtility", build_airframe(), "Harbour utility helicopter airframe"),
        ("/Game/Harbour/SM_HarbourMainRotor", build_rotor(), "Main rotor, spun about Z"),
        ("/Game/Harbour/SM_HarbourWindshieldFrame", build_window_seals(), "Canopy and door window seals"),
        ("/Game/Harbour/SM_Tervalon_SlingCargoPod", build_cargo_pod(), "Lighthouse supplies on the sling"),
    ]
    for package, mesh, title in meshes:
        save_mesh(package, mesh, title, body)
        print(f"{package}: {mesh.triangle_count()} triangles")


if __name__ == "__main__":
    main()
