// TObjectPtr: an object reference that reads null once its object is gone (it remembers the
// object's serial number), and that keeps collectable objects from being freed while held.
#pragma once

#include "UObject/Object.h"

#include <functional>

// Pairs a raw pointer with the serial number its object had when assigned. Reads go through Get,
// which checks both, and each non-null holder adds one to the object's reference count. The count
// does not keep an actor or component alive; it matters to the collectable pool.
template <typename T>
class TObjectPtr
{
public:
	TObjectPtr() = default;
	TObjectPtr(std::nullptr_t) {}
	TObjectPtr(T* InObject) { Assign(InObject); }
	TObjectPtr(const TObjectPtr& Other) { Assign(Other.Get()); }
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TObjectPtr(const TObjectPtr<U>& Other) { Assign(Other.Get()); }
	~TObjectPtr() { Release(); }

	TObjectPtr& operator=(const TObjectPtr& Other)
	{
		// Next is read before Release clears this pointer. Releasing first cannot free the object,
		// because the count is merely lowered and collection happens separately.
		if (this != &Other) { T* Next = Other.Get(); Release(); Assign(Next); }
		return *this;
	}
	TObjectPtr& operator=(T* InObject) { Release(); Assign(InObject); return *this; }
	TObjectPtr& operator=(std::nullptr_t) { Release(); return *this; }
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TObjectPtr& operator=(const TObjectPtr<U>& Other) { T* Next = Other.Get(); Release(); Assign(Next); return *this; }

	// Null once the object has been destroyed.
	T* Get() const
	{
		// The serial number tells the original object from a new one at the same address. An
		// object marked as garbage but not yet freed is still returned, so use IsValid to rule
		// that out.
		return Object && TervalonIsObjectAlive(ToObject(Object), Serial) ? Object : nullptr;
	}
	operator T*() const { return Get(); }
	T* operator->() const { return Get(); }
	// The pointer must not read null here, as nothing checks it.
	T& operator*() const { return *Get(); }
	explicit operator bool() const { return Get() != nullptr; }

	// Comparisons use Get, so pointers to two different destroyed objects are equal, and both
	// equal null.
	friend bool operator==(const TObjectPtr& A, const TObjectPtr& B) { return A.Get() == B.Get(); }
	friend bool operator==(const TObjectPtr& A, const T* B) { return A.Get() == B; }
	friend bool operator==(const T* A, const TObjectPtr& B) { return A == B.Get(); }
	friend bool operator==(const TObjectPtr& A, std::nullptr_t) { return A.Get() == nullptr; }
	friend bool operator!=(const TObjectPtr& A, const TObjectPtr& B) { return A.Get() != B.Get(); }
	friend bool operator!=(const TObjectPtr& A, const T* B) { return A.Get() != B; }
	friend bool operator!=(const TObjectPtr& A, std::nullptr_t) { return A.Get() != nullptr; }

private:
	// Works for incomplete T: every object class derives from UObject first, single line, so
	// the UObject part sits at the object's address.
	static const UObject* ToObject(const T* InObject) { return reinterpret_cast<const UObject*>(InObject); }
	// Overwrites without releasing, so the pointer must be empty beforehand. A non-null InObject
	// must still exist, since its serial number is read from it.
	void Assign(T* InObject)
	{
		Object = InObject;
		Serial = InObject ? ToObject(InObject)->GetSerialNumber() : 0;
		if (InObject) ToObject(InObject)->AddObjectReference();
	}
	void Release()
	{
		// The count lives inside the object, so it is touched only while the object exists.
		if (T* Alive = Get()) ToObject(Alive)->ReleaseObjectReference();
		Object = nullptr;
		Serial = 0;
	}

	T* Object = nullptr;
	uint64 Serial = 0;
};

template <typename T>
bool IsValid(const TObjectPtr<T>& Pointer)
{
	// The cast allows an incomplete T, on the same layout rule as ToObject.
	return IsValid(reinterpret_cast<const UObject*>(Pointer.Get()));
}

template <typename To, typename From>
To* Cast(const TObjectPtr<From>& Pointer)
{
	return Cast<To>(Pointer.Get());
}

template <typename T>
T* ToRawPtr(const TObjectPtr<T>& Pointer)
{
	return Pointer.Get();
}

template <typename T>
struct std::hash<TObjectPtr<T>>
{
	// The hash changes to that of null once the object is destroyed, so a stored key no longer
	// matches its old hash.
	std::size_t operator()(const TObjectPtr<T>& Pointer) const { return std::hash<T*>()(Pointer.Get()); }
};

// The same type under another name: it counts as a reference too, and so keeps collectable objects
// from being freed.
template <typename T>
using TWeakObjectPtr = TObjectPtr<T>;
