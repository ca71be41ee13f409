// A playing sound, kept on the game clock: play state, position, volume with fades.
// The audio device only renders this state, so headless runs behave like windowed ones.
#pragma once

#include "Components/SceneComponent.h"

class USoundBase;

UCLASS()
class UAudioComponent : public USceneComponent
{
	TERVALON_ENGINE_BODY()

public:
	UAudioComponent();
	explicit UAudioComponent(const FObjectInitializer&) : UAudioComponent() {}
	virtual ~UAudioComponent() override;

	void SetSound(USoundBase* NewSound);
	USoundBase* GetSound() const;
	virtual void Play(float StartTime = 0.0f);
	virtual void Stop();
	bool IsPlaying() const { return bPlaying; }
	// True once Play has started a sound; an auto-destroy component is freed only after that.
	bool HasPlayed() const { return bHasPlayed; }
	// Starts playing at StartTime, rising from silence to FadeVolumeLevel over FadeInDuration.
	virtual void FadeIn(float FadeInDuration, float FadeVolumeLevel = 1.0f, float StartTime = 0.0f,
		const EAudioFaderCurve FadeCurve = EAudioFaderCurve::Linear);
	// Falls to FadeVolumeLevel over FadeOutDuration, then stops.
	virtual void FadeOut(float FadeOutDuration, float FadeVolumeLevel, const EAudioFaderCurve FadeCurve = EAudioFaderCurve::Linear);
	// Moves the fade volume to AdjustVolumeLevel over AdjustVolumeDuration, keeping on playing.
	virtual void AdjustVolume(float AdjustVolumeDuration, float AdjustVolumeLevel,
		const EAudioFaderCurve FadeCurve = EAudioFaderCurve::Linear);
	void SetVolumeMultiplier(float NewVolumeMultiplier) { VolumeMultiplier = NewVolumeMultiplier; }
	void SetPitchMultiplier(float NewPitchMultiplier) { PitchMultiplier = NewPitchMultiplier; }
	void SetPaused(bool bPause) { bPaused = bPause; }
	bool IsPaused() const { return bPaused; }
	virtual void Activate(bool bReset = false) override;
	virtual void Deactivate() override;
	virtual void DestroyComponent(bool bPromoteChildren = false) override;

	// Advances the play position and the fade by DeltaSeconds of game time; a sound that
	// reaches its end (not looping) or a finished fade-out stops.
	void AdvanceAudio(float DeltaSeconds);
	// Volume the device plays at: sound volume × VolumeMultiplier × fade.
	float GetEffectiveVolume() const;
	float GetFadeVolume() const { return FadeVolume; }
	double GetPlaybackSeconds() const { return PlaybackSeconds; }
	bool IsLooping() const;
	// Every live audio component, for the device.
	static const TArray<UAudioComponent*>& GetAllAudioComponents();

	uint8 bAllowSpatialization : 1 = true;
	uint8 bAutoDestroy : 1 = false;
	uint8 bIsUISound : 1 = false;
	uint8 bStopWhenOwnerDestroyed : 1 = true;
	float VolumeMultiplier = 1.0f;
	float PitchMultiplier = 1.0f;

private:
	void StartFade(float Duration, float From, float To, bool bStopAtEnd);

	UPROPERTY()
	TObjectPtr<USoundBase> Sound;
	bool bPlaying = false;
	bool bHasPlayed = false;
	bool bPaused = false;
	double PlaybackSeconds = 0.0;
	float FadeVolume = 1.0f;
	float FadeFrom = 1.0f;
	float FadeTo = 1.0f;
	float FadeDuration = 0.0f;
	float FadeElapsed = 0.0f;
	bool bStopWhenFadeEnds = false;
};
