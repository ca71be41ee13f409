/*
 * Keeps a list of modules by name, each with the function that creates it, and runs that function
 * when the module is first loaded. The manager owns the created modules: UnloadAll shuts them down
 * and deletes them, so pointers handed out earlier end there.
 */
#include "Modules/ModuleManager.h"

FModuleManager& FModuleManager::Get()
{
	static FModuleManager Manager;
	return Manager;
}

void FModuleManager::RegisterStaticallyLinkedModule(const FName InModuleName, const FInitializeStaticallyLinkedModule& InInitializer)
{
	for (FModuleEntry& Entry : Entries)
	{
		if (Entry.Name == InModuleName)
		{
			// Registering a name again swaps the initializer but keeps the entry's place and any
			// module already running.
			Entry.Initializer = InInitializer;
			return;
		}
	}
	Entries.Add(FModuleEntry{InModuleName, InInitializer, nullptr});
}

IModuleInterface* FModuleManager::LoadModule(const FName InModuleName)
{
	for (FModuleEntry& Entry : Entries)
	{
		if (Entry.Name != InModuleName) continue;
		if (!Entry.Module && Entry.Initializer)
		{
			// Stored before StartupModule runs, so a lookup made during startup already finds the
			// module. A null result is not remembered as a failure; the next call tries again.
			Entry.Module = Entry.Initializer();
			if (Entry.Module) Entry.Module->StartupModule();
		}
		return Entry.Module;
	}
	return nullptr;
}

IModuleInterface* FModuleManager::GetModule(const FName InModuleName) const
{
	for (const FModuleEntry& Entry : Entries)
	{
		if (Entry.Name == InModuleName) return Entry.Module;
	}
	return nullptr;
}

void FModuleManager::LoadAllStaticallyLinkedModules()
{
	for (int32 I = 0; I < Entries.Num(); ++I) LoadModule(Entries[I].Name);
}

void FModuleManager::UnloadAll()
{
	// Goes backwards so that modules registered later, which may rely on earlier ones, stop first.
	// Entries stay registered and can be loaded again.
	for (int32 I = Entries.Num() - 1; I >= 0; --I)
	{
		if (IModuleInterface* Module = Entries[I].Module)
		{
			Module->ShutdownModule();
			delete Module;
			Entries[I].Module = nullptr;
		}
	}
}

TArray<FName> FModuleManager::GetRegisteredModuleNames() const
{
	TArray<FName> Names;
	for (const FModuleEntry& Entry : Entries) Names.Add(Entry.Name);
	return Names;
}
