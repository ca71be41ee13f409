// Writes the seed corpus of every fuzz target with the game's and the engine's own writers:
// `FuzzMakeSeeds Fuzz/Corpus`. The corpus is committed; run this again when a format changes.
// The relief save writer writes only the newest version, so the older versions are that save
// with the fields the version lacks taken off and the checksum line made again.
#include "FuzzFile.h"
#include "SavedRelief.h"
#include "SettingsKeys.h"

#include "SampleReliefs.h"

#include "HarbourCheckpoint.h"
#include "HarbourOrders.h"
#include "HarbourReliefSave.h"

#include "ImageUtils.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Guid.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>

namespace
{
namespace fs = std::filesystem;
using namespace Tervalon::Harbour;

// main sets this before it calls the first writer, because Seed builds its paths on it.
fs::path Corpus;

// Makes the target's folder along the way, so the caller can write to the returned path at once. A
// folder that cannot be made throws and ends the run.
fs::path Seed(const std::string& target, const std::string& name)
{
	fs::create_directories(Corpus / target);
	return Corpus / target / name;
}

void WriteSeed(const std::string& target, const std::string& name, std::string_view bytes)
{
	FuzzFile::WriteWhole(Seed(target, name), bytes);
}

void Checkpoints()
{
	// Stops 0 to 3 are the full range the Checkpoint target accepts from a successful read.
	for (int stop = 0; stop <= 3; ++stop)
	{
		const fs::path file = Seed("Checkpoint", "stop" + std::to_string(stop) + ".sav");
		SaveCheckpoint(file, file.string() + ".tmp", stop);
	}
}

// The newest save cut down to the fields of an older version, with its checksum line again.
std::string OlderVersion(const std::string& newest, int version)
{
	// Keeps the first line without its line feed; the old checksum line is left behind because it
	// belongs to the uncut text.
	std::string line = newest.substr(0, newest.find('\n'));
	// Each round cuts at the last space, so one field goes per version step: version 2 takes two
	// rounds (4, 3) and loses the last two fields, while version 4 loses none.
	for (int dropped = 4; dropped > version; --dropped)
	{
		line.erase(line.rfind(' '));
	}
	// The version is the fifth character, so TVHR4 becomes TVHR2. This holds for one-digit
	// versions only.
	line[4] = static_cast<char>('0' + version);
	return WithCrc(line + '\n');
}

void ReliefSaves()
{
	Relief fresh;
	const Relief shift = MidShift();
	Relief rescue = shift;
	rescue.Phase = Relief::FestivalRescue;
	const fs::path scratch = FuzzFile::Folder() / "scratch.sav";
	WriteSeed("ReliefSave", "fresh-v4.sav", SavedRelief(fresh, scratch));
	WriteSeed("ReliefSave", "rescue-v4.sav", SavedRelief(rescue, scratch));
	const std::string shiftSave = SavedRelief(shift, scratch);
	for (int version = 1; version <= 4; ++version)
	{
		WriteSeed("ReliefSave", "shift-v" + std::to_string(version) + ".sav", OlderVersion(shiftSave, version));
	}
}

void RouteFiles()
{
	// The seed name carries only the route's length, here 3, 2 and 12. Two routes of equal length
	// would overwrite each other.
	for (const std::vector<int>& route : {std::vector<int>{0, 1, 2}, std::vector<int>{2, 0}, std::vector<int>{0, 1, 0, 2, 1, 2, 0, 2, 1, 0, 1, 2}})
	{
		WriteSeed("ReliefRoute", "route" + std::to_string(route.size()) + ".json", WriteReliefRoute(route) + '\n');
	}
	WriteSeed("ReliefRoute", "spaced.json", " [ 1 ,\t2 ]\r\n");
}

void OrderShares()
{
	const auto share = [](const std::string& name, std::int64_t period, std::uint64_t unit, std::int64_t count)
	{
		const fs::path file = Seed("OrderShare", name);
		WriteOrderShare(file, file.string() + ".tmp", period, unit, count);
	};
	// The period 20000 is the one the OrderShare target reads with.
	share("peer.json", 20000, 5, 12);
	// The highest unit id below the limit, with the largest count the target allows for one share.
	share("largest.json", 20000, Relief::UnitIdLimit - 1, 100000000);
	// 4711 is the target's own unit, so this seed is a share that carries the reader's own id.
	share("own.json", 20000, 4711, 3);
	WriteSeed("OrderShare", "spaced.json", "\t[ 1 ,20000,\r\n 9 , 0 ]\n");
}

std::string EnginePng(int32 width, int32 height)
{
	TArray<FColor> colours;
	for (int32 i = 0; i < width * height; ++i)
	{
		// The uint8 casts wrap, so red at pixel 7 is 259 - 256 = 3. Blue stays in range, as the
		// largest image here has 256 pixels. Alpha alternates between 128 and 255, which puts
		// half-transparent pixels in the seeds.
		colours.Add(FColor(uint8(i * 37), uint8(i * 11), uint8(255 - i), uint8(i % 2 ? 255 : 128)));
	}
	TArray<uint8> png;
	FImageUtils::PNGCompressImageArray(width, height, colours, png);
	// PNG data contains zero bytes, so the length is passed along instead of stopping at the first
	// zero.
	return std::string(reinterpret_cast<const char*>(png.GetData()), static_cast<std::size_t>(png.Num()));
}

void Pngs()
{
	for (const auto& [width, height] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{16, 16}})
	{
		const std::string name = std::to_string(width) + "x" + std::to_string(height) + ".png";
		// The same image seeds two targets: the texture import and the postcard check.
		WriteSeed("PngImport", name, EnginePng(width, height));
		WriteSeed("Postcard", name, EnginePng(width, height));
	}
}

void Settings()
{
	const FString file(Seed("SettingsIni", "GameUserSettings.ini").string());
	FConfigCacheIni config;
	config.LoadFile(file);
	// One value for each of SettingsKeys, in its order; a bool key takes value != 0.
	constexpr int32 values[] = {115, 0, 1, 1, 2, 7, 3, 4, 0, 1};
	// Values and keys are matched by position, so a key added without a value here stops the
	// build.
	static_assert(std::size(values) == std::size(SettingsKeys));
	for (std::size_t i = 0; i < std::size(values); ++i)
	{
		if (SettingsKeys[i].bIsBool)
		{
			config.SetBool(SettingsSection, SettingsKeys[i].Name, values[i] != 0, file);
		}
		else
		{
			config.SetInt(SettingsSection, SettingsKeys[i].Name, values[i], file);
		}
	}
	config.SetString(TEXT("ScalabilityGroups"), TEXT("sg.ShadowQuality"), TEXT("1"), file);
	config.Flush(false, file);
	// Written by hand for forms a person may type: spaces around the equals sign, a plus sign, a
	// quoted number, a word for a switch, both comment signs, CRLF line ends and a foreign
	// section.
	WriteSeed("SettingsIni", "hand-edited.ini",
			  "; edited by hand\r\n[Tervalon.Harbour]\r\nHudPercent = +90\r\nSound=off\r\nCamera=\"1\"\r\n\r\n# more\r\n[Other]\r\n+Key=Value\r\n");
}

void Levels()
{
	// Covers nested components, tags, materials and hidden parts. The last actor gives its
	// location as a string where the others give three numbers, so the corpus also has a value of
	// the wrong type.
	WriteSeed("Level", "small.json", R"({"environment": {"skyColor": [0.4, 0.6, 0.9], "waterColor": [0.1, 0.2, 0.3], "waterLevel": -40},
 "actors": [
  {"class": "Actor", "name": "Pier", "tags": ["HarbourStop0", "Dock"], "location": [10, 20, 30], "rotation": [0, 90, 0],
   "scale": [2, 2, 2], "hidden": true,
   "components": [{"type": "StaticMesh", "name": "Deck", "mesh": "/Game/Harbour/Pier.Pier", "materials": {"Wood": "/Game/Harbour/Wood.Wood"}, "location": [5, 0, 0], "visible": false},
                  {"type": "DirectionalLight", "intensity": 3}]},
  {"class": "PlayerStart", "location": [1, 2, 3]},
  {"class": "SkyLight", "components": [{"type": "SkyLight", "intensity": 0.5}]},
  {"class": "DirectionalLight", "rotation": [-45, 0, 0], "components": [{"type": "DirectionalLight", "color": [1, 0.9, 0.8]}]},
  {"class": "StaticMeshActor", "location": "here", "tags": ["Dock"]}
 ]}
)");
}

void InputScripts()
{
	// Frame 2 holds two events, and -1 is the lowest axis value the target accepts. The frames
	// from 120 on lie past the 64 that the target looks through.
	WriteSeed("InputScript", "route.txt", "# fly to the first stop\n0 press Enter\n2 down W\n2 axis Gamepad_LeftY 0.75\n120 up W\n121 axis Gamepad_LeftX -1\n300 quit\n");
	// Starts with an empty line and mixes both kinds of line end.
	WriteSeed("InputScript", "menu.txt", "\n0 press Down\n1 press SpaceBar\r\n5 press Escape\n9 quit\n");
}

void QaRequests()
{
	// A new GUID is drawn on each run, so these two seeds change whenever the corpus is made
	// again. The Digits format has 32 hexadecimal digits without hyphens, and no line feed may
	// follow, as the target takes a request of exactly 32 bytes.
	const std::string digits = ToUtf8(FGuid::NewGuid().ToString(EGuidFormats::Digits));
	WriteSeed("QaRequest", "upper.request", digits);
	std::string lower = digits;
	for (char& c : lower)
	{
		// tolower is undefined for negative values other than EOF, hence the cast through unsigned
		// char.
		c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	}
	WriteSeed("QaRequest", "lower.request", lower);
}
} // namespace

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: FuzzMakeSeeds CORPUS_FOLDER\n");
		return 2;
	}
	Corpus = argv[1];
	Checkpoints();
	ReliefSaves();
	RouteFiles();
	OrderShares();
	Pngs();
	Settings();
	Levels();
	InputScripts();
	QaRequests();
	return 0;
}
