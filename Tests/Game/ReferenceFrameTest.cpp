// Fixed frames of the real level rendered offscreen and compared with reference pictures kept
// beside this file, so that making the renderer faster never changes what the player sees.
// With HARBOUR_WRITE_REFERENCE_FRAMES=DIR set, the frames are written to DIR instead.
#include "HarbourSession.h"
#include "ImageUtils.h"
#include "InputCoreTypes.h"
#include "Misc/FileHelper.h"
#include "RHIGlobals.h"
#include "UnrealClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace
{
using Inspector = FHarbourPawnInspector;

constexpr int Width = 480;
constexpr int Height = 270;
// Menu items the frames start from.
constexpr int StartItem = 0;
constexpr int CityItem = 7;
// A frame as close as the eye can tell: on average within two levels per channel, and no
// 16x16 tile further off than rounding and interpolation can explain.
constexpr double MeanLevels = 2.0;
constexpr int Tile = 16;
constexpr double TileLevels = 3.0;

struct Picture
{
	int32 Width = 0;
	int32 Height = 0;
	TArray<uint8> Rgba;
};

bool ReadPicture(const std::filesystem::path& File, Picture& Out)
{
	TArray<uint8> Bytes;
	return FFileHelper::LoadFileToArray(Bytes, *FString(File.string().c_str()))
		&& FImageUtils::DecodePNG(Bytes, Out.Width, Out.Height, Out.Rgba);
}

// Mean absolute difference over the colour channels of the pixels in [X0, X1) x [Y0, Y1).
double MeanDifference(const Picture& A, const Picture& B, int X0, int Y0, int X1, int Y1)
{
	double Sum = 0.0;
	for (int Y = Y0; Y < Y1; ++Y)
	{
		for (int X = X0; X < X1; ++X)
		{
			const int32 Pixel = (Y * A.Width + X) * 4;
			for (int Channel = 0; Channel < 3; ++Channel)
			{
				Sum += std::abs(int(A.Rgba[Pixel + Channel]) - int(B.Rgba[Pixel + Channel]));
			}
		}
	}
	return Sum / (3.0 * (X1 - X0) * (Y1 - Y0));
}

struct ReferenceFrame
{
	const char* Name;
	// Brings the game to the frame, from the main menu.
	std::function<void(HarbourSession&)> Play;
	friend void PrintTo(const ReferenceFrame& Frame, std::ostream* Out) { *Out << Frame.Name; }
};

void Choose(HarbourSession& Game, int Item)
{
	for (int Tries = 0; Tries < 12 && Inspector::MenuIndex(*Game.Pawn()) != Item; ++Tries)
	{
		Game.Tap(EKeys::Down);
	}
	Game.Tap(EKeys::Enter);
}

void Hold(HarbourSession& Game, std::initializer_list<FKey> Keys, int Frames)
{
	for (const FKey& Key : Keys)
	{
		Game.Press(Key);
	}
	Game.Step(Frames);
	for (const FKey& Key : Keys)
	{
		Game.Release(Key);
	}
}

// Climbing out over the harbour on the route, the town and the water ahead.
void RouteFlight(HarbourSession& Game)
{
	Choose(Game, StartItem);
	Hold(Game, {EKeys::W, EKeys::E}, 90);
}

// A storm rescue hovering off the Moorings: fog, the dimmed sun and the colour gain.
void StormRescue(HarbourSession& Game)
{
	AHarbourPawn& Pawn = *Game.Pawn();
	Inspector::ShowStorm(Pawn);
	const FVector Stop = Inspector::StopPositions(Pawn)[2];
	Tervalon::Harbour::Flight& Craft = Inspector::Relief(Pawn).Craft;
	Craft.Stage = 1;
	Craft.X = Stop.X - 2500.0;
	Craft.Y = Stop.Y - 1500.0;
	Craft.Z = 1200.0;
	Game.Step(60);
}

// Flying into London towards the photo point.
void CityVisit(HarbourSession& Game)
{
	Choose(Game, CityItem);
	Hold(Game, {EKeys::W}, 60);
}

class ReferenceFrames : public testing::TestWithParam<ReferenceFrame>
{
protected:
	std::filesystem::path Render()
	{
		EXPECT_TRUE(Game.StartRendered(Width, Height, {"-Culture=en"})) << Game.Engine().GetError();
		if (!Game.Pawn())
		{
			return {};
		}
		Game.Step();
		GetParam().Play(Game);
		const std::filesystem::path Shot = Game.Folder() / (std::string(GetParam().Name) + ".png");
		FScreenshotRequest::RequestScreenshot(FString(Shot.string().c_str()), true, false);
		Game.Step();
		return Shot;
	}

	HarbourSession Game;
};
} // namespace

TEST_P(ReferenceFrames, MatchTheKeptPictureWithinRounding)
{
	const std::filesystem::path Shot = Render();
	Picture Now;
	ASSERT_TRUE(ReadPicture(Shot, Now)) << "the frame was not captured";
	if (const char* Target = std::getenv("HARBOUR_WRITE_REFERENCE_FRAMES"))
	{
		std::filesystem::copy_file(Shot, std::filesystem::path(Target) / Shot.filename(), std::filesystem::copy_options::overwrite_existing);
		GTEST_SKIP() << "written to " << Target;
	}
	// The kept pictures are llvmpipe's; another rasteriser (softpipe in the sanitizer run) rounds
	// edges and fog its own way, which says nothing about our renderer.
	if (!GRHIAdapterName.Contains(TEXT("llvmpipe")))
	{
		GTEST_SKIP() << "the kept pictures were rendered by llvmpipe, this frame by " << TCHAR_TO_UTF8(*GRHIAdapterName);
	}
	Picture Kept;
	ASSERT_TRUE(ReadPicture(std::filesystem::path(HARBOUR_PROJECT_DIR) / "Tests/Game/ReferenceFrames" / Shot.filename(), Kept));
	ASSERT_EQ(Now.Width, Kept.Width);
	ASSERT_EQ(Now.Height, Kept.Height);

	EXPECT_LE(MeanDifference(Now, Kept, 0, 0, Now.Width, Now.Height), MeanLevels);
	for (int Y = 0; Y < Now.Height; Y += Tile)
	{
		for (int X = 0; X < Now.Width; X += Tile)
		{
			const double Difference = MeanDifference(Now, Kept, X, Y, std::min(X + Tile, Now.Width), std::min(Y + Tile, Now.Height));
			EXPECT_LE(Difference, TileLevels) << "the tile at " << X << ", " << Y;
		}
	}
}

INSTANTIATE_TEST_SUITE_P(Harbour, ReferenceFrames,
	testing::Values(ReferenceFrame{"Route", RouteFlight}, ReferenceFrame{"Storm", StormRescue}, ReferenceFrame{"City", CityVisit}),
	[](const testing::TestParamInfo<ReferenceFrame>& Info) { return std::string(Info.param.Name); });
