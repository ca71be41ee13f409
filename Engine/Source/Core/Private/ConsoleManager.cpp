/*
 * Keeps named settings as text in one process-wide table, looked up without regard to letter case.
 * The typed registration overloads turn their default into text and meet in one private function,
 * which creates the entry or returns the one already there. The numeric getters parse the stored
 * text on each call, so a newly set value shows up in them at once.
 */
#include "HAL/IConsoleManager.h"

#include <map>
#include <memory>

namespace
{
class FConsoleVariable final : public IConsoleVariable
{
public:
	FConsoleVariable(const FString& InValue, const FString& InHelp) : Value(InValue), Help(InHelp) {}
	int32 GetInt() const override { return FCString::Atoi(*Value); }
	float GetFloat() const override { return FCString::Atof(*Value); }
	FString GetString() const override { return Value; }
	void Set(const TCHAR* NewValue) override { Value = NewValue ? NewValue : TEXT(""); }
	const TCHAR* GetHelp() const override { return *Help; }

private:
	FString Value;
	FString Help;
};

class FConsoleManagerImpl final : public IConsoleManager
{
public:
	IConsoleVariable* FindConsoleVariable(const TCHAR* Name, bool bTrackFrequentCalls) const override
	{
		const auto It = Variables.find(FString(Name).ToLower().Native());
		return It == Variables.end() ? nullptr : It->second.get();
	}
	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help) override
	{
		return Register(Name, FString::FromInt(DefaultValue), Help);
	}
	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help) override
	{
		return Register(Name, FString::SanitizeFloat(DefaultValue), Help);
	}
	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue, const TCHAR* Help) override
	{
		return Register(Name, FString(DefaultValue), Help);
	}

private:
	IConsoleVariable* Register(const TCHAR* Name, const FString& Value, const TCHAR* Help)
	{
		// Indexing adds an empty slot for a new name. A filled slot keeps its value and help:
		// registering "a.b" with 1 and then "A.B" with 5 returns the same variable, still reading
		// 1.
		auto& Slot = Variables[FString(Name).ToLower().Native()];
		if (!Slot) Slot = std::make_unique<FConsoleVariable>(Value, FString(Help ? Help : TEXT("")));
		return Slot.get();
	}

	// The map owns the variables; callers receive plain pointers and must not delete them.
	std::map<std::u16string, std::unique_ptr<FConsoleVariable>> Variables;
};
}

IConsoleManager& IConsoleManager::Get()
{
	static FConsoleManagerImpl Manager;
	return Manager;
}
