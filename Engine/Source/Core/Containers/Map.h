// TMap and TSet over the standard hashed containers.
#pragma once

#include "Containers/Array.h"

#include <unordered_map>
#include <unordered_set>

// Gives std::unordered_map and std::unordered_set the engine's method names and int32 counts.
// Find, FindRef and Contains look a key up without inserting, while FindOrAdd and the index
// operator create a missing entry. Both containers need std::hash and == for the key type, and
// their iteration order is unspecified.
template <typename K, typename V>
class TMap
{
public:
	V& Add(const K& Key, const V& Value) { return Items[Key] = Value; }
	// An existing value is kept, unlike in the two-argument Add, which overwrites it; a new one is
	// value-initialised.
	V& Add(const K& Key) { return Items[Key]; }
	V& FindOrAdd(const K& Key) { return Items[Key]; }
	// The pointer survives later insertions, since unordered_map nodes stay put, but not the
	// removal of its key.
	V* Find(const K& Key) { auto It = Items.find(Key); return It == Items.end() ? nullptr : &It->second; }
	const V* Find(const K& Key) const { auto It = Items.find(Key); return It == Items.end() ? nullptr : &It->second; }
	V FindRef(const K& Key) const { auto It = Items.find(Key); return It == Items.end() ? V() : It->second; }
	bool Contains(const K& Key) const { return Items.count(Key) != 0; }
	int32 Remove(const K& Key) { return static_cast<int32>(Items.erase(Key)); }
	int32 Num() const { return static_cast<int32>(Items.size()); }
	bool IsEmpty() const { return Items.empty(); }
	void Empty() { Items.clear(); }
	void Reset() { Items.clear(); }
	V& operator[](const K& Key) { return Items[Key]; }
	// Out is cleared first, so its earlier contents are lost.
	int32 GetKeys(TArray<K>& Out) const { Out.Reset(); for (const auto& Pair : Items) Out.Add(Pair.first); return Out.Num(); }
	auto begin() { return Items.begin(); }
	auto end() { return Items.end(); }
	auto begin() const { return Items.begin(); }
	auto end() const { return Items.end(); }

private:
	std::unordered_map<K, V> Items;
};

template <typename K>
class TSet
{
public:
	void Add(const K& Key) { Items.insert(Key); }
	bool Contains(const K& Key) const { return Items.count(Key) != 0; }
	int32 Remove(const K& Key) { return static_cast<int32>(Items.erase(Key)); }
	int32 Num() const { return static_cast<int32>(Items.size()); }
	void Empty() { Items.clear(); }
	auto begin() const { return Items.begin(); }
	auto end() const { return Items.end(); }

private:
	std::unordered_set<K> Items;
};
