// The whole screen, drawn every frame from the pawn's state; the HUD keeps nothing itself.
#include "HarbourGame.h"
#include "HarbourUI.h"

#include "Camera/CameraComponent.h"
#include "Engine/Canvas.h"
#include "Engine/Texture2D.h"
#include "GameFramework/PlayerController.h"
#include "Engine/World.h"
#include "UnrealClient.h"

#include "HarbourCities.h"
#include "HarbourLabels.h"

#include <algorithm>
#include <cmath>

namespace
{
using HarbourUI::Label;

const FLinearColor PanelColour(0.02f, 0.055f, 0.07f, 0.9f);
// Indexed by the ColourVision preference through Accent, which clamps it to these four entries.
const FLinearColor AccentColours[4] = {
	FLinearColor(0.22f, 0.74f, 1.0f, 1.0f),
	FLinearColor(0.54f, 0.94f, 1.0f, 1.0f),
	FLinearColor(0.52f, 0.95f, 1.0f, 1.0f),
	FLinearColor(0.72f, 0.96f, 0.98f, 1.0f),
};
const FLinearColor RainColour(0.77f, 0.86f, 0.93f, 0.56f);
const FLinearColor AttributionColour(0.025f, 0.032f, 0.037f, 0.82f);

// Measured before the HUD scale is applied, so on screen a line is at most this width times S.
constexpr float PanelLineWidth = 480.0f;
constexpr int RainStreaks = 84;

const TCHAR* const OpenStreetMapCredit =
	TEXT("© OpenStreetMap contributors | ODbL 1.0 | https://www.openstreetmap.org/copyright");
const TCHAR* const NewYorkCredit = TEXT("City of New York, NYC Open Data");
const TCHAR* const TallinnCredits[4] = {
	TEXT("Buildings 3D: Estonian Land and Spatial Development Board (2026)"),
	TEXT("Orthophoto: Estonian Land and Spatial Development Board, extracted 1 December 2026"),
	TEXT("Licence: https://geoportaal.maaamet.ee/eng/Spatial-Data/Opendata-p384.html"),
	TEXT("Trees: © OpenStreetMap contributors, https://www.openstreetmap.org/copyright"),
};

float Frac(float Value)
{
	// Using floor keeps the result from 0 up to 1 for negative input too: -0.25 gives 0.75.
	return Value - std::floor(Value);
}

struct FPoint
{
	float X = 0.0f;
	float Y = 0.0f;
};
}

// One frame's drawing: the layout values and the drawing steps over them.
class FHarbourHudFrame
{
public:
	// Only references are stored, so the object must not outlive the call that builds it.
	FHarbourHudFrame(AHarbourHud& InHud, const AHarbourPawn& InPawn, APlayerController& InController)
		: Hud(InHud), Pawn(InPawn), Controller(InController), Prefs(InPawn.PlayerPreferences)
	{
	}

	void Draw();

private:
	void ComputeLayout();
	void DrawRain();
	bool ProjectCorner(double Y, double Z, FPoint& Out) const;
	bool ScreenshotPending() const;
	void DrawPanelLine(const FString& Text, float Offset, const FLinearColor& Colour);
	void DrawFittedText(const FString& Text, float X, float Y, const FLinearColor& Colour);
	void DrawPanel(float Width, float Height);
	void DrawBoxedLine(const FString& Text, float Y);
	void DrawAttribution();
	void DrawCity();
	void DrawPostcard();
	void DrawCityPanel();
	void DrawPractice();
	void DrawRelief();
	void DrawLandmarkTag(int Lines);
	void DrawRoute();
	void DrawMenu();
	void DrawBoxes();
	FString SubtitleText() const;

	const FLinearColor& Accent() const { return AccentColours[std::clamp(Prefs.ColourVision, 0, 3)]; }

	AHarbourHud& Hud;
	const AHarbourPawn& Pawn;
	APlayerController& Controller;
	const Tervalon::Harbour::Preferences& Prefs;

	float W = 0.0f;
	float H = 0.0f;
	float M = 0.0f;
	float Margin = 0.0f;
	float Left = 0.0f;
	float Top = 0.0f;
	// Turns the fixed layout units used in this class into pixels.
	float S = 1.0f;
	// Usually equal to Top; it moves down when the cockpit's message box needs the same column.
	float PanelTop = 0.0f;
	bool bSubtitle = false;
	bool bNotice = false;
	// The number of lines in the cockpit's shared message box, 0 to 2. At 0, DrawBoxes uses the
	// bottom of the screen instead.
	int BoxLines = 0;
};

void FHarbourHudFrame::Draw()
{
	W = Hud.Canvas->ClipX;
	H = Hud.Canvas->ClipY;
	// Rain comes first, so it lies under the panels and also appears in screenshots. It needs only
	// W and H, which is why it can run before ComputeLayout.
	if (Pawn.ReliefMode && Pawn.CurrentRelief.Rescue != 0)
	{
		DrawRain();
	}
	// A screenshot leaves out the panels, but the map credit stays in the picture.
	if (ScreenshotPending())
	{
		DrawAttribution();
		return;
	}
	if (Pawn.Movie && Pawn.ClipIsCapture && Pawn.ClipElapsed < 1.0f)
	{
		return;
	}
	ComputeLayout();
	if (!Pawn.Ready)
	{
		PanelTop = Top;
		DrawPanelLine(Pawn.StatusText(), 14.0f, FLinearColor::White);
		return;
	}
	// The city returns before DrawBoxes, so notices and subtitles are not drawn there.
	if (Pawn.CityMode)
	{
		DrawCity();
		return;
	}
	if (Pawn.PracticeMode)
	{
		DrawPractice();
	}
	else if (Pawn.ReliefMode || Pawn.RouteEditorOpen)
	{
		DrawRelief();
	}
	else if (Pawn.RouteFlight.Stage == 1)
	{
		DrawRoute();
	}
	else
	{
		DrawMenu();
	}
	DrawBoxes();
}

// Panels and boxes keep to a centred 16:9 frame inside the safe margin, and the HUD scale never
// grows past what lets a 540 by 570 area fit there.
void FHarbourHudFrame::ComputeLayout()
{
	// On a 2560 by 1080 screen M is 1920. With a margin of 5 percent, Left is then 320 + 96 + 18 =
	// 434.
	M = std::min(W, H * 1.7777778f);
	Margin = static_cast<float>(Prefs.SafeMargin) / 100.0f;
	Left = (W - M) / 2.0f + M * Margin + 18.0f;
	Top = H * Margin + 18.0f;
	// At 640 by 360 with no margin the height decides: (360 - 36) / 570 is about 0.57, so a
	// setting of 100 percent is reduced to that.
	S = std::min({static_cast<float>(Prefs.HudPercent) / 100.0f, (M * (1.0f - 2.0f * Margin) - 36.0f) / 540.0f,
		(H * (1.0f - 2.0f * Margin) - 36.0f) / 570.0f});
	// With the sound off the subtitle shows even if subtitles are disabled, or the line would be
	// lost.
	bSubtitle = Pawn.SubtitleTimer > 0.0f && (Prefs.Subtitles || !Prefs.Sound);
	bNotice = !Pawn.NoticeText.IsEmpty();
	BoxLines = Prefs.Camera == 2 && Pawn.Ready && !Pawn.CityMode ? (bSubtitle ? 1 : 0) + (bNotice ? 1 : 0) : 0;
	PanelTop = Top;
	// The 1060 units hold a 540 panel, a 510 box and a gap of 10. If they do not fit side by side,
	// the panel moves under the box: two lines at scale 1 push it down by 74.
	if (BoxLines > 0 && W - 2.0f * Left < 1060.0f * S)
	{
		PanelTop = Top + (29.0f * BoxLines + 10.0f) * S + 6.0f * S;
	}
}

// A screenshot whose file name contains HarbourQA does not count, so it keeps the whole HUD.
bool FHarbourHudFrame::ScreenshotPending() const
{
	return FScreenshotRequest::IsScreenshotRequested()
		&& !FScreenshotRequest::GetFilename().Contains(TEXT("HarbourQA"), ESearchCase::IgnoreCase);
}

// Y and Z are camera-space offsets on a plane 100 units ahead of the camera. Out is left as it was
// when the point cannot be projected.
bool FHarbourHudFrame::ProjectCorner(double Y, double Z, FPoint& Out) const
{
	const FVector World = Pawn.Camera->GetComponentTransform().TransformPosition(FVector(100.0, Y, Z));
	FVector2D Screen;
	if (!Controller.ProjectWorldLocationToScreen(World, Screen, true))
	{
		return false;
	}
	Out = {static_cast<float>(Screen.X), static_cast<float>(Screen.Y)};
	return true;
}

// Each streak is worked out from the time and its index alone, so nothing has to be stored between
// frames.
void FHarbourHudFrame::DrawRain()
{
	const float T = static_cast<float>(Hud.GetWorld()->GetTimeSeconds());
	const float Thickness = std::max(1.0f, 1.5f * H / 1080.0f);
	const bool bCockpit = Prefs.Camera == 2;
	FPoint TL, TR, BL, BR;
	// The glass is wider at the bottom than at the top. If a corner cannot be projected, or the
	// bottom is not below the top, no rain is drawn; this also keeps the division for U away from
	// zero.
	if (bCockpit
		&& (!ProjectCorner(-70.0, 53.0, TL) || !ProjectCorner(70.0, 53.0, TR) || !ProjectCorner(-95.0, -14.0, BL)
			|| !ProjectCorner(95.0, -14.0, BR) || BL.Y <= TL.Y))
	{
		return;
	}
	// In the cockpit only the windscreen shows rain: both ends of a streak must lie inside it.
	const auto InsideWindscreen = [&](float X, float Y) {
		if (Y < TL.Y + Thickness || Y > BL.Y - Thickness)
		{
			return false;
		}
		// U runs from 0 at the top edge to 1 at the bottom and finds the slanted sides: halfway
		// down, the left side is midway between TL.X and BL.X.
		const float U = (Y - TL.Y) / (BL.Y - TL.Y);
		return X >= TL.X + (BL.X - TL.X) * U + Thickness && X <= TR.X + (BR.X - TR.X) * U - Thickness;
	};
	for (int I = 0; I < RainStreaks; ++I)
	{
		// Four groups give depth: at a height of 1080 the streaks drop 16, 20, 24 or 28 pixels
		// from end to end, and the longer ones fall faster, from 0.73 to 0.97 screen heights per
		// second.
		const int J = I % 4;
		// Keeping only the fraction spreads neighbouring streaks over the width and wraps them at
		// the edge: at time 0 the first four start at 0, 0.618, 0.236 and 0.854 of W.
		const float X0 = Frac(0.09f * T + 0.618034f * I) * W;
		const float Y0 = Frac(0.414214f * I + (0.73f + 0.08f * J) * T) * H;
		const float Length = (16.0f + 4.0f * J) * H / 1080.0f;
		const float X1 = X0 + 0.32f * Length;
		const float Y1 = Y0 + Length;
		if (bCockpit && (!InsideWindscreen(X0, Y0) || !InsideWindscreen(X1, Y1)))
		{
			continue;
		}
		Hud.DrawLine(X0, Y0, X1, Y1, RainColour, Thickness);
	}
}

void FHarbourHudFrame::DrawFittedText(const FString& Text, float X, float Y, const FLinearColor& Colour)
{
	float TextWidth = 0.0f;
	float TextHeight = 0.0f;
	Hud.GetTextSize(Text, TextWidth, TextHeight, nullptr, 1.0f);
	// Text 600 wide is shrunk to 0.8, while shorter text keeps its size. The inner maximum avoids
	// a division by zero for text without width.
	const float Fit = std::min(1.0f, PanelLineWidth / std::max(TextWidth, 1.0f));
	Hud.DrawText(Text, Colour, X, Y, nullptr, S * Fit, false);
}

// Offset is in layout units below PanelTop, so lines follow the panel when it moves.
void FHarbourHudFrame::DrawPanelLine(const FString& Text, float Offset, const FLinearColor& Colour)
{
	DrawFittedText(Text, Left + 14.0f * S, PanelTop + Offset * S, Colour);
}

void FHarbourHudFrame::DrawPanel(float Width, float Height)
{
	Hud.DrawRect(PanelColour, Left, PanelTop, Width * S, Height * S);
}

// Unlike the offset of DrawPanelLine, Y is already in pixels here.
void FHarbourHudFrame::DrawBoxedLine(const FString& Text, float Y)
{
	Hud.DrawRect(PanelColour, Left, Y, 510.0f * S, 37.0f * S);
	DrawFittedText(Text, Left + 14.0f * S, Y + 6.0f * S, FLinearColor::White);
}

void FHarbourHudFrame::DrawAttribution()
{
	// City 2 has no strip here; its credits are listed in the city panel while the tour is paused.
	if (!Pawn.CityMode || (Pawn.SelectedCity != 0 && Pawn.SelectedCity != 1))
	{
		return;
	}
	const FString Text = Pawn.SelectedCity == 1 ? FString(NewYorkCredit) + TEXT(" | ") + OpenStreetMapCredit
												: FString(OpenStreetMapCredit);
	float TextWidth = 0.0f;
	float TextHeight = 0.0f;
	Hud.GetTextSize(Text, TextWidth, TextHeight, nullptr, 1.0f);
	// This fits the credit to the window and not to the HUD scale, so a small HUD setting does not
	// shrink it.
	const float E = std::min(1.0f, (W - 20.0f) / std::max(TextWidth, 1.0f));
	const float X = W - TextWidth * E - 12.0f;
	const float Y = H - TextHeight * E - 8.0f;
	Hud.DrawRect(AttributionColour, X - 5.0f, Y - 2.0f, TextWidth * E + 10.0f, TextHeight * E + 4.0f);
	Hud.DrawText(Text, FLinearColor::White, X, Y, nullptr, E, false);
}

void FHarbourHudFrame::DrawCity()
{
	if (Pawn.OpenPostcard)
	{
		DrawPostcard();
	}
	else
	{
		DrawCityPanel();
	}
	// Drawn last, because the postcard view fills the whole screen and would cover it.
	DrawAttribution();
}

void FHarbourHudFrame::DrawPostcard()
{
	UTexture2D* Picture = Pawn.OpenPostcard;
	Hud.DrawRect(PanelColour, 0.0f, 0.0f, W, H);
	// The lower bound of 1 keeps a texture without a size from causing a division by zero.
	const float Width = static_cast<float>(std::max(Picture->GetSizeX(), 1));
	const float Height = static_cast<float>(std::max(Picture->GetSizeY(), 1));
	// The smaller factor keeps the picture's proportions: a 1920 by 1080 picture on a screen of
	// that size gets 0.78, not 0.9.
	const float F = std::min(0.9f * M / Width, 0.78f * H / Height);
	Hud.DrawTexture(Picture, (W - F * Width) / 2.0f, (H - F * Height) / 2.0f, F * Width, F * Height, 0.0f, 0.0f, 1.0f,
		1.0f, FLinearColor::White, EBlendMode::BLEND_Translucent);
	const int City = std::clamp(Pawn.SelectedCity, 0, 2);
	DrawPanelLine(FString(UTF8_TO_TCHAR(Tervalon::Harbour::CityFlights[City].Title)) + TEXT("    [O / Esc]"), 0.0f,
		FLinearColor::White);
}

void FHarbourHudFrame::DrawCityPanel()
{
	// The clamp guards the CityFlights and Postcards lookups below.
	const int City = std::clamp(Pawn.SelectedCity, 0, 2);
	const Tervalon::Harbour::CityFlight& Flight = Tervalon::Harbour::CityFlights[City];
	const bool bPaused = Pawn.TourFlight.Stage != 1;
	const bool bTallinnCredits = City == 2 && bPaused;
	DrawPanel(500.0f, Prefs.MinimalHud ? 40.0f : (bTallinnCredits ? 247.0f : 151.0f));
	int Postcarded = 0;
	for (const FString& Postcard : Pawn.Postcards)
	{
		Postcarded += Postcard.IsEmpty() ? 0 : 1;
	}
	const FString Title = UTF8_TO_TCHAR(Flight.Title);
	DrawPanelLine(Title + FString::Printf(TEXT("    %d / 3"), Postcarded), 8.0f, Accent());
	if (Prefs.MinimalHud)
	{
		return;
	}
	// One line serves three cases: an error comes first, then a finished postcard, then the way to
	// the photo spot.
	if (Pawn.PhotoError)
	{
		DrawPanelLine(Label("CITY_PHOTO_ERROR"), 35.0f, FLinearColor::White);
	}
	else if (!Pawn.Postcards[City].IsEmpty())
	{
		DrawPanelLine(TEXT("[O / Y] ") + Label("CITY_OPEN_POSTCARD"), 35.0f, Accent());
	}
	else
	{
		const double X = Pawn.TourFlight.X;
		const double Y = Pawn.TourFlight.Y;
		// Distances are in centimetres, so 2500 is shown as 25 m.
		DrawPanelLine(Tervalon::Harbour::WithinPhotoRange(Flight, X, Y)
				? TEXT("[P / X] ") + Label("MENU_TAKE_PHOTO")
				: Label("CITY_PHOTO_VIEW")
					+ FString::Printf(TEXT("    %.0f m"), Tervalon::Harbour::PhotoDistance(Flight, X, Y) / 100.0),
			35.0f, Accent());
	}
	DrawPanelLine(TEXT("W A S D    Q / E    [V]    [P]"), 67.0f, FLinearColor::White);
	DrawPanelLine(TEXT("[Enter] ") + Label(bPaused ? "MENU_RESUME" : "MENU_PAUSE") + TEXT("    [Esc] ")
			+ Label("MENU_HARBOUR_ROUTE"),
		99.0f, FLinearColor::White);
	if (bTallinnCredits)
	{
		for (int Line = 0; Line < 4; ++Line)
		{
			DrawPanelLine(TallinnCredits[Line], 139.0f + 26.0f * Line, FLinearColor::White);
		}
	}
}

void FHarbourHudFrame::DrawPractice()
{
	static const char* const PracticeSteps[4] = {"PRACTICE_LIFT", "PRACTICE_HOLD", "PRACTICE_LAND", "PRACTICE_COMPLETE"};
	DrawPanel(500.0f, 140.0f);
	DrawPanelLine(Label("PRACTICE_TITLE"), 9.0f, Accent());
	DrawPanelLine(Label(PracticeSteps[std::clamp(Pawn.PracticeStep, 0, 3)]), 37.0f, FLinearColor::White);
	DrawPanelLine(TEXT("[H / R3] ") + Label(Pawn.PracticeHover ? "RELIEF_HOVER" : "RELIEF_MANUAL"), 66.0f,
		FLinearColor::White);
	// Height is counted from Z = -450, so a Z of 50 reads 5.0 m.
	DrawPanelLine(FString::Printf(TEXT("%.1f m     [Esc / B]"), (Pawn.PracticeFlight.Z + 450.0) / 100.0), 96.0f,
		FLinearColor::White);
}

void FHarbourHudFrame::DrawRelief()
{
	const TArray<FString> Lines = Pawn.ReliefMenu();
	const int Count = Lines.Num();
	// The panel grows with the menu: five lines make it 173 units high. DrawLandmarkTag gets the
	// same count to stay clear of it.
	DrawPanel(540.0f, 29.0f * Count + 28.0f);
	for (int Line = 0; Line < Count; ++Line)
	{
		DrawPanelLine(Lines[Line], 10.0f + 29.0f * Line, Line == 0 ? Accent() : FLinearColor::White);
	}
	if (Pawn.ReliefMode && Pawn.CurrentRelief.Rescue != 0 && !Pawn.TowConfirmationOpen)
	{
		DrawLandmarkTag(Count);
	}
}

void FHarbourHudFrame::DrawLandmarkTag(int Lines)
{
	// ChaseCameraTargetPitch makes the same choice; the two must agree, or the camera looks
	// towards one stop while the tag marks another.
	const int Target = Pawn.CurrentRelief.Rescue == Tervalon::Harbour::Relief::PassengerAboard ? 0 : 2;
	if (Target >= Pawn.StopPositions.Num())
	{
		return;
	}
	const FVector& Stop = Pawn.StopPositions[Target];
	const FVector World(Pawn.Origin.X + Stop.X, Pawn.Origin.Y + Stop.Y, Pawn.Origin.Z - 450.0 + 160.0);
	FVector2D Screen;
	if (!Controller.ProjectWorldLocationToScreen(World, Screen, true))
	{
		return;
	}
	const float SX = static_cast<float>(Screen.X);
	const float SY = static_cast<float>(Screen.Y);
	// A tag near the edge is left out, not pushed inwards; the space at the bottom is where the
	// message boxes go.
	const bool bOnScreen = SX > 80.0f && SX < W - 80.0f && SY > PanelTop && SY < H - 84.0f * S;
	// Being past the panel on one side is enough: to the right of its 540 units or below its last
	// line.
	const bool bClearOfPanel = SX > Left + 542.0f * S || SY > PanelTop + (29.0f * Lines + 54.0f) * S;
	if (!bOnScreen || !bClearOfPanel)
	{
		return;
	}
	const FString Text = Label(HarbourUI::Landmarks[Target]);
	float TW = 0.0f;
	float TH = 0.0f;
	Hud.GetTextSize(Text, TW, TH, nullptr, S);
	// The inner maximum keeps the upper limit from falling below 3, as std::clamp needs ordered
	// limits when the text is wider than the screen.
	const float X = std::clamp(SX - TW / 2.0f, 3.0f, std::max(W - TW - 12.0f, 3.0f));
	Hud.DrawRect(PanelColour, X - 3.0f, SY - 4.0f, TW + 10.0f, TH + 8.0f);
	Hud.DrawText(Text, FLinearColor::White, X, SY, nullptr, S, false);
	// The two strokes form an arrowhead pointing down. It stays at SX even when the text above has
	// been shifted to fit the screen.
	Hud.DrawLine(SX - 7.0f, SY + TH + 5.0f, SX, SY + TH + 13.0f, Accent(), 3.0f);
	Hud.DrawLine(SX, SY + TH + 13.0f, SX + 7.0f, SY + TH + 5.0f, Accent(), 3.0f);
}

void FHarbourHudFrame::DrawRoute()
{
	DrawPanel(540.0f, Prefs.MinimalHud ? 70.0f : 155.0f);
	DrawPanelLine(Pawn.StatusText(), 10.0f, FLinearColor::White);
	DrawPanelLine(Pawn.DestinationText(), 36.0f, Accent());
	if (Prefs.MinimalHud)
	{
		return;
	}
	if (Pawn.FreeFlight)
	{
		DrawPanelLine(TEXT("W A S D    Q / E    [V]"), 65.0f, FLinearColor::White);
	}
	else
	{
		DrawPanelLine(Label(HarbourUI::RouteSteps[std::clamp(Pawn.RouteFlight.Stop, 0, 3)]), 65.0f, FLinearColor::White);
		DrawPanelLine(Label("HARBOUR_CONTROLS"), 94.0f, FLinearColor::White);
	}
	DrawPanelLine(TEXT("[P] ") + Label("MENU_TAKE_PHOTO") + TEXT("   [H] ") + Label("RELIEF_HOVER") + TEXT("   [B] ")
			+ Label("RELIEF_CLIP"),
		121.0f, FLinearColor::White);
}

void FHarbourHudFrame::DrawMenu()
{
	const TArray<FString> Items = Pawn.MenuItems();
	const int Stage = Pawn.RouteFlight.Stage;
	// A festival shows the title at any stage, and open settings replace it.
	const bool bTitle = !Pawn.SettingsOpen && (Pawn.Festival || Stage == 0);
	const float Block = bTitle ? 202.0f : 18.0f;
	// The height has to cover the heading, the items and the key line. A title with four items is
	// 202 + 108 + 112 = 422 high, and its key line starts at 260 + 112 + 4 = 376.
	DrawPanel(510.0f, Block + 108.0f + 28.0f * Items.Num());
	float ItemsAt = 46.0f;
	if (bTitle)
	{
		const Tervalon::Harbour::Relief& Relief = Pawn.CurrentRelief;
		const bool bDone = Relief.Phase == Tervalon::Harbour::Relief::RescueDone;
		if (Pawn.TitleArt)
		{
			// The factor makes a picture 920 pixels wide come out 416 layout units wide.
			Hud.DrawTextureSimple(Pawn.TitleArt, Left, PanelTop, S * 416.0f / 920.0f, false);
		}
		// A passenger aboard is tested first, so that status wins even if the phase already says
		// the rescue is done.
		const char* Status = Relief.Rescue == Tervalon::Harbour::Relief::PassengerAboard
			? "PASSENGER_ABOARD"
			: (bDone ? "CREW_SAFE_ASHORE" : "RELIEF_RESCUE_PICKUP");
		DrawPanelLine(Label(Status), 202.0f, Accent());
		DrawPanelLine(Label(bDone ? "FESTIVAL_RESCUE" : "RELIEF_RESCUE_SHELTER"), 230.0f, FLinearColor::White);
		ItemsAt = 260.0f;
	}
	else if (Pawn.SettingsOpen)
	{
		DrawPanelLine(Label("MENU_SETTINGS"), 18.0f, Accent());
	}
	else if (Pawn.FreeFlight)
	{
		DrawPanelLine(Label("MENU_FREE_FLIGHT"), 18.0f, Accent());
	}
	else
	{
		const int Stop = std::clamp(Pawn.RouteFlight.Stop, 0, 3);
		// Stop 0 has its own label; stops 1 to 3 use the landmark one place lower, so the
		// subtraction never reaches -1.
		DrawPanelLine(Stop == 0 ? Label("HARBOUR_WATERFRONT")
								: Label(HarbourUI::Landmarks[Stop - 1]) + TEXT("   ") + Label("CREW_WAYPOINT"),
			18.0f, Accent());
		DrawPanelLine(Label(HarbourUI::RouteSteps[Stop]), 46.0f, FLinearColor::White);
		ItemsAt = 76.0f;
	}
	for (int Item = 0; Item < Items.Num(); ++Item)
	{
		const bool bSelected = Item == Pawn.MenuIndex;
		DrawPanelLine((bSelected ? TEXT(">  ") : TEXT("    ")) + Items[Item], ItemsAt + 28.0f * Item,
			bSelected ? Accent() : FLinearColor::White);
	}
	const FString Keys = Pawn.SettingsOpen ? TEXT("↑ ↓    ← →    Enter    Esc") : TEXT("↑ ↓    Enter");
	DrawPanelLine(Keys + TEXT("      Tervalon ") + Pawn.ProjectVersion, ItemsAt + 28.0f * Items.Num() + 4.0f,
		FLinearColor::White);
}

FString FHarbourHudFrame::SubtitleText() const
{
	const int Row = std::clamp(Pawn.CrewLine, 0, 5);
	return Label(Tervalon::Harbour::RadioCues[Row].Radio);
}

void FHarbourHudFrame::DrawBoxes()
{
	if (BoxLines > 0)
	{
		// This is the reverse of the test in ComputeLayout. Both must change together, or the box
		// would cover the panel.
		const bool bRight = W - 2.0f * Left >= 1060.0f * S;
		const float X = bRight ? W - Left - 510.0f * S : Left;
		Hud.DrawRect(PanelColour, X, Top, 510.0f * S, (29.0f * BoxLines + 10.0f) * S);
		float Y = Top + 6.0f * S;
		if (bSubtitle)
		{
			DrawFittedText(SubtitleText(), X + 14.0f * S, Y, FLinearColor::White);
			// The notice moves to the second line only if a subtitle has taken the first.
			Y += 29.0f * S;
		}
		if (bNotice)
		{
			DrawFittedText(Pawn.NoticeText, X + 14.0f * S, Y, FLinearColor::White);
		}
		return;
	}
	// The box is 37 units high, so 15 remain between it and the safe margin.
	const float Y = (1.0f - Margin) * H - 52.0f * S;
	if (bNotice)
	{
		DrawBoxedLine(Pawn.NoticeText, Y);
	}
	if (bSubtitle)
	{
		// With both showing, the subtitle sits 39 units above the notice, which leaves a gap of 2
		// between the boxes.
		DrawBoxedLine(SubtitleText(), bNotice ? Y - 39.0f * S : Y);
	}
}

AHarbourHud::~AHarbourHud() = default;

void AHarbourHud::DrawHUD()
{
	AHUD::DrawHUD();
	APlayerController* Controller = GetOwningPlayerController();
	if (!Controller || !Canvas)
	{
		return;
	}
	const AHarbourPawn* Pawn = Cast<AHarbourPawn>(Controller->GetPawn());
	// The cast gives null without a pawn or with one of another class, and then only the base HUD
	// is drawn.
	if (!Pawn)
	{
		return;
	}
	// The helper lives for this one statement, so its references to the canvas owner, pawn and
	// controller hold throughout the drawing.
	FHarbourHudFrame(*this, *Pawn, *Controller).Draw();
}
