// The game module: a default game module registered at static initialisation, with the build
// target's name. The three classes register themselves in "/Script/TervalonHarbour".
#include "HarbourGame.h"

#include "GenericPlatform/GenericPlatformMisc.h"
#include "Modules/ModuleManager.h"

namespace
{
FStaticallyLinkedModuleRegistrant<FDefaultGameModuleImpl> ModuleRegistrantTervalonHarbour(TEXT("TervalonHarbour"));

struct FTargetName
{
	FTargetName() { FGenericPlatformMisc::SetUBTTargetName(TEXT("TervalonUE")); }
} TargetName;
}
