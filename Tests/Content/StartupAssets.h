// Every asset the game loads by path at start-up, with the class it must load as.
#pragma once

#include <array>

namespace HarbourContent
{
    // Selects both the file extension and the format check in StartupContentTest.cpp. A new value
    // needs a case in each of the two switches there, or its files go without a format check.
    enum class AssetClass
    {
        Mesh,
        Material,
        Texture,
        Sound
    };

    struct StartupAsset
    {
        // Folder path, then the asset's name twice with a dot between. The table fills it with
        // string literals, so the pointer stays valid for the whole run.
        const char* ObjectPath;
        AssetClass Class;
    };

    // The size must be changed together with the list. Too many entries do not compile, but too
    // few do: the remaining elements are value-initialised, with a null ObjectPath and the class
    // Mesh.
    inline constexpr std::array<StartupAsset, 20> StartupAssets{{
        {"/Game/Harbour/SM_HarbourUtility.SM_HarbourUtility", AssetClass::Mesh},
        {"/Game/Harbour/SM_HarbourMainRotor.SM_HarbourMainRotor", AssetClass::Mesh},
        {"/Game/Harbour/SM_HarbourWindshieldFrame.SM_HarbourWindshieldFrame", AssetClass::Mesh},
        {"/Game/Harbour/SM_Tervalon_SlingCargoPod.SM_Tervalon_SlingCargoPod", AssetClass::Mesh},
        {"/Game/Harbour/HarbourTitle.HarbourTitle", AssetClass::Texture},
        {"/Game/Harbour/AMB_HarbourWindSea.AMB_HarbourWindSea", AssetClass::Sound},
        {"/Game/Harbour/SFX_HarbourUtilityRotor.SFX_HarbourUtilityRotor", AssetClass::Sound},
        {"/Game/Harbour/SFX_CheckpointSaved.SFX_CheckpointSaved", AssetClass::Sound},
        {"/Game/Harbour/SM_HarbourCabin.SM_HarbourCabin", AssetClass::Mesh},
        {"/Engine/BasicShapes/Cube.Cube", AssetClass::Mesh},
        {"/Game/Harbour/M_HarbourDialInk.M_HarbourDialInk", AssetClass::Material},
        {"/Game/HarbourPreview/M_Console.M_Console", AssetClass::Material},
        {"/Game/HarbourPreview/M_CabinDisplay.M_CabinDisplay", AssetClass::Material},
        {"/Game/Harbour/SM_HarbourDialFaces.SM_HarbourDialFaces", AssetClass::Mesh},
        {"/Game/Harbour/CREW_HARBOUR.CREW_HARBOUR", AssetClass::Sound},
        {"/Game/Harbour/CREW_LIGHTHOUSE.CREW_LIGHTHOUSE", AssetClass::Sound},
        {"/Game/Harbour/CREW_WAYPOINT.CREW_WAYPOINT", AssetClass::Sound},
        {"/Game/Harbour/RELIEF_RESCUE_PICKUP.RELIEF_RESCUE_PICKUP", AssetClass::Sound},
        {"/Game/Harbour/RELIEF_RESCUE_SHELTER.RELIEF_RESCUE_SHELTER", AssetClass::Sound},
        {"/Game/Harbour/CREW_SAFE_ASHORE.CREW_SAFE_ASHORE", AssetClass::Sound},
    }};
}
