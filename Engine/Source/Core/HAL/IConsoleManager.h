// Console variables: named settings with int, float and text values.
#pragma once

#include "CoreMinimal.h"

// Declares named settings that can be read as int, float or text and written as text.
// IConsoleManager registers and finds them by name, and TAutoConsoleVariable registers one in its
// constructor and keeps the pointer for later reads. Numeric writes are turned into text first, so
// an implementation has a single Set to provide.
class IConsoleVariable
{
public:
	virtual ~IConsoleVariable() = default;
	virtual int32 GetInt() const = 0;
	virtual float GetFloat() const = 0;
	virtual FString GetString() const = 0;
	// Any non-zero integer value counts as true, unless an implementation overrides this.
	virtual bool GetBool() const { return GetInt() != 0; }
	virtual void Set(const TCHAR* Value) = 0;
	// The temporary FString lives until the call returns, so an implementation must copy the text
	// if it wants to keep it.
	void Set(int32 Value) { Set(*FString::FromInt(Value)); }
	void Set(float Value) { Set(*FString::SanitizeFloat(Value)); }
	virtual const TCHAR* GetHelp() const = 0;
};

class IConsoleObject;

class IConsoleManager
{
public:
	static IConsoleManager& Get();
	virtual ~IConsoleManager() = default;
	// Null when no variable of that name (ignoring case) is registered.
	virtual IConsoleVariable* FindConsoleVariable(const TCHAR* Name, bool bTrackFrequentCalls = true) const = 0;
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help) = 0;
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help) = 0;
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue, const TCHAR* Help) = 0;
};

using FConsoleManager = IConsoleManager;

template <typename T>
class TAutoConsoleVariable
{
public:
	// The type of DefaultValue picks the Register overload. A variable at namespace scope
	// registers during static initialisation, so the manager must be usable by then.
	TAutoConsoleVariable(const TCHAR* Name, const T& DefaultValue, const TCHAR* Help)
		: Variable(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help)) {}
	T GetValueOnGameThread() const
	{
		// if constexpr drops the branches not taken, which is needed because the getters return
		// different types. The value is read anew on each call, so a later Set is seen.
		if constexpr (std::is_same_v<T, int32>) return Variable->GetInt();
		else if constexpr (std::is_same_v<T, float>) return Variable->GetFloat();
		else return Variable->GetString();
	}
	IConsoleVariable* AsVariable() const { return Variable; }

private:
	// Not owned: nothing here deletes it, so the registered variable must outlive this object.
	IConsoleVariable* Variable;
};
