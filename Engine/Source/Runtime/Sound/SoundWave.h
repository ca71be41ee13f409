#pragma once

#include "Sound/SoundBase.h"

// 16-bit PCM read from a ".wav" file (mono or stereo, interleaved).
UCLASS()
class USoundWave : public USoundBase
{
	TERVALON_ENGINE_BODY()

public:
	USoundWave() = default;
	explicit USoundWave(const FObjectInitializer&) {}

	void SetPcm(int32 InSampleRate, int32 InChannels, TArray<int16>&& InSamples);
	const TArray<int16>& GetSamples() const { return Samples; }
	int32 GetSampleRate() const { return SampleRate; }
	int32 NumChannels = 1;

private:
	int32 SampleRate = 44100;
	TArray<int16> Samples;
};
