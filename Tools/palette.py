"""Every material the content uses, in one table so colours stay consistent.

Colours are linear (the renderer shows them as sRGB), so mid tones look darker
here than they end up on screen.
"""

from meshkit import save_material

MATERIALS_DIR = "/Game/Harbour/Materials/"

# name: (baseColor, emissive, opacity, roughness)
TABLE = {
    # helicopter: harbour utility service red and white
    "M_HeliBody": ((0.82, 0.82, 0.80), None, None, 0.45),
    "M_HeliTrim": ((0.62, 0.035, 0.025), None, None, 0.4),
    "M_HeliGlass": ((0.06, 0.12, 0.16), None, 0.55, 0.05),
    "M_HeliMetal": ((0.11, 0.115, 0.12), None, None, 0.5),
    "M_HeliFrame": ((0.035, 0.035, 0.04), None, None, 0.6),
    "M_HeliRotor": ((0.05, 0.05, 0.055), None, None, 0.55),
    "M_HeliBladeTip": ((0.85, 0.62, 0.02), None, None, 0.5),
    "M_HeliLampRed": ((0.6, 0.02, 0.02), (3.0, 0.1, 0.05), None, 0.3),
    "M_HeliLampGreen": ((0.02, 0.5, 0.1), (0.1, 2.5, 0.3), None, 0.3),
    "M_HeliStencil": ((0.02, 0.03, 0.06), None, None, 0.5),
    # cargo pod
    "M_CargoCrate": ((0.75, 0.28, 0.02), None, None, 0.6),
    "M_CargoStrap": ((0.04, 0.04, 0.05), None, None, 0.7),
    "M_CargoSling": ((0.55, 0.5, 0.35), None, None, 0.8),
    # cockpit
    "M_CabinFrame": ((0.03, 0.032, 0.036), None, None, 0.7),
    "M_CabinCoaming": ((0.018, 0.02, 0.022), None, None, 0.9),
    "M_DialFace": ((0.008, 0.008, 0.01), None, None, 0.6),
    "M_DialMarks": ((0.9, 0.9, 0.85), (0.35, 0.35, 0.32), None, 0.5),
    "M_DialBezel": ((0.12, 0.12, 0.13), None, None, 0.35),
    # harbour
    "M_QuayStone": ((0.32, 0.3, 0.27), None, None, 0.9),
    "M_QuayEdge": ((0.2, 0.19, 0.18), None, None, 0.9),
    "M_Concrete": ((0.42, 0.41, 0.39), None, None, 0.9),
    "M_Asphalt": ((0.07, 0.075, 0.08), None, None, 0.95),
    "M_PadMarking": ((0.9, 0.7, 0.02), (0.08, 0.06, 0.0), None, 0.6),
    "M_PadWhite": ((0.85, 0.85, 0.82), None, None, 0.6),
    "M_Grass": ((0.12, 0.22, 0.06), None, None, 0.95),
    "M_Hill": ((0.09, 0.16, 0.05), None, None, 0.95),
    "M_Rock": ((0.2, 0.19, 0.18), None, None, 0.95),
    "M_Sand": ((0.55, 0.47, 0.3), None, None, 0.95),
    "M_Timber": ((0.25, 0.15, 0.07), None, None, 0.85),
    "M_WarehouseBrick": ((0.33, 0.1, 0.06), None, None, 0.9),
    "M_WarehouseGrey": ((0.35, 0.4, 0.45), None, None, 0.7),
    "M_WarehouseBlue": ((0.05, 0.14, 0.3), None, None, 0.7),
    "M_RoofDark": ((0.08, 0.085, 0.09), None, None, 0.8),
    "M_RoofRed": ((0.42, 0.07, 0.03), None, None, 0.85),
    "M_CraneYellow": ((0.85, 0.55, 0.02), None, None, 0.5),
    "M_CraneRed": ((0.6, 0.05, 0.03), None, None, 0.5),
    "M_ContainerRed": ((0.5, 0.06, 0.04), None, None, 0.7),
    "M_ContainerBlue": ((0.04, 0.15, 0.4), None, None, 0.7),
    "M_ContainerGreen": ((0.05, 0.3, 0.12), None, None, 0.7),
    "M_ContainerOrange": ((0.8, 0.3, 0.03), None, None, 0.7),
    "M_LighthouseWhite": ((0.88, 0.88, 0.85), None, None, 0.6),
    "M_LighthouseRed": ((0.62, 0.04, 0.03), None, None, 0.6),
    "M_LampGlass": ((0.9, 0.85, 0.5), (4.0, 3.4, 1.6), 0.8, 0.1),
    "M_Window": ((0.05, 0.08, 0.12), None, None, 0.2),
    "M_WindowLit": ((0.8, 0.65, 0.35), (0.9, 0.7, 0.35), None, 0.3),
    "M_HouseCream": ((0.7, 0.62, 0.45), None, None, 0.9),
    "M_HouseOchre": ((0.7, 0.45, 0.12), None, None, 0.9),
    "M_HouseBlue": ((0.3, 0.45, 0.6), None, None, 0.9),
    "M_HouseWhite": ((0.8, 0.8, 0.76), None, None, 0.9),
    "M_HousePink": ((0.75, 0.4, 0.38), None, None, 0.9),
    "M_BoatWhite": ((0.86, 0.86, 0.84), None, None, 0.4),
    "M_BoatNavy": ((0.02, 0.04, 0.14), None, None, 0.4),
    "M_BoatRed": ((0.55, 0.04, 0.03), None, None, 0.4),
    "M_BoatDeck": ((0.4, 0.28, 0.15), None, None, 0.8),
    "M_Mast": ((0.7, 0.7, 0.7), None, None, 0.4),
    "M_Sail": ((0.85, 0.84, 0.8), None, None, 0.8),
    "M_Pontoon": ((0.35, 0.3, 0.25), None, None, 0.9),
    "M_BuoyRed": ((0.7, 0.05, 0.02), None, None, 0.5),
    "M_BuoyGreen": ((0.02, 0.45, 0.1), None, None, 0.5),
    "M_Lifejacket": ((0.95, 0.35, 0.01), None, None, 0.7),
    "M_Skin": ((0.6, 0.4, 0.3), None, None, 0.8),
    "M_Trousers": ((0.05, 0.06, 0.1), None, None, 0.9),
    "M_Marker": ((0.95, 0.6, 0.02), (0.5, 0.3, 0.0), None, 0.6),
    # cities
    "M_CityStone": ((0.55, 0.5, 0.4), None, None, 0.9),
    "M_CityBrick": ((0.36, 0.16, 0.09), None, None, 0.9),
    "M_CityGlass": ((0.12, 0.2, 0.28), None, None, 0.15),
    "M_CityGlassDark": ((0.05, 0.07, 0.1), None, None, 0.15),
    "M_CitySteel": ((0.3, 0.32, 0.34), None, None, 0.4),
    "M_CityConcrete": ((0.45, 0.44, 0.42), None, None, 0.9),
    "M_CityGold": ((0.75, 0.55, 0.15), None, None, 0.35),
    "M_ClockFace": ((0.9, 0.88, 0.8), (0.5, 0.48, 0.4), None, 0.5),
    "M_BridgeBlue": ((0.2, 0.4, 0.6), None, None, 0.6),
    "M_BridgeGrey": ((0.32, 0.32, 0.32), None, None, 0.7),
    "M_Park": ((0.1, 0.2, 0.05), None, None, 0.95),
    "M_FerryOrange": ((0.9, 0.3, 0.02), None, None, 0.5),
    "M_CopperGreen": ((0.15, 0.45, 0.35), None, None, 0.6),
    "M_WallStone": ((0.5, 0.46, 0.38), None, None, 0.95),
    "M_TileRed": ((0.55, 0.1, 0.04), None, None, 0.85),
    "M_SpireDark": ((0.04, 0.07, 0.06), None, None, 0.6),
    "M_Cloud": ((0.9, 0.9, 0.92), (0.15, 0.15, 0.16), 0.85, 0.9),
}


def path(name):
    return MATERIALS_DIR + name


def write_all():
    for name, (base, emissive, opacity, roughness) in TABLE.items():
        save_material(path(name), base, emissive, opacity, roughness)
    # The game loads these three by fixed paths.
    save_material("/Game/Harbour/M_HarbourDialInk", (0.95, 0.55, 0.08), (1.6, 0.8, 0.1), None, 0.4)
    save_material("/Game/HarbourPreview/M_Console", (0.055, 0.06, 0.065), None, None, 0.7)
    save_material("/Game/HarbourPreview/M_CabinDisplay", (0.02, 0.12, 0.1), (0.08, 0.55, 0.42), None, 0.2)
