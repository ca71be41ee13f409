// The keys of the game's own section of the user settings file, in the order the game writes them.
#pragma once

#include "CoreMinimal.h"

inline const TCHAR* const SettingsSection = TEXT("Tervalon.Harbour");

struct SettingsKey
{
	const TCHAR* Name;
	bool bIsBool;
};

inline constexpr SettingsKey SettingsKeys[] = {
	{TEXT("HudPercent"), false}, {TEXT("Subtitles"), true},  {TEXT("MinimalHud"), true}, {TEXT("Sound"), true},
	{TEXT("Camera"), false},     {TEXT("Language"), false},  {TEXT("ColourVision"), false},
	{TEXT("SafeMargin"), false}, {TEXT("AutoHover"), true},  {TEXT("Portable40"), true},
};
