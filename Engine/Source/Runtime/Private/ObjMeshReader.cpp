/*
 * Reads Wavefront OBJ text into a static mesh with one section per material name. Lines are split
 * into words; positions, normals and texture coordinates pile up in their own lists, and faces
 * look them up by index. An index can therefore reach only data that stands above its face. Each
 * face corner becomes a new vertex, and the face is cut into triangles in the current section. The
 * first bad line ends the read with its number in Error.
 */
#include "Content/ContentReaders.h"

#include <charconv>
#include <sstream>
#include <vector>

namespace
{
// 0-based indices of one corner. -1 means the corner gave no UV or normal.
struct FObjIndex
{
	int32 Position = 0;
	int32 UV = -1;
	int32 Normal = -1;
};

bool ParseFloat(std::string_view Text, float& Out)
{
	const auto Result = std::from_chars(Text.data(), Text.data() + Text.size(), Out);
	// The whole word must be consumed, so "1.5x" fails, as do infinity and NaN.
	return Result.ec == std::errc() && Result.ptr == Text.data() + Text.size() && std::isfinite(Out);
}

// One OBJ index (1-based, negative from the end) into 0-based; false when out of range.
bool Resolve(std::string_view Text, int32 Count, int32& Out)
{
	int32 Value = 0;
	const auto Result = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
	if (Result.ec != std::errc() || Result.ptr != Text.data() + Text.size() || Value == 0) return false;
	// With a Count of 8, "8" and "-1" both give 7; "9" gives 8 and fails the range test below.
	// Zero was refused above because OBJ counts from 1.
	Out = Value > 0 ? Value - 1 : Count + Value;
	return Out >= 0 && Out < Count;
}

std::vector<std::string_view> Split(std::string_view Line, char Separator, bool bSkipEmpty)
{
	std::vector<std::string_view> Parts;
	std::size_t Start = 0;
	while (Start <= Line.size())
	{
		const std::size_t End = Line.find(Separator, Start);
		const std::string_view Part = Line.substr(Start, End == std::string_view::npos ? std::string_view::npos : End - Start);
		// Empty parts must be kept for corners: "3//2" splits into "3", "" and "2", which keeps
		// the normal in third place.
		if (!Part.empty() || !bSkipEmpty) Parts.push_back(Part);
		if (End == std::string_view::npos) break;
		Start = End + 1;
	}
	return Parts;
}

// The views point into Line, so they are valid only until the caller changes it.
std::vector<std::string_view> Words(std::string_view Line)
{
	std::vector<std::string_view> Out;
	std::size_t I = 0;
	while (I < Line.size())
	{
		while (I < Line.size() && (Line[I] == ' ' || Line[I] == '\t')) ++I;
		const std::size_t Start = I;
		while (I < Line.size() && Line[I] != ' ' && Line[I] != '\t') ++I;
		if (I > Start) Out.push_back(Line.substr(Start, I - Start));
	}
	return Out;
}

bool ParseCorner(std::string_view Word, int32 Positions, int32 UVs, int32 Normals, FObjIndex& Out)
{
	const auto Parts = Split(Word, '/', false);
	if (Parts.empty() || Parts.size() > 3 || !Resolve(Parts[0], Positions, Out.Position)) return false;
	// An empty part is allowed and leaves the index at -1; a part that is present must resolve.
	if (Parts.size() >= 2 && !Parts[1].empty() && !Resolve(Parts[1], UVs, Out.UV)) return false;
	if (Parts.size() == 3 && !Parts[2].empty() && !Resolve(Parts[2], Normals, Out.Normal)) return false;
	return true;
}
}

std::unique_ptr<UStaticMesh> TervalonContent::ReadObjMesh(const std::string& Text, std::string& Error)
{
	std::vector<FVector3f> Positions, Normals;
	std::vector<FVector2f> UVs;
	TArray<FStaticMeshVertex> Vertices;
	TArray<FStaticMeshSection> Sections;
	int32 Current = -1;
	std::istringstream Lines(Text);
	std::string Line;
	int32 Number = 0;
	const auto Fail = [&](const char* Why) {
		Error = "line " + std::to_string(Number) + ": " + Why;
		return nullptr;
	};
	while (std::getline(Lines, Line))
	{
		++Number;
		if (!Line.empty() && Line.back() == '\r') Line.pop_back();
		const auto W = Words(Line);
		// Words never returns an empty word, so W[0][0] exists. Keywords not handled below are
		// passed over without an error.
		if (W.empty() || W[0][0] == '#') continue;
		if (W[0] == "v" || W[0] == "vn")
		{
			FVector3f V;
			if (W.size() < 4 || !ParseFloat(W[1], V.X) || !ParseFloat(W[2], V.Y) || !ParseFloat(W[3], V.Z)) return Fail("bad vector");
			(W[0] == "v" ? Positions : Normals).push_back(V);
		}
		else if (W[0] == "vt")
		{
			FVector2f T;
			if (W.size() < 3 || !ParseFloat(W[1], T.X) || !ParseFloat(W[2], T.Y)) return Fail("bad texture coordinate");
			UVs.push_back(T);
		}
		else if (W[0] == "usemtl")
		{
			const FName Slot(FString(std::string(W.size() > 1 ? W[1] : std::string_view("Default"))));
			// Coming back to an earlier material continues its section instead of starting a
			// second one with the same name.
			Current = Sections.IndexOfByPredicate([&](const FStaticMeshSection& S) { return S.SlotName == Slot; });
			if (Current == INDEX_NONE) Current = Sections.Add(FStaticMeshSection{Slot, {}});
		}
		else if (W[0] == "f")
		{
			if (W.size() < 4) return Fail("a face needs three corners");
			// Faces before any usemtl go to a "Default" section, the same one a usemtl without a
			// name selects.
			if (Current == INDEX_NONE)
			{
				Current = Sections.IndexOfByPredicate([](const FStaticMeshSection& S) { return S.SlotName == FName(TEXT("Default")); });
				if (Current == INDEX_NONE) Current = Sections.Add(FStaticMeshSection{FName(TEXT("Default")), {}});
			}
			std::vector<uint32> Corners;
			for (std::size_t K = 1; K < W.size(); ++K)
			{
				FObjIndex Index;
				if (!ParseCorner(W[K], static_cast<int32>(Positions.size()), static_cast<int32>(UVs.size()),
						static_cast<int32>(Normals.size()), Index))
				{
					return Fail("face index out of range");
				}
				FStaticMeshVertex Vertex;
				Vertex.Position = Positions[Index.Position];
				Vertex.Normal = Index.Normal >= 0 ? Normals[Index.Normal] : FVector3f(0, 0, 0);
				Vertex.UV = Index.UV >= 0 ? UVs[Index.UV] : FVector2f(0, 0);
				Corners.push_back(static_cast<uint32>(Vertices.Add(Vertex)));
			}
			// Faces without normals get the face's own.
			const FVector3f& P0 = Vertices[Corners[0]].Position;
			// Taken from the first three corners by cross product: (0,0,0), (1,0,0), (0,1,0) gives
			// (0,0,1). Reversing the corner order flips it.
			const FVector3f FaceNormal = ((Vertices[Corners[1]].Position - P0) ^ (Vertices[Corners[2]].Position - P0)).GetSafeNormal();
			for (uint32 Corner : Corners)
			{
				// The test is per corner, so a face may mix given and computed normals. A zero
				// normal in the file is replaced too.
				if (Vertices[Corner].Normal.IsZero()) Vertices[Corner].Normal = FaceNormal;
			}
			// Cuts the face into a fan around its first corner: four corners give 0-1-2 and 0-2-3.
			// The result is right for convex faces.
			for (std::size_t K = 1; K + 1 < Corners.size(); ++K)
			{
				TArray<uint32>& Indices = Sections[Current].Indices;
				Indices.Add(Corners[0]);
				Indices.Add(Corners[K]);
				Indices.Add(Corners[K + 1]);
			}
		}
	}
	if (Vertices.IsEmpty()) return Fail("no faces");
	auto Mesh = std::make_unique<UStaticMesh>();
	// Materials are added in section order, and before the next line moves Sections away.
	for (const FStaticMeshSection& Section : Sections) Mesh->GetStaticMaterials().Add(FStaticMaterial{nullptr, Section.SlotName});
	Mesh->SetGeometry(std::move(Vertices), std::move(Sections));
	return Mesh;
}
