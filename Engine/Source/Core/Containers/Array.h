// TArray: the engine's growable array, over std::vector.
#pragma once

#include "CoreTypes.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

// Wraps a std::vector so callers work with int32 counts and indices, with INDEX_NONE as the answer
// when an index search fails. The searches build on one another: AddUnique, Contains and
// RemoveSingle go through Find, and FindByPredicate goes through IndexOfByPredicate. Access and
// removal by index do no bounds check of their own, so callers test with IsValidIndex or Num
// first. References, pointers and iterators into the array follow the vector's rules and go stale
// when it reallocates.
template <typename T>
class TArray
{
public:
	using ElementType = T;
	using SizeType = int32;

	TArray() = default;
	// The parameter hides the member of the same name: the outer Items is the field, the one in
	// parentheses is the list.
	TArray(std::initializer_list<T> Items) : Items(Items) {}
	TArray(const T* Data, int32 Count) : Items(Data, Data + Count) {}
	// Converts element by element from U to T. A template is never a copy constructor, so copying
	// an array of the same type still uses the implicit one.
	template <typename U>
	TArray(const TArray<U>& Other) : Items(Other.begin(), Other.end()) {}

	int32 Num() const { return static_cast<int32>(Items.size()); }
	bool IsEmpty() const { return Items.empty(); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	int32 Max() const { return static_cast<int32>(Items.capacity()); }
	// Counts reserved slots, not just used ones, and leaves out memory the elements own
	// themselves.
	SIZE_T GetAllocatedSize() const { return Items.capacity() * sizeof(T); }

	T* GetData() { return Items.data(); }
	const T* GetData() const { return Items.data(); }
	T& operator[](int32 Index) { return Items[Index]; }
	const T& operator[](int32 Index) const { return Items[Index]; }
	// Counts back from the end: with 5 items, Last(1) is Items[3]. FromEnd must be below Num(), so
	// the array must not be empty.
	T& Last(int32 FromEnd = 0) { return Items[Items.size() - 1 - FromEnd]; }
	const T& Last(int32 FromEnd = 0) const { return Items[Items.size() - 1 - FromEnd]; }
	T& Top() { return Last(); }
	const T& Top() const { return Last(); }

	int32 Add(const T& Item) { Items.push_back(Item); return Num() - 1; }
	int32 Add(T&& Item) { Items.push_back(std::move(Item)); return Num() - 1; }
	template <typename... Args>
	int32 Emplace(Args&&... Arguments) { Items.emplace_back(std::forward<Args>(Arguments)...); return Num() - 1; }
	// Returns the new element itself rather than its index; the reference lasts only until the
	// array reallocates.
	template <typename... Args>
	T& Emplace_GetRef(Args&&... Arguments) { return Items.emplace_back(std::forward<Args>(Arguments)...); }
	T& Add_GetRef(const T& Item) { Items.push_back(Item); return Items.back(); }
	int32 AddUnique(const T& Item)
	{
		const int32 Index = Find(Item);
		return Index != INDEX_NONE ? Index : Add(Item);
	}
	// Returns the index of the first new element: with 3 items, AddDefaulted(2) returns 3 and
	// leaves Num() at 5.
	int32 AddDefaulted(int32 Count = 1) { const int32 First = Num(); Items.resize(Items.size() + Count); return First; }
	int32 AddZeroed(int32 Count = 1) { const int32 First = Num(); Items.resize(Items.size() + Count, T()); return First; }
	// The new elements are value-initialised all the same, because vector::resize does so; numbers
	// start at 0.
	int32 AddUninitialized(int32 Count = 1) { return AddDefaulted(Count); }
	void Insert(const T& Item, int32 Index) { Items.insert(Items.begin() + Index, Item); }
	template <typename Range>
	void Append(const Range& Other) { Items.insert(Items.end(), std::begin(Other), std::end(Other)); }
	void Append(const T* Data, int32 Count) { Items.insert(Items.end(), Data, Data + Count); }
	TArray& operator+=(const TArray& Other) { Append(Other); return *this; }

	void RemoveAt(int32 Index, int32 Count = 1) { Items.erase(Items.begin() + Index, Items.begin() + Index + Count); }
	// Takes constant time but gives up the order: removing index 1 from A B C D leaves A D C.
	void RemoveAtSwap(int32 Index) { std::swap(Items[Index], Items.back()); Items.pop_back(); }
	int32 Remove(const T& Item)
	{
		const auto Before = Items.size();
		// std::remove moves the kept items forward in order and erase cuts off the tail: 3 5 3
		// without 3 becomes 5, and the method returns 2.
		Items.erase(std::remove(Items.begin(), Items.end(), Item), Items.end());
		return static_cast<int32>(Before - Items.size());
	}
	int32 RemoveSingle(const T& Item)
	{
		const int32 Index = Find(Item);
		if (Index == INDEX_NONE) return 0;
		RemoveAt(Index);
		return 1;
	}
	template <typename Predicate>
	int32 RemoveAll(Predicate Pred)
	{
		const auto Before = Items.size();
		Items.erase(std::remove_if(Items.begin(), Items.end(), Pred), Items.end());
		return static_cast<int32>(Before - Items.size());
	}
	// The item is moved out before pop_back destroys its slot. The array must not be empty.
	T Pop() { T Item = std::move(Items.back()); Items.pop_back(); return Item; }
	void Push(const T& Item) { Items.push_back(Item); }
	// Without slack this asks the vector to give its memory back, while Reset keeps the capacity
	// for refilling.
	void Empty(int32 Slack = 0) { Items.clear(); if (Slack == 0) Items.shrink_to_fit(); else Items.reserve(Slack); }
	void Reset(int32 Slack = 0) { Items.clear(); Items.reserve(Slack); }
	void Reserve(int32 Count) { Items.reserve(Count); }
	void SetNum(int32 Count) { Items.resize(Count); }
	void SetNumZeroed(int32 Count) { Items.resize(Count, T()); }
	void SetNumUninitialized(int32 Count) { Items.resize(Count); }
	void Init(const T& Value, int32 Count) { Items.assign(Count, Value); }
	void Shrink() { Items.shrink_to_fit(); }

	// Linear search with T's own ==, so a search among FString items ignores case.
	int32 Find(const T& Item) const
	{
		const auto It = std::find(Items.begin(), Items.end(), Item);
		return It == Items.end() ? INDEX_NONE : static_cast<int32>(It - Items.begin());
	}
	// Index is written on a miss too, as INDEX_NONE.
	bool Find(const T& Item, int32& Index) const { Index = Find(Item); return Index != INDEX_NONE; }
	template <typename Key>
	int32 IndexOfByKey(const Key& K) const
	{
		for (int32 I = 0; I < Num(); ++I) if (Items[I] == K) return I;
		return INDEX_NONE;
	}
	template <typename Predicate>
	int32 IndexOfByPredicate(Predicate Pred) const
	{
		for (int32 I = 0; I < Num(); ++I) if (Pred(Items[I])) return I;
		return INDEX_NONE;
	}
	bool Contains(const T& Item) const { return Find(Item) != INDEX_NONE; }
	template <typename Predicate>
	bool ContainsByPredicate(Predicate Pred) const { return IndexOfByPredicate(Pred) != INDEX_NONE; }
	// The pointer aims into the array's own storage, so adding or removing items can leave it
	// dangling.
	template <typename Predicate>
	T* FindByPredicate(Predicate Pred) { const int32 I = IndexOfByPredicate(Pred); return I == INDEX_NONE ? nullptr : &Items[I]; }
	template <typename Predicate>
	const T* FindByPredicate(Predicate Pred) const { const int32 I = IndexOfByPredicate(Pred); return I == INDEX_NONE ? nullptr : &Items[I]; }
	template <typename Predicate>
	TArray FilterByPredicate(Predicate Pred) const
	{
		TArray Out;
		for (const T& Item : Items) if (Pred(Item)) Out.Add(Item);
		return Out;
	}

	// Already stable, so equal items keep their order and StableSort can simply forward here.
	void Sort() { std::stable_sort(Items.begin(), Items.end()); }
	template <typename Less>
	void Sort(Less Pred) { std::stable_sort(Items.begin(), Items.end(), Pred); }
	void StableSort() { Sort(); }
	template <typename Less>
	void StableSort(Less Pred) { Sort(Pred); }

	friend bool operator==(const TArray& A, const TArray& B) { return A.Items == B.Items; }
	friend bool operator!=(const TArray& A, const TArray& B) { return A.Items != B.Items; }

	auto begin() { return Items.begin(); }
	auto end() { return Items.end(); }
	auto begin() const { return Items.begin(); }
	auto end() const { return Items.end(); }

	std::vector<T>& Native() { return Items; }
	const std::vector<T>& Native() const { return Items; }

private:
	std::vector<T> Items;
};

