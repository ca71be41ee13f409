// Engine log lines go to standard error, one line each.
#pragma once

#include "Containers/UnrealString.h"

namespace ELogVerbosity
{
enum Type
{
	Fatal,
	Error,
	Warning,
	Display,
	Log,
	Verbose,
	VeryVerbose,
};
}

struct FLogCategoryBase
{
	const char* Name;
};

void TervalonLogLine(const char* Category, ELogVerbosity::Type Verbosity, const FString& Text);

// Default and Compile are accepted but unused, so they filter nothing.
#define DECLARE_LOG_CATEGORY_EXTERN(Name, Default, Compile) extern FLogCategoryBase Name;
#define DEFINE_LOG_CATEGORY(Name) FLogCategoryBase Name{#Name};
#define DEFINE_LOG_CATEGORY_STATIC(Name, Default, Compile) static FLogCategoryBase Name{#Name};
// Verbosity is pasted after ELogVerbosity::, so callers write a bare Warning. The text is
// formatted before the call at any verbosity, and ## drops the comma when no arguments follow
// Format.
#define UE_LOG(Category, Verbosity, Format, ...) \
	TervalonLogLine(Category.Name, ELogVerbosity::Verbosity, FString::Printf(Format, ##__VA_ARGS__))

DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All)
DECLARE_LOG_CATEGORY_EXTERN(LogEngine, Log, All)
