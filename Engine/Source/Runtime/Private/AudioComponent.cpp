/*
 * Runs the playback clock and volume fades of audio components; no samples are mixed here. Each
 * component joins a shared list when constructed and leaves it when destroyed, so other code can
 * visit them all. Play resets clock and fade, AdvanceAudio moves both on by the frame time, and
 * Stop ends playback. The fading methods share StartFade, whose running value GetEffectiveVolume
 * multiplies in.
 */
#include "Components/AudioComponent.h"

#include "Sound/SoundBase.h"

namespace
{
TArray<UAudioComponent*>& AllAudio()
{
	// Built on first use, so it exists even for a component constructed during static
	// initialization. It holds the pointers without owning them.
	static TArray<UAudioComponent*> Components;
	return Components;
}
}

UAudioComponent::UAudioComponent()
{
	AllAudio().Add(this);
}

UAudioComponent::~UAudioComponent()
{
	AllAudio().RemoveSingle(this);
}

const TArray<UAudioComponent*>& UAudioComponent::GetAllAudioComponents()
{
	return AllAudio();
}

void UAudioComponent::SetSound(USoundBase* NewSound)
{
	const bool bWasPlaying = bPlaying;
	Sound = NewSound;
	// A swap during playback starts the new sound from its beginning and drops any fade or pause;
	// with a null sound, Play just clears bPlaying.
	if (bWasPlaying) Play(0.0f);
}

USoundBase* UAudioComponent::GetSound() const
{
	return Sound.Get();
}

bool UAudioComponent::IsLooping() const
{
	const USoundBase* Current = Sound.Get();
	return Current && Current->IsLooping();
}

void UAudioComponent::Play(float StartTime)
{
	if (IsGarbage() || !Sound)
	{
		bPlaying = false;
		return;
	}
	bPlaying = true;
	bHasPlayed = true;
	bPaused = false;
	PlaybackSeconds = std::max(0.0f, StartTime);
	FadeVolume = 1.0f;
	FadeDuration = 0.0f;
	bStopWhenFadeEnds = false;
	bIsActive = true;
	const float Duration = Sound->GetDuration();
	// Starting a 3 second sound at second 5 stops it at once, though bHasPlayed stays set. A
	// length of 0 is not treated as an end.
	if (!IsLooping() && Duration > 0.0f && PlaybackSeconds >= Duration) Stop();
}

void UAudioComponent::Stop()
{
	bPlaying = false;
	bStopWhenFadeEnds = false;
	bIsActive = false;
}

void UAudioComponent::StartFade(float Duration, float From, float To, bool bStopAtEnd)
{
	FadeFrom = From;
	FadeTo = To;
	FadeElapsed = 0.0f;
	FadeDuration = std::max(0.0f, Duration);
	bStopWhenFadeEnds = bStopAtEnd;
	// A fade without length jumps to its target.
	if (FadeDuration <= 0.0f)
	{
		FadeVolume = To;
		if (bStopAtEnd) Stop();
		return;
	}
	FadeVolume = From;
}

void UAudioComponent::FadeIn(float FadeInDuration, float FadeVolumeLevel, float StartTime, const EAudioFaderCurve)
{
	// Play must come first, because it resets the fade state that StartFade fills in.
	Play(StartTime);
	if (bPlaying) StartFade(FadeInDuration, 0.0f, FadeVolumeLevel, false);
}

void UAudioComponent::FadeOut(float FadeOutDuration, float FadeVolumeLevel, const EAudioFaderCurve)
{
	if (!bPlaying) return;
	// Starting from the current FadeVolume avoids a jump: a fade interrupted at 0.4 goes on from
	// 0.4.
	StartFade(FadeOutDuration, FadeVolume, FadeVolumeLevel, true);
}

void UAudioComponent::AdjustVolume(float AdjustVolumeDuration, float AdjustVolumeLevel, const EAudioFaderCurve)
{
	if (!bPlaying) return;
	StartFade(AdjustVolumeDuration, FadeVolume, AdjustVolumeLevel, false);
}

void UAudioComponent::Activate(bool bReset)
{
	if (!bPlaying || bReset) Play(0.0f);
}

void UAudioComponent::Deactivate()
{
	Stop();
}

void UAudioComponent::DestroyComponent(bool bPromoteChildren)
{
	Stop();
	USceneComponent::DestroyComponent(bPromoteChildren);
}

void UAudioComponent::AdvanceAudio(float DeltaSeconds)
{
	if (!bPlaying || bPaused || !std::isfinite(DeltaSeconds) || DeltaSeconds <= 0.0f) return;
	if (FadeDuration > 0.0f && FadeElapsed < FadeDuration)
	{
		// Capping the elapsed time makes the fade land exactly on FadeTo. Going from 1 to 0 over 2
		// seconds, the volume is 0.75 after half a second.
		FadeElapsed = std::min(FadeDuration, FadeElapsed + DeltaSeconds);
		FadeVolume = FadeFrom + (FadeTo - FadeFrom) * (FadeElapsed / FadeDuration);
		if (FadeElapsed >= FadeDuration && bStopWhenFadeEnds)
		{
			Stop();
			return;
		}
	}
	const USoundBase* Current = Sound.Get();
	if (!Current)
	{
		Stop();
		return;
	}
	// A negative pitch counts as 0, so the clock holds still instead of running backwards.
	PlaybackSeconds += static_cast<double>(DeltaSeconds) * std::max(0.0f, PitchMultiplier * Current->Pitch);
	const double Duration = Current->GetDuration();
	if (Duration <= 0.0) return;
	// The remainder keeps the overshoot: 3.1 seconds into a 3 second loop becomes 0.1.
	if (Current->IsLooping()) PlaybackSeconds = std::fmod(PlaybackSeconds, Duration);
	else if (PlaybackSeconds >= Duration) Stop();
}

float UAudioComponent::GetEffectiveVolume() const
{
	const USoundBase* Current = Sound.Get();
	return Current ? std::max(0.0f, Current->Volume * VolumeMultiplier * FadeVolume) : 0.0f;
}
