/*
 * Reads the switches from the command line into a fresh set of defaults. Absent switches keep
 * their default, and the first malformed value ends the parse with a message. The small readers
 * above the main function share that rule: true means absent or valid, false means Error is set.
 */
#include "LaunchOptions.h"

#include "Misc/Parse.h"

#include <charconv>
#include <cmath>

namespace
{
bool ParseInteger(const FString& Text, int64& Out)
{
	const std::string Utf8 = ToUtf8(Text);
	const auto Result = std::from_chars(Utf8.data(), Utf8.data() + Utf8.size(), Out);
	return !Utf8.empty() && Result.ec == std::errc() && Result.ptr == Utf8.data() + Utf8.size();
}

bool ParseReal(const FString& Text, double& Out)
{
	const std::string Utf8 = ToUtf8(Text);
	const auto Result = std::from_chars(Utf8.data(), Utf8.data() + Utf8.size(), Out);
	return !Utf8.empty() && Result.ec == std::errc() && Result.ptr == Utf8.data() + Utf8.size() && std::isfinite(Out);
}

bool ReadSize(const TCHAR* Line, const TCHAR* Key, int32& Out, std::string& Error)
{
	FString Text;
	if (!FParse::Value(Line, Key, Text)) return true;
	int64 Value = 0;
	if (!ParseInteger(Text, Value) || Value < 1 || Value > 16384)
	{
		// Key carries its own equals sign, so the message reads "-ResX= needs ...".
		Error = "-" + ToUtf8(FString(Key)) + " needs a whole number of pixels from 1 to 16384, not \"" + ToUtf8(Text) + "\"";
		return false;
	}
	// The range check ran on the 64-bit value, so 4294967297 is refused instead of wrapping to 1
	// here.
	Out = static_cast<int32>(Value);
	return true;
}

bool ReadPath(const TCHAR* Line, const TCHAR* Key, FString& Out, std::string& Error)
{
	if (!FParse::Value(Line, Key, Out)) return true;
	if (Out.IsEmpty())
	{
		Error = "-" + ToUtf8(FString(Key)) + " needs a path";
		return false;
	}
	return true;
}
}

bool ParseLaunchOptions(const TCHAR* Line, FLaunchOptions& Out, std::string& Error)
{
	Out = FLaunchOptions();
	Out.bNullRHI = FParse::Param(Line, TEXT("NullRHI"));
	Out.bRenderOffscreen = FParse::Param(Line, TEXT("RenderOffscreen"));
	if (!ReadSize(Line, TEXT("ResX="), Out.ResX, Error) || !ReadSize(Line, TEXT("ResY="), Out.ResY, Error)) return false;
	FString Text;
	if (FParse::Value(Line, TEXT("FixedDeltaTime="), Text))
	{
		double Seconds = 0.0;
		// Zero is refused as well as negative values, so a fixed step always moves time forward.
		if (!ParseReal(Text, Seconds) || Seconds <= 0.0 || Seconds > 10.0)
		{
			Error = "-FixedDeltaTime= needs seconds above 0 and at most 10, not \"" + ToUtf8(Text) + "\"";
			return false;
		}
		Out.FixedDeltaTime = Seconds;
	}
	if (FParse::Value(Line, TEXT("ExitAfterFrames="), Text))
	{
		int64 Frames = 0;
		// Zero is accepted and stays distinct from an absent switch, which leaves the optional
		// empty.
		if (!ParseInteger(Text, Frames) || Frames < 0)
		{
			Error = "-ExitAfterFrames= needs a whole number of frames, not \"" + ToUtf8(Text) + "\"";
			return false;
		}
		Out.ExitAfterFrames = Frames;
	}
	// The chain stops at the first failure, so Error describes that switch.
	return ReadPath(Line, TEXT("InputScript="), Out.InputScript, Error) && ReadPath(Line, TEXT("HudLog="), Out.HudLog, Error)
		&& ReadPath(Line, TEXT("Culture="), Out.Culture, Error) && ReadPath(Line, TEXT("SavedDir="), Out.SavedDir, Error)
		&& ReadPath(Line, TEXT("ProjectDir="), Out.ProjectDir, Error);
}
