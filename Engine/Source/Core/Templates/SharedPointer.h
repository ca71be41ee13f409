// Shared references and pointers (thread-safe reference counts via std::shared_ptr).
#pragma once

#include <memory>
#include <utility>

// Declared early because TSharedRef names it in ToSharedPtr.
template <typename T>
class TSharedPtr;

// A shared owner meant to hold an object at all times. The constructor does not test for null, so
// the caller must pass a live one.
template <typename T>
class TSharedRef
{
public:
	explicit TSharedRef(std::shared_ptr<T> InObject) : Object(std::move(InObject)) {}
	// Converts wherever std::shared_ptr<U> converts to std::shared_ptr<T>, such as derived to
	// base, and shares the same count.
	template <typename U>
	TSharedRef(const TSharedRef<U>& Other) : Object(Other.Native()) {}
	T* operator->() const { return Object.get(); }
	T& operator*() const { return *Object; }
	T& Get() const { return *Object; }
	const std::shared_ptr<T>& Native() const { return Object; }
	TSharedPtr<T> ToSharedPtr() const { return TSharedPtr<T>(Object); }

private:
	std::shared_ptr<T> Object;
};

// The nullable counterpart. A TSharedRef converts to it implicitly, while the way back must be
// asked for with ToSharedRef.
template <typename T>
class TSharedPtr
{
public:
	TSharedPtr() = default;
	TSharedPtr(std::nullptr_t) {}
	explicit TSharedPtr(std::shared_ptr<T> InObject) : Object(std::move(InObject)) {}
	template <typename U>
	TSharedPtr(const TSharedPtr<U>& Other) : Object(Other.Native()) {}
	template <typename U>
	TSharedPtr(const TSharedRef<U>& Other) : Object(Other.Native()) {}
	bool IsValid() const { return Object != nullptr; }
	explicit operator bool() const { return IsValid(); }
	T* Get() const { return Object.get(); }
	T* operator->() const { return Object.get(); }
	T& operator*() const { return *Object; }
	// Call only when IsValid is true, as nothing here checks it.
	TSharedRef<T> ToSharedRef() const { return TSharedRef<T>(Object); }
	void Reset() { Object.reset(); }
	const std::shared_ptr<T>& Native() const { return Object; }

private:
	std::shared_ptr<T> Object;
};

// Observes an object without keeping it alive.
template <typename T>
class TWeakPtr
{
public:
	TWeakPtr() = default;
	TWeakPtr(const TSharedPtr<T>& Shared) : Object(Shared.Native()) {}
	// Takes ownership and tests for expiry in one step, so use the returned pointer instead of
	// calling IsValid first: another thread may drop the last owner in between.
	TSharedPtr<T> Pin() const { return TSharedPtr<T>(Object.lock()); }
	bool IsValid() const { return !Object.expired(); }

private:
	std::weak_ptr<T> Object;
};

template <typename T, typename... Args>
TSharedRef<T> MakeShared(Args&&... Arguments)
{
	return TSharedRef<T>(std::make_shared<T>(std::forward<Args>(Arguments)...));
}

// Takes ownership of Object, which will be deleted with the last reference. Hand over each raw
// pointer once, or two counts would delete it twice.
template <typename T, typename... Args>
TSharedRef<T> MakeShareable(T* Object)
{
	return TSharedRef<T>(std::shared_ptr<T>(Object));
}
