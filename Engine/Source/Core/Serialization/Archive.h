// FArchive: a byte stream; the file writer buffers and reports errors at Close.
#pragma once

#include "CoreMinimal.h"

class FArchive
{
public:
	virtual ~FArchive() = default;
	virtual void Serialize(void* Data, int64 Length) = 0;
	virtual bool Close() { return !IsError(); }
	virtual void Flush() {}
	virtual int64 Tell() { return 0; }
	virtual int64 TotalSize() { return 0; }
	virtual void Seek(int64 Position) {}
	virtual bool AtEnd() { return Tell() >= TotalSize(); }
	bool IsError() const { return bError; }
	void SetError() { bError = true; }
	bool IsLoading() const { return bLoading; }
	bool IsSaving() const { return !bLoading; }

protected:
	bool bError = false;
	bool bLoading = false;
};
