/*
 * Gives tests of the online flow their inputs and a record of what came back. Listening subscribes
 * to the Server's static events and to two EventBroadcaster names, and turns what they raise into
 * lines of text in one list. A test subscribes before it starts the flow, since earlier events are
 * not recorded, then reads the list through Saw, Take or Dump.
 */
#pragma once

#include "match/IMatchLogin.h"
#include "match/Server.h"
#include "shell/analytics/EventBroadcaster.h"
#include "tests/support/NodeServer.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace RemoteTests {

// The login as the game will have it once signed in.
struct StaticLogin : NimbrelServer::IMatchLogin {
    explicit StaticLogin(NimbrelServer::MatchLoginInfo login) : info(std::move(login)) {}
    NimbrelServer::MatchLoginInfo GetMatchLoginInfo() const override { return info; }
    NimbrelServer::MatchLoginInfo info;
};

// A file of its own under the temp folder, removed with the folder at the end of the process.
inline std::string WriteTempFile(const std::string& name, const std::string& text) {
    // Made on the first call and shared by later ones, so writing the same name again replaces the
    // earlier text. mkdtemp fills in the X's in place, so path has to be a mutable string.
    static const std::filesystem::path folder = [] {
        std::string path = (std::filesystem::temp_directory_path() / "nimbrel-remote-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(path.data()));
    }();
    const std::filesystem::path file = folder / name;
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(file) << text;
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return file.string();
}

// Two lowercase digits per byte, high half first: 0xa7 gives "a7", and 16 bytes give 32
// characters.
inline std::string RandomHex(int bytes) {
    std::random_device random;
    std::string text;
    for (int i = 0; i < bytes; ++i) {
        static const char digits[] = "0123456789abcdef";
        const unsigned value = random() & 0xff;
        text += digits[value >> 4];
        text += digits[value & 0xf];
    }
    return text;
}

// The Server's events that the online flow raises, as lines, in the order raised.
class Listening {
public:
    // The handlers capture this, so the object must stay at the same address while they are
    // connected.
    void ListenToAll(bool withDisconnect) {
        using namespace NimbrelServer;
        using namespace NimbrelServer::CommandData::Incoming;
        Add(Server::OnConnect.Connect([this] { events.push_back("OnConnect"); }));
        Add(Server::OnError.Connect([this](const std::string& t) { events.push_back("OnError " + t); }));
        Add(Server::OnFindMatch.Connect(
            [this](const FindMatchInfo& f) { events.push_back("OnFindMatch " + Number(f.time)); }));
        Add(Server::OnGameRoomJoined.Connect(
            [this](const std::string& room) { events.push_back("OnGameRoomJoined " + room); }));
        Add(Server::OnMatchInfo.Connect(
            [this](const MatchInfo& m) { events.push_back("OnMatchInfo " + m.profile); }));
        Add(Server::OnTurn.Connect(
            [this](const Turn& t) { events.push_back("OnTurn " + std::to_string(t.player)); }));
        Add(Server::OnFire.Connect(
            [this](const Fire& f) { events.push_back("OnFire " + f.hex.ToString()); }));
        for (const char* name : {"server_disconnect", "server_error"})
            Add(EventBroadcaster::Subscribe(name,
                                            [this](const std::string& n, EventBroadcaster::Parameters*) {
                                                events.push_back("bus " + n);
                                            }));
        if (withDisconnect)
            ListenToDisconnect();
    }
    void ListenToDisconnect() {
        _disconnect =
            NimbrelServer::Server::OnDisconnect.Connect([this] { events.push_back("OnDisconnect"); });
    }
    void StopListeningToDisconnect() { _disconnect = {}; }

    bool Saw(const std::string& event) const {
        for (const auto& e : events)
            if (e == event)
                return true;
        return false;
    }
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    std::string Dump() const {
        std::string text = "events so far:";
        for (const auto& e : events)
            text += "\n  " + e;
        return text;
    }

    std::vector<std::string> events;

private:
    // to_string writes six decimals: 2.5 gives "2.500000", cut to "2.5"; 10 gives "10.000000", cut
    // to "10." and then "10". The point stops the trimming, so the zeros of 10 survive.
    static std::string Number(double value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    }
    void Add(Engine::Connection connection) { _connections.push_back(std::move(connection)); }

    std::vector<Engine::Connection> _connections;
    // Held apart from the others so that a test can drop it alone.
    Engine::Connection _disconnect;
};

} // namespace RemoteTests
