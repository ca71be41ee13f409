// TOptional: a value that may be unset.
#pragma once

#include <optional>
#include <utility>

template <typename T>
class TOptional
{
public:
	TOptional() = default;
	TOptional(const T& Value) : Value(Value) {}
	TOptional(T&& Value) : Value(std::move(Value)) {}

	bool IsSet() const { return Value.has_value(); }
	explicit operator bool() const { return IsSet(); }
	// Requires IsSet(), as do the * and -> operators: std::optional does not check its own
	// dereference. Use GetPtrOrNull() or Get() when the value may be unset.
	T& GetValue() { return *Value; }
	const T& GetValue() const { return *Value; }
	// Returns a reference, which may be to Default itself, so Default must live as long as the
	// result is used.
	const T& Get(const T& Default) const { return Value ? *Value : Default; }
	T* GetPtrOrNull() { return Value ? &*Value : nullptr; }
	const T* GetPtrOrNull() const { return Value ? &*Value : nullptr; }
	void Reset() { Value.reset(); }
	// Destroys a value already held before building the new one in place.
	template <typename... Args>
	T& Emplace(Args&&... Arguments) { return Value.emplace(std::forward<Args>(Arguments)...); }
	T& operator*() { return *Value; }
	const T& operator*() const { return *Value; }
	T* operator->() { return &*Value; }
	const T* operator->() const { return &*Value; }
	TOptional& operator=(const T& NewValue) { Value = NewValue; return *this; }

	friend bool operator==(const TOptional& A, const TOptional& B) { return A.Value == B.Value; }

private:
	std::optional<T> Value;
};
