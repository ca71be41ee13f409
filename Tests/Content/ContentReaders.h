// Small readers for the committed content files, so the tests can check them without the engine.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace HarbourContent
{
    std::filesystem::path ProjectDir();

    // "/Game/Dir/Name.Name" -> <project>/Content/Dir/Name<Extension>; "/Engine/..." -> Engine/Content.
    std::filesystem::path FileForObjectPath(const std::string& ObjectPath, const std::string& Extension);

    std::optional<std::string> ReadText(const std::filesystem::path& Path);

    using Vec3 = std::array<double, 3>;

    struct ObjTriangle
    {
        std::string Slot;
        std::array<Vec3, 3> Corners;
    };

    struct ObjMesh
    {
        std::vector<std::string> Slots; // in order of first appearance; "Default" for faces before any usemtl
        std::vector<ObjTriangle> Triangles;
        Vec3 Min{1e300, 1e300, 1e300};
        Vec3 Max{-1e300, -1e300, -1e300};
    };

    // Fan-triangulates polygons; positive and negative indices. Empty on a malformed file.
    std::optional<ObjMesh> ReadObj(const std::filesystem::path& Path);

    struct WavInfo
    {
        int Format = 0; // 1 = PCM
        int Channels = 0;
        int SampleRate = 0;
        int BitsPerSample = 0;
        double Seconds = 0;
        double PeakFraction = 0; // loudest sample over full scale
        int FirstSample = 0;
        int LastSample = 0;
    };

    std::optional<WavInfo> ReadWav(const std::filesystem::path& Path);

    struct PngInfo
    {
        int Width = 0;
        int Height = 0;
        int BitDepth = 0;
        int ColourType = 0;
    };

    std::optional<PngInfo> ReadPngHeader(const std::filesystem::path& Path);

    // [Section] -> Key -> Value, ';' and '#' comment lines ignored. Missing key: empty optional.
    std::optional<std::string> IniValue(const std::string& IniText, const std::string& Section, const std::string& Key);
}
