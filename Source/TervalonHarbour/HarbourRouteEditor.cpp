// The relief route editor: composing the shift's route of stops, importing it from the route
// file, exporting it there, and applying it to the relief profile.
#include "HarbourGame.h"

#include "HarbourFiles.h"
#include "HarbourKeys.h"
#include "HarbourReliefSave.h"
#include "HarbourTempName.h"
#include "HarbourUI.h"

#include "GameFramework/PlayerController.h"
#include "InputCoreTypes.h"

#include <string>

namespace
{
using Tervalon::Harbour::Relief;

// A stop joins the end only when there is room and it differs from the last one.
void AddStop(std::vector<int>& Route, int Stop)
{
	if (Route.size() < Relief::MaxRouteStops && (Route.empty() || Route.back() != Stop))
	{
		Route.push_back(Stop);
	}
}
}

void AHarbourPawn::EditReliefRoute(APlayerController* Controller)
{
	if (JustPressed(Controller, EKeys::Escape, EKeys::Gamepad_FaceButton_Right))
	{
		RouteEditorOpen = false;
		ProfileLock.Release();
		return;
	}
	const FKey StopKeys[3] = {EKeys::One, EKeys::Two, EKeys::Three};
	for (int Stop = 0; Stop < 3; ++Stop)
	{
		if (Controller->WasInputKeyJustPressed(StopKeys[Stop]))
		{
			AddStop(EditedRoute, Stop);
		}
	}
	if (Controller->WasInputKeyJustPressed(EKeys::BackSpace) && !EditedRoute.empty())
	{
		EditedRoute.pop_back();
	}
	if (Controller->WasInputKeyJustPressed(EKeys::L))
	{
		// The bounded reader: a link, a FIFO or a huge file at the route path fails like a bad route.
		if (!Tervalon::Harbour::LoadReliefRoute(DiskPath(RouteFilePath), EditedRoute))
		{
			Notice(HarbourUI::Label("RELIEF_ROUTE_ERROR"));
		}
		return;
	}
	const bool bApply = JustPressed(Controller, EKeys::Enter, EKeys::Gamepad_FaceButton_Bottom);
	if (!bApply && !Controller->WasInputKeyJustPressed(EKeys::S))
	{
		return;
	}
	const std::string RouteText = Tervalon::Harbour::WriteReliefRoute(EditedRoute);
	if (RouteText.empty())
	{
		Notice(HarbourUI::Label("RELIEF_ROUTE_ERROR"));
		return;
	}
	if (bApply)
	{
		Relief Next = CurrentRelief;
		Next.Route = EditedRoute;
		// StoreRelief shows its own notice when the profile cannot be saved; the editor then stays.
		if (StoreRelief(Next))
		{
			RouteEditorOpen = false;
			ProfileLock.Release();
		}
		return;
	}
	const bool bWritten = Tervalon::Harbour::WriteHarbourFile(DiskPath(RouteFilePath),
		DiskPath(TempName(RouteFilePath)), RouteText + "\n");
	Notice(bWritten ? RouteFilePath : HarbourUI::Label("RELIEF_SAVE_ERROR"));
}
