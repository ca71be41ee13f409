// Small pieces of the core value types: name hashing, colours, random numbers, logging.
#include "CoreMinimal.h"

#include <cstdio>
#include <random>

// Hashes the text form, so two names with the same text get the same hash.
uint32 GetTypeHash(const FName& Name)
{
	return GetTypeHash(Name.ToString());
}

const FLinearColor FLinearColor::White(1.0f, 1.0f, 1.0f, 1.0f);
const FLinearColor FLinearColor::Gray(0.5f, 0.5f, 0.5f, 1.0f);
const FLinearColor FLinearColor::Black(0.0f, 0.0f, 0.0f, 1.0f);
const FLinearColor FLinearColor::Transparent(0.0f, 0.0f, 0.0f, 0.0f);
const FLinearColor FLinearColor::Red(1.0f, 0.0f, 0.0f, 1.0f);
const FLinearColor FLinearColor::Green(0.0f, 1.0f, 0.0f, 1.0f);
const FLinearColor FLinearColor::Blue(0.0f, 0.0f, 1.0f, 1.0f);
const FLinearColor FLinearColor::Yellow(1.0f, 1.0f, 0.0f, 1.0f);
const FColor FColor::White(255, 255, 255, 255);
const FColor FColor::Black(0, 0, 0, 255);
const FColor FColor::Transparent(0, 0, 0, 0);
const FColor FColor::Red(255, 0, 0, 255);
const FColor FColor::Green(0, 255, 0, 255);
const FColor FColor::Blue(0, 0, 255, 255);

namespace
{
// Undoes the sRGB curve: a straight segment near black, a power curve above it. Byte 10 (0.0392)
// takes the straight part and gives about 0.003; byte 11 (0.0431) takes the power part.
float SrgbToLinear(uint8 Value)
{
	const float C = Value / 255.0f;
	return C <= 0.04045f ? C / 12.92f : std::pow((C + 0.055f) / 1.055f, 2.4f);
}

uint8 ToByte(float C)
{
	// Scaling by 255.999 before the floor gives the 256 byte values nearly equal shares of the
	// range, while 1.0 still lands on 255 and not 256. An input of 0.5 gives 127.
	return static_cast<uint8>(std::floor(FMath::Clamp(C, 0.0f, 1.0f) * 255.999f));
}

float LinearToSrgb(float C)
{
	C = FMath::Clamp(C, 0.0f, 1.0f);
	return C <= 0.0031308f ? C * 12.92f : 1.055f * std::pow(C, 1.0f / 2.4f) - 0.055f;
}
}

FLinearColor::FLinearColor(const FColor& Color)
	: R(SrgbToLinear(Color.R)), G(SrgbToLinear(Color.G)), B(SrgbToLinear(Color.B)), A(Color.A / 255.0f)
{
}

FColor FLinearColor::ToFColor(bool bSRGB) const
{
	if (bSRGB) return ToFColorSRGB();
	return FColor(ToByte(R), ToByte(G), ToByte(B), ToByte(A));
}

FColor FLinearColor::ToFColorSRGB() const
{
	return FColor(ToByte(LinearToSrgb(R)), ToByte(LinearToSrgb(G)), ToByte(LinearToSrgb(B)), ToByte(A));
}

FLinearColor FLinearColor::LerpUsingHSV(const FLinearColor& From, const FLinearColor& To, float Progress)
{
	return From + (To - From) * Progress;
}

namespace
{
std::mt19937& Random()
{
	// Seeded once, on first use. The random functions below draw from this one engine, so each
	// draw shifts the sequence the others see.
	static std::mt19937 Engine(std::random_device{}());
	return Engine;
}
}

int32 FMath::RandRange(int32 Min, int32 Max)
{
	// Both ends are included. The distribution requires Min <= Max, so an empty or reversed range
	// returns Min without drawing.
	if (Max <= Min) return Min;
	return std::uniform_int_distribution<int32>(Min, Max)(Random());
}

float FMath::FRandRange(float Min, float Max)
{
	return Min + (Max - Min) * FRand();
}

float FMath::FRand()
{
	return std::uniform_real_distribution<float>(0.0f, 1.0f)(Random());
}

int32 FMath::Rand()
{
	return std::uniform_int_distribution<int32>(0, 0x7fff)(Random());
}

FLogCategoryBase LogTemp{"LogTemp"};
FLogCategoryBase LogEngine{"LogEngine"};

void TervalonLogLine(const char* Category, ELogVerbosity::Type Verbosity, const FString& Text)
{
	if (Verbosity > ELogVerbosity::Display) return;
	// Indexed by the enum value itself, so the order here must stay in step with the enum.
	static const char* const Names[] = {"Fatal", "Error", "Warning", "Display"};
	std::fprintf(stderr, "%s: %s: %s\n", Category, Names[Verbosity], ToUtf8(Text).c_str());
}
