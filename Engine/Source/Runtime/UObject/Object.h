// UObject: named objects with an outer, a class, and a liveness record that outlives them,
// so a stale pointer can be asked whether its object still exists.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UClass;
class UWorld;

class FObjectInitializer
{
public:
	// The initializer of the object under construction (one shared, stateless instance).
	static FObjectInitializer& Get();
};

class UObject
{
public:
	using ThisClass = UObject;
	static auto TervalonClassTag() -> UObject*;
	static UClass* StaticClass();
	static const TCHAR* StaticPackage() { return TEXT("/Script/CoreUObject"); }

	UObject();
	explicit UObject(const FObjectInitializer&) : UObject() {}
	UObject(const UObject&) = delete;
	UObject& operator=(const UObject&) = delete;
	virtual ~UObject();

	virtual UClass* GetClass() const;
	FString GetName() const { return Name.ToString(); }
	FName GetFName() const { return Name; }
	FString GetPathName() const;
	UObject* GetOuter() const { return Outer; }
	// The world the object belongs to, through its outers.
	virtual UWorld* GetWorld() const;
	bool IsA(const UClass* SomeBase) const;
	template <typename T>
	bool IsA() const { return IsA(T::StaticClass()); }
	template <typename T>
	T* GetTypedOuter() const;

	// Creates a component or other subobject owned by this object, named Name.
	template <typename T>
	T* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		T* Subobject = new T();
		Subobject->Rename(SubobjectName, this);
		AdoptSubobject(Subobject);
		return Subobject;
	}

	void Rename(FName NewName, UObject* NewOuter);
	uint64 GetSerialNumber() const { return SerialNumber; }
	// Marks the object dead: it reads as not valid from now on and is freed by its owner.
	void MarkAsGarbage();
	bool IsGarbage() const { return bGarbage; }
	bool IsValidLowLevel() const;
	bool IsValidLowLevelFast(bool bRecursive = true) const { return IsValidLowLevel(); }
	virtual void PostInitProperties() {}
	virtual void BeginDestroy() {}

	// Reference count kept by TObjectPtr; objects the engine collects (imported textures)
	// are freed once nothing holds them.
	void AddObjectReference() const { ++ObjectReferences; }
	void ReleaseObjectReference() const { --ObjectReferences; }
	int32 GetObjectReferenceCount() const { return ObjectReferences; }

protected:
	// Called for every subobject this object creates; actors take ownership of components here.
	virtual void AdoptSubobject(UObject* Subobject);

private:
	FName Name;
	UObject* Outer = nullptr;
	uint64 SerialNumber = 0;
	bool bGarbage = false;
	mutable int32 ObjectReferences = 0;
};

// The liveness record: true while an object with this address and serial number exists.
bool TervalonIsObjectAlive(const UObject* Object, uint64 SerialNumber);
bool TervalonIsObjectAlive(const UObject* Object);

// True for an existing object that is not marked dead.
inline bool IsValid(const UObject* Object)
{
	return Object && TervalonIsObjectAlive(Object) && !Object->IsGarbage();
}

template <typename T>
T* UObject::GetTypedOuter() const
{
	for (UObject* Next = Outer; Next; Next = Next->GetOuter())
	{
		if (Next->IsA<T>())
		{
			return static_cast<T*>(Next);
		}
	}
	return nullptr;
}

// Casts that check the object's class; null for null or for an object of another class.
template <typename To, typename From>
To* Cast(From* Object)
{
	if (!Object) return nullptr;
	if constexpr (std::is_base_of_v<To, From>)
	{
		return static_cast<To*>(Object);
	}
	else
	{
		return Object->template IsA<To>() ? static_cast<To*>(static_cast<UObject*>(Object)) : nullptr;
	}
}

template <typename To, typename From>
const To* Cast(const From* Object)
{
	return Cast<To>(const_cast<From*>(Object));
}

template <typename To, typename From>
To* CastChecked(From* Object)
{
	return Cast<To>(Object);
}

template <typename To, typename From>
To* ExactCast(From* Object)
{
	return Object && Object->GetClass() == To::StaticClass() ? static_cast<To*>(Object) : nullptr;
}

#include "UObject/Class.h"
