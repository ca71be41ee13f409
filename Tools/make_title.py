"""Menu title picture: "Tervalon Harbour" over the harbour at golden hour, 920 x 420.

The picture is drawn by ImageMagick from vector shapes written here; the text
uses the DejaVu fonts the game already depends on.
"""

import math
import os
import random
import subprocess

from meshkit import content_path

WIDTH, HEIGHT = 920, 420
HORIZON = 300
FONT_DIR = "/usr/share/fonts/truetype/dejavu"


def polygon(colour, pts):
    return f"fill '{colour}' polygon " + " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)


def shapes():
    rng = random.Random(7)
    out = ["stroke none"]
    # sun and its glow
    for r, a in ((160, 0.10), (110, 0.16), (70, 0.25)):
        out.append(f"fill 'rgba(255,230,170,{a})' circle 700,{HORIZON - 30} {700 + r},{HORIZON - 30}")
    out.append(f"fill '#fff1c8' circle 700,{HORIZON - 30} 734,{HORIZON - 30}")
    # far hills and the headland
    far = [(0, HORIZON)] + [(x, HORIZON - 30 - 22 * math.sin(x / 70) - 14 * math.sin(x / 23 + 1)) for x in range(0, 560, 20)] + [(560, HORIZON)]
    out.append(polygon("#51658a", far))
    near = [(560, HORIZON)] + [(x, HORIZON - 12 - 30 * math.exp(-((x - 860) / 90) ** 2)) for x in range(560, 940, 20)] + [(920, HORIZON)]
    out.append(polygon("#3d4d6e", near))
    # sea with the sun's path on it
    out.append(f"fill '#1f4b63' rectangle 0,{HORIZON} {WIDTH},{HEIGHT}")
    for k in range(26):
        y = HORIZON + 4 + k * 4.6
        w = 18 + k * 5 + rng.uniform(-6, 6)
        x = 700 + rng.uniform(-10, 10) + (k % 3 - 1) * 6
        out.append(f"fill 'rgba(255,214,140,{0.55 - k * 0.018:.2f})' rectangle {x - w:.0f},{y:.1f} {x + w:.0f},{y + 1.6:.1f}")
    for _ in range(60):
        x, y = rng.uniform(0, WIDTH), rng.uniform(HORIZON + 10, HEIGHT)
        w = rng.uniform(8, 30) * (y - HORIZON) / 120
        out.append(f"fill 'rgba(160,200,215,0.25)' rectangle {x:.0f},{y:.0f} {x + w:.0f},{y + 1.2:.1f}")
    # waterfront on the right: warehouses and a crane against the sky
    out.append(polygon("#26304a", [(600, HORIZON + 6), (600, 262), (660, 246), (720, 262), (720, 250), (790, 232), (860, 250),
                                   (860, 240), (920, 232), (920, HORIZON + 6)]))
    out.append(polygon("#26304a", [(756, 262), (760, 150), (768, 150), (772, 262)]))
    out.append(polygon("#26304a", [(700, 152), (850, 152), (850, 160), (700, 160)]))
    out.append(polygon("#26304a", [(764, 120), (700, 152), (710, 152), (764, 130), (836, 152), (846, 152)]))
    for x in range(612, 900, 22):
        out.append(f"fill 'rgba(255,200,110,0.8)' rectangle {x},{272} {x + 8},{276}")
    # lighthouse on its rock at the left
    out.append(polygon("#1a2233", [(40, HORIZON + 14), (70, 268), (130, 252), (200, 262), (250, HORIZON + 16)]))
    base_y, top_y, cx = 258, 156, 145
    for b in range(6):
        y0 = base_y - (base_y - top_y) * b / 6
        y1 = base_y - (base_y - top_y) * (b + 1) / 6
        w0, w1 = 24 - 7 * b / 6, 24 - 7 * (b + 1) / 6
        out.append(polygon("#c8242b" if b % 2 == 0 else "#f3efe6", [(cx - w0, y0), (cx + w0, y0), (cx + w1, y1), (cx - w1, y1)]))
    out.append(polygon("#1a2233", [(cx - 24, top_y), (cx + 24, top_y), (cx + 24, top_y - 5), (cx - 24, top_y - 5)]))
    for r, a in ((90, 0.12), (50, 0.22), (22, 0.5)):
        out.append(f"fill 'rgba(255,236,160,{a})' circle {cx},{top_y - 18} {cx + r},{top_y - 18}")
    out.append(f"fill '#ffeeb0' rectangle {cx - 13},{top_y - 30} {cx + 13},{top_y - 6}")
    out.append(polygon("#c8242b", [(cx - 17, top_y - 30), (cx + 17, top_y - 30), (cx, top_y - 46)]))
    out.append(polygon("rgba(255,236,160,0.10)", [(cx, top_y - 18), (cx + 330, top_y - 62), (cx + 330, top_y + 30)]))
    # the helicopter, banking in over the water
    out.append("push graphic-context")
    out.append("translate 470,215 rotate -6")
    out.append("fill '#f2f0ea' ellipse 0,0 62,24 0,360")
    out.append(polygon("#c8242b", [(-62, 4), (62, 4), (52, 16), (-40, 20)]))
    out.append("fill '#2c4a5c' ellipse 34,-6 26,14 200,340")
    out.append(polygon("#f2f0ea", [(-50, -10), (-160, -6), (-160, 2), (-50, 10)]))
    out.append(polygon("#c8242b", [(-120, -6), (-160, -6), (-160, 2), (-120, 4)]))
    out.append(polygon("#c8242b", [(-150, -4), (-170, -40), (-160, -42), (-138, -4)]))
    out.append("fill 'rgba(30,30,36,0.55)' ellipse -163,-22 4,26 0,360")
    out.append(polygon("#1d1d22", [(-4, -24), (4, -24), (4, -34), (-4, -34)]))
    out.append("fill 'rgba(25,25,30,0.75)' ellipse 0,-36 170,5 0,360")
    out.append("stroke '#1d1d22' stroke-width 3 line -34,30 54,30 line -20,20 -24,30 line 30,20 34,30 stroke none")
    out.append("pop graphic-context")
    return out


def text():
    title = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")
    small = os.path.join(FONT_DIR, "DejaVuSansCondensed-Bold.ttf")
    return [
        f"font '{title}' font-size 68 text-antialias true",
        "fill 'rgba(10,20,40,0.6)' text 46,96 'TERVALON'",
        "fill '#fdfbf4' text 42,92 'TERVALON'",
        "fill 'rgba(10,20,40,0.6)' text 474,96 'HARBOUR'",
        "fill '#ffcf4a' text 470,92 'HARBOUR'",
        f"font '{small}' font-size 22",
        "fill 'rgba(10,20,40,0.6)' text 46,132 'HARBOUR UTILITY FLIGHT  \u00b7  SUPPLIES  \u00b7  RESCUE  \u00b7  SIGHTSEEING'",
        "fill '#e8eef6' text 44,130 'HARBOUR UTILITY FLIGHT  \u00b7  SUPPLIES  \u00b7  RESCUE  \u00b7  SIGHTSEEING'",
    ]


def main():
    out = content_path("/Game/Harbour/HarbourTitle") + ".png"
    # The drawing goes inline: ImageMagick's default policy refuses to read it from a file.
    mvg = "\n".join(shapes() + text())
    subprocess.run(["convert", "-size", f"{WIDTH}x{HORIZON}", "gradient:#173e7a-#f0b978",
                    "-size", f"{WIDTH}x{HEIGHT - HORIZON}", "gradient:#244f66-#0d2230", "-append",
                    "-draw", mvg, "-strip", "-define", "png:exclude-chunks=date,time",
                    "PNG24:" + out], check=True)
    print(f"HarbourTitle: {WIDTH} x {HEIGHT}")


if __name__ == "__main__":
    main()
