/*
 * Parses just enough of each content format for the tests to check it. ReadText supplies the raw
 * bytes to the WAV and PNG readers, while ReadObj goes through its file line by line and IniValue
 * works on text already loaded. The file readers answer an empty optional for a file they cannot
 * open or accept, so callers must test the result before using it.
 */
#include "ContentReaders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace HarbourContent
{
    std::filesystem::path ProjectDir()
    {
        return std::filesystem::path(HARBOUR_PROJECT_DIR);
    }

    std::filesystem::path FileForObjectPath(const std::string& ObjectPath, const std::string& Extension)
    {
        // Drops the object name after the dot. Without a dot, find gives npos and the whole path
        // is kept.
        const std::string Package = ObjectPath.substr(0, ObjectPath.find('.'));
        const auto Under = [&](const std::string& Root, const std::filesystem::path& Folder) {
            // The extension is appended to the string, so a double one such as .material.json
            // works. Cutting the whole root, slash included, keeps the rest relative; a leading
            // slash would make the path operator discard the project folder.
            return (ProjectDir() / Folder / Package.substr(Root.size())).string() + Extension;
        };
        if (Package.rfind("/Game/", 0) == 0)
            return Under("/Game/", "Content");
        if (Package.rfind("/Engine/", 0) == 0)
            return Under("/Engine/", std::filesystem::path("Engine") / "Content");
        // Any other root gives an empty path, which the readers then fail to open.
        return {};
    }

    std::optional<std::string> ReadText(const std::filesystem::path& Path)
    {
        // Binary mode keeps every byte as stored, which the WAV and PNG offsets depend on.
        std::ifstream In(Path, std::ios::binary);
        if (!In)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    }

    namespace
    {
        std::optional<int> CornerIndex(const std::string& Token, std::size_t VertexCount)
        {
            // Parsing stops at the first slash, so "7/2/3" gives 7 and the texture and normal
            // indices are ignored.
            const long Index = std::strtol(Token.c_str(), nullptr, 10);
            // Positive indices count from 1 and negative ones back from the latest vertex. With 8
            // vertices, 1 becomes 0 and -1 becomes 7, while 0, 9 and -9 are refused.
            const long Resolved = Index > 0 ? Index - 1 : static_cast<long>(VertexCount) + Index;
            if (Index == 0 || Resolved < 0 || Resolved >= static_cast<long>(VertexCount))
                return std::nullopt;
            return static_cast<int>(Resolved);
        }

        void Grow(ObjMesh& Mesh, const Vec3& P)
        {
            for (int Axis = 0; Axis < 3; ++Axis)
            {
                Mesh.Min[Axis] = std::min(Mesh.Min[Axis], P[Axis]);
                Mesh.Max[Axis] = std::max(Mesh.Max[Axis], P[Axis]);
            }
        }
    }

    std::optional<ObjMesh> ReadObj(const std::filesystem::path& Path)
    {
        std::ifstream In(Path);
        if (!In)
            return std::nullopt;
        ObjMesh Mesh;
        std::vector<Vec3> Vertices;
        std::string Slot = "Default";
        std::string Line;
        while (std::getline(In, Line))
        {
            std::istringstream Words(Line);
            std::string Kind;
            Words >> Kind;
            // Lines of other kinds, such as normals and comments, match no branch and are skipped.
            if (Kind == "v")
            {
                Vec3 P{};
                if (!(Words >> P[0] >> P[1] >> P[2]))
                    return std::nullopt;
                Vertices.push_back(P);
            }
            else if (Kind == "usemtl")
            {
                Words >> Slot;
            }
            else if (Kind == "f")
            {
                std::vector<int> Corners;
                std::string Token;
                while (Words >> Token)
                {
                    // Checked against the vertices read so far, so a face cannot refer to a vertex
                    // defined further down.
                    const auto Index = CornerIndex(Token, Vertices.size());
                    if (!Index)
                        return std::nullopt;
                    Corners.push_back(*Index);
                }
                if (Corners.size() < 3)
                    return std::nullopt;
                // A slot is listed only once a face uses it; a usemtl with no faces after it
                // leaves no trace.
                if (std::find(Mesh.Slots.begin(), Mesh.Slots.end(), Slot) == Mesh.Slots.end())
                    Mesh.Slots.push_back(Slot);
                // Fans out from the first corner: a face with corners 0 1 2 3 gives the triangles
                // 0 1 2 and 0 2 3.
                for (std::size_t K = 1; K + 1 < Corners.size(); ++K)
                {
                    ObjTriangle Tri{Slot, {Vertices[Corners[0]], Vertices[Corners[K]], Vertices[Corners[K + 1]]}};
                    // Only corners of triangles widen the bounds, so unused vertices do not count.
                    for (const Vec3& P : Tri.Corners)
                        Grow(Mesh, P);
                    Mesh.Triangles.push_back(Tri);
                }
            }
        }
        // A file without faces still gives a mesh, with no triangles and with Min above Max.
        return Mesh;
    }

    namespace
    {
        // Reads little-endian by starting at the highest byte: bytes 01 02 give 0x0201. The caller
        // must make sure that At + Size lies within Bytes. The unsigned cast stops bytes above 127
        // from being sign-extended.
        std::uint32_t Le(const std::string& Bytes, std::size_t At, int Size)
        {
            std::uint32_t Value = 0;
            for (int K = Size - 1; K >= 0; --K)
                Value = (Value << 8) | static_cast<unsigned char>(Bytes[At + static_cast<std::size_t>(K)]);
            return Value;
        }

        // Big-endian counterpart for PNG fields, with the same demand on the caller.
        std::uint32_t Be(const std::string& Bytes, std::size_t At)
        {
            std::uint32_t Value = 0;
            for (std::size_t K = 0; K < 4; ++K)
                Value = (Value << 8) | static_cast<unsigned char>(Bytes[At + K]);
            return Value;
        }
    }

    // Walks the RIFF chunks and returns at the first 16-bit data chunk that follows a usable
    // format chunk. Without such a pair the result is empty.
    std::optional<WavInfo> ReadWav(const std::filesystem::path& Path)
    {
        const auto Bytes = ReadText(Path);
        if (!Bytes || Bytes->size() < 12 || Bytes->compare(0, 4, "RIFF") != 0 || Bytes->compare(8, 4, "WAVE") != 0)
            return std::nullopt;
        WavInfo Info;
        bool HaveFormat = false;
        for (std::size_t At = 12; At + 8 <= Bytes->size();)
        {
            const std::string Id = Bytes->substr(At, 4);
            const std::size_t Size = Le(*Bytes, At + 4, 4);
            const std::size_t Body = At + 8;
            // Refuses a chunk that claims more bytes than the file holds, which also keeps the
            // reads below in range.
            if (Body + Size > Bytes->size())
                return std::nullopt;
            if (Id == "fmt " && Size >= 16)
            {
                Info.Format = static_cast<int>(Le(*Bytes, Body, 2));
                Info.Channels = static_cast<int>(Le(*Bytes, Body + 2, 2));
                Info.SampleRate = static_cast<int>(Le(*Bytes, Body + 4, 4));
                Info.BitsPerSample = static_cast<int>(Le(*Bytes, Body + 14, 2));
                HaveFormat = true;
            }
            else if (Id == "data" && HaveFormat && Info.BitsPerSample == 16 && Info.Channels > 0 && Info.SampleRate > 0)
            {
                const std::size_t Samples = Size / 2;
                int Peak = 0;
                for (std::size_t K = 0; K < Samples; ++K)
                {
                    // The cast brings back the sign: 0xFFFF becomes -1.
                    const auto Sample = static_cast<std::int16_t>(Le(*Bytes, Body + 2 * K, 2));
                    // Widened to int first, so that -32768 has a valid absolute value.
                    Peak = std::max(Peak, std::abs(static_cast<int>(Sample)));
                    if (K == 0)
                        Info.FirstSample = Sample;
                    Info.LastSample = Sample;
                }
                // Samples counts all channels together: 88200 samples in stereo at 44100 Hz last
                // one second.
                Info.Seconds = static_cast<double>(Samples) / Info.Channels / Info.SampleRate;
                Info.PeakFraction = Peak / 32768.0;
                return Info;
            }
            // Chunks start on even offsets, so a body of 5 bytes is followed by one byte of
            // padding.
            At = Body + Size + (Size & 1);
        }
        return std::nullopt;
    }

    std::optional<PngInfo> ReadPngHeader(const std::filesystem::path& Path)
    {
        const auto Bytes = ReadText(Path);
        static const std::string Signature("\x89PNG\r\n\x1a\n", 8);
        // 33 bytes cover the 8-byte signature and the whole IHDR chunk: length, type, 13 bytes of
        // data and checksum. The fixed offsets below are therefore in range.
        if (!Bytes || Bytes->size() < 33 || Bytes->compare(0, 8, Signature) != 0 || Bytes->compare(12, 4, "IHDR") != 0)
            return std::nullopt;
        return PngInfo{static_cast<int>(Be(*Bytes, 16)), static_cast<int>(Be(*Bytes, 20)),
                       static_cast<unsigned char>((*Bytes)[24]), static_cast<unsigned char>((*Bytes)[25])};
    }

    namespace
    {
        std::string Trim(const std::string& Text)
        {
            // Carriage returns are trimmed too, since text read in binary mode keeps them from
            // CRLF files.
            const auto First = Text.find_first_not_of(" \t\r");
            if (First == std::string::npos)
                return {};
            return Text.substr(First, Text.find_last_not_of(" \t\r") - First + 1);
        }
    }

    std::optional<std::string> IniValue(const std::string& IniText, const std::string& Section, const std::string& Key)
    {
        std::istringstream Lines(IniText);
        std::string Line;
        std::string Current;
        while (std::getline(Lines, Line))
        {
            Line = Trim(Line);
            if (Line.empty() || Line[0] == ';' || Line[0] == '#')
                continue;
            if (Line.front() == '[' && Line.back() == ']')
            {
                Current = Line.substr(1, Line.size() - 2);
                continue;
            }
            const auto Equals = Line.find('=');
            // The first equals sign splits the line, so "Key=a=b" gives "a=b". The first match in
            // the section wins over later duplicates.
            if (Current == Section && Equals != std::string::npos && Trim(Line.substr(0, Equals)) == Key)
                return Trim(Line.substr(Equals + 1));
        }
        return std::nullopt;
    }
}
