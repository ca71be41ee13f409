// The main, festival and settings menus: their item texts and their keys.
#include "HarbourGame.h"

#include "HarbourKeys.h"
#include "HarbourUI.h"

#include "GameFramework/PlayerController.h"
#include "InputCoreTypes.h"
#include "Kismet/KismetSystemLibrary.h"

#include "HarbourCities.h"

namespace
{
// HandleMenu wraps the selection by these counts without building the texts, so each must equal
// the number of rows its list adds.
constexpr int SettingsItems = 10;
constexpr int FestivalItems = 4;
constexpr int MainItems = 9;
// Row positions in the main menu. Settings is row 2 in the festival menu as well, so closing the
// settings can select the same row in both.
constexpr int CityItem = 7;
constexpr int SettingsItem = 2;

// The main-menu action behind each festival item: storm rescue, practice, settings, quit.
constexpr int FestivalActions[FestivalItems] = {4, 6, 2, 8};

const TCHAR* const ColourVisionNames[4] = {TEXT("Standard"), TEXT("Deuteranopia"), TEXT("Protanopia"), TEXT("Tritanopia")};

using HarbourUI::Label;

// The remainder of a negative number is negative in C++, hence the added Count: Wrap(-1, 10) goes
// from -1 to 9, so moving up from the first row selects the last.
int Wrap(int Value, int Count)
{
	return ((Value % Count) + Count) % Count;
}

const TCHAR* CheckMark(bool bOn)
{
	return bOn ? TEXT("  [x]") : TEXT("  [ ]");
}

// Keeps a stored preference or selection from indexing past a fixed array; an index out of range
// yields the fallback.
int Pick(int Index, int Count, int Fallback)
{
	return Index >= 0 && Index < Count ? Index : Fallback;
}

// Row order matters: HandleMenu passes the selected row number straight to Adjust, so a row moved
// here would show one setting and change another.
TArray<FString> SettingsTexts(const Tervalon::Harbour::Preferences& Prefs)
{
	TArray<FString> Items;
	// This label carries its value inside the sentence at {0}; the other rows append theirs at the
	// end.
	Items.Add(Label("SET_HUD_SCALE").Replace(TEXT("{0}"), *FString::Printf(TEXT("%d"), Prefs.HudPercent)));
	Items.Add(Label("SET_SUBTITLES") + CheckMark(Prefs.Subtitles));
	Items.Add(Label("SET_MINIMAL_HUD") + CheckMark(Prefs.MinimalHud));
	Items.Add(Label("SET_SOUND") + CheckMark(Prefs.Sound));
	Items.Add(Label("SET_CAMERA") + FString::Printf(TEXT("  %d / 3"), Prefs.Camera + 1));
	Items.Add(Label("SET_LANGUAGE") + TEXT("  ") + HarbourUI::Languages[Pick(Prefs.Language, 12, 0)]);
	Items.Add(Label("SET_COLORBLIND_MODE") + TEXT("  ") + ColourVisionNames[Pick(Prefs.ColourVision, 4, 0)]);
	Items.Add(Label("SET_SAFE_AREA") + FString::Printf(TEXT("  %d%%"), Prefs.SafeMargin));
	Items.Add(Label("SET_FLIGHT_MODEL") + TEXT("  ") + Label(Prefs.AutoHover ? "RELIEF_HOVER" : "RELIEF_MANUAL"));
	Items.Add(Label("RELIEF_PORTABLE") + CheckMark(Prefs.Portable40));
	return Items;
}
}

// Builds only the texts. The main rows must stay in the order of the switch in HandleMenu, and the
// festival rows in the order of FestivalActions.
TArray<FString> AHarbourPawn::MenuItems() const
{
	if (SettingsOpen)
	{
		return SettingsTexts(PlayerPreferences);
	}
	TArray<FString> Items;
	if (Festival)
	{
		Items.Add(CurrentRelief.Active ? Label("MENU_RESUME") + TEXT(" / ") + Label("FESTIVAL_RESCUE")
									   : Label("FESTIVAL_RESCUE"));
		Items.Add(Label("PRACTICE_TITLE"));
		Items.Add(Label("MENU_SETTINGS"));
		Items.Add(Label("MENU_QUIT"));
		return Items;
	}
	const int Stage = RouteFlight.Stage;
	Items.Add(Label(Stage == 2 ? "MENU_RESUME" : (Stage == 3 ? "MENU_RESET" : "MENU_START")));
	Items.Add(Label(FreeFlight ? "MENU_HARBOUR_ROUTE" : "MENU_FREE_FLIGHT"));
	Items.Add(Label("MENU_SETTINGS"));
	Items.Add(CurrentRelief.Active ? Label("MENU_RESUME") + TEXT(" / ") + Label("RELIEF_SHIFT") : Label("RELIEF_RESCUE"));
	Items.Add(Label("FESTIVAL_RESCUE"));
	Items.Add(Label("RELIEF_ROUTE"));
	Items.Add(Label("PRACTICE_TITLE"));
	int Postcarded = 0;
	// An empty path means that the city has no finished postcard yet.
	for (const FString& Postcard : Postcards)
	{
		Postcarded += Postcard.IsEmpty() ? 0 : 1;
	}
	const FString CityTitle = UTF8_TO_TCHAR(Tervalon::Harbour::CityFlights[Pick(SelectedCity, 3, 0)].Title);
	Items.Add(FString::Printf(TEXT("<  %s  >     %s %d/3"), *CityTitle, *Label("CITY_POSTCARDS"), Postcarded));
	Items.Add(Label("MENU_QUIT"));
	return Items;
}

// Handles one frame of menu input: the selection moves first, so a choose key pressed in the same
// frame acts on the new row.
void AHarbourPawn::HandleMenu(APlayerController* Controller)
{
	const bool bDown = JustPressed(Controller, EKeys::Down, EKeys::Gamepad_DPad_Down);
	const bool bUp = JustPressed(Controller, EKeys::Up, EKeys::Gamepad_DPad_Up);
	// Up and down pressed in the same frame cancel out.
	const int Moved = MenuIndex + (bDown ? 1 : 0) - (bUp ? 1 : 0);
	if (SettingsOpen)
	{
		MenuIndex = Wrap(Moved, SettingsItems);
	}
	else
	{
		// Wrapping runs even when no key is pressed, so an index left by a longer list is brought
		// into range before it reads FestivalActions: 8 becomes 0 among four rows.
		MenuIndex = Wrap(Moved, Festival ? FestivalItems : MainItems);
		if (Controller->WasInputKeyJustPressed(EKeys::Home))
		{
			MenuIndex = 0;
		}
	}
	const bool bBack = JustPressed(Controller, EKeys::Escape, EKeys::Gamepad_FaceButton_Right);
	const bool bChoose = JustPressed(Controller, EKeys::Enter, EKeys::Gamepad_FaceButton_Bottom);
	const bool bRight = JustPressed(Controller, EKeys::Right, EKeys::Gamepad_DPad_Right);
	const bool bLeft = JustPressed(Controller, EKeys::Left, EKeys::Gamepad_DPad_Left);

	// Every path in this block returns, so a key used in the settings cannot also trigger a
	// main-menu action.
	if (SettingsOpen)
	{
		if (bBack)
		{
			SettingsOpen = false;
			MenuIndex = SettingsItem;
			return;
		}
		// Choose works like right, and both together still give one step. Left against either
		// gives 0, and then nothing is adjusted or applied.
		const int Delta = (bChoose || bRight ? 1 : 0) - (bLeft ? 1 : 0);
		if (Delta != 0)
		{
			PlayerPreferences.Adjust(MenuIndex, Delta);
			ApplyPreferences(true);
		}
		return;
	}
	if (!Festival && MenuIndex == CityItem)
	{
		// The city changes only while its row is selected, and wraps: left from city 0 gives 2.
		SelectedCity = Wrap(SelectedCity + (bRight ? 1 : 0) - (bLeft ? 1 : 0), 3);
	}
	// Back has an effect only with a paused route in the main menu; elsewhere it falls through.
	if (bBack && !Festival && RouteFlight.Stage == 2)
	{
		ResumeRoute();
		return;
	}
	if (!bChoose)
	{
		return;
	}
	// Festival rows are translated to main-menu actions, so both menus share one switch: festival
	// row 1 becomes action 6, practice.
	switch (Festival ? FestivalActions[MenuIndex] : MenuIndex)
	{
	case 0:
		StartRoute();
		break;
	case 1:
		ToggleFreeFlight();
		break;
	case 2:
		SettingsOpen = true;
		MenuIndex = 0;
		break;
	case 3:
		EnterRelief(false);
		break;
	case 4:
		EnterRelief(true);
		break;
	case 5:
		if (!ClaimRelief())
		{
			break;
		}
		// An active shift keeps the editor closed, so the profile lock is released before the
		// notice is shown.
		if (CurrentRelief.Active)
		{
			ProfileLock.Release();
			Notice(Label("RELIEF_FINISH_FIRST"));
			break;
		}
		// The editor starts from an empty route each time it opens.
		EditedRoute.clear();
		RouteEditorOpen = true;
		break;
	case 6:
		StartPractice();
		break;
	case 7:
		EnterCity();
		break;
	case 8:
		UKismetSystemLibrary::QuitGame(this, Controller, EQuitPreference::Quit, false);
		break;
	default:
		break;
	}
}
