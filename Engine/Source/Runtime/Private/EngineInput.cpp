/*
 * Tracks the state of each key and answers queries about it. BeginFrame has to run before the
 * frame's key events, because it clears the press and release marks and sets the time that KeyDown
 * stores.
 */
#include "Input/EngineInput.h"

FEngineInput& FEngineInput::Get()
{
	static FEngineInput Input;
	return Input;
}

void FEngineInput::BeginFrame(double NowSeconds)
{
	Now = NowSeconds;
	for (auto& [Key, State] : Keys)
	{
		State.bPressed = false;
		State.bReleased = false;
	}
}

void FEngineInput::KeyDown(const FKey& Key)
{
	FKeyState& State = Keys[Key];
	// A repeated KeyDown while held neither counts as a new press nor restarts the hold time.
	if (!State.bDown)
	{
		State.bPressed = true;
		State.DownSince = Now;
	}
	State.bDown = true;
}

void FEngineInput::KeyUp(const FKey& Key)
{
	FKeyState& State = Keys[Key];
	// A press and release within one frame leave both marks set, so a quick tap is not lost.
	if (State.bDown) State.bReleased = true;
	State.bDown = false;
}

void FEngineInput::SetAxis(const FKey& Key, float Value)
{
	Keys[Key].Axis = Value;
}

void FEngineInput::ReleaseAll()
{
	for (auto& [Key, State] : Keys)
	{
		if (State.bDown) State.bReleased = true;
		State.bDown = false;
		State.Axis = 0.0f;
	}
}

const FEngineInput::FKeyState* FEngineInput::Find(const FKey& Key) const
{
	// Uses find because indexing would add an entry for each key asked about.
	const auto It = Keys.find(Key);
	return It == Keys.end() ? nullptr : &It->second;
}

bool FEngineInput::WasJustPressed(const FKey& Key) const
{
	const FKeyState* State = Find(Key);
	return State && State->bPressed;
}

bool FEngineInput::WasJustReleased(const FKey& Key) const
{
	const FKeyState* State = Find(Key);
	return State && State->bReleased;
}

bool FEngineInput::IsDown(const FKey& Key) const
{
	const FKeyState* State = Find(Key);
	return State && State->bDown;
}

float FEngineInput::GetAnalog(const FKey& Key) const
{
	const FKeyState* State = Find(Key);
	if (!State) return 0.0f;
	if (Key.IsAnalog()) return State->Axis;
	return State->bDown ? 1.0f : 0.0f;
}

float FEngineInput::GetTimeDown(const FKey& Key) const
{
	const FKeyState* State = Find(Key);
	// Measured to the last BeginFrame: down since 10.0 with Now at 10.5 gives 0.5.
	return State && State->bDown ? static_cast<float>(Now - State->DownSince) : 0.0f;
}
