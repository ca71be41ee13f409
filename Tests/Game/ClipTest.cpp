// Clips on the real level, in process: short clips from the route flight read back with ffprobe,
// their running time in whole milliseconds, the storm capture's conditions, its 40 seconds with
// the capture record, and the clips that are thrown away.
#include "ClipPawnState.h"
#include "CommandOutput.h"
#include "FlightSession.h"

#include "Camera/CameraComponent.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "HarbourRelief.h"
#include "HarbourUI.h"
#include "HAL/PlatformTime.h"

#include <cstdio>
#include <regex>
#include <sstream>
#include <thread>

using namespace HarbourFlightTests;
namespace Clip = HarbourClipTests;
using Tervalon::Harbour::Relief;

namespace
{
// Records clips through key presses or direct calls to CaptureClip and EndClip, then judges them
// by the notice shown and the files left on disk. The Clips fixture serves the short clips, which
// run on frame time. Capture builds on it for the storm capture, which runs on the platform clock,
// so its tests shift the clip's start instead of waiting 40 seconds. Movies are read back by
// outside programs, so a clip must be ended before it is probed. The last test runs a rendering
// engine session of its own.
struct MovieFacts
{
	int Width = 0;
	int Height = 0;
	int Frames = 0;
	double Seconds = 0.0;
};

// What ffprobe reads of the movie's video stream and container.
MovieFacts Probe(const std::filesystem::path& Movie)
{
	// With -count_frames ffprobe decodes the stream and counts its pictures, so nb_read_frames
	// does not rely on a number stored in the container. The nw=1 option leaves out the section
	// wrappers, so the output is plain key=value lines.
	const std::string Text = CommandOutput("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
								 "stream=width,height,nb_read_frames:format=duration -of default=nw=1 '"
		+ Movie.string() + "'");
	// A value that ffprobe does not print stays 0, so a movie it cannot read fails the size and
	// duration checks.
	MovieFacts Facts;
	std::istringstream Lines(Text);
	for (std::string Line; std::getline(Lines, Line);)
	{
		const std::size_t Equals = Line.find('=');
		const std::string Key = Line.substr(0, Equals);
		const std::string Value = Equals == std::string::npos ? "" : Line.substr(Equals + 1);
		if (Key == "width") Facts.Width = std::atoi(Value.c_str());
		if (Key == "height") Facts.Height = std::atoi(Value.c_str());
		if (Key == "nb_read_frames") Facts.Frames = std::atoi(Value.c_str());
		if (Key == "duration") Facts.Seconds = std::atof(Value.c_str());
	}
	return Facts;
}

std::string ReadText(const std::filesystem::path& File)
{
	std::ifstream Stream(File, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
}

std::string Sha256Sum(const std::filesystem::path& File)
{
	// The tool prints the digest before the file name, and a SHA-256 digest is 64 hexadecimal
	// digits long.
	return CommandOutput("sha256sum '" + File.string() + "'").substr(0, 64);
}

class Clips : public FlightSession
{
protected:
	std::filesystem::path Folder() const { return Game.Folder() / "Saved" / "HarbourClips"; }

	std::vector<std::filesystem::path> Files(const std::string& Extension) const
	{
		std::vector<std::filesystem::path> Found;
		std::error_code Error;
		// With the error code passed in, a folder that does not exist yet gives an empty list
		// instead of an exception. The tests where nothing was recorded rely on this.
		for (const auto& Entry : std::filesystem::directory_iterator(Folder(), Error))
		{
			if (Entry.path().extension() == Extension)
			{
				Found.push_back(Entry.path());
			}
		}
		return Found;
	}

	std::string NoticeShown() { return ToUtf8(FHarbourPawnInspector::NoticeText(*Pawn)); }
	static std::string Saved() { return Label("RELIEF_CLIP_SAVED") + "  HarbourClips"; }
	static std::string Stopped() { return Label("RELIEF_CLIP_ERROR"); }

	// Starts the route with Enter from the menu and checks that the flight is running, since stage
	// 1 is the state in which B records a short clip.
	void FlyRoute()
	{
		Boot();
		Game.Step();
		Tap(EKeys::Enter);
		ASSERT_EQ(FHarbourPawnInspector::RouteFlight(*Pawn).Stage, 1);
	}

	// The one movie left, checked for its name: 32 hexadecimal digits and ".mp4".
	std::filesystem::path OnlyMovie() const
	{
		const std::vector<std::filesystem::path> Movies = Files(".mp4");
		EXPECT_EQ(Movies.size(), 1u);
		// EXPECT does not end the function as ASSERT would, and ASSERT cannot be used where a
		// value is returned, so an empty list has to be caught before Movies[0] is read.
		if (Movies.empty())
		{
			return {};
		}
		EXPECT_TRUE(std::regex_match(Movies[0].filename().string(), std::regex("[0-9A-Fa-f]{32}\\.mp4")));
		return Movies[0];
	}
};

TEST_F(Clips, BInTheRouteFlightRecordsAShortClipSavedWhenPaused)
{
	FlyRoute();
	Tap(EKeys::B);
	EXPECT_EQ(NoticeShown(), Label("RELIEF_CLIP"));
	ASSERT_NE(Clip::Movie(*Pawn), nullptr);
	EXPECT_FALSE(Clip::ClipIsCapture(*Pawn));
	EXPECT_EQ(Clip::ClipLastFrameMs(*Pawn), 0) << "the first frame is taken in the frame of the key";
	// Five frames of 1/60 second are 83.3 ms, just enough for the next picture to be due.
	Game.Step(5);
	EXPECT_EQ(Clip::ClipLastFrameMs(*Pawn), 83) << "the next frame comes 83 ms after the last";
	Tap(EKeys::B);
	EXPECT_EQ(NoticeShown(), Label("RELIEF_CLIP")) << "B does not stop a running clip";
	Game.Step(144);
	Tap(EKeys::Escape);
	EXPECT_EQ(Clip::Movie(*Pawn), nullptr);
	EXPECT_EQ(NoticeShown(), Saved());
	const std::filesystem::path Movie = OnlyMovie();
	EXPECT_EQ(std::filesystem::path(ToUtf8(Clip::ClipPath(*Pawn))), Movie);
	const MovieFacts Facts = Probe(Movie);
	EXPECT_EQ(Facts.Width, 360);
	EXPECT_EQ(Facts.Height, 640);
	// The 5 and 144 stepped frames and one for each of the two later taps make 151. Pictures fall
	// on frames 0, 5, 10 and so on to 150, which gives the 31 expected below.
	EXPECT_NEAR(Facts.Seconds, 151 * FrameSeconds, 0.002);
	EXPECT_EQ(Facts.Frames, 31) << "one frame per 83 ms";
}

TEST_F(Clips, AShortClipEndsItselfAtFifteenSeconds)
{
	FlyRoute();
	Tap(EKeys::B);
	int Frames = 0;
	// The limit of 1000 frames ends the loop if the clip never stops by itself; 15 seconds take
	// about 900.
	while (Clip::Movie(*Pawn) && Frames < 1000)
	{
		Game.Step();
		++Frames;
	}
	EXPECT_NEAR(Frames, 15.0 / FrameSeconds, 1.0);
	EXPECT_EQ(NoticeShown(), Saved());
	EXPECT_EQ(FHarbourPawnInspector::RouteFlight(*Pawn).Stage, 1) << "the flight goes on";
	const MovieFacts Facts = Probe(OnlyMovie());
	EXPECT_EQ(Facts.Width, 360);
	EXPECT_EQ(Facts.Height, 640);
	EXPECT_NEAR(Facts.Seconds, 15.0, 0.001);
}

struct DurationCase
{
	const char* Name;
	float Elapsed;
	int LastFrameMs;
	double Seconds;
	friend void PrintTo(const DurationCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class ShortClipDuration : public Clips, public testing::WithParamInterface<DurationCase>
{
};

// The running time rounded to whole ms, never shorter than the last frame, at most 15 s.
TEST_P(ShortClipDuration, IsTheRunningTimeInWholeMilliseconds)
{
	FlyRoute();
	Tap(EKeys::B);
	// Whole division turns the stamp into a number of frames: 166 / 83 * 5 is 10 frames, and 0
	// steps none, leaving only the picture taken with the key.
	Game.Step(GetParam().LastFrameMs / 83 * 5);
	ASSERT_EQ(Clip::ClipLastFrameMs(*Pawn), GetParam().LastFrameMs);
	// Written after the frames are stepped, so that EndClip works out the duration from exactly
	// this value. 1.2346 s is 1234.6 ms and rounds to 1235, while 0.1 s lies before the picture at
	// 166 ms and becomes 167.
	Clip::ClipElapsed(*Pawn) = GetParam().Elapsed;
	Pawn->EndClip(true);
	EXPECT_EQ(NoticeShown(), Saved());
	EXPECT_NEAR(Probe(OnlyMovie()).Seconds, GetParam().Seconds, 0.0005);
}

INSTANTIATE_TEST_SUITE_P(Clips, ShortClipDuration,
	testing::Values(DurationCase{"RoundsDown", 2.5004f, 0, 2.5}, DurationCase{"RoundsUp", 1.2346f, 0, 1.235},
		DurationCase{"NotBeforeTheLastFrame", 0.1f, 166, 0.167}, DurationCase{"AtMostFifteenSeconds", 20.0f, 0, 15.0}),
	CaseName());

TEST_F(Clips, EndOfPlaySavesARunningShortClip)
{
	FlyRoute();
	Tap(EKeys::B);
	Game.Step(30);
	// Ends play with the clip still running and no key pressed. The 30 frames stepped before it
	// are the half second expected of the movie.
	Game.Engine().Shutdown();
	EXPECT_NEAR(Probe(OnlyMovie()).Seconds, 0.5, 0.0005);
}

TEST_F(Clips, AMovieThatCannotOpenStopsTheClipAndBMayTryAgain)
{
	FlyRoute();
	std::filesystem::create_directories(Folder().parent_path());
	// A plain file takes the place of the clip folder, so no movie can be created inside it. Its
	// parent is made first because the file could not be written without it.
	std::ofstream(Folder()) << "in the way";
	Tap(EKeys::B);
	EXPECT_EQ(Clip::Movie(*Pawn), nullptr);
	EXPECT_EQ(NoticeShown(), Stopped());
	std::filesystem::remove(Folder());
	Tap(EKeys::B);
	EXPECT_NE(Clip::Movie(*Pawn), nullptr);
	EXPECT_EQ(NoticeShown(), Label("RELIEF_CLIP"));
}

TEST_F(Clips, AWindowThatCannotBeReadDiscardsTheClip)
{
	FlyRoute();
	Tap(EKeys::B);
	// Makes sure the movie file exists while recording, so that the empty list at the end proves
	// it was deleted.
	ASSERT_EQ(Files(".mp4").size(), 1u);
	FViewport* Viewport = GEngine->GameViewport->Viewport;
	GEngine->GameViewport->Viewport = nullptr;
	// 0.1 s is more than the 83 ms between pictures, so this call has to read the window, which
	// has no viewport now. The viewport is put back straight afterwards, before any check.
	Pawn->CaptureClip(Game.Controller(), 0.1f);
	GEngine->GameViewport->Viewport = Viewport;
	EXPECT_EQ(Clip::Movie(*Pawn), nullptr);
	EXPECT_EQ(NoticeShown(), Stopped());
	EXPECT_TRUE(Files(".mp4").empty());
}

TEST_F(Clips, F10OutsideReliefModeRecordsNothing)
{
	FlyRoute();
	Tap(EKeys::F10);
	EXPECT_EQ(Clip::Movie(*Pawn), nullptr);
	EXPECT_EQ(NoticeShown(), Stopped());
	EXPECT_TRUE(Files(".mp4").empty());
}

// A storm rescue set up as the capture wants it: full HD, fog shown, the passenger waiting in
// front of the camera and the relief helicopter over the Moorings. Relief mode is switched on
// only around the direct calls, so that the frames stepped stay in the menu.
class Capture : public Clips
{
protected:
	void SetUp() override
	{
		Boot({"-ResX=1920", "-ResY=1080"});
		ASSERT_FALSE(Clip::PassengerActors(*Pawn).IsEmpty());
		Passenger = Clip::PassengerActors(*Pawn)[0];
		Relief& Current = Clip::CurrentRelief(*Pawn);
		Current.Active = true;
		Current.Phase = Relief::FirstRescue;
		Current.Rescue = Relief::PassengerWaiting;
		// 1500 units off on both axes is about 2121 units from the stop in a straight line, which
		// the capture accepts; the refusal case at 2201 is too far.
		Current.Craft.X = Clip::StopPositions(*Pawn)[2].X + 1500.0;
		Current.Craft.Y = Clip::StopPositions(*Pawn)[2].Y + 1500.0;
		Clip::SeaFog(*Pawn)->SetVisibility(true);
		PlacePassenger(1000.0);
	}

	// The passenger Distance units ahead of the camera (behind it when negative), drawn once.
	void PlacePassenger(double Distance)
	{
		const UCameraComponent* View = Pawn->FindComponentByClass<UCameraComponent>();
		Passenger->SetActorHiddenInGame(false);
		Passenger->SetActorLocation(
			View->GetComponentLocation() + View->GetComponentRotation().Vector() * Distance);
		Game.Step();
	}

	// F10 pressed in this frame, handed to the clip controller as relief mode would.
	void PressF10()
	{
		// The key goes down and a frame is stepped so that the controller has seen the press when
		// CaptureClip is called directly. Releasing it before that call does not take the press
		// away, as no further frame has been stepped.
		Game.Press(EKeys::F10);
		Game.Step();
		Game.Release(EKeys::F10);
		Clip::ReliefMode(*Pawn) = true;
		Pawn->CaptureClip(Game.Controller(), FrameSeconds);
		Clip::ReliefMode(*Pawn) = false;
	}

	// Calls the controller as if Seconds more of the platform clock had passed since the
	// capture started, whatever the encoding really took.
	void RunFor(double Seconds)
	{
		// ClipClock adds up all the time asked for so far. Setting the start to the present clock
		// less that sum makes the capture see the sum as its running time, however long the calls
		// really took. The frame time passed below does not advance a capture.
		ClipClock += Seconds;
		Clip::ClipStart(*Pawn) = FPlatformTime::Seconds() - ClipClock;
		Pawn->CaptureClip(Game.Controller(), FrameSeconds);
	}

	// As RunFor, and again for as long as the movie's input is busy and drops the frame.
	void FrameAfter(double Seconds)
	{
		const int Before = Clip::ClipLastFrameMs(*Pawn);
		RunFor(Seconds);
		// An unchanged stamp means the picture was dropped. Each retry waits a real millisecond
		// and moves the capture's time on by one as well, so stamps can drift slightly past the
		// whole second. The loop also ends when the movie does, or after 500 tries.
		for (int Try = 0; Try < 500 && Clip::Movie(*Pawn) && Clip::ClipLastFrameMs(*Pawn) == Before; ++Try)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
			RunFor(0.001);
		}
	}

	// A capture run to its end with one frame a second, delivered or not.
	void RunToTheEnd(bool bDelivered)
	{
		PressF10();
		ASSERT_NE(Clip::Movie(*Pawn), nullptr);
		ASSERT_TRUE(Clip::ClipIsCapture(*Pawn));
		EXPECT_EQ(Clip::ClipLastFrameMs(*Pawn), -1000) << "the capture's first frame comes with the next call";
		Pawn->CaptureClip(Game.Controller(), FrameSeconds);
		EXPECT_EQ(Clip::ClipLastFrameMs(*Pawn), 0) << "stamped 0 whenever it comes";
		// Seconds 1 to 39 each add a picture. The capture is left running so that the final call
		// below is the one that crosses 40 seconds.
		for (int Second = 1; Second < 40 && Clip::Movie(*Pawn); ++Second)
		{
			FrameAfter(1.0);
			// Written on every pass, so an undelivered run is held at false to the end, and a
			// delivered one turns true after the picture at second 30.
			Clip::ClipDelivered(*Pawn) = bDelivered && Second >= 30;
		}
		EXPECT_GE(Clip::ClipLastFrameMs(*Pawn), 39000);
		// Takes the running time to 40 seconds, where the capture ends itself and is either kept
		// or deleted.
		RunFor(1.0);
		EXPECT_EQ(Clip::Movie(*Pawn), nullptr);
	}

	AActor* Passenger = nullptr;
	double ClipClock = 0.0;
};

TEST_F(Capture, ADeliveredRescueIsSavedForFortySecondsWithItsRecord)
{
	RunToTheEnd(true);
	EXPECT_EQ(NoticeShown(), Saved());
	const std::filesystem::path Movie = OnlyMovie();
	const MovieFacts Facts = Probe(Movie);
	EXPECT_EQ(Facts.Width, 1920);
	EXPECT_EQ(Facts.Height, 1080);
	EXPECT_NEAR(Facts.Seconds, 40.0, 0.001);
	// The game runs inside the test program, so the recorded binary is this one. The link is
	// resolved here because sha256sum runs as another process, for which /proc/self would mean
	// sha256sum itself.
	const std::string Binary = Sha256Sum(std::filesystem::read_symlink("/proc/self/exe"));
	EXPECT_EQ(ReadText(Movie.string() + ".capture"),
		"origin=cooked viewport\npassenger=Moorings\nstorm=visible\ndelivery=Waterfront\nmovie_sha256=" + Sha256Sum(Movie)
			+ "\nbinary_sha256=" + Binary + "\n");
}

TEST_F(Capture, AnUndeliveredRescueIsDeletedWhenItsTimeRunsOut)
{
	RunToTheEnd(false);
	EXPECT_EQ(NoticeShown(), Stopped());
	// Looks at the whole folder, not only at movies, so a capture record left behind would fail
	// the test too.
	EXPECT_TRUE(std::filesystem::is_empty(Folder()));
}

// At 60 frames a second the first frame is stamped 0 and each later one is the first call in a
// later 1/30-second slot.
TEST_F(Capture, AtSixtyFramesASecondFramesLandOnePerSlot)
{
	PressF10();
	ASSERT_NE(Clip::Movie(*Pawn), nullptr);
	std::vector<int> Stamps;
	for (int Call = 1; Call <= 6; ++Call)
	{
		// In whole milliseconds the six calls come at 16, 33, 50, 66, 83 and 100, which lie in
		// slots 0, 0, 1, 1, 2 and 3. The first is stamped 0, and the second and fourth add nothing
		// because their slot is already used.
		RunFor(1.0 / 60.0);
		if (Stamps.empty() || Stamps.back() != Clip::ClipLastFrameMs(*Pawn))
		{
			Stamps.push_back(Clip::ClipLastFrameMs(*Pawn));
		}
	}
	EXPECT_EQ(Stamps, (std::vector<int>{0, 50, 83, 100}));
}

TEST_F(Capture, ADeliveredRescueWithoutFramesToItsLastSecondIsDeleted)
{
	PressF10();
	ASSERT_NE(Clip::Movie(*Pawn), nullptr);
	Clip::ClipDelivered(*Pawn) = true;
	for (int Second = 0; Second <= 38 && Clip::Movie(*Pawn); ++Second)
	{
		FrameAfter(Second == 0 ? 0.0 : 1.0);
	}
	// The retries in FrameAfter add small amounts of time, so this confirms that the last picture
	// is still before second 39. The jump of 2 seconds then passes 40 without a picture in the
	// last second, and delivery alone does not save the movie.
	ASSERT_LT(Clip::ClipLastFrameMs(*Pawn), 39000);
	RunFor(2.0);
	EXPECT_EQ(Clip::Movie(*Pawn), nullptr);
	EXPECT_EQ(NoticeShown(), Stopped());
	EXPECT_TRUE(Files(".mp4").empty());
}

TEST_F(Capture, ARecordThatCannotBeWrittenLeavesTheMovieAlone)
{
	PressF10();
	ASSERT_NE(Clip::Movie(*Pawn), nullptr);
	// A directory with the record's name keeps the record file from being written. It has to be
	// made after the capture starts, because the movie's name is not known before then.
	std::filesystem::create_directory(ToUtf8(Clip::ClipPath(*Pawn)) + ".capture");
	Clip::ClipDelivered(*Pawn) = true;
	for (int Second = 0; Second <= 40 && Clip::Movie(*Pawn); ++Second)
	{
		FrameAfter(Second == 0 ? 0.0 : 1.0);
	}
	EXPECT_EQ(NoticeShown(), Stopped());
	// The movie is complete and kept even though the notice reports an error.
	EXPECT_NEAR(Probe(OnlyMovie()).Seconds, 40.0, 0.001);
	EXPECT_TRUE(std::filesystem::is_directory(ToUtf8(Clip::ClipPath(*Pawn)) + ".capture"));
}

TEST_F(Capture, EndingEarlyDiscardsTheCaptureEvenWhenDelivered)
{
	PressF10();
	ASSERT_NE(Clip::Movie(*Pawn), nullptr);
	RunFor(0.0);
	RunFor(20.0);
	Clip::ClipDelivered(*Pawn) = true;
	// The same call saves a short clip, but a capture is kept only if it runs its full time, and
	// this one stands at 20 seconds.
	Pawn->EndClip(true);
	EXPECT_EQ(NoticeShown(), Stopped());
	EXPECT_TRUE(Files(".mp4").empty());
}

struct RefusalCase
{
	const char* Name;
	// Spoils one condition of the state that SetUp made valid. It runs before F10 is pressed, and
	// PressF10 steps a frame in between, so the change has to last through that frame.
	void (*Break)(AHarbourPawn& Pawn, AActor& Passenger);
	friend void PrintTo(const RefusalCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class CaptureRefusal : public Capture, public testing::WithParamInterface<RefusalCase>
{
};

TEST_F(Capture, StartsWhenEveryConditionHolds)
{
	PressF10();
	EXPECT_NE(Clip::Movie(*Pawn), nullptr);
	EXPECT_TRUE(Clip::ClipIsCapture(*Pawn));
	EXPECT_TRUE(NoticeShown().empty()) << "a capture starts without a notice";
}

TEST_P(CaptureRefusal, ShowsTheErrorAndRecordsNothing)
{
	GetParam().Break(*Pawn, *Passenger);
	PressF10();
	EXPECT_EQ(Clip::Movie(*Pawn), nullptr);
	EXPECT_EQ(NoticeShown(), Stopped());
	EXPECT_TRUE(Files(".mp4").empty());
}

INSTANTIATE_TEST_SUITE_P(Clips, CaptureRefusal,
	testing::Values(RefusalCase{"NoStormRescuePhase", [](AHarbourPawn& P, AActor&) { Clip::CurrentRelief(P).Phase = 0; }},
		RefusalCase{"PassengerAboard", [](AHarbourPawn& P, AActor&) { Clip::CurrentRelief(P).Rescue = 2; }},
		RefusalCase{"StormHidden", [](AHarbourPawn& P, AActor&) { Clip::SeaFog(P)->SetVisibility(false); }},
		RefusalCase{"ViewportOneRowShort",
			[](AHarbourPawn&, AActor&) { GEngine->GameViewport->Viewport->SetSizeXY(FIntPoint(1920, 1079)); }},
		RefusalCase{"FarFromTheMoorings",
			[](AHarbourPawn& P, AActor&) {
				// With Y equal to the stop's, the distance is exactly 2201 units along X.
				Clip::CurrentRelief(P).Craft.X = Clip::StopPositions(P)[2].X + 2201.0;
				Clip::CurrentRelief(P).Craft.Y = Clip::StopPositions(P)[2].Y;
			}},
		RefusalCase{"NoPassengers", [](AHarbourPawn& P, AActor&) { Clip::PassengerActors(P).Empty(); }},
		RefusalCase{"PassengerBehindTheCamera",
			[](AHarbourPawn& P, AActor& Passenger) {
				const UCameraComponent* View = P.FindComponentByClass<UCameraComponent>();
				Passenger.SetActorLocation(View->GetComponentLocation() - View->GetComponentRotation().Vector() * 1000.0);
			}}),
	CaseName());
// The real level drawn offscreen by the real renderer: the clip holds the harbour, not black.
TEST(RenderedClip, HoldsTheComposedFramesOfTheWindow)
{
	const PrivateFolder Private;
	ASSERT_TRUE(Private.IsMade());
	const std::filesystem::path Root = Private.Path();
	{
		FEngineSession Session;
		ASSERT_TRUE(Session.Start({"-RenderOffscreen", "-ResX=640", "-ResY=360", "-FixedDeltaTime=0.016666", "-Culture=en",
			"-ProjectDir=" HARBOUR_PROJECT_DIR, "-SavedDir=" + (Root / "Saved").string()}))
			<< Session.GetError();
		const auto Tap = [&](const FKey& Key) {
			Session.PressKey(Key);
			Session.TickFrame();
			Session.ReleaseKey(Key);
		};
		Session.TickFrame();
		Tap(EKeys::Enter);
		Tap(EKeys::B);
		for (int Frame = 0; Frame < 20; ++Frame)
		{
			Session.TickFrame();
		}
		Tap(EKeys::Escape);
		// The session is shut down before the folder is searched, so the movie is finished and
		// closed when it is probed.
		Session.Shutdown();
	}
	std::vector<std::filesystem::path> Movies;
	std::error_code Error;
	for (const auto& Entry : std::filesystem::directory_iterator(Root / "Saved" / "HarbourClips", Error))
	{
		// No filter on the extension here: any other file left beside the movie would make the
		// count wrong.
		Movies.push_back(Entry.path());
	}
	ASSERT_EQ(Movies.size(), 1u);
	const MovieFacts Facts = Probe(Movies[0]);
	EXPECT_EQ(Facts.Width, 360);
	EXPECT_EQ(Facts.Height, 640);
	// The first picture as grey levels: the sky and the water are far from black.
	const std::string Grey = CommandOutput("ffmpeg -v error -i '" + Movies[0].string() + "' -frames:v 1 -f rawvideo -pix_fmt gray -");
	// One byte for each pixel, 230400 in all, so a missing or second picture fails here before the
	// average is taken.
	ASSERT_EQ(Grey.size(), 360u * 640u);
	double Sum = 0.0;
	for (const char Level : Grey)
	{
		// Plain char may be signed, and levels above 127 would then count as negative.
		Sum += static_cast<unsigned char>(Level);
	}
	EXPECT_GT(Sum / Grey.size(), 40.0);
	// Blue sky and sea above all: blue outweighs red unless the channels were swapped on the way.
	const std::string Rgb = CommandOutput("ffmpeg -v error -i '" + Movies[0].string() + "' -frames:v 1 -f rawvideo -pix_fmt rgb24 -");
	ASSERT_EQ(Rgb.size(), 3u * 360u * 640u);
	double Red = 0.0, Blue = 0.0;
	for (std::size_t Pixel = 0; Pixel < Rgb.size(); Pixel += 3)
	{
		// Each pixel is three bytes in the order red, green, blue, so blue is two bytes after red.
		Red += static_cast<unsigned char>(Rgb[Pixel]);
		Blue += static_cast<unsigned char>(Rgb[Pixel + 2]);
	}
	EXPECT_GT(Blue, Red * 1.1);
}
}
