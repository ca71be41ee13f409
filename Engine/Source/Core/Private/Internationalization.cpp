/*
 * Holds the culture the program runs in, taken from the environment's locale when the instance is
 * first used. Names are checked for shape and for a known language before they become cultures,
 * whether they come from the environment or from a caller. The startup name passes through
 * CultureFromLocale first, while SetCurrentCulture and GetCulture expect the dashed form.
 */
#include "Internationalization/Internationalization.h"

#include <cstdlib>

namespace
{
// Languages whose names the engine accepts (the game's twelve and common neighbours).
const TCHAR* const KnownLanguages[] = {
	TEXT("en"), TEXT("zh"), TEXT("de"), TEXT("ja"), TEXT("ko"), TEXT("pl"), TEXT("fr"), TEXT("es"), TEXT("pt"), TEXT("uk"),
	TEXT("et"), TEXT("fi"), TEXT("it"), TEXT("nl"), TEXT("ru"), TEXT("sv"), TEXT("da"), TEXT("nb"), TEXT("no"), TEXT("cs"),
	TEXT("sk"), TEXT("hu"), TEXT("ro"), TEXT("tr"), TEXT("el"), TEXT("lt"), TEXT("lv"), TEXT("ar"), TEXT("he"), TEXT("th"),
	TEXT("vi"), TEXT("id"), TEXT("ms"), TEXT("hi"), TEXT("bg"), TEXT("hr"), TEXT("sl"), TEXT("sr"), TEXT("ca"), TEXT("is"),
};

bool IsSubtag(const FString& Part)
{
	if (Part.IsEmpty() || Part.Len() > 8) return false;
	for (TCHAR C : Part)
	{
		if (!FChar::IsAlnum(C)) return false;
	}
	return true;
}

// "pt-BR", "zh-Hans", "de": a known language, then letter/digit subtags.
bool IsCultureName(const FString& Name)
{
	TArray<FString> Parts;
	// Passing false keeps empty pieces, so "de-" and "pt--BR" yield an empty part that IsSubtag
	// rejects.
	Name.ParseIntoArray(Parts, TEXT("-"), false);
	if (Parts.IsEmpty()) return false;
	for (const FString& Part : Parts)
	{
		if (!IsSubtag(Part)) return false;
	}
	for (const TCHAR* Language : KnownLanguages)
	{
		if (Parts[0].Equals(Language, ESearchCase::IgnoreCase)) return true;
	}
	return false;
}

FString StartingCulture()
{
	// The first variable that is set and not empty decides, even if its value is unusable:
	// LC_ALL=xx gives "en" without a look at LANG.
	for (const char* Variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
	{
		const char* Value = std::getenv(Variable);
		if (Value && *Value)
		{
			const FString Culture = FInternationalization::CultureFromLocale(FString(Value));
			return IsCultureName(Culture) ? Culture : FString(TEXT("en"));
		}
	}
	return TEXT("en");
}
}

FString FCulture::GetTwoLetterISOLanguageName() const
{
	int32 Dash = INDEX_NONE;
	return Name.FindChar(u'-', Dash) ? Name.Left(Dash) : Name;
}

FString FCulture::GetRegion() const
{
	// Takes the text after the last dash, so "zh-Hans-CN" gives "CN"; a name without a dash has no
	// region and gives an empty string.
	int32 Dash = INDEX_NONE;
	return Name.FindLastChar(u'-', Dash) ? Name.Mid(Dash + 1) : FString();
}

FInternationalization& FInternationalization::Get()
{
	static FInternationalization Instance;
	return Instance;
}

FInternationalization::FInternationalization()
	: Default(std::make_shared<const FCulture>(StartingCulture())), Current(Default)
{
}

FString FInternationalization::CultureFromLocale(const FString& Locale)
{
	FString Name = Locale;
	int32 Cut = INDEX_NONE;
	// Both cuts come before the "C" test so that "C.UTF-8" also gives "en". "pt_BR.UTF-8" is cut
	// to "pt_BR" and returned as "pt-BR".
	if (Name.FindChar(u'.', Cut)) Name = Name.Left(Cut);
	if (Name.FindChar(u'@', Cut)) Name = Name.Left(Cut);
	if (Name.IsEmpty() || Name == TEXT("C") || Name == TEXT("POSIX")) return TEXT("en");
	return Name.Replace(TEXT("_"), TEXT("-"));
}

bool FInternationalization::SetCurrentCulture(const FString& Name)
{
	if (!IsCultureName(Name)) return false;
	Current = FCultureRef(std::make_shared<const FCulture>(Name));
	return true;
}

FCulturePtr FInternationalization::GetCulture(const FString& Name) const
{
	// Makes a new object on each call and leaves Current alone, so compare cultures by name, not
	// by pointer.
	if (!IsCultureName(Name)) return FCulturePtr();
	return FCulturePtr(std::make_shared<const FCulture>(Name));
}
