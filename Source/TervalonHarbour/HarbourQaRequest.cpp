/*
 * Turns a request file into a run name, comparing the size before loading so that an oversized
 * file is refused unread.
 */
#include "HarbourQaRequest.h"

#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Guid.h"

namespace
{
constexpr int64 RequestBytes = 32;
}

FString ReadQaRequest(const FString& RequestFile)
{
	FString Run;
	FGuid Parsed;
	if (IFileManager::Get().FileSize(*RequestFile) != RequestBytes || !FFileHelper::LoadFileToString(Run, *RequestFile)
		|| !FGuid::ParseExact(Run, EGuidFormats::Digits, Parsed))
	{
		return FString();
	}
	return Run;
}
