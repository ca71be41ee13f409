// The current culture: from -Culture=, else LANG/LC_ALL (de_DE.UTF-8 → "de-DE"; C and POSIX → "en").
#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Culture.h"

class FInternationalization
{
public:
	static FInternationalization& Get();
	static bool IsAvailable() { return true; }

	FCultureRef GetCurrentCulture() const { return Current; }
	FCultureRef GetCurrentLanguage() const { return Current; }
	FCultureRef GetDefaultCulture() const { return Default; }
	// Accepts a well-formed culture name of a known language ("de", "pt-BR", "zh-Hans", ...);
	// false leaves the culture unchanged.
	bool SetCurrentCulture(const FString& Name);
	bool SetCurrentLanguage(const FString& Name) { return SetCurrentCulture(Name); }
	bool SetCurrentLanguageAndLocale(const FString& Name) { return SetCurrentCulture(Name); }
	FCulturePtr GetCulture(const FString& Name) const;
	// "de_DE.UTF-8@euro" → "de-DE"; "C", "POSIX" and empty → "en".
	static FString CultureFromLocale(const FString& Locale);

private:
	FInternationalization();

	FCultureRef Default;
	FCultureRef Current;
};
