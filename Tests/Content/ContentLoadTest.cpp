// Start-up content through the engine's own loader: each path loads as its class, and a path
// asked as another class answers null, as the game's start-up expects.
#include "StartupAssets.h"

#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "Materials/MaterialInterface.h"
#include "Misc/Paths.h"
#include "Sound/SoundBase.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <string>

using namespace HarbourContent;

namespace
{
    // Materials and sounds are asked for by their base classes, so an asset of a derived class,
    // such as a material instance, still counts as the right kind.
    UClass* ClassOf(AssetClass Class)
    {
        switch (Class)
        {
        case AssetClass::Mesh: return UStaticMesh::StaticClass();
        case AssetClass::Material: return UMaterialInterface::StaticClass();
        case AssetClass::Texture: return UTexture2D::StaticClass();
        case AssetClass::Sound: return USoundBase::StaticClass();
        }
        // Reached only for a value outside the enumeration.
        return nullptr;
    }

    UObject* Load(AssetClass Class, const char* Path)
    {
        const FString Name = FromUtf8(Path);
        return StaticLoadObject(ClassOf(Class), nullptr, *Name);
    }

    class EngineContent : public testing::Test
    {
    protected:
        // Runs once before the first test of the suite, because the loader resolves /Game and
        // /Engine paths against these folders.
        static void SetUpTestSuite()
        {
            FPaths::SetProjectDir(FromUtf8(std::string(HARBOUR_PROJECT_DIR) + "/"));
            FPaths::SetEngineDir(FromUtf8(std::string(HARBOUR_PROJECT_DIR) + "/Engine/"));
        }
    };
}

TEST_F(EngineContent, EveryStartupPathLoadsAsItsClass)
{
    for (const StartupAsset& Asset : StartupAssets)
    {
        UObject* Object = Load(Asset.Class, Asset.ObjectPath);
        // Ends the test at the first asset that does not load, since the next line dereferences
        // it; a wrong class is only recorded and the loop goes on.
        ASSERT_NE(Object, nullptr) << Asset.ObjectPath;
        EXPECT_TRUE(Object->IsA(ClassOf(Asset.Class))) << Asset.ObjectPath;
    }
}

TEST_F(EngineContent, APathAskedAsAnotherClassIsNull)
{
    EXPECT_EQ(Load(AssetClass::Texture, "/Game/Harbour/SM_HarbourUtility.SM_HarbourUtility"), nullptr);
    // The same path loads as a texture in the test below, so null here comes from the class and
    // not from a missing file.
    EXPECT_EQ(Load(AssetClass::Mesh, "/Game/Harbour/HarbourTitle.HarbourTitle"), nullptr);
    EXPECT_EQ(Load(AssetClass::Sound, "/Game/HarbourPreview/M_Console.M_Console"), nullptr);
}

TEST_F(EngineContent, LoadedAssetsCarryWhatStartUpUses)
{
    const auto* Cabin = Cast<UStaticMesh>(Load(AssetClass::Mesh, "/Game/Harbour/SM_HarbourCabin.SM_HarbourCabin"));
    ASSERT_NE(Cabin, nullptr);
    // An unknown slot name gives a negative index, so zero or more means the slot exists on the
    // mesh.
    EXPECT_GE(Cabin->GetMaterialIndex(FName(TEXT("InstrumentCase"))), 0);

    const auto* Title = Cast<UTexture2D>(Load(AssetClass::Texture, "/Game/Harbour/HarbourTitle.HarbourTitle"));
    ASSERT_NE(Title, nullptr);
    EXPECT_EQ(Title->GetSizeX(), 920);

    const auto* Rotor = Cast<USoundBase>(Load(AssetClass::Sound, "/Game/Harbour/SFX_HarbourUtilityRotor.SFX_HarbourUtilityRotor"));
    ASSERT_NE(Rotor, nullptr);
    EXPECT_GT(Rotor->GetDuration(), 1.0f);
}
