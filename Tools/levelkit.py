"""Level actor records in the shape Content/Maps/*.json uses."""

from meshkit import save_mesh
import palette


def actor(cls, name, location=(0, 0, 0), rotation=(0, 0, 0), tags=(), hidden=False, components=(), scale=None):
    record = {"class": cls, "name": name}
    if tags:
        record["tags"] = list(tags)
    record["location"] = [round(float(v), 2) for v in location]
    if any(rotation):
        record["rotation"] = [round(float(v), 4) for v in rotation]
    if scale:
        record["scale"] = list(scale)
    if hidden:
        record["hidden"] = True
    if components:
        record["components"] = list(components)
    return record


def mesh_component(name, mesh, location=None, rotation=None, scale=None):
    record = {"type": "StaticMesh", "name": name, "mesh": mesh}
    if location:
        record["location"] = [round(float(v), 2) for v in location]
    if rotation:
        record["rotation"] = list(rotation)
    if scale:
        record["scale"] = list(scale)
    return record


def save_scenery(package, mesh, title):
    """Scenery meshes name their slots after palette materials (slot "Rock" uses M_Rock)."""
    materials = {slot: palette.path("M_" + slot) for slot in mesh.slots if "M_" + slot in palette.TABLE}
    missing = [slot for slot in mesh.slots if "M_" + slot not in palette.TABLE]
    if missing:
        raise SystemExit(f"{package}: slots without a material: {missing}")
    path = save_mesh(package, mesh, title, materials)
    print(f"{package}: {mesh.triangle_count()} triangles")
    return path, mesh.triangle_count()
