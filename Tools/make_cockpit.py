"""Cockpit parts that hang on the camera, and the engine's unit cube.

All cockpit geometry is in the camera's own frame (X forward, Y right, Z up):
the game puts the display cube at (53, 0, -22.5) and turns the two needles about
X around (52.4, +-19, -22.7) x 0.94, so the dials are centred there, and the
windscreen opening is the trapezoid through (100, -+70, 53) and (100, -+95, -14).
"""

import math

from meshkit import Mesh, Xf, save_mesh
import palette

SCALE = 0.94
DIALS = [(-19 * SCALE, -22.7 * SCALE), (19 * SCALE, -22.7 * SCALE)]  # (y, z) of each needle pivot
PIVOT_X = 52.4 * SCALE
DIAL_FACE_X = 49.9
DIAL_RADIUS = 5.6
PANEL_X = 53.4
OPENING = {"top": 53.0, "bottom": -14.0, "top_half": 70.0, "bottom_half": 95.0, "x": 100.0}


def plate(m, slot, outline_yz, x0, x1):
    """Convex outline in the Y-Z plane, given as (y, z), made solid between depths x0 and x1."""
    part = Mesh()
    front = [(x0, y, z) for y, z in outline_yz]
    back = [(x1, y, z) for y, z in outline_yz]
    part.poly(slot, front)
    part.poly(slot, back)
    n = len(outline_yz)
    for i in range(n):
        j = (i + 1) % n
        part.poly(slot, [front[i], front[j], back[j], back[i]])
    part._fix_outward()
    m.merge(part)


def ring(m, slot, centre_yz, x, r0, r1, segments=24):
    """Flat annulus facing the eye (-X)."""
    y0, z0 = centre_yz
    for i in range(segments):
        a, b = 2 * math.pi * i / segments, 2 * math.pi * (i + 1) / segments
        pts = [(x, y0 + r * math.sin(t), z0 + r * math.cos(t)) for r, t in ((r0, a), (r1, a), (r1, b), (r0, b))]
        m.poly(slot, pts, [(-1, 0, 0)] * 4)


def disc(m, slot, centre_yz, x, r, segments=24):
    y0, z0 = centre_yz
    pts = [(x, y0 + r * math.sin(2 * math.pi * i / segments), z0 + r * math.cos(2 * math.pi * i / segments))
           for i in range(segments)]
    m.poly(slot, pts, [(-1, 0, 0)] * segments)


def build_cabin():
    m = Mesh()
    o = OPENING
    x, t, b, th, bh = o["x"], o["top"], o["bottom"], o["top_half"], o["bottom_half"]
    # Windscreen surround: pillars, roof band and the sill. Their depth lies on the eye's side of the
    # opening so their inner walls never show inside the windscreen.
    for side in (-1, 1):
        plate(m, "CabinFrame", [(side * th, t), (side * bh, b), (side * 170, b), (side * 170, t)][::side], x - 5, x)
    plate(m, "CabinFrame", [(-170, t), (170, t), (170, 110), (-170, 110)], x - 5, x)
    plate(m, "CabinFrame", [(-170, b - 4), (170, b - 4), (170, b), (-170, b)], x - 5, x)
    # a thin edge seal just inside the frame so the opening reads as glazing
    for (y0, z0), (y1, z1) in [((-th, t), (th, t)), ((th, t), (bh, b)), ((-bh, b), (-th, t))]:
        m.tube("CabinFrame", (x - 0.5, y0, z0), (x - 0.5, y1, z1), 1.2, 6)
    m.tube("CabinFrame", (x - 0.5, 0, t), (x - 0.5, 0, t + 40), 4, 6)  # roof beam above the centre
    # Coaming from the glare shield out to the windscreen sill, kept just below the line of sight.
    m.poly("Coaming", [(56, -60, -8.2), (56, 60, -8.2), (x, 110, b - 1.5), (x, -110, b - 1.5)], [(0, 0, 1)] * 4)
    # Glare shield over the instrument panel with a soft front lip.
    plate(m, "Coaming", [(-60, -8.6), (60, -8.6), (60, -7.9), (-60, -7.9)], 44, 56)
    plate(m, "Coaming", [(-60, -10.0), (60, -10.0), (60, -8.6), (-60, -8.6)], 44, 45.2)
    # Instrument case: the panel face, dial housings and a bezel round the display.
    plate(m, "InstrumentCase", [(-60, -40), (60, -40), (60, -8.6), (-60, -8.6)], PANEL_X, PANEL_X + 3)
    for yz in DIALS:
        m.cylinder("InstrumentCase", DIAL_RADIUS + 0.9, DIAL_RADIUS + 0.9, 0, PANEL_X - 49.3, 24,
                   Xf((49.3, yz[0], yz[1]), (-90, 0, 0)), caps=(False, False))
        ring(m, "InstrumentCase", yz, 49.3, DIAL_RADIUS, DIAL_RADIUS + 1.2)
    dy, dz, zc = 0.157 * 50, 0.091 * 50, -22.5
    bw = 0.9
    plate(m, "InstrumentCase", [(-dy - bw, zc + dz), (dy + bw, zc + dz), (dy + bw, zc + dz + bw), (-dy - bw, zc + dz + bw)], 52.5, PANEL_X)
    plate(m, "InstrumentCase", [(-dy - bw, zc - dz - bw), (dy + bw, zc - dz - bw), (dy + bw, zc - dz), (-dy - bw, zc - dz)], 52.5, PANEL_X)
    plate(m, "InstrumentCase", [(-dy - bw, zc - dz), (-dy, zc - dz), (-dy, zc + dz), (-dy - bw, zc + dz)], 52.5, PANEL_X)
    plate(m, "InstrumentCase", [(dy, zc - dz), (dy + bw, zc - dz), (dy + bw, zc + dz), (dy, zc + dz)], 52.5, PANEL_X)
    # switch row under the display and two small warning lamps
    for i in range(6):
        m.box("InstrumentCase", (52.9, -6.25 + 2.5 * i, -31.5), (1.0, 1.2, 1.8))
    for y in (-32, 32):
        m.box("CabinFrame", (53.0, y, -13), (0.8, 3.2, 2.2))
    return m


def build_dial_faces():
    m = Mesh()
    for yz in DIALS:
        disc(m, "DialFace", yz, DIAL_FACE_X, DIAL_RADIUS)
        for k in range(17):
            angle = -135 + 270 * k / 16
            major = k % 4 == 0
            size = (0.1, 0.45 if major else 0.25, 1.3 if major else 0.7)
            r = DIAL_RADIUS - 0.35 - size[2] / 2
            a = math.radians(angle)
            centre = (DIAL_FACE_X - 0.06, yz[0] + r * math.sin(a), yz[1] + r * math.cos(a))
            m.box("DialMarks", centre, size, rotation=(0, 0, angle))
        # red arc at the top of the scale
        for k in range(8):
            a0, a1 = math.radians(100 + 35 * k / 8), math.radians(100 + 35 * (k + 1) / 8)
            pts = [(DIAL_FACE_X - 0.05, yz[0] + r * math.sin(a), yz[1] + r * math.cos(a))
                   for r, a in ((DIAL_RADIUS - 0.3, a0), (DIAL_RADIUS - 0.9, a0), (DIAL_RADIUS - 0.9, a1), (DIAL_RADIUS - 0.3, a1))]
            m.poly("DialRedline", pts, [(-1, 0, 0)] * 4)
        # hub cap over the needle root
        disc(m, "DialMarks", yz, PIVOT_X - 0.45, 0.7, 10)
    return m


def build_cube():
    return Mesh().box("Default", (0, 0, 0), (100, 100, 100))


def main():
    mat = palette.path
    slots = {"InstrumentCase": "/Game/HarbourPreview/M_Console", "CabinFrame": mat("M_CabinFrame"),
             "Coaming": mat("M_CabinCoaming"), "DialFace": mat("M_DialFace"), "DialMarks": mat("M_DialMarks"),
             "DialRedline": mat("M_HeliLampRed")}
    for package, mesh, title in [
        ("/Game/Harbour/SM_HarbourCabin", build_cabin(), "Cockpit console and windscreen surround, camera frame"),
        ("/Game/Harbour/SM_HarbourDialFaces", build_dial_faces(), "Speed and height dial faces, camera frame"),
        ("/Engine/BasicShapes/Cube", build_cube(), "Unit cube, 100 on a side, centred"),
    ]:
        save_mesh(package, mesh, title, slots)
        print(f"{package}: {mesh.triangle_count()} triangles")


if __name__ == "__main__":
    main()
