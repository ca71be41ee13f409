/*
 * Holds one ini file as lists of sections and keys in the order they were first added, with maps
 * from name to list position for lookup. FConfigFile finds or makes the section and hands the key
 * to it, and raises bDirty when a key is added, changed or removed, not when the same value is set
 * again. Each map entry must match its list position, so both change together.
 */
#include "ConfigFile.h"

namespace
{
// Names compare as C strings (up to a first NUL), keys ignoring ASCII case as Stricmp does.
std::u16string SectionName(const TCHAR* Name)
{
	return std::u16string(Name ? Name : u"");
}

std::u16string FoldedKey(const TCHAR* Key)
{
	std::u16string Folded;
	for (const TCHAR* C = Key ? Key : u""; *C; ++C) Folded += FChar::ToLower(*C);
	return Folded;
}

// Reading trims a value and takes one pair of quotes off; a value that would lose something that
// way is written inside quotes, so that it reads back as itself.
FString Quoted(const FString& Value)
{
	// This is the same test reading uses: the three characters "a" are written as ""a"", while a
	// lone quote is no pair and stays bare.
	const bool bQuotes = Value.Len() >= 2 && Value.StartsWith(TEXT("\"")) && Value.EndsWith(TEXT("\""));
	const bool bBlanks = Value.TrimStartAndEnd().Len() != Value.Len();
	return bQuotes || bBlanks ? TEXT("\"") + Value + TEXT("\"") : Value;
}
}

const FString* FConfigFile::FSection::Find(const TCHAR* Key) const
{
	const auto It = Positions.find(FoldedKey(Key));
	return It == Positions.end() ? nullptr : &Keys[It->second].second;
}

bool FConfigFile::FSection::Set(const TCHAR* Key, const FString& Value)
{
	// A new entry takes the position that emplace_back fills next. A key already there keeps its
	// place and first spelling, and only its value is replaced.
	const auto [It, bAdded] = Positions.try_emplace(FoldedKey(Key), Keys.size());
	if (bAdded)
	{
		Keys.emplace_back(FString(Key), Value);
		return true;
	}
	FString& Stored = Keys[It->second].second;
	const bool bChanged = !Stored.Equals(Value);
	Stored = Value;
	return bChanged;
}

bool FConfigFile::FSection::Remove(const TCHAR* Key)
{
	const auto It = Positions.find(FoldedKey(Key));
	if (It == Positions.end()) return false;
	const size_t Position = It->second;
	Positions.erase(It);
	Keys.erase(Keys.begin() + static_cast<std::ptrdiff_t>(Position));
	// The keys after the gap moved down one: removing position 1 of three puts the last key at 1,
	// and its map entry must follow.
	IndexFrom(Position);
	return true;
}

void FConfigFile::FSection::IndexFrom(size_t First)
{
	for (size_t Position = First; Position < Keys.size(); ++Position) Positions[FoldedKey(*Keys[Position].first)] = Position;
}

const FString* FConfigFile::Find(const TCHAR* Section, const TCHAR* Key) const
{
	const FSection* Found = FindSection(Section);
	return Found ? Found->Find(Key) : nullptr;
}

void FConfigFile::Set(const TCHAR* Section, const TCHAR* Key, const FString& Value)
{
	const auto [It, bAdded] = SectionPositions.try_emplace(SectionName(Section), Sections.size());
	if (bAdded) Sections.emplace_back().Name = FString(Section);
	if (Sections[It->second].Set(Key, Value)) bDirty = true;
}

bool FConfigFile::Remove(const TCHAR* Section, const TCHAR* Key)
{
	// A section emptied here stays in the list, so ToText still writes its header.
	FSection* Found = FindSection(Section);
	const bool bRemoved = Found && Found->Remove(Key);
	if (bRemoved) bDirty = true;
	return bRemoved;
}

FConfigFile::FSection* FConfigFile::FindSection(const TCHAR* Section)
{
	const auto It = SectionPositions.find(SectionName(Section));
	return It == SectionPositions.end() ? nullptr : &Sections[It->second];
}

const FConfigFile::FSection* FConfigFile::FindSection(const TCHAR* Section) const
{
	return const_cast<FConfigFile*>(this)->FindSection(Section);
}

FString FConfigFile::ToText() const
{
	FString Text;
	for (const FSection& Section : Sections)
	{
		if (!Text.IsEmpty()) Text += TEXT("\n");
		Text += TEXT("[") + Section.Name + TEXT("]\n");
		for (const auto& Pair : Section.Keys) Text += Pair.first + TEXT("=") + Quoted(Pair.second) + TEXT("\n");
	}
	return Text;
}
