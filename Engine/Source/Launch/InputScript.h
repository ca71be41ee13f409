// Scripted input: lines "FRAME press KEY" (down this frame, up the next), "FRAME down KEY",
// "FRAME up KEY", "FRAME axis KEY VALUE" and "FRAME quit"; frame 0 is the first tick after
// BeginPlay and frames run up to 2147483647. Blank lines and lines starting with '#' are skipped.
#pragma once

#include "InputCoreTypes.h"

#include <map>
#include <string>
#include <vector>

struct FScriptedInput
{
	enum class EAction
	{
		Down,
		Up,
		Axis,
		Quit,
	};
	EAction Action = EAction::Down;
	FKey Key;
	float Value = 0.0f;
};

class FInputScript
{
public:
	// False with a one-line Error naming the line for anything malformed.
	bool Parse(const std::string& Text, std::string& Error);
	bool LoadFile(const FString& Path, std::string& Error);
	// The inputs of that frame, in the script's order ("press" releases come first).
	const std::vector<FScriptedInput>& EventsFor(int64 Frame) const;
	bool IsEmpty() const { return Frames.empty(); }

private:
	std::map<int64, std::vector<FScriptedInput>> Frames;
};
