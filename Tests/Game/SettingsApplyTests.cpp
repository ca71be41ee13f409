// Settings taking effect on the engine: the culture, the camera view and its meshes, the
// ambience and the portable preset.
#include "HarbourSession.h"

#include "Engine/Engine.h"
#include "Internationalization/Internationalization.h"
#include "Kismet/GameplayStatics.h"
#include "Scalability.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
using Inspector = FHarbourPawnInspector;

// Tests boot with a settings file, change the live preferences in memory and call
// ApplyPreferences(false), which applies them without saving. What they then check is engine
// state: culture, components, sounds, quality levels and frame cap.
class Apply : public testing::Test
{
protected:
	// The settings are stored before the start so that they are in place when the session reads
	// them. The culture goes in on the command line, which lets a test set it against the stored
	// language.
	void Boot(const std::vector<std::string>& Settings, const char* Culture = "en")
	{
		Game.StoreSettings(Settings);
		ASSERT_TRUE(Game.Start({std::string("-Culture=") + Culture, "-HarbourCheck=" + Game.CheckLog().string()}))
			<< Game.Engine().GetError();
		Game.Step();
		ASSERT_NE(Game.Pawn(), nullptr);
		ASSERT_TRUE(Inspector::Ready(*Game.Pawn()));
	}

	AHarbourPawn& Pawn() { return *Game.Pawn(); }
	// Hands out a reference to the pawn's own preferences, so an assignment through it changes
	// what the next ApplyPreferences call sees.
	Tervalon::Harbour::Preferences& Prefs() { return Inspector::Preferences(Pawn()); }
	FString Culture() const { return FInternationalization::Get().GetCurrentCulture()->GetName(); }
	bool Visible(const TCHAR* Name) const { return Game.Component<USceneComponent>(Name)->IsVisible(); }

	HarbourSession Game;
};

// The two lists are opposites: the cockpit view hides the first and shows the second, and the
// outside view does the reverse.
const TCHAR* const ExteriorMeshes[] = {TEXT("UtilityHelicopter"), TEXT("MainRotorBlades"), TEXT("CabinWindowSeals")};
const TCHAR* const CockpitMeshes[] = {TEXT("CabinConsole"), TEXT("CabinDisplay"), TEXT("CabinDialPrint"),
	TEXT("CabinSpeedNeedle"), TEXT("CabinHeightNeedle")};
}

// The command line asks for German while the file stores language 0, so ending up with English
// proves that the stored setting wins. The comparisons name the case rule because FString ignores
// case by default.
TEST_F(Apply, StoredLanguageSwitchesTheCultureAndApplyingFollowsTheSetting)
{
	Boot({"Language=0"}, "de-DE");
	EXPECT_TRUE(Culture().Equals(TEXT("en"), ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Culture());
	Prefs().Language = 1;
	Pawn().ApplyPreferences(false);
	EXPECT_TRUE(Culture().Equals(TEXT("zh-Hans"), ESearchCase::CaseSensitive));
}

// Austrian German falls under language 2. As the culture already matches that setting, it must
// keep its region and not be replaced by a more general German one.
TEST_F(Apply, CultureWhoseColumnIsTheSettingIsKept)
{
	Boot({}, "de-AT");
	EXPECT_EQ(Prefs().Language, 2) << "without a stored language the culture's column is the default";
	EXPECT_TRUE(Culture().Equals(TEXT("de-AT"), ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Culture());
}

TEST_F(Apply, CockpitViewSwapsTheMeshesAndRidesOnTheAirframe)
{
	Boot({});
	Prefs().Camera = 2;
	Pawn().ApplyPreferences(false);
	auto* Camera = Game.Component<UCameraComponent>(TEXT("HarbourCamera"));
	EXPECT_EQ(Camera->GetAttachParent(), Game.Component<USceneComponent>(TEXT("UtilityHelicopter")));
	EXPECT_NEAR(Camera->GetRelativeLocation().X, 155.0, 1e-9);
	EXPECT_NEAR(Camera->GetRelativeRotation().Pitch, -3.0, 1e-9);
	for (const TCHAR* Mesh : ExteriorMeshes)
	{
		EXPECT_FALSE(Visible(Mesh)) << TCHAR_TO_UTF8(Mesh);
	}
	for (const TCHAR* Mesh : CockpitMeshes)
	{
		EXPECT_TRUE(Visible(Mesh)) << TCHAR_TO_UTF8(Mesh);
	}

	// Going back to view 0 proves that the cockpit's parent, angle and mesh visibility are all
	// undone, not merely set once.
	Prefs().Camera = 0;
	Pawn().ApplyPreferences(false);
	EXPECT_EQ(Camera->GetAttachParent(), Pawn().GetRootComponent());
	EXPECT_NEAR(Camera->GetRelativeRotation().Yaw, 21.0, 1e-9);
	for (const TCHAR* Mesh : ExteriorMeshes)
	{
		EXPECT_TRUE(Visible(Mesh)) << TCHAR_TO_UTF8(Mesh);
	}
	for (const TCHAR* Mesh : CockpitMeshes)
	{
		EXPECT_FALSE(Visible(Mesh)) << TCHAR_TO_UTF8(Mesh);
	}
	// The session began without a stored camera, so a Camera entry in the file could come only
	// from a save made while applying.
	std::ifstream Stored(Game.SettingsFile());
	// The empty braces become the end-of-stream iterator, so the whole file is read.
	const std::string Text((std::istreambuf_iterator<char>(Stored)), {});
	EXPECT_EQ(Text.find("Camera="), std::string::npos) << "applying without write never saves";
}

TEST_F(Apply, AmbienceStartsOnceAndSoundOffStopsItAndTheCrewLine)
{
	Boot({});
	UAudioComponent* First = Inspector::Ambience(Pawn());
	ASSERT_TRUE(IsValid(First));
	EXPECT_TRUE(First->IsPlaying());
	Pawn().ApplyPreferences(false);
	EXPECT_EQ(Inspector::Ambience(Pawn()), First) << "a live ambience is left playing";

	// The ambience's own sound is borrowed for the crew line, because the test needs a component
	// that plays, whatever it plays.
	UAudioComponent* Crew = UGameplayStatics::SpawnSound2D(&Pawn(), First->GetSound(), 1.0f);
	ASSERT_NE(Crew, nullptr);
	Inspector::CrewRadio(Pawn()) = Crew;
	Prefs().Sound = false;
	Pawn().ApplyPreferences(false);
	EXPECT_EQ(Inspector::Ambience(Pawn()), nullptr);
	// Stopping may also have destroyed the component, so its validity is asked before its playing
	// state.
	EXPECT_FALSE(IsValid(Crew) && Crew->IsPlaying());

	Prefs().Sound = true;
	Pawn().ApplyPreferences(false);
	ASSERT_TRUE(IsValid(Inspector::Ambience(Pawn())));
	EXPECT_TRUE(Inspector::Ambience(Pawn())->IsPlaying());
}

// The second apply with the preset on is the important step. If it recorded the current values
// again as the ones from before, switching off would restore the 40 cap instead of 90.
TEST_F(Apply, PortablePresetRestoresExactlyTheLevelsAndCapFromBefore)
{
	Boot({});
	ASSERT_NE(GEngine, nullptr);
	Scalability::FQualityLevels Before;
	Before.SetFromSingleQualityLevel(3);
	// One group at 2 among groups at 3 makes a mix that no single level describes, so the restore
	// has to bring back the whole set.
	Before.ShadowQuality = 2;
	Scalability::SetQualityLevels(Before, false);
	GEngine->SetMaxFPS(90.0f);

	Prefs().Portable40 = true;
	Pawn().ApplyPreferences(false);
	EXPECT_EQ(Scalability::GetQualityLevels().GetSingleQualityLevel(), 1);
	EXPECT_FLOAT_EQ(GEngine->GetMaxFPS(), 40.0f);
	Pawn().ApplyPreferences(false);
	EXPECT_FLOAT_EQ(GEngine->GetMaxFPS(), 40.0f);

	Prefs().Portable40 = false;
	Pawn().ApplyPreferences(false);
	EXPECT_TRUE(Scalability::GetQualityLevels() == Before);
	EXPECT_FLOAT_EQ(GEngine->GetMaxFPS(), 90.0f);
}

TEST_F(Apply, EndingPlayGivesThePortablePresetBack)
{
	Boot({});
	// Zero means no cap in the engine. It has to be given back like any other value and not be
	// taken for nothing to restore.
	GEngine->SetMaxFPS(0.0f);
	Prefs().Portable40 = true;
	Pawn().ApplyPreferences(false);
	ASSERT_FLOAT_EQ(GEngine->GetMaxFPS(), 40.0f);
	Game.Engine().RequestQuit();
	Game.Step();
	ASSERT_FALSE(Game.Engine().IsRunning());
	ASSERT_NE(GEngine, nullptr);
	EXPECT_FLOAT_EQ(GEngine->GetMaxFPS(), 0.0f);
	// The test sets no quality level itself, so 3 is the level the session had before the preset
	// lowered it.
	EXPECT_EQ(Scalability::GetQualityLevels().GetSingleQualityLevel(), 3);
}

// One stored view with the component it hangs on and its place relative to that component. The
// rotator takes pitch, yaw, roll, so (-14, 21, 0) looks 14 degrees down and is turned by 21.
struct ViewCase
{
	const char* Name;
	int Camera;
	const TCHAR* Parent;
	FVector Location;
	FRotator Rotation;
	friend void PrintTo(const ViewCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class StoredView : public Apply, public testing::WithParamInterface<ViewCase>
{
};

// The stored view is in place from the first frame: its parent, place and angle.
TEST_P(StoredView, PlacesTheCameraWhereTheViewBelongs)
{
	// ApplyPreferences is not called here, so the placement has to come from start-up alone.
	Boot({"Camera=" + std::to_string(GetParam().Camera)});
	auto* Camera = Game.Component<UCameraComponent>(TEXT("HarbourCamera"));
	EXPECT_EQ(Camera->GetAttachParent(), Game.Component<USceneComponent>(GetParam().Parent));
	const FVector Location = Camera->GetRelativeLocation();
	const FRotator Rotation = Camera->GetRelativeRotation();
	EXPECT_NEAR(Location.X, GetParam().Location.X, 1e-9);
	EXPECT_NEAR(Location.Y, GetParam().Location.Y, 1e-9);
	EXPECT_NEAR(Location.Z, GetParam().Location.Z, 1e-9);
	EXPECT_NEAR(Rotation.Pitch, GetParam().Rotation.Pitch, 1e-9);
	EXPECT_NEAR(Rotation.Yaw, GetParam().Rotation.Yaw, 1e-9);
	EXPECT_NEAR(Rotation.Roll, GetParam().Rotation.Roll, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Apply, StoredView,
	testing::Values(ViewCase{"Chase", 0, TEXT("HarbourOrigin"), FVector(-1450, -550, 480), FRotator(-14, 21, 0)},
		ViewCase{"High", 1, TEXT("HarbourOrigin"), FVector(-700, 0, 2000), FRotator(-61, 0, 0)},
		ViewCase{"Cockpit", 2, TEXT("UtilityHelicopter"), FVector(155, 0, 68), FRotator(-3, 0, 0)}),
	[](const testing::TestParamInfo<ViewCase>& Info) { return std::string(Info.param.Name); });
