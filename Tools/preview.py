"""Quick look at generated meshes without the game: a tiny software rasteriser.

    python3 Tools/preview.py OUT.png MESH.obj[@x,y,z@pitch,yaw,roll@scale] ... [--eye x,y,z --at x,y,z --fov deg]

Each mesh is coloured from its .mesh.json materials, lit by one sun and drawn
over a sky-and-water backdrop. Only for checking shapes while working on the
generators; the game has its own renderer.
"""

import json
import math
import os
import sys

from meshkit import Xf, content_path, norm, sub, cross, dot
from pngfile import write_png


def load_obj(path):
    verts, normals, slots, faces = [], [], [], []
    slot = "Default"
    for line in open(path, encoding="utf-8"):
        parts = line.split()
        if not parts:
            continue
        if parts[0] == "v":
            verts.append(tuple(float(v) for v in parts[1:4]))
        elif parts[0] == "usemtl":
            slot = parts[1]
        elif parts[0] == "f":
            idx = [int(p.split("/")[0]) for p in parts[1:]]
            idx = [i - 1 if i > 0 else len(verts) + i for i in idx]
            for k in range(1, len(idx) - 1):
                faces.append((slot, verts[idx[0]], verts[idx[k]], verts[idx[k + 1]]))
    return faces


def slot_colours(obj_path):
    sidecar = obj_path[:-4] + ".mesh.json"
    colours = {}
    if os.path.exists(sidecar):
        for slot, material in json.load(open(sidecar))["materials"].items():
            m = json.load(open(content_path(material) + ".material.json"))
            colours[slot] = (m["baseColor"], m.get("emissive", [0, 0, 0]), m.get("opacity", 1.0))
    return colours


def to_srgb(c):
    c = max(0.0, min(1.0, c))
    return int(255 * (c * 12.92 if c < 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055) + 0.5)


def render(out, items, eye, at, fov=60, width=640, height=400, sun=(-0.5, 0.35, -0.8)):
    fwd = norm(sub(at, eye))
    right = norm(cross((0, 0, 1), fwd))  # left-handed engine axes: Y right of X when Z is up
    up = cross(fwd, right)
    up = up if up[2] > 0 else (-up[0], -up[1], -up[2])
    f = (width / 2) / math.tan(math.radians(fov) / 2)
    sun = norm(sun)
    zbuf = [1e30] * (width * height)
    pix = []
    for y in range(height):
        t = y / height
        for x in range(width):
            pix.append((0.25 + 0.35 * t, 0.45 + 0.3 * t, 0.8 - 0.1 * t) if t < 0.5 else (0.03, 0.12, 0.18))
    for faces, colours in items:
        for slot, a, b, c in faces:
            base, emis, _ = colours.get(slot, ([0.7, 0.7, 0.7], [0, 0, 0], 1))
            n = norm(cross(sub(b, a), sub(c, a)))
            lit = max(0.0, -dot(n, sun)) * 0.85 + 0.25
            col = tuple(base[k] * lit + emis[k] * 0.3 for k in range(3))
            proj = []
            for p in (a, b, c):
                d = sub(p, eye)
                z = dot(d, fwd)
                if z < 1:
                    break
                proj.append((width / 2 + f * dot(d, right) / z, height / 2 - f * dot(d, up) / z, z))
            if len(proj) < 3:
                continue
            minx, maxx = max(0, int(min(p[0] for p in proj))), min(width - 1, int(max(p[0] for p in proj)) + 1)
            miny, maxy = max(0, int(min(p[1] for p in proj))), min(height - 1, int(max(p[1] for p in proj)) + 1)
            (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = proj
            area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
            if abs(area) < 1e-9:
                continue
            for py in range(miny, maxy + 1):
                for px in range(minx, maxx + 1):
                    sx, sy = px + 0.5, py + 0.5
                    w0 = ((x1 - sx) * (y2 - sy) - (x2 - sx) * (y1 - sy)) / area
                    w1 = ((x2 - sx) * (y0 - sy) - (x0 - sx) * (y2 - sy)) / area
                    w2 = 1 - w0 - w1
                    if w0 < 0 or w1 < 0 or w2 < 0:
                        continue
                    z = w0 * z0 + w1 * z1 + w2 * z2
                    i = py * width + px
                    if z < zbuf[i]:
                        zbuf[i] = z
                        pix[i] = col
    rows = [bytes(v for x in range(width) for v in (to_srgb(pix[y * width + x][0]), to_srgb(pix[y * width + x][1]),
                                                     to_srgb(pix[y * width + x][2]))) for y in range(height)]
    write_png(out, width, height, rows, 3)


def parse_vec(text):
    return tuple(float(v) for v in text.split(","))


def main(argv):
    out, rest = argv[0], argv[1:]
    opts = {"--eye": "1500,-900,500", "--at": "0,0,0", "--fov": "60", "--size": "640,400"}
    items = []
    i = 0
    while i < len(rest):
        if rest[i] in opts:
            opts[rest[i]] = rest[i + 1]
            i += 2
            continue
        placement = rest[i].split("@")
        xf = Xf(parse_vec(placement[1]) if len(placement) > 1 else (0, 0, 0), parse_vec(placement[2]) if len(placement) > 2 else (0, 0, 0),
                parse_vec(placement[3]) if len(placement) > 3 else (1, 1, 1))
        faces = [(s, xf.point(a), xf.point(b), xf.point(c)) for s, a, b, c in load_obj(placement[0])]
        items.append((faces, slot_colours(placement[0])))
        i += 1
    w, h = (int(v) for v in opts["--size"].split(","))
    render(out, items, parse_vec(opts["--eye"]), parse_vec(opts["--at"]), float(opts["--fov"]), w, h)


if __name__ == "__main__":
    main(sys.argv[1:])
