/*
 * Wraps a culture name string; the display, English and native names are that same string, so code
 * that shows them prints the tag, such as "de-DE".
 */
#pragma once

#include "CoreMinimal.h"

class FCulture
{
public:
	explicit FCulture(const FString& InName) : Name(InName) {}
	// The culture's name as set ("de-DE", "zh-Hans", "en").
	const FString& GetName() const { return Name; }
	FString GetTwoLetterISOLanguageName() const;
	FString GetDisplayName() const { return Name; }
	FString GetEnglishName() const { return Name; }
	FString GetNativeName() const { return Name; }
	FString GetRegion() const;

private:
	FString Name;
};

using FCultureRef = TSharedRef<const FCulture>;
using FCulturePtr = TSharedPtr<const FCulture>;
