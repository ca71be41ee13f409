// UClass: the class registry by script path ("/Script/TervalonHarbour.HarbourPawn").
#pragma once

#include "UObject/Object.h"

#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

class UClass
{
public:
	using FFactory = UObject* (*)();

	UClass(const FString& InName, const FString& InPackage, UClass* InSuper, FFactory InFactory);

	// Name without prefix letter ("HarbourPawn").
	const FString& GetName() const { return Name; }
	FName GetFName() const { return FName(Name); }
	// "/Script/TervalonHarbour.HarbourPawn"
	FString GetPathName() const { return Package + TEXT(".") + Name; }
	const FString& GetPackage() const { return Package; }
	UClass* GetSuperClass() const { return Super; }
	bool IsChildOf(const UClass* Base) const;
	template <typename T>
	bool IsChildOf() const { return IsChildOf(T::StaticClass()); }
	bool CanCreate() const { return Factory != nullptr; }
	// A new object of this class, made with its default constructor; null for abstract classes.
	UObject* CreateInstance() const;
	// The class's default object, made on first use.
	UObject* GetDefaultObject() const;
	template <typename T>
	T* GetDefaultObject() const { return Cast<T>(GetDefaultObject()); }

	// Exact path first, else the only class with that name (after the last '.').
	static UClass* FindByPath(const FString& Path);
	static TArray<UClass*> GetAllClasses();
	static void Register(UClass* Class);

	// "AHarbourPawn" → "HarbourPawn".
	static FString NameFromCppType(const char* MangledName);

private:
	FString Name;
	FString Package;
	UClass* Super;
	FFactory Factory;
	// Mutable because the const GetDefaultObject fills it on first use.
	mutable UObject* DefaultObject = nullptr;
};

UClass* FindObjectClass(const TCHAR* Path);

namespace TervalonReflection
{
// The factory stored in each UClass. The compile-time test lets abstract types, and types without
// a default constructor, be registered as well; for them it returns null.
template <typename T>
UObject* Construct()
{
	if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
	{
		return new T();
	}
	else
	{
		return nullptr;
	}
}

// The function-local static gives each C++ type one UClass, so classes can be compared by pointer,
// as ExactCast does. Asking for the parent's class first builds the chain from the root:
// USoundWave needs USoundBase, which needs UObject.
template <typename T>
UClass* StaticClassOf()
{
	static UClass* Class = [] {
		UClass* SuperClass = nullptr;
		// UObject declares no Super, so this branch must not be compiled for it; that also ends
		// the recursion.
		if constexpr (!std::is_same_v<T, UObject>)
		{
			SuperClass = T::Super::StaticClass();
		}
		return new UClass(UClass::NameFromCppType(typeid(T).name()), FString(T::StaticPackage()), SuperClass, &Construct<T>);
	}();
	return Class;
}

// Returns a value so that the class body macro can call it as the initialiser of a static bool.
template <typename T>
bool RegisterClass()
{
	UClass::Register(StaticClassOf<T>());
	return true;
}
}

// Holds either null or a class that passed the IsChildOf check against T, so users need to test
// for null but not for the wrong class.
template <typename T>
class TSubclassOf
{
public:
	TSubclassOf() = default;
	TSubclassOf(std::nullptr_t) {}
	// An unrelated class becomes null without any report.
	TSubclassOf(UClass* InClass) : Class(InClass && InClass->IsChildOf(T::StaticClass()) ? InClass : nullptr) {}
	// Goes through the same run-time check, so converting from a TSubclassOf of a base type
	// compiles and gives null if the class does not fit T.
	template <typename U>
	TSubclassOf(const TSubclassOf<U>& Other) : TSubclassOf(Other.Get()) {}
	UClass* Get() const { return Class; }
	operator UClass*() const { return Class; }
	UClass* operator->() const { return Class; }
	UClass* operator*() const { return Class; }
	T* GetDefaultObject() const { return Class ? Cast<T>(Class->GetDefaultObject()) : nullptr; }

private:
	UClass* Class = nullptr;
};

template <typename T>
UClass* GetClassOf()
{
	return T::StaticClass();
}
