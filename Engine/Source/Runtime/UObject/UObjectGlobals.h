// Loading assets by object path, and making objects.
#pragma once

#include "UObject/ObjectPtr.h"

enum ELoadFlags
{
	LOAD_None = 0,
	LOAD_NoWarn = 0x2,
	LOAD_Quiet = 0x2000,
};

// "/Game/Dir/Name.Name" (Content/Dir/Name.<ext>) or "/Engine/Dir/Name.Name"; the file's
// extension gives its class. Null when no file of Class (or a subclass) exists or it does not
// load; the failure is reported once on standard error. Loaded assets live for the program.
UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr,
	uint32 LoadFlags = LOAD_None, void* Sandbox = nullptr, bool bAllowObjectReconciliation = true, void* InstancingContext = nullptr);

template <typename T>
T* LoadObject(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None, void* Sandbox = nullptr)
{
	return Cast<T>(StaticLoadObject(T::StaticClass(), Outer, Name, Filename, LoadFlags, Sandbox));
}

template <typename T>
T* FindObject(UObject* Outer, const TCHAR* Name, bool bExactClass = false)
{
	return LoadObject<T>(Outer, Name);
}

// A new object of Class (which must be T or derive from it) with Outer.
UObject* StaticConstructObject(UClass* Class, UObject* Outer, FName Name);

template <typename T>
T* NewObject(UObject* Outer = nullptr, UClass* Class = nullptr, FName Name = NAME_None)
{
	return Cast<T>(StaticConstructObject(Class ? Class : T::StaticClass(), Outer, Name));
}

template <typename T>
T* GetMutableDefault()
{
	return Cast<T>(T::StaticClass()->GetDefaultObject());
}

template <typename T>
const T* GetDefault()
{
	return GetMutableDefault<T>();
}
