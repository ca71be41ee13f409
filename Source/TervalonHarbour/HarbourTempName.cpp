/*
 * Builds unique temporary file names, so two saves never share one.
 */
#include "HarbourTempName.h"

#include "Misc/Guid.h"

FString TempName(const FString& Target)
{
	FString Name = Target + TEXT(".");
	FGuid::NewGuid().AppendString(Name, EGuidFormats::Digits);
	return Name + TEXT(".tmp");
}
