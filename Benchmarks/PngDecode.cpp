// Decoding a 4096 x 4096 RGBA PNG (64 MiB of pixels), as opening a large postcard does: the
// engine's row-by-row decoder beside libpng's simplified reader filling a buffer reserved at
// once, the way import worked before it read row by row. Argument 0 is a noisy picture (the
// file is about as large as its pixels, so the decoder reserves the image at once), 1 a smooth
// one that compresses a hundredfold (the buffer grows by doubling as rows arrive).
#include "ImageUtils.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <random>
#include <vector>

namespace
{
TArray<uint8> LargePng(bool bSmooth)
{
	constexpr int32 Side = 4096;
	std::vector<png_byte> Pixels(size_t(Side) * Side * 4);
	std::mt19937 Noise(7);
	for (size_t At = 0; At < Pixels.size(); ++At) Pixels[At] = static_cast<png_byte>(bSmooth ? (At * 2654435761u) >> 13 : Noise());
	png_image Image{};
	Image.version = PNG_IMAGE_VERSION;
	Image.width = Side;
	Image.height = Side;
	Image.format = PNG_FORMAT_RGBA;
	png_alloc_size_t Size = 0;
	png_image_write_to_memory(&Image, nullptr, &Size, 0, Pixels.data(), 0, nullptr);
	TArray<uint8> File;
	File.SetNumUninitialized(static_cast<int32>(Size));
	png_image_write_to_memory(&Image, File.GetData(), &Size, 0, Pixels.data(), 0, nullptr);
	File.SetNum(static_cast<int32>(Size));
	return File;
}

void DecodeRowByRow(benchmark::State& State)
{
	const TArray<uint8> File = LargePng(State.range(0) != 0);
	for (auto _ : State)
	{
		int32 Width = 0, Height = 0;
		TArray<uint8> Rgba;
		benchmark::DoNotOptimize(FImageUtils::DecodePNG(File, Width, Height, Rgba));
	}
	State.SetBytesProcessed(State.iterations() * 4096 * 4096 * 4);
	State.counters["file MiB"] = static_cast<double>(File.Num()) / (1024 * 1024);
}

void DecodeSimplifiedIntoOneBuffer(benchmark::State& State)
{
	const TArray<uint8> File = LargePng(State.range(0) != 0);
	for (auto _ : State)
	{
		png_image Image{};
		Image.version = PNG_IMAGE_VERSION;
		png_image_begin_read_from_memory(&Image, File.GetData(), static_cast<size_t>(File.Num()));
		Image.format = PNG_FORMAT_RGBA;
		TArray<uint8> Rgba;
		Rgba.SetNumUninitialized(static_cast<int32>(PNG_IMAGE_SIZE(Image)));
		benchmark::DoNotOptimize(png_image_finish_read(&Image, nullptr, Rgba.GetData(), 0, nullptr));
	}
	State.SetBytesProcessed(State.iterations() * 4096 * 4096 * 4);
	State.counters["file MiB"] = static_cast<double>(File.Num()) / (1024 * 1024);
}
}

BENCHMARK(DecodeRowByRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeSimplifiedIntoOneBuffer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
