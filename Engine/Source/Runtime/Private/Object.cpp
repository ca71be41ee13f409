// Objects, their liveness record and the class registry.
#include "UObject/Class.h"
#include "UObject/ObjectPtr.h"
#include "UObject/UObjectGlobals.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <unordered_map>

namespace
{
struct FLiveObjects
{
	// Keyed by address. The UObject constructor adds the entry and the destructor removes it, so
	// an address found here belongs to an object that has not been destroyed.
	std::unordered_map<const UObject*, uint64> SerialByObject;
	// Counts up and is not reused, so an object built at a freed address gets a different serial
	// from the one before it.
	uint64 NextSerial = 1;
};

FLiveObjects& Live()
{
	// Allocated once and not deleted, so destructors that run at program exit, such as those of
	// pooled objects, can still erase their entries.
	static FLiveObjects* Objects = new FLiveObjects();
	return *Objects;
}

TArray<UClass*>& Registry()
{
	static TArray<UClass*>* Classes = new TArray<UClass*>();
	return *Classes;
}
}

FObjectInitializer& FObjectInitializer::Get()
{
	static FObjectInitializer Initializer;
	return Initializer;
}

// Uses the address only as a map key and does not dereference it, so a dangling pointer may be
// asked about. If the object with serial 7 is freed and serial 9 is built at the same address, a
// holder that kept 7 gets false.
bool TervalonIsObjectAlive(const UObject* Object, uint64 SerialNumber)
{
	const auto& Map = Live().SerialByObject;
	const auto It = Map.find(Object);
	return It != Map.end() && It->second == SerialNumber;
}

bool TervalonIsObjectAlive(const UObject* Object)
{
	return Live().SerialByObject.count(Object) != 0;
}

auto UObject::TervalonClassTag() -> UObject*
{
	return nullptr;
}

UClass* UObject::StaticClass()
{
	return TervalonReflection::StaticClassOf<UObject>();
}

UObject::UObject()
{
	SerialNumber = Live().NextSerial++;
	Live().SerialByObject[this] = SerialNumber;
}

UObject::~UObject()
{
	Live().SerialByObject.erase(this);
}

UClass* UObject::GetClass() const
{
	return StaticClass();
}

// Recurses outwards, so C inside B inside A gives "A.B.C".
FString UObject::GetPathName() const
{
	return Outer ? Outer->GetPathName() + TEXT(".") + GetName() : GetName();
}

UWorld* UObject::GetWorld() const
{
	return Outer ? Outer->GetWorld() : nullptr;
}

bool UObject::IsA(const UClass* SomeBase) const
{
	return GetClass()->IsChildOf(SomeBase);
}

void UObject::Rename(FName NewName, UObject* NewOuter)
{
	Name = NewName;
	Outer = NewOuter;
}

void UObject::MarkAsGarbage()
{
	bGarbage = true;
}

bool UObject::IsValidLowLevel() const
{
	return TervalonIsObjectAlive(this);
}

void UObject::AdoptSubobject(UObject* Subobject)
{
}

UClass::UClass(const FString& InName, const FString& InPackage, UClass* InSuper, FFactory InFactory)
	: Name(InName), Package(InPackage), Super(InSuper), Factory(InFactory)
{
}

// Walks up the Super chain starting at this class, so a class counts as its own child. A null Base
// gives false.
bool UClass::IsChildOf(const UClass* Base) const
{
	for (const UClass* Class = this; Class; Class = Class->Super)
	{
		if (Class == Base) return true;
	}
	return false;
}

UObject* UClass::CreateInstance() const
{
	return Factory ? Factory() : nullptr;
}

UObject* UClass::GetDefaultObject() const
{
	// Default objects live for the program and are never placed in a world.
	if (!DefaultObject) DefaultObject = CreateInstance();
	return DefaultObject;
}

void UClass::Register(UClass* Class)
{
	if (!Registry().Contains(Class)) Registry().Add(Class);
}

TArray<UClass*> UClass::GetAllClasses()
{
	return Registry();
}

// Tries the whole path first, then only the part after the last dot, both ignoring case. A short
// name shared by two registered classes returns null instead of whichever was registered first.
UClass* UClass::FindByPath(const FString& Path)
{
	for (UClass* Class : Registry())
	{
		if (Class->GetPathName().Equals(Path, ESearchCase::IgnoreCase)) return Class;
	}
	int32 Dot = INDEX_NONE;
	const FString ShortName = Path.FindLastChar(u'.', Dot) ? Path.Mid(Dot + 1) : Path;
	UClass* Found = nullptr;
	for (UClass* Class : Registry())
	{
		if (!Class->GetName().Equals(ShortName, ESearchCase::IgnoreCase)) continue;
		if (Found) return nullptr;
		Found = Class;
	}
	return Found;
}

// Turns the mangled form of Game::ADoor into "Door": demangle, drop the namespace, drop one prefix
// letter. "Foo" stays whole because its second letter is lower case.
FString UClass::NameFromCppType(const char* MangledName)
{
	int Status = 0;
	// __cxa_demangle returns memory from malloc, so it has to be released with std::free.
	std::unique_ptr<char, decltype(&std::free)> Demangled(abi::__cxa_demangle(MangledName, nullptr, nullptr, &Status), &std::free);
	std::string Name = Status == 0 && Demangled ? Demangled.get() : MangledName;
	const auto Colon = Name.rfind("::");
	if (Colon != std::string::npos) Name = Name.substr(Colon + 2);
	// Engine prefixes: A for actors, U for objects, F for plain types.
	if (Name.size() > 1 && (Name[0] == 'A' || Name[0] == 'U' || Name[0] == 'F') && std::isupper(static_cast<unsigned char>(Name[1])))
	{
		Name = Name.substr(1);
	}
	return FString(Name);
}

UClass* FindObjectClass(const TCHAR* Path)
{
	return UClass::FindByPath(FString(Path));
}
