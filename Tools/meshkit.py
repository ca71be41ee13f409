"""Small mesh builder for the game's low-poly content.

Everything is built directly in engine axes and units: centimetres, X forward,
Y right, Z up. Rotations use the engine's (pitch, yaw, roll) convention so a
part placed here lands exactly where a level component with the same numbers
would put it.

Winding rule for every triangle written: the cross product (p1 - p0) x (p2 - p0)
of the coordinates as written points the same way as the triangle's normal.
"""

import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))


# ---------------------------------------------------------------- vector maths

def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def norm(a):
    n = length(a)
    return (0.0, 0.0, 1.0) if n < 1e-12 else (a[0] / n, a[1] / n, a[2] / n)


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def rotator_axes(pitch, yaw, roll):
    """The engine's rotation matrix as its three axis columns."""
    p, y, r = (math.radians(v) for v in (pitch, yaw, roll))
    cp, sp, cy, sy, cr, sr = math.cos(p), math.sin(p), math.cos(y), math.sin(y), math.cos(r), math.sin(r)
    ax = (cp * cy, cp * sy, sp)
    ay = (sr * sp * cy - cr * sy, sr * sp * sy + cr * cy, -sr * cp)
    az = (-(cr * sp * cy + sr * sy), cy * sr - cr * sp * sy, cr * cp)
    return ax, ay, az


class Xf:
    """Scale, then rotate, then translate: the engine's component order."""

    def __init__(self, location=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1)):
        self.location = tuple(float(v) for v in location)
        self.axes = rotator_axes(*rotation)
        self.scale = tuple(float(v) for v in scale)
        self.mirrors = self.scale[0] * self.scale[1] * self.scale[2] < 0

    def point(self, p):
        s = (p[0] * self.scale[0], p[1] * self.scale[1], p[2] * self.scale[2])
        ax, ay, az = self.axes
        return (
            self.location[0] + ax[0] * s[0] + ay[0] * s[1] + az[0] * s[2],
            self.location[1] + ax[1] * s[0] + ay[1] * s[1] + az[1] * s[2],
            self.location[2] + ax[2] * s[0] + ay[2] * s[1] + az[2] * s[2],
        )

    def normal(self, n):
        # Inverse-transpose of scale then rotation keeps normals right under uneven scale.
        s = (n[0] / self.scale[0], n[1] / self.scale[1], n[2] / self.scale[2])
        ax, ay, az = self.axes
        return norm((
            ax[0] * s[0] + ay[0] * s[1] + az[0] * s[2],
            ax[1] * s[0] + ay[1] * s[1] + az[1] * s[2],
            ax[2] * s[0] + ay[2] * s[1] + az[2] * s[2],
        ))


IDENTITY = Xf()


# ---------------------------------------------------------------- mesh

class Mesh:
    def __init__(self):
        self.slots = {}  # slot name -> list of (points, normals), insertion ordered

    # -- raw faces

    def tri(self, slot, pts, normals=None, xf=IDENTITY):
        pts = [xf.point(p) for p in pts]
        if xf.mirrors and normals is None:
            pts = [pts[0], pts[2], pts[1]]
        face = cross(sub(pts[1], pts[0]), sub(pts[2], pts[0]))
        if length(face) < 1e-9:
            return
        if normals is None:
            normals = [norm(face)] * 3
        else:
            normals = [xf.normal(n) for n in normals]
            if dot(face, add(add(normals[0], normals[1]), normals[2])) < 0:
                pts = [pts[0], pts[2], pts[1]]
                normals = [normals[0], normals[2], normals[1]]
        self.slots.setdefault(slot, []).append((pts, normals))

    def poly(self, slot, pts, normals=None, xf=IDENTITY):
        """Convex polygon, fan-triangulated; flat shaded unless normals are given."""
        for i in range(1, len(pts) - 1):
            n = None if normals is None else [normals[0], normals[i], normals[i + 1]]
            self.tri(slot, [pts[0], pts[i], pts[i + 1]], n, xf)

    def merge(self, other, xf=IDENTITY, rename=None):
        for slot, faces in other.slots.items():
            target = rename.get(slot, slot) if rename else slot
            for pts, normals in faces:
                self.tri(target, pts, normals, xf)

    def triangle_count(self):
        return sum(len(f) for f in self.slots.values())

    # -- primitives (all take an optional transform)

    def box(self, slot, centre, size, xf=IDENTITY, rotation=None):
        """Axis box; rotation (pitch, yaw, roll) turns it about its own centre."""
        local = Xf(centre, rotation or (0, 0, 0))
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        c = [local.point((x, y, z)) for x in (-hx, hx) for y in (-hy, hy) for z in (-hz, hz)]
        # corner index = 4*ix + 2*iy + iz
        quads = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
        for q in quads:
            self.poly(slot, [c[i] for i in q], None, xf)
            # flat normals follow the winding; make sure every face looks outward
        return self

    def box_between(self, slot, lo, hi, xf=IDENTITY):
        centre = tuple((a + b) / 2 for a, b in zip(lo, hi))
        size = tuple(abs(b - a) for a, b in zip(lo, hi))
        return self.box(slot, centre, size, xf)

    def prism(self, slot, outline, z0, z1, xf=IDENTITY, cap_slot=None, caps=True):
        """Extrudes a convex-or-star-shaped outline given counter-clockwise seen from +Z."""
        n = len(outline)
        for i in range(n):
            a, b = outline[i], outline[(i + 1) % n]
            self.poly(slot, [(a[0], a[1], z0), (b[0], b[1], z0), (b[0], b[1], z1), (a[0], a[1], z1)], None, xf)
        if caps:
            self.poly(cap_slot or slot, [(p[0], p[1], z1) for p in outline], None, xf)
            self.poly(slot, [(p[0], p[1], z0) for p in outline][::-1], None, xf)
        return self

    def cylinder(self, slot, r0, r1, z0, z1, segments=12, xf=IDENTITY, smooth=True, caps=(True, True),
                 cap_slot=None, phase=0.0):
        """Frustum about local Z from z0 (radius r0) to z1 (radius r1)."""
        ring = [(math.cos(phase + 2 * math.pi * i / segments), math.sin(phase + 2 * math.pi * i / segments))
                for i in range(segments)]
        slope = (r0 - r1) / (z1 - z0) if z1 != z0 else 0.0
        for i in range(segments):
            a, b = ring[i], ring[(i + 1) % segments]
            pts = [(a[0] * r0, a[1] * r0, z0), (b[0] * r0, b[1] * r0, z0),
                   (b[0] * r1, b[1] * r1, z1), (a[0] * r1, a[1] * r1, z1)]
            if smooth:
                na, nb = norm((a[0], a[1], slope)), norm((b[0], b[1], slope))
                self.poly(slot, pts, [na, nb, nb, na], xf)
            else:
                self._outward_quad(slot, pts, xf)
        if caps[0] and r0 > 0:
            self.poly(cap_slot or slot, [(p[0] * r0, p[1] * r0, z0) for p in ring], [(0, 0, -1)] * segments, xf)
        if caps[1] and r1 > 0:
            self.poly(cap_slot or slot, [(p[0] * r1, p[1] * r1, z1) for p in ring], [(0, 0, 1)] * segments, xf)
        return self

    def _outward_quad(self, slot, pts, xf):
        # Flat side of a frustum: its outward direction is the average horizontal spoke.
        mid = mul(add(add(pts[0], pts[1]), add(pts[2], pts[3])), 0.25)
        out = norm((mid[0], mid[1], 0))
        face = cross(sub(pts[1], pts[0]), sub(pts[2], pts[0]))
        if dot(face, out) < 0:
            pts = pts[::-1]
        self.poly(slot, pts, None, xf)

    def tube(self, slot, p0, p1, radius, segments=6, xf=IDENTITY, caps=True, r1=None):
        """Round bar from p0 to p1."""
        axis = sub(p1, p0)
        length_ = length(axis)
        if length_ < 1e-9:
            return self
        d = norm(axis)
        pitch = math.degrees(math.asin(max(-1.0, min(1.0, d[2]))))
        yaw = math.degrees(math.atan2(d[1], d[0]))
        # Local Z of the frustum must run along the bar: turn it onto local X first.
        local = Xf(p0, (pitch, yaw, 0))
        along = Mesh().cylinder(slot, radius, radius if r1 is None else r1, 0, length_, segments,
                                Xf((0, 0, 0), (-90, 0, 0)), caps=(caps, caps))
        for pts, normals in along.slots[slot]:
            self.tri(slot, [local.point(p) for p in pts], [local.normal(n) for n in normals], xf)
        return self

    def sphere(self, slot, centre, radii, segments=10, rings=6, xf=IDENTITY, smooth=True, zmin=-1.0):
        rx, ry, rz = radii if isinstance(radii, (tuple, list)) else (radii, radii, radii)
        grid = []
        for j in range(rings + 1):
            v = -math.pi / 2 + math.pi * j / rings
            row = []
            for i in range(segments):
                u = 2 * math.pi * i / segments
                unit = (math.cos(v) * math.cos(u), math.cos(v) * math.sin(u), max(math.sin(v), zmin))
                row.append(unit)
            grid.append(row)
        for j in range(rings):
            for i in range(segments):
                k = (i + 1) % segments
                units = [grid[j][i], grid[j][k], grid[j + 1][k], grid[j + 1][i]]
                pts = [(centre[0] + u[0] * rx, centre[1] + u[1] * ry, centre[2] + u[2] * rz) for u in units]
                ns = [norm((u[0] / rx, u[1] / ry, u[2] / rz)) for u in units]
                if smooth:
                    self.poly(slot, pts, ns, xf)
                else:
                    self.poly(slot, pts, [norm(add(add(ns[0], ns[1]), add(ns[2], ns[3])))] * 4, xf)
        return self

    def grid_surface(self, slot_of, rows, closed=True, smooth=True, xf=IDENTITY):
        """Quads between consecutive rings of points; slot_of(i, j, centre) picks each quad's slot.

        Normals are estimated from neighbouring ring points so lofted hulls shade smoothly."""
        nr, nc = len(rows), len(rows[0])
        normals = [[None] * nc for _ in range(nr)]
        for i in range(nr):
            for j in range(nc):
                a = rows[min(i + 1, nr - 1)][j]
                b = rows[max(i - 1, 0)][j]
                c = rows[i][(j + 1) % nc] if closed else rows[i][min(j + 1, nc - 1)]
                d = rows[i][(j - 1) % nc] if closed else rows[i][max(j - 1, 0)]
                normals[i][j] = norm(cross(sub(a, b), sub(c, d)))
        # Point the normals away from the surface's middle, whichever way the rings run.
        pts_all = [p for row in rows for p in row]
        mid = tuple(sum(p[k] for p in pts_all) / len(pts_all) for k in range(3))
        if sum(dot(normals[i][j], sub(rows[i][j], mid)) for i in range(nr) for j in range(nc)) < 0:
            normals = [[mul(n, -1) for n in row] for row in normals]
        for i in range(nr - 1):
            for j in range(nc if closed else nc - 1):
                k = (j + 1) % nc
                pts = [rows[i][j], rows[i][k], rows[i + 1][k], rows[i + 1][j]]
                centre = mul(add(add(pts[0], pts[1]), add(pts[2], pts[3])), 0.25)
                slot = slot_of(i, j, centre)
                if smooth:
                    ns = [normals[i][j], normals[i][k], normals[i + 1][k], normals[i + 1][j]]
                    self.tri(slot, [pts[0], pts[1], pts[2]], [ns[0], ns[1], ns[2]], xf)
                    self.tri(slot, [pts[0], pts[2], pts[3]], [ns[0], ns[2], ns[3]], xf)
                else:
                    flat = norm(add(add(normals[i][j], normals[i][k]), add(normals[i + 1][k], normals[i + 1][j])))
                    self.tri(slot, [pts[0], pts[1], pts[2]], [flat] * 3, xf)
                    self.tri(slot, [pts[0], pts[2], pts[3]], [flat] * 3, xf)
        return normals

    def gable_house(self, wall, roof, centre, length_, width, wall_h, roof_h, yaw=0.0, xf=IDENTITY):
        """Box walls with a pitched roof whose ridge runs along local X."""
        local = Xf(centre, (0, yaw, 0))
        hl, hw = length_ / 2, width / 2
        part = Mesh()
        part.box(wall, (0, 0, wall_h / 2), (length_, width, wall_h))
        eave = 0.08 * width
        a, b = (-hl - eave * 0.5, hl + eave * 0.5)
        left = [(a, -hw - eave, wall_h), (b, -hw - eave, wall_h), (b, 0, wall_h + roof_h), (a, 0, wall_h + roof_h)]
        right = [(a, 0, wall_h + roof_h), (b, 0, wall_h + roof_h), (b, hw + eave, wall_h), (a, hw + eave, wall_h)]
        part.poly(roof, left[::-1])
        part.poly(roof, right[::-1])
        # gable ends
        part.poly(wall, [(-hl, -hw, wall_h), (-hl, hw, wall_h), (-hl, 0, wall_h + roof_h)])
        part.poly(wall, [(hl, hw, wall_h), (hl, -hw, wall_h), (hl, 0, wall_h + roof_h)])
        part._fix_outward()
        for slot, faces in part.slots.items():
            for pts, ns in faces:
                self.tri(slot, [local.point(p) for p in pts], [local.normal(n) for n in ns], xf)
        return self

    def _fix_outward(self, centre=None):
        """Turns flat faces of a closed, roughly convex part so they face away from its centre."""
        allpts = [p for faces in self.slots.values() for pts, _ in faces for p in pts]
        if not allpts:
            return
        c = centre or tuple(sum(p[k] for p in allpts) / len(allpts) for k in range(3))
        for slot, faces in self.slots.items():
            fixed = []
            for pts, ns in faces:
                mid = mul(add(add(pts[0], pts[1]), pts[2]), 1 / 3)
                face = cross(sub(pts[1], pts[0]), sub(pts[2], pts[0]))
                if dot(face, sub(mid, c)) < 0:
                    pts = [pts[0], pts[2], pts[1]]
                    ns = [mul(n, -1) for n in (ns[0], ns[2], ns[1])]
                fixed.append((pts, ns))
            self.slots[slot] = fixed

    def pyramid(self, slot, centre, base, height, sides=4, xf=IDENTITY, phase=math.pi / 4, cap=False):
        """Spire or hipped roof: a cone with few sides standing on centre."""
        return self.cylinder(slot, base, 0.0, centre[2], centre[2] + height, sides,
                             Xf((centre[0], centre[1], 0)), smooth=False, caps=(cap, False), phase=phase) \
            if xf is IDENTITY else self._pyramid_xf(slot, centre, base, height, sides, xf, phase, cap)

    def _pyramid_xf(self, slot, centre, base, height, sides, xf, phase, cap):
        part = Mesh().pyramid(slot, centre, base, height, sides, IDENTITY, phase, cap)
        self.merge(part, xf)
        return self

    # -- output

    def write_obj(self, path, title):
        verts, vindex, normals, nindex = [], {}, [], {}
        lines = [f"# {title}", "# Generated by Tools/ - edit the generator, not this file."]
        body = []

        def vid(p):
            key = tuple(round(c, 2) for c in p)
            if key not in vindex:
                vindex[key] = len(verts) + 1
                verts.append(key)
            return vindex[key]

        def nid(n):
            key = tuple(round(c, 3) for c in n)
            if key not in nindex:
                nindex[key] = len(normals) + 1
                normals.append(key)
            return nindex[key]

        for slot, faces in self.slots.items():
            body.append(f"usemtl {slot}")
            for pts, ns in faces:
                body.append("f " + " ".join(f"{vid(p)}//{nid(n)}" for p, n in zip(pts, ns)))
        lines += ["v " + " ".join(fmt(c) for c in v) for v in verts]
        lines += ["vn " + " ".join(fmt(c) for c in n) for n in normals]
        lines += body
        write_text(path, "\n".join(lines) + "\n")


def fmt(c):
    s = f"{c:.3f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# ---------------------------------------------------------------- files

def content_path(object_path):
    """'/Game/Dir/Name.Name' -> Content/Dir/Name ; '/Engine/...' -> Engine/Content/..."""
    package = object_path.split(".")[0]
    if package.startswith("/Game/"):
        return os.path.join(ROOT, "Content", package[len("/Game/"):])
    if package.startswith("/Engine/"):
        return os.path.join(ROOT, "Engine", "Content", package[len("/Engine/"):])
    raise ValueError(object_path)


def object_path(package):
    return f"{package}.{package.rsplit('/', 1)[1]}"


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def write_json(path, value):
    write_text(path, json.dumps(value, indent=1) + "\n")


def save_mesh(package, mesh, title, materials=None):
    """Writes the mesh and, when given, its slot -> material sidecar; returns the object path."""
    base = content_path(package)
    mesh.write_obj(base + ".obj", title)
    if materials:
        used = {slot: object_path(materials[slot]) for slot in mesh.slots if slot in materials}
        write_json(base + ".mesh.json", {"materials": used})
    return object_path(package)


def save_material(package, base_color, emissive=None, opacity=None, roughness=None, unlit=None):
    value = {"baseColor": [round(c, 4) for c in base_color]}
    if emissive is not None:
        value["emissive"] = [round(c, 4) for c in emissive]
    if opacity is not None:
        value["opacity"] = opacity
    if roughness is not None:
        value["roughness"] = roughness
    if unlit is not None:
        value["unlit"] = unlit
    write_json(content_path(package) + ".material.json", value)
    return object_path(package)
