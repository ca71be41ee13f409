/*
 * Turns the bytes of a RIFF WAVE file into a USoundWave. One pass over the chunks notes the format
 * fields and where the samples lie, the checks after it accept or refuse them, and the samples are
 * then copied out. A refusal returns null with the reason in Error.
 */
#include "Content/ContentReaders.h"

#include <cstring>

namespace
{
uint32 Read32(const uint8* P)
{
	return uint32(P[0]) | (uint32(P[1]) << 8) | (uint32(P[2]) << 16) | (uint32(P[3]) << 24);
}

uint16 Read16(const uint8* P)
{
	// Bytes are combined low first, so the result does not depend on the host's byte order or on
	// alignment.
	return static_cast<uint16>(P[0] | (P[1] << 8));
}
}

std::unique_ptr<USoundWave> TervalonContent::ReadWav(const TArray<uint8>& Bytes, std::string& Error)
{
	const uint8* Data = Bytes.GetData();
	const std::size_t Size = static_cast<std::size_t>(Bytes.Num());
	if (Size < 12 || std::memcmp(Data, "RIFF", 4) != 0 || std::memcmp(Data + 8, "WAVE", 4) != 0)
	{
		Error = "not a RIFF WAVE file";
		return nullptr;
	}
	int32 Channels = 0, Rate = 0, Bits = 0, Format = 0;
	const uint8* Samples = nullptr;
	std::size_t SampleBytes = 0;
	for (std::size_t At = 12; At + 8 <= Size;)
	{
		const uint32 ChunkSize = Read32(Data + At + 4);
		const std::size_t Body = At + 8;
		// A chunk that claims more than the file holds is cut to the bytes present, so a truncated
		// data chunk still yields samples.
		const std::size_t Available = std::min<std::size_t>(ChunkSize, Size - Body);
		if (std::memcmp(Data + At, "fmt ", 4) == 0 && Available >= 16)
		{
			Format = Read16(Data + Body);
			Channels = Read16(Data + Body + 2);
			Rate = static_cast<int32>(Read32(Data + Body + 4));
			Bits = Read16(Data + Body + 14);
		}
		else if (std::memcmp(Data + At, "data", 4) == 0)
		{
			Samples = Data + Body;
			SampleBytes = Available;
		}
		// Chunks start on even offsets: a 5-byte body at 20 puts the next chunk at 26.
		At = Body + ChunkSize + (ChunkSize & 1);
	}
	// Without a usable "fmt " chunk both values are still 0, so that case ends here too.
	if (Format != 1 || Bits != 16)
	{
		Error = "only 16-bit PCM is read";
		return nullptr;
	}
	if (Channels != 1 && Channels != 2)
	{
		Error = "only mono or stereo is read";
		return nullptr;
	}
	if (Rate != 22050 && Rate != 44100 && Rate != 48000)
	{
		Error = "sample rate must be 22050, 44100 or 48000";
		return nullptr;
	}
	if (!Samples)
	{
		Error = "no data chunk";
		return nullptr;
	}
	// Rounds down to whole frames: 10 bytes of stereo make 2 frames, and the last 2 bytes are
	// dropped.
	const std::size_t Frames = SampleBytes / (2 * static_cast<std::size_t>(Channels));
	TArray<int16> Pcm;
	Pcm.SetNumUninitialized(static_cast<int32>(Frames * Channels));
	for (std::size_t I = 0; I < Frames * Channels; ++I) Pcm[static_cast<int32>(I)] = static_cast<int16>(Read16(Samples + I * 2));
	auto Wave = std::make_unique<USoundWave>();
	Wave->SetPcm(Rate, Channels, std::move(Pcm));
	return Wave;
}
