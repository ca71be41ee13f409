// One ini file held in memory: sections and keys in the order they were first seen, as they
// are written back, with an index beside each list so that reading a file of many keys
// stays linear. Section names match exactly; key names match in any ASCII case, and a key
// set again keeps its first spelling and place.
#pragma once

#include "CoreMinimal.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class FConfigFile
{
public:
	struct FSection
	{
		FString Name;
		std::vector<std::pair<FString, FString>> Keys;

		const FString* Find(const TCHAR* Key) const;
		// True when the section changed (a new key or a different value).
		bool Set(const TCHAR* Key, const FString& Value);
		bool Remove(const TCHAR* Key);

	private:
		void IndexFrom(size_t First);

		// Folded key name -> its position in Keys.
		std::unordered_map<std::u16string, size_t> Positions;
	};

	bool bDirty = false;

	const FString* Find(const TCHAR* Section, const TCHAR* Key) const;
	void Set(const TCHAR* Section, const TCHAR* Key, const FString& Value);
	bool Remove(const TCHAR* Section, const TCHAR* Key);
	FSection* FindSection(const TCHAR* Section);
	const FSection* FindSection(const TCHAR* Section) const;
	FString ToText() const;

private:
	std::vector<FSection> Sections;
	// Section name -> its position in Sections.
	std::unordered_map<std::u16string, size_t> SectionPositions;
};
