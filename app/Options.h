#pragma once

#include "engine/Result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Nimbrel::App {

// Which of the two hangars the build shows under the hangar's scene names.
enum class HangarKind { Slot, Workshop };

enum class ClockKind {
    Real, // frames paced to the wall clock
    Fast  // every frame advances 1/30 s at once, so a long session runs in seconds
};

// A running service's address, split the way the game's settings keep it.
struct ServiceUrl {
    std::string Scheme; // "http" or "https"
    std::string Host;
    int Port = 0;
    std::string Text() const { return Scheme + "://" + Host + ":" + std::to_string(Port); }
    bool operator==(const ServiceUrl&) const = default;
};

// Command-line settings of the game executable.
struct Options {
    double timeLimitSeconds = 0; // wall-clock seconds; 0 runs until the game quits
    std::string until;           // a trace kind ("match_end") or kind:name ("scene:ARENA")
    int matches = 1;             // with until match_end: the online matches the run plays
    ClockKind clock = ClockKind::Real;
    std::string traceFile;             // "-" for standard output; empty: a readable account
    bool autoplay = false;             // the play driver taps and drags for the player
    std::filesystem::path dataDir;     // empty: DefaultDataDir()
    std::filesystem::path contentDir;  // empty: share/nimbrel/content of the executable's tree
    std::optional<ServiceUrl> backend; // none: the local backend as a child process
    std::optional<ServiceUrl> match;   // none: the local match server as a child process
    std::string titleId;               // empty: the authored one
    std::string deviceId;              // empty: the data folder's own
    // The chat service's incoming webhook for the rate box's feedback: a credential, never logged.
    // Empty: the rate box asks for no feedback.
    std::string feedbackWebhook;
    HangarKind hangar = HangarKind::Slot;
    bool help = false;

    bool operator==(const Options&) const = default;
};

Engine::Result<Options> ParseOptions(const std::vector<std::string>& args);
// "http://host:port" or "https://host:port", nothing after the port but an optional "/".
Engine::Result<ServiceUrl> ParseServiceUrl(const std::string& text);
// $XDG_DATA_HOME/nimbrel, else ~/.local/share/nimbrel, else ./nimbrel-data.
// An absolute "http://" or "https://" address with a host, and no spaces or control characters.
Engine::Result<std::string> ParseWebhookUrl(const std::string& text);
std::filesystem::path DefaultDataDir();
std::string Usage();

} // namespace Nimbrel::App
