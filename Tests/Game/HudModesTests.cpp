// The HUD in the city and in a storm: the attribution box, the Tallinn credits, the reduced
// panel and the rain.
#include "HarbourSession.h"

#include "UnrealClient.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Inspector = FHarbourPawnInspector;

// Boots a session, switches the pawn to a city or a storm through the inspector, steps a frame and
// examines the canvas items it drew. Boxes, rain streaks and chevrons carry no names, so the tests
// recognise them by kind, colour, alpha or thickness. Changes to the pawn and screenshot requests
// have to come before the Step whose frame is examined. The rain and landmark suites reuse the
// same fixture and add a table of cases.
class HudModes : public testing::Test
{
protected:
	void Boot(int ResX = 1280, int ResY = 720)
	{
		// Expected texts are English, so the culture is fixed. The ASSERT macros return from the
		// function they stand in, which is why Boot returns void.
		ASSERT_TRUE(Game.Start({"-ResX=" + std::to_string(ResX), "-ResY=" + std::to_string(ResY), "-Culture=en",
			"-HarbourCheck=" + Game.CheckLog().string()}))
			<< Game.Engine().GetError();
		Game.Step();
		ASSERT_TRUE(Inspector::Ready(*Game.Pawn()));
	}

	// For a line item X and Y are the start point, while W and H hold the end point and not a
	// size. The pointers refer to items of the last drawn frame, so fetch them again after each
	// Step.
	std::vector<const FCanvasDrawItem*> Lines() const
	{
		std::vector<const FCanvasDrawItem*> Found;
		for (const FCanvasDrawItem& Item : Game.Engine().GetLastCanvasItems())
		{
			if (Item.Kind == FCanvasDrawItem::EKind::Line)
			{
				Found.push_back(&Item);
			}
		}
		return Found;
	}

	HarbourSession Game;
};
}

TEST_F(HudModes, LondonShowsItsPanelAndTheAttributionAtTheBottomRight)
{
	Boot();
	// The city index is 0 for London, 1 for New York and 2 for Tallinn.
	Inspector::ShowCity(*Game.Pawn(), 0);
	Game.Step();
	EXPECT_TRUE(Game.Shows(TEXT("London / Thames    0 / 3")));
	EXPECT_TRUE(Game.Shows(TEXT("Fly to the photo viewpoint    ")));
	EXPECT_FALSE(Game.Shows(TEXT("Navigation waypoint"))) << "no notice or subtitle box in the city";
	const FCanvasDrawItem* Credit = Game.FindText(TEXT("OpenStreetMap"));
	ASSERT_NE(Credit, nullptr);
	EXPECT_FALSE(Credit->Text.Contains(TEXT("NYC Open Data")));
	EXPECT_GT(Credit->Y, 680.0f);
	const FCanvasDrawItem* Box = nullptr;
	for (const FCanvasDrawItem& Item : Game.Engine().GetLastCanvasItems())
	{
		// The alpha of 0.82 identifies the attribution box. The loop keeps the last match, and a
		// literal compared with the same float literal needs no tolerance.
		Box = Item.Kind == FCanvasDrawItem::EKind::Rect && Item.Color.A == 0.82f ? &Item : Box;
	}
	ASSERT_NE(Box, nullptr);
	EXPECT_NEAR(Box->X + Box->W, 1280.0f - 7.0f, 0.01f) << "the box ends 7 short of the right edge";
	// The text starts 5 inside the box, whose right edge is expected at 1280 - 7 = 1273.
	EXPECT_NEAR(Box->X, Credit->X - 5.0f, 0.01f);
}

TEST_F(HudModes, PausedTallinnListsItsCreditsInThePanelInstead)
{
	Boot();
	Inspector::ShowCity(*Game.Pawn(), 2);
	Game.Step();
	int Credits = 0;
	for (const FString& Text : Game.Engine().GetDrawnTexts())
	{
		// The conditions are joined before the ?: applies, so a text that contains two of the
		// words still counts once.
		Credits += Text.Contains(TEXT("Estonian")) || Text.Contains(TEXT("Trees:")) || Text.Contains(TEXT("Licence:")) ? 1 : 0;
	}
	EXPECT_EQ(Credits, 4);
	EXPECT_FALSE(Game.Shows(TEXT("ODbL 1.0")));
}

TEST_F(HudModes, NewYorkCreditsTheCityDataFirst)
{
	Boot();
	Inspector::ShowCity(*Game.Pawn(), 1);
	Game.Step();
	const FCanvasDrawItem* Credit = Game.FindText(TEXT("OpenStreetMap"));
	ASSERT_NE(Credit, nullptr);
	// The search above matches any part of a text, so the order of the credits needs this separate
	// check.
	EXPECT_TRUE(Credit->Text.StartsWith(TEXT("City of New York")));
}

TEST_F(HudModes, MinimalCityPanelKeepsOnlyTheTitle)
{
	Boot();
	Inspector::Preferences(*Game.Pawn()).MinimalHud = true;
	Inspector::ShowCity(*Game.Pawn(), 0);
	Game.Step();
	EXPECT_TRUE(Game.Shows(TEXT("London / Thames    0 / 3")));
	EXPECT_FALSE(Game.Shows(TEXT("W A S D")));
}

TEST_F(HudModes, PostcardScreenshotShowsOnlyTheAttribution)
{
	Boot();
	Inspector::ShowCity(*Game.Pawn(), 0);
	// The request must be pending when the frame is drawn, hence before the Step. The two flags
	// ask for no UI and no added file name suffix.
	FScreenshotRequest::RequestScreenshot(FString((Game.Folder() / "CityPostcards" / "London.png").string()), false, false);
	Game.Step();
	const TArray<FString> Texts = Game.Engine().GetDrawnTexts();
	// Stops here unless there is exactly one text, because the next line indexes the first
	// element.
	ASSERT_EQ(Texts.Num(), 1);
	EXPECT_TRUE(Texts[0].Contains(TEXT("OpenStreetMap")));
}

TEST_F(HudModes, TestSnapshotKeepsTheWholeHud)
{
	Boot();
	// The snapshot folder's name in any mix of cases.
	FScreenshotRequest::RequestScreenshot(FString((Game.Folder() / "harbourQA" / "exit.png").string()), true, false);
	Game.Step();
	EXPECT_TRUE(Game.Shows(TEXT(">  Start")));
}

struct RainCase
{
	const char* Name;
	int ResY;
	// The cases fit height / 720 with a floor of 1: 1080 gives 1.5, 720 gives 1.0, and 480 would
	// give 0.67 but stays at 1.0.
	float Thickness;
	friend void PrintTo(const RainCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class StormRain : public HudModes, public testing::WithParamInterface<RainCase>
{
};

TEST_P(StormRain, DrawsEightyFourStreaksScaledToTheHeight)
{
	// Multiplying first matters in integer arithmetic, since 16 / 9 alone would be 1. A height of
	// 480 gives 7680 / 9 = 853.
	Boot(GetParam().ResY * 16 / 9, GetParam().ResY);
	Inspector::ShowStorm(*Game.Pawn());
	Game.Step();
	int Streaks = 0;
	for (const FCanvasDrawItem* Line : Lines())
	{
		// Rain streaks are told from other lines by their alpha of 0.56.
		if (Line->Color.A == 0.56f)
		{
			++Streaks;
			EXPECT_FLOAT_EQ(Line->Thickness, GetParam().Thickness);
			EXPECT_GE(Line->X, 0.0f);
			EXPECT_LT(Line->X, GetParam().ResY * 16 / 9);
		}
	}
	EXPECT_EQ(Streaks, 84);
}

INSTANTIATE_TEST_SUITE_P(Hud, StormRain,
	testing::Values(RainCase{"FullHd", 1080, 1.5f}, RainCase{"Hd", 720, 1.0f}, RainCase{"Small", 480, 1.0f}),
	[](const testing::TestParamInfo<RainCase>& Info) { return std::string(Info.param.Name); });

TEST_F(HudModes, CockpitRainStaysInsideTheWindscreen)
{
	Boot(1920, 1080);
	Inspector::Preferences(*Game.Pawn()).Camera = 2;
	// Writing the Camera field alone only changes the stored value; this call has the pawn apply
	// it before the storm frame is drawn.
	Game.Pawn()->ApplyPreferences(false);
	Inspector::ShowStorm(*Game.Pawn());
	Game.Step();
	// The windscreen's top and bottom edges, from its corners 100 units ahead of the eye.
	const FTransform Eye = Game.Component<UCameraComponent>(TEXT("HarbourCamera"))->GetComponentTransform();
	FVector2D TopLeft, BottomLeft;
	// Projected once, before the loop: the corners are fixed relative to the eye, so they keep
	// their place on the screen while the craft moves. Screen Y grows downwards, so the top corner
	// has the smaller value.
	ASSERT_TRUE(Game.Controller()->ProjectWorldLocationToScreen(Eye.TransformPosition(FVector(100, -70, 53)), TopLeft, true));
	ASSERT_TRUE(Game.Controller()->ProjectWorldLocationToScreen(Eye.TransformPosition(FVector(100, -95, -14)), BottomLeft, true));
	int Streaks = 0;
	for (int Frame = 0; Frame < 30; ++Frame)
	{
		Game.Step();
		for (const FCanvasDrawItem* Line : Lines())
		{
			if (Line->Color.A == 0.56f)
			{
				++Streaks;
				EXPECT_GE(Line->Y, TopLeft.Y + 1.5);
				EXPECT_LE(Line->H, BottomLeft.Y - 1.5) << "the tail stays above the lower edge";
			}
		}
	}
	// Thirty frames of 84 streaks would make 2520. A total strictly between 0 and that shows that
	// some are drawn and some are left out.
	EXPECT_GT(Streaks, 0);
	EXPECT_LT(Streaks, 84 * 30) << "streaks outside the windscreen are not drawn";
}

struct TagCase
{
	const char* Name;
	int Rescue;
	int Stop;
	const TCHAR* Landmark;
	friend void PrintTo(const TagCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class LandmarkTag : public HudModes, public testing::WithParamInterface<TagCase>
{
protected:
	// Returns the first match in drawing order, or null when nothing matches.
	const FCanvasDrawItem* Drawn(FCanvasDrawItem::EKind Kind, const std::function<bool(const FCanvasDrawItem&)>& Match) const
	{
		for (const FCanvasDrawItem& Item : Game.Engine().GetLastCanvasItems())
		{
			if (Item.Kind == Kind && Match(Item))
			{
				return &Item;
			}
		}
		return nullptr;
	}

	// Compares the whole text and its case, because a search for a part could also find a place
	// name inside a longer instruction.
	const FCanvasDrawItem* TagText() const
	{
		return Drawn(FCanvasDrawItem::EKind::Text,
			[this](const FCanvasDrawItem& Item) { return Item.Text.Equals(GetParam().Landmark, ESearchCase::CaseSensitive); });
	}
};

// The rescue's target stop gets its name in a box 160 units above the pad, with a chevron in
// the accent colour pointing down at it; the tow question hides it.
TEST_P(LandmarkTag, NamesTheRescueTargetAboveItsPad)
{
	Boot(1920, 1080);
	AHarbourPawn& Pawn = *Game.Pawn();
	Inspector::ShowStorm(Pawn);
	Tervalon::Harbour::Relief& Relief = Inspector::Relief(Pawn);
	Relief.Rescue = GetParam().Rescue;
	// Stop positions are relative to the origin, as are the craft's coordinates below; the origin
	// is added only for the projection.
	const FVector Stop = Inspector::StopPositions(Pawn)[GetParam().Stop];
	// Hovering 15 m short of the stop along X keeps it ahead of the chase camera.
	Relief.Craft.Stage = 1;
	Relief.Craft.X = Stop.X - 1500.0;
	Relief.Craft.Y = Stop.Y;
	Relief.Craft.Z = -200.0;
	Game.Step(2);

	const FVector Origin = Inspector::Origin(Pawn);
	FVector2D Target;
	// The pad lies 450 below the origin, so the tag's point is at Origin.Z - 450 + 160 = Origin.Z
	// - 290.
	ASSERT_TRUE(Game.Controller()->ProjectWorldLocationToScreen(
		FVector(Origin.X + Stop.X, Origin.Y + Stop.Y, Origin.Z - 450.0 + 160.0), Target, true));
	const FCanvasDrawItem* Text = TagText();
	ASSERT_NE(Text, nullptr);
	EXPECT_EQ(Text->Color, FLinearColor::White);
	EXPECT_FLOAT_EQ(Text->Y, static_cast<float>(Target.Y));
	const FCanvasDrawItem* Box = Drawn(FCanvasDrawItem::EKind::Rect,
		[Text](const FCanvasDrawItem& Item) { return Item.X == Text->X - 3.0f && Item.Y == Text->Y - 4.0f; });
	ASSERT_NE(Box, nullptr);
	EXPECT_EQ(Box->Color, FLinearColor(0.02f, 0.055f, 0.07f, 0.9f));
	// The text's size is worked back from its box, which is 10 wider and 8 taller: a box of 90 by
	// 28 would mean a text of 80 by 20.
	const float TextWidth = Box->W - 10.0f;
	const float TextHeight = Box->H - 8.0f;
	EXPECT_NEAR(Text->X, Target.X - TextWidth / 2.0f, 1e-3) << "centred over the stop";

	std::vector<const FCanvasDrawItem*> Chevron;
	for (const FCanvasDrawItem* Line : Lines())
	{
		// This is the accent of the standard colour vision setting, which the test leaves
		// unchanged.
		if (Line->Thickness == 3.0f && Line->Color == FLinearColor(0.22f, 0.74f, 1.0f, 1.0f))
		{
			Chevron.push_back(Line);
		}
	}
	ASSERT_EQ(Chevron.size(), 2u);
	// The box ends 4 below the text. The arms start 1 lower, at 5, and meet 8 further down at 13,
	// each spanning 7 sideways.
	const float Tip = Text->Y + TextHeight + 13.0f;
	EXPECT_NEAR(Chevron[0]->X, Target.X - 7.0, 1e-3);
	EXPECT_NEAR(Chevron[0]->Y, Text->Y + TextHeight + 5.0f, 1e-3);
	EXPECT_NEAR(Chevron[0]->W, Target.X, 1e-3);
	EXPECT_NEAR(Chevron[0]->H, Tip, 1e-3);
	EXPECT_NEAR(Chevron[1]->X, Target.X, 1e-3);
	EXPECT_NEAR(Chevron[1]->Y, Tip, 1e-3);
	EXPECT_NEAR(Chevron[1]->W, Target.X + 7.0, 1e-3);
	EXPECT_NEAR(Chevron[1]->H, Text->Y + TextHeight + 5.0f, 1e-3);

	// The item pointers above belong to the earlier frame, so the tag is looked up afresh after
	// this Step.
	Inspector::TowConfirmationOpen(Pawn) = true;
	Game.Step();
	EXPECT_EQ(TagText(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Hud, LandmarkTag,
	testing::Values(TagCase{"PassengerWaitsAtTheMoorings", Tervalon::Harbour::Relief::PassengerWaiting, 2, TEXT("Moorings")},
		TagCase{"PassengerAboardForWaterfront", Tervalon::Harbour::Relief::PassengerAboard, 0, TEXT("Waterfront")}),
	[](const testing::TestParamInfo<TagCase>& Info) { return std::string(Info.param.Name); });
