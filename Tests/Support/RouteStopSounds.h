#pragma once

#include "Audio/VoiceMixer.h"
#include "Content/ContentReaders.h"
#include "Misc/FileHelper.h"

#include <memory>
#include <string>
#include <vector>

// The game's own sounds that meet at a route stop, read from Content/Harbour through the
// engine's WAV reader and played at the game's levels: the save chime and the crew line start
// together over the ambience and the rotor. Built with the project folder (HARBOUR_PROJECT_DIR).
class RouteStopSounds
{
public:
    explicit RouteStopSounds(const std::string& projectDir)
        : Chime(Load(projectDir, "SFX_CheckpointSaved")),
          CrewLine(Load(projectDir, "CREW_WAYPOINT")),
          Ambience(Load(projectDir, "AMB_HarbourWindSea")),
          Rotor(Load(projectDir, "SFX_HarbourUtilityRotor"))
    {
    }

    bool IsLoaded() const { return Chime && CrewLine && Ambience && Rotor; }

    // Chime and crew line at full volume, ambience at 0.35, the rotor at its in-flight 0.28.
    std::vector<Tervalon::Platform::SoundVoice> AtTheStop() const
    {
        return {Voice(1, *Chime, 1.0f, false), Voice(2, *CrewLine, 1.0f, false), Voice(3, *Ambience, 0.35f, true), Voice(4, *Rotor, 0.28f, true)};
    }

    // Just the flight's bed of ambience and rotor: a quiet mix.
    std::vector<Tervalon::Platform::SoundVoice> InFlight() const
    {
        return {Voice(3, *Ambience, 0.35f, true), Voice(4, *Rotor, 0.28f, true)};
    }

    static Tervalon::Platform::SoundVoice Voice(std::uint64_t id, const USoundWave& wave, float volume, bool looping)
    {
        Tervalon::Platform::SoundVoice voice;
        voice.Id = id;
        voice.Sound = {wave.GetSamples().GetData(), static_cast<std::size_t>(wave.GetSamples().Num()), wave.NumChannels, wave.GetSampleRate()};
        voice.Volume = volume;
        voice.Looping = looping;
        return voice;
    }

    std::unique_ptr<USoundWave> Chime, CrewLine, Ambience, Rotor;

private:
    static std::unique_ptr<USoundWave> Load(const std::string& projectDir, const std::string& name)
    {
        TArray<uint8> data;
        if (!FFileHelper::LoadFileToArray(data, *FString(projectDir + "/Content/Harbour/" + name + ".wav")))
            return nullptr;
        std::string error;
        return TervalonContent::ReadWav(data, error);
    }
};
