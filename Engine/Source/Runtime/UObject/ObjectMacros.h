// The reflection markers. There is no header tool: UCLASS, UPROPERTY and friends are empty,
// and GENERATED_BODY gives the class its ThisClass/Super names, StaticClass() and the
// registration of "/Script/<Module>.<Name>" at static initialisation (the name is the C++
// name without its prefix letter; the module comes from UE_MODULE_NAME).
#pragma once

#include "CoreTypes.h"

#include <type_traits>

class UClass;
class UObject;

#define UCLASS(...)
#define USTRUCT(...)
#define UENUM(...)
#define UINTERFACE(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
#define UMETA(...)
#define UPARAM(...)
#define GENERATED_USTRUCT_BODY()
#define GENERATED_IINTERFACE_BODY()
#define GENERATED_UINTERFACE_BODY()

#ifndef UE_MODULE_NAME
#define UE_MODULE_NAME "Game"
#endif

#ifndef TERVALONHARBOUR_API
#define TERVALONHARBOUR_API
#endif
#ifndef ENGINE_API
#define ENGINE_API
#endif
#ifndef CORE_API
#define CORE_API
#endif

namespace TervalonReflection
{
// Finds the enclosing class type from inside its body without naming it.
template <typename Tag>
struct TSelfReader
{
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-template-friend"
#endif
	friend auto TervalonSelfOf(TSelfReader<Tag>);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
};

template <typename Tag, typename Self>
struct TSelfWriter
{
	friend auto TervalonSelfOf(TSelfReader<Tag>) { return Self{}; }
};

inline void TervalonSelfOf() {}

template <typename Tag>
using TSelf = std::remove_pointer_t<decltype(TervalonSelfOf(TSelfReader<Tag>{}))>;

// Defined in the engine: makes (once) and registers the class object of T.
template <typename T>
UClass* StaticClassOf();

template <typename T>
bool RegisterClass();
}

#define TERVALON_REFLECTED_BODY(VirtualSpecifier, PackageText) \
private: \
	struct FTervalonSelfTag; \
	auto TervalonSelfWriter() -> decltype(::TervalonReflection::TSelfWriter<FTervalonSelfTag, decltype(this)>{}, void()); \
public: \
	using Super = std::remove_pointer_t<decltype(TervalonClassTag())>; \
	using ThisClass = ::TervalonReflection::TSelf<FTervalonSelfTag>; \
	static auto TervalonClassTag() -> ThisClass*; \
	static UClass* StaticClass() { return ::TervalonReflection::StaticClassOf<ThisClass>(); } \
	virtual UClass* GetClass() const VirtualSpecifier { return StaticClass(); } \
	static const TCHAR* StaticPackage() { return PackageText; } \
private: \
	inline static const bool bTervalonRegistered = ::TervalonReflection::RegisterClass<ThisClass>(); \
public:

#define GENERATED_BODY() TERVALON_REFLECTED_BODY(override, TEXT("/Script/" UE_MODULE_NAME))
#define GENERATED_UCLASS_BODY() GENERATED_BODY()
// The engine's own classes live in "/Script/Engine" whatever module includes them.
#define TERVALON_ENGINE_BODY() TERVALON_REFLECTED_BODY(override, TEXT("/Script/Engine"))
