// Loading a settings file into the ini cache: one section of N keys, and N sections of one
// key each. The keys/s counter stays about flat as N grows: reading is linear.
#include "Misc/ConfigCacheIni.h"
#include "PrivateFolder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace
{
std::string OneSection(int64_t Keys)
{
	std::string Text = "[Tervalon.Harbour]\n";
	for (int64_t Key = 0; Key < Keys; ++Key) Text += "k" + std::to_string(Key) + "=" + std::to_string(Key) + "\n";
	return Text;
}

std::string ManySections(int64_t Sections)
{
	std::string Text;
	for (int64_t Section = 0; Section < Sections; ++Section) Text += "[s" + std::to_string(Section) + "]\nk=1\n";
	return Text;
}

void LoadIni(benchmark::State& State, std::string (*Make)(int64_t))
{
	PrivateFolder Folder;
	const std::string Path = (Folder.Path() / "GameUserSettings.ini").string();
	std::ofstream(Path, std::ios::binary) << Make(State.range(0));
	const FString File(Path);
	for (auto _ : State)
	{
		FConfigCacheIni Config;
		benchmark::DoNotOptimize(Config.LoadFile(File));
	}
	State.counters["keys/s"] = benchmark::Counter(static_cast<double>(State.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

void LoadIniOneSection(benchmark::State& State) { LoadIni(State, OneSection); }
void LoadIniManySections(benchmark::State& State) { LoadIni(State, ManySections); }
}

BENCHMARK(LoadIniOneSection)->RangeMultiplier(4)->Range(1250, 80000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadIniManySections)->RangeMultiplier(4)->Range(1250, 80000)->Unit(benchmark::kMillisecond);
