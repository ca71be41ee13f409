/*
 * Turns a label key into text in the player's language: the engine's current culture name is
 * matched against Languages, the matching position becomes the column for the table lookup, and
 * the UTF-8 result is converted to an FString.
 */
#include "HarbourUI.h"

#include "HarbourLabels.h"
#include "Internationalization/Internationalization.h"

namespace HarbourUI
{
const FString Languages[12] = {
	TEXT("en"), TEXT("zh-Hans"), TEXT("de"), TEXT("ja"), TEXT("ko"), TEXT("pl"),
	TEXT("fr"), TEXT("es"), TEXT("pt-BR"), TEXT("uk"), TEXT("et"), TEXT("fi"),
};

const char* const Landmarks[3] = {"HARBOUR_WATERFRONT", "HARBOUR_LIGHTHOUSE", "HARBOUR_MOORINGS"};

const char* const RouteSteps[4] = {"ROUTE_PICKUP", "ROUTE_DELIVER", "ROUTE_RETURN", "ROUTE_COMPLETE"};

int CultureColumn()
{
	return CultureColumnOf(FInternationalization::Get().GetCurrentCulture()->GetName());
}

int CultureColumnOf(const FString& Name)
{
	// English is never matched: it is the column of every culture not listed.
	for (int Column = 1; Column < 12; ++Column)
	{
		const FString& Code = Languages[Column];
		// The added hyphen limits prefix matches to whole subtags: "de-AT" finds "de", but "fil"
		// does not find "fi". "pt-PT" matches nothing and gets column 0.
		if (FCString::Stricmp(*Name, *Code) == 0
			|| Name.StartsWith(Code + TEXT("-"), ESearchCase::IgnoreCase))
		{
			return Column;
		}
	}
	return 0;
}

FString Label(const char* Key)
{
	return UTF8_TO_TCHAR(Tervalon::Harbour::HarbourLabel(Key, CultureColumn()));
}
}
