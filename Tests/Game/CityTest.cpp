// City sightseeing on the real level: where a visit puts the helicopter and the camera, what it
// does to the scene and the lights, flying and pausing, the New York ferry, the views, and
// the harbour exactly as it was once the visit is left.
#include "CitySession.h"

#include "Components/DirectionalLightComponent.h"
#include "Components/SkyLightComponent.h"
#include "Engine/DirectionalLight.h"
#include "Engine/SkyLight.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

namespace
{
using namespace HarbourFlightTests;
using Inspector = FHarbourPawnInspector;

// Tags of the actors whose hidden state a snapshot records. Their order fixes the layout of
// HarbourScene::Hidden.
const char* const CityTags[] = {"ThamesScenery", "ManhattanScenery", "TallinnScenery", "SightseeingSky", "HarbourPassenger"};

// Everything a visit touches that must come back exactly as it was.
struct HarbourScene
{
	FTransform Pawn;
	// Relative to the pawn, so this is the tilt of the helicopter's body and not its heading.
	FRotator Airframe;
	bool bCargo = false;
	int CameraView = 0;
	FVector CameraLocation;
	FRotator CameraRotation;
	FRotator SunRotation;
	float SunIntensity = 0.0f;
	float SkyIntensity = 0.0f;
	// One flag per tagged actor, tag by tag in the order of CityTags. Two snapshots are compared
	// position by position, so an actor that appeared or vanished also makes them differ.
	std::vector<bool> Hidden;
};

// Adds readings of the level to the city session. The usual pattern is to take a Scene, visit a
// city, take another Scene and compare the two.
class CityVisit : public CitySession
{
protected:
	// Uses at() so that a level without the view actor raises an exception instead of reading past
	// the end of an empty list.
	AActor* View(int City) const { return Tagged(Tervalon::Harbour::CityFlights[City].ViewTag).at(0); }

	// Takes the directional light the engine returns for the class, so the level must contain one;
	// the same goes for the sky light below.
	UDirectionalLightComponent* Sun() const
	{
		return UGameplayStatics::GetActorOfClass(Pawn, ADirectionalLight::StaticClass())
			->FindComponentByClass<UDirectionalLightComponent>();
	}

	USkyLightComponent* Sky() const
	{
		return UGameplayStatics::GetActorOfClass(Pawn, ASkyLight::StaticClass())->FindComponentByClass<USkyLightComponent>();
	}

	UCameraComponent* Camera() const { return Game.Component<UCameraComponent>(TEXT("HarbourCamera")); }

	// Only reads and never advances the game, so the caller decides which frame the snapshot
	// shows.
	HarbourScene Scene() const
	{
		HarbourScene Now;
		Now.Pawn = Pawn->GetActorTransform();
		Now.Airframe = Mesh(TEXT("UtilityHelicopter"))->GetRelativeRotation();
		Now.bCargo = Mesh(TEXT("LighthouseSupplies"))->IsVisible();
		Now.CameraView = Inspector::Preferences(*Pawn).Camera;
		Now.CameraLocation = Camera()->GetComponentLocation();
		Now.CameraRotation = Camera()->GetComponentRotation();
		Now.SunRotation = Sun()->GetComponentRotation();
		Now.SunIntensity = Sun()->Intensity;
		Now.SkyIntensity = Sky()->Intensity;
		for (const char* Tag : CityTags)
		{
			for (AActor* Actor : Tagged(Tag))
			{
				Now.Hidden.push_back(Actor->IsHidden());
			}
		}
		return Now;
	}

	// The flight's position in city coordinates, from where the pawn stands now.
	FVector CityPoint(const FVector& CityOrigin, double Yaw) const
	{
		// Moves the origin to the start of the visit and undoes the yaw, so X is the way forward
		// and Y the way sideways. With a yaw of 90, a pawn 100 units along world Y is at X = 100,
		// Y = 0.
		return FRotator(0.0, Yaw, 0.0).UnrotateVector(Pawn->GetActorLocation() - CityOrigin);
	}
};

// A file that does not exist reads as empty, so comparing two readings also works when no settings
// were ever stored.
std::string ReadText(const std::filesystem::path& File)
{
	std::ifstream Stream(File, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
}

// Compares the facing and not the angles, because one facing has several spellings, such as a yaw
// of 270 and of -90. The direction vector says nothing about roll, so that is checked apart; the
// remainder folds the difference into -180 to 180, which makes 359 and -1 equal.
void ExpectSameRotation(const FRotator& Actual, const FRotator& Expected, const char* What)
{
	EXPECT_TRUE(Actual.Vector().Equals(Expected.Vector(), 1e-9)) << What << ": " << ToUtf8(Actual.ToString());
	EXPECT_NEAR(std::remainder(Actual.Roll - Expected.Roll, 360.0), 0.0, 1e-6) << What;
}

// Positions and rotations get a small tolerance for floating-point work on the way. Light
// intensities, the view number and the flags must come back as the very same values.
void ExpectSameScene(const HarbourScene& Actual, const HarbourScene& Expected)
{
	EXPECT_TRUE(Actual.Pawn.GetLocation().Equals(Expected.Pawn.GetLocation(), 1e-9));
	ExpectSameRotation(Actual.Pawn.Rotator(), Expected.Pawn.Rotator(), "pawn");
	ExpectSameRotation(Actual.Airframe, Expected.Airframe, "airframe");
	EXPECT_EQ(Actual.bCargo, Expected.bCargo);
	EXPECT_EQ(Actual.CameraView, Expected.CameraView);
	EXPECT_TRUE(Actual.CameraLocation.Equals(Expected.CameraLocation, 1e-6));
	ExpectSameRotation(Actual.CameraRotation, Expected.CameraRotation, "camera");
	ExpectSameRotation(Actual.SunRotation, Expected.SunRotation, "sun");
	EXPECT_EQ(Actual.SunIntensity, Expected.SunIntensity);
	EXPECT_EQ(Actual.SkyIntensity, Expected.SkyIntensity);
	EXPECT_EQ(Actual.Hidden, Expected.Hidden);
}

struct CityCase
{
	const char* Name;
	// GoogleTest finds this by its name and prints the case by Name instead of dumping its bytes.
	friend void PrintTo(const CityCase& Case, std::ostream* Out) { *Out << Case.Name; }
	// Index into CityFlights, and also the number of steps to the right that EnterByMenu makes.
	int City;
	const char* EnterWord;
	const char* LeaveWord;
	// Both factors multiply the harbour's own intensity, so 1.0 means the light is unchanged.
	float SunFactor;
	float SkyFactor;
};

// Tallinn alone also dims the sky light, to half; the other two change only the sun's strength.
const CityCase Cities[] = {
	{"London", 0, "london_thames", "returned_from_london", 0.7f, 1.0f},
	{"NewYork", 1, "lower_manhattan", "returned_from_city", 0.7f, 1.0f},
	{"Tallinn", 2, "tallinn_old_town", "returned_from_city", 0.28f, 0.5f},
};

class EachCity : public CityVisit, public testing::WithParamInterface<CityCase>
{
};
}

TEST_P(EachCity, EnteringPutsTheCameraOnTheViewActorAndShowsTheCityUnderItsSun)
{
	const CityCase& Case = GetParam();
	Boot();
	const HarbourScene Before = Scene();
	// The view actor's place and rotation are read before entering, so the expectations come from
	// the level and not from what the visit made of it.
	const FVector ViewLocation = View(Case.City)->GetActorLocation();
	const FRotator ViewRotation = View(Case.City)->GetActorRotation();

	EnterByMenu(Case.City);

	// Only the yaw of the view turns the pawn. The chase camera sits 1450 behind and 380 above it,
	// so taking that offset away from the view gives the pawn's place: for a view at (0, 0, 1000)
	// with yaw 0 that is (1450, 0, 620).
	const FRotator Heading(0.0, ViewRotation.Yaw, 0.0);
	EXPECT_TRUE(Pawn->GetActorLocation().Equals(ViewLocation - Heading.RotateVector(FVector(-1450.0, 0.0, 380.0)), 1e-6));
	ExpectSameRotation(Pawn->GetActorRotation(), Heading, "pawn");
	EXPECT_TRUE(Camera()->GetComponentLocation().Equals(ViewLocation, 1e-6)) << "the chase camera starts at the view";
	ExpectSameRotation(Camera()->GetComponentRotation(), FRotator(ViewRotation.Pitch, ViewRotation.Yaw, 0.0), "camera");
	EXPECT_FALSE(Mesh(TEXT("LighthouseSupplies"))->IsVisible());
	EXPECT_EQ(Inspector::Preferences(*Pawn).Camera, 0);

	// Goes through all three cities, because scenery left visible from another city would be as
	// wrong as hidden scenery in this one.
	for (int Other = 0; Other < 3; ++Other)
	{
		for (AActor* Actor : Tagged(Tervalon::Harbour::CityFlights[Other].SceneryTag))
		{
			EXPECT_EQ(Actor->IsHidden(), Other != Case.City) << Tervalon::Harbour::CityFlights[Other].SceneryTag;
		}
	}
	for (AActor* Actor : Tagged("SightseeingSky"))
	{
		EXPECT_FALSE(Actor->IsHidden());
	}
	// The angles are float constants widened to double. Written as double literals they could
	// differ by more than the 1e-9 that the comparison of directions allows.
	ExpectSameRotation(Sun()->GetComponentRotation(),
		FRotator(static_cast<double>(-47.9883f), static_cast<double>(124.1016f), 0.0), "city sun");
	EXPECT_EQ(Sun()->Intensity, Before.SunIntensity * Case.SunFactor);
	EXPECT_EQ(Sky()->Intensity, Case.SkyFactor == 1.0f ? Before.SkyIntensity : Before.SkyIntensity * Case.SkyFactor);
	EXPECT_TRUE(Logged(Case.EnterWord));
	EXPECT_TRUE(Drawn(Tervalon::Harbour::CityFlights[Case.City].Title));
}

TEST_P(EachCity, LeavingPutsTheHarbourBackExactlyAndKeepsTheSettingsFile)
{
	const CityCase& Case = GetParam();
	// The player's own view is the high one, so putting it back is more than a reset.
	Game.StoreSettings({"Camera=1"});
	Boot();
	Game.Step();
	const HarbourScene Before = Scene();
	const std::string SettingsBefore = ReadText(Game.SettingsFile());

	EnterByMenu(Case.City);
	// Disturbs as much as it can before leaving: forward and sideways flight, E held across a
	// change of view, a pause and a resume. Each is something that leaving has to undo.
	Hold(EKeys::W, 30);
	Hold(EKeys::D, 20);
	Game.Press(EKeys::E);
	Tap(EKeys::V);
	Tap(EKeys::Enter);
	Tap(EKeys::Enter);
	Game.Step(10);
	Game.Release(EKeys::E);
	Tap(EKeys::Escape);

	ExpectSameScene(Scene(), Before);
	EXPECT_TRUE(Logged(Case.LeaveWord));
	EXPECT_EQ(ReadText(Game.SettingsFile()), SettingsBefore) << "a visit never writes the settings";
	EXPECT_EQ(Inspector::MenuIndex(*Pawn), 7) << "back on the menu at the city item";
	Game.Step();
	EXPECT_TRUE(Drawn(">  <  " + std::string(Tervalon::Harbour::CityFlights[Case.City].Title)));
}

INSTANTIATE_TEST_SUITE_P(City, EachCity, testing::ValuesIn(Cities), CaseName());

TEST_F(CityVisit, AfterLeavingTheCargoHangsOnlyBetweenWaterfrontAndLighthouse)
{
	Boot();
	UStaticMeshComponent* Cargo = Mesh(TEXT("LighthouseSupplies"));
	EnterByMenu(0);
	Tap(EKeys::Escape);
	for (const int Stop : {1, 0, 2})
	{
		Inspector::RouteFlight(*Pawn).Stop = Stop;
		// Sets the pod to the opposite of what is expected after the visit, so leaving has to work
		// it out from the stop. At stop 1 it is hidden first and must appear; at stops 0 and 2 it
		// is shown first and must go.
		Cargo->SetVisibility(Stop != 1);
		// The menu is still on the city item after a visit, so Enter alone goes back to London.
		Tap(EKeys::Enter);
		EXPECT_FALSE(Cargo->IsVisible()) << "no pod in a city";
		Tap(EKeys::Escape);
		EXPECT_EQ(Cargo->IsVisible(), Stop == 1) << "reached stop " << Stop;
	}
}

TEST_F(CityVisit, FlyingKeepsInsideTheCityBoundsAlongTheViewsHeading)
{
	Boot();
	const double Yaw = View(2)->GetActorRotation().Yaw;
	EnterByMenu(2);
	// The pawn's place on entering is the zero point of the city's coordinates, so it must be read
	// before any flying.
	const FVector CityOrigin = Pawn->GetActorLocation();
	Game.Press(EKeys::W);
	Game.Step(10);
	// Checked while W is still held, on the body's rotation relative to the pawn; the pawn itself
	// stays level, as the last check of this test shows.
	EXPECT_NEAR(Mesh(TEXT("UtilityHelicopter"))->GetRelativeRotation().Pitch, -4.0, 1e-9) << "the pilot tilt";
	// Far more frames than the flight needs, so the pawn reaches the limit and keeps pushing
	// against it. The position then has to equal the limit itself.
	Game.Step(1800);
	Game.Release(EKeys::W);
	Hold(EKeys::Q, 500);
	const FVector Point = CityPoint(CityOrigin, Yaw);
	EXPECT_NEAR(Point.X, 46000.0, 1e-6) << "Tallinn's forward limit";
	EXPECT_NEAR(Point.Y, 0.0, 1e-6);
	EXPECT_NEAR(Point.Z, -2500.0, 1e-6) << "Tallinn's lowest height";
	ExpectSameRotation(Pawn->GetActorRotation(), FRotator(0.0, Yaw, 0.0), "pawn");
}

TEST_F(CityVisit, PausingFreezesTheHelicopterAndTheFerryWhichSailsOnFromTheSamePoint)
{
	Boot();
	AActor* Ferry = Tagged("ManhattanPassengerFerry").at(0);
	const FVector FerryStart = Ferry->GetActorLocation();
	// Where the ferry should be after a number of sailed frames: on an ellipse around its starting
	// place, 3400 along X and 7500 along Y, with one lap in 180 s. At 0 s it is at (3400, 0) from
	// the centre and after 45 s, a quarter lap, at (0, 7500). Paused frames must not be counted
	// in.
	auto FerryAt = [&](int Frames) {
		const double Angle = std::fmod(Frames * FrameSeconds, 180.0) * 2.0 * std::numbers::pi / 180.0;
		return FerryStart + FVector(3400.0 * std::cos(Angle), 7500.0 * std::sin(Angle), 0.0);
	};

	EnterByMenu(1);
	EXPECT_TRUE(Ferry->GetActorLocation().Equals(FerryAt(0), 1e-6));
	// At angle 0 the ferry moves straight along +Y, which is a yaw of 90.
	EXPECT_NEAR(Ferry->GetActorRotation().Yaw, 90.0, 1e-9);
	Game.Step(600);
	EXPECT_TRUE(Ferry->GetActorLocation().Equals(FerryAt(600), 1e-3));
	// The expected yaw is the direction of travel, the derivative of the ellipse: (-3400 sin, 7500
	// cos).
	const double Angle = 600 * FrameSeconds * 2.0 * std::numbers::pi / 180.0;
	EXPECT_NEAR(Ferry->GetActorRotation().Yaw,
		std::atan2(7500.0 * std::cos(Angle), -3400.0 * std::sin(Angle)) * 180.0 / std::numbers::pi, 1e-6)
		<< "the bow points along its course";

	Tap(EKeys::Enter);
	const FVector Paused = Pawn->GetActorLocation();
	EXPECT_TRUE(Drawn("[Enter] " + Label("MENU_RESUME")));
	Hold(EKeys::W, 120);
	EXPECT_TRUE(Pawn->GetActorLocation().Equals(Paused, 0.0)) << "a paused visit does not fly";
	EXPECT_TRUE(Ferry->GetActorLocation().Equals(FerryAt(600), 1e-3));
	Tap(EKeys::Enter);
	// The 600 frames before the pause, the one in which Enter resumes and these 59 make 660.
	// Neither the frame that paused nor the 120 after it count.
	Game.Step(59);
	EXPECT_TRUE(Ferry->GetActorLocation().Equals(FerryAt(660), 1e-3)) << "the resume frame sails too";

	// London leaves the ferry where New York left it; New York starts it over.
	Tap(EKeys::Escape);
	// The menu comes back at New York, so one step left is London, and one step right later is New
	// York again.
	Tap(EKeys::Left);
	Tap(EKeys::Enter);
	Game.Step(30);
	EXPECT_TRUE(Ferry->GetActorLocation().Equals(FerryAt(660), 1e-3));
	Tap(EKeys::Escape);
	Tap(EKeys::Right);
	Tap(EKeys::Enter);
	EXPECT_TRUE(Ferry->GetActorLocation().Equals(FerryAt(0), 1e-6));
}

TEST_F(CityVisit, PauseViewAndPhotoKeysAllActInOneFrame)
{
	Boot();
	EnterByMenu(0);
	// All three keys go down before a single step, so the pawn meets them in the same frame; taps
	// would spread them over several.
	Game.Press(EKeys::Enter);
	Game.Press(EKeys::V);
	Game.Press(EKeys::P);
	Game.Step();
	Game.Release(EKeys::Enter);
	Game.Release(EKeys::V);
	Game.Release(EKeys::P);
	// The screenshot's own frame draws no panel; the next one shows the pause.
	Game.Step();
	EXPECT_TRUE(Drawn("[Enter] " + Label("MENU_RESUME")));
	EXPECT_EQ(Inspector::Preferences(*Pawn).Camera, 1);
	// With an error code, exists() reports a failure as false instead of throwing.
	std::error_code Error;
	EXPECT_TRUE(std::filesystem::exists(Game.Folder() / "Saved" / "Screenshots" / "Linux" / "ScreenShot00000.png", Error))
		<< "far from the viewpoint the photo key takes a plain screenshot";

	// The views cycle high, cockpit, chase for the visit.
	Tap(EKeys::V);
	// In the cockpit the console is shown and the helicopter's body is hidden; the chase view
	// below brings the body back.
	EXPECT_TRUE(Mesh(TEXT("CabinConsole"))->IsVisible());
	EXPECT_FALSE(Mesh(TEXT("UtilityHelicopter"))->IsVisible());
	Tap(EKeys::V);
	EXPECT_EQ(Inspector::Preferences(*Pawn).Camera, 0);
	EXPECT_TRUE(Mesh(TEXT("UtilityHelicopter"))->IsVisible());
	std::error_code Missing;
	EXPECT_FALSE(std::filesystem::exists(Game.SettingsFile(), Missing)) << "views changed in a visit are not stored";
}

struct ViewTagCase
{
	const char* Name;
	friend void PrintTo(const ViewTagCase& Case, std::ostream* Out) { *Out << Case.Name; }
	// True gives the London view tag to New York's view actor as well; false strips the tags from
	// London's own.
	bool bSecondView;
};

// Covers a city whose view tag is carried by no actor or by two. There is then no single place to
// start from, and the visit must not begin at all.
class UnclearView : public CityVisit, public testing::WithParamInterface<ViewTagCase>
{
};

TEST_P(UnclearView, LeavesTheMenuAndTheSceneUntouched)
{
	Boot();
	if (GetParam().bSecondView)
	{
		View(1)->Tags.Add(FName(TEXT("LondonThamesView")));
	}
	else
	{
		View(0)->Tags.Empty();
	}
	const HarbourScene Before = Scene();
	EnterByMenu(0);
	Game.Step();
	ExpectSameScene(Scene(), Before);
	EXPECT_FALSE(Logged("london_thames"));
	EXPECT_TRUE(Drawn(">  <  London / Thames  >")) << "the menu stays for another choice";
}

INSTANTIATE_TEST_SUITE_P(City, UnclearView,
	testing::Values(ViewTagCase{"NoViewActor", false}, ViewTagCase{"TwoViewActors", true}), CaseName());

struct ViewPlacementCase
{
	const char* Name;
	friend void PrintTo(const ViewPlacementCase& Case, std::ostream* Out) { *Out << Case.Name; }
	// Takes the root component away from the view actor before entering.
	bool bRootless;
	FRotator ViewRotation;
	// Where a view without a root counts as standing; a rooted one stands where it is.
	FVector ExpectedView;
	// The chase camera's rotation on entering.
	FRotator ExpectedCamera;
};

class ViewPlacement : public CityVisit, public testing::WithParamInterface<ViewPlacementCase>
{
};

TEST_P(ViewPlacement, TheCityStartsFromTheViewsYawAndPitchOnly)
{
	const ViewPlacementCase& Case = GetParam();
	Boot();
	AActor* LondonView = View(0);
	LondonView->SetActorRotation(Case.ViewRotation);
	const FVector ViewLocation = Case.bRootless ? Case.ExpectedView : LondonView->GetActorLocation();
	if (Case.bRootless)
	{
		// An actor has its position and rotation from its root component. Without one the yaw of
		// 30 and pitch of -10 set above are lost too, so the case expects the origin and a camera
		// rotation of zero.
		LondonView->SetRootComponent(nullptr);
	}

	EnterByMenu(0);

	// Stops here if the visit never began, since the positions below would then describe the
	// harbour.
	ASSERT_TRUE(Logged("london_thames"));
	const FRotator Heading(0.0, Case.ExpectedCamera.Yaw, 0.0);
	EXPECT_TRUE(Pawn->GetActorLocation().Equals(ViewLocation - Heading.RotateVector(FVector(-1450.0, 0.0, 380.0)), 1e-6))
		<< ToUtf8(Pawn->GetActorLocation().ToString());
	ExpectSameRotation(Pawn->GetActorRotation(), Heading, "pawn");
	EXPECT_TRUE(Camera()->GetComponentLocation().Equals(ViewLocation, 1e-6));
	ExpectSameRotation(Camera()->GetComponentRotation(), Case.ExpectedCamera, "camera");
}

// In the first case the roll of 15 disappears while pitch -10 and yaw 30 carry over to the camera;
// its ExpectedView is not used, because a view with a root is read from the level.
INSTANTIATE_TEST_SUITE_P(City, ViewPlacement,
	testing::Values(ViewPlacementCase{"RollIgnored", false, FRotator(-10.0, 30.0, 15.0), FVector::ZeroVector,
						FRotator(-10.0, 30.0, 0.0)},
		ViewPlacementCase{"NoRootStandsAtTheOrigin", true, FRotator(-10.0, 30.0, 0.0), FVector::ZeroVector,
			FRotator(0.0, 0.0, 0.0)}),
	CaseName());
