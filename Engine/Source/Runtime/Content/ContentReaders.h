// Readers of the content formats. Each answers null (with Error set to one line) for a file
// that is missing or malformed.
#pragma once

#include "Engine/StaticMesh.h"
#include "Materials/Material.h"
#include "Sound/SoundWave.h"

#include <memory>
#include <string>

namespace TervalonContent
{
// Wavefront OBJ in engine axes and units: v, vn, vt, f (fans; v, v/t, v//n, v/t/n; negative
// indices); usemtl starts a slot; faces before any usemtl go to "Default".
std::unique_ptr<UStaticMesh> ReadObjMesh(const std::string& Text, std::string& Error);
// {"baseColor": [r, g, b], "emissive": [...], "opacity": 1, "roughness": 0.6, "unlit": false}
bool ReadMaterial(const std::string& Text, FMaterialParameters& Out, std::string& Error);
// PCM 16-bit RIFF WAVE, mono or stereo, 22050, 44100 or 48000 Hz.
std::unique_ptr<USoundWave> ReadWav(const TArray<uint8>& Bytes, std::string& Error);
// {"looping": true, "volume": 1.0}
bool ReadSoundSidecar(const std::string& Text, bool& bLooping, float& Volume, std::string& Error);
// {"materials": {"SlotName": "/Game/..."}}: the slot names and object paths, in file order.
bool ReadMeshSidecar(const std::string& Text, TArray<std::pair<FString, FString>>& Materials, std::string& Error);

// "/Game/Dir/Name.Name" → "<project>/Content/Dir/Name", "/Engine/..." → "<project>/Engine/Content/...",
// without extension; false for any other root or a path that leaves its folder.
bool ResolveObjectPath(const FString& ObjectPath, FString& OutFileBase);
}
