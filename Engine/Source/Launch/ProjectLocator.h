#pragma once

#include "CoreMinimal.h"

// The project folder: Explicit when given, else the first folder holding
// Config/DefaultEngine.ini walking up from the executable, then the project the executable
// was built from, then the first such folder walking up from the working folder.
// Empty when none is found.
FString LocateProjectFolder(const FString& Explicit);
bool IsProjectFolder(const FString& Folder);
