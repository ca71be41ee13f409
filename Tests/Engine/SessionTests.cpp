// Boots a tiny game on the engine, headless, the way the launcher does.
#include "Components/AudioComponent.h"
#include "EngineMinimal.h"
#include "EngineSession.h"
#include "HudLog.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// What the pawn saw, kept outside it because the session creates the pawn and ends its world
// before some tests look. SetUp resets it, so nothing leaks from one test into the next.
struct FTestJournal
{
	std::vector<std::string> Events;
	std::vector<std::string> Keys;
	FVector StartLocation;
	int32 StopsFound = 0;
	// Starts as true, and the next flag as false, so the sound test cannot pass unless the pawn's
	// Tick really changed both.
	bool bSoundValidAfterEnd = true;
	bool bSoundValidWhilePlaying = false;
};
FTestJournal Journal;
}

// A probe that turns engine callbacks into journal entries: BeginPlay records the start point and
// the tagged stops, Tick records the input of the frame, and EndPlay marks the end. It also asks
// for a screenshot, a quit or a sound when P, Escape or B goes down.
UCLASS()
class AEngineTestPawn : public APawn
{
	GENERATED_BODY()

public:
	AEngineTestPawn() : APawn(FObjectInitializer::Get())
	{
		// Without this the pawn would not tick, and Journal.Keys would stay empty.
		PrimaryActorTick.bCanEverTick = true;
		SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Origin")));
		Camera = CreateDefaultSubobject<UCameraComponent>(TEXT("Camera"));
		Camera->SetupAttachment(GetRootComponent());
	}
	virtual void BeginPlay() override
	{
		Super::BeginPlay();
		Journal.Events.push_back("begin");
		Journal.StartLocation = GetActorLocation();
		TArray<AActor*> Stops;
		// Runs inside BeginPlay on purpose: the stops are found only if the level's actors exist
		// before the pawn begins play.
		UGameplayStatics::GetAllActorsWithTag(this, FName(TEXT("Stop")), Stops);
		Journal.StopsFound = Stops.Num();
		for (AActor* Stop : Stops) Journal.Events.push_back("stop " + ToUtf8(Stop->GetName()));
	}
	virtual void Tick(float DeltaSeconds) override
	{
		Super::Tick(DeltaSeconds);
		APlayerController* Controller = Cast<APlayerController>(GetController());
		if (!Controller) return;
		std::string Frame;
		if (Controller->WasInputKeyJustPressed(EKeys::SpaceBar)) Frame += "space-pressed ";
		if (Controller->IsInputKeyDown(EKeys::SpaceBar)) Frame += "space-down ";
		if (Controller->IsInputKeyDown(EKeys::W)) Frame += "w-down ";
		const float Stick = Controller->GetInputAnalogKeyState(EKeys::Gamepad_LeftY);
		if (Stick != 0.0f) Frame += "stick=" + std::to_string(Stick) + " ";
		// One entry for each tick with a controller, empty when no watched input is active. Tests
		// therefore use the index as the frame number and the size as the number of frames run.
		Journal.Keys.push_back(Frame);
		if (Controller->WasInputKeyJustPressed(EKeys::P)) FScreenshotRequest::RequestScreenshot(FString(), false, true);
		if (Controller->WasInputKeyJustPressed(EKeys::Escape)) UKismetSystemLibrary::QuitGame(this, Controller, EQuitPreference::Quit, false);
		// Beep is null unless a test assigns it, so the key does nothing elsewhere.
		if (Controller->WasInputKeyJustPressed(EKeys::B) && Beep) Blip = UGameplayStatics::SpawnSound2D(this, Beep);
		// This flag latches once the sound has been valid, while the next one is overwritten every
		// tick and ends up holding the last frame's answer. The second alone would prove little,
		// since it is also false before B is pressed.
		if (Blip) Journal.bSoundValidWhilePlaying = Journal.bSoundValidWhilePlaying || IsValid(Blip);
		Journal.bSoundValidAfterEnd = IsValid(Blip);
	}
	virtual void EndPlay(const EEndPlayReason::Type Reason) override
	{
		Journal.Events.push_back("end");
		Super::EndPlay(Reason);
	}

	UPROPERTY()
	TObjectPtr<UCameraComponent> Camera;
	UPROPERTY()
	TObjectPtr<USoundBase> Beep;
	UPROPERTY()
	TObjectPtr<UAudioComponent> Blip;
};

UCLASS()
class AEngineTestHud : public AHUD
{
	GENERATED_BODY()

public:
	virtual void DrawHUD() override
	{
		Super::DrawHUD();
		const UWorld* World = GetWorld();
		// The text changes once, when game time reaches 0.05 s, which gives the HUD log a changed
		// frame to record. The fractional position shows rounding: 10.4 and 20.6 are logged as 10
		// and 21.
		DrawText(World && World->GetTimeSeconds() < 0.05 ? TEXT("Early") : TEXT("Later"), FLinearColor::White, 10.4f, 20.6f);
		DrawText(TEXT("Fixed"), FLinearColor::White, 30.0f, 40.0f, nullptr, 2.0f);
		// The width of -5 is deliberate; the canvas test expects this rectangle to be missing from
		// the drawn items.
		DrawRect(FLinearColor::Black, 0, 0, -5, 10);
	}
};

UCLASS()
class AEngineTestGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	AEngineTestGameMode() : AGameModeBase(FObjectInitializer::Get())
	{
		DefaultPawnClass = AEngineTestPawn::StaticClass();
		HUDClass = AEngineTestHud::StaticClass();
	}
};

class EngineSessionTest : public ::testing::Test
{
protected:
	// Writes the project but does not start the session, so a test can still replace files or add
	// a script before it calls Start.
	void SetUp() override
	{
		Journal = FTestJournal();
		Folder.Write("Config/DefaultEngine.ini",
			"[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Test.Test\n"
			"GlobalDefaultGameMode=/Script/TervalonEngineTests.EngineTestGameMode\n");
		Folder.Write("Config/DefaultGame.ini", "[/Script/EngineSettings.GeneralProjectSettings]\nProjectVersion=1.2.3\n");
		// Two entries are malformed on purpose: the class "Bogus", and the "x" in StopA's
		// location. Booting must survive both, and StopA must still be found. StopB comes first in
		// the file, so the expected journal shows file order, not name order.
		Folder.Write("Content/Maps/Test.json", R"({"actors": [
			{"class": "Actor", "name": "StopB", "tags": ["Stop"], "location": [500, 0, 0]},
			{"class": "PlayerStart", "location": [100, 200, 300], "rotation": [0, 90, 0]},
			{"class": "Bogus"},
			{"class": "DirectionalLight", "rotation": [-45, 0, 0], "components": [{"type": "DirectionalLight", "intensity": 7}]},
			{"class": "Actor", "name": "StopA", "tags": ["Stop", "Other"], "location": [0, 500, "x"]}
		]})");
	}

	std::vector<std::string> Args(std::initializer_list<std::string> Extra) const
	{
		// The fixed step of 0.02 s makes frame counts translate into game time: 0.1 s is five
		// frames. The saved folder lies inside the test folder, so screenshots land there too.
		std::vector<std::string> Out = {"-NullRHI", "-FixedDeltaTime=0.02", "-ProjectDir=" + Folder.Get(), "-SavedDir=" + Folder.Path("Saved")};
		Out.insert(Out.end(), Extra);
		return Out;
	}

	// Declared before Session so that it is destroyed after it; the files outlast the session that
	// uses them.
	FTestFolder Folder;
	FEngineSession Session;
};

TEST_F(EngineSessionTest, BootsTheConfiguredGameModeAtThePlayerStartAndEndsPlayOnQuit)
{
	ASSERT_TRUE(Session.Start(Args({"-ExitAfterFrames=3"}))) << Session.GetError();
	ASSERT_TRUE(Session.GetPawn());
	EXPECT_TRUE(Session.GetPawn()->IsA<AEngineTestPawn>());
	EXPECT_EQ(Session.GetPlayerController(), Session.GetPawn()->GetController());
	// Recorded in BeginPlay, so this shows the pawn already stood at the player start by then, not
	// that it was moved there later.
	EXPECT_TRUE(Journal.StartLocation.Equals(FVector(100, 200, 300)));
	EXPECT_TRUE(Session.GetPawn()->GetActorRotation().Equals(FRotator(0, 90, 0), 1e-9));
	EXPECT_EQ(2, Journal.StopsFound);
	ADirectionalLight* Sun = Cast<ADirectionalLight>(UGameplayStatics::GetActorOfClass(Session.GetPawn(), ADirectionalLight::StaticClass()));
	ASSERT_TRUE(Sun);
	EXPECT_FLOAT_EQ(7.0f, Sun->FindComponentByClass<UDirectionalLightComponent>()->Intensity);
	EXPECT_EQ(1, Session.GetPawn()->GetWorld()->GetActors().FilterByPredicate([](AActor* A) { return A->IsA<ADirectionalLight>(); }).Num());
	int Frames = 0;
	while (Session.TickFrame()) ++Frames;
	// TickFrame returns false for the frame that ends the session, though that frame still runs.
	// Three frames thus give two true results but three entries in Journal.Keys.
	EXPECT_EQ(2, Frames) << "the third frame ends the session";
	EXPECT_EQ(3u, Journal.Keys.size());
	const std::vector<std::string> Expected = {"begin", "stop StopB", "stop StopA", "end"};
	EXPECT_EQ(Expected, Journal.Events);
	EXPECT_EQ(nullptr, Session.GetWorld());
}

TEST_F(EngineSessionTest, ScriptedKeysHaveTheirEdgesInTheRightFrames)
{
	// A press lasts one frame, so pressing again in frame 1 gives a second edge and frame 2 is
	// empty. W is down in frame 3 alone, while the axis keeps 0.5 until changed. The quit frame 6
	// still ticks, which makes seven entries.
	Folder.Write("input.txt", "# keys\n0 press SpaceBar\n1 press SpaceBar\n3 down W\n3 axis Gamepad_LeftY 0.5\n4 up W\n6 quit\n");
	ASSERT_TRUE(Session.Start(Args({"-InputScript=" + Folder.Path("input.txt")}))) << Session.GetError();
	Session.Run();
	const std::vector<std::string> Expected = {
		"space-pressed space-down ", "space-pressed space-down ", "", "w-down stick=0.500000 ", "stick=0.500000 ", "stick=0.500000 ",
		"stick=0.500000 "};
	EXPECT_EQ(Expected, Journal.Keys);
}

TEST_F(EngineSessionTest, GameQuitFinishesTheFrameAndRunsEndPlay)
{
	ASSERT_TRUE(Session.Start(Args({}))) << Session.GetError();
	ASSERT_TRUE(Session.TickFrame());
	// Pressed between frames, so the next tick sees the edge and calls QuitGame; that same frame
	// must then finish and return false.
	Session.PressKey(EKeys::Escape);
	EXPECT_FALSE(Session.TickFrame());
	EXPECT_EQ("end", Journal.Events.back());
	EXPECT_EQ(0, Session.GetExitCode());
}

TEST_F(EngineSessionTest, HudLogWritesChangedFramesWithRoundedPositions)
{
	// Four frames run, but the log holds only 0 and 2, because 1 and 3 draw the same as the frame
	// before. A changed frame is written whole: "Fixed" appears again in frame 2 though only the
	// other text changed.
	ASSERT_TRUE(Session.Start(Args({"-ExitAfterFrames=4", "-HudLog=" + Folder.Path("hud.log")}))) << Session.GetError();
	Session.Run();
	Session.Shutdown();
	// Game time passes 0.05 s in frame 2.
	EXPECT_EQ("0\t10\t21\tEarly\n0\t30\t40\tFixed\n2\t10\t21\tLater\n2\t30\t40\tFixed\n", Folder.Read("hud.log"));
}

TEST_F(EngineSessionTest, CanvasDropsNonPositiveSizesAndMeasuresLikeItDraws)
{
	ASSERT_TRUE(Session.Start(Args({"-ExitAfterFrames=2", "-ResX=640", "-ResY=360"}))) << Session.GetError();
	AHUD* Hud = Session.GetHUD();
	ASSERT_TRUE(Session.TickFrame());
	ASSERT_TRUE(Hud);
	float W1 = 0, H1 = 0, W2 = 0, H2 = 0;
	// The two texts remain, in drawing order, so index 1 below is "Fixed".
	EXPECT_EQ(2, Session.GetLastCanvasItems().Num()) << "the rect of negative width is not drawn";
	Hud->GetTextSize(TEXT("Fixed"), W1, H1);
	Hud->GetTextSize(TEXT("Fixed"), W2, H2, nullptr, 2.0f);
	EXPECT_GT(W1, 0.0f);
	// The width at scale 2 must be twice the width at scale 1, to within one unit, and likewise
	// the height.
	EXPECT_NEAR(2 * W1, W2, 1.0f);
	EXPECT_NEAR(2 * H1, H2, 1.0f);
	// W2 still holds the width from scale 2, so the zero below must come from this call.
	Hud->GetTextSize(TEXT("Fixed"), W2, H2, nullptr, 0.0f);
	EXPECT_EQ(0.0f, W2);
	EXPECT_FLOAT_EQ(40.0f, Session.GetLastCanvasItems()[1].FontPixelSize);
}

TEST_F(EngineSessionTest, HeadlessScreenshotCompletesWithAPngOfTheViewportSize)
{
	// The quit comes two frames after the request, so the first TickFrame does not end the session
	// and its result can be asserted.
	Folder.Write("input.txt", "0 press P\n2 quit\n");
	ASSERT_TRUE(Session.Start(Args({"-ResX=320", "-ResY=200", "-InputScript=" + Folder.Path("input.txt")}))) << Session.GetError();
	ASSERT_TRUE(Session.TickFrame());
	EXPECT_FALSE(FScreenshotRequest::IsScreenshotRequested()) << "written within the frame it was asked in";
	Session.Run();
	// Number 00000 is the first in a fresh saved folder.
	UTexture2D* Shot = FImageUtils::ImportFileAsTexture2D(FString(Folder.Path("Saved/Screenshots/Linux/ScreenShot00000.png")));
	ASSERT_TRUE(Shot);
	EXPECT_EQ(320, Shot->GetSizeX());
	EXPECT_EQ(200, Shot->GetSizeY());
}

TEST_F(EngineSessionTest, AutoDestroyedSoundReadsInvalidOnceFinished)
{
	Folder.Write("Content/Sounds/Beep.wav", [] {
		// Writes a number in little-endian order, as WAV needs: 8820 is 0x2274 and becomes the
		// bytes 74 22 00 00.
		auto U32 = [](uint32 V) { return std::string{char(V), char(V >> 8), char(V >> 16), char(V >> 24)}; };
		// 4410 samples of two bytes; at 44100 samples a second that is 0.1 s.
		const uint32 Data = 4410 * 2;
		// The explicit length of 4 matters: built from the literal alone, the string would stop at
		// its first zero byte. The RIFF size leaves out the file's first 8 bytes, hence 36 bytes
		// of headers plus the data.
		return "RIFF" + U32(36 + Data) + "WAVEfmt " + U32(16) + std::string("\x01\x00\x01\x00", 4) + U32(44100) + U32(88200)
			+ std::string("\x02\x00\x10\x00", 4) + "data" + U32(Data) + std::string(Data, '\0');
	}());
	// From frame 1 the sound needs about five frames, so it is over well before the quit.
	Folder.Write("input.txt", "1 press B\n20 quit\n");
	ASSERT_TRUE(Session.Start(Args({"-InputScript=" + Folder.Path("input.txt")}))) << Session.GetError();
	// The pawn exists only after Start, and Beep must be set before frame 1 presses B.
	Cast<AEngineTestPawn>(Session.GetPawn())->Beep = LoadObject<USoundBase>(nullptr, TEXT("/Game/Sounds/Beep.Beep"));
	Session.Run();
	EXPECT_TRUE(Journal.bSoundValidWhilePlaying);
	EXPECT_FALSE(Journal.bSoundValidAfterEnd) << "a 0.1 s sound at 0.02 s a frame is gone long before frame 20";
}

TEST_F(EngineSessionTest, MalformedSwitchesAndScriptsAreRefusedWithStatusTwo)
{
	Folder.Write("bad.txt", "0 press NoSuchKey\n");
	// Several values sit just past a limit: 9223372036854775808 is one above the largest 64-bit
	// signed integer, 4294967297 would wrap to 1 in 32 bits, and 1e999 is too large for a double.
	// The switch under test is always the second element, which the failure messages print.
	const std::vector<std::string> Bad[] = {
		{"-NullRHI", "-ExitAfterFrames=ten"},
		{"-NullRHI", "-ExitAfterFrames=9223372036854775808"},
		{"-NullRHI", "-ResX=4294967297"},
		{"-NullRHI", "-ResY=-9223372036854775809"},
		{"-NullRHI", "-FixedDeltaTime=1e999"},
		{"-NullRHI", "-FixedDeltaTime=-1"},
		{"-NullRHI", "-ResX=0"},
		{"-NullRHI", "-Culture=not a culture"},
		{"-NullRHI", "-InputScript=" + Folder.Path("bad.txt")},
		{"-NullRHI", "-InputScript=" + Folder.Path("missing.txt")},
	};
	for (const std::vector<std::string>& Arguments : Bad)
	{
		FEngineSession Refused;
		EXPECT_FALSE(Refused.Start(Arguments)) << Arguments[1];
		EXPECT_EQ(2, Refused.GetExitCode()) << Arguments[1];
		EXPECT_FALSE(Refused.GetError().empty());
	}
}

TEST(InputScriptParse, RefusesMalformedLinesNamingThem)
{
	const char* Bad[] = {"x press W\n", "-1 press W\n", "0 press\n", "0 hop W\n", "0 axis Gamepad_LeftY\n", "0 axis Gamepad_LeftY 2\n",
		"0 quit now\n", "0 down W extra\n",
		// Numbers beyond what their field holds: refused, never wrapped.
		"9223372036854775807 press W\n", "9223372036854775808 down W\n", "2147483648 press W\n", "99999999999999999999999999 quit\n",
		"-9223372036854775808 up W\n", "0 axis Gamepad_LeftY 1e999\n", "0 axis Gamepad_LeftY -1e999\n", "0 axis Gamepad_LeftY nan\n"};
	for (const char* Text : Bad)
	{
		FInputScript Script;
		std::string Error;
		EXPECT_FALSE(Script.Parse(Text, Error)) << Text;
		EXPECT_NE(std::string::npos, Error.find("line 1")) << Error;
		EXPECT_EQ(std::string::npos, Error.find('\n')) << "one line: " << Error;
	}
	FInputScript Good;
	std::string Error;
	// The blank line and the comment are skipped, leading spaces are allowed, and "enter" finds
	// the key despite its lower case.
	EXPECT_TRUE(Good.Parse("\n# comment\n  5 press enter\n", Error)) << Error;
	ASSERT_EQ(1u, Good.EventsFor(5).size());
	EXPECT_EQ(EKeys::Enter, Good.EventsFor(5)[0].Key);
}

TEST(InputScriptParse, TheLastFrameAndThePressReleaseAfterItFit)
{
	FInputScript Last;
	std::string Error;
	// A press also schedules its release one frame later. Here that is frame 2147483648, one more
	// than a 32-bit signed integer holds, so the frame must be kept in a wider type. The same
	// number given as a press is refused in the test above.
	ASSERT_TRUE(Last.Parse("2147483647 press W\n", Error)) << Error;
	ASSERT_EQ(1u, Last.EventsFor(2147483647).size());
	ASSERT_EQ(1u, Last.EventsFor(2147483648).size());
	EXPECT_EQ(FScriptedInput::EAction::Up, Last.EventsFor(2147483648)[0].Action);
}

TEST_F(EngineSessionTest, AStopSignalEndsTheFrameAndRunsEndPlay)
{
	ASSERT_TRUE(Session.Start(Args({}))) << Session.GetError();
	ASSERT_TRUE(Session.TickFrame());
	// A static call that takes no session: the running one has to notice the request in its next
	// frame, finish that frame and end with status 0, as with a quit from the game.
	FEngineSession::RequestStopFromSignal();
	EXPECT_FALSE(Session.TickFrame());
	EXPECT_EQ(2u, Journal.Keys.size()) << "the frame in which the signal arrived still ran";
	EXPECT_EQ("end", Journal.Events.back());
	EXPECT_EQ(0, Session.GetExitCode());
}

TEST_F(EngineSessionTest, MissingLevelAndGameModeAreReportedAndPlayGoesOn)
{
	// Replaces the configuration from SetUp before Start reads it; neither the level nor the game
	// mode named here exists.
	Folder.Write("Config/DefaultEngine.ini",
		"[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Gone.Gone\nGlobalDefaultGameMode=/Script/Nowhere.NoMode\n");
	ASSERT_TRUE(Session.Start(Args({"-ExitAfterFrames=2"}))) << Session.GetError();
	ASSERT_TRUE(Session.GetPawn());
	EXPECT_FALSE(Session.GetPawn()->IsA<AEngineTestPawn>()) << "the engine's own game mode spawns a plain pawn";
	// Compares the exact class, because an IsA check would also accept a derived game mode such as
	// the test's own.
	EXPECT_TRUE(Session.GetWorld()->GetAuthGameMode()->GetClass() == AGameModeBase::StaticClass());
	EXPECT_TRUE(Session.GetHUD());
	EXPECT_EQ(0, Session.Run());
}
