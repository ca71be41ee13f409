/*
 * Checks the content readers on input built in memory, then asset loading and PNG import on files
 * written to a test folder. Wav and Png build whole files as std::string, so a test can write them
 * to disk, cut them short or patch single bytes, and Bytes turns such a string into the array that
 * ReadWav takes. Refused input shows as a null or false result. The garbage collection test
 * compares object counts, so it collects once before taking its baseline.
 */
#include "Content/ContentReaders.h"
#include "Engine/Texture2D.h"
#include "ImageUtils.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Sound/SoundWave.h"
#include "TestFolder.h"
#include "UObject/ObjectPool.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Builds a PCM file with a 44-byte header followed by silence. The RIFF size field leaves out its
// own eight bytes, hence 36 + Data. Two channels of 16 bits and 11025 frames give 44100 data
// bytes.
std::string Wav(int Channels, int Rate, int Bits, int Frames)
{
	// Writes the lowest byte first, the order RIFF uses, whatever the byte order of the host.
	auto U32 = [](uint32 V) { return std::string{char(V), char(V >> 8), char(V >> 16), char(V >> 24)}; };
	auto U16 = [](uint16 V) { return std::string{char(V), char(V >> 8)}; };
	const uint32 Data = static_cast<uint32>(Frames * Channels * Bits / 8);
	return "RIFF" + U32(36 + Data) + "WAVE" + "fmt " + U32(16) + U16(1) + U16(static_cast<uint16>(Channels)) + U32(static_cast<uint32>(Rate))
		+ U32(static_cast<uint32>(Rate * Channels * Bits / 8)) + U16(static_cast<uint16>(Channels * Bits / 8)) + U16(static_cast<uint16>(Bits))
		+ "data" + U32(Data) + std::string(Data, '\0');
}

// Takes the length from the string object, so the zero bytes in a header or in silence do not end
// the copy.
TArray<uint8> Bytes(const std::string& Text)
{
	return TArray<uint8>(reinterpret_cast<const uint8*>(Text.data()), static_cast<int32>(Text.size()));
}

// Every pixel has the same colour with three different channel values, so a swap of red and blue
// shows up in a single pixel.
std::string Png(int Width, int Height)
{
	TArray<FColor> Pixels;
	Pixels.Init(FColor(10, 20, 30, 255), Width * Height);
	TArray<uint8> Out;
	FImageUtils::PNGCompressImageArray(Width, Height, Pixels, Out);
	return std::string(reinterpret_cast<const char*>(Out.GetData()), static_cast<std::size_t>(Out.Num()));
}
}

TEST(ObjMeshReader, SlotsInOrderOfFirstUseWithFansAndNegativeIndices)
{
	const std::string Obj =
		"mtllib x.mtl\n"
		"v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvn 0 0 1\n"
		"f 1 2 3\n"
		"usemtl Glass\n"
		"f -4//1 -3//1 -2//1 -1//1\n"
		"usemtl Default\n"
		"f 1/1 2 3\n";
	std::string Error;
	// The extra vt line gives the 1/1 corner in the last face a texture coordinate to refer to.
	// Negative indices count back from the newest vertex: with four vertices, -4 is vertex 1 and
	// -1 is vertex 4.
	const std::string WithUv = "vt 0 0\n" + Obj;
	std::unique_ptr<UStaticMesh> Mesh = TervalonContent::ReadObjMesh(WithUv, Error);
	ASSERT_TRUE(Mesh) << Error;
	ASSERT_EQ(2, Mesh->GetSections().Num());
	// Default comes first because the face before any usemtl already uses it; the later "usemtl
	// Default" joins that slot instead of opening a third.
	EXPECT_EQ(FName(TEXT("Default")), Mesh->GetSections()[0].SlotName);
	EXPECT_EQ(FName(TEXT("Glass")), Mesh->GetSections()[1].SlotName);
	EXPECT_EQ(6, Mesh->GetSections()[0].Indices.Num()) << "the faces before usemtl and the later Default face share a slot";
	EXPECT_EQ(6, Mesh->GetSections()[1].Indices.Num()) << "a quad is two triangles";
	// FName ignores case, so "glass" finds the slot written as "Glass".
	EXPECT_EQ(1, Mesh->GetMaterialIndex(FName(TEXT("glass"))));
}

TEST(ObjMeshReader, MalformedMeshesAreRefusedWithTheLine)
{
	// In order: a face naming vertices that do not exist, a vertex with two coordinates, a face
	// with two corners, a file without geometry, and a coordinate that is not a finite number.
	const char* Broken[] = {"v 0 0 0\nf 1 2 3\n", "v 0 0\n", "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2\n", "# nothing\n", "v 0 0 nan\n"};
	for (const char* Text : Broken)
	{
		std::string Error;
		EXPECT_FALSE(TervalonContent::ReadObjMesh(Text, Error)) << Text;
		EXPECT_FALSE(Error.empty());
	}
}

TEST(ContentJson, MaterialNeedsBaseColorAndTakesDefaults)
{
	FMaterialParameters Parameters;
	std::string Error;
	ASSERT_TRUE(TervalonContent::ReadMaterial(R"({"baseColor": [0.1, 0.2, 0.3], "opacity": 0.5})", Parameters, Error)) << Error;
	EXPECT_FLOAT_EQ(0.2f, Parameters.BaseColor.G);
	EXPECT_FLOAT_EQ(0.0f, Parameters.Emissive.R);
	EXPECT_FLOAT_EQ(0.5f, Parameters.Opacity);
	// Base colour is required: a material with only an emissive colour is refused, as is a base
	// colour of the wrong JSON type.
	EXPECT_FALSE(TervalonContent::ReadMaterial(R"({"emissive": [1, 1, 1]})", Parameters, Error));
	EXPECT_FALSE(TervalonContent::ReadMaterial(R"({"baseColor": "red"})", Parameters, Error));
	EXPECT_FALSE(TervalonContent::ReadMaterial("{broken", Parameters, Error));
}

TEST(WavReader, ReadsTheSupportedPcmAndRefusesTheRest)
{
	std::string Error;
	std::unique_ptr<USoundWave> Wave = TervalonContent::ReadWav(Bytes(Wav(2, 22050, 16, 11025)), Error);
	ASSERT_TRUE(Wave) << Error;
	EXPECT_EQ(2, Wave->NumChannels);
	// 11025 frames at 22050 frames per second last 0.5 s; counting samples of both channels would
	// give 1 s.
	EXPECT_FLOAT_EQ(0.5f, Wave->GetDuration());
	// The first three refusals come from the sample rate, the sample size and the channel count in
	// turn; the last input ends after its first four bytes.
	EXPECT_FALSE(TervalonContent::ReadWav(Bytes(Wav(1, 32000, 16, 10)), Error));
	EXPECT_FALSE(TervalonContent::ReadWav(Bytes(Wav(1, 44100, 8, 10)), Error));
	EXPECT_FALSE(TervalonContent::ReadWav(Bytes(Wav(6, 48000, 16, 10)), Error));
	EXPECT_FALSE(TervalonContent::ReadWav(Bytes("RIFF"), Error));
}

TEST(ObjectPaths, GameAndEngineRootsOnlyAndNeverOutOfTheirFolders)
{
	FString Base;
	ASSERT_TRUE(TervalonContent::ResolveObjectPath(TEXT("/Game/Harbour/SM_X.SM_X"), Base));
	// The base path drops the ".SM_X" object name and carries no extension, which leaves the
	// loader to add the one for the wanted class.
	EXPECT_TRUE(Base.EndsWith(TEXT("/Content/Harbour/SM_X"), ESearchCase::CaseSensitive));
	ASSERT_TRUE(TervalonContent::ResolveObjectPath(TEXT("/Engine/BasicShapes/Cube.Cube"), Base));
	EXPECT_TRUE(Base.EndsWith(TEXT("/Engine/Content/BasicShapes/Cube"), ESearchCase::CaseSensitive));
	EXPECT_FALSE(TervalonContent::ResolveObjectPath(TEXT("/Game/../../etc/passwd.passwd"), Base));
	EXPECT_FALSE(TervalonContent::ResolveObjectPath(TEXT("/Other/X.X"), Base));
	EXPECT_FALSE(TervalonContent::ResolveObjectPath(TEXT("Harbour/X.X"), Base));
}

TEST(StaticLoad, TheExtensionGivesTheClassAndAssetsAreShared)
{
	FTestFolder Folder;
	Folder.Write("Config/DefaultEngine.ini", "");
	Folder.Write("Content/Load/SM_Box.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl Paint\nf 1 2 3\n");
	// The file beside the mesh ties the slot name "Paint" from the usemtl line to a material's
	// object path, so loading the mesh loads M_Red as well.
	Folder.Write("Content/Load/SM_Box.mesh.json", R"({"materials": {"Paint": "/Game/Load/M_Red.M_Red"}})");
	Folder.Write("Content/Load/M_Red.material.json", R"({"baseColor": [1, 0, 0]})");
	Folder.Write("Content/Load/Beep.wav", Wav(1, 44100, 16, 441));
	Folder.Write("Content/Load/Beep.sound.json", R"({"looping": true, "volume": 0.5})");
	// "/Game" paths resolve under the project directory, so this has to come before the first
	// LoadObject.
	FPaths::SetProjectDir(FString(Folder.Get()));
	UStaticMesh* Mesh = LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Load/SM_Box.SM_Box"));
	ASSERT_TRUE(Mesh);
	// A second load returns the same pointer, so a change made through one user's pointer is seen
	// by the others.
	EXPECT_EQ(Mesh, LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Load/SM_Box.SM_Box")));
	ASSERT_TRUE(Mesh->GetMaterial(0));
	EXPECT_FLOAT_EQ(1.0f, Mesh->GetMaterial(0)->GetParameters().BaseColor.R);
	// The path exists as a mesh, but asking for a texture gives null rather than an object of
	// another class.
	EXPECT_EQ(nullptr, LoadObject<UTexture2D>(nullptr, TEXT("/Game/Load/SM_Box.SM_Box")));
	EXPECT_EQ(nullptr, LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Load/Missing.Missing")));
	// Asking for the base class USoundBase still yields a USoundWave, with looping and volume
	// taken from the JSON beside the wav.
	USoundBase* Beep = LoadObject<USoundBase>(nullptr, TEXT("/Game/Load/Beep.Beep"));
	ASSERT_TRUE(Beep);
	EXPECT_TRUE(Beep->IsLooping());
	EXPECT_FLOAT_EQ(0.5f, Beep->Volume);
	EXPECT_TRUE(Beep->IsA<USoundWave>());
}

TEST(PngImport, RefusesDamagedAndOversizedImages)
{
	FTestFolder Folder;
	const std::string Good = Png(3, 2);
	Folder.Write("good.png", Good);
	Folder.Write("cut.png", Good.substr(0, Good.size() / 2));
	Folder.Write("text.png", "not a png at all");
	UTexture2D* Texture = FImageUtils::ImportFileAsTexture2D(Folder.EnginePath("good.png"));
	ASSERT_TRUE(Texture);
	EXPECT_EQ(3, Texture->GetSizeX());
	EXPECT_EQ(2, Texture->GetSizeY());
	EXPECT_EQ(10, Texture->GetPixelsRGBA()[0]);
	EXPECT_EQ(nullptr, FImageUtils::ImportFileAsTexture2D(Folder.EnginePath("cut.png")));
	EXPECT_EQ(nullptr, FImageUtils::ImportFileAsTexture2D(Folder.EnginePath("text.png")));
	EXPECT_EQ(nullptr, FImageUtils::ImportFileAsTexture2D(Folder.EnginePath("missing.png")));
	// A header that claims a side above 16384.
	std::string Huge = Good;
	// A PNG stores its width big-endian in bytes 16 to 19, after the signature and the IHDR
	// chunk's length and type. 0x00004001 is 16385, one above the limit.
	Huge[16] = 0;
	Huge[17] = 0;
	Huge[18] = 0x40;
	Huge[19] = 0x01;
	Folder.Write("huge.png", Huge);
	EXPECT_EQ(nullptr, FImageUtils::ImportFileAsTexture2D(Folder.EnginePath("huge.png")));
}

TEST(PngImport, ReopeningTheSameFileDoesNotGrowMemory)
{
	FTestFolder Folder;
	Folder.Write("card.png", Png(8, 8));
	// Clears what earlier tests left behind, so that a later collection cannot lower the count
	// below Before.
	TervalonObjects::CollectGarbage();
	const int32 Before = TervalonObjects::NumCollectables();
	TObjectPtr<UTexture2D> Open;
	for (int I = 0; I < 1000; ++I)
	{
		// Assigning drops the reference to the previous texture, and the collection that follows
		// can then free it. After 1000 rounds just the last one remains, hence Before + 1.
		Open = FImageUtils::ImportFileAsTexture2D(Folder.EnginePath("card.png"));
		TervalonObjects::CollectGarbage();
	}
	EXPECT_TRUE(Open);
	EXPECT_EQ(Before + 1, TervalonObjects::NumCollectables());
	// A raw pointer does not keep the texture alive: once Open is cleared, the next collection
	// takes it.
	UTexture2D* Held = Open;
	Open = nullptr;
	TervalonObjects::CollectGarbage();
	EXPECT_FALSE(IsValid(Held));
	EXPECT_EQ(Before, TervalonObjects::NumCollectables());
}
