// Statically linked modules: registered at static initialisation, created when the engine loads them.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

#include <functional>

class FDefaultModuleImpl : public IModuleInterface
{
};

class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
	virtual bool IsGameModule() const override { return true; }
};

class FModuleManager
{
public:
	using FInitializeStaticallyLinkedModule = std::function<IModuleInterface*()>;

	static FModuleManager& Get();
	void RegisterStaticallyLinkedModule(const FName InModuleName, const FInitializeStaticallyLinkedModule& InInitializer);
	// Creates the module (once) and runs its start-up; null when nothing is registered by that name.
	IModuleInterface* LoadModule(const FName InModuleName);
	IModuleInterface* GetModule(const FName InModuleName) const;
	bool IsModuleLoaded(const FName InModuleName) const { return GetModule(InModuleName) != nullptr; }
	// Loads every registered module in registration order.
	void LoadAllStaticallyLinkedModules();
	// Runs each loaded module's shut-down, newest first, and destroys it.
	void UnloadAll();
	TArray<FName> GetRegisteredModuleNames() const;

private:
	struct FModuleEntry
	{
		FName Name;
		FInitializeStaticallyLinkedModule Initializer;
		IModuleInterface* Module = nullptr;
	};
	TArray<FModuleEntry> Entries;
};

template <class ModuleClass>
class FStaticallyLinkedModuleRegistrant
{
public:
	explicit FStaticallyLinkedModuleRegistrant(const TCHAR* InModuleName)
	{
		FModuleManager::Get().RegisterStaticallyLinkedModule(FName(InModuleName), [] { return new ModuleClass(); });
	}
	explicit FStaticallyLinkedModuleRegistrant(const ANSICHAR* InModuleName)
	{
		FModuleManager::Get().RegisterStaticallyLinkedModule(FName(InModuleName), [] { return new ModuleClass(); });
	}
};

#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName) \
	static FStaticallyLinkedModuleRegistrant<ModuleImplClass> ModuleRegistrant##ModuleName(TEXT(#ModuleName));
#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)
