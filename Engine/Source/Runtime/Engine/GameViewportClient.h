/*
 * Owns the game's scene viewport, holds a shared reference to its window, and takes size and focus
 * updates from the engine.
 */
#pragma once

#include "Slate/SceneViewport.h"
#include "UObject/ObjectPtr.h"
#include "Widgets/SWindow.h"

UCLASS()
class UGameViewportClient : public UObject
{
	TERVALON_ENGINE_BODY()

public:
	UGameViewportClient();
	virtual ~UGameViewportClient() override;

	FSceneViewport* GetGameViewport() const { return SceneViewport.get(); }
	TSharedPtr<SWindow> GetWindow() const { return Window; }
	void GetViewportSize(FVector2D& OutViewportSize) const;
	// The engine keeps these current.
	void SetViewportSize(FIntPoint Size);
	void SetFocus(bool bFocus);

	FViewport* Viewport = nullptr;

private:
	// Sole owner, so a pointer from GetGameViewport dies with this client.
	std::unique_ptr<FSceneViewport> SceneViewport;
	TSharedPtr<SWindow> Window;
};
