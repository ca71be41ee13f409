/*
 * Turns a text script into input events grouped by frame number. LoadFile reads the bytes and
 * hands them to Parse, which splits the text into lines and words, checks them and fills a map
 * that replaces the stored one only when the whole script is good. EventsFor then looks up one
 * frame at a time. Script lines may name frames in any order, since the map sorts them.
 */
#include "InputScript.h"

#include "Misc/FileHelper.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace
{
// Splitting on whitespace also drops the carriage return of a CRLF line, and a blank line gives an
// empty list.
std::vector<std::string> Words(const std::string& Line)
{
	std::vector<std::string> Out;
	std::istringstream Stream(Line);
	std::string Word;
	while (Stream >> Word) Out.push_back(Word);
	return Out;
}

// Frames a script may name; a press also acts on the frame after, which must stay countable.
constexpr int64 LastFrame = 2147483647;

bool ParseFrame(const std::string& Text, int64& Out)
{
	const auto Result = std::from_chars(Text.data(), Text.data() + Text.size(), Out);
	// The end pointer must reach the end of the text, so "12x" fails although 12 was read; a
	// number too big for int64 fails through ec.
	return Result.ec == std::errc() && Result.ptr == Text.data() + Text.size() && Out >= 0 && Out <= LastFrame;
}

bool ParseValue(const std::string& Text, float& Out)
{
	const auto Result = std::from_chars(Text.data(), Text.data() + Text.size(), Out);
	// from_chars accepts "inf" and "nan", hence the finite check.
	return Result.ec == std::errc() && Result.ptr == Text.data() + Text.size() && std::isfinite(Out);
}
}

bool FInputScript::Parse(const std::string& Text, std::string& Error)
{
	std::map<int64, std::vector<FScriptedInput>> Parsed;
	std::istringstream Lines(Text);
	std::string Line;
	int Number = 0;
	while (std::getline(Lines, Line))
	{
		++Number;
		const std::vector<std::string> W = Words(Line);
		if (W.empty() || W[0][0] == '#') continue;
		const auto Fail = [&](const std::string& Why) {
			Error = "input script line " + std::to_string(Number) + ": " + Why + ": \"" + Line + "\"";
			return false;
		};
		int64 Frame = 0;
		if (!ParseFrame(W[0], Frame)) return Fail("the frame must be a whole number from 0 to " + std::to_string(LastFrame));
		if (W.size() < 2) return Fail("an action must follow the frame");
		const std::string& Action = W[1];
		if (Action == "quit")
		{
			if (W.size() != 2) return Fail("quit takes nothing more");
			Parsed[Frame].push_back({FScriptedInput::EAction::Quit, FKey(), 0.0f});
			continue;
		}
		if (Action != "press" && Action != "down" && Action != "up" && Action != "axis") return Fail("unknown action");
		if (W.size() != (Action == "axis" ? 4u : 3u)) return Fail(Action == "axis" ? "axis takes a key and a value" : Action + " takes one key");
		const FKey Key = EKeys::FindByName(FString(W[2]));
		if (Key == EKeys::Invalid) return Fail("unknown key \"" + W[2] + "\"");
		if (Action == "axis")
		{
			float Value = 0.0f;
			if (!ParseValue(W[3], Value) || Value < -1.0f || Value > 1.0f) return Fail("the axis value must be a number from -1 to 1");
			Parsed[Frame].push_back({FScriptedInput::EAction::Axis, Key, Value});
		}
		else if (Action == "up")
		{
			Parsed[Frame].push_back({FScriptedInput::EAction::Up, Key, 0.0f});
		}
		else
		{
			Parsed[Frame].push_back({FScriptedInput::EAction::Down, Key, 0.0f});
			if (Action == "press")
			{
				// The release leads the next frame, so a new press there still counts.
				auto& Next = Parsed[Frame + 1];
				// Order matters when frame 6 already has events: with "6 press A" read before "5
				// press A", appending would give down then up in frame 6, and the new press would
				// be lost.
				Next.insert(Next.begin(), {FScriptedInput::EAction::Up, Key, 0.0f});
			}
		}
	}
	// Reached only without an error, so a refused script leaves the earlier events in place.
	Frames = std::move(Parsed);
	return true;
}

bool FInputScript::LoadFile(const FString& Path, std::string& Error)
{
	TArray<uint8> Bytes;
	if (!FFileHelper::LoadFileToArray(Bytes, *Path))
	{
		Error = "cannot read the input script " + ToUtf8(Path);
		return false;
	}
	return Parse(std::string(reinterpret_cast<const char*>(Bytes.GetData()), static_cast<std::size_t>(Bytes.Num())), Error);
}

const std::vector<FScriptedInput>& FInputScript::EventsFor(int64 Frame) const
{
	// A shared empty list lets a frame without events return a reference too.
	static const std::vector<FScriptedInput> None;
	const auto It = Frames.find(Frame);
	return It == Frames.end() ? None : It->second;
}
