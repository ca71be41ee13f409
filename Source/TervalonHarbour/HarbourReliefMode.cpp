// Relief mode: the profile, its lock, entering and leaving, the storm scenery.
#include "HarbourGame.h"

void AHarbourPawn::Notice(const FString& Text)
{
	NoticeText = Text;
	NoticeTimer = 4.0f;
}

void AHarbourPawn::ReadRelief()
{
}

bool AHarbourPawn::ClaimRelief()
{
	return false;
}

bool AHarbourPawn::StoreRelief(const Tervalon::Harbour::Relief& Next)
{
	return false;
}

void AHarbourPawn::ShowRescueActors()
{
}

void AHarbourPawn::EnterRelief(bool bFestivalRelief)
{
}

void AHarbourPawn::LeaveRelief()
{
}
