// The QA request: a file in the save folder that names a test run for the relief snapshots.
#pragma once

#include "CoreMinimal.h"

// The run named by the request file: exactly 32 hexadecimal digits, nothing before or after.
// An empty text when the file is missing, of another size, unreadable or not such a name.
FString ReadQaRequest(const FString& RequestFile);
