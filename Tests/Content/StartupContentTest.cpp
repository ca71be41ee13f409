// The files behind every start-up asset: present, of their class's format, and usable.
#include "ContentReaders.h"
#include "StartupAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

using namespace HarbourContent;

namespace
{
    const char* ExtensionOf(AssetClass Class)
    {
        switch (Class)
        {
        case AssetClass::Mesh: return ".obj";
        case AssetClass::Material: return ".material.json";
        case AssetClass::Texture: return ".png";
        case AssetClass::Sound: return ".wav";
        }
        // Reached just for a value outside the enumerators. The switch has no default, so
        // compilers that warn about unhandled enumerators can point out a new class.
        return "";
    }

    // A failed ASSERT leaves this helper but not its caller, so the calling loop goes on to its
    // next asset or slot.
    void ExpectMaterialFile(const std::filesystem::path& File)
    {
        const auto Text = ReadText(File);
        ASSERT_TRUE(Text) << File;
        // With exceptions turned off, malformed text gives a discarded value, which is not an
        // object and so fails the next assertion instead of throwing.
        const auto Json = nlohmann::json::parse(*Text, nullptr, false);
        ASSERT_TRUE(Json.is_object()) << File;
        // The order matters: operator[] on a const object requires the key to exist, so contains
        // has to be asked first.
        ASSERT_TRUE(Json.contains("baseColor") && Json["baseColor"].is_array() && Json["baseColor"].size() == 3) << File;
        for (const auto& Channel : Json["baseColor"])
        {
            // get<double> throws on a value that is not a number, so the type is asserted before
            // the range.
            ASSERT_TRUE(Channel.is_number()) << File;
            EXPECT_GE(Channel.get<double>(), 0.0) << File;
            EXPECT_LE(Channel.get<double>(), 1.0) << File;
        }
        // Opacity is optional, but 0 is refused where it is given, since the material would be
        // invisible. A base colour channel may be 0.
        if (Json.contains("opacity"))
        {
            EXPECT_GT(Json["opacity"].get<double>(), 0.0) << File;
            EXPECT_LE(Json["opacity"].get<double>(), 1.0) << File;
        }
    }

    void ExpectMeshFile(const std::filesystem::path& File)
    {
        const auto Mesh = ReadObj(File);
        ASSERT_TRUE(Mesh) << File;
        EXPECT_FALSE(Mesh->Triangles.empty()) << File;
        // Every default material a slot names must exist, or that slot renders grey.
        std::filesystem::path Sidecar = File;
        // Swaps the .obj ending for the longer one, so SM_HarbourCabin.obj leads to
        // SM_HarbourCabin.mesh.json in the same folder. A mesh without this file passes on its
        // geometry alone.
        Sidecar.replace_extension(".mesh.json");
        if (!std::filesystem::exists(Sidecar))
            return;
        const auto Json = nlohmann::json::parse(*ReadText(Sidecar), nullptr, false);
        ASSERT_TRUE(Json.is_object() && Json["materials"].is_object()) << Sidecar;
        for (const auto& [Slot, Material] : Json["materials"].items())
        {
            // The check runs from sidecar to mesh: a name that matches no slot fails, while a mesh
            // slot that the sidecar leaves out is accepted.
            EXPECT_NE(std::find(Mesh->Slots.begin(), Mesh->Slots.end(), Slot), Mesh->Slots.end()) << Sidecar << " " << Slot;
            ExpectMaterialFile(FileForObjectPath(Material.get<std::string>(), ".material.json"));
        }
    }

    void ExpectPlayableWav(const std::filesystem::path& File)
    {
        const auto Wav = ReadWav(File);
        ASSERT_TRUE(Wav) << File;
        // Format 1 is uncompressed PCM in the WAV header. Together with 16 bits it gives the
        // sample range of 32768 that the loop check below counts on.
        EXPECT_EQ(Wav->Format, 1) << File;
        EXPECT_EQ(Wav->BitsPerSample, 16) << File;
        EXPECT_TRUE(Wav->Channels == 1 || Wav->Channels == 2) << File;
        EXPECT_TRUE(Wav->SampleRate == 22050 || Wav->SampleRate == 44100 || Wav->SampleRate == 48000) << File;
    }
}

TEST(StartupContent, EveryAssetHasAFileOfItsClassInItsFormat)
{
    for (const StartupAsset& Asset : StartupAssets)
    {
        // The helpers report file paths, so the trace adds which table entry led to them.
        SCOPED_TRACE(Asset.ObjectPath);
        const auto File = FileForObjectPath(Asset.ObjectPath, ExtensionOf(Asset.Class));
        // This ASSERT ends the whole test at the first absent file, unlike the assertions inside
        // the helpers, which let the loop continue.
        ASSERT_TRUE(std::filesystem::is_regular_file(File)) << File;
        switch (Asset.Class)
        {
        case AssetClass::Mesh: ExpectMeshFile(File); break;
        case AssetClass::Material: ExpectMaterialFile(File); break;
        case AssetClass::Texture:
        {
            const auto Png = ReadPngHeader(File);
            ASSERT_TRUE(Png) << File;
            EXPECT_EQ(Png->BitDepth, 8);
            // Colour types 0, 2 and 6 are greyscale, RGB and RGBA. Palette images (3) and
            // greyscale with alpha (4) are refused.
            EXPECT_TRUE(Png->ColourType == 0 || Png->ColourType == 2 || Png->ColourType == 6);
            break;
        }
        case AssetClass::Sound: ExpectPlayableWav(File); break;
        }
    }
}

TEST(StartupContent, TitlePictureIs920WideAndFitsAboveTheMenuLines)
{
    const auto Png = ReadPngHeader(FileForObjectPath("/Game/Harbour/HarbourTitle.HarbourTitle", ".png"));
    ASSERT_TRUE(Png);
    EXPECT_EQ(Png->Width, 920);
    // Drawn 416 wide, the picture must end above the menu text that starts 202 below its top.
    EXPECT_LE(Png->Height * 416.0 / 920.0, 202.0);
    // With the limit above, heights from 101 to 446 pass: 446 is drawn about 201.7 high, and 447
    // would reach 202.1.
    EXPECT_GT(Png->Height, 100);
}

struct SoundExpectation
{
    const char* Name;
    bool Looping;
    double MinSeconds;
    double MaxSeconds;
};

class SoundLength : public testing::TestWithParam<SoundExpectation>
{
};

TEST_P(SoundLength, DecodesWithASensibleLengthAndLoopFlag)
{
    const SoundExpectation& Expected = GetParam();
    const std::string Path = std::string("/Game/Harbour/") + Expected.Name + "." + Expected.Name;
    const auto Wav = ReadWav(FileForObjectPath(Path, ".wav"));
    ASSERT_TRUE(Wav);
    EXPECT_GE(Wav->Seconds, Expected.MinSeconds);
    EXPECT_LE(Wav->Seconds, Expected.MaxSeconds);
    EXPECT_GT(Wav->PeakFraction, 0.3) << "too quiet to hear";

    const auto Sidecar = ReadText(FileForObjectPath(Path, ".sound.json"));
    // A sound without a sidecar counts as an empty object and so as not looping, which means a
    // looping sound needs the file. Malformed JSON gives a discarded value and fails the next
    // line.
    const auto Json = Sidecar ? nlohmann::json::parse(*Sidecar, nullptr, false) : nlohmann::json::object();
    ASSERT_TRUE(Json.is_object());
    EXPECT_EQ(Json.value("looping", false), Expected.Looping);
    // The jump from last to first sample may be at most 0.15 of full scale, about 4915 steps. A
    // sound played once has no such seam.
    if (Expected.Looping)
    {
        // A loop's end must run into its start without a click.
        EXPECT_LT(std::abs(Wav->LastSample - Wav->FirstSample), 0.15 * 32768);
    }
}

// The lambda turns each Name into part of the test's name, so the names must be unique and hold
// just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(HarbourSounds, SoundLength, testing::Values(
    SoundExpectation{"AMB_HarbourWindSea", true, 2.0, 12.0},
    SoundExpectation{"SFX_HarbourUtilityRotor", true, 1.0, 8.0},
    SoundExpectation{"SFX_CheckpointSaved", false, 0.3, 2.5},
    SoundExpectation{"CREW_HARBOUR", false, 1.0, 5.0},
    SoundExpectation{"CREW_LIGHTHOUSE", false, 1.0, 5.0},
    SoundExpectation{"CREW_WAYPOINT", false, 1.0, 5.0},
    SoundExpectation{"RELIEF_RESCUE_PICKUP", false, 1.0, 5.0},
    SoundExpectation{"RELIEF_RESCUE_SHELTER", false, 1.0, 5.0},
    SoundExpectation{"CREW_SAFE_ASHORE", false, 1.0, 5.0}),
    [](const testing::TestParamInfo<SoundExpectation>& Info) { return std::string(Info.param.Name); });
