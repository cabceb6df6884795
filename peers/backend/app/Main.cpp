// nimbrel-backend: the local backend service for the game, its tests and the match server.
#include "engine/Log.h"
#include "peers/backend/Secrets.h"
#include "peers/backend/Service.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

int Usage() {
    std::cerr << "usage: nimbrel-backend --host H --port N|0 --data DIR --content DIR [--secret-key-file F]"
                 " [--ticket-lifetime SECONDS] [--enable-test-faults] [--exit-on-stdin-close]"
                 " [--max-body-bytes N]\n";
    return 2;
}

// The key comes from the file named, else from NIMBREL_BACKEND_SECRET_KEY, else from the data
// folder's own key file, created once with a random key that only its owner may read.
Engine::Result<std::string> SecretKey(const std::string& keyFile, const std::filesystem::path& data) {
    // A named file settles the matter: if reading it fails, that error goes back to main, with no
    // fallback to the environment or the data folder.
    if (!keyFile.empty())
        return NimbrelBackend::Secrets::ReadKeyFile(keyFile);
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("NIMBREL_BACKEND_SECRET_KEY"); env && *env)
        return std::string(env);
    std::filesystem::create_directories(data);
    const std::filesystem::path path = data / "secret-key";
    std::string key = NimbrelBackend::Secrets::RandomHex(32);
    // O_EXCL makes the open itself the test for an existing key: when the file is already there
    // the open fails, the fresh random key is dropped and the stored one is read. Two processes
    // starting together therefore cannot overwrite each other's key.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return NimbrelBackend::Secrets::ReadKeyFile(path);
    bool written =
        ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written)
        return Engine::Error{"cannot write " + path.string()};
    return key;
}

// A parent that holds our input open ends us by closing it, even when it is killed and cannot
// signal: the stop request arrives as the SIGTERM that main waits for.
void StopOnEndOfInput() {
    std::thread([] {
        char chunk[256];
        for (;;) {
            // What arrives is thrown away. An interrupted read is tried again; end of input and
            // other errors both lead to the stop.
            ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
            if (got == 0 || (got < 0 && errno != EINTR))
                break;
        }
        ::kill(::getpid(), SIGTERM);
    }).detach();
}

} // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1", data, content, keyFile;
    int port = -1;
    bool faults = false, stopOnEndOfInput = false;
    long long maxBody = static_cast<long long>(NimbrelBackend::ServiceOptions{}.MaxBodyBytes);
    long ticketLifetime = 24 * 60 * 60;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i past the value, so the loop does not take it for a flag. A flag in last place
        // gets an empty string: a closing --data leaves data empty and the check below refuses it.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--host")
            host = next();
        else if (arg == "--port")
            port = std::atoi(next().c_str());
        else if (arg == "--data")
            data = next();
        else if (arg == "--content")
            content = next();
        else if (arg == "--secret-key-file")
            keyFile = next();
        else if (arg == "--ticket-lifetime")
            ticketLifetime = std::atol(next().c_str());
        else if (arg == "--enable-test-faults")
            faults = true;
        else if (arg == "--max-body-bytes")
            maxBody = std::strtoll(next().c_str(), nullptr, 10);
        else if (arg == "--exit-on-stdin-close")
            stopOnEndOfInput = true;
        else
            return Usage();
    }
    // The port starts at -1, so leaving out --port is refused while 0 passes; the host has a
    // default and may be left out.
    if (port < 0 || port > 65535 || maxBody <= 0 || data.empty() || content.empty() || host.empty() ||
        ticketLifetime <= 0)
        return Usage();

    // Logs go to standard error, which leaves standard output to the LISTENING line that a parent
    // reads.
    Engine::Log::SetSink([](Engine::LogLevel level, std::string_view text) {
        std::cerr << Engine::Log::LevelName(level) << ": " << text << "\n";
    });

    // Signals are taken by sigwait below; blocked before any thread starts so all inherit it.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    if (stopOnEndOfInput)
        StopOnEndOfInput();

    NimbrelBackend::ServiceOptions options;
    options.DataFolder = data;
    options.ContentFolder = content;
    auto key = SecretKey(keyFile, data);
    if (!key) {
        std::cerr << "nimbrel-backend: " << key.error().Message << "\n";
        return 1;
    }
    options.SecretKey = *key;
    options.EnableTestFaults = faults;
    options.MaxBodyBytes = static_cast<size_t>(maxBody);
    options.TicketLifetime = std::chrono::seconds(ticketLifetime);
    if (options.SecretKey.empty()) {
        std::cerr << "nimbrel-backend: no secret key could be read or created\n";
        return 1;
    }
    auto service = NimbrelBackend::Service::Create(options);
    if (!service) {
        std::cerr << "nimbrel-backend: " << service.error().Message << "\n";
        return 1;
    }
    auto bound = (*service)->Start(host, port);
    if (!bound) {
        std::cerr << "nimbrel-backend: " << bound.error().Message << "\n";
        return 1;
    }
    // ChildProcess::StartListening looks for this prefix and the newline. The port is the one
    // Start returned, not the one asked for.
    std::printf("LISTENING %d\n", *bound);
    // Standard output into a pipe is fully buffered, so without the flush the line would stay here
    // until the parent's wait timed out.
    std::fflush(stdout);

    int signal = 0;
    // A stop signal that came after the mask was set is still pending and is taken here at once.
    // Stop then runs as ordinary code on the main thread, not in a signal handler.
    sigwait(&stopSignals, &signal);
    (*service)->Stop();
    return 0;
}
