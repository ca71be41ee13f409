"""Assembles Content/Maps/Harbour.json from the harbour and the three city scenes."""

from meshkit import ROOT, write_json
import os

import make_harbour
import make_cities

ENVIRONMENT = {
    "skyColor": [0.16, 0.36, 0.74],
    "horizonColor": [0.66, 0.76, 0.86],
    "waterColor": [0.02, 0.1, 0.13],
    "waterLevel": 0.0,
}


def main():
    actors, harbour = make_harbour.build()
    city_actors, cities = make_cities.build()
    level = {"environment": ENVIRONMENT, "actors": actors + city_actors}
    write_json(os.path.join(ROOT, "Content", "Maps", "Harbour.json"), level)
    print(f"level: {len(level['actors'])} actors, harbour {harbour} triangles, cities {cities} triangles")


if __name__ == "__main__":
    main()
